// The town's daily reward: the weighted draw of the three chests, the tapped
// chest opening while the others show what they held, the day used at the
// tap, the reward stored when the opening ends and flown in pieces that count
// the displays up, "#back" only while nothing is under way, and rewards that
// cannot pay (no thing of the kind, a count of 0 or less, no table).
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../Bosses/BossArena.h"
#include "Engine/Scene/core_AnimationMgr.h"
#include "Engine/Visual2D/core_ColorQuad.h"
#include "HudFixture.h"
#include "TestSupport/DbcWriter.h"
#include "TestSupport/LogCapture.h"
#include "TestSupport/ObjFileWriter.h"
#include "TestSupport/ScopedFileHandlers.h"
#include "Tier0/Platform/util_Time.h"
#include "Vozurur/Windows/voz_wd_game_daily.h"

namespace {

using Vozurur::wd_game_daily;

// The things the rewards name, by kind: each with its own picture file.
struct FixtureThing
{
    u32 kind;
    u32 golds;
    const char* picture;
};
const FixtureThing THINGS[] = {
    {101, 1, "pic/gold1.obj"},
    {102, 10, "pic/gold2.obj"},
    {106, 50, "pic/exp.obj"},
    {114, 1, "pic/revive.obj"},
};
const u32 KIND_WITHOUT_THINGS = 999;

struct RewardRow
{
    u32 kind;
    i32 count;
    i32 weight;
};

const u32 START_GOLDS = 50;
const u32 START_COINS = 2;

class DailyReward : public HudFixtures::HudTest
{
protected:
    void SetUp() override
    {
        HudTest::SetUp();
        m_pScene->SetName(Utils::String("game"));
        m_Handlers.AddEngineHandlers();
        Core::Root* const root = Core::Root::getInstance();
        m_fSavedFrameTime = root->fFrameTime;

        Vozurur::AMode* const mode = Vozurur::AMode::getInstance();
        m_SavedThings = mode->m_ThingsByType;
        mode->m_ThingsByType.clear();
        for (const FixtureThing& t : THINGS) {
            m_Things.emplace_back(new Vozurur::ThingRecord());
            Vozurur::ThingRecord* const thing = m_Things.back().get();
            thing->m_nType = t.kind;
            thing->m_nValue = t.golds;
            thing->m_EffectOrIcon = t.picture;
            mode->m_ThingsByType[t.kind].push_back(thing);
        }

        Vozurur::HeroData* const hero = Vozurur::HeroData::getInstance();
        Vozurur::HeroData::LevelRow first, second;
        first.m_nExpToNext = 100;
        second.m_nExpToNext = 200;
        hero->m_LevelRows = {first, second, second};
        hero->m_nLevel = 0;
        hero->m_nExp = 0;
        hero->m_nGolds = START_GOLDS;
        hero->m_nReliveCoins = START_COINS;
        AddHiddenWindow("MainWindow"); // the town display, whose "daily-off" the tap plays
        Decorate(m_pScene->GetMainWindow());
    }

    void TearDown() override
    {
        Vozurur::AMode::getInstance()->m_ThingsByType = m_SavedThings;
        Core::Root::getInstance()->fFrameTime = m_fSavedFrameTime;
        HudTest::TearDown();
    }

    // The reward table and every picture as the test's archive.
    void MountRewards(const std::vector<RewardRow>& rows, bool bWithTable = true)
    {
        std::map<std::string, std::vector<unsigned char>> files;
        for (const FixtureThing& t : THINGS)
            files[t.picture] = TestSupport::WriteSampleObjFile(0x20001);
        if (bWithTable) {
            TestSupport::DbcWriter table({"id", "kind", "count", "weight"});
            for (size_t i = 0; i < rows.size(); ++i)
                table.AddRow({int(i), rows[i].kind, rows[i].count, rows[i].weight});
            files["data/reward.dbc"] = table.Bytes();
        }
        MountBesideCorePack(files);
    }

