#pragma once
// The real program in a test: the application loop over LibVozurur and the
// shipped content, in a window of SDL's off-screen driver, played through SDL
// events alone (mouse presses where the player would press, key presses),
// with frames on a fixed 1/60 s step so a test runs as fast as frames draw.
// What the test reads back (the hero, the scene's windows) it only reads.
#include <gtest/gtest.h>

#include <SDL.h>
#include <dlfcn.h>
#include <link.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Director/core_Director.h"
#include "Engine/Director/core_Scene.h"
#include "Engine/Input/core_InputDelegate.h"
#include "Engine/Input/core_iOSJoyStick.h"
#include "Engine/Input/core_iOSInput.h"
#include "Engine/Physics/phys_Character.h"
#include "Engine/Runtime/core_Root.h"
#include "Engine/UI/core_FuiControl.h"
#include "Engine/UI/core_FuiWindow.h"
#include "LibAux/App/aux_Application.h"
#include "LibAux/App/aux_ApplicationLoop.h"
#include "RenderDevice/rd_RenderContext.h"
#include "TestSupport/ScopedEnv.h"
#include "TestSupport/VirtualController.h"
#include "Vozurur/Creatures/voz_Player.h"
#include "Vozurur/Game/voz_AMode.h"
#include "Vozurur/Game/voz_HeroData.h"
#include "Vozurur/Game/voz_LibVozurur.h"

#include "PlayedSeed.h"
#include "ShippedGame.h"

