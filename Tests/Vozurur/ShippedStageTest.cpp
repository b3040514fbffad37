// The shipped stages as a player sees them, built by the game mode's level
// builder from the packed content: the hero, the doors, the keys and the
// things are drawn over the tiles (a read-back pixel at each shows the object,
// which hiding the object changes), and the stage display's "map" button,
// pressed through the input device at the default layout, holds the overview
// until it is pressed again, as every layout's zoom pair allows.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Engine/Director/core_GameProjectFile.h"
#include "Engine/Input/core_InputDelegate.h"
#include "Engine/Render2D/core_RenderPipeline2D.h"
#include "Engine/RenderResources/core_InputLayoutCache.h"
#include "Engine/UI/core_FuiControl.h"
#include "Engine/UI/core_FuiWindow.h"
#include "PackedStage.h"
#include "RenderDevice/rd_RenderDevice.h"
#include "TestSupport/PixelCompare.h"
#include "Tier0/Platform/util_SystemInfo.h"
#include "Vozurur/Game/voz_WindowKeys.h"
#include "Vozurur/Windows/voz_OrthoAnim1.h"
#include "Vozurur/Windows/voz_wd_customs_game.h"

namespace {

using HeroStageFixtures::VIEW_HEIGHT;
using HeroStageFixtures::VIEW_WIDTH;

// World units the drawn view is high: a few tiles around the probed object.
const float PROBE_VIEW_HEIGHT = 160.0f;

// The objects a player must see over the level: the hero, the door, the key and
// the things the level builder spawns, and the door pictures a map places itself.
bool MustShowOverTiles(const Core::Node& node)
{
    const std::string name = node.getName().c_str();
    if (dynamic_cast<const Core::GameObject*>(&node))
        return name == "Player" || name == "Door" || name == "Key" || name.compare(0, 2, "I-") == 0;
    return name.compare(0, 5, "Door-") == 0;
}

// The drawn bounds of an object or of a node's picture, in world units.
Utils::URect<float> WorldRectOf(Core::Node& node)
{
    if (Core::GameObject* const object = dynamic_cast<Core::GameObject*>(&node))
        return object->getWorldRect();
    Core::Entity* const entity = node.getAttachedObject();
    return entity ? entity->getWorldRect() : Utils::URect<float>();
}

class ShippedStages : public HeroStageFixtures::PackedStage
{
protected:
    void SetUp() override
    {
        PackedStage::SetUp();
        if (HasFatalFailure())
            return;
        m_pPipeline = Core::RenderPipeline2D::getInstance();
        m_pPipeline->Initialize();
        ASSERT_NE(nullptr, m_pPipeline->GetDefaultMaterial()) << "the packed 2D shaders";
    }
    void TearDown() override
    {
        if (Scene())
            Vozurur::AMode::getInstance()->unloadLevel(Scene());
        Core::DeferredRelease::getInstance()->Flush();
        if (m_pPipeline)
            m_pPipeline->Shutdown();
        Core::InputLayoutCache::getInstance()->Clear();
        PackedStage::TearDown();
    }

    void Build(const std::string& mapFile)
    {
        Vozurur::AMode::getInstance()->buildLevel(Scene(), mapFile, 0);
        Core::Actor::startPendingActors();
    }

    // The stage drawn with the map camera centred on the point, PROBE_VIEW_HEIGHT
    // world units high; the pixel the point lands on (the surface's middle).
    u32 DrawnAt(float fX, float fY)
    {
        Core::Camera* const camera = Map()->getCamera();
        const float fWidth = PROBE_VIEW_HEIGHT * float(VIEW_WIDTH) / float(VIEW_HEIGHT);
        camera->setAspectRatio(float(VIEW_WIDTH) / float(VIEW_HEIGHT));
        camera->setOrthoHeight(PROBE_VIEW_HEIGHT);
        camera->setOrthoZoom(1.0f);
        const Math::Vector3 at = camera->getPosition();
        camera->setPosition(Math::Vector3(fX - fWidth / 2.0f, fY - PROBE_VIEW_HEIGHT / 2.0f, at.z));
        Rd::RenderDevice* const device = m_pRoot->GetDevice();
        device->BeginFrame();
        device->SetClearColor(Math::ColourValue(0.0f, 0.0f, 0.0f, 1.0f));
        device->Clear(Rd::CLEAR_COLOUR | Rd::CLEAR_DEPTH);
        m_pPipeline->BeginFrame();
        m_pPipeline->SetCamera(camera, Math::Vector2(fWidth, PROBE_VIEW_HEIGHT));
        Map()->Render();
        m_pPipeline->EndFrame();
        return m_pRoot->ReadPixel(VIEW_WIDTH / 2, VIEW_HEIGHT / 2);
    }

