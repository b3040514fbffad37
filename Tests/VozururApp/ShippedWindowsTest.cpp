// Every window the game ships, shown alone in its scene with its real
// delegate, on the default layout: what the delegate binds takes a touch at
// its middle (the window manager's hit test, through the input device) and
// nothing drawn above it takes that point or hides it; it lies on the screen
// and inside the view it is placed in; a button shows what it does (a caption
// or a drawn picture, of three colours or more). The controls the delegate
// shows by name (labels, bars, the pad) are not hidden either. The language
// table holds every language's text.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Engine/Director/core_Director.h"
#include "Engine/Director/core_GameProjectFile.h"
#include "Engine/Director/core_Scene.h"
#include "Engine/Input/core_InputDelegate.h"
#include "Engine/Input/core_iOSInput.h"
#include "Engine/Render2D/core_IClipArea2D.h"
#include "Engine/Scene/core_Entity2D.h"
#include "Engine/Scene/core_HandlersMgr.h"
#include "Engine/Scene/core_Node.h"
#include "Engine/UI/core_FuiButton.h"
#include "Engine/UI/core_FuiManager.h"
#include "Engine/UI/core_FuiResponder.h"
#include "Engine/UI/core_FuiSimpleButton.h"
#include "Engine/UI/core_FuiWindow.h"
#include "Engine/UI/core_FuiWindowLayer.h"
#include "Engine/Visual2D/core_Sprite.h"
#include "Engine/Visual2D/core_TextLabel.h"
#include "Tier0/Core/core_LanguagePack.h"
#include "Vozurur/Game/voz_HeroData.h"
#include "Vozurur/Services/voz_GameSettings.h"
#include "Vozurur/Services/voz_LevelTable.h"
#include "Vozurur/Windows/voz_WindowBinding.h"
#include "Vozurur/Windows/voz_wd_customs_map.h"
#include "../Vozurur/GameFixtures.h"
#include "PictureColours.h"
#include "StartedGame.h"

namespace {

using namespace GameApp;

// Under this opacity a drawn piece hides nothing.
const float SEE_THROUGH = 0.02f;
const u64 PROBE_TOUCH = 7;
const int SETTLE_FRAMES = 120;
// The languages of the language table: English, French, Spanish, Simplified Chinese.
const u32 LANGUAGES[] = {0, 1, 6, 13};

// An area in engine units, y up; empty when nothing is known of it.
struct Area
{
    float left = 0.0f, bottom = 0.0f, right = 0.0f, top = 0.0f;
    bool known = false;

    float midX() const { return (left + right) / 2.0f; }
    float midY() const { return (bottom + top) / 2.0f; }
    bool contains(float x, float y) const { return known && left <= x && x <= right && bottom <= y && y <= top; }
    // Half a unit of slack for rounding.
    bool within(const Area& outer) const
    {
        return known && outer.known && left >= outer.left - 0.5f && right <= outer.right + 0.5f &&
               bottom >= outer.bottom - 0.5f && top <= outer.top + 0.5f;
    }
    bool overlaps(const Area& other) const
    {
        return known && other.known && left < other.right && other.left < right && bottom < other.top &&
               other.bottom < top;
    }
    std::string text() const
    {
        std::ostringstream out;
        out << "(" << left << ", " << bottom << ") - (" << right << ", " << top << ")";
        return out.str();
    }
};

Area FromWorldRect(const Utils::URect<float>& rect)
{
    Area area;
    area.left = rect.left;
    area.right = rect.right;
    area.bottom = rect.top; // a world rectangle keeps the smallest y in top
    area.top = rect.bottom;
    area.known = area.right > area.left && area.top > area.bottom;
    return area;
}

const Core::FuiControl* ControlOf(const Core::Node* node)
{
    return node->isControl() ? dynamic_cast<const Core::FuiControl*>(node) : nullptr;
}

// What a node covers on the screen: a control's screen rectangle, else the
// rectangle its entity draws.
Area AreaOf(Core::Node* node)
{
    if (const Core::FuiControl* const control = ControlOf(node)) {
        const Core::FuiRect& rect = control->GetScreenRect();
        Area area;
        area.left = rect.left;
        area.bottom = rect.bottom;
        area.right = rect.right;
        area.top = rect.top;
        area.known = rect.right > rect.left && rect.top > rect.bottom;
        return area;
    }
    Core::Entity* const entity = node->getAttachedObject();
    return entity ? FromWorldRect(entity->getWorldRect()) : Area();
}

Core::FuiResponder* ResponderOf(const Core::Node* node)
{
    return static_cast<Core::FuiResponder*>(node->findComponent(Utils::String("Core.FuiResponder"), false));
}

std::string NameOf(const Core::Node* node)
{
    return node ? std::string(node->getName().c_str()) : std::string("(none)");
}

// One window as the 2D pipeline draws it: its layers in order, in each the
// nodes depth first (a node's entity, then its children in name order),
// hidden subtrees and what a clipping control cuts away left out. Every node
// also gets its place in that order and the end of its subtree, so what is
// drawn above a node is what comes after its subtree.
class WindowDrawing
{
public:
    struct Piece
    {
        Core::Node* node;
        Area area;
        float alpha;
    };

