#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <string>
#include <vector>

#include "Engine/Input/core_GCControllerConnectionEventHandler.h"
#include "Engine/Input/core_JoyStickMapper.h"
#include "Engine/Input/core_iOSJoyStick.h"
#include "TestSupport/LogCapture.h"
#include "TestSupport/VirtualController.h"
#include "UIFixtures.h"

using Core::JoyStickMapper;
using Core::iOSJoyStick;

namespace {

// Key events as "<key> down" / "<key> up".
class KeyRecorder : public Base::EventListener
{
public:
    void OnEvent(Base::EventArgs* args) override
    {
        if (const auto* key = dynamic_cast<Core::KeyEventArgs*>(args))
            m_Keys.push_back(std::to_string(key->m_nKey) +
                             (key->m_nAction == Core::KeyEventArgs::ACTION_PRESSED ? " down" : " up"));
    }
    // What was heard since the last call.
    std::vector<std::string> Take()
    {
        std::vector<std::string> keys;
        keys.swap(m_Keys);
        return keys;
    }

    std::vector<std::string> m_Keys;
};

typedef std::vector<std::string> Keys;

// Controller keys reach the input device the root holds; every test gets a
// fresh device, an empty mapping and no controllers.
class GameController : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A controller plugged into the machine must not join in.
        SDL_SetHint(SDL_HINT_JOYSTICK_HIDAPI, "0");
        m_Input.device().RegisterListener(&m_Keys);
    }

    void TearDown() override
    {
        iOSJoyStick::Shutdown();
        for (const int nDevice : m_Virtual)
            SDL_JoystickDetachVirtual(nDevice);
        m_Virtual.clear();
        Drain();
        JoyStickMapper::getInstance()->ClearMappings();
    }

    static JoyStickMapper* Mapper() { return JoyStickMapper::getInstance(); }

    // A virtual controller of SDL's; its device index.
    int Attach(const char* name, bool bWithAxes = true)
    {
        const int nDevice = TestSupport::AttachVirtualController(name, bWithAxes);
        EXPECT_GE(nDevice, 0) << SDL_GetError();
        if (nDevice >= 0)
            m_Virtual.push_back(nDevice);
        return nDevice;
    }

    // SDL's queued controller events of virtual devices, to the controller layer.
    static void Pump()
    {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_CONTROLLERDEVICEADDED && !SDL_JoystickIsVirtual(event.cdevice.which))
                continue;
            iOSJoyStick::HandleEvent(event);
        }
    }
    static void Drain()
    {
        if (SDL_WasInit(SDL_INIT_EVENTS)) {
            SDL_PumpEvents();
            SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        }
    }
    static SDL_Event DeviceEvent(u32 type, i32 nWhich)
    {
        SDL_Event e;
        std::memset(&e, 0, sizeof(e));
        e.type = type;
        e.cdevice.which = nWhich;
        return e;
    }
    static SDL_JoystickID Instance(const iOSJoyStick& pad)
    {
        return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad.GetController()));
    }
    static SDL_Joystick* Joystick(const iOSJoyStick& pad) { return SDL_GameControllerGetJoystick(pad.GetController()); }

    UIFixtures::InputScope m_Input;
    KeyRecorder m_Keys;
    std::vector<int> m_Virtual;
};

TEST_F(GameController, MappingTakesCodes257To270AndAxes0To3)
{
    TestSupport::LogCapture log;
    Mapper()->MapButton(256, 1);
    Mapper()->MapButton(271, 1);
    Mapper()->MapButton(iOSJoyStick::KEY_A, 36);
    Mapper()->MapButton(iOSJoyStick::KEY_RIGHT_TRIGGER, 271);
    Mapper()->MapButton(iOSJoyStick::KEY_B, 272);
    EXPECT_EQ(Mapper()->GetButtonKey(256), JoyStickMapper::NO_KEY);
    EXPECT_EQ(Mapper()->GetButtonKey(271), JoyStickMapper::NO_KEY);
    EXPECT_EQ(Mapper()->GetButtonKey(257), 36u);
    EXPECT_EQ(Mapper()->GetButtonKey(270), 271u);
    EXPECT_EQ(Mapper()->GetButtonKey(258), JoyStickMapper::NO_KEY) << "the device holds keys 0 to 271 only";
    EXPECT_TRUE(log.contains("[272]"));
    Mapper()->MapButton(iOSJoyStick::KEY_A, JoyStickMapper::NO_KEY);
    EXPECT_EQ(Mapper()->GetButtonKey(257), JoyStickMapper::NO_KEY);

    u32 nPositive = 0, nNegative = 0;
    EXPECT_FALSE(Mapper()->GetAxisKeys(0, nPositive, nNegative));
    Mapper()->MapAxis(4, 1, 2, 0.5f);
    Mapper()->MapAxis(3, 40, JoyStickMapper::NO_KEY, 0.5f);
    EXPECT_FALSE(Mapper()->GetAxisKeys(4, nPositive, nNegative));
    ASSERT_TRUE(Mapper()->GetAxisKeys(3, nPositive, nNegative));
    EXPECT_EQ(nPositive, 40u);
    EXPECT_EQ(nNegative, JoyStickMapper::NO_KEY);
}

