#pragma once
// Every window the game ships, each in its scene with its real delegate and
// the game state under which the delegate shows all it can: what the window
// tests open, one after another, in one started game.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Engine/Director/core_Director.h"
#include "Engine/Director/core_GameProjectFile.h"
#include "Engine/Director/core_Scene.h"
#include "Engine/UI/core_FuiWindow.h"
#include "Vozurur/Game/voz_HeroData.h"
#include "Vozurur/Services/voz_LevelTable.h"
#include "Vozurur/Windows/voz_WindowBinding.h"
#include "../Vozurur/GameFixtures.h"
#include "ScreenPixels.h"
#include "StartedGame.h"
#include "WindowDrawing.h"

namespace GameApp {

// The game state under which a window's delegate shows all it can, and the
// names it then shows (labels, bars, panels, the pad) besides what it binds.
struct WindowCase
{
    const char* key;
    std::vector<const char*> shown;
    std::function<void()> before; // before the window opens
    std::function<void()> after;  // once it is open
};

const char* const HERO_NUMBERS_TOWN[] = {"lev_00", "Node-41", "hp", "money", "Node-28"};
const char* const HERO_STATS[] = {"lev_00", "exp", "next", "health", "critocal", "damage", "strength", "stamina",
                                  "dexterity"};
const char* const SHOP_STATS[] = {"Node-24", "health", "critical", "damage", "strength", "stamina", "dexterity",
                                  "money", "revive", "tableview"};
const char* const PAD[] = {"bt-l", "bt-r", "bt-a", "bt-b"};

template <size_t N> inline std::vector<const char*> Names(const char* const (&names)[N], std::vector<const char*> more = {})
{
    more.insert(more.begin(), names, names + N);
    return more;
}

inline std::vector<WindowCase> WindowCases()
{
    Vozurur::HeroData* const hero = Vozurur::HeroData::getInstance();
    Vozurur::LevelTable* const levels = Vozurur::LevelTable::getInstance();
    return {
        {"main~MainWindow", {"zzmore"}, nullptr, nullptr},
        {"main~setcontrol", Names(PAD), nullptr, nullptr},
        {"game~MainWindow", Names(HERO_NUMBERS_TOWN, Names(PAD, {"box"})), nullptr, nullptr},
        {"game~state", Names(HERO_STATS), nullptr, nullptr},
        {"game~shop", Names(SHOP_STATS), nullptr, nullptr},
        {"game~store", {"money"}, nullptr, nullptr},
        {"game~ask", {"hpcoin"}, nullptr, nullptr},
        {"game~rewad", {"lev_00", "exp", "money", "coin_r", "coin", "revive"}, nullptr, nullptr},
        {"game~setcontrol", Names(PAD), nullptr, nullptr},
        {"customs~MainWindow", {"Node-7"}, nullptr, nullptr},
        {"customs~hard", {"Node-7"}, nullptr, nullptr},
        {"customs~game",
         Names(PAD, {"lev_00", "Node-31", "hp", "money", "coin_r", "key", "bossblood"}),
         [levels] { levels->m_nStage = Vozurur::LevelTable::BOSS_STAGE; },
         [hero] { hero->setHasKey(true); }},
        {"customs~state", Names(HERO_STATS), nullptr, nullptr},
        {"customs~failed",
         {"time", "coin_r", "GoOn"},
         [hero] { hero->m_nReliveCoins = 3; },
         nullptr},
        {"customs~sccussed",
         {"star1", "star2", "star3", "1-1", "next", "restart"},
         [hero, levels] {
             levels->m_nChapter = 0;
             levels->m_nStage = 1;
             hero->m_nStageStars = 3;
         },
         nullptr},
        {"customs~shop", Names(SHOP_STATS), nullptr, nullptr},
        {"customs~setcontrol", Names(PAD), nullptr, nullptr},
    };
}

// The case of the window, or a plain one for a window shown as it opens.
inline WindowCase CaseOf(const char* key)
{
    for (const WindowCase& c : WindowCases())
        if (std::string(key) == c.key)
            return c;
    return WindowCase{key, {}, nullptr, nullptr};
}

// Every window of the project's scenes, "<scene>~<window>", scene by scene.
inline std::vector<std::string> WindowKeys()
{
    std::vector<std::string> keys;
    const Core::GameProjectFile::SceneMap& scenes = Core::GameProjectFile::getInstance()->GetScenes();
    for (const char* sceneName : {"main", "game", "customs"}) {
        const auto scene = scenes.find(Utils::String(sceneName));
        EXPECT_NE(scenes.end(), scene) << sceneName;
        if (scene != scenes.end())
            for (const auto& file : scene->second->m_Windows)
                keys.push_back(std::string(sceneName) + "~" + file.first.c_str());
    }
    return keys;
}

// The game started over fresh settings, with the hero's values that the
// window cases set taken back afterwards.
class WindowsInTheirScenes : public StartedGame
{
protected:
    // Frames a window's own animations may take to show what it shows.
    static constexpr int SETTLE_FRAMES = 120;

