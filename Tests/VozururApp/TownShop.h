#pragma once
// The town's equipment shop as a player opens it: a later launch over the
// saved game with the entries given, the language chosen on the title when one
// is named, into the town, and the town's "shop" button tapped; then its item
// list and the parts of a row's cell.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Engine/GameObject/core_GameObject.h"
#include "Engine/UI/core_FuiTableView.h"
#include "Engine/UI/core_FuiView.h"
#include "Tier0/Utils/util_Settings.h"
#include "Vozurur/Game/voz_LibVozurur.h"

#include "ChosenLanguage.h"
#include "PlayedProgram.h"

namespace ShippedGame {

class TownShop : public WithChosenLanguage<PlayedProgram>
{
protected:
    typedef std::vector<std::pair<std::string, i32>> SavedEntries;

    void OpenTheShopOver(const SavedEntries& saved, const char* language = nullptr)
    {
        Exit();
        Utils::Settings settings;
        settings.setFileName(LibVozurur::SETTINGS_FILE);
        settings.Load();
        settings.SetInt(Utils::String("first"), 0);
        for (const std::pair<std::string, i32>& entry : saved)
            settings.SetInt(Utils::String(entry.first.c_str()), entry.second);
        ASSERT_EQ(0u, settings.Save());
        ASSERT_NO_FATAL_FAILURE(Launch());
        if (language) {
            ASSERT_NO_FATAL_FAILURE(ChooseLanguageOnTheTitle(language));
        }
        ASSERT_NO_FATAL_FAILURE(PlayIntoTheTown());
        Tap(CentreOf(Window("MainWindow"), "shop"));
        ASSERT_TRUE(FramesUntil([] { return TopWindowName() == "shop"; }, 60));
        Frames(30);
        ASSERT_NE(nullptr, Table());
    }

    static Core::FuiTableView* Table()
    {
        Core::FuiWindow* const shop = Window("shop");
        return shop ? shop->GetTableView(Utils::String("tableview")) : nullptr;
    }

    // The game object of the cell at the position, under its holder view.
    static Core::GameObject* Cell(u32 nPosition)
    {
        Core::FuiTableView* const table = Table();
        if (!table || nPosition >= table->m_Cells.size())
            return nullptr;
        const Core::FuiView* const holder = dynamic_cast<Core::FuiView*>(table->m_Cells[nPosition].control);
        if (!holder)
            return nullptr;
        for (CU::Component* const child : holder->GetContentNode()->getChildren())
            if (Core::GameObject* const object = dynamic_cast<Core::GameObject*>(child))
                return object;
        return nullptr;
    }
    static Core::Node* Part(u32 nPosition, const char* name)
    {
        Core::GameObject* const cell = Cell(nPosition);
        return cell ? cell->findNode(Utils::String(name)) : nullptr;
    }
};

} // namespace ShippedGame