namespace ShippedGame {

// SDL's off-screen windows unload the GL driver when the program stops its
// video; what the driver kept for itself would then be reported as leaked
// from an unknown module, which no suppression can name. Kept mapped, its
// blocks are named (and suppressed) as in every other test.
inline void KeepGlDriverMapped()
{
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            if (info->dlpi_name && strstr(info->dlpi_name, "_dri.so"))
                dlopen(info->dlpi_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}

// The application loop, whose every frame is also shown to the test's watch.
class WatchedLoop : public Aux::ApplicationLoop
{
public:
    WatchedLoop(const Aux::ShellOptions& options, const std::function<void()>& watch)
        : Aux::ApplicationLoop(options), m_Watch(watch)
    {
    }
    bool RunOnce()
    {
        const u32 nBefore = GetFrameCount();
        const bool bRunning = Aux::ApplicationLoop::RunOnce();
        if (m_Watch && GetFrameCount() != nBefore)
            m_Watch();
        return bRunning;
    }

private:
    const std::function<void()>& m_Watch;
};

class PlayedProgram : public ::testing::Test
{
protected:
    // Frames a wait may take before the test gives up on it (60 s of play).
    static constexpr int PATIENCE = 900;

    void SetUp() override
    {
        // A controller plugged into the machine must not join in.
        SDL_SetHint(SDL_HINT_JOYSTICK_HIDAPI, "0");
        ASSERT_NO_FATAL_FAILURE(Launch());
    }

    // The program started, over what the documents folder holds, as a
    // fresh process seeded with the test's seed starts it.
    void Launch()
    {
        m_Seed.SeedTheGame();
        Aux::SetupApplication(new LibVozurur(), std::vector<Utils::String>());
        Aux::ShellOptions options;
        options.bFixedStep = m_bFixedStep;
        m_pLoop.reset(new WatchedLoop(options, m_FrameWatch));
        ASSERT_EQ(Aux::ApplicationLoop::STATUS_OK, m_pLoop->Launch());
        KeepGlDriverMapped();
        if (Rd::RenderContext* const context = Core::Root::getInstance()->pDefaultRenderContext)
            context->SetDrawnFrameInterval(m_nDrawnFrameInterval);
    }
    // The program ended and started again, as a player comes back to it.
    void Relaunch()
    {
        Exit();
        ASSERT_NO_FATAL_FAILURE(Launch());
    }

    void TearDown() override
    {
        UnplugController();
        Exit();
        Aux::SetupApplication(nullptr, std::vector<Utils::String>());
    }

    // The program ends as a user ends it: a quit, the loop's last pass, the
    // application's end (the game saves and deletes itself).
    void Exit()
    {
        if (!m_pLoop)
            return;
        if (m_pLoop->IsRunning()) {
            Push(QuitEvent());
            while (m_pLoop->RunOnce()) {
            }
        }
        m_pLoop->Finish();
        m_pLoop.reset();
    }

    // ---- time ----

    void Frames(int nCount)
    {
        for (int i = 0; i < nCount; ++i)
            ASSERT_TRUE(m_pLoop->RunOnce()) << "the program ended";
    }
    // Frames until the condition holds; false when it did not within nLimit.
    bool FramesUntil(const std::function<bool()>& done, int nLimit = PATIENCE)
    {
        for (int i = 0; i < nLimit; ++i) {
            if (done())
                return true;
            if (!m_pLoop->RunOnce())
                return false;
        }
        return done();
    }

    // ---- input, as SDL delivers it ----

    static void Push(SDL_Event event) { ASSERT_EQ(1, SDL_PushEvent(&event)) << SDL_GetError(); }
    static SDL_Event QuitEvent()
    {
        SDL_Event e{};
        e.type = SDL_QUIT;
        return e;
    }
    static SDL_Event Mouse(u32 type, const Math::Vector2& at)
    {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = int(at.x);
            e.motion.y = int(at.y);
            e.motion.state = SDL_BUTTON_LMASK;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
            e.button.x = int(at.x);
            e.button.y = int(at.y);
        }
        return e;
    }
    static SDL_Event Key(u32 type, SDL_Scancode scancode)
    {
        SDL_Event e{};
        e.type = type;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.scancode = scancode;
        e.key.keysym.sym = SDL_GetKeyFromScancode(scancode);
        return e;
    }

    void MouseDown(const Math::Vector2& at) { Push(Mouse(SDL_MOUSEBUTTONDOWN, at)); }
    void MouseMove(const Math::Vector2& at) { Push(Mouse(SDL_MOUSEMOTION, at)); }
    void MouseUp(const Math::Vector2& at) { Push(Mouse(SDL_MOUSEBUTTONUP, at)); }
    void KeyDown(SDL_Scancode key) { Push(Key(SDL_KEYDOWN, key)); }
    void KeyUp(SDL_Scancode key) { Push(Key(SDL_KEYUP, key)); }
    // A press and a lift a few frames apart, as a finger taps.
    void Tap(const Math::Vector2& at)
    {
        MouseDown(at);
        Frames(3);
        MouseUp(at);
        Frames(3);
    }
    void TapKey(SDL_Scancode key)
    {
        KeyDown(key);
        Frames(2);
        KeyUp(key);
        Frames(2);
    }

    // A game controller plugged in: SDL's virtual one, which the game picks up
    // as it picks up any (it looks for controllers when a stage is built).
    void PlugInController()
    {
        const int nDevice = TestSupport::AttachVirtualController("test pad");
        ASSERT_GE(nDevice, 0) << SDL_GetError();
        m_pController = SDL_JoystickOpen(nDevice);
        ASSERT_NE(nullptr, m_pController) << SDL_GetError();
        ASSERT_TRUE(FramesUntil([] { return Core::iOSJoyStick::GetCount() == 1; }, 30));
    }
    void UnplugController()
    {
        if (!m_pController)
            return;
        const SDL_JoystickID nId = SDL_JoystickInstanceID(m_pController);
        SDL_JoystickClose(m_pController);
        m_pController = nullptr;
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_JoystickGetDeviceInstanceID(i) == nId)
                SDL_JoystickDetachVirtual(i);
    }
    // A button of the plugged-in controller pressed or let go, as SDL reports it.
    void ControllerButton(SDL_GameControllerButton button, bool bDown)
    {
        ASSERT_NE(nullptr, m_pController);
        SDL_Event e{};
        e.type = bDown ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        e.cbutton.which = SDL_JoystickInstanceID(m_pController);
        e.cbutton.button = u8(button);
        e.cbutton.state = bDown ? SDL_PRESSED : SDL_RELEASED;
        Push(e);
    }

