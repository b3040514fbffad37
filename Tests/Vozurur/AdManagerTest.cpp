// The ad delegate: which rewarded-video results credit points, and which
// scene's main window gets them.
#include <gtest/gtest.h>

#include "Engine/UI/core_FuiWindow.h"
#include "Engine/UI/core_FuiWindowDelegate.h"
#include "TestSupport/DirectorFixtures.h"
#include "TestSupport/EngineRoot.h"
#include "Vozurur/Services/voz_AdManager.h"
#include "Vozurur/Services/voz_VideoReward.h"

namespace {

// Credits as the controllers got them: "<scene>:<points>".
std::vector<std::string>& Credits()
{
    static std::vector<std::string> s_Credits;
    return s_Credits;
}

// A main-window controller that credits videos, as the town's and the stage
// select's do.
class RewardController : public Core::FuiWindowDelegate, public Vozurur::IVideoReward
{
public:
    static Core::FuiWindowDelegate* Make() { return new RewardController(); }
    void onVideoReward(u32 nPoints) override
    {
        Credits().push_back(std::string(GetScene() ? GetScene()->GetName().c_str() : "?") + ":" + std::to_string(nPoints));
    }
};

const char* const SCENES[] = {"game", "customs", "main"};

class AdManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Credits().clear();
        for (const char* scene : SCENES)
            Core::FuiWindow::RegisterDelegate(Key(scene), &RewardController::Make);
    }
    void TearDown() override
    {
        for (const char* scene : SCENES)
            Core::FuiWindow::RegisterDelegate(Key(scene), nullptr);
        Credits().clear();
    }

    static Utils::String Key(const char* scene) { return Utils::String(scene) + "~" + Core::FuiWindow::MAIN_WINDOW; }

    // The scene current with a main window (and its controller) when asked.
    static void AddMainWindow(TestSupport::CurrentSceneScope& current)
    {
        Core::CScene* const scene = current.GetScene();
        Core::FuiWindow* const window =
            Core::FuiWindow::Create(Utils::String(Core::FuiWindow::MAIN_WINDOW), Utils::Dim<float>(320.0f, 480.0f));
        window->SetDelegate(Key(scene->GetName().c_str()), scene);
        scene->AddWindow(window);
    }

    static std::vector<std::string> Result(const char* sceneName, bool bMainWindow, const Utils::ParamMap& params)
    {
        Credits().clear();
        TestSupport::CurrentSceneScope current(sceneName);
        if (!current.GetScene())
            return {"no scene"};
        if (bMainWindow)
            AddMainWindow(current);
        AdManager::getInstance()->OnAdResult("tapjoy", params);
        return Credits();
    }

    TestSupport::EngineRoot m_Root;
};

Utils::ParamMap Video(const char* feature, const char* result, const char* method, const char* points)
{
    Utils::ParamMap params;
    if (feature)
        params["Feature"] = feature;
    if (result)
        params["Result"] = result;
    if (method)
        params["Method"] = method;
    if (points)
        params["Points"] = points;
    return params;
}

TEST_F(AdManagerTest, EarnedVideosCreditTheTownOrTheStageSelect)
{
    ASSERT_TRUE(m_Root.IsReady());
    struct Case
    {
        const char* m_Scene;
        bool m_bMainWindow;
        Utils::ParamMap m_Params;
        std::vector<std::string> m_Credits;
    };
    const Case cases[] = {
        {"game", true, Video("DirectVideo", "1", "Earned", "30"), {"game:30"}},
        {"customs", true, Video("DirectVideo", "-2", "Earned", "12"), {"customs:12"}},
        {"game", true, Video("DirectVideo", "1", "Earned", "x"), {"game:0"}},  // credits 0, restarts the cooldown
        {"game", true, Video("DirectVideo", "1", "Earned", nullptr), {"game:0"}},
        {"game", true, Video("DirectVideo", "0", "Earned", "30"), {}},
        {"game", true, Video("DirectVideo", "yes", "Earned", "30"), {}},
        {"game", true, Video("DirectVideo", nullptr, "Earned", "30"), {}},
        {"game", true, Video("OffersWall", "1", "Earned", "30"), {}},
        {"game", true, Video(nullptr, "1", "Earned", "30"), {}},
        {"game", true, Video("DirectVideo", "1", "Spent", "30"), {}},
        {"main", true, Video("DirectVideo", "1", "Earned", "30"), {}},     // the title: dropped
        {"game", false, Video("DirectVideo", "1", "Earned", "30"), {}},    // no main window
    };
    for (const Case& c : cases)
        EXPECT_EQ(Result(c.m_Scene, c.m_bMainWindow, c.m_Params), c.m_Credits)
            << c.m_Scene << " " << Utils::GetParam(c.m_Params, "Feature", "-") << " "
            << Utils::GetParam(c.m_Params, "Result", "-") << " " << Utils::GetParam(c.m_Params, "Method", "-") << " "
            << Utils::GetParam(c.m_Params, "Points", "-");
}

TEST_F(AdManagerTest, WithoutACurrentSceneTheResultIsDropped)
{
    const Utils::ParamMap earned = Video("DirectVideo", "1", "Earned", "30");
    {
        TestSupport::DirectorScope director; // a director with no scene yet
        AdManager::getInstance()->OnAdResult("tapjoy", earned);
    }
    Core::ISceneDirector* const saved = Core::__PTR_GLOBAL->pDirector;
    Core::__PTR_GLOBAL->pDirector = nullptr; // no director at all
    AdManager::getInstance()->OnAdResult("tapjoy", earned);
    Core::__PTR_GLOBAL->pDirector = saved;
    EXPECT_TRUE(Credits().empty());
}

} // namespace