    explicit WindowDrawing(Core::FuiWindow* window)
    {
        Area everything;
        everything.left = everything.bottom = -1e9f;
        everything.right = everything.top = 1e9f;
        everything.known = true;
        for (Core::FuiWindowLayer* const layer : window->GetLayers())
            walk(layer, everything, true);
    }

    const std::vector<Piece>& pieces() const { return m_Pieces; }
    const std::vector<Core::Node*>& nodes() const { return m_Order; }
    bool isDrawn(const Core::Node* node) const { return m_Drawn.count(node) != 0; }
    bool isInside(const Core::Node* node, const Core::Node* root) const
    {
        const auto at = m_Place.find(node), span = m_Place.find(root);
        return at != m_Place.end() && span != m_Place.end() && at->second.first >= span->second.first &&
               at->second.first < span->second.second;
    }
    bool isDrawnAbove(const Core::Node* node, const Core::Node* below) const
    {
        const auto at = m_Place.find(node), span = m_Place.find(below);
        return at != m_Place.end() && span != m_Place.end() && at->second.first >= span->second.second;
    }
    // The first piece drawn above the node (outside its subtree) that is not
    // see-through and covers the point; null for none.
    const Piece* coverAt(const Core::Node* node, float x, float y) const
    {
        for (const Piece& piece : m_Pieces)
            if (isDrawnAbove(piece.node, node) && piece.alpha > SEE_THROUGH && piece.area.contains(x, y))
                return &piece;
        return nullptr;
    }
    // The first node of that name, depth first; null for none.
    Core::Node* find(const std::string& name) const
    {
        for (Core::Node* const node : m_Order)
            if (NameOf(node) == name)
                return node;
        return nullptr;
    }

private:
    void walk(Core::Node* node, Area clip, bool bDrawn)
    {
        const size_t place = m_Order.size();
        m_Order.push_back(node);
        bDrawn = bDrawn && node->isVisible();
        if (bDrawn) {
            const Core::IClipArea2D* const area = node->isControl() ? dynamic_cast<const Core::IClipArea2D*>(node) : nullptr;
            // A control wholly outside the clip is left out with all it holds
            // (by the 2D pipeline's own test: one of no area bounds nothing).
            const Utils::URect<float> clipArea(clip.left, clip.bottom, clip.right, clip.top);
            if (area && Core::IClipArea2D::IsCulledBy(clipArea, area->GetClipArea()))
                bDrawn = false;
            else if (area && area->IsClipping())
                clip = FromWorldRect(area->GetClipArea());
        }
        if (bDrawn) {
            m_Drawn.insert(node);
            Core::Entity2D* const entity = dynamic_cast<Core::Entity2D*>(node->getAttachedObject());
            if (entity && entity->isVisible()) {
                Area drawn = FromWorldRect(entity->getWorldRect());
                drawn.left = std::max(drawn.left, clip.left);
                drawn.bottom = std::max(drawn.bottom, clip.bottom);
                drawn.right = std::min(drawn.right, clip.right);
                drawn.top = std::min(drawn.top, clip.top);
                drawn.known = drawn.right > drawn.left && drawn.top > drawn.bottom;
                if (drawn.known)
                    m_Pieces.push_back(Piece{node, drawn, entity->getColor().a});
            }
        }
        for (Core::Node* const child : node->getChildNodes())
            walk(child, clip, bDrawn);
        m_Place[node] = {place, m_Order.size()};
    }

