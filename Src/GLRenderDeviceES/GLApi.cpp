#include <algorithm>
#include <cstdio>
#include <cstring>

#include "GLApi.h"

namespace GLRd {
namespace gl {

thread_local u32 t_nCountingScopes = 0;
thread_local u64 t_nCallCount = 0;
thread_local GLCallTrace* t_pCallTrace = nullptr;
Extensions g_Extensions;

namespace {

void* LoadFirst(ProcLoader loader, void* user, std::initializer_list<const char*> names)
{
    for (const char* name : names)
        if (void* proc = loader(user, name))
            return proc;
    return nullptr;
}

} // namespace

void LoadExtensions(ProcLoader loader, void* user)
{
    g_Extensions = Extensions();
    if (!loader)
        return;
    // A loader may hand out stubs for anything, so ask only for what the context offers.
    const std::vector<std::string> list = GetGLExtensionList();
    const bool es3 = GetGLMajorVersion() >= 3;
    if (HasGLExtension(list, "GL_OES_mapbuffer")) {
        g_Extensions.pMapBufferOES = reinterpret_cast<PFNGLMAPBUFFEROESPROC>(LoadFirst(loader, user, {"glMapBufferOES"}));
        g_Extensions.pUnmapBufferOES =
            reinterpret_cast<PFNGLUNMAPBUFFEROESPROC>(LoadFirst(loader, user, {"glUnmapBufferOES"}));
    }
    if (HasGLExtension(list, "GL_EXT_discard_framebuffer"))
        g_Extensions.pDiscardFramebufferEXT =
            reinterpret_cast<PFNGLDISCARDFRAMEBUFFEREXTPROC>(LoadFirst(loader, user, {"glDiscardFramebufferEXT"}));
    if (es3) {
        g_Extensions.pRenderbufferStorageMultisample = reinterpret_cast<PFNGLRENDERBUFFERSTORAGEMULTISAMPLEEXTPROC>(
            LoadFirst(loader, user, {"glRenderbufferStorageMultisample"}));
        g_Extensions.pBlitFramebuffer =
            reinterpret_cast<PFNGLBLITFRAMEBUFFERNVPROC>(LoadFirst(loader, user, {"glBlitFramebuffer"}));
    } else if (HasGLExtension(list, "GL_ANGLE_framebuffer_multisample") &&
               HasGLExtension(list, "GL_ANGLE_framebuffer_blit")) {
        g_Extensions.pRenderbufferStorageMultisample = reinterpret_cast<PFNGLRENDERBUFFERSTORAGEMULTISAMPLEEXTPROC>(
            LoadFirst(loader, user, {"glRenderbufferStorageMultisampleANGLE"}));
        g_Extensions.pBlitFramebuffer =
            reinterpret_cast<PFNGLBLITFRAMEBUFFERNVPROC>(LoadFirst(loader, user, {"glBlitFramebufferANGLE"}));
    }
    // Multisampling needs both the storage and the resolve.
    if (!g_Extensions.pRenderbufferStorageMultisample || !g_Extensions.pBlitFramebuffer) {
        g_Extensions.pRenderbufferStorageMultisample = nullptr;
        g_Extensions.pBlitFramebuffer = nullptr;
    }
}

} // namespace gl

u64 GetGLCallCount()
{
    return gl::t_nCallCount;
}

GLCallCounting::GLCallCounting()
{
    ++gl::t_nCountingScopes;
}

GLCallCounting::~GLCallCounting()
{
    --gl::t_nCountingScopes;
}

GLCallTrace::GLCallTrace() : m_pPrevious(gl::t_pCallTrace)
{
    gl::t_pCallTrace = this;
}

GLCallTrace::~GLCallTrace()
{
    gl::t_pCallTrace = m_pPrevious;
}

size_t GLCallTrace::count(const std::string& name) const
{
    return size_t(std::count(m_Calls.begin(), m_Calls.end(), name));
}

std::vector<std::string> GetGLExtensionList()
{
    std::vector<std::string> list;
    const char* text = reinterpret_cast<const char*>(gl::GetString(GL_EXTENSIONS));
    if (!text)
        return list;
    const char* start = text;
    for (const char* p = text;; ++p) {
        if (*p == ' ' || *p == '\0') {
            if (p > start)
                list.emplace_back(start, size_t(p - start));
            if (*p == '\0')
                break;
            start = p + 1;
        }
    }
    return list;
}

bool HasGLExtension(const std::vector<std::string>& list, const char* name)
{
    return std::find(list.begin(), list.end(), name) != list.end();
}

int GetGLMajorVersion()
{
    const char* text = reinterpret_cast<const char*>(gl::GetString(GL_VERSION));
    if (!text)
        return 0;
    int major = 0;
    int minor = 0;
    if (std::sscanf(text, "OpenGL ES %d.%d", &major, &minor) == 2 || std::sscanf(text, "%d.%d", &major, &minor) == 2)
        return major;
    return 0;
}

} // namespace GLRd
