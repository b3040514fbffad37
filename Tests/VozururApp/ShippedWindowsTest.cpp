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
#include "ShippedWindowCases.h"

namespace {

using namespace GameApp;

const u64 PROBE_TOUCH = 7;
// The languages of the language table: English, French, Spanish, Simplified Chinese.
const u32 LANGUAGES[] = {0, 1, 6, 13};

Core::FuiResponder* ResponderOf(const Core::Node* node)
{
    return static_cast<Core::FuiResponder*>(node->findComponent(Utils::String("Core.FuiResponder"), false));
}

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


class ShippedWindows : public WindowsInTheirScenes
{
protected:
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

    std::set<std::string> visited;
    std::map<std::string, std::string> captions; // language key, a window showing it
    for (const std::string& key : WindowKeys()) {
        const std::string windowName = key.substr(key.find('~') + 1);
        SCOPED_TRACE(key);
        visited.insert(key);
        const WindowCase c = CaseOf(key.c_str());
        Core::FuiWindow* const window = OpenWindow(c);
        ASSERT_NE(nullptr, window);
        Core::CScene* const current = Core::Director::getInstance()->GetCurrentScene();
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
    for (const WindowCase& c : WindowCases())
        EXPECT_EQ(1u, visited.count(c.key)) << c.key << " is no window of the project";

    Core::LanguagePack* const pack = Core::LanguagePack::getInstance();
    for (const u32 language : LANGUAGES) {
        ASSERT_EQ(0u, pack->Load(language)) << language;
        for (const auto& caption : captions)
            EXPECT_FALSE(pack->GetString(Utils::String(caption.first.c_str())).empty())
                << "language " << language << " has no text for " << caption.first << " (" << caption.second << ")";
    }
    pack->Load(0);
}

