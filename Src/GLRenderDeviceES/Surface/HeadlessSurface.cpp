#include "Surface/HeadlessSurface.h"
#include "Tier0/Utils/util_Debug.h"

namespace GLRd {

HeadlessSurface::HeadlessSurface(int width, int height) : GLDrawingSurface(width, height)
{
    // Read-back needs eight bits a channel; like the phone's surface it has
    // no alpha, which nothing drawn reads and blending would pay for.
    pixelformat_ = "EAGLColorFormatRGB8";
    display_ = Egl::SurfacelessDisplay();
    if (display_ == EGL_NO_DISPLAY || !Egl::ChooseConfig(display_, config_))
        return;
    context_ = Egl::CreateContext(display_, config_, EGL_NO_CONTEXT);
    if (context_ == EGL_NO_CONTEXT)
        return;
    if (!Egl::MakeCurrent(display_, context_)) {
        eglDestroyContext(display_, context_);
        context_ = EGL_NO_CONTEXT;
        return;
    }
    setupSurface();
}

HeadlessSurface::~HeadlessSurface()
{
    if (context_ == EGL_NO_CONTEXT)
        return;
    Egl::MakeCurrent(display_, context_);
    releaseSurface();
    Egl::MakeCurrent(display_, EGL_NO_CONTEXT);
    eglDestroyContext(display_, context_);
}

bool HeadlessSurface::allocateColorStorage(int& width, int& height)
{
    const int pixelWidth = int(int(frame_.width) * contentScale_);
    const int pixelHeight = int(int(frame_.height) * contentScale_);
    if (pixelWidth <= 0 || pixelHeight <= 0)
        return false;
    gl::RenderbufferStorage(GL_RENDERBUFFER, convertPixelFormat(pixelformat_), pixelWidth, pixelHeight);
    gl::GetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_WIDTH, &width);
    gl::GetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_HEIGHT, &height);
    return true;
}

bool HeadlessSurface::presentRenderbuffer()
{
    gl::Flush();
    return true;
}

bool HeadlessSurface::makeContextCurrent()
{
    return context_ != EGL_NO_CONTEXT && Egl::MakeCurrent(display_, context_);
}

void* HeadlessSurface::createSharedContext()
{
    if (context_ == EGL_NO_CONTEXT)
        return nullptr;
    const EGLContext shared = Egl::CreateContext(display_, config_, context_);
    return shared == EGL_NO_CONTEXT ? nullptr : shared;
}

bool HeadlessSurface::makeSharedContextCurrent(void* context)
{
    return Egl::MakeCurrent(display_, context ? EGLContext(context) : EGL_NO_CONTEXT);
}

void HeadlessSurface::destroySharedContext(void* context)
{
    if (context)
        eglDestroyContext(display_, EGLContext(context));
}

void* HeadlessSurface::getProcAddress(const char* name) const
{
    return reinterpret_cast<void*>(eglGetProcAddress(name));
}

} // namespace GLRd
