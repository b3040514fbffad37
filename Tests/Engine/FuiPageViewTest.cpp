#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <new>
#include <random>
#include <sstream>
#include <vector>

#include "Component/cu_ComponentService.h"
#include "Component/cu_ValueSet.h"
#include "Engine/Input/core_InputEventArgs.h"
#include "Engine/Render2D/core_TextureAtlas.h"
#include "Engine/Scene/core_AnimationMgr.h"
#include "Engine/Scene/core_HandlersMgr.h"
#include "Engine/UI/core_FuiPageView.h"
#include "Engine/UI/core_FuiResponder.h"
#include "Engine/Visual2D/core_Sprite.h"
#include "ListViewFixtures.h"
#include "UIFixtures.h"

using Core::FuiPageView;
using Core::FuiResponder;
using Core::MouseEventArgs;

namespace {

const Math::ColourValue DIM(0.5f, 0.5f, 0.5f, 1.0f);
const Math::ColourValue LIT(1.0f, 1.0f, 1.0f, 1.0f);
const float TOUCH_Y = 50.0f;

// One touch: down, the finger's x at each move event, up.
struct Gesture
{
    float down;
    std::vector<float> moves;
    float up;
};

std::string Describe(const Gesture& gesture)
{
    std::ostringstream out;
    out << "down " << gesture.down << " moves";
    for (const float x : gesture.moves)
        out << ' ' << x;
    out << " up " << gesture.up;
    return out.str();
}

class PageViewFixture : public ListViewFixtures::ListViewFixture
{
protected:
    void SetUp() override
    {
        ListViewFixture::SetUp();
        Handlers()->Dispatch(); // whatever an earlier test left
        m_nAnimations = Core::AnimationMgr::getInstance()->GetCount();
    }
    void TearDown() override
    {
        Handlers()->Dispatch();
        EXPECT_EQ(Core::AnimationMgr::getInstance()->GetCount(), m_nAnimations) << "a slide outlived its view";
        ListViewFixture::TearDown();
    }

    static Core::HandlersMgr* Handlers() { return Core::HandlersMgr::getInstance(); }

    static std::vector<FuiPageView::SItemInfo> Items(u32 nCount)
    {
        std::vector<FuiPageView::SItemInfo> items(nCount);
        for (FuiPageView::SItemInfo& item : items)
            item.node = Core::Node::create(nullptr, Utils::String("item"));
        return items;
    }

    // A 200 x 100 view at the origin with 100-wide pages resting from x 10.
    FuiPageView* MakeView(u32 nPages, const FuiPageView::SParams& params = FuiPageView::SParams())
    {
        FuiPageView* const view = FuiPageView::Create(Math::Vector2(0.0f, 0.0f), Utils::Dim<float>(200.0f, 100.0f),
                                                      Utils::String("pages"), params, Items(nPages));
        FuiResponder::SetCallback(view, FuiResponder::CB_ITEM_TAPPED, UIFixtures::MakeRecorder(&m_Calls));
        FuiResponder::SetCallback(view, FuiResponder::CB_PAGE_CHANGED, UIFixtures::MakeRecorder(&m_Calls));
        return view;
    }

    static void Play(FuiPageView* view, const Gesture& gesture)
    {
        const Math::Vector3 down(gesture.down, TOUCH_Y, 0.0f);
        MouseEventArgs began(0, 0, MouseEventArgs::PHASE_BEGAN, down, down);
        view->OnTouchBegan(&began);
        Math::Vector3 previous = down;
        for (const float x : gesture.moves) {
            const Math::Vector3 at(x, TOUCH_Y, 0.0f);
            MouseEventArgs moved(0, MouseEventArgs::BUTTON_NONE, MouseEventArgs::PHASE_MOVED, at, previous);
            view->OnTouchMoved(&moved, Core::FuiControl::MOVE_INSIDE);
            previous = at;
        }
        const Math::Vector3 up(gesture.up, TOUCH_Y, 0.0f);
        MouseEventArgs ended(0, 0, MouseEventArgs::PHASE_ENDED, up, previous);
        view->OnTouchEnded(&ended, true, true);
    }

    // Runs frames until the slide has ended.
    static void FinishSlide(FuiPageView* view)
    {
        for (int i = 0; i < 100 && view->IsSliding(); ++i)
            Core::AnimationMgr::getInstance()->Update(0.05f);
        EXPECT_FALSE(view->IsSliding());
    }

