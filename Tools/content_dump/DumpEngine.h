#pragma once
// What content classes rely on when the dump builds their objects, brought up
// as the game has it: the bundle's packed archives beside its loose files,
// the GL render device on a headless surface (EGL surfaceless: no display
// needed), the image codecs, the engine resource manager and the engine's
// fallback resources. A sprite then has its picture, and what its descriptor
// applies depends on the picture as it does in the game. Everything goes
// again, in reverse order, when the scope ends.
#include <memory>
#include <string>

namespace GLRd {
class HeadlessDevice;
}

namespace ContentDump {

// The ".lpk" archives directly in the bundle folder, mounted after what is
// mounted already, as the game mounts its bundle.
void MountBundleArchives(const std::string& bundleFolder);

// Standard output carries the dump alone: what the device and the engine
// print there while the scope lasts goes to standard error.
class StdoutToStderr
{
public:
    StdoutToStderr();
    ~StdoutToStderr();
    StdoutToStderr(const StdoutToStderr&) = delete;
    StdoutToStderr& operator=(const StdoutToStderr&) = delete;

private:
    int m_nSaved;
};

class DumpEngine
{
public:
    // The bundle folder is mounted already (SetUp); its ".lpk" archives are
    // mounted after it. Without a render context the dump goes on without a
    // device (logged): classes then build what they can without one.
    explicit DumpEngine(const std::string& bundleFolder);
    ~DumpEngine();
    DumpEngine(const DumpEngine&) = delete;
    DumpEngine& operator=(const DumpEngine&) = delete;

    bool HasRenderDevice() const;

private:
    const StdoutToStderr m_Redirect; // first in, last out
    std::unique_ptr<GLRd::HeadlessDevice> m_pDevice;
};

} // namespace ContentDump
