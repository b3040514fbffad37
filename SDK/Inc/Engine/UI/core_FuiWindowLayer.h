#pragma once
// One layer of a window: a control at the window's origin whose content node
// "#cnt" holds the layer's top-level controls, placed from the window's
// bottom-left corner. A window draws its layers in list order. Nodes added to
// a layer land in its content node and, while the layer belongs to a window,
// in the window's named-control set.
#include "Engine/UI/core_FuiControl.h"

namespace Core {

class FuiWindow;

class FuiWindowLayer : public FuiControl
{
public:
    static constexpr u32 NO_INDEX = 0xFFFFFFFF;

    // A layer holding one reference, in no window.
    static FuiWindowLayer* Create(const Utils::String& layerName);
    explicit FuiWindowLayer(const Utils::String& layerName);

    const Utils::String& GetLayerName() const { return m_LayerName; }
    void SetLayerName(const Utils::String& name) { m_LayerName = name; }
    // Its position in its window's layer list; NO_INDEX outside a window.
    u32 GetIndex() const;
    // A scroll view that takes this layer's controls moves them at this ratio
    // of its offset; the window itself does not use it.
    const Math::Vector2& GetParallaxRatio() const { return m_vParallaxRatio; }
    void SetParallaxRatio(const Math::Vector2& ratio) { m_vParallaxRatio = ratio; }

    Node* GetContentNode() const { return m_pContent; }
    FuiWindow* GetWindow() const { return m_pWindow; }
    const Utils::Dim<float>& GetSize() const { return m_Size; }

    void UpdateScreenRect() override;
    FuiRect GetLocalRect() override;

protected:
    ~FuiWindowLayer() override;

    bool canAddChild(CU::Component* child) override;
    bool canRemoveChild(CU::Component* child, bool bRelease) override;

private:
    friend class FuiWindow;
    // The window's size; the content node moves so that (0, 0) is the
    // window's bottom-left corner.
    void FitToWindow(const Utils::Dim<float>& size);
    void SetWindow(FuiWindow* window) { m_pWindow = window; }

    Utils::String m_LayerName;     // a label only
    Utils::Dim<float> m_Size;      // the window's
    Node* m_pContent = nullptr;    // owned through the child list
    Math::Vector2 m_vParallaxRatio;
    FuiWindow* m_pWindow = nullptr; // not owned
};

} // namespace Core
