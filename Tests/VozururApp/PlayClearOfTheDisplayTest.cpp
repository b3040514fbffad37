// The play clear of the stage display, in the shipped program. The display's
// strip (its values, its buttons, the key's slot and a boss's bar) covers the
// top of the view and the pad's buttons cover its lower corners; the stage
// camera frames the play so that what a player must see is not drawn under
// them. Proven as a player meets it: the tower climbed plank by plank, with
// what stands within a shooter's reach above the hero clear of the strip and
// the hero clear of the strip and the pad every frame, the chest and the door
// clear with the hero beside them, and the hero clear of the pad in the
// overview; the fifth boss never under the strip through its glides and
// dashes; and the pad's symbols measured against what surrounds them on the
// screen, on four chapters' grounds in normal and nightmare.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Runtime/core_EngineFileSystem.h"
#include "Engine/UI/core_FuiControl.h"
#include "Engine/Visual2D/core_Sprite.h"
#include "Tier0/FileSystem/vfs_FileSystem.h"
#include "Tier0/Image/img_Image.h"
#include "Vozurur/Game/voz_ThingRecord.h"

#include "BossFight.h"
#include "ChosenStage.h"
#include "StageSight.h"

namespace {

using ShippedGame::ChosenStage;
using ShippedGame::ContrastRatio;
using ShippedGame::PixelRect;
using ShippedGame::Rgb;
using ShippedGame::SavedGame;
using ShippedGame::ScreenPixels;
using ShippedGame::SeenThing;
using ShippedGame::StageSight;

const int SCREEN_WIDTH = 1024;
const int SCREEN_HEIGHT = 768;

// ---- where things lie on the screen (pixels, rows from the top) ----

bool Overlap(const PixelRect& a, const PixelRect& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

std::string Text(const PixelRect& r)
{
    return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ") - (" + std::to_string(r.right) + ", " +
           std::to_string(r.bottom) + ")";
}

// The first node of that name under the node, at any depth.
Core::Node* FindUnder(Core::Node* node, const char* name)
{
    if (!node)
        return nullptr;
    for (Core::Node* const child : node->getChildNodes()) {
        if (std::string(child->getName().c_str()) == name)
            return child;
        if (Core::Node* const found = FindUnder(child, name))
            return found;
    }
    return nullptr;
}

bool Shown(const Core::Node* node)
{
    for (; node; node = node->getParentNode())
        if (!node->isVisible())
            return false;
    return true;
}

// A world rectangle of the stage (a world rectangle's top is its lowest y)
// where the stage's camera draws it.
PixelRect OnScreen(Core::TiledMap* map, const Utils::URect<float>& world)
{
    const std::pair<int, int> low =
        ScreenPixels::ScreenOfWorld(map, Math::Vector3(world.left, world.top, 0.0f), SCREEN_WIDTH, SCREEN_HEIGHT);
    const std::pair<int, int> high =
        ScreenPixels::ScreenOfWorld(map, Math::Vector3(world.right, world.bottom, 0.0f), SCREEN_WIDTH, SCREEN_HEIGHT);
    return PixelRect{low.first, high.second, high.first, low.second};
}

// What the node and the nodes under it draw, as a world rectangle; false when nothing shows.
bool DrawnWorldRect(Core::Node* node, Utils::URect<float>& rect, bool bFound = false)
{
    if (!node || !node->isVisible())
        return bFound;
    if (Core::Entity* const entity = node->getAttachedObject()) {
        if (entity->isVisible()) {
            const Utils::URect<float> r = entity->getWorldRect();
            if (r.right > r.left && r.bottom > r.top) {
                rect = bFound ? Utils::URect<float>(std::min(rect.left, r.left), std::min(rect.top, r.top),
                                                    std::max(rect.right, r.right), std::max(rect.bottom, r.bottom))
                              : r;
                bFound = true;
            }
        }
    }
    for (Core::Node* const child : node->getChildNodes())
        bFound = DrawnWorldRect(child, rect, bFound);
    return bFound;
}

// The parts of the stage display that cover the play, as the screen shows them.
struct DisplayCover
{
    using Parts = std::vector<std::pair<std::string, PixelRect>>;
    Parts strip; // the values' strip, its buttons, the key's slot, a boss's bar
    Parts pad;   // the pad's four buttons

    static DisplayCover Of(Core::FuiWindow* display)
    {
        DisplayCover cover;
        for (const char* name : {"#backing", "map", "pause", "key", "boss-track", "bossblood"})
            cover.Add(cover.strip, display, name);
        for (const char* name : {"bt-l", "bt-r", "bt-a", "bt-b"})
            cover.Add(cover.pad, display, name);
        return cover;
    }
    // The part the rectangle lies under, or "" when it is clear of them all.
    static std::string Under(const Parts& parts, const PixelRect& rect)
    {
        for (const auto& part : parts)
            if (Overlap(part.second, rect))
                return part.first + " " + Text(part.second);
        return std::string();
    }

private:
    void Add(Parts& parts, Core::FuiWindow* display, const char* name)
    {
        Core::Node* const node = display ? display->GetControl(Utils::String(name)) : nullptr;
        EXPECT_NE(nullptr, node) << "the display has no \"" << name << "\"";
        if (!node || !Shown(node))
            return;
        PixelRect rect;
        if (const Core::FuiControl* const control = dynamic_cast<Core::FuiControl*>(node)) {
            const Core::FuiRect& r = control->GetScreenRect();
            rect = PixelRect{int(std::floor(r.left)), SCREEN_HEIGHT - int(std::ceil(r.top)), int(std::ceil(r.right)),
                             SCREEN_HEIGHT - int(std::floor(r.bottom))};
        } else {
            Utils::URect<float> world;
            if (!DrawnWorldRect(node, world))
                return;
            rect = PixelRect{int(std::floor(world.left)), SCREEN_HEIGHT - int(std::ceil(world.bottom)),
                             int(std::ceil(world.right)), SCREEN_HEIGHT - int(std::floor(world.top))};
        }
        parts.emplace_back(name, rect);
    }
};

// ---- contrast, as the screen shows it ----

// A pad symbol against what surrounds it: for every light texel of the icon's
// picture (the symbol) beside one that is not, the contrast of the two
// pixels the screen shows at their centres; the lowest and the median.
struct SymbolContrast
{
    float fLowest = 0.0f;
    float fMedian = 0.0f;
    size_t nPairs = 0;
};

SymbolContrast MeasureSymbol(const ScreenPixels& screen, Core::Entity* icon)
{
    SymbolContrast result;
    Vfs::FileSystem* const files = Core::GetFileSystem();
    Vfs::DataStream* const stream = icon && files ? files->CreateDataReader(icon->getFileName()) : nullptr;
    ImageLib::Image* const picture = stream ? ImageLib::LoadImageFile(stream) : nullptr;
    if (stream)
        files->CloseDataReader(stream);
    EXPECT_NE(nullptr, picture) << (icon ? icon->getFileName().c_str() : "no icon");
    if (!picture)
        return result;
    const ImageLib::Image::MipLevel& level = picture->GetFace(0).m_Levels[0];
    const int w = int(level.m_nWidth), h = int(level.m_nHeight);
    EXPECT_EQ(ImageLib::Image::PIXEL_RGBA8, picture->GetPixelFormat());
    EXPECT_EQ(size_t(w) * size_t(h) * 4, size_t(level.GetDataSize()));
    const u8* const texels = level.GetData();
    const auto symbol = [&](int x, int y) {
        const u8* const t = texels + (size_t(y) * size_t(w) + size_t(x)) * 4;
        return t[3] >= 128 && (0.2126f * t[0] + 0.7152f * t[1] + 0.0722f * t[2]) >= 128.0f;
    };
    const PixelRect drawn = screen.RectOf(icon);
    // Rows of the picture run top-down, as the screen's.
    const auto at = [&](int x, int y) {
        return screen.At(drawn.left + int((float(x) + 0.5f) * float(drawn.Width()) / float(w)),
                         drawn.top + int((float(y) + 0.5f) * float(drawn.Height()) / float(h)));
    };
    std::vector<float> ratios;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (!symbol(x, y))
                continue;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx >= 0 && ny >= 0 && nx < w && ny < h && !symbol(nx, ny))
                        ratios.push_back(ContrastRatio(at(x, y), at(nx, ny)));
                }
        }
    picture->Release();
    if (ratios.empty())
        return result;
    std::sort(ratios.begin(), ratios.end());
    result.fLowest = ratios.front();
    result.fMedian = ratios[ratios.size() / 2];
    result.nPairs = ratios.size();
    return result;
}