struct AxisCase
{
    float value;
    bool positive;
    bool negative;
};

TEST_F(GameController, AxisThresholdsCountAsReached)
{
    Mapper()->MapAxis(0, 39, 37, 0.5f);
    const AxisCase cases[] = {
        {0.0f, false, false}, {0.49f, false, false}, {0.5f, true, false},   {1.0f, true, false},
        {-0.49f, false, false}, {-0.5f, false, true}, {-1.0f, false, true},
    };
    for (const AxisCase& c : cases) {
        SCOPED_TRACE(c.value);
        JoyStickMapper::AxisState positive{}, negative{};
        ASSERT_TRUE(Mapper()->TestAxis(0, c.value, positive, negative));
        EXPECT_EQ(positive.nKey, 39u);
        EXPECT_EQ(positive.bPressed, c.positive);
        EXPECT_EQ(negative.nKey, 37u);
        EXPECT_EQ(negative.bPressed, c.negative);
    }
    JoyStickMapper::AxisState positive{}, negative{};
    EXPECT_FALSE(Mapper()->TestAxis(1, 1.0f, positive, negative)) << "not mapped";
    EXPECT_FALSE(Mapper()->TestAxis(4, 1.0f, positive, negative));
}

TEST_F(GameController, TheMappedKeyGoesFirstAndAnUnchangedStateSendsNothing)
{
    Mapper()->MapButton(iOSJoyStick::KEY_A, 36);
    iOSJoyStick::SendKey(iOSJoyStick::KEY_A, true);
    iOSJoyStick::SendKey(iOSJoyStick::KEY_A, true);
    EXPECT_TRUE(m_Input.device().IsKeyDown(36));
    EXPECT_TRUE(m_Input.device().IsKeyDown(257));
    iOSJoyStick::SendKey(iOSJoyStick::KEY_A, false);
    EXPECT_EQ(m_Keys.Take(), (Keys{"36 down", "257 down", "36 up", "257 up"}));

    // Without an input device (input off) nothing is sent.
    Core::Root::getInstance()->pInputDevice = nullptr;
    iOSJoyStick::SendKey(iOSJoyStick::KEY_A, true);
    Core::Root::getInstance()->pInputDevice = &m_Input.device();
    EXPECT_TRUE(m_Keys.Take().empty());
}

TEST_F(GameController, TwoCodesOnOneKeyShareIt)
{
    Mapper()->MapButton(iOSJoyStick::KEY_A, 36);
    Mapper()->MapButton(iOSJoyStick::KEY_B, 36);
    iOSJoyStick::SendKey(iOSJoyStick::KEY_A, true);
    iOSJoyStick::SendKey(iOSJoyStick::KEY_B, true);
    iOSJoyStick::SendKey(iOSJoyStick::KEY_A, false);
    EXPECT_EQ(m_Keys.Take(), (Keys{"36 down", "257 down", "258 down", "36 up", "257 up"}))
        << "the first release lets the key go while B is still held";
}