    void SetUp() override
    {
        StartedGame::SetUp();
        const Vozurur::HeroData* const hero = Vozurur::HeroData::getInstance();
        m_nSavedReliveCoins = hero->m_nReliveCoins;
        m_nSavedStageStars = hero->m_nStageStars;
        m_bSavedKey = hero->m_bHasKey;
    }

    // The hero's values the window cases set, as the test found them.
    void TearDown() override
    {
        StartedGame::TearDown();
        Vozurur::HeroData* const hero = Vozurur::HeroData::getInstance();
        hero->m_nReliveCoins = m_nSavedReliveCoins;
        hero->m_nStageStars = m_nSavedStageStars;
        hero->m_bHasKey = m_bSavedKey;
    }

    // Switches to the scene and runs frames until it is on the screen.
    Core::CScene* EnterScene(const std::string& name)
    {
        Core::Director* const director = Core::Director::getInstance();
        Core::CScene* scene = director->GetCurrentScene();
        if (scene && std::string(scene->GetName().c_str()) == name && !director->HasTransition())
            return scene;
        EXPECT_TRUE(Vozurur::OpenScene(name.c_str())) << name;
        for (int i = 0; i < 600; ++i) {
            Frames(1);
            scene = director->GetCurrentScene();
            if (scene && std::string(scene->GetName().c_str()) == name && !director->HasTransition())
                return scene;
        }
        ADD_FAILURE() << "the scene [" << name << "] did not open";
        return nullptr;
    }

    // The case's window opened in its scene, as the scene's own switch shows
    // it, and run until it shows what the case names; null when it did not open.
    Core::FuiWindow* OpenWindow(const WindowCase& c) { return Open(c, false); }
    // The same, shown over the windows the scene shows, as the scene's "show"
    // puts it: nothing below is hidden.
    Core::FuiWindow* OpenWindowOver(const WindowCase& c) { return Open(c, true); }

    // A frame drawn and read straight from the headless view.
    ShippedGame::ScreenPixels DrawAndRead()
    {
        Frames(1);
        ShippedGame::ScreenPixels picture;
        EXPECT_TRUE(picture.GrabView(m_pView)) << "the view could not be read";
        return picture;
    }

    static bool ShowsAll(Core::FuiWindow* window, const std::vector<const char*>& names)
    {
        const WindowDrawing drawing(window);
        for (const char* name : names)
            if (!drawing.isDrawn(drawing.find(name)))
                return false;
        return true;
    }

private:
    Core::FuiWindow* Open(const WindowCase& c, bool bOver)
    {
        const std::string key = c.key;
        const std::string sceneName = key.substr(0, key.find('~')), windowName = key.substr(key.find('~') + 1);
        if (c.before)
            c.before();
        Core::CScene* const scene = EnterScene(sceneName);
        if (!scene)
            return nullptr;
        if (bOver)
            scene->ShowWindow(Utils::String(windowName.c_str()));
        else
            scene->SwitchWindow(Utils::String(windowName.c_str()));
        Frames(3);
        if (c.after)
            c.after();
        Core::FuiWindow* const window = scene->FindWindow(Utils::String(windowName.c_str()));
        EXPECT_NE(nullptr, window) << key;
        // The window's own animations show what they show (the stars one by one).
        for (int i = 0; window && i < SETTLE_FRAMES && !ShowsAll(window, c.shown); ++i)
            Frames(1);
        return window;
    }

    const GameFixtures::LevelChoiceScope m_LevelChoice;
    u32 m_nSavedReliveCoins = 0;
    u32 m_nSavedStageStars = 0;
    bool m_bSavedKey = false;
};

} // namespace GameApp
