#pragma once
// A render context with no surface behind it: its design size is what it was
// made with or last resized to, and its surface that same size. A test that
// watches more (a fixed surface, counted calls) overrides those members.
#include "RenderDevice/rd_RenderContext.h"

namespace SceneFixtures {

class SizedContext : public Rd::RenderContext
{
public:
    explicit SizedContext(Utils::Dim<int> size) { m_Parameters.WindowSize = size; }
    u32 Resize(const Rd::RenderContextParams& params) override
    {
        m_Parameters.WindowSize = params.WindowSize;
        return 0;
    }
    u32 ApplyViewport() override { return 0; }
    void Present() override {}
    u32 SaveScreenshot(u32, const Utils::String&) override { return 31; }
    Utils::Dim<int> GetSurfaceSize() override { return m_Parameters.WindowSize; }
    Rd::GraphicsProtocal* GetView() override { return nullptr; }
    Rd::DepthStencilView* GetDepthStencilView() override { return nullptr; }
    void AdjustViewport() override {}
    const Rd::RenderContextParams& GetParameters() const override { return m_Parameters; }

    Rd::RenderContextParams m_Parameters;
};

} // namespace SceneFixtures