// ---- the pad's symbols ----

const float LEAST_SYMBOL_CONTRAST = 3.0f;

class PadSymbols : public ChosenStage
{
};

TEST_F(PadSymbols, StandOutFromTheGroundOfEveryChapterInNormalAndNightmare)
{
    struct Ground
    {
        int nChapter; // from 0
        bool bNormal;
    };
    // The nightmare chapters draw the same grounds: the first's and the last's stand for them.
    const Ground grounds[] = {{0, true}, {1, true}, {2, true}, {6, true}, {0, false}, {6, false}};
    for (const Ground& ground : grounds) {
        const std::string where =
            std::string(ground.bNormal ? "normal" : "nightmare") + " chapter " + std::to_string(ground.nChapter + 1);
        SCOPED_TRACE(where);
        Exit();
        SavedGame game = ProgressTo(ground.nChapter, false);
        game.bNormal = ground.bNormal;
        ASSERT_NO_FATAL_FAILURE(PlayStage(game, ground.nChapter, 0));
        ASSERT_TRUE(GrabScreen());
        ASSERT_EQ(SCREEN_WIDTH, m_Screen.Width());
        ASSERT_EQ(SCREEN_HEIGHT, m_Screen.Height());
        std::string measured;
        for (const char* button : {"bt-l", "bt-r", "bt-b", "bt-a"}) {
            Core::Node* const control = Window("game")->GetControl(Utils::String(button));
            ASSERT_NE(nullptr, control) << button;
            Core::Node* const icon = FindUnder(control, "icon");
            ASSERT_NE(nullptr, icon) << button << " has no icon";
            const SymbolContrast contrast = MeasureSymbol(m_Screen, icon->getAttachedObject());
            ASSERT_GT(contrast.nPairs, 20u) << button;
            char text[96];
            std::snprintf(text, sizeof(text), "%s %.2f (median %.2f)  ", button, contrast.fLowest, contrast.fMedian);
            measured += text;
            EXPECT_GE(contrast.fLowest, LEAST_SYMBOL_CONTRAST)
                << where << ": the symbol of " << button << " against what surrounds it";
        }
        RecordProperty(where, measured);
        std::printf("pad symbols, %s: %s\n", where.c_str(), measured.c_str());
    }
}


