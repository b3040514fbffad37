// Test main shared by every suite: each test runs with its own empty documents
// and bundle folders, and engine assertions fail the test instead of aborting.
#include <gtest/gtest.h>

#include <cstdlib>

#include "TestSupport/AssertRecorder.h"
#include "TestSupport/TempFolders.h"

namespace {

class FreshFolders : public testing::EmptyTestEventListener
{
    void OnTestStart(const testing::TestInfo&) override
    {
        m_Documents = TestSupport::MakeTempFolder("docs");
        m_Bundle = TestSupport::MakeTempFolder("bundle");
        setenv("ENGINE_DOCUMENTS_DIR", m_Documents.c_str(), 1);
        setenv("ENGINE_BUNDLE_DIR", m_Bundle.c_str(), 1);
    }

    void OnTestEnd(const testing::TestInfo&) override
    {
        TestSupport::RemoveTree(m_Documents);
        TestSupport::RemoveTree(m_Bundle);
    }

    std::string m_Documents;
    std::string m_Bundle;
};

} // namespace

// The leak checker of this clang reads a bogus dynamic-TLS range once the GL
// driver's modules are loaded and crashes at exit ("Tracer caught signal 11"),
// so thread-local storage is not scanned. That can only add reports, never
// hide one of ours: what the dynamic loader and SDL keep only in thread-local
// storage is suppressed. So is what the GL driver allocates for itself: its
// stacks stop inside the driver (built without frame pointers), so no frame
// of ours could be named, and a driver thread still finishing at exit under a
// loaded machine has left one such block behind.
extern "C" const char* __lsan_default_options()
{
    return "use_tls=0";
}

extern "C" const char* __lsan_default_suppressions()
{
    return "leak:add_to_global_resize\n"
           "leak:_dl_map_object_deps\n"
           "leak:_dlerror_run\n"
           "leak:_dl_exception_create\n"
           "leak:libSDL2-2.0.so\n"
           "leak:swrast_dri.so\n";
}

int main(int argc, char** argv)
{
    // Audio and video back ends that need no hardware; a caller's own choice stays.
    setenv("ALSOFT_DRIVERS", "null", 0);
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("EGL_PLATFORM", "surfaceless", 0);
    // llvmpipe rasterises on the drawing thread: the test surfaces are tiny and
    // test programs run side by side, so worker threads only cost time.
    setenv("LP_NUM_THREADS", "0", 0);
    // Tests leave nothing in the user's cache folder, and the shader cache's
    // writer thread is one driver thread less running at exit.
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
    testing::InitGoogleTest(&argc, argv);
    TestSupport::InstallTestAssertHandler();
    testing::UnitTest::GetInstance()->listeners().Append(new FreshFolders);
    return RUN_ALL_TESTS();
}