    // ---- what is on the screen ----

    static Core::CScene* Scene() { return Core::Director::getInstance()->GetCurrentScene(); }
    static std::string SceneName()
    {
        const Core::CScene* const scene = Scene();
        return scene ? std::string(scene->GetName().c_str()) : std::string();
    }
    static std::string TopWindowName()
    {
        const Core::CScene* const scene = Scene();
        const Core::FuiWindow* const top = scene ? scene->GetTopWindow() : nullptr;
        return top ? std::string(top->getName().c_str()) : std::string();
    }
    static Core::FuiWindow* Window(const char* name)
    {
        const Core::CScene* const scene = Scene();
        return scene ? scene->FindWindow(Utils::String(name)) : nullptr;
    }
    // Where the control's centre is on the screen, in view points (y down):
    // where a player presses it.
    static Math::Vector2 CentreOf(const Core::FuiControl* control)
    {
        const Core::InputDelegate* const view = Core::iOSInput::getInstance()->GetView();
        EXPECT_NE(nullptr, control);
        EXPECT_NE(nullptr, view);
        if (!control || !view)
            return Math::Vector2(-1.0f, -1.0f);
        const Core::FuiRect& rect = control->GetScreenRect();
        return view->GetMapping().MapToUI((rect.left + rect.right) * 0.5f, (rect.bottom + rect.top) * 0.5f);
    }
    static Math::Vector2 CentreOf(Core::FuiWindow* window, const char* control)
    {
        const Core::FuiControl* const node =
            window ? dynamic_cast<Core::FuiControl*>(window->GetControl(Utils::String(control))) : nullptr;
        EXPECT_NE(nullptr, node) << control;
        return CentreOf(node);
    }

    static Vozurur::Player* Hero() { return Vozurur::AMode::getInstance()->m_pPlayer; }
    static Math::Vector3 HeroAt()
    {
        const Vozurur::Player* const hero = Hero();
        const Core::Node* const node = hero ? dynamic_cast<Core::Node*>(hero->getOwner()) : nullptr;
        return node ? node->getPosition() : Math::Vector3::ZERO;
    }
    static std::string HeroState()
    {
        const Vozurur::Player* const hero = Hero();
        const Core::Actor::AState* const state = hero ? hero->getCurrentState() : nullptr;
        return state ? std::string(state->m_Name.c_str()) : std::string();
    }

    // ---- moves of the hero, from a stage's start ----

    // Landed, unlocked (a boss stage holds the hero for 2 s), and still.
    static bool CanAct()
    {
        const Vozurur::Player* const hero = Hero();
        return hero && !hero->isLocked() && OnTheGround() && HeroState() == "idle";
    }
    static bool OnTheGround()
    {
        const Vozurur::Player* const hero = Hero();
        return hero && hero->m_pCharacter && !hero->m_pCharacter->IsInAir();
    }