// ---- the tower ----

// A flying shooter aims at a hero within this many world units of it, and a
// monster on the next plank up stands 128 above: what stands no higher above
// the hero's feet than this is what the hero meets next.
const float REACH_ABOVE = 160.0f;

class TheTower : public ChosenStage
{
protected:
    // The tower (the first chapter's third stage) with a hero strong enough
    // to climb it past its monsters.
    void EnterTheTower()
    {
        SavedGame game = SavedGame::ChaptersCleared(0);
        game.nLevel = 30;
        game.nWeapon = 8;
        game.SetStage(0, 0, 3).SetStage(0, 1, 3);
        ASSERT_NO_FATAL_FAILURE(PlayStage(game, 0, 2));
    }

    // What this frame shows: the hero clear of the strip and of the pad, and
    // every creature and thing standing within reach above the hero clear
    // of the strip. The first fault is kept.
    void Watch()
    {
        if (!m_Fault.empty() || !Hero())
            return;
        ++m_nWatched;
        const DisplayCover cover = DisplayCover::Of(Window("game"));
        Core::TiledMap* const map = Map();
        const float fFeet = HeroAt().y;
        Utils::URect<float> world;
        if (DrawnWorldRect(dynamic_cast<Core::Node*>(Hero()->getOwner()), world)) {
            const PixelRect hero = OnScreen(map, world);
            std::string under = DisplayCover::Under(cover.strip, hero);
            if (under.empty())
                under = DisplayCover::Under(cover.pad, hero);
            if (!under.empty())
                m_Fault = "the hero " + Text(hero) + " under " + under;
        }
        Core::Node* const layer = ObjectLayerRoot();
        for (const SeenThing& thing : StageSight::Look().things) {
            if (thing.kind == SeenThing::SHOT || !m_Fault.empty())
                continue;
            if (!DrawnWorldRect(layer->getChild(Utils::String(thing.name.c_str())), world) ||
                world.top > fFeet + REACH_ABOVE)
                continue;
            const PixelRect drawn = OnScreen(map, world);
            const std::string under = DisplayCover::Under(cover.strip, drawn);
            if (!under.empty())
                m_Fault = thing.name + " " + Text(drawn) + ", " + std::to_string(int(world.top - fFeet)) +
                          " above the hero's feet, under " + under;
        }
        if (!m_Fault.empty())
            m_Fault += "; " + Where();
    }
    bool FramesWatching(const std::function<bool()>& done, int nLimit)
    {
        return FramesUntil(
            [&] {
                Watch();
                return done();
            },
            nLimit);
    }

