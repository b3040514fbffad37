// A return to the foreground withdraws the notifications and looks for
// controllers again only when none is connected.
#include <gtest/gtest.h>

#include <SDL.h>

#include "Engine/Input/core_GCControllerConnectionEventHandler.h"
#include "Engine/Input/core_iOSJoyStick.h"
#include "LibAux/Notification/os_LocalNotification.h"
#include "TestSupport/VirtualController.h"
#include "Vozurur/Game/voz_LibVozurur.h"

namespace {

class ControllerResume : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A controller plugged into the machine must not join in.
        SDL_SetHint(SDL_HINT_JOYSTICK_HIDAPI, "0");
        Core::iOSJoyStick::Shutdown();
        ASSERT_FALSE(Core::GCControllerConnectionEventHandler::HasInstance());
    }
    void TearDown() override
    {
        Core::iOSJoyStick::Shutdown();
        if (m_nVirtual >= 0)
            SDL_JoystickDetachVirtual(m_nVirtual);
        if (m_bSubsystem)
            SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        OS::LocalNotification::getInstance()->cancelAll();
    }

    // A virtual controller of SDL's, connected as the connection handler would.
    void Connect()
    {
        ASSERT_EQ(0, SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER)) << SDL_GetError();
        m_bSubsystem = true;
        m_nVirtual = TestSupport::AttachVirtualController("test pad");
        ASSERT_GE(m_nVirtual, 0) << SDL_GetError();
        SDL_GameController* const controller = SDL_GameControllerOpen(m_nVirtual);
        ASSERT_NE(nullptr, controller) << SDL_GetError();
        Core::iOSJoyStick::OnConnected(controller);
        ASSERT_EQ(1u, Core::iOSJoyStick::GetCount());
    }

    LibVozurur m_Game;
    int m_nVirtual = -1;
    bool m_bSubsystem = false;
};

} // namespace

TEST_F(ControllerResume, WithNoControllerDiscoveryStartsAgain)
{
    m_Game.OnResume();
    EXPECT_TRUE(Core::GCControllerConnectionEventHandler::HasInstance());
}

TEST_F(ControllerResume, WithAControllerConnectedDiscoveryIsLeftAlone)
{
    Connect();
    m_Game.OnResume();
    EXPECT_FALSE(Core::GCControllerConnectionEventHandler::HasInstance());
}

TEST_F(ControllerResume, ResumeWithdrawsWhatThePauseScheduled)
{
    OS::LocalNotification::SNotify reminder;
    reminder.id = "1day";
    reminder.fireTime = Utils::Time(Utils::Time::Now().Get() + 86400);
    ASSERT_TRUE(OS::LocalNotification::getInstance()->schedule(&reminder));
    m_Game.OnResume();
    EXPECT_TRUE(OS::LocalNotification::getInstance()->GetScheduled().empty());
}
