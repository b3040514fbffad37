#include "Engine/UI/core_FuiPanel.h"

#include <algorithm>

#include "Engine/UI/core_ButtonClasses.h"
#include "Engine/UI/core_FuiView.h"

namespace Core {

const char* const FuiPanel::CONTENT_NODE_NAME = "#cnt";

namespace {

const char* const OBJECT_BUTTON_CLASS = "Core.FuiObjButton";

// The smaller factor fits, the larger fills.
float AspectFactor(u32 nMode, float fx, float fy)
{
    return nMode == FuiPanel::FIT_FILL_ASPECT ? std::max(fx, fy) : std::min(fx, fy);
}

template <class Box> Box* PlaceBox(Box* box, const Math::Vector2& position, const Math::Vector2& size)
{
    box->SetSize(size);
    box->setPosition(Math::Vector3(position.x, position.y, 0.0f));
    box->markTransformDirty();
    return box;
}

} // namespace

FuiPanel::FuiPanel(const Utils::String& name)
    : Node(nullptr, name, Math::Vector3::ZERO, Math::Quaternion::IDENTITY, Math::Vector3::UNIT_SCALE),
      m_vSize(0.0f, 0.0f), m_vAnchor(0.5f, 0.5f)
{
    setClass(GetEngineClass<FuiPanel>());
    m_pContent = Node::create(nullptr, CONTENT_NODE_NAME);
    addChild(m_pContent);
}

FuiPanel::~FuiPanel() = default;

void FuiPanel::SetDock(u32 nFlag, bool bDock)
{
    m_nDockFlags = bDock ? (m_nDockFlags | nFlag) : (m_nDockFlags & ~nFlag);
}

void FuiPanel::SetSize(const Math::Vector2& size)
{
    if (size.x == m_vSize.x && size.y == m_vSize.y)
        return;
    m_vSize = size;
}

void FuiPanel::SetAnchor(const Math::Vector2& anchor)
{
    if (anchor.x == m_vAnchor.x && anchor.y == m_vAnchor.y)
        return;
    m_vAnchor = anchor;
}

void FuiPanel::Rescale(float, float) {}

bool FuiPanel::RescaleFrame(float fx, float fy)
{
    Math::Vector3 position = getPosition();
    if (IsDocked(DOCK_X))
        position.x *= fx;
    if (IsDocked(DOCK_Y))
        position.y *= fy;
    setPosition(position);
    // Children and entities must see the new place.
    markTransformDirty();
    if (IsDocked(DOCK_W))
        m_vSize.x *= fx;
    if (IsDocked(DOCK_H))
        m_vSize.y *= fy;
    return IsDocked(DOCK_W) || IsDocked(DOCK_H);
}

bool FuiPanel::StaysWithPanel(const CU::Component* child) const
{
    return child == m_pContent || !m_pContent || child->isKindOf(EngineClass<FuiPanel>::NAME);
}

bool FuiPanel::canAddChild(CU::Component* child)
{
    if (StaysWithPanel(child))
        return true;
    m_pContent->CU::Object::addChild(child);
    return false;
}

bool FuiPanel::canRemoveChild(CU::Component* child, bool bRelease)
{
    if (StaysWithPanel(child))
        return true;
    m_pContent->CU::Object::removeChild(child, bRelease);
    return false;
}

// ---- size box ----------------------------------------------------------------------

FuiSizeBox* FuiSizeBox::Create(const Math::Vector2& position, const Math::Vector2& size, const Utils::String& name)
{
    return PlaceBox(new FuiSizeBox(name), position, size);
}

FuiSizeBox::FuiSizeBox(const Utils::String& name) : FuiPanel(name)
{
    setClass(GetEngineClass<FuiSizeBox>());
}

FuiSizeBox::~FuiSizeBox() = default;

void FuiSizeBox::Rescale(float fx, float fy)
{
    if (!RescaleFrame(fx, fy))
        return;
    if (m_nFitMode > FIT_FILL_ASPECT)
        return;
    const Math::Vector2& size = GetSize();
    Utils::Dim<float> fitted(size.x, size.y);
    if (m_nFitMode == FIT_FIT_ASPECT)
        fitted = Utils::Dim<float>(std::min(size.x, size.y), std::min(size.x, size.y));
    else if (m_nFitMode == FIT_FILL_ASPECT)
        fitted = Utils::Dim<float>(std::max(size.x, size.y), std::max(size.x, size.y));
    const float m = AspectFactor(m_nFitMode, fx, fy);
    // A copy: a resize hook may change the content.
    const ChildList children = GetContentNode()->getChildNodes();
    for (Node* child : children) {
        const CU::FClass* const cls = child->getClass();
        if (cls && cls->getName() == OBJECT_BUTTON_CLASS) {
            child->setScale(Math::Vector3(m, m, 1.0f));
            child->markTransformDirty();
        } else if (FuiView* view = dynamic_cast<FuiView*>(child)) {
            view->Resize(fitted);
            view->markTransformDirty();
        }
    }
}

// ---- scale box ---------------------------------------------------------------------

FuiScaleBox* FuiScaleBox::Create(const Math::Vector2& position, const Math::Vector2& size, const Utils::String& name)
{
    return PlaceBox(new FuiScaleBox(name), position, size);
}

FuiScaleBox::FuiScaleBox(const Utils::String& name) : FuiPanel(name)
{
    setClass(GetEngineClass<FuiScaleBox>());
}

FuiScaleBox::~FuiScaleBox() = default;

void FuiScaleBox::Rescale(float fx, float fy)
{
    if (!RescaleFrame(fx, fy))
        return;
    Node* const content = GetContentNode();
    if (m_nFitMode == FIT_FILL_CONTENT) {
        content->setScale(Math::Vector3(fx, fy, 1.0f));
    } else if (m_nFitMode == FIT_FIT_ASPECT || m_nFitMode == FIT_FILL_ASPECT) {
        const float m = AspectFactor(m_nFitMode, fx, fy);
        content->setScale(Math::Vector3(m, m, 1.0f));
    } else {
        return;
    }
    content->markTransformDirty();
}

} // namespace Core