    std::vector<Core::Node*> m_Order;
    std::map<const Core::Node*, std::pair<size_t, size_t>> m_Place;
    std::set<const Core::Node*> m_Drawn;
    std::vector<Piece> m_Pieces;
};

// A picture that says something: a drawn one, not a plate of one or two
// colours (a picture from elsewhere than a texture file is taken as drawn).
bool IsDrawnPicture(const Core::Entity* entity)
{
    const std::string file = dynamic_cast<const Core::Sprite*>(entity) ? entity->getFileName().c_str() : "";
    if (file.empty())
        return false;
    const bool bTexture = file.size() > 4 && file.compare(file.size() - 4, 4, ".tex") == 0;
    return !bTexture || ShippedGame::ColoursOf(file) >= ShippedGame::PICTURE_COLOURS;
}

// A button shows what it does: a text that is not empty, or a drawn picture of
// its own (not its frame, not its background, not its parts named with '#'),
// somewhere in it and not drawn over at its middle by anything drawn later (its
// own parts included); a node that carries a drawn picture is a picture button.
bool ShowsWhatItDoes(Core::Node* control, const WindowDrawing& drawing)
{
    const Core::FuiView* const view = dynamic_cast<const Core::FuiView*>(control);
    if (!view && IsDrawnPicture(control->getAttachedObject()))
        return true;
    const Core::FuiSimpleButton* const simple = dynamic_cast<const Core::FuiSimpleButton*>(control);
    const Core::Entity* const frame = view ? view->GetFrameEntity() : nullptr;
    const Core::Entity* const background = simple ? simple->GetBackground() : nullptr;
    const std::vector<WindowDrawing::Piece>& pieces = drawing.pieces();
    for (size_t i = 0; i < pieces.size(); ++i) {
        const WindowDrawing::Piece& piece = pieces[i];
        if (!drawing.isInside(piece.node, control) || piece.alpha <= SEE_THROUGH)
            continue;
        Core::Entity* const entity = piece.node->getAttachedObject();
        const Core::TextLabel* const label = dynamic_cast<const Core::TextLabel*>(entity);
        const bool bText = label && label->getShownText().find_first_not_of(" ") != std::string::npos;
        const bool bOwnLook = entity == frame || entity == background || NameOf(piece.node)[0] == '#';
        const bool bPicture = !label && !bOwnLook && IsDrawnPicture(entity);
        if (!bText && !bPicture)
            continue;
        bool bCovered = false;
        for (size_t j = i + 1; j < pieces.size() && !bCovered; ++j)
            bCovered = pieces[j].alpha > SEE_THROUGH && pieces[j].area.contains(piece.area.midX(), piece.area.midY());
        if (!bCovered)
            return true;
    }
    return false;
}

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

template <size_t N> std::vector<const char*> Names(const char* const (&names)[N], std::vector<const char*> more = {})
{
    more.insert(more.begin(), names, names + N);
    return more;
}

std::vector<WindowCase> WindowCases()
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

class ShippedWindows : public StartedGame
{
protected:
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

