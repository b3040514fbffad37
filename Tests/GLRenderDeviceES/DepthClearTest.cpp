#include <GLES2/gl2.h>

#include <string>

#include "GLRenderDeviceES/gl_CallCounter.h"
#include "GLRenderDeviceES/gl_ForeignDrawing.h"
#include "GLTestFixture.h"
#include "RenderDevice/rd_GraphicsProtocal.h"

namespace {

using GLTest::DeviceTest;

// The mask of the one glClear a device clear issued.
i64 ClearMask(Rd::RenderDevice* device, u32 flags)
{
    GLRd::GLCallTrace trace;
    device->Clear(flags);
    for (size_t i = 0; i < trace.size(); ++i)
        if (trace.calls()[i] == "glClear")
            return trace.arguments(i).at(0);
    ADD_FAILURE() << "no glClear";
    return 0;
}

void DrawWithStencilTest(Rd::RenderDevice* device)
{
    Rd::DEPTH_STENCIL_DESC state;
    device->GetDepthStencilState(&state);
    state.StencilEnable = true;
    device->SetDepthStencilState(&state);
    device->DrawPrimitive(Rd::PT_TRIANGLES, 0, 3);
    state.StencilEnable = false;
    device->SetDepthStencilState(&state);
}

// A depth clear takes the stencil along (one plain write of a packed
// depth-stencil buffer) only while the stencil holds nothing: from a present,
// which discards it, until anything writes it.
TEST_F(DeviceTest, ADepthClearKeepsTheStencilWheneverItMayHoldSomething)
{
    const i64 colourDepth = GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT;
    const i64 all = colourDepth | GL_STENCIL_BUFFER_BIT;
    struct Case
    {
        const char* name;
        void (*afterPresent)(Rd::RenderDevice*);
        i64 expected;
    };
    const Case cases[] = {
        {"nothing", [](Rd::RenderDevice*) {}, all},
        {"a draw with the stencil test", [](Rd::RenderDevice* device) { DrawWithStencilTest(device); }, colourDepth},
        {"a stencil clear", [](Rd::RenderDevice* device) { device->Clear(Rd::CLEAR_STENCIL); }, colourDepth},
        {"GL used behind the device", [](Rd::RenderDevice*) { GLRd::ForgetGLBindings(); }, colourDepth},
        {"a draw without it", [](Rd::RenderDevice* device) { device->DrawPrimitive(Rd::PT_TRIANGLES, 0, 3); }, all},
    };
    Rd::GraphicsProtocal* view = m_pHeadless->GetView();
    ASSERT_NE(nullptr, view);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view->swapBuffers();
        c.afterPresent(m_pDevice);
        EXPECT_EQ(c.expected, ClearMask(m_pDevice, Rd::CLEAR_COLOUR | Rd::CLEAR_DEPTH));
        // Kept until the next present, also by a later depth clear.
        EXPECT_EQ(c.expected, ClearMask(m_pDevice, Rd::CLEAR_COLOUR | Rd::CLEAR_DEPTH));
    }
}

TEST_F(DeviceTest, ADepthClearOfAnotherFramebufferKeepsItsStencil)
{
    m_pHeadless->GetView()->swapBuffers();
    GLuint framebuffer = 0, depthStencil = 0;
    glGenFramebuffers(1, &framebuffer);
    glGenRenderbuffers(1, &depthStencil);
    glBindRenderbuffer(GL_RENDERBUFFER, depthStencil);
    glRenderbufferStorage(GL_RENDERBUFFER, 0x88F0 /* GL_DEPTH24_STENCIL8_OES */, 16, 16);
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthStencil);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthStencil);
    EXPECT_EQ(i64(GL_DEPTH_BUFFER_BIT), ClearMask(m_pDevice, Rd::CLEAR_DEPTH));
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
    EXPECT_EQ(i64(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT), ClearMask(m_pDevice, Rd::CLEAR_DEPTH));
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteRenderbuffers(1, &depthStencil);
}

} // namespace
