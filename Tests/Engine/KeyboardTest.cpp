// SDL keys into the input device: scan codes as engine keys, one event a
// change, presses held back while a text field has the keys, focus loss.
#include <gtest/gtest.h>

#include <SDL.h>

#include <utility>
#include <vector>

#include "Engine/Input/core_InputEventArgs.h"
#include "Engine/Input/core_Keyboard.h"
#include "Engine/Input/core_iOSInput.h"

namespace {

// (key, action) of every key event heard.
class KeyRecorder : public Base::EventListener
{
public:
    void OnEvent(Base::EventArgs* args) override
    {
        if (args->m_nKind == Base::EVENT_KEY) {
            const auto* key = static_cast<Core::KeyEventArgs*>(args);
            m_Heard.emplace_back(key->m_nKey, key->m_nAction);
        }
    }
    std::vector<std::pair<u16, u32>> m_Heard;
};

SDL_Event Key(u32 type, SDL_Scancode scancode, u8 repeat = 0)
{
    SDL_Event e{};
    e.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat;
    e.key.keysym.scancode = scancode;
    return e;
}

SDL_Event FocusLost()
{
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    return e;
}

constexpr u32 PRESSED = Core::KeyEventArgs::ACTION_PRESSED;
constexpr u32 RELEASED = Core::KeyEventArgs::ACTION_RELEASED;

class Keyboard : public ::testing::Test
{
protected:
    void SetUp() override { m_Device.RegisterListener(&m_Keys); }

    bool Handle(const SDL_Event& event, bool bTakePresses = true)
    {
        return Core::Keyboard::HandleEvent(m_Device, event, bTakePresses);
    }

    Core::iOSInput m_Device;
    KeyRecorder m_Keys;
};

} // namespace

TEST(KeyboardScanCodes, KeysAreThePcKeyboardsScanCodes)
{
    const struct
    {
        int sdl;
        u32 key;
    } cases[] = {
        // the game's keys
        {SDL_SCANCODE_A, 30}, {SDL_SCANCODE_D, 32}, {SDL_SCANCODE_J, 36}, {SDL_SCANCODE_K, 37},
        {SDL_SCANCODE_SPACE, 57}, {SDL_SCANCODE_F1, 59}, {SDL_SCANCODE_F2, 60},
        // rows and specials
        {SDL_SCANCODE_ESCAPE, 1}, {SDL_SCANCODE_1, 2}, {SDL_SCANCODE_0, 11}, {SDL_SCANCODE_Q, 16},
        {SDL_SCANCODE_RETURN, 28}, {SDL_SCANCODE_LCTRL, 29}, {SDL_SCANCODE_LSHIFT, 42}, {SDL_SCANCODE_Z, 44},
        {SDL_SCANCODE_M, 50}, {SDL_SCANCODE_RSHIFT, 54}, {SDL_SCANCODE_LALT, 56}, {SDL_SCANCODE_F10, 68},
        {SDL_SCANCODE_KP_7, 71}, {SDL_SCANCODE_KP_0, 82}, {SDL_SCANCODE_F11, 87}, {SDL_SCANCODE_F12, 88},
        // extended keys: the high bit set
        {SDL_SCANCODE_KP_ENTER, 156}, {SDL_SCANCODE_RCTRL, 157}, {SDL_SCANCODE_KP_DIVIDE, 181},
        {SDL_SCANCODE_RALT, 184}, {SDL_SCANCODE_HOME, 199}, {SDL_SCANCODE_UP, 200}, {SDL_SCANCODE_PAGEUP, 201},
        {SDL_SCANCODE_LEFT, 203}, {SDL_SCANCODE_RIGHT, 205}, {SDL_SCANCODE_END, 207}, {SDL_SCANCODE_DOWN, 208},
        {SDL_SCANCODE_PAGEDOWN, 209}, {SDL_SCANCODE_INSERT, 210}, {SDL_SCANCODE_DELETE, 211},
        {SDL_SCANCODE_LGUI, 219},
        // nothing for keys a PC keyboard has no scan code for, or out of range
        {SDL_SCANCODE_UNKNOWN, Core::Keyboard::NO_KEY}, {SDL_SCANCODE_F24, Core::Keyboard::NO_KEY},
        {SDL_NUM_SCANCODES, Core::Keyboard::NO_KEY}, {-3, Core::Keyboard::NO_KEY},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.key, Core::Keyboard::KeyOfScancode(c.sdl)) << "scancode " << c.sdl;
}