    // A touch that goes down at a point in engine units, through the input
    // device as the platform hands it over; the responders that took it, in
    // the order they took it. The finger then lifts and the calls its end
    // made are skipped, so nothing of the game runs.
    std::vector<Core::Node*> TouchAt(Core::CScene* scene, float x, float y)
    {
        Core::InputDelegate* const view = Core::iOSInput::getInstance()->GetView();
        // The view's points map onto engine units by scale and offset: invert that.
        const Math::Vector3 origin = view->MapToGL(0.0f, 0.0f);
        const Math::Vector3 unit = view->MapToGL(1.0f, 1.0f);
        const float viewX = (x - origin.x) / (unit.x - origin.x);
        const float viewY = (y - origin.y) / (unit.y - origin.y);
        view->TouchBegan(PROBE_TOUCH, viewX, viewY);
        std::vector<Core::Node*> taken;
        const Core::FuiManager* const manager = scene->GetWindowManager();
        for (u32 i = 0; i < Core::FuiManager::TOUCH_LIST_COUNT; ++i)
            for (const Core::FuiManager::FocusEntry& entry : manager->GetFocusList(i))
                taken.push_back(dynamic_cast<Core::Node*>(entry.m_pResponder->getOwner()));
        view->TouchEnded(PROBE_TOUCH, viewX, viewY);
        // A removal skips what its target posted so far.
        for (Core::Node* const node : taken)
            Core::HandlersMgr::getInstance()->RemoveTarget(u64(reinterpret_cast<uintptr_t>(node)));
        return taken;
    }

    // The faults of one control, empty when there are none.
    std::vector<std::string> CheckControl(Core::CScene* scene, const WindowDrawing& drawing, Core::Node* control,
                                          const Area& screen, bool bTouchable, bool bBackdrop)
    {
        std::vector<std::string> faults;
        const std::string name = NameOf(control);
        const Area area = AreaOf(control);
        if (!area.known) {
            faults.push_back(name + " has no area on the screen");
            return faults;
        }
        if (!area.within(screen))
            faults.push_back(name + " " + area.text() + " is not inside the screen " + screen.text());
        for (Core::Node* parent = control->getParentNode(); parent; parent = parent->getParentNode()) {
            const Core::FuiView* const view = dynamic_cast<const Core::FuiView*>(parent);
            if (!view || dynamic_cast<const Core::FuiWindowLayer*>(parent) || dynamic_cast<const Core::FuiWindow*>(parent))
                continue;
            // A holder smaller than what it holds (a list cell's) places it and is no panel.
            const Area holder = AreaOf(parent);
            const bool bPanel = holder.right - holder.left >= area.right - area.left && holder.top - holder.bottom >= area.top - area.bottom;
            if (bPanel && !area.within(holder))
                faults.push_back(name + " " + area.text() + " is not inside the view it is placed in, " +
                                 NameOf(parent) + " " + AreaOf(parent).text());
            break;
        }

        // Where to look: the middle, or for a backdrop a point of it nothing lies over.
        float x = area.midX(), y = area.midY();
        if (bBackdrop && !FreePointOf(drawing, control, area, screen, x, y)) {
            faults.push_back(name + " is a backdrop with no free point left");
            return faults;
        }
        if (const WindowDrawing::Piece* const cover = drawing.coverAt(control, x, y))
            faults.push_back(name + " is hidden at its middle by " + NameOf(cover->node) + ", drawn above it");
        if (!bTouchable)
            return faults;

        const std::vector<Core::Node*> taken = TouchAt(scene, x, y);
        bool bTaken = false;
        for (Core::Node* const node : taken) {
            bTaken = bTaken || node == control;
            if (drawing.isDrawnAbove(node, control))
                faults.push_back(name + ": the touch at its middle is taken by " + NameOf(node) + ", drawn above it");
        }
        if (!bTaken)
            faults.push_back(name + " does not take a touch at its middle");
        return faults;
    }

    // A point of the backdrop over which nothing else of the window is drawn
    // or takes touches.
    static bool FreePointOf(const WindowDrawing& drawing, Core::Node* backdrop, const Area& area, const Area& screen,
                            float& x, float& y)
    {
        const int STEPS = 24;
        for (int i = 1; i < STEPS; ++i) {
            for (int j = 1; j < STEPS; ++j) {
                const float px = area.left + (area.right - area.left) * float(i) / STEPS;
                const float py = area.bottom + (area.top - area.bottom) * float(j) / STEPS;
                if (!screen.contains(px, py))
                    continue;
                bool bFree = true;
                for (const WindowDrawing::Piece& piece : drawing.pieces()) {
                    const bool bOther = piece.node != backdrop && !drawing.isInside(backdrop, piece.node);
                    if (bOther && piece.alpha > SEE_THROUGH && piece.area.contains(px, py) &&
                        (drawing.isDrawnAbove(piece.node, backdrop) || drawing.isInside(piece.node, backdrop))) {
                        bFree = false;
                        break;
                    }
                }
                if (bFree) {
                    x = px;
                    y = py;
                    return true;
                }
            }
        }
        return false;
    }