    bool WalkWatching(float fX)
    {
        const bool bRight = fX > HeroAt().x;
        const SDL_Scancode key = bRight ? SDL_SCANCODE_D : SDL_SCANCODE_A;
        KeyDown(key);
        const bool bThere = FramesWatching([&] { return bRight ? HeroAt().x >= fX : HeroAt().x <= fX; }, PATIENCE);
        KeyUp(key);
        FramesWatching([] { return false; }, 2);
        return bThere;
    }
    // A full jump straight up, through the one-way plank above, onto it.
    bool ClimbWatching(float fPlank)
    {
        KeyDown(SDL_SCANCODE_SPACE);
        FramesWatching([] { return false; }, 20);
        KeyUp(SDL_SCANCODE_SPACE);
        FramesWatching([] { return false; }, 4);
        return FramesWatching([] { return OnTheGround(); }, 240) && HeroAt().y >= fPlank - 4.0f;
    }

    // The tower's item of that kind (its chest, its door): its drawn rectangle on the screen.
    PixelRect ItemOnScreen(u32 nType)
    {
        Utils::URect<float> world;
        for (const SeenThing& thing : StageSight::Look().things)
            if (thing.kind == SeenThing::ITEM && thing.nItemType == nType &&
                DrawnWorldRect(ObjectLayerRoot()->getChild(Utils::String(thing.name.c_str())), world))
                return OnScreen(Map(), world);
        ADD_FAILURE() << "no item of kind " << nType << " shows";
        return PixelRect();
    }
    void ExpectBesideTheHeroClearOfTheStrip(const char* where)
    {
        const DisplayCover cover = DisplayCover::Of(Window("game"));
        for (const u32 nType : {u32(Vozurur::ThingRecord::TYPE_CHEST), u32(Vozurur::ThingRecord::TYPE_DOOR)}) {
            const PixelRect drawn = ItemOnScreen(nType);
            EXPECT_GT(drawn.Width(), 0) << where;
            EXPECT_EQ("", DisplayCover::Under(cover.strip, drawn))
                << where << ": the " << (nType == Vozurur::ThingRecord::TYPE_DOOR ? "door " : "chest ") << Text(drawn)
                << "; " << Where();
        }
    }

    // The overview (the display's "map" button), the hero clear of the strip and the pad, and back.
    void ExpectTheHeroClearInTheOverview(const char* where)
    {
        Tap(CentreOf(Window("game"), "map"));
        Frames(30);
        Utils::URect<float> world;
        ASSERT_TRUE(DrawnWorldRect(dynamic_cast<Core::Node*>(Hero()->getOwner()), world));
        const PixelRect hero = OnScreen(Map(), world);
        const DisplayCover cover = DisplayCover::Of(Window("game"));
        EXPECT_LT(hero.Width(), 120) << where << ": the overview shows the level from afar";
        EXPECT_EQ("", DisplayCover::Under(cover.pad, hero)) << where << ": the hero " << Text(hero);
        EXPECT_EQ("", DisplayCover::Under(cover.strip, hero)) << where << ": the hero " << Text(hero);
        Tap(CentreOf(Window("game"), "map"));
        Frames(30);
    }

    std::string m_Fault;
    int m_nWatched = 0;
};

