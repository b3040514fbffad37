#include "Engine/UI/core_FuiWindow.h"

#include <algorithm>
#include <cmath>

#include "Component/cu_LoaderRegistry.h"
#include "Component/cu_ObjectLoader.h"
#include "Component/cu_Value.h"
#include "Engine/CutScene/core_CutScene.h"
#include "Engine/Scene/core_Animation.h"
#include "Engine/Scene/core_HandlersMgr.h"
#include "Engine/Scene/core_NodeLink.h"
#include "Engine/UI/core_FuiManager.h"
#include "Engine/UI/core_FuiPageView.h"
#include "Engine/UI/core_FuiResponder.h"
#include "Engine/UI/core_FuiTableView.h"
#include "Engine/UI/core_FuiTextField.h"
#include "Engine/UI/core_FuiWindowDelegate.h"
#include "Engine/UI/core_FuiWindowLayer.h"
#include "Engine/UI/core_WindowClasses.h"
#include "Tier0/Math/math_AxisAlignedBox.h"
#include "Tier0/Utils/util_Callback.h"
#include "Tier0/Utils/util_Debug.h"

namespace Core {

// The completion of one close. It reaches its window through a weak link, so
// a window destroyed before the completion runs is not touched, and it names
// the close it belongs to, so a close cancelled by showing the window again
// finishes nothing.
class FuiWindow::CloseCompletion : public Utils::CFunctionPtr
{
public:
    CloseCompletion(FuiWindow* window, u32 nSerial) : m_nSerial(nSerial) { m_Window.set(window); }

