#pragma once
// A button drawn by a whole game object from an object file. The object's
// "#btn" node carries the entity that gives hit area and anchor (hidden), its
// "btnLabel" node the label; each state plays a sequence of the object's
// cutscene by the name the button keeps for it, falling back to the toggle or
// normal sequence. New object buttons bounce to 0.9; the hit area stays full
// size while they do.
#include "Engine/UI/core_FuiButton.h"

namespace Core {

class CutScene;
class GameObject;

class FuiObjButton : public FuiButton
{
public:
    static const char* const OBJECT_NAME;       // "btn"
    static const char* const MARKER_NODE_NAME;  // "#btn"
    static const char* const LABEL_NODE_NAME;   // "btnLabel"
    static const char* const DEFAULT_NORMAL;    // "button_normal"

    // Null (and a message) when the file gives no object or its "#btn" node
    // carries no entity. One reference for the caller.
    static FuiObjButton* Create(const Math::Vector2& position, const Utils::String& name,
                                const Utils::String& fileName, bool bResponder);
    explicit FuiObjButton(const Utils::String& name);

    // The content child "btn", or null.
    GameObject* GetButtonNode() const;
    // The button object's file; empty without one.
    Utils::String GetFileName() const;
    // A file other than the current one is loaded and installed; one that
    // cannot be loaded or has no usable "#btn" leaves the current object.
    void SetFileName(const Utils::String& fileName);
    // Takes over the caller's reference. The object becomes "btn" and the
    // previous one is removed with its release; size and anchor follow the
    // object. An object without a usable "#btn" is released and the current
    // one stays (false). The object already shown changes nothing.
    bool SetButtonObject(GameObject* object);

    // The sequence name of a state; empty for states above 4.
    const Utils::String& GetStateAnim(u32 nState) const;
    // Stores the name and plays it when that state is the one showing (the
    // normal sequence stands in for a state without a name).
    void SetStateAnim(u32 nState, const Utils::String& name);
    // Plays the sequence once, then the button shows its state with the new
    // normal and toggle names. Without that sequence the names are set as by
    // SetStateAnim.
    void PlaySequence(const Utils::String& sequence, const Utils::String& normal, const Utils::String& toggle);

    // The "#btn" entity's area at full size, also while the button is scaled.
    bool HitTest(const Math::Vector2& point) override;
    // Disabling stores state 4, enabling normal or toggled; the state shows
    // only when it has a sequence name.
    void OnEnabledChanged(bool bEnabled) override;

protected:
    ~FuiObjButton() override;
    void ApplyState(u32 nState) override;
    bool HasPressBehavior() const override { return true; }

private:
    class SequenceCompletion;

    CutScene* GetCutScene() const;
    // The state's sequence, else the fallback's; restarts only what is not
    // already playing. Nothing without a cutscene.
    void PlayStateSequence(u32 nState);
    void RestartSequence(CutScene& cutScene, const Utils::String& name);
    void OnSequenceFinished();

    Utils::String m_StateAnims[STATE_COUNT];
};

} // namespace Core
