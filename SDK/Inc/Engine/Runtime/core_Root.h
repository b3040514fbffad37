#pragma once
// The engine root: owns the pointers to the devices, starts the engine in a
// fixed order, runs the engine half of every frame (Update) and its end
// (EndFrame), and shuts the engine down (Destroy). Building it registers every
// engine class, so it exists before any content is made.
//
// The engine and the game read the fields directly. Start-up, the frame and
// shutdown call into every engine subfolder, so they are defined above them,
// directly in Src/Engine beside the class registration; the render-system
// list and the hand-over to the main thread sit beside what they use (Render,
// Scene).
#include <vector>

#include "Tier0/Utils/util_Types.h"

namespace Vfs {
class FileSystem;
} // namespace Vfs
namespace Rd {
class GraphicsProtocal;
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
    // What the application hands to Initialize.
    struct InitDesc
    {
        Rd::GraphicsProtocal* pDrawingView = nullptr; // the view the default render context draws into
        void* pSecondView = nullptr;                  // the input view, unless input is enabled
        u8 bContextFlag = 0;                          // passed on to the render context's parameters
        u8 bInputEnabled = 0;                         // the application passes 1
        Vfs::FileSystem* pFileSystem = nullptr;       // required
        Rd::RenderDevice* pRenderDevice = nullptr;    // required
        Ad::AudioDevice* pAudioDevice = nullptr;      // null: the engine runs without sound
    };

    // Built on first use: stores itself in the global pointer table and
    // registers every engine class.
    static Root* getInstance();

    Base::BaseResourceManager* pResourceManager = nullptr; // the engine resource manager
    EventManager* pInputDevice = nullptr;                  // the input device while input is on, else null
    Rd::GraphicsProtocal* pDrawingView = nullptr;          // what the default render context draws into
    void* pInputView = nullptr;    // the record's second view, or the input device's touch view
    u8 bContextFlag = 0;           // from the start-up record
    u8 bInputEnabled = 1;          // from the start-up record
    Vfs::FileSystem* pFileSystem = nullptr;
    Rd::RenderDevice* pRenderDevice = nullptr;
    Ad::AudioDevice* pAudioDevice = nullptr;      // null when absent or failed to start
    Phys::PhysicsDevice* pPhysicsDevice = nullptr; // the running level's device; null between levels
    Nd::NetDrv* pNetDriver = nullptr;
    f64 fAbsoluteTime = 0.0;   // seconds, platform clock at the last reading
    f64 fTimeSinceStart = 0.0; // seconds since the clock was reset at start-up
    f32 fFrameTime = 0.0f;     // seconds, this frame's clamped and scaled step
    Rd::RenderContext* pDefaultRenderContext = nullptr; // the on-screen context made at start-up (owned)
    f32 fTimeScale = 1.0f;     // multiplies the clamped frame time

    // Starts the engine: the render device, the default render context, audio,
    // input, the resource managers, the global pointer table, the file
    // handlers, the clock and the shared resources. 0, or 31 when a step fails
    // (logged, except a missing file system or render device); the steps done
    // so far stay in place. A missing or failing audio device is no failure.
    u32 Initialize(const InitDesc& desc);
    // The engine half of a frame: clock, audio, input, triggers, the director,
    // cutscenes, animations, tickables, actors, render-to-texture targets. 0.
    u32 Update();
    // After the frame is drawn: actor messages, deferred releases, main-thread
    // handlers, a scene switch asked for during the frame.
    void EndFrame();
    void Pause() {}
    // The next Update measures from here; until then the frame time is 1/60 s.
    void Resume();
    // The same as Resume, after a scene switch has loaded the next scene.
    void ResetFrameTime();
    // Shuts the engine down; the devices other than the input device keep
    // their pointers.
    void Destroy();
    // The engine-wide managers' part of Destroy.
    void ShutdownManagers();

    // A new render system, listed by the root (the list holds its reference).
    RenderSystem* CreateRenderSystem();
    // Unlists and releases it; 31 when it is not listed, else 0.
    u32 DestroyRenderSystem(RenderSystem* system);
    const std::vector<RenderSystem*>& GetRenderSystems() const { return m_RenderSystems; }

    // Any thread. Queues the handler on the end-of-frame handler queue's
    // cross-thread list; it runs on the main thread in a later EndFrame. With
    // release the caller's reference goes to the queue. Without, the queue
    // takes one of its own, which only the main thread may do (reference
    // counts are not atomic): off the main thread that is refused (asserted
    // and logged) and nothing is queued. Null is ignored. Static, so a worker
    // never builds the root.
    static void RunOnMainThread(Utils::CFuncPtrWrapper* handler, bool release);
    // True on the thread the program started on.
    static bool IsMainThread();

private:
    Root();

    std::vector<RenderSystem*> m_RenderSystems; // one reference each
};

} // namespace Core