    u64 invoke(u64 a, u64 b, u64 c) override
    {
        FuiWindow* const window = static_cast<FuiWindow*>(m_Window.get());
        if (!window || !window->m_bClosing || window->m_nCloseSerial != m_nSerial)
            return 0;
        return window->OnCloseFinished(a, b, c);
    }

private:
    NodeLink m_Window;
    u32 m_nSerial;
};

namespace {

u64 KeepFlag(const Utils::String& windowName)
{
    return windowName == FuiWindow::MAIN_WINDOW ? 1 : 0;
}

} // namespace

std::map<Utils::String, FuiWindow::DelegateFactory>& FuiWindow::Registry()
{
    static std::map<Utils::String, DelegateFactory> s_Registry;
    return s_Registry;
}

bool FuiWindow::RegisterDelegate(const Utils::String& key, DelegateFactory factory)
{
    Registry()[key] = factory;
    return true;
}

FuiWindow* FuiWindow::Create(const Utils::String& name, const Utils::Dim<float>& size)
{
    FuiWindow* const window = new FuiWindow(name);
    window->SetSize(size);
    return window;
}

FuiWindow* FuiWindow::CreateFromFile(const Utils::String& fileName)
{
    CU::IObjectLoader* const loader = CU::LoaderRegistry::getInstance()->Load(fileName);
    if (!loader)
        return nullptr;
    CU::Component* const instance = loader->createInstance();
    loader->Release();
    FuiWindow* const window = dynamic_cast<FuiWindow*>(instance);
    if (instance && !window) {
        Utils::LogError("Window file [%s] makes no window.", fileName.c_str());
        instance->Release();
    }
    return window;
}

FuiWindow::FuiWindow(const Utils::String& name) : FuiControl(name)
{
    setClass(GetEngineClass<FuiWindow>());
    setKind(KIND_WINDOW);
}

FuiWindow::~FuiWindow()
{
    detachFromParent();
    if (m_pDelegate) {
        m_pDelegate->onDestroy();
        Utils::SafeRelease(m_pDelegate);
    }
    CU::Object::removeAllChildren(true);
}

// ---- size and rectangles -------------------------------------------------------

void FuiWindow::SetSize(const Utils::Dim<float>& size)
{
    if (!std::isfinite(size.width) || !std::isfinite(size.height) || size.width < 0.0f || size.height < 0.0f) {
        Utils::LogError("FuiWindow [%s]: size (%f, %f) refused; the window keeps its own.", getName().c_str(),
                        double(size.width), double(size.height));
        return;
    }
    m_Size = size;
    setPosition(Math::Vector3(size.width * 0.5f, size.height * 0.5f, 0.0f));
    for (FuiWindowLayer* layer : m_Layers)
        layer->FitToWindow(size);
}

FuiRect FuiWindow::GetLocalRect()
{
    return FuiRect(-m_Size.width * 0.5f, -m_Size.height * 0.5f, m_Size.width * 0.5f, m_Size.height * 0.5f);
}

void FuiWindow::UpdateScreenRect()
{
    const FuiRect local = GetLocalRect();
    Math::AABB box(local.left, local.bottom, 0.0f, local.right, local.top, 0.0f);
    box.transformAffine(getWorldMatrix());
    SetScreenRect(FuiRect(box.getMinimum().x, box.getMinimum().y, box.getMaximum().x, box.getMaximum().y));
}

void FuiWindow::SetTopWindowBlur(bool bBlur)
{
    m_nFlags = bBlur ? (m_nFlags | FLAG_TOP_WINDOW_BLUR) : (m_nFlags & ~u32(FLAG_TOP_WINDOW_BLUR));
}

// ---- layers --------------------------------------------------------------------------

FuiWindowLayer* FuiWindow::GetLayer(u32 nIndex) const
{
    return nIndex < m_Layers.size() ? m_Layers[nIndex] : nullptr;
}

void FuiWindow::GetLayerControls(u32 nIndex, std::vector<Node*>& controls) const
{
    const FuiWindowLayer* const layer = GetLayer(nIndex);
    if (!layer)
        return;
    controls.clear();
    const ChildList& children = layer->GetContentNode()->getChildNodes();
    controls.insert(controls.end(), children.begin(), children.end());
}

void FuiWindow::AddLayer(FuiWindowLayer* layer, u32 nPosition)
{
    if (!layer || layer->getParentNode() || layer->getParent())
        return;
    layer->setUserValue(CU::MakeValue(Utils::String(), nPosition));
    CU::Object::addChild(layer);
}

void FuiWindow::AddToLayer(Node* control, u32 nLayerIndex)
{
    if (FuiWindowLayer* const layer = GetLayer(nLayerIndex))
        layer->CU::Object::addChild(control);
}

void FuiWindow::RefreshLayerIndexes()
{
    for (size_t i = 0; i < m_Layers.size(); ++i)
        m_Layers[i]->setUserValue(CU::MakeValue(Utils::String(), u32(i)));
}

void FuiWindow::onChildAdded(CU::Component* child)
{
    if (CutScene* const cutScene = dynamic_cast<CutScene*>(child)) {
        // A window keeps its first cutscene; a second one only hangs here.
        if (!m_pCutScene)
            m_pCutScene = cutScene;
        return;
    }
    Node::onChildAdded(child);
    FuiWindowLayer* const layer = dynamic_cast<FuiWindowLayer*>(child);
    if (!layer)
        return;
    layer->FitToWindow(m_Size);
    const CU::IValue* const stored = layer->getUserValue();
    const u32* const position = stored ? stored->as<u32>() : nullptr;
    if (position && *position < m_Layers.size())
        m_Layers.insert(m_Layers.begin() + std::ptrdiff_t(*position), layer);
    else
        m_Layers.push_back(layer);
    layer->SetWindow(this);
    RefreshLayerIndexes();
    for (Node* control : layer->GetContentNode()->getChildNodes())
        FileControl(control);
}

void FuiWindow::onChildRemoved(CU::Component* child)
{
    if (child == m_pCutScene) {
        m_pCutScene = nullptr;
        return;
    }
    if (dynamic_cast<CutScene*>(child))
        return;
    Node::onChildRemoved(child);
    FuiWindowLayer* const layer = dynamic_cast<FuiWindowLayer*>(child);
    if (!layer)
        return;
    layer->SetWindow(nullptr);
    m_Layers.erase(std::remove(m_Layers.begin(), m_Layers.end(), layer), m_Layers.end());
    RefreshLayerIndexes();
    layer->setUserValue(CU::MakeValue(Utils::String(), u32(FuiWindowLayer::NO_INDEX)));
    for (Node* control : layer->GetContentNode()->getChildNodes())
        UnfileControl(control);
}

// ---- named controls ---------------------------------------------------------------------

void FuiWindow::FileControl(Node* control)
{
    // A second control of a name is drawn but not filed: only the filed one
    // carries the link, so renaming or removing the other leaves the entry be.
    if (Add(control->getName(), control) || Find(control->getName()) == control)
        control->setNameSet(this);
}

void FuiWindow::UnfileControl(Node* control)
{
    Remove(control->getName(), control);
    if (control->getNameSet() == this)
        control->setNameSet(nullptr);
}

Node* FuiWindow::GetControl(const Utils::String& name) const
{
    return dynamic_cast<Node*>(Find(name));
}

FuiPageView* FuiWindow::GetPageView(const Utils::String& name) const
{
    return GetControlOf<FuiPageView>(name);
}

FuiTableView* FuiWindow::GetTableView(const Utils::String& name) const
{
    return GetControlOf<FuiTableView>(name);
}

FuiTextField* FuiWindow::GetTextField(const Utils::String& name) const
{
    return GetControlOf<FuiTextField>(name);
}

void FuiWindow::SetControlCallback(const Utils::String& name, i32 nEventId, Utils::CFuncPtrWrapper* wrapper)
{
    Node* const control = GetControl(name);
    if (!control) {
        Utils::SafeRelease(wrapper);
        return;
    }
    FuiResponder::SetCallback(control, nEventId, wrapper);
}

void FuiWindow::AddControl(FuiControl*) {}

void FuiWindow::DetachControl(Node* control, bool bRelease)
{
    Node* const content = control->getParentNode();
    FuiWindowLayer* const layer = content ? dynamic_cast<FuiWindowLayer*>(content->getParentNode()) : nullptr;
    if (layer && layer->GetWindow() == this)
        layer->CU::Object::removeChild(control, bRelease);
}

void FuiWindow::RemoveControl(FuiControl* control, bool bRelease)
{
    if (control && Find(control->getName()) == control)
        DetachControl(control, bRelease);
}

void FuiWindow::RemoveControl(const Utils::String& name, bool bRelease)
{
    if (Node* const control = GetControl(name))
        DetachControl(control, bRelease);
}

// ---- controller and cutscene ---------------------------------------------------------

void FuiWindow::SetDelegate(const Utils::String& key, CScene* scene)
{
    Utils::SafeRelease(m_pDelegate);
    const std::map<Utils::String, DelegateFactory>::const_iterator it = Registry().find(key);
    if (it == Registry().end() || !it->second)
        return;
    m_pDelegate = it->second();
    if (m_pDelegate) {
        m_pDelegate->SetWindow(this);
        m_pDelegate->SetScene(scene);
    }
}

void FuiWindow::SetCutScene(CutScene* cutScene)
{
    if (CutScene* const previous = m_pCutScene) {
        CU::Object::removeChild(previous, true);
        m_pCutScene = nullptr;
    }
    if (cutScene) {
        CU::Object::addChild(cutScene);
        m_pCutScene = cutScene;
    }
}

// ---- closing ------------------------------------------------------------------------------

void FuiWindow::Close(FuiManager* manager, const Utils::String& sequenceName)
{
    m_pManager = manager;
    Animation* const sequence =
        m_pCutScene ? m_pCutScene->getAnimation(sequenceName.empty() ? Utils::String(CLOSE_SEQUENCE) : sequenceName)
                    : nullptr;
    ++m_nCloseSerial;
    Utils::CFuncPtrWrapper* const completion =
        new Utils::CFuncPtrWrapper(new CloseCompletion(this, m_nCloseSerial), KeepFlag(getName()));
    m_bClosing = true;
    if (sequence) {
        sequence->setCompletionHandler(completion);
        m_pCutScene->runAnimation(sequence);
    } else {
        setVisible(false);
        HandlersMgr::getInstance()->Queue(completion, true);
    }
}

void FuiWindow::CancelClose()
{
    if (!m_bClosing)
        return;
    m_bClosing = false;
    ++m_nCloseSerial;
    if (m_pCutScene)
        m_pCutScene->stopAnimationsOfType(Utils::String(CutScene::SEQUENCE_TYPE));
}

u64 FuiWindow::OnCloseFinished(u64, u64, u64 nKeep)
{
    m_bClosing = false;
    if (nKeep == 1) {
        setVisible(false);
        if (m_pManager)
            m_pManager->RemoveFromVisibleList(this);
        return 0;
    }
    if (m_pManager)
        m_pManager->RemoveWindow(this, false);
    Release();
    return 0;
}

} // namespace Core
