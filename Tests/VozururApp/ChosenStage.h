#pragma once
// A stage of a chosen chapter, reached over a saved game that has come that
// far, with what the screen-reading tests look at: the stage's object layer,
// the display's drawn controls and the screen read back.
#include <gtest/gtest.h>

#include "Engine/Level/core_TiledMap.h"
#include "Engine/Level/core_TiledMapLayer.h"

#include "PlayedStage.h"
#include "ScreenPixels.h"

namespace ShippedGame {

class ChosenStage : public PlayedStage
{
protected:
    // A saved game in which every chapter before this one is cleared (all six
    // stages with three stars, the boss beaten) and the stage select shows
    // this chapter; with bBossOpen its boss is open too.
    static SavedGame ProgressTo(int nChapter, bool bBossOpen)
    {
        SavedGame game = SavedGame::ChaptersCleared(nChapter);
        if (bBossOpen)
            game.SetStage(nChapter, BOSS_STAGE, BOSS_OPEN);
        game.nCurrentPage = u32(nChapter);
        return game;
    }
    static void SaveProgressTo(int nChapter, bool bBossOpen) { ProgressTo(nChapter, bBossOpen).Write(); }

    // The program started over that saved game and the chapter's stage (from
    // 0, BOSS_STAGE for the boss) started from the stage select.
    void PlayIntoStage(int nChapter, int nStage)
    {
        ASSERT_NO_FATAL_FAILURE(PlayStage(ProgressTo(nChapter, nStage == BOSS_STAGE), nChapter, nStage));
        // Past the boss stage's 2 s hold.
        Frames(150);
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
        // Two whole frames, so the picture holds what the last input changed.
        Rd::RenderContext* const context = Core::Root::getInstance()->pDefaultRenderContext;
        context->SetDrawnFrameInterval(1);
        Frames(2);
        const bool bGrabbed = m_Screen.Grab();
        context->SetDrawnFrameInterval(m_nDrawnFrameInterval);
        return bGrabbed;
    }

    ScreenPixels m_Screen;
};

} // namespace ShippedGame
