#pragma once
// The real program started over a saved game that has come as far as a
// chapter, then played as a person goes on from there: the title's "Start",
// the town, its "Stages" button, the stage select (which opens on the saved
// page) and a stage or the boss of that chapter. Nothing but the saved file
// and SDL events go in.
#include <gtest/gtest.h>

#include <string>

#include "Engine/GameObject/core_GameObject.h"
#include "Engine/Level/core_TiledMap.h"
#include "Engine/Level/core_TiledMapLayer.h"
#include "Engine/UI/core_FuiPageView.h"
#include "Tier0/Utils/util_Settings.h"
#include "Vozurur/Game/voz_LibVozurur.h"

#include "PlayedProgram.h"
#include "ScreenPixels.h"

namespace ShippedGame {

class ChosenStage : public PlayedProgram
{
protected:
    static constexpr int CHAPTERS = 7;

    // Launched by each test once its saved game is written.
    void SetUp() override { SDL_SetHint(SDL_HINT_JOYSTICK_HIDAPI, "0"); }

    // A saved game in which every chapter before this one is cleared (all six
    // stages with three stars, the boss beaten) and the stage select shows
    // this chapter; with bBossOpen its boss is open too. Written as the game
    // writes it, in the documents folder, before the program starts.
    static void SaveProgressTo(int nChapter, bool bBossOpen)
    {
        Utils::Settings settings;
        settings.setFileName(LibVozurur::SETTINGS_FILE);
        for (int chapter = 0; chapter < nChapter; ++chapter) {
            for (int stage = 0; stage < 6; ++stage)
                settings.SetInt(Key(chapter, stage), 3);
            settings.SetInt(Key(chapter, 6), 2);
        }
        if (bBossOpen)
            settings.SetInt(Key(nChapter, 6), 1);
        settings.SetInt(Utils::String("currentpage"), nChapter);
        ASSERT_EQ(0u, settings.Save());
    }
    static Utils::String Key(int nChapter, int nStage) { return Utils::String::Format("s%d%d", nChapter, nStage); }

    // From the title through the town to the stage select.
    void PlayIntoTheStageSelect()
    {
        ASSERT_NO_FATAL_FAILURE(PlayIntoTheTown());
        Tap(CentreOf(Window("MainWindow"), "in"));
        ASSERT_TRUE(FramesUntil([] { return SceneName() == "customs" && TopWindowName() == "MainWindow"; }))
            << "the stage select";
        Frames(60);
    }

    // The button ("level1" ... "level6", "boss") of the chapter's page pressed,
    // and the stage up with the hero on its feet.
    void PressOnThePage(int nChapter, const char* button)
    {
        Core::FuiPageView* const pages = Window("MainWindow")->GetPageView(Utils::String("ChooseCustom"));
        ASSERT_NE(nullptr, pages);
        ASSERT_EQ(nChapter, pages->GetCurrentPageIndex()) << "the saved page";
        Core::GameObject* const page = dynamic_cast<Core::GameObject*>(pages->GetItems()[size_t(nChapter)].node);
        ASSERT_NE(nullptr, page);
        Tap(CentreOf(dynamic_cast<Core::FuiControl*>(page->findNode(Utils::String(button)))));
        ASSERT_TRUE(FramesUntil([] { return TopWindowName() == "game" && Hero(); })) << button;
        // Past the boss stage's 2 s hold, the hero landed.
        Frames(150);
    }

    void PlayIntoStage(int nChapter, const char* button, bool bBossOpen = false)
    {
        ASSERT_NO_FATAL_FAILURE(SaveProgressTo(nChapter, bBossOpen));
        ASSERT_NO_FATAL_FAILURE(Launch());
        ASSERT_NO_FATAL_FAILURE(PlayIntoTheStageSelect());
        ASSERT_NO_FATAL_FAILURE(PressOnThePage(nChapter, button));
    }

    // The stage's object layer, where the hero, the signs and the bosses are.
    static Core::Node* ObjectLayerRoot()
    {
        Core::TiledMap* const map = Scene() ? Scene()->GetTiledMap() : nullptr;
        Core::TiledMapLayer* const layer = map ? map->getLayer(1) : nullptr;
        return layer ? layer->getRootNode() : nullptr;
    }
    static Core::TiledMap* Map() { return Scene() ? Scene()->GetTiledMap() : nullptr; }

    // The control's text label or bar, as the window draws it.
    static Core::Entity* Drawn(Core::FuiWindow* window, const char* control)
    {
        Core::Node* const node = window ? window->GetControl(Utils::String(control)) : nullptr;
        return node ? node->getAttachedObject() : nullptr;
    }

    bool GrabScreen()
    {
        // Two frames, so the picture holds what the last input changed.
        Frames(2);
        return m_Screen.Grab();
    }

    ScreenPixels m_Screen;
};

} // namespace ShippedGame
