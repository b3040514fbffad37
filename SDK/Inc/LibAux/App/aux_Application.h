#pragma once
// The application object: the layer between the platform shell and the
// engine. It holds the game's runnable, starts the engine and the game in a
// fixed order (Init), runs one frame each time the frame animator fires
// (Update), and handles the life cycle: resign active, become active,
// terminate. It is the file system's delegate once the bundle is mounted, and
// loads the atlases of containers mounted afterwards. Main thread only.
#include <vector>

#include "Tier0/FileSystem/vfs_FileSystem.h"
#include "Tier0/Utils/util_String.h"

namespace Rd {
class GraphicsProtocal;
}
namespace Core {
class RenderSystem;
}

namespace Aux {

class AppAnimator;
class Runnable;

class Application : public Vfs::FileSystem::Delegate
{
public:
    // Built on first call, never destroyed.
    static Application* getInstance();

    // The runnable is not owned (the game's Exit deletes it). 0.
    u32 SetRunnable(Runnable* runnable);
    Runnable* GetRunnable() const { return m_pRunnable; }

    // The start-up over the drawing view: 0, or 31 when the engine root did
    // not start (then nothing is bound, no animator runs, the game is not
    // started, and the caller ends the program).
    u32 Init(Rd::GraphicsProtocal* view);
    // One frame; nothing while the runnable is inactive.
    void Update();
    void OnResignActive();
    void OnBecomeActive();
    // The shutdown, once after Init (also after a failed one).
    void Destroy();

    // A container mounted after start-up: its ".txa" files load as atlases.
    void OnContainerMounted(Vfs::Container* container) override;
    void OnFileFound(Vfs::Container* container) { OnContainerMounted(container); }

    Core::RenderSystem* GetMainRenderSystem() const { return m_pMainRenderSystem; }
    AppAnimator* GetAnimator() const { return m_pAnimator; }
    // Init ran and Destroy has not.
    bool IsStarted() const { return m_bStarted; }

private:
    Application() = default;
    ~Application() override = default;
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    bool IsRunnableActive() const;

    Runnable* m_pRunnable = nullptr;
    Core::RenderSystem* m_pMainRenderSystem = nullptr; // one reference through the root's list
    AppAnimator* m_pAnimator = nullptr;                // owned
    bool m_bStarted = false;
};

// The launch-argument list: what the program entry handed to SetupApplication.
const std::vector<Utils::String>& GetArguments();
// The index of the text in the list, or -1.
i32 FindArgument(const Utils::String& argument);

// The program entry's call before the shell's loop: the launch arguments and
// the runnable.
void SetupApplication(Runnable* runnable, const std::vector<Utils::String>& arguments);
// The shell's calls.
u32 StartApplication(Rd::GraphicsProtocal* view);
void OnApplicationResignActive();
void OnApplicationBecomeActive();
void OnApplicationTerminate();

} // namespace Aux
