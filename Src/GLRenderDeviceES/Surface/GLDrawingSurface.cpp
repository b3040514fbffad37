#include <algorithm>
#include <cstdio>
#include <cstring>

#include "Surface/GLDrawingSurface.h"
#include "GLStencilContent.h"
#include "RenderDevice/rd_RenderDevice.h"
#include "Tier0/Utils/util_Debug.h"

namespace GLRd {

GLDrawingSurface::GLDrawingSurface(int width, int height) : frame_(width, height)
{
}

GLDrawingSurface::~GLDrawingSurface() = default;

GLenum GLDrawingSurface::convertPixelFormat(const char* format)
{
    if (format && std::strcmp(format, "EAGLColorFormat565") == 0)
        return GL_RGB565;
    if (format && std::strcmp(format, "EAGLColorFormatRGB8") == 0)
        return GL_RGB8_OES;
    return GL_RGBA8_OES;
}

namespace {

void* LoadProc(void* user, const char* name)
{
    return static_cast<const GLDrawingSurface*>(user)->getProcAddress(name);
}

// The framebuffer bound now had its depth and stencil discarded.
void NoteStencilDiscarded()
{
    GLint bound = 0;
    gl::GetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    StencilContent::Discarded(GLuint(bound));
}

} // namespace

bool GLDrawingSurface::setupSurface()
{
    // The layout below needs the multisample entry points.
    gl::LoadExtensions(&LoadProc, this);
    // A surface's framebuffer name may be one an earlier context used.
    StencilContent::MayHoldContent();
    const std::vector<std::string> extensions = GetGLExtensionList();
    std::printf("Extensions:\n");
    for (const std::string& name : extensions)
        std::printf("%s\n", name.c_str());

    supportStencilBuffer_ = HasGLExtension(extensions, "GL_OES_packed_depth_stencil");
    discardFramebufferSupported_ = HasGLExtension(extensions, "GL_EXT_discard_framebuffer");
    std::printf(discardFramebufferSupported_ ? "GL_EXT_discard_framebuffer is supported.\n"
                                             : "GL_EXT_discard_framebuffer is not supported.\n");
    std::fflush(stdout);

    if (ownsDefaultFramebuffer()) {
        gl::GenFramebuffers(1, &defaultFramebuffer_);
        gl::GenRenderbuffers(1, &colorRenderbuffer_);
        gl::BindFramebuffer(GL_FRAMEBUFFER, defaultFramebuffer_);
        gl::BindRenderbuffer(GL_RENDERBUFFER, colorRenderbuffer_);
        gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorRenderbuffer_);
    }
    multiSampling_ = false;
    samplesToUse_ = 0;
    contextDone_ = false;
    return true;
}

void GLDrawingSurface::releaseSurface()
{
    GLuint* const buffers[] = {&colorRenderbuffer_, &depthBuffer_, &msaaColorbuffer_};
    for (GLuint* buffer : buffers) {
        if (*buffer)
            gl::DeleteRenderbuffers(1, buffer);
        *buffer = 0;
    }
    GLuint* const framebuffers[] = {&defaultFramebuffer_, &msaaFramebuffer_};
    for (GLuint* framebuffer : framebuffers) {
        if (*framebuffer) {
            StencilContent::Deleted(*framebuffer);
            gl::DeleteFramebuffers(1, framebuffer);
        }
        *framebuffer = 0;
    }
}