TEST(KeyboardScanCodes, NoTwoKeysShareACode)
{
    std::vector<int> owner(256, -1);
    for (int s = 0; s < SDL_NUM_SCANCODES; ++s) {
        const u32 key = Core::Keyboard::KeyOfScancode(s);
        if (key == Core::Keyboard::NO_KEY)
            continue;
        ASSERT_LT(key, 256u);
        // The hash key beside Return on ISO keyboards is the backslash key's place on US ones.
        if (s == SDL_SCANCODE_NONUSHASH)
            continue;
        EXPECT_EQ(-1, owner[key]) << SDL_GetScancodeName(SDL_Scancode(s)) << " and "
                                  << SDL_GetScancodeName(SDL_Scancode(owner[key]));
        owner[key] = s;
    }
}

TEST_F(Keyboard, APressAndAReleaseSetTheEntryAndSendOneEventEach)
{
    EXPECT_TRUE(Handle(Key(SDL_KEYDOWN, SDL_SCANCODE_D)));
    EXPECT_TRUE(m_Device.IsKeyDown(32));
    // Held: the platform repeats the press; the game already knows.
    EXPECT_TRUE(Handle(Key(SDL_KEYDOWN, SDL_SCANCODE_D, 1)));
    EXPECT_TRUE(Handle(Key(SDL_KEYDOWN, SDL_SCANCODE_D, 1)));
    EXPECT_TRUE(Handle(Key(SDL_KEYDOWN, SDL_SCANCODE_J)));
    EXPECT_TRUE(Handle(Key(SDL_KEYUP, SDL_SCANCODE_J)));
    EXPECT_TRUE(Handle(Key(SDL_KEYUP, SDL_SCANCODE_D)));
    EXPECT_FALSE(m_Device.IsKeyDown(32));
    EXPECT_FALSE(m_Device.IsKeyDown(36));
    const std::vector<std::pair<u16, u32>> expected = {{32, PRESSED}, {36, PRESSED}, {36, RELEASED}, {32, RELEASED}};
    EXPECT_EQ(expected, m_Keys.m_Heard);
}

TEST_F(Keyboard, KeysWithoutAScanCodeAndOtherEventsChangeNothing)
{
    EXPECT_TRUE(Handle(Key(SDL_KEYDOWN, SDL_SCANCODE_F24)));
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    EXPECT_FALSE(Handle(motion));
    EXPECT_TRUE(m_Keys.m_Heard.empty());
}

TEST_F(Keyboard, WhileATextFieldHasTheKeysPressesAreHeldBackButReleasesGoThrough)
{
    Handle(Key(SDL_KEYDOWN, SDL_SCANCODE_A));
    // The field takes the keys: a press is the field's, the release of a key
    // held from before is still the game's, so it does not stay held.
    Handle(Key(SDL_KEYDOWN, SDL_SCANCODE_SPACE), false);
    Handle(Key(SDL_KEYUP, SDL_SCANCODE_SPACE), false);
    Handle(Key(SDL_KEYUP, SDL_SCANCODE_A), false);
    EXPECT_FALSE(m_Device.IsKeyDown(57));
    EXPECT_FALSE(m_Device.IsKeyDown(30));
    const std::vector<std::pair<u16, u32>> expected = {{30, PRESSED}, {30, RELEASED}};
    EXPECT_EQ(expected, m_Keys.m_Heard);
}

TEST_F(Keyboard, LosingTheFocusReleasesEveryKeyHeldButNotTheControllers)
{
    Handle(Key(SDL_KEYDOWN, SDL_SCANCODE_D));
    Handle(Key(SDL_KEYDOWN, SDL_SCANCODE_SPACE));
    m_Device.ChangeKey(267, true); // a controller's shoulder button
    m_Keys.m_Heard.clear();
    Handle(FocusLost());
    EXPECT_FALSE(m_Device.IsKeyDown(32));
    EXPECT_FALSE(m_Device.IsKeyDown(57));
    EXPECT_TRUE(m_Device.IsKeyDown(267));
    const std::vector<std::pair<u16, u32>> expected = {{32, RELEASED}, {57, RELEASED}};
    EXPECT_EQ(expected, m_Keys.m_Heard);
    // The releases that follow when the focus comes back find nothing held.
    Handle(Key(SDL_KEYUP, SDL_SCANCODE_D));
    EXPECT_EQ(expected, m_Keys.m_Heard);
}
