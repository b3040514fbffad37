#include "Engine/UI/core_FuiObjButton.h"

#include "Engine/CutScene/core_CutScene.h"
#include "Engine/GameObject/core_GameObject.h"
#include "Engine/Render2D/core_Simple2D.h"
#include "Engine/Scene/core_Animation.h"
#include "Engine/Scene/core_Entity.h"
#include "Engine/Scene/core_NodeLink.h"
#include "Engine/Scene/core_SceneClasses.h"
#include "Engine/UI/core_ButtonClasses.h"
#include "Tier0/Utils/util_Callback.h"
#include "Tier0/Utils/util_Debug.h"

namespace Core {

const char* const FuiObjButton::OBJECT_NAME = "btn";
const char* const FuiObjButton::MARKER_NODE_NAME = "#btn";
const char* const FuiObjButton::LABEL_NODE_NAME = "btnLabel";
const char* const FuiObjButton::DEFAULT_NORMAL = "button_normal";

// The end of a sequence started by PlaySequence. It links the button without a
// reference (the button owns the sequence through its object), so a button
// gone before the end of the frame is simply not called.
class FuiObjButton::SequenceCompletion : public Utils::CFunctionPtr
{
public:
    explicit SequenceCompletion(FuiObjButton* button) { m_Button.set(button); }