    static bool ShowsAll(Core::FuiWindow* window, const std::vector<const char*>& names)
    {
        const WindowDrawing drawing(window);
        for (const char* name : names)
            if (!drawing.isDrawn(drawing.find(name)))
                return false;
        return true;
    }

    const GameFixtures::LevelChoiceScope m_LevelChoice;
    u32 m_nSavedReliveCoins = 0;
    u32 m_nSavedStageStars = 0;
    bool m_bSavedKey = false;
};

bool IsBound(const Core::Node* node)
{
    const Core::FuiResponder* const responder = ResponderOf(node);
    return responder && (responder->GetCallback(Vozurur::EVENT_CLICK) || responder->GetCallback(Vozurur::EVENT_DRAG) ||
                         responder->GetCallback(Vozurur::EVENT_PAGE_CHANGE));
}

// A node whose click does nothing: a tap on it only stays in its window (a
// panel's background, the stage map's picture).
bool IsCatcher(const Core::Node* node)
{
    const Core::FuiResponder* const responder = ResponderOf(node);
    const Utils::CFuncPtrWrapper* const click = responder ? responder->GetCallback(Vozurur::EVENT_CLICK) : nullptr;
    const Utils::CFunctionPtr* const callback = click ? click->getCallback() : nullptr;
    if (dynamic_cast<const Utils::CFunctionPtrImpl<Vozurur::BackgroundCatcher>*>(callback))
        return true;
    const auto* const map = dynamic_cast<const Utils::CFunctionPtrImpl<Vozurur::wd_customs_map>*>(callback);
    return map && map->getMethod() == &Vozurur::wd_customs_map::onMapTouched;
}

} // namespace

