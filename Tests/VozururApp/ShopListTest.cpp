// The town's equipment shop as a player uses it, through SDL events alone:
// every item of every kind bought with a tap on its "buy" (the list dragged
// to it) shows as its bonus lines exactly what wearing it changes in the hero,
// and the list flicked and let go draws every row in its view in every frame,
// read back from the screen, until it has come to rest and after a tap; a
// flick past either end of the list leaves its rows filling most of the view
// and none of them outside it, in every frame.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "Engine/GameObject/core_GameObject.h"
#include "Engine/Runtime/core_Global.h"
#include "Engine/Runtime/core_Root.h"
#include "Engine/UI/core_FuiScrollView.h"
#include "Engine/UI/core_FuiTableView.h"
#include "Engine/UI/core_FuiView.h"
#include "Engine/Visual2D/core_TextLabel.h"
#include "RenderDevice/rd_RenderContext.h"
#include "Tier0/Core/core_LanguagePack.h"
#include "Tier0/Utils/util_Settings.h"
#include "Vozurur/Game/voz_HeroData.h"
#include "Vozurur/Game/voz_LibVozurur.h"
#include "Vozurur/Windows/voz_ShopItems.h"

#include "TownShop.h"

namespace {

using Vozurur::ShopItems;

const u32 SHOP_GOLDS = 2000000; // more than the whole shop costs
// The list's backdrop (the table's "BackgroundColor"), in bytes.
const int BACKDROP[3] = {217, 194, 153};
// The shop's panel around the list ("##bg"'s "bg"), in bytes.
const int PANEL[3] = {237, 219, 179};
// How far an end of the list may come into its view: a quarter of the view.
const float MOST_PULLED_IN = 0.25f;

// The hero's values a worn item can change.
struct HeroStats
{
    i64 strength, stamina, dexterity, damage, speed;

    static HeroStats Now()
    {
        const Vozurur::HeroData* const hero = Vozurur::HeroData::getInstance();
        return {hero->m_nStrength, hero->m_nStamina, hero->m_nDexterity, hero->m_nDamage, hero->m_nWeaponSpeed};
    }
};

std::string TextOf(const Core::Node* node)
{
    const Core::TextLabel* const label = node ? dynamic_cast<Core::TextLabel*>(node->getAttachedObject()) : nullptr;
    return label ? std::string(label->getShownText().c_str()) : std::string("(no label)");
}

// What a frame shows on the screen, read back from the window's framebuffer:
// a rectangle of engine units, one RGBA pixel a device pixel.
class ScreenArea
{
public:
    ScreenArea(float left, float bottom, float right, float top)
    {
        typedef void (*ReadPixels)(int, int, int, int, unsigned, unsigned, void*);
        typedef void (*GetIntegerv)(unsigned, int*);
        typedef void (*BindFramebuffer)(unsigned, unsigned);
        const unsigned GL_RGBA = 0x1908, GL_UNSIGNED_BYTE = 0x1401, GL_FRAMEBUFFER = 0x8D40,
                       GL_FRAMEBUFFER_BINDING = 0x8CA6, GL_PACK_ALIGNMENT = 0x0D05;
        const auto read = reinterpret_cast<ReadPixels>(SDL_GL_GetProcAddress("glReadPixels"));
        const auto get = reinterpret_cast<GetIntegerv>(SDL_GL_GetProcAddress("glGetIntegerv"));
        const auto bind = reinterpret_cast<BindFramebuffer>(SDL_GL_GetProcAddress("glBindFramebuffer"));
        const auto store = reinterpret_cast<void (*)(unsigned, int)>(SDL_GL_GetProcAddress("glPixelStorei"));
        Rd::RenderContext* const context = Core::__PTR_GLOBAL->pRoot->pDefaultRenderContext;
        if (!read || !get || !bind || !store || !context)
            return;
        m_fScale = context->GetViewportScale();
        m_Origin = context->GetViewportOrigin();
        m_nLeft = int(std::floor(m_Origin.x + left * m_fScale));
        m_nBottom = int(std::floor(m_Origin.y + bottom * m_fScale));
        m_nWidth = int(std::ceil(m_Origin.x + right * m_fScale)) - m_nLeft;
        m_nHeight = int(std::ceil(m_Origin.y + top * m_fScale)) - m_nBottom;
        m_Pixels.assign(size_t(m_nWidth) * size_t(m_nHeight) * 4, 0);
        // The presented frame is in the window's own framebuffer; whatever
        // the engine has bound is put back.
        int nBound = 0;
        get(GL_FRAMEBUFFER_BINDING, &nBound);
        bind(GL_FRAMEBUFFER, 0);
        store(GL_PACK_ALIGNMENT, 1);
        read(m_nLeft, m_nBottom, m_nWidth, m_nHeight, GL_RGBA, GL_UNSIGNED_BYTE, m_Pixels.data());
        bind(GL_FRAMEBUFFER, unsigned(nBound));
    }

