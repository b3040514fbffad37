#include "Surface/EglContext.h"

#include <dlfcn.h>
#include <link.h>

#include <cstdlib>
#include <cstring>

#include "Tier0/Utils/util_Debug.h"

namespace GLRd {
namespace Egl {

namespace {

EGLDisplay g_Display = EGL_NO_DISPLAY;

// Takes one more reference of every loaded Mesa driver module ("*_dri.so").
int PinDriverModule(struct dl_phdr_info* info, size_t, void*)
{
    const char* const name = info->dlpi_name;
    const size_t length = name ? std::strlen(name) : 0;
    if (length > 7 && std::strcmp(name + length - 7, "_dri.so") == 0)
        dlopen(name, RTLD_NOW | RTLD_NOLOAD);
    return 0;
}

// At exit the display is terminated, which joins the driver's worker threads
// (llvmpipe's rasterizer and compute threads, the shader cache's writer), so
// none is left running while the process ends (a leak checker stops every
// thread then). The driver module stays loaded: code running later at exit may
// still hold what it made.
void TerminateAtExit()
{
    if (g_Display == EGL_NO_DISPLAY)
        return;
    dl_iterate_phdr(PinDriverModule, nullptr);
    eglMakeCurrent(g_Display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglTerminate(g_Display);
    eglReleaseThread();
    g_Display = EGL_NO_DISPLAY;
}

} // namespace

EGLDisplay SurfacelessDisplay()
{
    static const EGLDisplay s_Display = [] {
        const auto getPlatformDisplay =
            reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (!getPlatformDisplay) {
            Utils::LogError("GraphicsView: EGL has no eglGetPlatformDisplayEXT.");
            return EGL_NO_DISPLAY;
        }
        EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        EGLint major = 0;
        EGLint minor = 0;
        if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor)) {
            Utils::LogError("GraphicsView: the surfaceless EGL display cannot be initialised [0x%x].",
                            unsigned(eglGetError()));
            return EGL_NO_DISPLAY;
        }
        g_Display = display;
        std::atexit(TerminateAtExit);
        return display;
    }();
    return g_Display != EGL_NO_DISPLAY ? s_Display : EGL_NO_DISPLAY;
}

bool ChooseConfig(EGLDisplay display, EGLConfig& config)
{
    // The drawing surface has no alpha channel: eight bits of red, green and
    // blue. EGL sorts deeper colour first, so the exact sizes are picked out.
    const EGLint attributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT, EGL_SURFACE_TYPE, EGL_PBUFFER_BIT,
                                 EGL_RED_SIZE,        8,                  EGL_GREEN_SIZE,   8,
                                 EGL_BLUE_SIZE,       8,                  EGL_NONE};
    EGLConfig configs[64];
    EGLint count = 0;
    if (!eglChooseConfig(display, attributes, configs, 64, &count) || count <= 0)
        return false;
    for (EGLint i = 0; i < count; ++i) {
        const EGLint wanted[][2] = {{EGL_RED_SIZE, 8}, {EGL_GREEN_SIZE, 8}, {EGL_BLUE_SIZE, 8}, {EGL_ALPHA_SIZE, 0}};
        bool exact = true;
        for (const EGLint* size : wanted) {
            EGLint value = -1;
            exact = exact && eglGetConfigAttrib(display, configs[i], size[0], &value) && value == size[1];
        }
        if (exact) {
            config = configs[i];
            return true;
        }
    }
    config = configs[0];
    return true;
}

bool ConfigOfContext(EGLDisplay display, EGLContext context, EGLConfig& config)
{
    EGLint id = 0;
    if (!eglQueryContext(display, context, EGL_CONFIG_ID, &id))
        return false;
    const EGLint attributes[] = {EGL_CONFIG_ID, id, EGL_NONE};
    EGLint count = 0;
    return eglChooseConfig(display, attributes, &config, 1, &count) && count > 0;
}

EGLContext CreateContext(EGLDisplay display, EGLConfig config, EGLContext share)
{
    if (!eglBindAPI(EGL_OPENGL_ES_API))
        return EGL_NO_CONTEXT;
    const EGLint attributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    return eglCreateContext(display, config, share, attributes);
}

bool MakeCurrent(EGLDisplay display, EGLContext context)
{
    return eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context) == EGL_TRUE;
}

} // namespace Egl
} // namespace GLRd