    // The middle of the node's drawn bounds shows the node: hiding it changes the pixel there.
    void ExpectDrawnOnTop(Core::Node& node)
    {
        DrawnAt(0.0f, 0.0f); // the layers' walk brings the world matrices up to date
        const Utils::URect<float> rect = WorldRectOf(node);
        const float fX = (rect.left + rect.right) / 2.0f, fY = (rect.top + rect.bottom) / 2.0f;
        const u32 shown = DrawnAt(fX, fY);
        node.setVisible(false);
        const u32 behind = DrawnAt(fX, fY);
        node.setVisible(true);
        EXPECT_NE(shown, behind) << node.getName().c_str() << " at " << fX << " " << fY
                                 << " is covered: the pixel there is " << TestSupport::PixelRgb(shown)
                                 << " with it and without it";
    }

    Core::RenderPipeline2D* m_pPipeline = nullptr;
};

// The stage as a player reaches it at the default layout (1024 x 768): the game
// mode's zooms read for that screen, the project's stage scene showing its
// shipped display "game" with its real controller, which builds the stage;
// presses come as SDL mouse events through the input device's view.
class ShippedStageDisplay : public ShippedStages
{
protected:
    static constexpr float LAYOUT_WIDTH = 1024.0f;
    static constexpr float LAYOUT_HEIGHT = 768.0f;

    void SetUp() override
    {
        // The game mode reads the zooms of this screen's device as the stage sets up.
        Utils::SystemInfo* const info = Utils::SystemInfo::getInstance();
        m_fSavedScale = info->GetScreenScale();
        m_nSavedShort = info->GetScreenShortSide();
        m_nSavedLong = info->GetScreenLongSide();
        info->SetScreen(u32(LAYOUT_WIDTH), u32(LAYOUT_HEIGHT), 1.0f);
        ShippedStages::SetUp();
        if (HasFatalFailure())
            return;
        m_Input.AttachView(LAYOUT_WIDTH, LAYOUT_HEIGHT);
        const Vozurur::WindowKey* const keys = Vozurur::GetWindowKeys();
        for (u32 i = 0; i < Vozurur::WINDOW_KEY_COUNT; ++i)
            if (std::string(keys[i].key) == DISPLAY_KEY)
                Core::FuiWindow::RegisterDelegate(Utils::String(DISPLAY_KEY), keys[i].factory);
        ASSERT_EQ(0u, Core::GameProjectFile::getInstance()->Load(Utils::String("vozurur.proj")));
    }
    void TearDown() override
    {
        if (Scene())
            if (Core::FuiWindow* const display = Scene()->FindWindow(Utils::String("game")))
                Scene()->RemoveWindow(display);
        Core::HandlersMgr::getInstance()->Dispatch();
        Core::FuiWindow::RegisterDelegate(Utils::String(DISPLAY_KEY), nullptr);
        Core::GameProjectFile::getInstance()->Clear();
        ShippedStages::TearDown();
        Utils::SystemInfo::getInstance()->SetScreen(m_nSavedShort, m_nSavedLong, m_fSavedScale);
    }

    // The first stage, as the stage select opens it: the display pushed, then its stage start.
    Core::FuiWindow* OpenFirstStage()
    {
        Scene()->PushWindow(Utils::String("game"));
        Core::FuiWindow* const window = Scene()->FindWindow(Utils::String("game"));
        Vozurur::wd_customs_game* const display =
            window ? dynamic_cast<Vozurur::wd_customs_game*>(window->GetDelegate()) : nullptr;
        EXPECT_NE(nullptr, display) << "the shipped display with its controller";
        if (display)
            display->startStage(0);
        Core::Actor::startPendingActors();
        Frame();
        return display ? window : nullptr;
    }

    // The left button pressed and let go at the middle of the control, as SDL reports it.
    void Click(Core::FuiWindow* window, const char* name)
    {
        const Core::FuiControl* const control = window->GetControlOf<Core::FuiControl>(Utils::String(name));
        ASSERT_NE(nullptr, control) << name;
        const Core::FuiRect& rect = control->GetScreenRect();
        ASSERT_LT(rect.left, rect.right) << name << " is laid out";
        // The window point the view maps to the middle (the mapping is linear in each axis).
        const Core::InputDelegate* const view = m_Input.GetView();
        const Math::Vector3 origin = view->MapToGL(0.0f, 0.0f), step = view->MapToGL(1.0f, 1.0f) - origin;
        SDL_Event event = {};
        event.button.which = 0;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = i32(std::lround(((rect.left + rect.right) / 2.0f - origin.x) / step.x));
        event.button.y = i32(std::lround(((rect.bottom + rect.top) / 2.0f - origin.y) / step.y));
        for (const u32 type : {u32(SDL_MOUSEBUTTONDOWN), u32(SDL_MOUSEBUTTONUP)}) {
            event.type = type;
            ASSERT_TRUE(m_Input.GetView()->HandleEvent(event));
        }
    }

    float Zoom() const { return Map()->getCamera()->getOrthoZoom(); }