void GLDrawingSurface::layoutSubviews()
{
    if (contextDone_)
        return;

    const u32 requested = Rd::RenderDevice::getInstance()->GetMSAASamples();
    if (requested != 0 && !multiSampling_) {
        if (gl::g_Extensions.pRenderbufferStorageMultisample) {
            multiSampling_ = true;
            GLint maxSamples = 0;
            gl::GetIntegerv(GL_MAX_SAMPLES, &maxSamples);
            samplesToUse_ = std::min(int(requested), int(maxSamples));
            Utils::Log("EAGLView: GL_MAX_SAMPLES_APPLE [%d] Used [%d]", int(maxSamples), samplesToUse_);
            gl::GenFramebuffers(1, &msaaFramebuffer_);
            gl::BindFramebuffer(GL_FRAMEBUFFER, msaaFramebuffer_);
        } else {
            Utils::LogError("EAGLView: multisampling [%u] asked for, but the context cannot resolve it.", requested);
        }
    }

    gl::BindFramebuffer(GL_FRAMEBUFFER, defaultFramebuffer_);
    if (colorRenderbuffer_)
        gl::BindRenderbuffer(GL_RENDERBUFFER, colorRenderbuffer_);
    int width = 0;
    int height = 0;
    if (!allocateColorStorage(width, height) || width <= 0 || height <= 0) {
        Utils::Log("failed to call context");
        return;
    }
    backingWidth_ = width;
    backingHeight_ = height;
    Utils::Log("EAGLView: surface size: %dx%dx%d", backingWidth_, backingHeight_, int(contentScale_));

    if (multiSampling_) {
        gl::BindFramebuffer(GL_FRAMEBUFFER, msaaFramebuffer_);
        gl::GenRenderbuffers(1, &msaaColorbuffer_);
        gl::BindRenderbuffer(GL_RENDERBUFFER, msaaColorbuffer_);
        gl::RenderbufferStorageMultisample(GL_RENDERBUFFER, samplesToUse_, convertPixelFormat(pixelformat_),
                                           backingWidth_, backingHeight_);
        gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msaaColorbuffer_);
        const GLenum status = gl::CheckFramebufferStatus(GL_FRAMEBUFFER);
        if (status != GL_FRAMEBUFFER_COMPLETE) {
            Utils::Log("Failed to make complete framebuffer object %x", status);
            return;
        }
    }

    // A window's own framebuffer brings its depth-stencil buffer; ours need one.
    if (multiSampling_ || ownsDefaultFramebuffer()) {
        if (!depthBuffer_)
            gl::GenRenderbuffers(1, &depthBuffer_);
        gl::BindRenderbuffer(GL_RENDERBUFFER, depthBuffer_);
        if (multiSampling_)
            gl::RenderbufferStorageMultisample(GL_RENDERBUFFER, samplesToUse_, GL_DEPTH24_STENCIL8_OES, backingWidth_,
                                               backingHeight_);
        else
            gl::RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8_OES, backingWidth_, backingHeight_);
        gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer_);
        gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthBuffer_);
    }

    if (colorRenderbuffer_)
        gl::BindRenderbuffer(GL_RENDERBUFFER, colorRenderbuffer_);
    gl::BindFramebuffer(GL_FRAMEBUFFER, defaultFramebuffer_);
    const GLenum status = gl::CheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        Utils::Log("Failed to make complete framebuffer object %x", status);
        return;
    }

    gl::Viewport(0, 0, backingWidth_, backingHeight_);
    gl::Scissor(0, 0, backingWidth_, backingHeight_);
    gl::ClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    gl::Clear(GL_COLOR_BUFFER_BIT);
    swapBuffers();
    contextDone_ = true;
}

void GLDrawingSurface::swapBuffers()
{
    if (multiSampling_) {
        gl::BindFramebuffer(GL_READ_FRAMEBUFFER, msaaFramebuffer_);
        gl::BindFramebuffer(GL_DRAW_FRAMEBUFFER, defaultFramebuffer_);
        gl::BlitFramebuffer(0, 0, backingWidth_, backingHeight_, 0, 0, backingWidth_, backingHeight_,
                            GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    if (discardFramebufferSupported_) {
        if (multiSampling_) {
            const GLenum attachments[] = {GL_COLOR_ATTACHMENT0, GL_DEPTH_ATTACHMENT, GL_STENCIL_ATTACHMENT};
            gl::DiscardFramebufferEXT(GL_READ_FRAMEBUFFER, 3, attachments);
            StencilContent::Discarded(msaaFramebuffer_);
            if (colorRenderbuffer_)
                gl::BindRenderbuffer(GL_RENDERBUFFER, colorRenderbuffer_);
        } else if (ownsDefaultFramebuffer()) {
            const GLenum attachments[] = {GL_DEPTH_ATTACHMENT, GL_STENCIL_ATTACHMENT};
            gl::DiscardFramebufferEXT(GL_FRAMEBUFFER, 2, attachments);
            NoteStencilDiscarded();
        } else {
            const GLenum attachments[] = {GL_DEPTH_EXT, GL_STENCIL_EXT};
            gl::DiscardFramebufferEXT(GL_FRAMEBUFFER, 2, attachments);
            NoteStencilDiscarded();
        }
    }
    if (!presentRenderbuffer())
        Utils::Log("EAGLView: Failed to swap renderbuffer in %s", "-[EAGLView swapBuffers]");
    if (multiSampling_)
        gl::BindFramebuffer(GL_FRAMEBUFFER, msaaFramebuffer_);
}

void GLDrawingSurface::restoreColorBuffer()
{
    if (!contextDone_)
        return;
    if (multiSampling_) {
        gl::BindFramebuffer(GL_FRAMEBUFFER, msaaFramebuffer_);
        gl::BindRenderbuffer(GL_RENDERBUFFER, msaaColorbuffer_);
    } else {
        gl::BindFramebuffer(GL_FRAMEBUFFER, defaultFramebuffer_);
        gl::BindRenderbuffer(GL_RENDERBUFFER, colorRenderbuffer_);
    }
}

} // namespace GLRd
