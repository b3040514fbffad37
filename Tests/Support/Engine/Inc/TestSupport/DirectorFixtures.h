#pragma once
// Application scenes for tests: a scene that writes its hooks into a journal
// ("<tag>:load", "<tag>:enter" ...) and counts the scenes alive, a scope that
// puts the scene director, the project file, the triggers and the global
// pointer table back as a test found them, and one that makes a fresh scene
// current without running frames.
#include <functional>
#include <string>
#include <vector>

#include "Engine/Director/core_Director.h"
#include "Engine/Director/core_GameProjectFile.h"
#include "Engine/Director/core_Scene.h"
#include "Engine/Runtime/core_Global.h"
#include "Engine/Runtime/core_Root.h"
#include "Engine/Timer/core_TriggerMgr.h"
#include "TestSupport/TempFolders.h"
#include "Tier0/FileSystem/vfs_FileSystem.h"
#include "Tier0/FileSystem/vfs_FolderContainer.h"

namespace TestSupport {

class RecordingScene : public Core::CScene
{
public:
    // One reference, as CScene::Create gives.
    static RecordingScene* Make(const std::string& tag, std::vector<std::string>* journal)
    {
        return new RecordingScene(tag, journal);
    }

    void OnEnter() override { Note("enter"); }
    void OnExit() override { Note("exit"); }
    void OnLoad() override
    {
        Note("load");
        if (m_OnLoad)
            m_OnLoad(this);
    }
    void OnDestroy() override { Note("destroy"); }
    void OnUpdate(float) override { Note("update"); }
    void OnLateUpdate(float) override { Note("late"); }
    void OnDraw() override
    {
        if (m_OnDraw)
            m_OnDraw(this);
    }

    static int& Alive()
    {
        static int s_nAlive = 0;
        return s_nAlive;
    }

    std::function<void(RecordingScene*)> m_OnLoad;
    std::function<void(RecordingScene*)> m_OnDraw;

protected:
    RecordingScene(const std::string& tag, std::vector<std::string>* journal) : m_Tag(tag), m_pJournal(journal)
    {
        ++Alive();
    }
    ~RecordingScene() override { --Alive(); }

private:
    void Note(const char* hook)
    {
        if (m_pJournal)
            m_pJournal->push_back(m_Tag + ":" + hook);
    }

    std::string m_Tag;
    std::vector<std::string>* m_pJournal;
};

// The director as a test found it: its scenes, switches and overlay go (the
// director's shutdown), it is unbound, and the project file, the triggers and
// the table's director entries are put back.
class DirectorScope
{
public:
    DirectorScope()
        : m_pDirector(Core::__PTR_GLOBAL->pDirector), m_pUICamera(Core::__PTR_GLOBAL->pUICamera),
          m_pCurrentRenderSystem(Core::__PTR_GLOBAL->pCurrentRenderSystem)
    {
        Core::__PTR_GLOBAL->pDirector = Core::Director::getInstance();
    }
    ~DirectorScope()
    {
        Core::Director* const director = Core::Director::getInstance();
        director->Destroy();
        director->Unbind();
        director->ShowStats(false);
        Core::TriggerMgr::getInstance()->ClearAll();
        Core::GameProjectFile::getInstance()->Clear();
        Core::__PTR_GLOBAL->pDirector = m_pDirector;
        Core::__PTR_GLOBAL->pUICamera = m_pUICamera;
        Core::__PTR_GLOBAL->pCurrentRenderSystem = m_pCurrentRenderSystem;
    }
    DirectorScope(const DirectorScope&) = delete;
    DirectorScope& operator=(const DirectorScope&) = delete;

private:
    Core::ISceneDirector* m_pDirector;
    Core::Camera* m_pUICamera;
    Core::RenderSystem* m_pCurrentRenderSystem;
};

// A fresh, empty scene current in the director, as after a switch: a
// one-scene project read from a scratch folder (the file system is left
// without mounts), the switch started and its freeze cut short by clearing
// the triggers. The scene goes with the director's shutdown when the scope
// ends; the root's clock fields the switch restarted are put back. A scene of
// the test's own (its reference) may stand for the fresh one.
class CurrentSceneScope
{
public:
    explicit CurrentSceneScope(const std::string& name = "scene", Core::CScene* own = nullptr)
    {
        Core::Root* const root = Core::Root::getInstance();
        const float fFrameTime = root->fFrameTime;
        const f64 fAbsoluteTime = root->fAbsoluteTime, fTimeSinceStart = root->fTimeSinceStart;

        const std::string folder = MakeTempFolder("current-scene");
        WriteFile(folder + "/scene.proj", "<P><Scene Name=\"" + name + "\"/></P>");
        Vfs::FileSystem* const fileSystem = Vfs::FileSystem::getInstance();
        fileSystem->Mount(Vfs::FolderContainer::Create(folder.c_str()));
        Core::GameProjectFile::getInstance()->Load(Utils::String("scene.proj"));
        fileSystem->UnmountAll();
        RemoveTree(folder);

        Core::Director* const director = Core::Director::getInstance();
        Core::CScene* const scene = own ? own : Core::CScene::Create();
        if (director->SwitchScene(scene, Utils::String(name), nullptr)) {
            director->ProcessPendingSwitch();
            Core::TriggerMgr::getInstance()->ClearAll(); // the freeze ends at the next update
            director->Update();
        } else {
            scene->Release();
        }
        root->fFrameTime = fFrameTime;
        root->fAbsoluteTime = fAbsoluteTime;
        root->fTimeSinceStart = fTimeSinceStart;
    }
    CurrentSceneScope(const CurrentSceneScope&) = delete;
    CurrentSceneScope& operator=(const CurrentSceneScope&) = delete;

    // Null when the switch did not go through.
    Core::CScene* GetScene() const
    {
        Core::Director* const director = Core::Director::getInstance();
        return director->HasTransition() ? nullptr : director->GetCurrentScene();
    }

private:
    DirectorScope m_Director;
};

} // namespace TestSupport
