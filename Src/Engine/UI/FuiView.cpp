#include "Engine/UI/core_FuiView.h"

#include <cmath>
#include <typeinfo>

#include "Engine/UI/core_FuiResponder.h"
#include "Engine/Visual2D/core_Sprite.h"
#include "Engine/Visual2D/core_SpriteClasses.h"
#include "Engine/Visual2D/core_SpriteSheet.h"
#include "Engine/UI/core_UIClasses.h"

namespace Core {

const char* const FuiView::CONTENT_NODE_NAME = "#cnt";
const char* const FuiView::DEFAULT_FRAME = "core/white.tex";

FuiRect FuiView::ToFuiRect(const Utils::URect<float>& box)
{
    // Entity rectangles keep the smallest y in top and the largest in bottom.
    return FuiRect(box.left, box.top, box.right, box.bottom);
}

namespace {

// The frame classes a view takes: exactly a sprite or a nine-slice sheet.
bool IsFrameClass(const CU::Component* component)
{
    const CU::FClass* const cls = component->getClass();
    return cls && (cls == GetEngineClass<Sprite>() || cls == GetEngineClass<SpriteSheet>());
}

// The frame's anchor point (Entity2D slot 29 of the 2D visuals).
void SetFrameAnchor(Entity2D* frame, const Math::Vector2& anchor)
{
    if (Simple2D* simple = dynamic_cast<Simple2D*>(frame))
        simple->setAnchorPoint(anchor);
}

} // namespace

FuiView* FuiView::Create(const Math::Vector2& position, const Utils::Dim<float>& size, const Utils::String& name)
{
    FuiView* const view = new FuiView(name, size);
    view->SetFrameName(Utils::String());
    if (Entity2D* frame = view->GetFrameEntity()) {
        frame->setColor(Math::ColourValue::White);
        frame->setVisible(true);
    }
    view->setPosition(Math::Vector3(position.x, position.y, 0.0f));
    return view;
}

FuiView::FuiView(const Utils::String& name, const Utils::Dim<float>& size) : FuiControl(name), m_Size(size)
{
    setClass(GetEngineClass<FuiView>());
    setKind(KIND_VIEW);
    // Known before it is added, so that canAddChild keeps it on the view itself.
    m_pContent = Node::create(nullptr, CONTENT_NODE_NAME);
    CU::Object::addChild(m_pContent);
}

FuiView::~FuiView() = default;

// ---- frame -------------------------------------------------------------------

Entity2D* FuiView::GetFrameEntity() const
{
    Entity* const attached = getAttachedObject();
    return attached ? attached->asEntity2D() : nullptr;
}

Utils::String FuiView::GetFrameName() const
{
    const Entity2D* const frame = GetFrameEntity();
    return frame ? frame->getFileName() : Utils::String();
}

void FuiView::SetFrameName(const Utils::String& name)
{
    const Utils::String fileName = name.empty() ? Utils::String(DEFAULT_FRAME) : name;
    if (const Entity2D* frame = GetFrameEntity()) {
        if (frame->getFileName() == fileName)
            return;
    }
    Entity2D* frame = nullptr;
    if (name.Extension() == "frm") {
        frame = SpriteSheet::createFrame(fileName);
    } else if (Sprite* sprite = Sprite::create(fileName, Utils::URect<int>())) {
        frame = sprite;
        // An image frame gives a view without a size the image's size.
        if (m_Size.width == 0.0f && m_Size.height == 0.0f) {
            const Utils::URect<int> area = sprite->getTextureArea();
            m_Size = Utils::Dim<float>(float(area.right - area.left), float(area.bottom - area.top));
        }
    }
    if (!frame)
        return;
    // A button takes the frame to its manipulation node and answers false.
    if (!addComponent(frame) && GetFrameEntity() != frame) {
        frame->Release();
        return;
    }
    SetSize(m_Size);
    SetScreenRect(ToFuiRect(frame->getWorldRect()));
    OnResize();
}

void FuiView::SetFrame(const Utils::String& frameName, const Math::ColourValue& colour)
{
    SetFrameName(frameName);
    SetColor(colour);
}

void FuiView::FitFrame(Entity2D* frame, const Utils::Dim<float>& size)
{
    if (Sprite* sprite = dynamic_cast<Sprite*>(frame)) {
        const Utils::URect<int> area = sprite->getTextureArea();
        const float width = float(area.right - area.left), height = float(area.bottom - area.top);
        // An empty image or size cannot be stretched to (the scale must stay positive).
        if (width > 0.0f && height > 0.0f && size.width > 0.0f && size.height > 0.0f)
            sprite->setImageScale(Math::Vector2(size.width / width, size.height / height));
    } else if (SpriteSheet* sheet = dynamic_cast<SpriteSheet*>(frame)) {
        sheet->setFrameSize(Math::Vector2(size.width, size.height));
    }
}

// ---- size, anchor, colour --------------------------------------------------------

bool FuiView::SetSize(const Utils::Dim<float>& size)
{
    m_Size = size;
    FitFrame(GetFrameEntity(), m_Size);
    PlaceContent();
    return true;
}

void FuiView::Resize(const Utils::Dim<float>& size)
{
    SetSize(size);
    OnResize();
}

void FuiView::PlaceContent()
{
    m_pContent->setPosition(Math::Vector3(-m_vAnchor.x * m_Size.width, -m_vAnchor.y * m_Size.height, 0.0f));
}

void FuiView::SetAnchorPoint(const Math::Vector2& anchor)
{
    if (anchor.x == m_vAnchor.x && anchor.y == m_vAnchor.y)
        return;
    m_vAnchor = anchor;
    SetFrameAnchor(GetFrameEntity(), anchor);
    PlaceContent();
    OnAnchorPointChanged(anchor);
}

void FuiView::SetColor(const Math::ColourValue& colour)
{
    Entity2D* const frame = GetFrameEntity();
    if (!frame)
        return;
    frame->setColor(colour);
    frame->setVisible(colour.a >= 0.01f);
}

Math::ColourValue FuiView::GetColor() const
{
    const Entity2D* const frame = GetFrameEntity();
    return frame ? frame->getColor() : Math::ColourValue::White;
}

void FuiView::SetRestColor(const Math::ColourValue& colour)
{
    if (Entity2D* frame = GetFrameEntity())
        frame->setRestColor(colour);
}

Math::ColourValue FuiView::GetRestColor() const
{
    const Entity2D* const frame = GetFrameEntity();
    return frame ? frame->getRestColor() : Math::ColourValue::White;
}

void FuiView::RestoreColor()
{
    if (Entity2D* frame = GetFrameEntity())
        static_cast<RGBAProtocal*>(frame)->setColor(frame->getRestColor());
}

void FuiView::OnResize() {}

void FuiView::OnAnchorPointChanged(const Math::Vector2&) {}

// ---- content -------------------------------------------------------------------

Node* FuiView::GetContentChild(const Utils::String& name) const
{
    return m_pContent->getChild(name);
}

void FuiView::RemoveAllControls()
{
    m_pContent->removeAllChildren();
}

void FuiView::AddControl(FuiControl* control)
{
    m_pContent->addChild(static_cast<Node*>(control));
}

void FuiView::RemoveControl(FuiControl* control, bool bRelease)
{
    if (!control || control->getParentNode() != m_pContent)
        return;
    control->detachFromParent();
    if (bRelease)
        control->Release();
}

void FuiView::RemoveControl(const Utils::String& name, bool bRelease)
{
    Node* const removed = m_pContent->removeChild(name);
    if (removed && bRelease)
        removed->Release();
}

// ---- screen rectangle and hit test ----------------------------------------------------

bool FuiView::TicksIdle() const
{
    return typeid(*this) == typeid(FuiView);
}

void FuiView::UpdateScreenRect()
{
    if (Entity2D* frame = GetFrameEntity())
        SetScreenRect(ToFuiRect(frame->getWorldRect()));
}

bool FuiView::HitTest(const Math::Vector2& point)
{
    Entity2D* const frame = GetFrameEntity();
    return frame && HitTestIn(*this, ToFuiRect(frame->getLocalRect()), point);
}

bool FuiView::HitTestIn(Node& space, const FuiRect& localRect, const Math::Vector2& point)
{
    const Math::Matrix4 m = space.getWorldMatrix().inverse();
    const float w = m[3][0] * point.x + m[3][1] * point.y + m[3][3];
    const float lx = (m[0][0] * point.x + m[0][1] * point.y + m[0][3]) / w;
    const float ly = (m[1][0] * point.x + m[1][1] * point.y + m[1][3]) / w;
    // A singular transform (a zero scale) hits nothing.
    if (!std::isfinite(lx) || !std::isfinite(ly))
        return false;
    return localRect.contains(lx, ly);
}

FuiRect FuiView::GetLocalRect()
{
    Entity2D* const frame = GetFrameEntity();
    return frame ? ToFuiRect(frame->getLocalRect()) : FuiRect();
}

// ---- components and children ---------------------------------------------------

bool FuiView::canAddComponent(CU::Component* component)
{
    if (dynamic_cast<Entity*>(component)) {
        if (!IsFrameClass(component))
            return false;
        // The new frame keeps the look of the old one.
        Entity2D* const incoming = static_cast<Entity2D*>(component);
        if (const Entity2D* frame = GetFrameEntity()) {
            incoming->setColor(frame->getColor());
            incoming->setRestColor(GetRestColor());
        }
        return true;
    }
    if (typeid(*component) == typeid(FuiResponder))
        SetResponder(static_cast<FuiResponder*>(component));
    return true;
}

void FuiView::onComponentAdded(CU::Component* component)
{
    if (Entity2D* frame = dynamic_cast<Entity2D*>(component)) {
        SetFrameAnchor(frame, m_vAnchor);
        FitFrame(frame, m_Size);
    }
    // The node replaces (and releases) the previous attached entity.
    FuiControl::onComponentAdded(component);
}

bool FuiView::canAddChild(CU::Component* child)
{
    Node* const node = dynamic_cast<Node*>(child);
    if (!node || node == m_pContent)
        return true;
    // Everything else lives in the content node.
    m_pContent->CU::Object::addChild(node);
    return false;
}

bool FuiView::canRemoveChild(CU::Component* child, bool bRelease)
{
    Node* const node = dynamic_cast<Node*>(child);
    if (!node || node == m_pContent)
        return true;
    m_pContent->CU::Object::removeChild(node, bRelease);
    return false;
}

} // namespace Core