TEST_F(ShippedWindows, WhatEachDelegateBindsOrShowsTakesItsTouchesAndIsNeitherHiddenNorOffTheScreen)
{
    Vozurur::GameSettings()->SetBool(Utils::String("first"), false); // no stage starts by itself
    ASSERT_EQ(0u, Start());
    const Core::GameProjectFile* const project = Core::GameProjectFile::getInstance();
    ASSERT_EQ(1024, project->GetViewSize().width);
    ASSERT_EQ(768, project->GetViewSize().height);

    std::map<std::string, WindowCase> cases;
    for (const WindowCase& c : WindowCases())
        cases[c.key] = c;
    std::set<std::string> visited;
    std::map<std::string, std::string> captions; // language key, a window showing it
    for (const char* sceneName : {"main", "game", "customs"}) {
        const auto scene = project->GetScenes().find(Utils::String(sceneName));
        ASSERT_NE(project->GetScenes().end(), scene) << sceneName;
        for (const auto& file : scene->second->m_Windows) {
            const std::string windowName = file.first.c_str();
            const std::string key = std::string(sceneName) + "~" + windowName;
            SCOPED_TRACE(key);
            visited.insert(key);
            const WindowCase& c = cases[key];
            if (c.before)
                c.before();
            Core::CScene* const current = EnterScene(sceneName);
            ASSERT_NE(nullptr, current);
            current->SwitchWindow(Utils::String(windowName.c_str()));
            Frames(3);
            if (c.after)
                c.after();
            Core::FuiWindow* const window = current->FindWindow(Utils::String(windowName.c_str()));
            ASSERT_NE(nullptr, window);
            // The window's own animations show what they show (the stars one by one).
            for (int i = 0; i < SETTLE_FRAMES && !ShowsAll(window, c.shown); ++i)
                Frames(1);
            ASSERT_EQ(window, current->GetTopWindow());
            ASSERT_NE(nullptr, window->GetDelegate());

            const WindowDrawing drawing(window);
            Area screen;
            screen.right = window->GetSize().width;
            screen.top = window->GetSize().height;
            screen.known = true;

            // What the delegate bound, found on the nodes themselves; what it shows, by name.
            std::vector<Core::Node*> bound;
            for (Core::Node* const node : drawing.nodes())
                if (IsBound(node) && drawing.isDrawn(node) && AreaOf(node).overlaps(screen))
                    bound.push_back(node);
            std::vector<Core::Node*> shown;
            for (const char* name : c.shown) {
                Core::Node* const node = drawing.find(name);
                EXPECT_NE(nullptr, node) << name << " is not in the window";
                if (!node)
                    continue;
                EXPECT_TRUE(drawing.isDrawn(node)) << name << " is not shown";
                if (std::find(bound.begin(), bound.end(), node) == bound.end())
                    shown.push_back(node);
            }
            EXPECT_FALSE(bound.empty() && shown.empty() && windowName != "start") << "nothing to check";

            std::vector<Core::Node*> checked = bound;
            checked.insert(checked.end(), shown.begin(), shown.end());
            for (Core::Node* const node : checked) {
                const bool bBound = std::find(bound.begin(), bound.end(), node) != bound.end();
                const Core::FuiControl* const control = ControlOf(node);
                // A disabled control does not take touches by design (a locked stage, the pad).
                const bool bTouchable = bBound && (!control || control->IsEnabled());
                // A bound area that other checked controls lie on is a backdrop.
                const Area area = AreaOf(node);
                const float fScreenShare = (area.right - area.left) * (area.top - area.bottom) / (screen.right * screen.top);
                bool bBackdrop = bBound && (fScreenShare > 0.9f || IsCatcher(node));
                for (Core::Node* const other : checked)
                    if (other != node && !drawing.isInside(node, other) && AreaOf(other).within(area))
                        bBackdrop = bBound;
                for (const std::string& fault : CheckControl(current, drawing, node, screen, bTouchable, bBackdrop))
                    ADD_FAILURE() << fault;
                const bool bButton = (bBound && !bBackdrop) || dynamic_cast<const Core::FuiButton*>(node);
                EXPECT_TRUE(!bButton || ShowsWhatItDoes(node, drawing))
                    << NameOf(node) << " has no caption or picture that says what it does";
            }

            // No text is drawn over, none shows a key in place of its text; captions
            // come from the language table.
            const std::vector<WindowDrawing::Piece>& pieces = drawing.pieces();
            for (size_t i = 0; i < pieces.size(); ++i) {
                const WindowDrawing::Piece& piece = pieces[i];
                const Core::TextLabel* const label = dynamic_cast<const Core::TextLabel*>(piece.node->getAttachedObject());
                if (!label)
                    continue;
                for (size_t j = i + 1; j < pieces.size(); ++j)
                    EXPECT_FALSE(pieces[j].alpha > SEE_THROUGH && pieces[j].area.contains(piece.area.midX(), piece.area.midY()))
                        << "the text of " << NameOf(piece.node) << " is drawn over by " << NameOf(pieces[j].node);
                EXPECT_EQ(std::string::npos, std::string(label->getShownText().c_str()).find('~'))
                    << NameOf(piece.node) << " shows " << label->getShownText().c_str();
                if (!label->getLangTag().empty())
                    captions[label->getLangTag().c_str()] = key;
            }
            if (c.before || c.after)
                current->SwitchWindow(Utils::String("MainWindow"));
        }
    }
    for (const auto& c : cases)
        EXPECT_EQ(1u, visited.count(c.first)) << c.first << " is no window of the project";

    Core::LanguagePack* const pack = Core::LanguagePack::getInstance();
    for (const u32 language : LANGUAGES) {
        ASSERT_EQ(0u, pack->Load(language)) << language;
        for (const auto& caption : captions)
            EXPECT_FALSE(pack->GetString(Utils::String(caption.first.c_str())).empty())
                << "language " << language << " has no text for " << caption.first << " (" << caption.second << ")";
    }
    pack->Load(0);
}

