#pragma once
// A control with a visible frame: the frame entity (the node's attached 2D
// entity) draws the backdrop and is the hit area; the content node "#cnt"
// carries every child control, so nodes added to a view land there. The anchor
// point says which point of the frame sits at the view's origin; the content
// node keeps content coordinates starting at the frame's corner.
#include "Engine/UI/core_FuiControl.h"
#include "Tier0/Math/math_ColourValue.h"
#include "Tier0/Utils/util_Rect.h"

namespace Core {

class Entity2D;

class FuiView : public FuiControl
{
public:
    static const char* const CONTENT_NODE_NAME; // "#cnt"
    static const char* const DEFAULT_FRAME;     // "core/white.tex"

    // A view with the default frame, white and visible, at (position, 0);
    // one reference for the caller.
    static FuiView* Create(const Math::Vector2& position, const Utils::Dim<float>& size, const Utils::String& name);
    // The control part, the size and the content node; no frame entity yet.
    FuiView(const Utils::String& name, const Utils::Dim<float>& size);

    // The frame entity's name (the file it was made from); empty without one.
    Utils::String GetFrameName() const;
    // Exchanges the frame entity for one made from the file (the default frame
    // for an empty name); the same name again does nothing.
    void SetFrameName(const Utils::String& name);
    void SetFrame(const Utils::String& frameName, const Math::ColourValue& colour);

    const Utils::Dim<float>& GetSize() const { return m_Size; }
    // Stores the size, fits the frame, moves the content node; true. No OnResize.
    bool SetSize(const Utils::Dim<float>& size);
    // SetSize, then OnResize.
    void Resize(const Utils::Dim<float>& size);

    // The frame entity's colour; an alpha below 0.01 hides it.
    void SetColor(const Math::ColourValue& colour);
    Math::ColourValue GetColor() const;
    // The colour a cutscene reset brings back; SetColor leaves it.
    void SetRestColor(const Math::ColourValue& colour);
    Math::ColourValue GetRestColor() const;
    void RestoreColor();

    const Math::Vector2& GetAnchorPoint() const { return m_vAnchor; }
    void SetAnchorPoint(const Math::Vector2& anchor);

    Node* GetContentNode() const { return m_pContent; }
    // A direct child of the content node, or null.
    Node* GetContentChild(const Utils::String& name) const;
    // Removes and releases every child of the content node.
    void RemoveAllControls();
    // Sizes a frame entity: stretched to the size.
    static void FitFrame(Entity2D* frame, const Utils::Dim<float>& size);

    virtual void OnResize();
    virtual void OnAnchorPointChanged(const Math::Vector2& anchor);
    // The node's attached object as a 2D entity, or null.
    virtual Entity2D* GetFrameEntity() const;

    // The frame entity's world rectangle.
    void UpdateScreenRect() override;
    // The point in the frame's local space, edges included.
    bool HitTest(const Math::Vector2& point) override;
    FuiRect GetLocalRect() override;
    void AddControl(FuiControl* control) override;
    void RemoveControl(FuiControl* control, bool bRelease) override;
    void RemoveControl(const Utils::String& name, bool bRelease) override;

    // An entity box (minimum x, minimum y, maximum x, maximum y) as a rectangle.
    static FuiRect ToFuiRect(const Utils::URect<float>& box);

protected:
    ~FuiView() override;

    // Whether the point, taken into the node's local space, lies in the
    // rectangle, edges included; a singular transform hits nothing.
    static bool HitTestIn(Node& space, const FuiRect& localRect, const Math::Vector2& point);

    bool canAddComponent(CU::Component* component) override;
    bool canAddChild(CU::Component* child) override;
    bool canRemoveChild(CU::Component* child, bool bRelease) override;
    void onComponentAdded(CU::Component* component) override;
    // A view keeps the base's empty OnTick: true for exactly this class.
    bool TicksIdle() const override;

private:
    void PlaceContent();

    Utils::Dim<float> m_Size;
    Node* m_pContent = nullptr; // owned through the child list
    Math::Vector2 m_vAnchor;
};

} // namespace Core