    // The parameters of the calls of that id made since the last look.
    std::vector<u64> Params(i32 nId)
    {
        Handlers()->Dispatch();
        std::vector<u64> params;
        for (const UIFixtures::Call& call : m_Calls)
            if (call.id == u64(nId))
                params.push_back(call.param);
        return params;
    }

    void Forget()
    {
        Handlers()->Dispatch();
        m_Calls.clear();
    }

    static float RowX(const FuiPageView* view) { return view->GetContentView()->getPosition().x; }

    static Math::ColourValue DotColour(const FuiPageView* view, u32 nIndex)
    {
        const Core::Node* const dot = view->GetDot(nIndex);
        const Core::Sprite* const sprite = dot ? dynamic_cast<Core::Sprite*>(dot->getAttachedObject()) : nullptr;
        return sprite ? sprite->getColor() : Math::ColourValue(-1.0f, -1.0f, -1.0f, -1.0f);
    }

    static std::vector<Math::ColourValue> DotColours(const FuiPageView* view, u32 nPages)
    {
        std::vector<Math::ColourValue> colours;
        for (u32 i = 0; i < nPages; ++i)
            colours.push_back(DotColour(view, i));
        return colours;
    }

    static std::vector<Math::ColourValue> LitAt(u32 nIndex, u32 nPages)
    {
        std::vector<Math::ColourValue> colours(nPages, DIM);
        colours[nIndex] = LIT;
        return colours;
    }

