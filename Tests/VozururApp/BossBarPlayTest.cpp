// The boss's health bar as a player sees it at the first chapter's boss:
// wide, full before the first blow, shorter after each, and still as short
// after the pause window. Read from the screen; only SDL events go in.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Engine/Visual2D/core_ProgressTimer.h"
#include "Vozurur/Bosses/voz_Boss.h"

#include "ChosenStage.h"

namespace {

using ShippedGame::ChosenStage;
using ShippedGame::PixelRect;
using ShippedGame::Rgb;

class BossBar : public ChosenStage
{
protected:
    static Vozurur::Boss* TheBoss()
    {
        Core::Node* const root = ObjectLayerRoot();
        if (!root)
            return nullptr;
        for (CU::Component* child : root->getChildren()) {
            const CU::Object* const object = dynamic_cast<CU::Object*>(child);
            if (!object)
                continue;
            if (Vozurur::Boss* const boss =
                    dynamic_cast<Vozurur::Boss*>(object->findComponent(Utils::String("Vozurur.Entity"), true)))
                return boss;
        }
        return nullptr;
    }
    static float BossX()
    {
        const Vozurur::Boss* const boss = TheBoss();
        const Core::Node* const node = boss ? dynamic_cast<Core::Node*>(boss->getOwner()) : nullptr;
        return node ? node->getPosition().x : 0.0f;
    }
    static Core::ProgressTimer* Bar()
    {
        return dynamic_cast<Core::ProgressTimer*>(Drawn(Window("game"), "bossblood"));
    }

    // The bar's red fill on the screen, in pixels along its middle row.
    int RedWidth()
    {
        if (!GrabScreen())
            return -1;
        const Core::Node* const track = Window("game")->GetControl(Utils::String("boss-track"));
        if (!track)
            return -1;
        const Math::Vector3 centre = const_cast<Core::Node*>(track)->getDerivedPosition();
        int nRed = 0;
        for (int x = 0; x < m_Screen.Width(); ++x) {
            const Rgb pixel = m_Screen.AtWindow(float(x), centre.y);
            nRed += pixel.r > 150 && pixel.g < 100 && pixel.b < 100;
        }
        return nRed;
    }

    // The hero turned to the boss and one swing, then time for it to land.
    void SwingAtTheBoss()
    {
        const bool bRight = BossX() > HeroAt().x;
        TapKey(bRight ? SDL_SCANCODE_D : SDL_SCANCODE_A);
        TapKey(SDL_SCANCODE_J);
        Frames(30);
    }
    void WalkTowardsTheBoss()
    {
        const SDL_Scancode key = BossX() > HeroAt().x ? SDL_SCANCODE_D : SDL_SCANCODE_A;
        KeyDown(key);
        Frames(6);
        KeyUp(key);
        Frames(1);
    }
};

} // namespace

TEST_F(BossBar, IsWideFullAtFirstAndShrinksWithEachHitAlsoAfterAPause)
{
    ASSERT_NO_FATAL_FAILURE(PlayIntoStage(0, ShippedGame::BOSS_STAGE));
    Vozurur::Boss* const boss = TheBoss();
    ASSERT_NE(nullptr, boss);
    Core::ProgressTimer* const bar = Bar();
    ASSERT_NE(nullptr, bar);

    // Full before any blow, and at least 200 of the screen's 1024 pixels wide.
    EXPECT_EQ(boss->getRecord(0)->m_nHP, boss->getHP());
    EXPECT_FLOAT_EQ(100.0f, bar->getProgress());
    EXPECT_TRUE(Window("game")->GetControl(Utils::String("bossblood"))->isVisible());
    ASSERT_TRUE(GrabScreen());
    const PixelRect drawn = m_Screen.RectOf(bar);
    EXPECT_GE(drawn.Width(), 200) << "the bar as the window lays it out";
    const int nFull = RedWidth();
    EXPECT_GE(nFull, 200) << "red pixels across the full bar";

    // Three blows, each seen on the bar.
    std::vector<int> widths = {nFull};
    u32 nHP = boss->getHP();
    for (int i = 0; i < 2400 && widths.size() < 4 && boss->getHP() > 0; ++i) {
        if (std::fabs(BossX() - HeroAt().x) > 70.0f)
            WalkTowardsTheBoss();
        else
            SwingAtTheBoss();
        if (boss->getHP() == nHP)
            continue;
        nHP = boss->getHP();
        const float fExpected = float(nHP) / float(boss->getRecord(0)->m_nHP) * 100.0f;
        EXPECT_NEAR(fExpected, bar->getProgress(), 0.01f);
        widths.push_back(RedWidth());
        EXPECT_LT(widths.back(), widths[widths.size() - 2]) << "blow " << widths.size() - 1;
    }
    ASSERT_EQ(4u, widths.size()) << "three blows landed; hero at " << HeroAt().x << ", boss at " << BossX();

    // The pause window closes the display and a new one opens from its file:
    // the bar still shows what the boss has left.
    const float fBefore = bar->getProgress();
    Tap(CentreOf(Window("game"), "pause"));
    ASSERT_TRUE(FramesUntil([] { return TopWindowName() == "pause"; }, 60));
    Tap(CentreOf(Window("pause"), "back"));
    ASSERT_TRUE(FramesUntil([] { return TopWindowName() == "game"; }, 60));
    Frames(10);
    ASSERT_NE(nullptr, Bar());
    EXPECT_FLOAT_EQ(fBefore, Bar()->getProgress());
    EXPECT_EQ(widths.back(), RedWidth());
}
