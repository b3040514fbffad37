#pragma once
// One line of a cutscene sequence: commands sorted by frame that act on one
// target node (type 0), on nothing (type 1: sounds) or that are events whose
// handlers the game receives (type 2). The child list owns the commands; the
// command index and the target link hold no reference. The target link
// empties itself when the node is destroyed, so a track never reaches a
// released control.
#include <vector>

#include "Component/cu_Object.h"
#include "Engine/Scene/core_NodeLink.h"

namespace Core {

class CsCommandArgs;
class Node;

class CutSceneTrack : public CU::Object
{
public:
    enum TrackType : u32
    {
        TYPE_TARGET = 0,    // commands act on the target node
        TYPE_NO_TARGET = 1, // commands get no target (sounds)
        TYPE_EVENT = 2      // commands' handlers are queued, never executed
    };
    static constexpr u32 NO_TARGET_ID = 0xFFFFFFFF;

    // A new track holding one reference: no target, no commands.
    static CutSceneTrack* create(u32 nType);

    // Runs every command not yet run in this run whose frame is at most nFrame,
    // in command order.
    void ExecuteUpTo(u32 nFrame);
    // Puts a type-0 track's target back into its authored state for the parts
    // its commands change (stopping their tweens). Nothing without a target.
    void Reset();
    // Commands by ascending frame; commands of one frame keep their order.
    void SortCommands();
    // A new track of the same type, target and target id with clones of the
    // commands; it starts from its first command.
    CutSceneTrack* Clone() const;
    static bool _SortFunc(const CsCommandArgs* first, const CsCommandArgs* second);

    u32 getTrackType() const { return m_nType; }
    u32 getTargetId() const { return m_nTargetId; }
    void setTargetId(u32 nTargetId) { m_nTargetId = nTargetId; }
    Node* getTarget() const { return m_Target.get(); }
    void setTarget(Node* target) { m_Target.set(target); }
    const std::vector<CsCommandArgs*>& getCommands() const { return m_Commands; }
    u32 getAffectMask() const { return m_nAffectMask; }
    u32 getNextIndex() const { return m_nNextIndex; }
    void setNextIndex(u32 nIndex) { m_nNextIndex = nIndex; }

protected:
    explicit CutSceneTrack(u32 nType);
    ~CutSceneTrack() override;

    // Commands join the index, take this track as theirs and add their mask.
    void onChildAdded(CU::Component* child) override;
    // The first index entry of the command goes; mask and next index stay.
    void onChildRemoved(CU::Component* child) override;

private:
    u32 m_nTargetId = NO_TARGET_ID;         // object id of the target in its file
    NodeLink m_Target;                      // not counted; empties when the node dies
    std::vector<CsCommandArgs*> m_Commands; // execution order; the child list owns them
    u32 m_nNextIndex = 0;                   // first command not run in this run
    u32 m_nAffectMask = 0;                  // OR of the commands' masks
    const u32 m_nType;                      // TrackType, fixed at creation
};

} // namespace Core
