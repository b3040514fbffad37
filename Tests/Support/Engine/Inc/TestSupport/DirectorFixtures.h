#pragma once
// Application scenes for tests: a scene that writes its hooks into a journal
// ("<tag>:load", "<tag>:enter" ...) and counts the scenes alive, and a scope
// that puts the scene director, the project file, the triggers and the global
// pointer table back as a test found them.
#include <functional>
#include <string>
#include <vector>

#include "Engine/Director/core_Director.h"
#include "Engine/Director/core_GameProjectFile.h"
#include "Engine/Director/core_Scene.h"
#include "Engine/Runtime/core_Global.h"
#include "Engine/Timer/core_TriggerMgr.h"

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

} // namespace TestSupport
