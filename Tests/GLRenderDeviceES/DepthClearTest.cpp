#include <EGL/egl.h>
#include <GLES2/gl2.h>

#include <string>

#include "GLRenderDeviceES/gl_CallCounter.h"
#include "GLRenderDeviceES/gl_ForeignDrawing.h"
#include "GLTestFixture.h"
#include "RenderDevice/rd_DepthStencilView.h"
#include "RenderDevice/rd_GraphicsProtocal.h"
#include "RenderDevice/rd_RenderBufferObject.h"
#include "RenderDevice/rd_RenderTargetView.h"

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

GLuint BoundFramebuffer()
{
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    return GLuint(bound);
}

// A render target of 4 x 4 pixels with a packed depth-stencil buffer.
Rd::RenderBufferObject* NewTarget(Rd::RenderDevice* device)
{
    Base::BaseResourceManager* resources = device->GetResourceManager();
    Rd::RenderTargetView* colour =
        static_cast<Rd::RenderTargetView*>(resources->CreateResource(Rd::RESOURCE_RENDER_TARGET_VIEW));
    Rd::RT_DESC colourDesc;
    colourDesc.m_nWidth = colourDesc.m_nHeight = 4;
    colour->Initialize(colourDesc);
    Rd::DepthStencilView* depth =
        static_cast<Rd::DepthStencilView*>(resources->CreateResource(Rd::RESOURCE_DEPTH_STENCIL_VIEW));
    Rd::DS_DESC depthDesc;
    depthDesc.m_nWidth = depthDesc.m_nHeight = 4;
    depth->Create(depthDesc);
    return device->CreateRenderBufferObject(colour, depth);
}

// What a case left behind (a context made current, a target pushed), undone
// once its clears are checked.
struct Leftovers
{
    Rd::RenderDevice* device = nullptr;
    Rd::GraphicsProtocal* view = nullptr;
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext otherContext = EGL_NO_CONTEXT;
    GLuint framebuffer = 0, depthStencil = 0; // made with GL, in the context current at the clears

    ~Leftovers()
    {
        if (framebuffer) {
            glDeleteFramebuffers(1, &framebuffer);
            glDeleteRenderbuffers(1, &depthStencil);
        }
        if (otherContext != EGL_NO_CONTEXT) {
            view->makeContextCurrent();
            eglDestroyContext(display, otherContext);
        }
        view->restoreColorBuffer();
    }

    // Binds framebuffer name, made now, with a packed depth-stencil buffer.
    void MakeFramebufferNamed(GLuint name)
    {
        framebuffer = name;
        glGenRenderbuffers(1, &depthStencil);
        glBindRenderbuffer(GL_RENDERBUFFER, depthStencil);
        glRenderbufferStorage(GL_RENDERBUFFER, 0x88F0 /* GL_DEPTH24_STENCIL8_OES */, 16, 16);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer); // ES 2.0 makes a framebuffer of any unused name
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthStencil);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthStencil);
    }
};

// Another context of the program (not sharing objects), with a framebuffer
// of the name the present discarded in the device's context.
void BindTheSameNameInAnotherContext(Leftovers& left)
{
    const GLuint presented = BoundFramebuffer();
    left.display = eglGetCurrentDisplay();
    EGLint id = 0;
    ASSERT_TRUE(eglQueryContext(left.display, eglGetCurrentContext(), EGL_CONFIG_ID, &id));
    const EGLint byId[] = {EGL_CONFIG_ID, id, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    ASSERT_TRUE(eglChooseConfig(left.display, byId, &config, 1, &count) && count == 1);
    const EGLint version[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    left.otherContext = eglCreateContext(left.display, config, EGL_NO_CONTEXT, version);
    ASSERT_NE(EGL_NO_CONTEXT, left.otherContext);
    ASSERT_TRUE(eglMakeCurrent(left.display, EGL_NO_SURFACE, EGL_NO_SURFACE, left.otherContext));
    left.MakeFramebufferNamed(presented);
}

// A present while a target was bound discards the target's stencil; the
// device deletes the target, and a framebuffer is made under its name.
void MakeTheDiscardedNameAgain(Leftovers& left)
{
    Rd::RenderBufferObject* discarded = NewTarget(left.device);
    ASSERT_NE(nullptr, discarded);
    ASSERT_EQ(0u, left.device->PushRenderBufferObject(discarded));
    const GLuint name = BoundFramebuffer();
    left.view->swapBuffers();
    left.device->PopRenderBufferObject();
    discarded->Release();
    left.MakeFramebufferNamed(name);
}

// A depth clear takes the stencil along (one plain write of a packed
// depth-stencil buffer) only while the stencil holds nothing: from a present,
// which discards it, until anything writes it, and only in the framebuffer
// discarded, of the context it was discarded in, while it lives.
TEST_F(DeviceTest, ADepthClearKeepsTheStencilWheneverItMayHoldSomething)
{
    const i64 colourDepth = GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT;
    const i64 all = colourDepth | GL_STENCIL_BUFFER_BIT;
    struct Case
    {
        const char* name;
        void (*afterPresent)(Leftovers&);
        i64 expected;
    };
    const Case cases[] = {
        {"nothing", [](Leftovers&) {}, all},
        {"a draw with the stencil test", [](Leftovers& left) { DrawWithStencilTest(left.device); }, colourDepth},
        {"a stencil clear", [](Leftovers& left) { left.device->Clear(Rd::CLEAR_STENCIL); }, colourDepth},
        {"GL used behind the device", [](Leftovers&) { GLRd::ForgetGLBindings(); }, colourDepth},
        {"a draw without it", [](Leftovers& left) { left.device->DrawPrimitive(Rd::PT_TRIANGLES, 0, 3); }, all},
        {"the same framebuffer name bound in another context", BindTheSameNameInAnotherContext, colourDepth},
        {"the discarded framebuffer deleted and its name made again", MakeTheDiscardedNameAgain, colourDepth},
    };
    Rd::GraphicsProtocal* view = m_pHeadless->GetView();
    ASSERT_NE(nullptr, view);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view->swapBuffers();
        Leftovers left;
        left.device = m_pDevice;
        left.view = view;
        c.afterPresent(left);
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