TEST_F(TheTower, ClimbedPlankByPlankWhatLiesWithinReachAboveShowsBelowTheStrip)
{
    ASSERT_NO_FATAL_FAILURE(EnterTheTower());
    ASSERT_NO_FATAL_FAILURE(ExpectTheHeroClearInTheOverview("at the foot of the tower"));
    // Up the zigzag: where each plank overlaps the next one up, and that plank's height.
    const struct
    {
        float fX, fAbove;
    } steps[] = {{448.0f, 160.0f}, {448.0f, 288.0f}, {512.0f, 416.0f}, {512.0f, 544.0f}, {512.0f, 672.0f}};
    for (const auto& step : steps) {
        ASSERT_TRUE(WalkWatching(step.fX)) << Where();
        // A look around before the jump, as a player takes it.
        FramesWatching([] { return false; }, 30);
        ASSERT_TRUE(ClimbWatching(step.fAbove)) << "no way up to the plank at " << step.fAbove << ": " << Where();
    }
    // Along the fifth plank to its right end, down onto the fourth, along it
    // to where the lift comes up, and up with the lift to the top floor.
    ASSERT_TRUE(WalkWatching(600.0f)) << Where();
    ASSERT_TRUE(FramesWatching([] { return OnTheGround(); }, 120)) << Where();
    ASSERT_TRUE(WalkWatching(920.0f)) << Where();
    ASSERT_TRUE(FramesWatching([] { return HeroAt().y >= 766.0f && OnTheGround(); }, 600))
        << "the lift did not carry the hero up: " << Where();
    EXPECT_EQ("", m_Fault);
    EXPECT_GT(m_nWatched, 600);

    // On the top floor, beside the chest and then beside the door.
    const float fChest = ObjectLayerRoot()->getChild(Utils::String("chest-1"))->getPosition().x;
    const float fDoor = ObjectLayerRoot()->getChild(Utils::String("door-1"))->getPosition().x;
    ASSERT_TRUE(WalkTo(fChest - 40.0f)) << Where();
    ASSERT_TRUE(GrabScreen());
    ExpectBesideTheHeroClearOfTheStrip("beside the chest");
    ASSERT_TRUE(WalkTo(fDoor - 40.0f)) << Where();
    ASSERT_TRUE(GrabScreen());
    ExpectBesideTheHeroClearOfTheStrip("beside the door");
    ASSERT_NO_FATAL_FAILURE(ExpectTheHeroClearInTheOverview("on the top floor"));
}

// ---- the fifth boss ----

const int BOSS5_CHAPTER = 4; // from 0
// By the left wall the hero is out of the way of the boss's dashes and glides.
const float BOSS5_SHELTER = 20.0f;

class FifthBoss : public ShippedGame::BossPlay
{
};

TEST_F(FifthBoss, boss5_IsNeverUnderTheStripThroughItsGlidesAndDashes)
{
    ASSERT_NO_FATAL_FAILURE(EnterBossStage(BOSS5_CHAPTER, true));
    Core::TiledMap* const map = Scene()->GetTiledMap();
    std::string fault;
    float fHighest = 0.0f;
    int nDashFrames = 0;
    ShippedGame::Leap leap;
    // Two rounds of its cycle: glide, volley, wind-up, five dashes.
    const FightResult fight = Fight(
        [&] {
            const Vozurur::Boss* const boss = TheBoss();
            Core::Entity* const figure = boss ? boss->getSkin() : nullptr;
            if (figure && boss->getHP() > 0) {
                const PixelRect drawn = OnScreen(map, figure->getWorldRect());
                const std::string under = DisplayCover::Under(DisplayCover::Of(Window("game")).strip, drawn);
                if (!under.empty() && fault.empty())
                    fault = "the boss " + Text(drawn) + " in \"" + BossState() + "\" at " +
                            std::to_string(int(BossAt().x)) + ", " + std::to_string(int(BossAt().y)) + " under " +
                            under + "; " + Where();
                fHighest = std::max(fHighest, BossAt().y);
                nDashFrames += BossState() == "attack1";
            }
            return Dodging(Towards(BOSS5_SHELTER, 6.0f), leap);
        },
        40 * SECOND, [] { return false; });
    EXPECT_EQ("", fault);
    EXPECT_FALSE(HeroDown()) << fight.Describe();
    EXPECT_GE(fHighest, 140.0f) << "the boss never went up high";
    EXPECT_GT(nDashFrames, 4 * SECOND) << "the boss dashed for " << nDashFrames << " frames";
}
} // namespace