    // Walks with the keyboard until the hero's x has reached the mark (D to
    // the right, A to the left); false when it never gets there.
    bool WalkTo(float fX, int nLimit = PATIENCE)
    {
        const bool bRight = fX > HeroAt().x;
        const SDL_Scancode key = bRight ? SDL_SCANCODE_D : SDL_SCANCODE_A;
        KeyDown(key);
        const bool bThere = FramesUntil([&] { return bRight ? HeroAt().x >= fX : HeroAt().x <= fX; }, nLimit);
        KeyUp(key);
        Frames(2);
        return bThere;
    }
    // Walks for the frames in one direction (+1 right, -1 left).
    void Walk(int nDirection, int nFrames)
    {
        const SDL_Scancode key = nDirection > 0 ? SDL_SCANCODE_D : SDL_SCANCODE_A;
        KeyDown(key);
        Frames(nFrames);
        KeyUp(key);
        Frames(2);
    }
    // Jumps with the space bar held for the frames (15 frames, 0.25 s, is the
    // full rise), walking meanwhile when nDirection is +1 or -1 (held until
    // the hero lands); true when it stands again.
    bool Jump(int nHeld = 20, int nDirection = 0)
    {
        const SDL_Scancode walk = nDirection > 0 ? SDL_SCANCODE_D : SDL_SCANCODE_A;
        if (nDirection != 0)
            KeyDown(walk);
        KeyDown(SDL_SCANCODE_SPACE);
        Frames(nHeld);
        KeyUp(SDL_SCANCODE_SPACE);
        Frames(2);
        const bool bLanded = FramesUntil([] { return OnTheGround(); }, 240);
        if (nDirection != 0)
            KeyUp(walk);
        Frames(2);
        return bLanded && FramesUntil([] { return OnTheGround(); }, 60);
    }
    // One swing of the weapon (J), waited out.
    bool Swing()
    {
        TapKey(SDL_SCANCODE_J);
        return FramesUntil([] { return HeroState() != "attack"; }, 240);
    }
    // The tester's key: every monster of the stage (a boss too) defeated.
    bool DefeatEveryMonster()
    {
        TapKey(SDL_SCANCODE_K);
        return FramesUntil([] { return Vozurur::AMode::getInstance()->m_nLivingMonsters == 0; }, 120);
    }
    // Frames until the condition holds (nLimit frames at most).
    bool WaitFor(const std::function<bool()>& done, int nLimit = PATIENCE) { return FramesUntil(done, nLimit); }

    // Where the hero is, for a failure's message.
    static std::string Where()
    {
        const Math::Vector3 at = HeroAt();
        const Vozurur::HeroData* const data = Vozurur::HeroData::getInstance();
        char text[256];
        std::snprintf(text, sizeof(text),
                      "hero at %.0f, %.0f (%s) in state \"%s\", HP %u/%u, %s key, top window \"%s\"", at.x, at.y,
                      Hero() ? (OnTheGround() ? "on the ground" : "in the air") : "no hero", HeroState().c_str(),
                      data->m_nCurrentHP, data->m_nMaxHP, data->m_bHasKey ? "with the" : "without the",
                      TopWindowName().c_str());
        return text;
    }

    // The title up, and "Start" pressed once the title takes touches.
    void PressStart()
    {
        ASSERT_TRUE(FramesUntil([] { return SceneName() == "main" && Window("MainWindow"); }));
        Frames(120);
        Tap(CentreOf(Window("MainWindow"), "gamestart"));
    }

    // From the title to the first stage as a first launch goes: "Start", the
    // intro, the stage's heads-up display over a hero that can act.
    void PlayIntoTheFirstStage()
    {
        ASSERT_NO_FATAL_FAILURE(PressStart());
        ASSERT_TRUE(FramesUntil([] { return TopWindowName() == "start"; }, 60)) << "the intro";
        ASSERT_TRUE(FramesUntil([] { return SceneName() == "customs" && TopWindowName() == "game" && Hero(); }))
            << "the first stage";
        // The hero lands on the ground it spawned over.
        Frames(60);
    }

    // A later launch: "Start" leads to the town, its heads-up display over the hero.
    void PlayIntoTheTown()
    {
        ASSERT_NO_FATAL_FAILURE(PressStart());
        ASSERT_TRUE(FramesUntil([] { return SceneName() == "game" && TopWindowName() == "MainWindow" && Hero(); }))
            << "the town";
        Frames(60);
    }

    TestSupport::ScopedEnv m_Video{"SDL_VIDEODRIVER", "offscreen"};
    TestSupport::ScopedEnv m_Offline{"ENGINE_NETWORK_REACHABLE", "0"};
    Scope m_Shipped;
    bool m_bFixedStep = true; // false: frames as the windowed program paces them
    // One frame in this many reaches the pixels. The software rasterizer's fill
    // is most of a long play's time; a test that reads the picture keeps 1.
    u32 m_nDrawnFrameInterval = 1;
    const SeededPlay m_Seed;
    // Called after every frame the program runs (a record of the game, FrameRecord.h).
    std::function<void()> m_FrameWatch;
    std::unique_ptr<WatchedLoop> m_pLoop;
    SDL_Joystick* m_pController = nullptr;
};

} // namespace ShippedGame