    u64 invoke(u64, u64, u64) override
    {
        if (FuiObjButton* button = static_cast<FuiObjButton*>(m_Button.get()))
            button->OnSequenceFinished();
        return 0;
    }

private:
    NodeLink m_Button;
};

namespace {

const Utils::String NO_NAME;

// The entity on the object's "#btn" node, or null.
Entity* MarkerEntity(const GameObject* object)
{
    const Node* const marker = object ? object->findNode(FuiObjButton::MARKER_NODE_NAME) : nullptr;
    return marker ? marker->getAttachedObject() : nullptr;
}

Math::Vector2 AnchorOf(const Entity* entity)
{
    const Simple2D* const simple = dynamic_cast<const Simple2D*>(entity);
    return simple ? simple->getAnchorPoint() : Math::Vector2(0.5f, 0.5f);
}

} // namespace

FuiObjButton* FuiObjButton::Create(const Math::Vector2& position, const Utils::String& name,
                                   const Utils::String& fileName, bool bResponder)
{
    GameObject* const object = GameObject::createFromFile(OBJECT_NAME, fileName);
    if (!object) {
        Utils::LogError("Object button [%s]: object file [%s] gives no object.", name.c_str(), fileName.c_str());
        return nullptr;
    }
    if (!MarkerEntity(object)) {
        Utils::LogError("Object button [%s]: object file [%s] has no entity on its \"%s\" node.", name.c_str(),
                        fileName.c_str(), MARKER_NODE_NAME);
        object->Release();
        return nullptr;
    }
    FuiObjButton* const button = new FuiObjButton(name);
    button->SetButtonObject(object);
    button->FinishCreate(position, nullptr, bResponder);
    return button;
}

FuiObjButton::FuiObjButton(const Utils::String& name) : FuiButton(name, Utils::Dim<float>(0.0f, 0.0f))
{
    setClass(GetEngineClass<FuiObjButton>());
    SetFrame(DEFAULT_FRAME, Math::ColourValue(0.0f, 0.0f, 0.0f, 0.0f));
    SetAnchorPoint(Math::Vector2(0.5f, 0.5f));
    SetBehavior(BEHAVIOR_BOUNCE, Math::Vector2(0.9f, 0.9f));
    m_StateAnims[STATE_NORMAL] = DEFAULT_NORMAL;
}

FuiObjButton::~FuiObjButton() = default;

// ---- the object ---------------------------------------------------------------------

GameObject* FuiObjButton::GetButtonNode() const
{
    return dynamic_cast<GameObject*>(GetContentChild(OBJECT_NAME));
}

CutScene* FuiObjButton::GetCutScene() const
{
    const GameObject* const object = GetButtonNode();
    return object ? object->getCutScene() : nullptr;
}

Utils::String FuiObjButton::GetFileName() const
{
    const GameObject* const object = GetButtonNode();
    return object ? object->getFileName() : Utils::String();
}

void FuiObjButton::SetFileName(const Utils::String& fileName)
{
    if (GetFileName() == fileName)
        return;
    if (GameObject* object = GameObject::createFromFile(OBJECT_NAME, fileName))
        SetButtonObject(object);
    else
        Utils::LogError("Object button [%s]: object file [%s] gives no object; the button keeps its own.",
                        getName().c_str(), fileName.c_str());
}

bool FuiObjButton::SetButtonObject(GameObject* object)
{
    GameObject* const previous = GetButtonNode();
    if (!object || object == previous)
        return object != nullptr;
    object->setName(OBJECT_NAME);
    Entity* const entity = MarkerEntity(object);
    if (!entity) {
        Utils::LogError("Object button [%s]: object [%s] has no entity on its \"%s\" node; the button keeps its own.",
                        getName().c_str(), object->getFileName().c_str(), MARKER_NODE_NAME);
        object->Release();
        return false;
    }
    object->findNode(MARKER_NODE_NAME)->setVisible(false);
    // The content node holds the old object: taking it out there is what lets it go.
    if (previous)
        GetContentNode()->CU::Object::removeChild(previous, true);
    SetLabelNode(nullptr);

    const Math::Vector2 anchor = AnchorOf(entity);
    const Utils::URect<float> rect = object->getWorldRect();
    SetAnchorPoint(anchor);
    Resize(Utils::Dim<float>(rect.right - rect.left, rect.bottom - rect.top));
    // The object's origin falls on the button's.
    object->setPosition(Math::Vector3(GetSize().width * anchor.x, GetSize().height * anchor.y, 0.0f));
    GetContentNode()->addChild(object);

    Node* const label = object->findNode(LABEL_NODE_NAME);
    SetLabelNode(label && label->getClass() == GetEngineClass<Node>() ? label : nullptr);
    ApplyState(STATE_NORMAL);
    return true;
}

// ---- states and sequences ------------------------------------------------------------

const Utils::String& FuiObjButton::GetStateAnim(u32 nState) const
{
    return nState < STATE_COUNT ? m_StateAnims[nState] : NO_NAME;
}

void FuiObjButton::RestartSequence(CutScene& cutScene, const Utils::String& name)
{
    for (Animation* running : cutScene.getRunningAnimationsOfType(CutScene::SEQUENCE_TYPE))
        running->reset();
    cutScene.stopAllAnimations();
    if (!name.empty())
        cutScene.playAnimation(name, true);
}

void FuiObjButton::PlayStateSequence(u32 nState)
{
    // An object without a cutscene has nothing to play.
    CutScene* const cutScene = GetCutScene();
    if (!cutScene || nState >= STATE_COUNT)
        return;
    const Utils::String& name = m_StateAnims[nState];
    Animation* const own = name.empty() ? nullptr : cutScene->getAnimation(name);
    if (nState == STATE_NORMAL) {
        if (!own || !cutScene->isAnimationRunning(own))
            RestartSequence(*cutScene, name);
        return;
    }
    if (own) {
        RestartSequence(*cutScene, name);
        return;
    }
    const Utils::String& toggle = m_StateAnims[STATE_TOGGLED];
    const bool bToggleFallback =
        nState != STATE_TOGGLED && IsToggled() && !toggle.empty() && cutScene->getAnimation(toggle);
    const Utils::String& fallbackName = m_StateAnims[bToggleFallback ? STATE_TOGGLED : STATE_NORMAL];
    Animation* const fallback = fallbackName.empty() ? nullptr : cutScene->getAnimation(fallbackName);
    if (!fallback || !cutScene->isAnimationRunning(fallback))
        RestartSequence(*cutScene, fallbackName);
}

void FuiObjButton::ApplyState(u32 nState)
{
    if (nState >= STATE_COUNT)
        return;
    PlayStateSequence(nState);
    ApplyPressBehavior(nState);
}

void FuiObjButton::SetStateAnim(u32 nState, const Utils::String& name)
{
    if (nState >= STATE_COUNT || m_StateAnims[nState] == name)
        return;
    m_StateAnims[nState] = name;
    const u32 nShowing = GetState();
    // The normal sequence stands in for a showing state without a name.
    if (nShowing == nState || (nState == STATE_NORMAL && m_StateAnims[nShowing].empty()))
        PlayStateSequence(nState);
}

void FuiObjButton::PlaySequence(const Utils::String& sequence, const Utils::String& normal,
                                const Utils::String& toggle)
{
    CutScene* const cutScene = GetCutScene();
    Animation* const once = cutScene && !sequence.empty() ? cutScene->getAnimation(sequence) : nullptr;
    if (!once) {
        SetStateAnim(STATE_NORMAL, normal);
        SetStateAnim(STATE_TOGGLED, toggle);
        return;
    }
    m_StateAnims[STATE_NORMAL] = normal;
    m_StateAnims[STATE_TOGGLED] = toggle;
    once->setLoop(false);
    once->setCompletionHandler(new Utils::CFuncPtrWrapper(new SequenceCompletion(this)));
    const std::vector<Animation*> running = cutScene->getRunningAnimationsOfType(CutScene::SEQUENCE_TYPE);
    if (!running.empty()) {
        for (Animation* animation : running)
            animation->reset();
        cutScene->stopAllAnimations();
    }
    cutScene->runAnimation(once);
}

void FuiObjButton::OnSequenceFinished()
{
    ApplyState(GetState());
}

void FuiObjButton::OnEnabledChanged(bool bEnabled)
{
    const u32 nState = !bEnabled ? STATE_DISABLED : IsToggled() ? STATE_TOGGLED : STATE_NORMAL;
    StoreState(nState);
    if (!m_StateAnims[nState].empty())
        ApplyState(nState);
}

// ---- hit test ---------------------------------------------------------------------

bool FuiObjButton::HitTest(const Math::Vector2& point)
{
    GameObject* const object = GetButtonNode();
    Node* const marker = object ? object->findNode(MARKER_NODE_NAME) : nullptr;
    Entity* const entity = marker ? marker->getAttachedObject() : nullptr;
    if (!entity)
        return false;
    // A bouncing button keeps its full-size hit area.
    Node* const man = GetManipulationNode();
    const Math::Vector3 scale = man->getScale();
    const bool bScaled = scale != Math::Vector3::UNIT_SCALE;
    if (bScaled) {
        man->setScale(Math::Vector3::UNIT_SCALE);
        man->markTransformDirty();
    }
    const bool bHit = HitTestIn(*marker, ToFuiRect(entity->getLocalRect()), point);
    if (bScaled) {
        man->setScale(scale);
        man->markTransformDirty();
    }
    return bHit;
}

} // namespace Core