TEST_F(GameController, AStickCrossingThresholdsPressesAndReleasesItsKeys)
{
    Mapper()->MapAxis(iOSJoyStick::AXIS_LEFT_X, 39, 37, 0.5f);
    iOSJoyStick::SendAxis(iOSJoyStick::AXIS_LEFT_X, 0.0f);
    EXPECT_TRUE(m_Keys.Take().empty());
    iOSJoyStick::SendAxis(iOSJoyStick::AXIS_LEFT_X, 0.5f);
    EXPECT_EQ(m_Keys.Take(), (Keys{"39 down"}));
    iOSJoyStick::SendAxis(iOSJoyStick::AXIS_LEFT_X, -0.5f);
    EXPECT_EQ(m_Keys.Take(), (Keys{"39 up", "37 down"}));
    iOSJoyStick::SendAxis(iOSJoyStick::AXIS_LEFT_X, 0.2f);
    EXPECT_EQ(m_Keys.Take(), (Keys{"37 up"}));
    iOSJoyStick::SendAxis(iOSJoyStick::AXIS_LEFT_Y, -1.0f);
    EXPECT_TRUE(m_Keys.Take().empty()) << "an axis without a mapping presses nothing";
}

TEST_F(GameController, ReleasingEverythingAlsoLetsGoOfMappedKeysThatWereUp)
{
    Mapper()->MapButton(iOSJoyStick::KEY_A, 36);
    Mapper()->MapButton(iOSJoyStick::KEY_B, 36);
    Mapper()->MapAxis(iOSJoyStick::AXIS_RIGHT_Y, 40, 38, 0.5f);
    iOSJoyStick::SendKey(iOSJoyStick::KEY_A, true);
    iOSJoyStick::SendKey(iOSJoyStick::KEY_B, true);
    iOSJoyStick::SendKey(iOSJoyStick::KEY_B, false); // 36 goes up with it
    iOSJoyStick::SendKey(iOSJoyStick::KEY_DPAD_LEFT, true);
    iOSJoyStick::SendAxis(iOSJoyStick::AXIS_RIGHT_Y, -0.75f);
    m_Keys.Take();
    iOSJoyStick::ReleaseAllKeys();
    EXPECT_EQ(m_Keys.Take(), (Keys{"257 up", "36 up", "263 up", "38 up"}));
    for (u32 nKey : {36u, 38u, 257u, 263u})
        EXPECT_FALSE(m_Input.device().IsKeyDown(nKey)) << nKey;
}

TEST_F(GameController, NothingIsKnownBeforeDiscovery)
{
    EXPECT_FALSE(iOSJoyStick::HandleEvent(DeviceEvent(SDL_CONTROLLERDEVICEADDED, 0)));
    EXPECT_FALSE(Core::GCControllerConnectionEventHandler::getInstance()->HandleEvent(
        DeviceEvent(SDL_CONTROLLERDEVICEADDED, 0)));
    EXPECT_EQ(iOSJoyStick::GetCount(), 0u);
}

TEST_F(GameController, DiscoveryStartedTwiceStillGivesOneRecordPerController)
{
    TestSupport::LogCapture log;
    iOSJoyStick::StartDiscovery();
    iOSJoyStick::StartDiscovery();
    const int nDevice = Attach("Test pad");
    ASSERT_GE(nDevice, 0);
    Pump();
    ASSERT_EQ(iOSJoyStick::GetCount(), 1u);
    // The same controller reported again is known already.
    SDL_Event again = DeviceEvent(SDL_CONTROLLERDEVICEADDED, nDevice);
    EXPECT_TRUE(iOSJoyStick::HandleEvent(again));
    EXPECT_EQ(iOSJoyStick::GetCount(), 1u);
    EXPECT_EQ(iOSJoyStick::Get(0)->GetVendorName(), "Test pad");
    EXPECT_TRUE(iOSJoyStick::Get(0)->HasExtendedProfile());
    size_t nFound = 0;
    for (const std::string& line : log.lines())
        nFound += line == "Find controller [Test pad]";
    EXPECT_EQ(nFound, 1u);
    // A second controller gets a record of its own.
    ASSERT_GE(Attach("Second pad"), 0);
    Pump();
    EXPECT_EQ(iOSJoyStick::GetCount(), 2u);
}

