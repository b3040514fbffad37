#pragma once
// The cutscene of a window or a game object: an animatable that files its
// sequences by name and plays them. Sequences started on a cutscene join one
// process-wide running-sequence list, which the engine root advances once a
// frame through UpdateRunningSequences (after the director, before the
// animation manager).
#include <vector>

#include "Engine/Scene/core_Animatable.h"

namespace Core {

class CutSceneSequence;
class Node;

class CutScene : public Animatable
{
public:
    static constexpr const char* SEQUENCE_TYPE = "CsSeqAnim";

    // A new cutscene holding one reference, without sequences or owner.
    static CutScene* create();

    // The per-frame entry: every running sequence advances by the root's frame
    // time (at most one frame of it); those that finished are stopped on their
    // cutscene, and owners flagged for release go to the deferred-release set.
    static void UpdateRunningSequences();
    // The sequences running on cutscenes, in the order they were started.
    static const std::vector<CutSceneSequence*>& GetRunningSequences();

    // The game object that holds the cutscene (not counted), or null. Known
    // as a node: the game object is built on cutscenes, not the other way round.
    Node* getGameObject() const { return m_pGameObject; }
    void setGameObject(Node* gameObject) { m_pGameObject = gameObject; }
    // When set, the owner is released at the end of the frame in which one of
    // the cutscene's sequences finishes.
    bool getReleaseOwner() const { return m_bReleaseOwner; }
    void setReleaseOwner(bool bRelease) { m_bReleaseOwner = bRelease; }
    // Called instead of the release when set: true when it took care of the
    // owner (a game that keeps ended objects for reuse), false to release it.
    typedef bool (*OwnerEndHandler)(Node& owner);
    OwnerEndHandler getOwnerEndHandler() const { return m_pOwnerEnd; }
    void setOwnerEndHandler(OwnerEndHandler handler) { m_pOwnerEnd = handler; }
    // Every command of every sequence makes the tween its first run starts
    // (CsCommandArgs::prepareTween): for objects made ahead of play, whose
    // first run then asks for no memory.
    void prepareTweens();

protected:
    CutScene();
    // Stops its running sequences first, so each leaves the running list.
    ~CutScene() override;

    // Sequences are filed by name; other children only join the child list.
    void onChildAdded(CU::Component* child) override;
    void onChildRemoved(CU::Component* child) override;
    // Sequences join and leave the running-sequence list (leaving stops their loops).
    void onAnimationStarted(Animation* animation) override;
    void onAnimationStopped(Animation* animation) override;

private:
    bool m_bReleaseOwner = false;
    Node* m_pGameObject = nullptr;       // the owner, not held
    OwnerEndHandler m_pOwnerEnd = nullptr;
};

} // namespace Core
