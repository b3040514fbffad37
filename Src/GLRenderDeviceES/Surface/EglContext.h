#pragma once
// EGL contexts made current without a surface: the headless surface's main
// context and every loader context of either surface kind.
#include <EGL/egl.h>
#include <EGL/eglext.h>

namespace GLRd {
namespace Egl {

// The process-wide display of Mesa's surfaceless platform, initialised on first
// use and kept until exit, when it is terminated (joining the driver's
// threads); EGL_NO_DISPLAY when there is none.
EGLDisplay SurfacelessDisplay();
// An ES 2.0 capable config of the display with eight bits of red, green and
// blue and no alpha (any with at least eight a channel when it has none);
// false when there is none.
bool ChooseConfig(EGLDisplay display, EGLConfig& config);
// The config a context was made with.
bool ConfigOfContext(EGLDisplay display, EGLContext context, EGLConfig& config);
// An OpenGL ES 2.0 context sharing objects with share (EGL_NO_CONTEXT for none).
EGLContext CreateContext(EGLDisplay display, EGLConfig config, EGLContext share);
// Makes the context current on the calling thread without a surface
// (EGL_NO_CONTEXT releases the current one).
bool MakeCurrent(EGLDisplay display, EGLContext context);

} // namespace Egl
} // namespace GLRd