    // The window as its file has it: the three chests, "#back", the values and
    // the pieces' targets.
    Core::FuiWindow* OpenDaily()
    {
        return OpenWindow("game", "rewad",
                          {{"#back", 260.0f, 420.0f},
                           {"lev_00", 0.0f, 420.0f},
                           {"exp", 60.0f, 420.0f},
                           {"Lev_progress", 0.0f, 0.0f, "exp"},
                           {"money", 130.0f, 420.0f},
                           {"coin_r", 190.0f, 420.0f},
                           {"coin", 130.0f, 360.0f},
                           {"revive", 190.0f, 360.0f}});
    }

    // The test's window animations plus the town's "daily-off"; a daily window
    // also gets its chests.
    void Decorate(Core::FuiWindow* window) override
    {
        HudTest::Decorate(window);
        Core::CutSceneSequence* const off = Core::CutSceneSequence::create();
        off->setName(Utils::String("daily-off"));
        off->setMaxFrame(6000);
        if (!window->GetCutScene()->addAnimation(off))
            off->Release();
        if (window->getName() == "rewad")
            for (u32 i = 1; i <= wd_game_daily::CHEST_COUNT; ++i)
                window->AddToLayer(MakeChest(i), 0);
    }

    // A chest "reward<n>": a tappable "#case", "obj", "number" with its label,
    // and the four sequences ("case-open" about 0.2 s).
    Core::GameObject* MakeChest(u32 nChest) const
    {
        Core::GameObject* const chest = Core::GameObject::create(Utils::String::Format("reward%u", nChest));
        chest->setPosition(Math::Vector3(20.0f + 100.0f * float(nChest - 1), 120.0f, 0.0f));
        Core::Node* const tapArea = Core::Node::create(chest, Utils::String("#case"));
        tapArea->attachObject(Core::ColorQuad::create(Math::ColourValue::White, 60.0f, 60.0f));
        Core::Node* const spot = Core::Node::create(chest, Utils::String("obj"), Math::Vector3(30.0f, 90.0f, 0.0f));
        Core::Node* const number = Core::Node::create(chest, Utils::String("number"), Math::Vector3(30.0f, -20.0f, 0.0f));
        Core::TextLabel::TextFormat format;
        format.m_FontName = "Arial";
        format.m_nFontSize = 12;
        format.m_Label = "?";
        number->attachObject(Core::TextLabel::create(format, nullptr, Core::TextLabel::CASE_NONE));
        for (Core::Node* const node : {tapArea, spot, number})
            chest->registerNamedNode(node);
        Core::CutScene* const cutScene = Core::CutScene::create();
        chest->addChild(cutScene);
        for (const char* name : {"case1", "case2", "case-open", "case-notopen"}) {
            Core::CutSceneSequence* const sequence = Core::CutSceneSequence::create();
            sequence->setName(Utils::String(name));
            sequence->setMaxFrame(6);
            cutScene->addAnimation(sequence);
        }
        return chest;
    }

    Core::GameObject* Chest(Core::FuiWindow* window, u32 nChest) const
    {
        return window->GetControlOf<Core::GameObject>(Utils::String::Format("reward%u", nChest));
    }
    static bool ChestPlays(Core::GameObject* chest, const char* sequence)
    {
        Core::CutScene* const cutScene = chest->getCutScene();
        Core::Animation* const found = cutScene->getAnimation(Utils::String(sequence));
        return found && cutScene->isAnimationRunning(found);
    }
    std::string ChestCount(Core::FuiWindow* window, u32 nChest) const
    {
        const Core::TextLabel* const label = Vozurur::LabelOf(Chest(window, nChest)->findNode(Utils::String("number")));
        return label ? std::string(label->getShownText().c_str()) : std::string("(no label)");
    }
    // The file of the reward picture a chest shows, or "" without one.
    std::string ChestPicture(Core::FuiWindow* window, u32 nChest) const
    {
        const Core::Node* const spot = Chest(window, nChest)->findNode(Utils::String("obj"));
        const Core::GameObject* const picture =
            dynamic_cast<const Core::GameObject*>(spot->getChild(Utils::String("sprt")));
        return picture ? std::string(picture->getFileName().c_str()) : std::string();
    }
    // A finger down and up again in the middle of the chest's tap area (its
    // 60-unit square from the node's origin, which the window draws where its
    // world position says).
    void TapChest(Core::FuiWindow* window, u32 nChest)
    {
        const Math::Vector3 corner = Chest(window, nChest)->findNode(Utils::String("#case"))->getDerivedPosition();
        TapAt(Math::Vector2(corner.x + 30.0f, corner.y + 30.0f));
    }

