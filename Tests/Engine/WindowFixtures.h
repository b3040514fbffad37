#pragma once
// Shared pieces of the window tests: window files read from bytes, windows
// built in code from views, a controller that records its hooks, and a scope
// that forwards the input device's events to a window manager.
#include <string>
#include <vector>

#include "Engine/Serializer/core_FuiLoader.h"
#include "Engine/UI/core_FuiManager.h"
#include "Engine/UI/core_FuiWindow.h"
#include "Engine/UI/core_FuiWindowDelegate.h"
#include "Tier0/Base/base_EventListener.h"
#include "Tier0/FileSystem/vfs_DataStream.h"

namespace WindowFixtures {

// A loader that has read the bytes (named so in messages); one reference.
inline Core::FuiLoader* ReadWindowFile(const std::vector<unsigned char>& bytes, const char* name = "test.wnd")
{
    Core::FuiLoader* const loader = new Core::FuiLoader();
    loader->setFileName(Utils::String(name));
    if (bytes.empty())
        return loader;
    u8* const copy = new u8[bytes.size()];
    std::copy(bytes.begin(), bytes.end(), copy);
    Vfs::DataStream* const stream = Vfs::DataStream::Create(Utils::String(name), copy, u32(bytes.size()));
    loader->read(*stream);
    delete stream;
    return loader;
}

// Records every hook as a word into a shared list.
class RecordingController : public Core::FuiWindowDelegate
{
public:
    static std::vector<std::string>* s_pHooks;
    static Core::FuiWindowDelegate* Make() { return new RecordingController(); }

    void onCreate() override { Note("create"); }
    void onDestroy() override { Note("destroy"); }
    void onShow() override { Note("show"); }
    void onHide() override { Note(GetWindow()->IsClosing() ? "hide(closing)" : "hide"); }
    void onActive() override { Note("active"); }
    void onEvent(Base::EventArgs*) override { Note("event"); }

private:
    static void Note(const char* hook)
    {
        if (s_pHooks)
            s_pHooks->push_back(hook);
    }
};

// Forwards what the input device sends to the manager, as a scene does.
class ManagerListener : public Base::EventListener
{
public:
    explicit ManagerListener(Core::FuiManager* manager) : m_pManager(manager) {}
    void OnEvent(Base::EventArgs* args) override { m_pManager->DispatchEvent(args); }

private:
    Core::FuiManager* m_pManager;
};

} // namespace WindowFixtures
