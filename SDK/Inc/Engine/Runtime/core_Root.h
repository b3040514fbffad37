#pragma once
// The engine root: owns the pointers to the devices and the frame clock values.
// Only the fields the engine reads directly live here so far; start-up,
// the frame cycle and shutdown arrive with the application runtime. Until then
// start-up code (and the test fixture) fills the fields by hand.
#include <vector>

#include "Tier0/Utils/util_Types.h"

namespace Vfs {
class FileSystem;
} // namespace Vfs
namespace Rd {
class RenderDevice;
class RenderContext;
} // namespace Rd
namespace Ad {
class AudioDevice;
} // namespace Ad
namespace Phys {
class PhysicsDevice;
} // namespace Phys
namespace Nd {
class NetDrv;
} // namespace Nd
namespace Base {
class BaseResourceManager;
} // namespace Base
namespace Utils {
class CFuncPtrWrapper;
} // namespace Utils
namespace Core {
class EventManager;
class RenderSystem;

class Root {
public:
    // Built on first use; stores itself in the global pointer table.
    static Root* getInstance();

    Base::BaseResourceManager* pResourceManager = nullptr; // the engine resource manager
    EventManager* pInputDevice = nullptr;                  // null when input is off
    Vfs::FileSystem* pFileSystem = nullptr;
    Rd::RenderDevice* pRenderDevice = nullptr;
    Ad::AudioDevice* pAudioDevice = nullptr;      // null when absent or failed to start
    Phys::PhysicsDevice* pPhysicsDevice = nullptr; // the running level's device; null between levels
    Nd::NetDrv* pNetDriver = nullptr;
    f64 fAbsoluteTime = 0.0;   // seconds, platform clock at the last reading
    f64 fTimeSinceStart = 0.0; // seconds
    f32 fFrameTime = 0.0f;     // seconds, this frame's clamped and scaled step
    Rd::RenderContext* pDefaultRenderContext = nullptr;
    f32 fTimeScale = 1.0f;

    // A new render system, listed by the root (the list holds its reference).
    RenderSystem* CreateRenderSystem();
    // Unlists and releases it; 31 when it is not listed, else 0.
    u32 DestroyRenderSystem(RenderSystem* system);
    const std::vector<RenderSystem*>& GetRenderSystems() const { return m_RenderSystems; }

    // Any thread. Queues the handler on the end-of-frame handler queue's
    // cross-thread list. With release the caller's reference goes to the queue;
    // without, the queue takes one of its own, which only the thread that alone
    // holds the handler may do (reference counts are not atomic).
    void RunOnMainThread(Utils::CFuncPtrWrapper* handler, bool release);

private:
    Root();

    std::vector<RenderSystem*> m_RenderSystems; // one reference each
};

} // namespace Core