    void TapBack(Core::FuiWindow* window) { Tap(window, "#back"); }

    wd_game_daily* Daily(Core::FuiWindow* window) const
    {
        return dynamic_cast<wd_game_daily*>(window->GetDelegate());
    }

    // One frame with the chests' sequences and the pieces' flights advanced.
    void Tick()
    {
        Core::Root::getInstance()->fFrameTime = FRAME_TIME;
        Core::CutScene::UpdateRunningSequences();
        Core::AnimationMgr::getInstance()->Update(FRAME_TIME);
        Frame();
    }
    // Ticks until the window is idle again (at most 5 s); every text "money"
    // or "coin_r" showed meanwhile, in order, changes only.
    std::vector<std::string> TickUntilIdle(Core::FuiWindow* window, const char* label)
    {
        std::vector<std::string> shown;
        for (int i = 0; i < 300 && Daily(window)->isBusy(); ++i) {
            Tick();
            const std::string text = LabelText(window, label);
            if (shown.empty() || shown.back() != text)
                shown.push_back(text);
        }
        EXPECT_FALSE(Daily(window)->isBusy()) << "the payout ends";
        return shown;
    }
    // Ticks until the tapped chest's opening has been handled.
    void TickUntilOpened(Core::FuiWindow* window)
    {
        for (int i = 0; i < 60 && Daily(window)->getPiecesInFlight() == 0 && Daily(window)->isBusy(); ++i)
            Tick();
    }
    // Lands the named pieces prefix<first> ... in order as their flights'
    // ends would (the flights stopped first); what the label shows after each.
    std::vector<std::string> LandPiecesByHand(Core::FuiWindow* window, const char* prefix, i32 nCount,
                                              const char* label, i32 nFirst = 0)
    {
        std::vector<std::string> shown;
        for (i32 i = nFirst; i < nFirst + nCount; ++i) {
            Core::Node* const piece = window->GetControl(Utils::String::Format("%s%d", prefix, i));
            EXPECT_NE(nullptr, piece) << prefix << i;
            if (!piece)
                break;
            piece->stopAllAnimations();
            Daily(window)->onPieceLanded(0, 0, u64(reinterpret_cast<uintptr_t>(piece)));
            shown.push_back(LabelText(window, label));
        }
        return shown;
    }
    void Close(Core::FuiWindow* window)
    {
        m_pScene->RemoveWindow(window);
        Frame();
    }

    // The named pieces still in the window.
    static size_t PiecesLeft(Core::FuiWindow* window)
    {
        size_t n = 0;
        for (const auto& entry : window->GetEntries()) {
            const std::string name = entry.first.c_str();
            if (name.size() > 2 && name[0] == 'z' && (name[1] == 'c' || name[1] == 'r' || name[1] == 'b'))
                ++n;
        }
        return n;
    }

    Utils::Settings* Store() { return Core::__PTR_GLOBAL->pSettings; }
    static std::string Saved(const char* key)
    {
        Utils::Settings saved;
        saved.setFileName(Utils::String("settings.dat"));
        saved.Load();
        const Utils::String name(key);
        return saved.HasKey(name) ? std::to_string(saved.GetInt64(name, 0)) : std::string("(none)");
    }
    size_t SoundsOf(const char* file) const
    {
        size_t n = 0;
        for (const std::string& played : SoundsPlayed())
            n += played == file ? 1 : 0;
        return n;
    }

