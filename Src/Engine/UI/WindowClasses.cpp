// The class descriptors of windows and window layers.
#include <cmath>

#include "Engine/UI/core_FuiWindow.h"
#include "Engine/UI/core_FuiWindowLayer.h"
#include "Component/cu_ComponentService.h"
#include "Engine/UI/core_UIClasses.h"
#include "Engine/UI/core_WindowClasses.h"
#include "Tier0/Math/math_Vector2.h"

namespace Core {

namespace {

const Utils::Dim<float> DEFAULT_WINDOW_SIZE(480.0f, 320.0f);

// Truncated toward zero, as the size is stored.
Utils::Dim<int> GetWinSize(FuiWindow* window)
{
    const Utils::Dim<float>& size = window->GetSize();
    return Utils::Dim<int>(int(size.width), int(size.height));
}

void SetWinSize(FuiWindow* window, const Utils::Dim<int>& size)
{
    window->SetSize(Utils::Dim<float>(float(size.width), float(size.height)));
}

class FClass_FuiWindow : public CU::FCComponent
{
public:
    FClass_FuiWindow()
    {
        setName(EngineClass<FuiWindow>::NAME);
        bind("Name",          &Node::getName, &Node::setName).hidden();
        bind("WinSize",       &GetWinSize, &SetWinSize);
        bind("EditorColor",   &FuiWindow::GetEditorColor, &FuiWindow::SetEditorColor);
        bind("TopWindowBlur", &FuiWindow::GetTopWindowBlur, &FuiWindow::SetTopWindowBlur);
    }

    void createInstance(CU::Component::CreateData* record) override
    {
        if (!record)
            return;
        FuiWindow* const window = FuiWindow::Create(Utils::String(), DEFAULT_WINDOW_SIZE);
        storeInstance(record, window);
        window->saveInitialTransform();
    }
};

u32 GetLayerIndex(FuiWindowLayer* layer)
{
    return layer->GetIndex();
}

void SetParallaxRatio(FuiWindowLayer* layer, const Math::Vector2& ratio)
{
    if (std::isfinite(ratio.x) && std::isfinite(ratio.y))
        layer->SetParallaxRatio(ratio);
}

class FClass_FuiWindowLayer : public CU::FCComponent
{
public:
    FClass_FuiWindowLayer()
    {
        setName(EngineClass<FuiWindowLayer>::NAME);
        bind("Name",          &Node::getName, &Node::setName).hidden();
        bind("LayerName",     &FuiWindowLayer::GetLayerName, &FuiWindowLayer::SetLayerName);
        bind("Index",         &GetLayerIndex).hidden();
        bind("InitVisible",   &Node::getInitVisible, &Node::setInitVisible);
        bind("ParallaxRatio", &FuiWindowLayer::GetParallaxRatio, &SetParallaxRatio);
    }

    void createInstance(CU::Component::CreateData* record) override
    {
        if (!record)
            return;
        FuiWindowLayer* const layer = FuiWindowLayer::Create(Utils::String());
        storeInstance(record, layer);
        // Layers stand at the window's origin whatever a file says.
        layer->setPosition(Math::Vector3::ZERO);
        layer->saveInitialTransform();
        layer->applyInitVisible();
    }
};

} // namespace

CU::FClass* EngineClass<FuiWindow>::newDescriptor()
{
    return new FClass_FuiWindow();
}

CU::FClass* EngineClass<FuiWindowLayer>::newDescriptor()
{
    return new FClass_FuiWindowLayer();
}

} // namespace Core