    std::vector<UIFixtures::Call> m_Calls;
    size_t m_nAnimations = 0;
};

// ---- swipes ----------------------------------------------------------------------

struct SwipeCase
{
    const char* what;
    u32 pages;
    i32 startIndex;
    i32 minPage;
    i32 maxPage;
    Gesture gesture;
    i32 index;             // current index afterwards
    std::vector<u64> page; // callback 10 parameters
    std::vector<u64> taps; // callback 9 parameters
};

// GCC 12 at -O3 takes the vectors inside this table's rows for uninitialised
// where the rows are copied: a false alarm, silenced for this test alone.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
TEST_F(PageViewFixture, SwipesChangeThePageByTheThresholdsAndLimits)
{
    // Defaults: the row follows after 10 units; release beyond 20 more changes page.
    const std::vector<SwipeCase> cases = {
        {"left 30 in steps of 10 slides back", 3, 0, -1, -1, {150, {140, 130, 120}, 120}, 0, {}, {}},
        {"left 40 in steps of 10 turns", 3, 0, -1, -1, {150, {140, 130, 120, 110}, 110}, 1, {1}, {}},
        {"right 40 from index 1 turns back", 3, 1, -1, -1, {50, {60, 70, 80, 90}, 90}, 0, {0}, {}},
        {"exactly the threshold stays", 3, 0, -1, -1, {150, {140}, 120}, 0, {}, {}},
        {"just past the threshold turns", 3, 0, -1, -1, {150, {140}, 119.5f}, 1, {1}, {}},
        {"the last page does not turn on", 3, 2, -1, -1, {150, {140, 100}, 60}, 2, {}, {}},
        {"the first page does not turn back", 3, 0, -1, -1, {50, {60, 100}, 140}, 0, {}, {}},
        {"highest index 2 stops index 2", 5, 2, -1, 2, {150, {140, 100}, 60}, 2, {}, {}},
        {"highest index 2 lets index 1 on", 5, 1, -1, 2, {150, {140, 100}, 60}, 2, {2}, {}},
        {"lowest index 0 lets index 1 back", 5, 1, 0, -1, {50, {60, 100}, 140}, 0, {0}, {}},
        {"lowest index 1 stops index 1", 5, 1, 1, -1, {50, {60, 100}, 140}, 1, {}, {}},
        {"a tap reports the current index", 3, 1, -1, -1, {100, {}, 100}, 1, {}, {1}},
        {"a move of 1 is no tap", 3, 1, -1, -1, {100, {101}, 101}, 1, {}, {}},
        {"a far release with no move turns and taps", 3, 0, -1, -1, {150, {}, 100}, 1, {1}, {1}},
        {"a tap outside the view is no tap", 3, 0, -1, -1, {100, {}, 230}, 0, {}, {}},
        {"no pages: a swipe slides back", 0, 0, -1, -1, {150, {140, 100}, 60}, 0, {}, {}},
    };
    for (const SwipeCase& c : cases) {
        SCOPED_TRACE(c.what);
        FuiPageView* const view = MakeView(c.pages);
        if (c.startIndex)
            view->SetCurrentPage(c.startIndex);
        view->m_nMinPage = c.minPage;
        view->m_nMaxPage = c.maxPage;
        Forget();
        Play(view, c.gesture);
        EXPECT_EQ(view->GetCurrentPageIndex(), c.index);
        EXPECT_EQ(Params(FuiResponder::CB_PAGE_CHANGED), c.page);
        EXPECT_EQ(Params(FuiResponder::CB_ITEM_TAPPED), c.taps);
        FinishSlide(view);
        EXPECT_EQ(RowX(view), 10.0f - 100.0f * float(c.index));
        view->Release();
    }
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

TEST_F(PageViewFixture, ATapOnTheIndicatorReportsTheCurrentPage)
{
    FuiPageView* const view = MakeView(3);
    view->SetCurrentPage(2);
    Forget();
    const Math::Vector3 dot(108.0f, 16.0f, 0.0f); // the third dot
    MouseEventArgs began(0, 0, MouseEventArgs::PHASE_BEGAN, dot, dot);
    MouseEventArgs ended(0, 0, MouseEventArgs::PHASE_ENDED, dot, dot);
    // Through the view's own responder, as the window manager hands touches on.
    FuiResponder* const responder = view->GetResponder();
    ASSERT_NE(responder, nullptr);
    EXPECT_TRUE(responder->HandleTouch(&began));
    EXPECT_TRUE(responder->HandleTouch(&ended));
    EXPECT_EQ(Params(FuiResponder::CB_ITEM_TAPPED), (std::vector<u64>{2}));
    EXPECT_TRUE(Params(FuiResponder::CB_PAGE_CHANGED).empty());
    FinishSlide(view);
    view->Release();
}

TEST_F(PageViewFixture, AnUpAlreadyHandledOrWithoutDownIsNoTap)
{
    FuiPageView* const view = MakeView(3);
    const Math::Vector3 at(100.0f, TOUCH_Y, 0.0f);
    MouseEventArgs stray(0, 0, MouseEventArgs::PHASE_ENDED, at, at);
    EXPECT_FALSE(view->OnTouchEnded(&stray, true, true));
    EXPECT_EQ(stray.m_bHandled, 0);

    MouseEventArgs began(0, 0, MouseEventArgs::PHASE_BEGAN, at, at);
    view->OnTouchBegan(&began);
    MouseEventArgs ended(0, 0, MouseEventArgs::PHASE_ENDED, at, at);
    ended.m_bHandled = 1; // someone above took it
    EXPECT_TRUE(view->OnTouchEnded(&ended, true, true));
    EXPECT_TRUE(Params(FuiResponder::CB_ITEM_TAPPED).empty());
    FinishSlide(view);
    view->Release();
}

// Random page counts, limits, thresholds and move sequences against the rules
// written out plainly: the row starts to follow at the first move at least
// LengthToSlide from the touch-down, and the release compares its distance
// from that point (or from the touch-down) with LengthToChangePage.
TEST_F(PageViewFixture, RandomMoveSequencesFollowTheRules)
{
    std::mt19937 random(20261214u);
    auto pick = [&random](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    int nTurns = 0, nStays = 0, nTaps = 0;
    for (int nCase = 0; nCase < 300; ++nCase) {
        FuiPageView::SParams params;
        params.lengthToSlide = float(pick(0, 30));
        params.lengthToChangePage = float(pick(0, 60));
        const u32 n = u32(pick(0, 6));
        FuiPageView* const view = MakeView(n, params);
        i32 current = n ? pick(0, i32(n) - 1) : 0;
        if (current)
            view->SetCurrentPage(current);
        const i32 minPage = n && pick(0, 1) ? pick(0, i32(n) - 1) : -1;
        const i32 maxPage = n && pick(0, 1) ? pick(0, i32(n) - 1) : -1;
        view->m_nMinPage = minPage;
        view->m_nMaxPage = maxPage;
        Forget();

        std::vector<u64> pages, taps;
        const int nGestures = pick(1, 4);
        for (int g = 0; g < nGestures; ++g) {
            Gesture gesture{float(pick(20, 180)), {}, 0.0f};
            float x = gesture.down;
            for (int m = pick(0, 4); m > 0; --m) {
                x += float(pick(-40, 40));
                gesture.moves.push_back(x);
            }
            gesture.up = x + float(pick(-30, 30) * pick(0, 1));
            SCOPED_TRACE(testing::Message() << "case " << nCase << " gesture " << g << ": " << n << " pages from "
                                            << current << ", limits " << minPage << ".." << maxPage << ", lengths "
                                            << params.lengthToSlide << "/" << params.lengthToChangePage << ", "
                                            << Describe(gesture));
            float from = gesture.down;
            for (const float moveX : gesture.moves)
                if (std::fabs(moveX - gesture.down) >= params.lengthToSlide) {
                    from = moveX;
                    break;
                }
            const float dx = gesture.up - from;
            const bool bMayGoOn = current + 1 < i32(n) && (maxPage == -1 || current < maxPage);
            const bool bMayGoBack = current >= 1 && (minPage == -1 || current > minPage);
            const i32 before = current;
            if (dx < -params.lengthToChangePage && bMayGoOn)
                ++current;
            else if (dx > params.lengthToChangePage && bMayGoBack)
                --current;
            if (current != before)
                pages.push_back(u64(current));
            const bool bInside = gesture.up >= 0.0f && gesture.up <= 200.0f;
            if (gesture.moves.empty() && bInside)
                taps.push_back(u64(current));
            (current != before ? nTurns : nStays)++;

            Play(view, gesture);
            EXPECT_EQ(view->GetCurrentPageIndex(), current);
            Handlers()->Dispatch(); // each gesture ends its own frame
        }
        nTaps += int(taps.size());
        EXPECT_EQ(Params(FuiResponder::CB_PAGE_CHANGED), pages) << "case " << nCase;
        EXPECT_EQ(Params(FuiResponder::CB_ITEM_TAPPED), taps) << "case " << nCase;
        FinishSlide(view);
        EXPECT_EQ(RowX(view), 10.0f - 100.0f * float(current)) << "case " << nCase;
        view->Release();
    }
    // The table reaches every outcome often.
    EXPECT_GT(nTurns, 50);
    EXPECT_GT(nStays, 100);
    EXPECT_GT(nTaps, 20);
}

TEST_F(PageViewFixture, WithoutBounceTheRowStopsAtTheOuterPages)
{
    FuiPageView::SParams params;
    params.bBounced = false;
    struct DragCase
    {
        const char* what;
        u32 pages;
        i32 startIndex;
        float to;   // the finger's x after following from 100
        float rowX; // where the row is then
    };
    const std::vector<DragCase> cases = {
        {"one page, dragged right", 1, 0, 150, 10},
        {"one page, dragged left", 1, 0, 50, -40},
        {"first page, dragged right", 3, 0, 150, 10},
        {"middle page, dragged right", 3, 1, 150, -40},
        {"middle page, dragged left", 3, 1, 50, -140},
        {"last page, dragged left", 3, 2, 50, -190},
        {"last page, dragged right", 3, 2, 150, -140},
    };
    for (const DragCase& c : cases) {
        SCOPED_TRACE(c.what);
        FuiPageView* const view = MakeView(c.pages, params);
        if (c.startIndex)
            view->SetCurrentPage(c.startIndex);
        const Math::Vector3 down(90.0f, TOUCH_Y, 0.0f), follow(100.0f, TOUCH_Y, 0.0f), to(c.to, TOUCH_Y, 0.0f);
        MouseEventArgs began(0, 0, MouseEventArgs::PHASE_BEGAN, down, down);
        view->OnTouchBegan(&began);
        MouseEventArgs first(0, MouseEventArgs::BUTTON_NONE, MouseEventArgs::PHASE_MOVED, follow, down);
        view->OnTouchMoved(&first, Core::FuiControl::MOVE_INSIDE);
        EXPECT_EQ(RowX(view), 10.0f - 100.0f * float(c.startIndex)) << "following starts at the resting place";
        MouseEventArgs second(0, MouseEventArgs::BUTTON_NONE, MouseEventArgs::PHASE_MOVED, to, follow);
        view->OnTouchMoved(&second, Core::FuiControl::MOVE_INSIDE);
        EXPECT_EQ(RowX(view), c.rowX);
        EXPECT_EQ(second.m_bHandled, 0);
        Forget();
        MouseEventArgs ended(0, 0, MouseEventArgs::PHASE_ENDED, follow, to);
        view->OnTouchEnded(&ended, true, true);
        FinishSlide(view);
        view->Release();
    }
}

// ---- the slide -------------------------------------------------------------------

TEST_F(PageViewFixture, ReleaseSlidesTheRowToThePageInTheSlideTime)
{
    FuiPageView::SParams params;
    params.slideDuration = 0.4f;
    FuiPageView* const view = MakeView(3, params);
    Play(view, {150, {140, 100}, 60}); // the row follows to x -30, then slides to -90
    EXPECT_EQ(view->GetCurrentPageIndex(), 1);
    EXPECT_TRUE(view->IsSliding());
    EXPECT_EQ(RowX(view), -30.0f);
    Core::AnimationMgr* const animations = Core::AnimationMgr::getInstance();
    float previous = RowX(view);
    for (int frame = 0; frame < 7; ++frame) { // 0.35 s
        animations->Update(0.05f);
        EXPECT_LT(RowX(view), previous);
        EXPECT_GT(RowX(view), -90.0f);
        previous = RowX(view);
        EXPECT_TRUE(view->IsSliding());
    }
    animations->Update(0.1f);
    EXPECT_EQ(RowX(view), -90.0f);
    EXPECT_EQ(view->GetContentView()->getPosition().y, 0.0f);
    EXPECT_FALSE(view->IsSliding());

    // SlideToPage itself: the same tween, from wherever the row is.
    Forget();
    view->SlideToPage(3);
    EXPECT_TRUE(view->IsSliding());
    EXPECT_EQ(Params(FuiResponder::CB_PAGE_CHANGED), (std::vector<u64>{2}));
    FinishSlide(view);
    EXPECT_EQ(RowX(view), -190.0f);
    view->Release();
}

TEST_F(PageViewFixture, ATouchCutsASlideShortAtTheCurrentPage)
{
    FuiPageView* const view = MakeView(3);
    FuiResponder::SetCallback(view, FuiResponder::CB_TOUCH_DOWN, UIFixtures::MakeRecorder(&m_Calls));
    Play(view, {150, {140, 100}, 60});
    Core::AnimationMgr::getInstance()->Update(0.1f);
    ASSERT_TRUE(view->IsSliding());
    EXPECT_GT(RowX(view), -90.0f);

    const Math::Vector3 at(100.0f, TOUCH_Y, 0.0f);
    MouseEventArgs began(0, 0, MouseEventArgs::PHASE_BEGAN, at, at);
    EXPECT_TRUE(view->OnTouchBegan(&began));
    EXPECT_EQ(began.m_bHandled, 1);
    EXPECT_FALSE(view->IsSliding());
    EXPECT_EQ(RowX(view), -90.0f);
    Forget();
    MouseEventArgs ended(0, 0, MouseEventArgs::PHASE_ENDED, at, at);
    view->OnTouchEnded(&ended, true, true);
    EXPECT_EQ(Params(FuiResponder::CB_TOUCH_DOWN), std::vector<u64>{}) << "no touch-down callback";
    FinishSlide(view);
    EXPECT_EQ(RowX(view), -90.0f);
    view->Release();
}

// ---- layout and dots -------------------------------------------------------------

TEST_F(PageViewFixture, PagesAndDotsAreLaidOutUnderTheView)
{
    FuiPageView* const view = MakeView(3);
    EXPECT_EQ(view->getKind(), u16(0x020C));
    EXPECT_TRUE(view->IsClipping());
    EXPECT_EQ(view->GetContentView()->getName(), Utils::String("content"));
    EXPECT_EQ(view->GetContentView()->GetSize(), Utils::Dim<float>(300.0f, 100.0f));
    EXPECT_EQ(view->GetContentView()->getPosition(), Math::Vector3(10.0f, 0.0f, 0.0f));
    EXPECT_EQ(view->GetContentView()->GetColor().a, 0.0f);
    for (u32 i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        Core::FuiView* const page = view->GetPage(i);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->getName(), Utils::String(i == 0 ? "000" : i == 1 ? "001" : "002"));
        EXPECT_EQ(page->getPosition(), Math::Vector3(50.0f + 100.0f * float(i), 50.0f, 0.0f));
        EXPECT_EQ(page->GetSize(), Utils::Dim<float>(100.0f, 100.0f));
        EXPECT_EQ(page->GetAnchorPoint(), Math::Vector2(0.5f, 0.5f));
        const Core::Node* const item = view->GetItems()[i].node;
        EXPECT_EQ(item->getParentNode(), page->GetContentNode());
        EXPECT_EQ(item->getPosition(), Math::Vector3(50.0f, 50.0f, 0.0f));

        const Core::Node* const dot = view->GetDot(i);
        ASSERT_NE(dot, nullptr);
        EXPECT_EQ(dot->getName(), page->getName());
        EXPECT_EQ(dot->getPosition(), Math::Vector3(76.0f + 16.0f * float(i), 16.0f, 0.0f));
        EXPECT_EQ(dot->getScale(), Math::Vector3(0.3f, 0.3f, 0.3f));
        const Core::Sprite* const sprite = dynamic_cast<Core::Sprite*>(dot->getAttachedObject());
        ASSERT_NE(sprite, nullptr);
        ASSERT_NE(sprite->getImage(), nullptr);
        // The shipped dot, not the stand-in for a missing picture.
        EXPECT_EQ(sprite->getImage()->m_FileName, Utils::String("core/dot.tex"));
        EXPECT_EQ(sprite->getImage()->m_nSize[0], 32);
    }
    EXPECT_EQ(view->GetPage(3), nullptr);
    EXPECT_EQ(DotColours(view, 3), LitAt(0, 3));
    EXPECT_TRUE(view->GetIndicator()->isVisible());

    // A new list starts over: new pages, the first page current, no limits.
    view->SetCurrentPage(2);
    view->m_nMinPage = 0;
    view->SetItems(Items(5));
    EXPECT_EQ(view->GetCurrentPageIndex(), 0);
    EXPECT_EQ(view->m_nMinPage, -1);
    EXPECT_EQ(view->GetDot(0)->getPosition().x, 60.0f);
    EXPECT_EQ(DotColours(view, 5), LitAt(0, 5));
    EXPECT_EQ(view->GetContentView()->GetSize(), Utils::Dim<float>(500.0f, 100.0f));

    view->SetItems({});
    EXPECT_EQ(view->GetContentView()->GetSize(), Utils::Dim<float>(1.0f, 100.0f));
    EXPECT_TRUE(view->GetIndicator()->getChildNodes().empty());
    EXPECT_TRUE(view->GetContentView()->GetContentNode()->getChildNodes().empty());
    view->Release();
}

TEST_F(PageViewFixture, TheLitDotFollowsThePage)
{
    FuiPageView* const view = MakeView(4);
    Play(view, {150, {140, 100}, 60});
    EXPECT_EQ(DotColours(view, 4), LitAt(1, 4));
    view->SetCurrentPage(3);
    EXPECT_EQ(DotColours(view, 4), LitAt(3, 4));
    Play(view, {50, {60, 100}, 140});
    EXPECT_EQ(DotColours(view, 4), LitAt(2, 4));
    FinishSlide(view);

    // Hidden dots: a slide leaves them, a jump still colours them.
    FuiPageView::SParams params = view->GetParams();
    params.bShowIndicator = false;
    view->SetParams(params);
    EXPECT_FALSE(view->GetIndicator()->isVisible());
    view->SlideToPage(1);
    EXPECT_EQ(DotColours(view, 4), LitAt(2, 4));
    FinishSlide(view);
    view->SetCurrentPage(1);
    EXPECT_EQ(DotColours(view, 4), LitAt(1, 4));
    view->Release();
}

TEST_F(PageViewFixture, NewParamsLayThePagesOutAgain)
{
    FuiPageView* const view = MakeView(3);
    view->SetCurrentPage(2);
    FuiPageView::SParams params;
    params.itemSize = 60.0f;
    params.offset = Utils::Point<float>(-5.0f, 3.0f);
    view->SetParams(params);
    for (u32 i = 0; i < 3; ++i) {
        EXPECT_EQ(view->GetPage(i)->getPosition(), Math::Vector3(30.0f + 60.0f * float(i), 50.0f, 0.0f));
        EXPECT_EQ(view->GetPage(i)->GetSize(), Utils::Dim<float>(60.0f, 100.0f));
        EXPECT_EQ(view->GetItems()[i].node->getPosition(), Math::Vector3(50.0f, 50.0f, 0.0f)) << "items stay";
        EXPECT_EQ(view->GetDot(i)->getPosition().x, 76.0f + 16.0f * float(i)) << "dots stay";
    }
    EXPECT_EQ(view->GetContentView()->getPosition(), Math::Vector3(-5.0f, 3.0f, 0.0f));
    EXPECT_EQ(view->GetCurrentPageIndex(), 2);
    EXPECT_EQ(DotColours(view, 3), LitAt(2, 3));
    // The next slide rests on the new layout.
    view->SlideToPage(2);
    FinishSlide(view);
    EXPECT_EQ(view->GetContentView()->getPosition(), Math::Vector3(-65.0f, 3.0f, 0.0f));
    view->Release();
}

// ---- jumps -----------------------------------------------------------------------

TEST_F(PageViewFixture, SetCurrentPageJumpsAndReportsOnlyChanges)
{
    FuiPageView* const view = MakeView(3);
    Forget();
    view->SetCurrentPage(0);
    EXPECT_EQ(RowX(view), 10.0f);
    view->SetCurrentPage(2);
    EXPECT_FALSE(view->IsSliding());
    EXPECT_EQ(RowX(view), -190.0f);
    view->SetCurrentPage(2);
    EXPECT_EQ(Params(FuiResponder::CB_PAGE_CHANGED), (std::vector<u64>{2}));
    view->Release();
}

TEST_F(PageViewFixture, SetCurrentPageRefusesIndexesWithoutAPage)
{
    struct JumpCase
    {
        u32 pages;
        i32 index;
    };
    const std::vector<JumpCase> cases = {
        {3, 3}, {3, -1}, {3, 1000}, {3, std::numeric_limits<i32>::min()}, {0, 0}, {0, 1}, {1, 1},
    };
    for (const JumpCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pages << " pages, index " << c.index);
        FuiPageView* const view = MakeView(c.pages);
        Forget();
        view->SetCurrentPage(c.index);
        EXPECT_EQ(view->GetCurrentPageIndex(), 0);
        EXPECT_EQ(RowX(view), 10.0f);
        EXPECT_EQ(DotColours(view, c.pages), c.pages ? LitAt(0, c.pages) : std::vector<Math::ColourValue>{});
        EXPECT_TRUE(Params(FuiResponder::CB_PAGE_CHANGED).empty());
        // The view still works.
        Play(view, {150, {140, 100}, 60});
        EXPECT_EQ(view->GetCurrentPageIndex(), c.pages > 1 ? 1 : 0);
        FinishSlide(view);
        view->Release();
    }
}

TEST_F(PageViewFixture, SetCurrentPageStopsASlideUnderWay)
{
    FuiPageView* const view = MakeView(4);
    Play(view, {150, {140, 100}, 60}); // sliding to index 1
    Core::AnimationMgr::getInstance()->Update(0.1f);
    ASSERT_TRUE(view->IsSliding());
    view->SetCurrentPage(3);
    EXPECT_FALSE(view->IsSliding());
    for (int frame = 0; frame < 10; ++frame)
        Core::AnimationMgr::getInstance()->Update(0.05f);
    EXPECT_EQ(RowX(view), -290.0f) << "the row stays on the page jumped to";
    EXPECT_EQ(DotColours(view, 4), LitAt(3, 4));
    view->Release();
}

TEST_F(PageViewFixture, AViewDestroyedMidSlideTakesItsSlideAlong)
{
    FuiPageView* const view = MakeView(3);
    Play(view, {150, {140, 100}, 60});
    ASSERT_TRUE(view->IsSliding());
    view->Release();
    Core::AnimationMgr::getInstance()->Update(0.05f);
}

// ---- a view made where a destroyed one was -------------------------------------------

// Page views from a heap of one block: each one made takes the block the one
// before gave back, as the general heap and the slab heap hand a freed block
// to the next allocation of its size. The address sanitizer's heap holds freed
// blocks back, so a test sees the reuse only through a heap of its own.
class OneBlockPageView : public FuiPageView
{
public:
    using FuiPageView::FuiPageView;
    static void* operator new(size_t bytes);
    static void operator delete(void* block, size_t bytes) noexcept;

protected:
    ~OneBlockPageView() override = default;
};

alignas(OneBlockPageView) unsigned char s_PageViewBlock[sizeof(OneBlockPageView)];
bool s_bPageViewBlockTaken = false;

void* OneBlockPageView::operator new(size_t bytes)
{
    if (bytes > sizeof(s_PageViewBlock) || s_bPageViewBlockTaken)
        throw std::bad_alloc();
    s_bPageViewBlockTaken = true;
    return s_PageViewBlock;
}

void OneBlockPageView::operator delete(void* block, size_t) noexcept
{
    if (block == s_PageViewBlock)
        s_bPageViewBlockTaken = false;
}

// A window rebuilt with its scene in one frame, as the stage select is after a
// first boss win: the new page view lies where the old one lay, sets the saved
// page and then the next one. The old view's page change of that frame goes
// with it; the new view's changes reach their callback, else the page it
// turned to is never saved. Targets are addresses, so this failed while a
// removal skipped every call for its address.
TEST_F(PageViewFixture, AViewMadeWhereADestroyedOneWasReportsItsOwnPageChanges)
{
    const auto makeView = [this] {
        FuiPageView* const view = new OneBlockPageView(Utils::String("pages"), Utils::Dim<float>(200.0f, 100.0f),
                                                       FuiPageView::SParams());
        view->SetItems(Items(4));
        FuiResponder::SetCallback(view, FuiResponder::CB_PAGE_CHANGED, UIFixtures::MakeRecorder(&m_Calls));
        return view;
    };
    FuiPageView* const old = makeView();
    old->SetCurrentPage(1);
    Forget(); // reported: the old view is a target of the queue
    old->SetCurrentPage(2);
    const u64 nAddress = u64(reinterpret_cast<uintptr_t>(static_cast<Core::Node*>(old)));
    old->Release();

    FuiPageView* const rebuilt = makeView();
    ASSERT_EQ(nAddress, u64(reinterpret_cast<uintptr_t>(static_cast<Core::Node*>(rebuilt))));
    rebuilt->SetCurrentPage(1);
    rebuilt->SetCurrentPage(2);
    EXPECT_EQ(Params(FuiResponder::CB_PAGE_CHANGED), (std::vector<u64>{1, 2}));
    for (const UIFixtures::Call& call : m_Calls)
        EXPECT_EQ(call.sender, nAddress);
    // A frame later the removal is forgotten, as before.
    Forget();
    rebuilt->SetCurrentPage(3);
    EXPECT_EQ(Params(FuiResponder::CB_PAGE_CHANGED), (std::vector<u64>{3}));
    rebuilt->Release();
}

// ---- made by class name ----------------------------------------------------------

TEST_F(PageViewFixture, MadeByClassNameWithTheStoredValues)
{
    CU::IValueSet values;
    values.add<Utils::String>("Name", "chapters");
    values.add<u32>("ItemSize", 80);
    values.add<Utils::Point<float>>("Offset", Utils::Point<float>(4.0f, 2.0f));
    values.add<float>("LengthToChangePage", 35.0f);
    values.add<float>("LengthToSlide", std::numeric_limits<float>::quiet_NaN()); // refused
    values.add<bool>("Bounced", false);
    values.add<Utils::String>("Template", "ui/chapter.obj");
    CU::Component* const made = CU::ComponentService::getInstance()->CreateObject("Core.FuiPageView", &values);
    FuiPageView* const view = dynamic_cast<FuiPageView*>(made);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getName(), Utils::String("chapters"));
    EXPECT_EQ(view->getKind(), u16(0x020C));
    EXPECT_EQ(view->GetSize(), Utils::Dim<float>(200.0f, 100.0f));
    EXPECT_EQ(view->GetColor().a, 0.0f);
    const FuiPageView::SParams& params = view->GetParams();
    EXPECT_EQ(params.itemSize, 80.0f);
    EXPECT_EQ(params.offset, Utils::Point<float>(4.0f, 2.0f));
    EXPECT_EQ(params.lengthToChangePage, 35.0f);
    EXPECT_EQ(params.lengthToSlide, 10.0f);
    EXPECT_FALSE(params.bBounced);
    EXPECT_TRUE(params.bShowIndicator);
    EXPECT_EQ(params.indicatorY, 16.0f);
    EXPECT_EQ(params.slideDuration, 0.3f);
    EXPECT_EQ(view->GetTemplate(), Utils::String("ui/chapter.obj"));
    EXPECT_TRUE(view->GetItems().empty());
    ASSERT_NE(view->GetResponder(), nullptr);
    EXPECT_EQ(view->GetResponder()->GetResponderType(), u32(FuiResponder::TYPE_ALWAYS));

    const CU::FClass* const descriptor = view->getClass();
    ASSERT_NE(descriptor, nullptr);
    const std::vector<Utils::String> keys = {"Name", "InitVisible", "Pos", "Rot", "Size", "BackgroundColor",
                                             "Offset", "LengthToSlide", "LengthToChangePage", "ItemSize",
                                             "ShowIndicator", "Bounced", "Template"};
    EXPECT_EQ(descriptor->getPropertyKeys(), keys);
    // ItemSize reads back truncated toward zero.
    view->SetParams([&] {
        FuiPageView::SParams p = view->GetParams();
        p.itemSize = 99.9f;
        return p;
    }());
    const CU::TProperty<u32>* const itemSize = descriptor->findProperty<u32>("ItemSize");
    ASSERT_NE(itemSize, nullptr);
    EXPECT_EQ(itemSize->getValue(view), 99u);
    made->Release();
}

} // namespace
