#pragma once
// A plain node grouping controls into a rectangle that can follow a change of
// scale: the dock flags say which of its position and size components follow
// the factors; the derived boxes say what the content does. Controls live in
// the content node "#cnt"; nested panels stay direct children.
#include "Engine/Scene/core_Node.h"
#include "Tier0/Math/math_Vector2.h"

namespace Core {

class FuiPanel : public Node
{
public:
    enum DockFlag : u32
    {
        DOCK_X = 1,
        DOCK_Y = 2,
        DOCK_W = 16,
        DOCK_H = 32,
        DOCK_ALL = DOCK_X | DOCK_Y | DOCK_W | DOCK_H
    };

    enum FitMode : u32
    {
        FIT_FILL_CONTENT = 0,
        FIT_FIT_ASPECT = 1,
        FIT_FILL_ASPECT = 2
    };

    static const char* const CONTENT_NODE_NAME; // "#cnt"

    explicit FuiPanel(const Utils::String& name);

    u32 GetDockFlags() const { return m_nDockFlags; }
    bool IsDocked(u32 nFlag) const { return (m_nDockFlags & nFlag) != 0; }
    void SetDockX(bool bDock) { SetDock(DOCK_X, bDock); }
    void SetDockY(bool bDock) { SetDock(DOCK_Y, bDock); }
    void SetDockW(bool bDock) { SetDock(DOCK_W, bDock); }
    void SetDockH(bool bDock) { SetDock(DOCK_H, bDock); }

    const Math::Vector2& GetSize() const { return m_vSize; }
    void SetSize(const Math::Vector2& size);
    const Math::Vector2& GetAnchor() const { return m_vAnchor; }
    void SetAnchor(const Math::Vector2& anchor);

    Node* GetContentNode() const { return m_pContent; }

    // The panel follows the factors by its dock flags; the plain panel does nothing.
    virtual void Rescale(float fx, float fy);

protected:
    ~FuiPanel() override;

    // Moves and resizes by the dock flags, marking the transform dirty; false
    // when neither width nor height follows, so the content stays as it is.
    bool RescaleFrame(float fx, float fy);

    bool canAddChild(CU::Component* child) override;
    bool canRemoveChild(CU::Component* child, bool bRelease) override;

private:
    void SetDock(u32 nFlag, bool bDock);
    bool StaysWithPanel(const CU::Component* child) const;

    u32 m_nDockFlags = DOCK_ALL;
    Math::Vector2 m_vSize;
    Math::Vector2 m_vAnchor;
    Node* m_pContent = nullptr; // owned through the child list
};

// Resizes the views inside on a rescale.
class FuiSizeBox : public FuiPanel
{
public:
    static FuiSizeBox* Create(const Math::Vector2& position, const Math::Vector2& size, const Utils::String& name);
    explicit FuiSizeBox(const Utils::String& name);

    u32 GetFitMode() const { return m_nFitMode; }
    void SetFitMode(u32 nMode) { m_nFitMode = nMode; }
    void Rescale(float fx, float fy) override;

protected:
    ~FuiSizeBox() override;

private:
    u32 m_nFitMode = FIT_FILL_CONTENT;
};

// Scales its whole content node on a rescale.
class FuiScaleBox : public FuiPanel
{
public:
    static FuiScaleBox* Create(const Math::Vector2& position, const Math::Vector2& size, const Utils::String& name);
    explicit FuiScaleBox(const Utils::String& name);

    u32 GetFitMode() const { return m_nFitMode; }
    void SetFitMode(u32 nMode) { m_nFitMode = nMode; }
    void Rescale(float fx, float fy) override;

protected:
    ~FuiScaleBox() override;

private:
    u32 m_nFitMode = FIT_FIT_ASPECT;
};

} // namespace Core