    bool isRead() const { return !m_Pixels.empty(); }
    // The pixel at an engine point inside the area: red, green, blue.
    const u8* at(float x, float y) const
    {
        const int px = std::min(std::max(int(std::floor(m_Origin.x + x * m_fScale)) - m_nLeft, 0), m_nWidth - 1);
        const int py = std::min(std::max(int(std::floor(m_Origin.y + y * m_fScale)) - m_nBottom, 0), m_nHeight - 1);
        return &m_Pixels[(size_t(py) * size_t(m_nWidth) + size_t(px)) * 4];
    }
    static std::string Rgb(const u8* p)
    {
        return std::to_string(p[0]) + "," + std::to_string(p[1]) + "," + std::to_string(p[2]);
    }

private:
    float m_fScale = 1.0f;
    Utils::Point<float> m_Origin;
    int m_nLeft = 0, m_nBottom = 0, m_nWidth = 0, m_nHeight = 0;
    std::vector<u8> m_Pixels;
};

bool IsColour(const u8* p, const int colour[3])
{
    for (int i = 0; i < 3; ++i)
        if (std::abs(int(p[i]) - colour[i]) > 6)
            return false;
    return true;
}

bool IsBackdrop(const u8* p)
{
    return IsColour(p, BACKDROP);
}

// A pixel of the cells' texts (dark brown, gold, grey): neither the row's
// white, nor the backdrop.
bool IsText(const u8* p)
{
    return std::min(std::min(p[0], p[1]), p[2]) < 120;
}

// Two drawn rectangles (left, lowest y, right, highest y) share some area.
bool ShareAPlace(const Utils::URect<float>& a, const Utils::URect<float>& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

class ShopList : public ShippedGame::TownShop
{
protected:
    // A later launch with the golds given (the language chosen on the title
    // when one is named), into the town, and its shop opened with the town's
    // "shop" button.
    void OpenTheShop(u32 nGolds, const char* language = nullptr)
    {
        OpenTheShopOver({{"Golds", i32(nGolds)}}, language);
    }

    static Core::FuiScrollView* Scroll() { return Table()->GetScrollView(); }
    // The list's view in engine units.
    static Core::FuiRect ListView() { return Scroll()->GetScreenRect(); }

    // The middle of what a node's entity draws, in engine units.
    static Math::Vector2 MiddleOf(Core::Node* node)
    {
        Core::Entity* const entity = node ? node->getAttachedObject() : nullptr;
        EXPECT_NE(nullptr, entity);
        if (!entity)
            return Math::Vector2(-1.0f, -1.0f);
        const Utils::URect<float> rect = entity->getWorldRect();
        return Math::Vector2((rect.left + rect.right) * 0.5f, (rect.top + rect.bottom) * 0.5f);
    }
    static Math::Vector2 ToView(const Math::Vector2& at)
    {
        return Core::iOSInput::getInstance()->GetView()->GetMapping().MapToUI(at.x, at.y);
    }

    // The bonus lines a cell shows, by the language key of their name
    // ("dam", "spd", "str", "sta", "dex"); a name of no key shows under its text.
    static std::map<std::string, i64> ShownBonuses(u32 nPosition)
    {
        std::map<std::string, std::string> keyOfText;
        for (const char* key : {"dam", "spd", "str", "sta", "dex"})
            keyOfText[Core::LanguagePack::getInstance()->GetString(Utils::String(key)).c_str()] = key;
        std::map<std::string, i64> shown;
        for (const auto& line : {std::make_pair("des1", "property1"), std::make_pair("des2", "property2")}) {
            const std::string value = TextOf(Part(nPosition, line.first));
            const std::string name = TextOf(Part(nPosition, line.second));
            if (value.empty() && name.empty())
                continue;
            const auto key = keyOfText.find(name);
            shown[key != keyOfText.end() ? key->second : name] = std::stoll(value);
        }
        return shown;
    }

    // Waits until the list no longer moves.
    void SettleList()
    {
        Math::Vector2 last = Scroll()->GetContentOffset();
        int nStill = 0;
        for (int i = 0; i < 240 && nStill < 3; ++i) {
            Frames(1);
            const Math::Vector2 now = Scroll()->GetContentOffset();
            nStill = std::fabs(now.y - last.y) < 0.05f && Scroll()->GetVelocity().y == 0.0f ? nStill + 1 : 0;
            last = now;
        }
    }

    // Drags the list (a finger on the rows' names, away from the buttons)
    // until the cell's "buy" lies inside the view with room around it; a drag
    // puts it near the top, so that the next items follow below it.
    void BringIntoView(u32 nPosition)
    {
        for (int nTry = 0; nTry < 12; ++nTry) {
            const Core::FuiRect view = ListView();
            const float fButton = MiddleOf(Part(nPosition, "buy")).y;
            if (fButton > view.bottom + 30.0f && fButton < view.top - 30.0f)
                return;
            const float fWanted = view.top - 70.0f;
            const float fReach = view.top - view.bottom - 60.0f;
            const float fDistance = std::max(std::min(fWanted - fButton, fReach), -fReach);
            const float x = view.left + 160.0f;
            Math::Vector2 at(x, fDistance > 0.0f ? view.bottom + 30.0f : view.top - 30.0f);
            MouseDown(ToView(at));
            Frames(1);
            const int nSteps = int(std::ceil(std::fabs(fDistance) / 60.0f));
            for (int i = 0; i < nSteps; ++i) {
                at.y += fDistance / float(nSteps);
                MouseMove(ToView(at));
                Frames(1);
            }
            // The finger rests before it lifts: the list's speed dies out
            // (12 % a frame) and nothing glides on.
            Frames(30);
            MouseUp(ToView(at));
            SettleList();
        }
        ADD_FAILURE() << "the list does not bring item " << nPosition << " into view";
    }

    // Taps the cell's "buy" and waits for the item to be worn.
    bool Buy(i32 nKind, u32 nPosition)
    {
        BringIntoView(nPosition);
        Tap(ToView(MiddleOf(Part(nPosition, "buy"))));
        const u32 nId = ShopItems::ItemId(nKind, i32(nPosition));
        return FramesUntil([nKind, nId] { return Vozurur::HeroData::getInstance()->m_Equipment[nKind] == nId; }, 30);
    }

    // The statistics the window shows for the hero: the shop's panel, or the
    // hero stats window.
    static void ExpectStatsShown(Core::Node* strength, Core::Node* stamina, Core::Node* dexterity, Core::Node* damage)
    {
        const Vozurur::HeroData* const hero = Vozurur::HeroData::getInstance();
        EXPECT_EQ(std::to_string(hero->m_nStrength), TextOf(strength));
        EXPECT_EQ(std::to_string(hero->m_nStamina), TextOf(stamina));
        EXPECT_EQ(std::to_string(hero->m_nDexterity), TextOf(dexterity));
        EXPECT_EQ(std::to_string(hero->m_nDamage), TextOf(damage));
    }

    // Reads the frame back and checks every row overlapping the list's view
    // (where the row is now, not by any rectangle kept of it): the middle of
    // the part shown is the row, not the backdrop, and its name and price,
    // where they lie mostly inside the view, show text.
    // Also: the rows fill all of the view but what an end pulled in shows, at
    // most a quarter of it, and nothing of a row shows on the panel just
    // outside the view.
    void ExpectEveryShownRowDrawn(const std::string& when)
    {
        const Core::FuiRect view = ListView();
        const float fMargin = 4.0f;
        const ScreenArea screen(view.left, view.bottom - fMargin, view.right, view.top + fMargin);
        ASSERT_TRUE(screen.isRead());
        for (const float y : {view.bottom - fMargin / 2.0f, view.top + fMargin / 2.0f})
            for (float x = view.left + 2.0f; x < view.right - 2.0f; x += 6.0f)
                ASSERT_TRUE(IsColour(screen.at(x, y), PANEL))
                    << when << ": at (" << x << ", " << y << ") outside the list shows " << ScreenArea::Rgb(screen.at(x, y));
        Core::FuiTableView* const table = Table();
        std::vector<bool> shown(table->m_Cells.size(), false);
        float fCovered = 0.0f;
        for (u32 i = 0; i < table->m_Cells.size(); ++i) {
            Core::FuiView* const row = table->GetCellView(i);
            const float bottom = row->getDerivedPosition().y;
            const float top = bottom + table->m_Cells[i].height;
            const float low = std::max(bottom, view.bottom), high = std::min(top, view.top);
            fCovered += std::max(high - low, 0.0f);
            if (high - low < 3.0f)
                continue;
            shown[i] = true;
            if ((bottom + top) / 2.0f < view.bottom || (bottom + top) / 2.0f > view.top)
                ++m_nMiddleOutside;
            if (!m_WasShown.empty() && !m_WasShown[i])
                ++m_nCameIntoView;
            const u8* const middle = screen.at((view.left + view.right) / 2.0f, (low + high) / 2.0f);
            EXPECT_FALSE(IsBackdrop(middle)) << when << ": row " << i << " shows the backdrop " << ScreenArea::Rgb(middle);
            for (const char* part : {"wepname", "wepmoney"}) {
                const Utils::URect<float> text = Part(i, part)->getAttachedObject()->getWorldRect();
                const float textLow = std::max(text.top, view.bottom), textHigh = std::min(text.bottom, view.top);
                if (text.bottom - text.top < 4.0f || textHigh - textLow < 0.6f * (text.bottom - text.top))
                    continue;
                ++m_nTextsRead;
                bool bText = false;
                for (float y = textLow + 1.0f; y < textHigh && !bText; y += 1.0f)
                    for (float x = text.left; x < text.right && !bText; x += 1.0f)
                        bText = IsText(screen.at(x, y));
                EXPECT_TRUE(bText) << when << ": the " << part << " of row " << i << " is not drawn";
            }
        }
        const float fEmpty = (view.top - view.bottom) - fCovered;
        m_fMostEmpty = std::max(m_fMostEmpty, fEmpty);
        EXPECT_LE(fEmpty, MOST_PULLED_IN * (view.top - view.bottom) + 1.0f) << when << ": an end came in that far";
        m_WasShown = shown;
    }

    // A flick at an end of the list, away from it (fDirection +1 pushes the
    // rows up, past the last; -1 down, past the first): a finger on the
    // rows' names moved 90 units a frame for four frames and lifted at
    // speed; every frame is read until the list rests.
    void FlickPastAnEnd(float fDirection, const std::string& which)
    {
        const Core::FuiRect view = ListView();
        Math::Vector2 at(view.left + 160.0f, fDirection > 0.0f ? view.bottom + 40.0f : view.top - 40.0f);
        MouseDown(ToView(at));
        Frames(1);
        for (int i = 0; i < 4; ++i) {
            at.y += fDirection * 90.0f;
            MouseMove(ToView(at));
            Frames(1);
            ExpectEveryShownRowDrawn(which + ", dragged, frame " + std::to_string(i));
        }
        MouseUp(ToView(at));
        Math::Vector2 last = Scroll()->GetContentOffset();
        for (int nStill = 0, i = 0; i < 240 && nStill < 3; ++i) {
            Frames(1);
            ExpectEveryShownRowDrawn(which + ", let go, frame " + std::to_string(i));
            const Math::Vector2 now = Scroll()->GetContentOffset();
            nStill = std::fabs(now.y - last.y) < 0.05f ? nStill + 1 : 0;
            last = now;
        }
    }

    std::vector<bool> m_WasShown;
    float m_fMostEmpty = 0.0f; // the most of the view an end came into
    u32 m_nMiddleOutside = 0;
    u32 m_nCameIntoView = 0;
    u32 m_nTextsRead = 0;
};

} // namespace

TEST_F(ShopList, EveryItemShowsAsItsBonusesWhatBuyingAndWearingItChanges)
{
    // What is read here is the game's, not the picture.
    m_nDrawnFrameInterval = 10;
    ASSERT_NO_FATAL_FAILURE(OpenTheShop(SHOP_GOLDS));
    Vozurur::HeroData* const hero = Vozurur::HeroData::getInstance();
    Core::Node* const panel = Window("shop")->GetControl(Utils::String("state"));
    ASSERT_NE(nullptr, panel);
    auto stat = [panel](const char* name) { return panel->getChild(Utils::String(name)); };

    for (i32 nKind = 0; nKind < ShopItems::KIND_COUNT; ++nKind) {
        // The shop opens on the weapons; a tab's list is made anew.
        if (nKind != ShopItems::KIND_WEAPON) {
            const std::string before = TextOf(Part(0, "wepname"));
            Tap(CentreOf(Window("shop"), ShopItems::TabName(nKind)));
            ASSERT_TRUE(FramesUntil([&before] { return TextOf(Part(0, "wepname")) != before; }, 30));
            SettleList();
        }
        // Nothing of the kind is worn yet but the first weapon.
        const HeroStats bare = HeroStats::Now();
        for (u32 nPosition = 0; nPosition < u32(ShopItems::ITEMS_PER_KIND); ++nPosition) {
            const u32 nId = ShopItems::ItemId(nKind, i32(nPosition));
            SCOPED_TRACE("item " + std::to_string(nId) + " " + TextOf(Part(nPosition, "wepname")));
            if (hero->m_Equipment[nKind] != nId) {
                ASSERT_TRUE(Buy(nKind, nPosition)) << "the item is not worn after its buy";
            }
            const std::map<std::string, i64> shown = ShownBonuses(nPosition);
            const HeroStats worn = HeroStats::Now();
            std::map<std::string, i64> given;
            if (nKind == ShopItems::KIND_WEAPON) {
                // A weapon's damage comes with twice the strength.
                given = {{"dam", worn.damage - 2 * worn.strength}, {"spd", worn.speed}};
                EXPECT_EQ(bare.strength, worn.strength);
                EXPECT_EQ(bare.stamina, worn.stamina);
                EXPECT_EQ(bare.dexterity, worn.dexterity);
            } else {
                for (const auto& change : {std::make_pair("str", worn.strength - bare.strength),
                                           std::make_pair("sta", worn.stamina - bare.stamina),
                                           std::make_pair("dex", worn.dexterity - bare.dexterity)})
                    if (change.second != 0 || shown.count(change.first))
                        given[change.first] = change.second;
                EXPECT_EQ(bare.speed, worn.speed);
            }
            EXPECT_EQ(given, shown) << "the lines shown are what the hero gained";
            EXPECT_FALSE(shown.empty());
            ExpectStatsShown(stat("strength"), stat("stamina"), stat("dexterity"), stat("damage"));
        }
    }

    // The hero stats window, from the town's pause window, shows what was gained.
    Tap(CentreOf(Window("shop"), "back"));
    ASSERT_TRUE(FramesUntil([] { return TopWindowName() == "MainWindow"; }, 60));
    Tap(CentreOf(Window("MainWindow"), "pause"));
    ASSERT_TRUE(FramesUntil([] { return TopWindowName() == "pause"; }, 60));
    Frames(20);
    Tap(CentreOf(Window("pause"), "state"));
    ASSERT_TRUE(FramesUntil([] { return TopWindowName() == "state"; }, 60));
    Core::FuiWindow* const state = Window("state");
    auto shown = [state](const char* name) { return state->GetControl(Utils::String(name)); };
    ExpectStatsShown(shown("strength"), shown("stamina"), shown("dexterity"), shown("damage"));
    EXPECT_EQ(std::to_string(hero->m_nMaxHP), TextOf(shown("health")));
    EXPECT_EQ(std::to_string(hero->m_nCritical), TextOf(shown("critocal")));
}

TEST_F(ShopList, AFlickedListDrawsEveryRowInItsViewInEveryFrameUntilItRestsAndAfterATap)
{
    ASSERT_NO_FATAL_FAILURE(OpenTheShop(0));
    ExpectEveryShownRowDrawn("opened");

    // A finger down low on the rows' names, pushed up 70 units a frame and
    // lifted at speed.
    const Core::FuiRect view = ListView();
    Math::Vector2 at(view.left + 160.0f, view.bottom + 30.0f);
    MouseDown(ToView(at));
    Frames(1);
    for (int i = 0; i < 5; ++i) {
        at.y += 70.0f;
        MouseMove(ToView(at));
        Frames(1);
        ExpectEveryShownRowDrawn("dragged, frame " + std::to_string(i));
    }
    MouseUp(ToView(at));
    m_nCameIntoView = 0;
    m_nMiddleOutside = 0;
    int nGlide = 0;
    for (; nGlide < 200 && (nGlide == 0 || Scroll()->GetVelocity().y != 0.0f); ++nGlide) {
        Frames(1);
        ExpectEveryShownRowDrawn("gliding, frame " + std::to_string(nGlide));
    }
    EXPECT_GT(nGlide, 8) << "the list glides on after the finger is lifted";
    EXPECT_EQ(0.0f, Scroll()->GetVelocity().y) << "and comes to rest";
    EXPECT_GT(m_nCameIntoView, 1u) << "rows came into view while it glided";
    EXPECT_GT(m_nMiddleOutside, 2u) << "rows showed less than their half at the edges";

    for (int i = 0; i < 5; ++i) {
        Frames(1);
        ExpectEveryShownRowDrawn("at rest");
    }
    Tap(ToView(Math::Vector2(view.left + 160.0f, (view.bottom + view.top) / 2.0f)));
    for (int i = 0; i < 5; ++i) {
        Frames(1);
        ExpectEveryShownRowDrawn("after a tap");
    }
    EXPECT_GT(m_nTextsRead, 20u);
}

TEST_F(ShopList, AFlickPastEitherEndLeavesTheRowsFillingTheirViewAndSpringsBack)
{
    ASSERT_NO_FATAL_FAILURE(OpenTheShop(0));
    const Core::FuiRect view = ListView();
    const float fHeight = view.top - view.bottom;
    // The list opens at its first row: a flick down pulls the first row's top edge in.
    const float fFirstTop = Scroll()->GetContentOffset().y;
    FlickPastAnEnd(-1.0f, "past the first row");
    EXPECT_GT(m_fMostEmpty, 10.0f) << "the end was pulled in";
    EXPECT_NEAR(fFirstTop, Scroll()->GetContentOffset().y, 1.5f) << "and sprang back";

    // Down to the last row, then a flick up past it.
    BringIntoView(u32(ShopItems::ITEMS_PER_KIND) - 1);
    BringIntoView(u32(ShopItems::ITEMS_PER_KIND) - 1);
    m_fMostEmpty = 0.0f;
    FlickPastAnEnd(1.0f, "past the last row");
    EXPECT_GT(m_fMostEmpty, 10.0f) << "the end was pulled in";
    EXPECT_LE(m_fMostEmpty, MOST_PULLED_IN * fHeight + 1.0f);
    Core::FuiView* const last = Table()->GetCellView(u32(ShopItems::ITEMS_PER_KIND) - 1);
    EXPECT_NEAR(view.bottom, last->getDerivedPosition().y, 1.5f) << "the last row sprang back to the view's bottom";
}

// Every item of every tab, in English and in Chinese chosen in the options:
// the name, as the real fonts draw it, shares no place with the row's figures
// (the price, the bonus lines) or its buttons, and stays inside its row.
TEST_F(ShopList, EveryRowsNameEndsBeforeItsFiguresAndButtonsInEnglishAndChinese)
{
    m_nDrawnFrameInterval = 10;
    for (const char* language : {ShippedGame::ENGLISH_NAME, ShippedGame::CHINESE_NAME}) {
        SCOPED_TRACE(language);
        ASSERT_NO_FATAL_FAILURE(OpenTheShop(0, language));
        float fWidest = 0.0f;
        for (i32 nKind = 0; nKind < ShopItems::KIND_COUNT; ++nKind) {
            if (nKind != ShopItems::KIND_WEAPON) {
                const std::string before = TextOf(Part(0, "wepname"));
                Tap(CentreOf(Window("shop"), ShopItems::TabName(nKind)));
                ASSERT_TRUE(FramesUntil([&before] { return TextOf(Part(0, "wepname")) != before; }, 30));
            }
            for (u32 nPosition = 0; nPosition < u32(ShopItems::ITEMS_PER_KIND); ++nPosition) {
                const std::string name = TextOf(Part(nPosition, "wepname"));
                SCOPED_TRACE("kind " + std::to_string(nKind) + ", item " + std::to_string(nPosition) + " " + name);
                ASSERT_FALSE(name.empty());
                if (std::string(language) == ShippedGame::CHINESE_NAME) {
                    EXPECT_TRUE(std::any_of(name.begin(), name.end(), [](char c) { return (c & 0x80) != 0; }))
                        << "a Chinese name";
                }
                const Utils::URect<float> shown = Part(nPosition, "wepname")->getAttachedObject()->getWorldRect();
                fWidest = std::max(fWidest, shown.right - shown.left);
                for (const char* other : {"icon", "wepmoney", "des1", "property1", "des2", "property2", "buy", "equip",
                                          "lock", "worn"}) {
                    Core::Node* const part = Part(nPosition, other);
                    ASSERT_NE(nullptr, part) << other;
                    const Utils::URect<float> rect = part->getAttachedObject()->getWorldRect();
                    EXPECT_FALSE(ShareAPlace(shown, rect))
                        << "the name (" << shown.left << " to " << shown.right << ") runs into " << other << " ("
                        << rect.left << " to " << rect.right << ", \"" << TextOf(part) << "\")";
                }
                Core::FuiView* const row = Table()->GetCellView(nPosition);
                const float fLeft = row->getDerivedPosition().x;
                EXPECT_GE(shown.left, fLeft);
                EXPECT_LE(shown.right, fLeft + row->GetSize().width);
            }
        }
        EXPECT_GT(fWidest, 60.0f) << "the names were laid out";
    }
}