    static constexpr const char* DISPLAY_KEY = "customs~game";
    float m_fSavedScale = 1.0f;
    u32 m_nSavedShort = 0;
    u32 m_nSavedLong = 0;
};

TEST_F(ShippedStages, TheHeroDoorsKeysAndThingsAreDrawnOverTheTiles)
{
    // The town and every map the stage table names, each once.
    std::vector<std::string> maps = {"map/ztown.tmap"};
    for (const std::string& mapFile : StageMaps())
        if (std::find(maps.begin(), maps.end(), mapFile) == maps.end())
            maps.push_back(mapFile);
    ASSERT_GE(maps.size(), 4u);

    for (const std::string& mapFile : maps) {
        SCOPED_TRACE(mapFile);
        Build(mapFile);
        ASSERT_NE(nullptr, Vozurur::AMode::getInstance()->m_pPlayer);
        // What a map puts in front of its objects on purpose (the hidden room's cover) is left out.
        for (u32 nLayer = 2; nLayer < Map()->getLayerCount(); ++nLayer)
            Map()->getLayer(nLayer)->getRootNode()->setVisible(false);
        std::vector<Core::Node*> probed;
        for (Core::Node* const node : Map()->getLayer(1)->getRootNode()->getChildNodes())
            if (MustShowOverTiles(*node))
                probed.push_back(node);
        ASSERT_FALSE(probed.empty());
        for (Core::Node* const node : probed)
            ExpectDrawnOnTop(*node);

        // The hero walks up to each of them and is seen there, in front of what stands behind.
        Core::Node* const hero = Map()->getLayer(1)->getRootNode()->getChild(Utils::String("Player"));
        ASSERT_NE(nullptr, hero);
        const Math::Vector3 start = hero->getPosition();
        for (Core::Node* const node : probed) {
            if (node == hero)
                continue;
            const Utils::URect<float> rect = WorldRectOf(*node);
            SCOPED_TRACE(std::string("the hero at ") + node->getName().c_str());
            hero->setPosition(Math::Vector3((rect.left + rect.right) / 2.0f, rect.top, start.z));
            hero->markTransformDirty();
            ExpectDrawnOnTop(*hero);
        }
        Vozurur::AMode::getInstance()->unloadLevel(Scene());
        Core::DeferredRelease::getInstance()->Flush();
    }
}

TEST_F(ShippedStageDisplay, TheMapButtonHoldsTheOverviewUntilItIsPressedAgain)
{
    Vozurur::AMode* const mode = Vozurur::AMode::getInstance();
    const float fPlay = mode->m_fPlayZoom, fOverview = mode->m_fOverviewZoom;
    ASSERT_LT(fPlay, 0.5f) << "below 0.5 the button zooms out";
    ASSERT_GE(fOverview, 0.5f) << "from 0.5 on it zooms back";
    Core::FuiWindow* const window = OpenFirstStage();
    ASSERT_NE(nullptr, window);
    ASSERT_NE(nullptr, mode->m_pPlayer) << "the stage is built";
    EXPECT_EQ(fPlay, Zoom());

    // Out: 0.2 s of zoom, then it stays while the stage plays on.
    Click(window, "map");
    Frames(15);
    EXPECT_EQ(fOverview, Zoom());
    Frames(180);
    EXPECT_EQ(fOverview, Zoom()) << "three seconds on";

    // Back, and it stays there.
    Click(window, "map");
    Frames(15);
    EXPECT_EQ(fPlay, Zoom());
    Frames(180);
    EXPECT_EQ(fPlay, Zoom());
}

// Every device type's pair of the packed defaults (overview, play: columns 4
// and 5 for the default layout, then 6 and 7, 8 and 9, 10 and 11) lets the
// button alternate: the play zoom below 0.5, the overview 0.5 or more.
TEST(ShippedZooms, EveryLayoutsPlayZoomIsBelowTheOverviewSwitch)
{
    ASSERT_NO_FATAL_FAILURE(GameFixtures::MountShippedArchives());
    Utils::DBCFile* const defaults = Utils::DBCFile::create(Utils::String("data/default.dbc"));
    ASSERT_TRUE(defaults->load(Vfs::FileSystem::getInstance()));
    ASSERT_GT(defaults->getRecordCount(), 0u);
    ASSERT_GE(defaults->getFieldCount(), 12u);
    const Utils::DBCFile::Record row = defaults->getRecord(0);
    for (u32 nColumn = 4; nColumn + 1 < 12; nColumn += 2) {
        EXPECT_GE(row.getFloat(nColumn), 0.5f) << "overview, column " << nColumn;
        EXPECT_LT(row.getFloat(nColumn + 1), 0.5f) << "play, column " << nColumn + 1;
        EXPECT_GT(row.getFloat(nColumn + 1), 0.0f) << "play, column " << nColumn + 1;
    }
    Utils::DBCFile::release(defaults);
    Vfs::FileSystem::getInstance()->UnmountAll();
}

} // namespace