TEST_F(GameController, ButtonsSticksAndTriggersFromSdlBecomeKeys)
{
    iOSJoyStick::StartDiscovery();
    ASSERT_GE(Attach("Test pad"), 0);
    Pump();
    ASSERT_EQ(iOSJoyStick::GetCount(), 1u);
    SDL_Joystick* const joystick = Joystick(*iOSJoyStick::Get(0));
    Mapper()->MapAxis(iOSJoyStick::AXIS_LEFT_Y, 40, 38, 0.5f); // down, up

    const struct
    {
        int button;
        const char* down;
    } buttons[] = {
        {SDL_CONTROLLER_BUTTON_A, "257 down"},          {SDL_CONTROLLER_BUTTON_B, "258 down"},
        {SDL_CONTROLLER_BUTTON_X, "260 down"},          {SDL_CONTROLLER_BUTTON_Y, "261 down"},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, "263 down"},  {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "264 down"},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, "265 down"},    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, "266 down"},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, "267 down"}, {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, "269 down"},
    };
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.down);
        SDL_JoystickSetVirtualButton(joystick, b.button, SDL_PRESSED);
        Pump();
        EXPECT_EQ(m_Keys.Take(), Keys{b.down});
        SDL_JoystickSetVirtualButton(joystick, b.button, SDL_RELEASED);
        Pump();
        EXPECT_EQ(m_Keys.Take().size(), 1u);
    }
    // Buttons without a code of their own send nothing.
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_START, SDL_PRESSED);
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_LEFTSTICK, SDL_PRESSED);
    Pump();
    EXPECT_TRUE(m_Keys.Take().empty());

    // The stick pushed up reads negative: the up key.
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, -32768);
    Pump();
    EXPECT_EQ(m_Keys.Take(), (Keys{"38 down"}));
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, 32767);
    Pump();
    EXPECT_EQ(m_Keys.Take(), (Keys{"40 down", "38 up"}));

    // A trigger is a key from a quarter of its travel (a virtual trigger's travel is the whole range).
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    Pump();
    EXPECT_EQ(m_Keys.Take(), (Keys{"270 down"}));
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -32768);
    Pump();
    EXPECT_EQ(m_Keys.Take(), (Keys{"270 up"}));
}

TEST_F(GameController, TheBasicProfileHasNoSticksAndNoTriggers)
{
    iOSJoyStick::StartDiscovery();
    ASSERT_GE(Attach("Basic pad", false), 0);
    Pump();
    ASSERT_EQ(iOSJoyStick::GetCount(), 1u);
    iOSJoyStick* const pad = iOSJoyStick::Get(0);
    EXPECT_FALSE(pad->HasExtendedProfile());
    Mapper()->MapAxis(iOSJoyStick::AXIS_LEFT_X, 39, 37, 0.5f);
    pad->OnAxis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
    pad->OnAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767);
    EXPECT_TRUE(m_Keys.Take().empty());
    pad->OnButton(SDL_CONTROLLER_BUTTON_A, true);
    EXPECT_EQ(m_Keys.Take(), (Keys{"257 down"}));
}

TEST_F(GameController, ADisconnectReleasesEveryHeldKeyAndForgetsTheController)
{
    TestSupport::LogCapture log;
    iOSJoyStick::StartDiscovery();
    ASSERT_GE(Attach("Test pad"), 0);
    Pump();
    ASSERT_EQ(iOSJoyStick::GetCount(), 1u);
    const SDL_JoystickID nInstance = Instance(*iOSJoyStick::Get(0));
    SDL_Joystick* const joystick = Joystick(*iOSJoyStick::Get(0));
    Mapper()->MapButton(iOSJoyStick::KEY_A, 36);
    Mapper()->MapAxis(iOSJoyStick::AXIS_LEFT_X, 39, 37, 0.5f);
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_PRESSED);
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, -32768);
    Pump();
    m_Keys.Take();

    // The platform's notice, before SDL lets the buttons go itself.
    EXPECT_TRUE(iOSJoyStick::HandleEvent(DeviceEvent(SDL_CONTROLLERDEVICEREMOVED, nInstance)));
    EXPECT_EQ(m_Keys.Take(), (Keys{"257 up", "36 up", "266 up", "37 up"}));
    EXPECT_EQ(iOSJoyStick::GetCount(), 0u);

    // Its notice again: no such controller any more.
    log.clear();
    EXPECT_TRUE(iOSJoyStick::HandleEvent(DeviceEvent(SDL_CONTROLLERDEVICEREMOVED, nInstance)));
    EXPECT_TRUE(log.has("disconnect:Could not find the controller"));
    EXPECT_TRUE(m_Keys.Take().empty());
}

} // namespace