    TestSupport::ScopedFileHandlers m_Handlers;
    std::vector<std::unique_ptr<Vozurur::ThingRecord>> m_Things;
    std::map<u32, Vozurur::AMode::ThingList> m_SavedThings;
    float m_fSavedFrameTime = 0.0f;
};

TEST_F(DailyReward, TheWindowShowsTheHerosValuesAndClosedChests)
{
    Vozurur::HeroData::getInstance()->m_nExp = 25;
    MountRewards({{101, 7, 1}});
    Core::FuiWindow* const window = OpenDaily();
    EXPECT_EQ("1", LabelText(window, "lev_00"));
    EXPECT_FLOAT_EQ(25.0f, BarProgress(window, "Lev_progress"));
    EXPECT_EQ("50", LabelText(window, "money"));
    EXPECT_EQ("2", LabelText(window, "coin_r"));
    EXPECT_TRUE(ChestPlays(Chest(window, 1), "case1"));
    EXPECT_TRUE(ChestPlays(Chest(window, 2), "case2"));
    EXPECT_TRUE(ChestPlays(Chest(window, 3), "case1"));
    EXPECT_FALSE(Store()->HasKey(Utils::String("lasttime")));

    // The hero's values reach the window while it is open.
    Vozurur::HeroData::getInstance()->setGolds(64);
    EXPECT_EQ("64", LabelText(window, "money"));
    Close(window);
}

TEST_F(DailyReward, TheDrawPicksTheFirstRowWhoseRunningSumReachesU)
{
    struct Case
    {
        std::vector<RewardRow> rows;
        i32 u;
        const char* count; // the drawn row's count, as every chest shows it
    };
    const Case cases[] = {
        {{{101, 11, 0}, {101, 22, 5}}, 0, "11"}, // row 0 also wins u = 0
        {{{101, 11, 0}, {101, 22, 5}}, 1, "22"},
        {{{101, 11, 0}, {101, 22, 5}}, 5, "22"},
        {{{101, 11, 3}, {101, 22, 2}}, 3, "11"},
        {{{101, 11, 3}, {101, 22, 2}}, 4, "22"},
        {{{101, 11, -4}, {101, 22, 5}}, 0, "11"}, // a negative weight counts as 0
        {{{101, 11, -4}, {101, 22, 5}}, 5, "22"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "u " << c.u << ", first weight " << c.rows[0].weight);
        MountRewards(c.rows);
        Core::FuiWindow* const window = OpenDaily();
        BossArena::ForcedRandom forced(c.u);
        TapChest(window, 2);
        Frame();
        const i32 nTotal = std::max(0, c.rows[0].weight) + c.rows[1].weight;
        EXPECT_EQ((std::vector<std::pair<i32, i32>>(3, {0, nTotal})), forced.m_Ranges) << "three draws from 0 to the total";
        for (u32 i = 1; i <= 3; ++i) {
            EXPECT_EQ(c.count, ChestCount(window, i)) << "chest " << i;
            EXPECT_EQ("pic/gold1.obj", ChestPicture(window, i)) << "chest " << i;
        }
        EXPECT_EQ(2, Daily(window)->getOpenedChest());
        EXPECT_TRUE(ChestPlays(Chest(window, 2), "case-open"));
        EXPECT_TRUE(ChestPlays(Chest(window, 1), "case-notopen"));
        EXPECT_TRUE(ChestPlays(Chest(window, 3), "case-notopen"));
        Close(window);
    }
}

TEST_F(DailyReward, ATapUsesTheDayAndGoldsArriveInPiecesUntilTheExactTotalShows)
{
    struct Case
    {
        RewardRow row;
        u32 total;
        i32 pieces;
        std::vector<std::string> money; // what "money" shows as each piece lands
    };
    const Case cases[] = {
        {{101, 7, 1}, 57, 7, {"51", "52", "53", "54", "55", "56", "57"}},
        // 30 golds in 20 pieces of one, then the exact total.
        {{102, 3, 1}, 80, 20, {"51", "52", "53", "54", "55", "56", "57", "58", "59", "60", "61", "62", "63", "64",
                               "65", "66", "67", "68", "69", "80"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row.kind);
        Vozurur::HeroData* const hero = Vozurur::HeroData::getInstance();
        hero->m_nGolds = START_GOLDS;
        m_Analytics.m_Events.clear();
        m_Audio.m_Pool.m_Played.clear();
        Store()->SetUInt(Utils::String("lasttime"), 0);
        Store()->SetInt64(Utils::String("Golds"), 12345);
        Store()->Save();
        MountRewards({c.row});
        Core::FuiWindow* const window = OpenDaily();
        Core::FuiWindow* const town = m_pScene->GetMainWindow();
        town->GetCutScene()->stopAllAnimations();

        const i64 nBefore = Utils::Time::Now().Get();
        TapChest(window, 3);
        Frame();
        EXPECT_TRUE(Daily(window)->isBusy());
        const i64 nSaved = std::stoll(Saved("lasttime"));
        EXPECT_GE(nSaved, nBefore) << "the day is used at the tap";
        EXPECT_LE(nSaved, Utils::Time::Now().Get());
        EXPECT_TRUE(IsPlaying(town, "daily-off"));
        EXPECT_EQ(std::vector<std::string>{"ui-daily:day-renew"}, m_Analytics.m_Events);
        EXPECT_EQ("12345", Saved("Golds")) << "stored only when the opening ends";

        TickUntilOpened(window);
        EXPECT_EQ(std::to_string(c.total), Saved("Golds"));
        EXPECT_EQ(c.pieces, Daily(window)->getPiecesInFlight());
        EXPECT_EQ(START_GOLDS, hero->m_nGolds) << "the hero gets the golds with the last piece";
        EXPECT_EQ(size_t(c.pieces), PiecesLeft(window));
        EXPECT_EQ(c.money, LandPiecesByHand(window, "zc", c.pieces, "money"));
        EXPECT_FALSE(Daily(window)->isBusy());
        EXPECT_EQ(c.total, hero->m_nGolds);
        EXPECT_EQ(size_t(c.pieces), SoundsOf("sound/get-more.ogg"));
        EXPECT_EQ(0u, PiecesLeft(window)) << "every landed piece is gone";
        EXPECT_EQ(std::vector<std::string>{"ui-daily:day-renew"}, m_Analytics.m_Events) << "once";
        Close(window);
    }
}

TEST_F(DailyReward, ExperienceAndReliveCoinsArrivePieceByPiece)
{
    Vozurur::HeroData* const hero = Vozurur::HeroData::getInstance();
    {
        SCOPED_TRACE("experience");
        // 100 to leave level index 0, 200 after it: each piece's fifth is
        // taken when it lands, so the level-up halfway changes the later ones.
        hero->m_nExp = 60;
        MountRewards({{106, 5, 1}});
        Core::FuiWindow* const window = OpenDaily();
        TapChest(window, 1);
        Frame();
        TickUntilOpened(window);
        EXPECT_EQ(5, Daily(window)->getPiecesInFlight());
        EXPECT_EQ(60u, hero->m_nExp) << "nothing is stored before a piece lands";
        std::vector<std::string> progress;
        for (i32 i = 0; i < 5; ++i) {
            LandPiecesByHand(window, "zb", 1, "lev_00", i);
            progress.push_back(LabelText(window, "lev_00") + ":" + std::to_string(hero->m_nExp));
        }
        EXPECT_EQ(std::vector<std::string>({"1:80", "2:0", "2:40", "2:80", "2:120"}), progress);
        EXPECT_EQ("120", Saved("CurrentExp"));
        EXPECT_EQ("1", Saved("PlayerLevel"));
        EXPECT_FLOAT_EQ(60.0f, BarProgress(window, "Lev_progress"));
        EXPECT_FALSE(Daily(window)->isBusy());
        Close(window);
    }
    {
        SCOPED_TRACE("relive coins");
        MountRewards({{114, 3, 1}});
        Core::FuiWindow* const window = OpenDaily();
        TapChest(window, 1);
        Frame();
        TickUntilOpened(window);
        EXPECT_EQ("5", Saved("ReliveCoin")) << "the new total is stored when the opening ends";
        EXPECT_EQ(START_COINS, hero->m_nReliveCoins);
        EXPECT_EQ(std::vector<std::string>({"3", "4", "5"}), LandPiecesByHand(window, "zr", 3, "coin_r"));
        EXPECT_EQ(5u, hero->m_nReliveCoins);
        EXPECT_FALSE(Daily(window)->isBusy());
        Close(window);
    }
}

TEST_F(DailyReward, PiecesStartAtTheOpenedChestAndLandOnTheirDisplay)
{
    struct Case
    {
        RewardRow row;
        const char* prefix;
        const char* target;
        const char* picture;
        i32 pieces;
    };
    const Case cases[] = {
        {{101, 3, 1}, "zc", "coin", "pic/gold1.obj", 3},
        {{102, 5, 1}, "zc", "coin", "pic/gold2.obj", 20},
        {{114, 2, 1}, "zr", "revive", "pic/revive.obj", 2},
        {{106, 4, 1}, "zb", "exp", "pic/exp.obj", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row.kind);
        MountRewards({c.row});
        Core::FuiWindow* const window = OpenDaily();
        TapChest(window, 2);
        Frame();
        TickUntilOpened(window);
        ASSERT_EQ(c.pieces, Daily(window)->getPiecesInFlight());
        const Math::Vector3 start = Chest(window, 2)->findNode(Utils::String("obj"))->getDerivedPosition();
        const Math::Vector3 goal = window->GetControl(Utils::String(c.target))->getDerivedPosition();
        std::vector<Core::Node*> pieces;
        for (i32 i = 0; i < c.pieces; ++i) {
            Core::Node* const piece = window->GetControl(Utils::String::Format("%s%d", c.prefix, i));
            ASSERT_NE(nullptr, piece) << i;
            const Core::GameObject* const picture =
                dynamic_cast<const Core::GameObject*>(piece->getChild(Utils::String("sprt")));
            ASSERT_NE(nullptr, picture);
            EXPECT_EQ(c.picture, std::string(picture->getFileName().c_str()));
            EXPECT_EQ(Math::Vector3(0.0f, -8.0f, 0.0f), picture->getPosition());
            EXPECT_EQ(Math::Vector3(4.0f, 4.0f, 4.0f), piece->getScale());
            pieces.push_back(piece);
        }
        // A piece is where the chest shows its reward one step into its flight.
        Core::AnimationMgr::getInstance()->Update(0.0f);
        for (const Core::Node* const piece : pieces)
            EXPECT_LT((piece->getPosition() - start).length(), 0.01f);
        // No flight lasts more than 1.2 s; each then lies on its display.
        Core::AnimationMgr::getInstance()->Update(1.25f);
        for (const Core::Node* const piece : pieces)
            EXPECT_LT((piece->getPosition() - goal).length(), 0.05f) << piece->getName().c_str();
        EXPECT_TRUE(Daily(window)->isBusy()) << "landing waits for the end of the frame";
        Frame();
        EXPECT_FALSE(Daily(window)->isBusy());
        EXPECT_EQ(0u, PiecesLeft(window));
        Close(window);
    }
}

TEST_F(DailyReward, BackAndFurtherTapsWorkOnlyWhileNothingIsUnderWay)
{
    MountRewards({{101, 4, 1}});
    {
        SCOPED_TRACE("back before a tap");
        Core::FuiWindow* const window = OpenDaily();
        TapBack(window);
        Frame();
        EXPECT_EQ("MainWindow", TopName());
        EXPECT_FALSE(Store()->HasKey(Utils::String("lasttime"))) << "the day's reward stays available";
        Frame();
        EXPECT_EQ(nullptr, m_pScene->FindWindow(Utils::String("rewad")));
    }
    {
        SCOPED_TRACE("two chests tapped in one frame, then back and more taps while busy");
        Core::FuiWindow* const window = OpenDaily();
        BossArena::ForcedRandom forced(0);
        TapChest(window, 1);
        TapChest(window, 3);
        Frame();
        EXPECT_EQ(1, Daily(window)->getOpenedChest());
        EXPECT_EQ(3u, forced.m_Ranges.size()) << "one tap's draws";
        for (const u32 nChest : {1u, 2u, 3u}) {
            TapChest(window, nChest);
            Frame();
        }
        TapBack(window);
        Frame();
        EXPECT_EQ("rewad", TopName()) << "busy while the chest opens";
        TickUntilOpened(window);
        TapBack(window);
        Tick();
        EXPECT_EQ("rewad", TopName()) << "busy while pieces fly";
        TickUntilIdle(window, "money");
        EXPECT_EQ(3u, forced.m_Ranges.size()) << "no later tap drew again";
        EXPECT_EQ(1, Daily(window)->getOpenedChest());
        EXPECT_EQ(54u, Vozurur::HeroData::getInstance()->m_nGolds) << "paid once";
        TapBack(window);
        Frame();
        EXPECT_EQ("MainWindow", TopName());
    }
}

TEST_F(DailyReward, AWindowThatGoesWhilePiecesFlyTakesThemAlong)
{
    // The scene can go (the hero walks out of the town) while pieces fly: the
    // pieces and their flights go with the window, and no landing follows.
    MountRewards({{101, 6, 1}});
    Core::FuiWindow* const window = OpenDaily();
    TapChest(window, 1);
    Frame();
    TickUntilOpened(window);
    ASSERT_EQ(6, Daily(window)->getPiecesInFlight());
    Tick();
    m_Audio.m_Pool.m_Played.clear();
    Close(window);
    for (int i = 0; i < 90; ++i)
        Tick();
    EXPECT_EQ(0u, SoundsOf("sound/get-more.ogg"));
    EXPECT_EQ(START_GOLDS, Vozurur::HeroData::getInstance()->m_nGolds) << "the stored golds wait for the next load";
    EXPECT_EQ(std::to_string(START_GOLDS + 6), Saved("Golds"));
}

TEST_F(DailyReward, ARewardThatCannotPayEndsTheOpeningWithoutPaying)
{
    struct Case
    {
        const char* what;
        RewardRow row;
        const char* logged;
        const char* picture;
    };
    const Case cases[] = {
        {"count 0", {101, 0, 1}, "count [0]", "pic/gold1.obj"},
        {"negative count", {114, -2, 1}, "count [-2]", "pic/revive.obj"},
        {"kind without things", {KIND_WITHOUT_THINGS, 5, 1}, "no thing of kind [999]", ""},
    };
    Vozurur::HeroData* const hero = Vozurur::HeroData::getInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MountRewards({c.row});
        TestSupport::LogCapture log;
        Core::FuiWindow* const window = OpenDaily();
        TapChest(window, 2);
        Frame();
        EXPECT_EQ(c.picture, ChestPicture(window, 2));
        EXPECT_TRUE(Daily(window)->isBusy());
        for (int i = 0; i < 60 && Daily(window)->isBusy(); ++i)
            Tick();
        EXPECT_FALSE(Daily(window)->isBusy()) << "busy ends with the opening";
        EXPECT_TRUE(log.contains(c.logged));
        EXPECT_EQ(0u, PiecesLeft(window));
        EXPECT_EQ(START_GOLDS, hero->m_nGolds);
        EXPECT_EQ(START_COINS, hero->m_nReliveCoins);
        EXPECT_FALSE(Store()->HasKey(Utils::String("Golds")));
        EXPECT_FALSE(Store()->HasKey(Utils::String("ReliveCoin")));
        EXPECT_TRUE(Store()->HasKey(Utils::String("lasttime"))) << "the day is used all the same";
        TapBack(window);
        Frame();
        EXPECT_EQ("MainWindow", TopName());
        Frame();
    }
}

TEST_F(DailyReward, WithoutARewardTableATapChangesNothing)
{
    struct Case
    {
        const char* what;
        bool table;
    };
    for (const Case& c : {Case{"missing", false}, Case{"empty", true}}) {
        SCOPED_TRACE(c.what);
        MountRewards({}, c.table);
        m_Analytics.m_Events.clear();
        TestSupport::LogCapture log;
        Core::FuiWindow* const window = OpenDaily();
        EXPECT_TRUE(log.contains("data/reward.dbc"));
        BossArena::ForcedRandom forced(0);
        TapChest(window, 1);
        Frame();
        EXPECT_FALSE(Daily(window)->isBusy());
        EXPECT_TRUE(forced.m_Ranges.empty());
        EXPECT_FALSE(Store()->HasKey(Utils::String("lasttime"))) << "the day stays unused";
        EXPECT_TRUE(m_Analytics.m_Events.empty());
        EXPECT_FALSE(IsPlaying(m_pScene->GetMainWindow(), "daily-off"));
        EXPECT_TRUE(ChestPlays(Chest(window, 1), "case1")) << "the chest stays closed";
        TapBack(window);
        Frame();
        EXPECT_EQ("MainWindow", TopName());
        Frame();
    }
}

TEST_F(DailyReward, AChestWithoutItsOpeningPaysAtOnce)
{
    MountRewards({{101, 2, 1}});
    TestSupport::LogCapture log;
    Core::FuiWindow* const window = OpenDaily();
    Core::CutScene* const cutScene = Chest(window, 1)->getCutScene();
    Core::Animation* const opening = cutScene->getAnimation(Utils::String("case-open"));
    cutScene->removeChild(opening, true);
    TapChest(window, 1);
    Frame();
    Frame();
    EXPECT_TRUE(log.contains("no sequence \"case-open\""));
    EXPECT_EQ(2, Daily(window)->getPiecesInFlight());
    TickUntilIdle(window, "money");
    EXPECT_EQ(START_GOLDS + 2, Vozurur::HeroData::getInstance()->m_nGolds);
    Close(window);
}

TEST_F(DailyReward, TheShippedWindowPaysTheDrawnRowOfTheShippedTable)
{
    // The game's packs, its table and its window; the things picture their
    // rewards with the shipped pick-up sprites.
    Vfs::FileSystem* const fileSystem = Vfs::FileSystem::getInstance();
    fileSystem->UnmountAll();
    for (const char* pack : {"core", "data", "ui", "object", "partical"})
        ASSERT_EQ(0u, fileSystem->Mount(new Vfs::LpkPackage(
                          Utils::String(std::string(ENGINE_CONTENT_DIR) + "/" + pack + ".lpk"))))
            << pack;
    for (const std::unique_ptr<Vozurur::ThingRecord>& thing : m_Things)
        thing->m_EffectOrIcon = "partical/get_gold.sprt";
    Core::FuiWindow* const window =
        PresentWindow("game", Core::FuiWindow::CreateFromFile(Utils::String("ui/game/rewad.wnd")));
    ASSERT_NE(nullptr, window);
    EXPECT_TRUE(ChestPlays(Chest(window, 2), "case2"));

    // Row 0: 50 golds of kind 101, so 20 pieces of 2.
    BossArena::ForcedRandom forced(0);
    Daily(window)->onChest(0, 0, 2);
    EXPECT_EQ("50", ChestCount(window, 2));
    EXPECT_EQ("partical/get_gold.sprt", ChestPicture(window, 2));
    TickUntilOpened(window);
    EXPECT_EQ(20, Daily(window)->getPiecesInFlight());
    EXPECT_EQ(2, Daily(window)->getGoldsPerPiece());
    TickUntilIdle(window, "money");
    EXPECT_EQ(START_GOLDS + 50, Vozurur::HeroData::getInstance()->m_nGolds);
    EXPECT_EQ("100", LabelText(window, "money"));
    EXPECT_EQ(0u, PiecesLeft(window));
    Daily(window)->onBack(0, 0, 0);
    Frame();
    EXPECT_EQ("MainWindow", TopName());
}

} // namespace
