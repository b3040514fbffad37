#pragma once
// Where a render system draws: on screen through the render context, or off
// screen into a render buffer object. View settings begin and end the frame on
// that target and report its size and aspect.
#include "Tier0/Math/math_ColourValue.h"
#include "Tier0/Utils/util_Dim.h"
#include "Tier0/Utils/util_Types.h"

namespace Base {
class EventListener;
}
namespace Rd {
class DepthStencilView;
class RenderBufferObject;
class RenderContext;
} // namespace Rd

namespace Core {

class Camera;

class FViewSettings
{
public:
    FViewSettings();
    virtual ~FViewSettings() = default;
    FViewSettings(const FViewSettings&) = delete;
    FViewSettings& operator=(const FViewSettings&) = delete;

    // Makes the target current for a frame; 0, or non-zero to skip the frame.
    virtual u32 Begin() { return RESULT_FAIL; }
    virtual void End() {}
    // Re-reads the size from the target.
    virtual void UpdateSize() {}
    virtual void Resize(const Utils::Dim<int>& size) {}
    // With one more reference for the caller, or null.
    virtual Rd::DepthStencilView* GetDepthStencilView() { return nullptr; }
    virtual void RegisterListener(Base::EventListener* listener) {}

    const Utils::Dim<int>& GetSize() const { return m_Size; }
    float GetAspect() const { return m_fAspect; }
    float GetHeight() const { return m_fHeight; }
    const Math::ColourValue& GetClearColour() const { return m_ClearColour; }
    void SetClearColour(const Math::ColourValue& colour) { m_ClearColour = colour; }
    Camera* GetCamera() const { return m_pCamera; }
    // Not owned; the render system sets it.
    void SetCamera(Camera* camera) { m_pCamera = camera; }

protected:
    // Size, height and aspect (width / height; 1 for a zero height).
    void SetSize(const Utils::Dim<int>& size);

private:
    Utils::Dim<int> m_Size;
    Math::ColourValue m_ClearColour;
    Camera* m_pCamera = nullptr;
    float m_fAspect = 1.0f;
    float m_fHeight = 0.0f;
};

// On screen: the render context's viewport and presentation.
class RCViewSettings : public FViewSettings
{
public:
    // Takes over the caller's reference of the context.
    explicit RCViewSettings(Rd::RenderContext* context);
    ~RCViewSettings() override;

    // The context's viewport, then the device's BeginFrame, whose result it answers.
    u32 Begin() override;
    // The device's EndFrame, then the context's Present.
    void End() override;
    // The context's WindowSize: the design resolution once the viewport is adjusted.
    void UpdateSize() override;
    // 0 x 0 asks for the surface's size in points.
    void Resize(const Utils::Dim<int>& size) override;
    Rd::DepthStencilView* GetDepthStencilView() override;
    void RegisterListener(Base::EventListener* listener) override;

    Rd::RenderContext* GetRenderContext() const { return m_pContext; }

private:
    Rd::RenderContext* m_pContext;
};

// Off screen: a render buffer object pushed on the device's render-target stack.
class RTViewSettings : public FViewSettings
{
public:
    // Takes over the caller's reference of the object.
    explicit RTViewSettings(Rd::RenderBufferObject* object);
    ~RTViewSettings() override;

    // Pushes the object; the push's result (a refused push is not popped by End).
    u32 Begin() override;
    // Pops the object when Begin pushed it.
    void End() override;
    // The object's pixel size.
    void UpdateSize() override;
    // Only re-reads the object's size: the object itself is resized through its resize.
    void Resize(const Utils::Dim<int>& size) override;

    Rd::RenderBufferObject* GetRenderBufferObject() const { return m_pObject; }

private:
    Rd::RenderBufferObject* m_pObject;
    bool m_bPushed = false;
};

} // namespace Core
