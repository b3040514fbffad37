// The town's daily reward as a player opens it: a tap on the daily box, a
// tap on a chest, and each of the three chests then shows the picture of
// what it held (the thing's own icon, large enough to tell) over its
// count, never a pick-up effect.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "Engine/GameObject/core_GameObject.h"
#include "Engine/Runtime/core_EngineFileSystem.h"
#include "Engine/UI/core_FuiView.h"
#include "Engine/Visual2D/core_TextLabel.h"
#include "Tier0/Utils/util_DBCFile.h"
#include "Vozurur/Game/voz_ThingRecord.h"

#include "ChosenStage.h"

namespace {

using ShippedGame::ChosenStage;

class DailyChests : public ChosenStage
{
protected:
    static Core::GameObject* Chest(int nChest)
    {
        Core::FuiWindow* const window = Window("rewad");
        return window ? window->GetControlOf<Core::GameObject>(Utils::String::Format("reward%d", nChest)) : nullptr;
    }

    // Where a player presses a window entity: its drawn rectangle's middle, in
    // view points (the window's 1024 x 768 units, y down).
    static Math::Vector2 PressPointOf(Core::Entity* drawn)
    {
        EXPECT_NE(nullptr, drawn);
        if (!drawn)
            return Math::Vector2(-1.0f, -1.0f);
        const Utils::URect<float> rect = drawn->getWorldRect();
        return Math::Vector2((rect.left + rect.right) / 2.0f, 768.0f - (rect.top + rect.bottom) / 2.0f);
    }

    // Every (count, icon) a row of the reward table can show.
    static std::set<std::pair<int, std::string>> PossibleRewards()
    {
        std::set<std::pair<int, std::string>> rewards;
        Utils::DBCFile* const table = Utils::DBCFile::create(Utils::String("data/reward.dbc"));
        EXPECT_TRUE(table->load(Core::GetFileSystem()));
        const std::map<u32, Vozurur::AMode::ThingList>& things = Vozurur::AMode::getInstance()->m_ThingsByType;
        for (u32 row = 0; row < table->getRecordCount(); ++row) {
            const Utils::DBCFile::Record record = table->getRecord(row);
            const auto kind = things.find(record.getUInt32(1));
            if (kind != things.end() && !kind->second.empty())
                rewards.insert({record.getInt32(2), kind->second.front()->m_Icon.c_str()});
        }
        Utils::DBCFile::release(table);
        return rewards;
    }
};

} // namespace

TEST_F(DailyChests, EachChestShowsTheIconOfWhatItHeld)
{
    ASSERT_NO_FATAL_FAILURE(SaveProgressTo(0, false));
    ASSERT_NO_FATAL_FAILURE(Launch());
    ASSERT_NO_FATAL_FAILURE(PlayIntoTheTown());
    // The daily box sits in its frame "box-nd".
    const Core::FuiView* const frame =
        dynamic_cast<Core::FuiView*>(Window("MainWindow")->GetControl(Utils::String("box-nd")));
    ASSERT_NE(nullptr, frame);
    Tap(CentreOf(dynamic_cast<Core::FuiControl*>(frame->GetContentChild(Utils::String("box")))));
    ASSERT_TRUE(FramesUntil([] { return TopWindowName() == "rewad"; }, 120)) << "the daily reward";
    Frames(60);

    const Core::Node* const lid = Chest(2) ? Chest(2)->findNode(Utils::String("#case")) : nullptr;
    ASSERT_NE(nullptr, lid);
    const Utils::URect<float> lidRect = lid->getAttachedObject()->getWorldRect();
    Tap(PressPointOf(lid->getAttachedObject()));
    // The opened chest's sequence ends, the pieces fly and land.
    Frames(240);

    const std::set<std::pair<int, std::string>> rewards = PossibleRewards();
    ASSERT_FALSE(rewards.empty());
    for (int i = 1; i <= 3; ++i) {
        SCOPED_TRACE("chest " + std::to_string(i));
        Core::GameObject* const chest = Chest(i);
        ASSERT_NE(nullptr, chest);
        const Core::Node* const spot = chest->findNode(Utils::String("obj"));
        ASSERT_NE(nullptr, spot);
        Core::GameObject* const picture = dynamic_cast<Core::GameObject*>(spot->getChild(Utils::String("sprt")));
        ASSERT_NE(nullptr, picture) << "no picture shown";
        const std::string file = picture->getFileName().c_str();
        EXPECT_EQ(std::string::npos, file.find("partical/")) << file << " is a pick-up effect";

        const Core::Node* const number = chest->findNode(Utils::String("number"));
        const Core::TextLabel* const count =
            number ? dynamic_cast<Core::TextLabel*>(number->getAttachedObject()) : nullptr;
        ASSERT_NE(nullptr, count);
        const int nCount = std::atoi(count->getShownText().c_str());
        EXPECT_EQ(1u, rewards.count({nCount, file})) << nCount << " x " << file << " is no reward the table gives";

        // Large enough to tell: at least a third of a chest's width.
        const Utils::URect<float> shown = picture->getWorldRect();
        EXPECT_GE(shown.right - shown.left, (lidRect.right - lidRect.left) / 3.0f) << file;
    }
}
