// The last step of a loaded answer: the visible windows of the director's
// current scene, bottom to top (also one a hook shows on top), then the scene;
// during a switch the scene coming in; nothing without an answer or a scene.
#include "AppInfoFixture.h"
#include "Engine/Classes/core_EngineClass.h"
#include "Engine/Director/core_Scene.h"
#include "Engine/UI/core_FuiManager.h"
#include "Engine/UI/core_FuiWindow.h"
#include "Engine/UI/core_FuiWindowDelegate.h"
#include "TestSupport/DirectorFixtures.h"
#include "TestSupport/EngineRoot.h"

namespace {

std::vector<std::string>& Journal()
{
    static std::vector<std::string> s_Journal;
    return s_Journal;
}

class NoticeScene : public Core::CScene
{
public:
    static NoticeScene* Make(const char* tag) { return new NoticeScene(tag); }
    void OnAppInfoUpdated() override { Journal().push_back(m_Tag); }

private:
    explicit NoticeScene(const char* tag) : m_Tag(tag) {}
    std::string m_Tag;
};

// Window controllers writing their window's name; the one of "a" shows the
// window "late" from inside its hook.
class NoticeController : public Core::FuiWindowDelegate
{
public:
    static Core::FuiWindowDelegate* Make() { return new NoticeController(); }
    void onAppInfoUpdated() override
    {
        Journal().push_back(GetWindow()->getName());
        if (GetWindow()->getName() == "a")
            GetScene()->GetWindowManager()->ShowWindow("late", nullptr);
    }
};

const char* const CONTROLLED[] = {"scene~a", "scene~b", "scene~hidden", "scene~late"};

class AppInfoSceneNotice : public AppInfoTesting::AppInfoFixture
{
protected:
    AppInfoSceneNotice()
    {
        Core::RegisterEngineClasses(); // what a scene's switch creates
        Journal().clear();
        for (const char* key : CONTROLLED)
            Core::FuiWindow::RegisterDelegate(key, &NoticeController::Make);
        Aux::AppInfoReply reply;
        reply.settings["UpdatorState"] = "0";
        m_Answer = reply;
    }
    ~AppInfoSceneNotice() override
    {
        for (const char* key : CONTROLLED)
            Core::FuiWindow::RegisterDelegate(key, nullptr);
        Journal().clear();
    }

    // A window of the scene, with its controller when it has one registered.
    static void AddWindow(Core::CScene* scene, const char* name, bool bShown)
    {
        Core::FuiWindow* const window = Core::FuiWindow::Create(name, Utils::Dim<float>(10.0f, 10.0f));
        window->SetDelegate(Utils::String("scene~") + name, scene);
        ASSERT_EQ(scene->AddWindow(window), 1u);
        if (bShown)
            scene->GetWindowManager()->ShowWindow(name, nullptr);
    }

    Aux::AppInfoReply m_Answer;

private:
    // The root's file system, through which a switch reads the project file.
    TestSupport::EngineRoot m_Root{NoDevice()};
    static TestSupport::ENGINE_ROOT_DESC NoDevice()
    {
        TestSupport::ENGINE_ROOT_DESC desc;
        desc.m_bRenderDevice = false;
        return desc;
    }
};

TEST_F(AppInfoSceneNotice, TheVisibleWindowsBottomToTopThenTheScene)
{
    TestSupport::CurrentSceneScope current("scene", NoticeScene::Make("scene"));
    Core::CScene* const scene = current.GetScene();
    ASSERT_NE(scene, nullptr);
    AddWindow(scene, "a", true);
    AddWindow(scene, "plain", true); // no controller
    AddWindow(scene, "b", true);
    AddWindow(scene, "hidden", false);
    AddWindow(scene, "late", false);

    Aux::AppInfo service;
    service.MergeReply(m_Answer);
    service.OnQueryFinished(0, 0, 0);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"a", "b", "late", "scene"}));
}

TEST_F(AppInfoSceneNotice, DuringASwitchTheSceneComingInIsTold)
{
    TestSupport::CurrentSceneScope current("scene", NoticeScene::Make("leaving"));
    ASSERT_NE(current.GetScene(), nullptr);
    Core::Director* const director = Core::Director::getInstance();
    ASSERT_EQ(director->SwitchScene(NoticeScene::Make("coming"), "scene", nullptr), 1u);
    director->ProcessPendingSwitch();
    ASSERT_TRUE(director->HasTransition());

    Aux::AppInfo service;
    service.MergeReply(m_Answer);
    service.OnQueryFinished(0, 0, 0);
    EXPECT_EQ(Journal(), std::vector<std::string>{"coming"});
}

TEST_F(AppInfoSceneNotice, WithoutAnAnswerOrWithoutASceneNobodyIsTold)
{
    {
        TestSupport::CurrentSceneScope current("scene", NoticeScene::Make("scene"));
        ASSERT_NE(current.GetScene(), nullptr);
        Aux::AppInfo service;
        service.OnQueryFinished(0, 0, 0);
        EXPECT_TRUE(Journal().empty());
    }
    Aux::AppInfo service;
    service.MergeReply(m_Answer);
    service.OnQueryFinished(0, 0, 0); // no director
    TestSupport::DirectorScope director;
    service.OnQueryFinished(0, 0, 0); // a director without a scene
    EXPECT_TRUE(Journal().empty());
}

} // namespace
