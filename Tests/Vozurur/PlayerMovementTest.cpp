// The hero's start, walking, camera, jumps and control, on a headless stage
// at 1/60 s with scripted keys and pad flags.
#include "HeroStage.h"
#include "PackedStage.h"

#include <algorithm>

#include "TestSupport/LogCapture.h"

namespace {

using namespace HeroStageFixtures;
using Vozurur::Player;

class PlayerMovement : public HeroStage
{
};

TEST_F(PlayerMovement, StartFillsTheHeroFromTablesMapAndObject)
{
    Player* const hero = SpawnHero();
    EXPECT_EQ(Vozurur::AMode::getInstance()->m_pPlayer, hero);
    EXPECT_EQ(State(), "idle");
    EXPECT_FLOAT_EQ(hero->m_fJumpSpeed, JUMP_SPEED);
    EXPECT_FLOAT_EQ(hero->m_fJumpHoldTime, JUMP_HOLD);
    EXPECT_TRUE(hero->isVulnerable());
    EXPECT_FALSE(hero->isLocked());
    EXPECT_EQ(hero->getFacing(), 1u);
    EXPECT_STREQ(m_pWeapon->getFileName().c_str(), "role/warrior/weapon2.sprt") << "row weapon - 1, column 4";
    EXPECT_FLOAT_EQ(hero->getCameraLeft(), -100.0f);
    EXPECT_FLOAT_EQ(hero->getCameraBottom(), -20.0f);
    EXPECT_FLOAT_EQ(hero->getCameraRight(), 100.0f);
    EXPECT_FLOAT_EQ(hero->getCameraTop(), 80.0f);
    ASSERT_NE(hero->getShakeNode(), nullptr);
    EXPECT_STREQ(hero->getShakeNode()->getName().c_str(), "shake");
    EXPECT_TRUE(m_Input.GetListenerCount() > 0);
    EXPECT_TRUE(hero->IsRegisteredWith(&m_Input));
    EXPECT_TRUE(Running(m_pBody, "stay"));
    EXPECT_TRUE(Running(m_pWeapon, "stay"));
    // Facing right: "all" turned half round about the vertical axis.
    const Math::Quaternion turned = m_pHeroObject->findNode(Utils::String("all"))->getOrientation();
    EXPECT_NEAR(std::fabs(turned.y), 1.0f, 1e-5f);
}

TEST_F(PlayerMovement, NoWeaponWornLeavesTheWeaponSpriteAlone)
{
    TestSupport::LogCapture log;
    Vozurur::HeroData::getInstance()->m_Equipment[Vozurur::HeroData::SLOT_WEAPON] = 0;
    SpawnHero();
    EXPECT_TRUE(m_pWeapon->getFileName().empty()) << "no row -1 is read";
    EXPECT_NE(m_pWeapon->getAnimation(Utils::String("act1")), nullptr) << "its animations stay";
    EXPECT_FALSE(log.contains("shop.dbc"));
}

TEST_F(PlayerMovement, WithoutACharacterControllerTheHeroStaysInert)
{
    Core::GameObject* const object = Core::GameObject::create(Utils::String("Player"));
    Player* const hero = Player::Create();
    object->addComponent(hero);
    object->initialize();
    Core::Actor::startPendingActors();
    Frames(2);
    EXPECT_EQ(hero->getStates(), nullptr);
    EXPECT_FALSE(hero->isActive());
    EXPECT_FALSE(hero->IsRegisteredWith(&m_Input));
    EXPECT_NE(Vozurur::AMode::getInstance()->m_pPlayer, hero);
    object->Release();
}

TEST_F(PlayerMovement, MissingPartsAreLoggedOnceAndTheCameraIsUnbounded)
{
    TestSupport::LogCapture log;
    BuildMap(false);
    Player* const hero = SpawnHero(Math::Vector3(0.0f, 0.05f, 0.0f), false, 30);
    EXPECT_FALSE(hero->hasCameraBounds());
    Hold(Player::KEY_RIGHT);
    Frames(30);
    int nAllLines = 0;
    for (const std::string& line : log.lines())
        nAllLines += line.find("node \"all\"") != std::string::npos ? 1 : 0;
    EXPECT_EQ(nAllLines, 1) << "one line however many frames ask";
    EXPECT_TRUE(log.contains("camera unbounded"));
    EXPECT_TRUE(log.contains("\"indoor\""));
    // The camera follows without bounds: x - 24 (240 pixels at zoom 0.1).
    const float px = m_pHeroObject->getPosition().x;
    EXPECT_NEAR(Map()->getCamera()->getPosition().x, px - 24.0f, 1e-3f);
    EXPECT_NEAR(Velocity().x, 2.0f, 1e-4f);
}

TEST_F(PlayerMovement, DirectionsSetSpeedAndFacing)
{
    struct Case
    {
        const char* name;
        bool left, right, padLeft, padRight;
        float vx;
        u32 facing;
    } const cases[] = {
        {"left and right", true, true, false, false, -2.0f, 0},
        {"right", false, true, false, false, 2.0f, 1},
        {"pad left", false, false, true, false, -2.0f, 0},
        {"pad right and key left", true, false, false, true, -2.0f, 0},
        {"nothing after right", false, false, false, false, 0.0f, 1},
    };
    SpawnHero();
    for (const Case& c : cases) {
        if (std::string(c.name) == "nothing after right") {
            Hold(Player::KEY_LEFT, false);
            Vozurur::PadState::getInstance()->reset();
            Hold(Player::KEY_RIGHT);
            Frame();
        }
        Hold(Player::KEY_LEFT, c.left);
        Hold(Player::KEY_RIGHT, c.right);
        Vozurur::PadState::getInstance()->m_bLeft = c.padLeft;
        Vozurur::PadState::getInstance()->m_bRight = c.padRight;
        Frame();
        EXPECT_NEAR(Velocity().x, c.vx, 1e-4f) << c.name;
        EXPECT_EQ(m_pHero->getFacing(), c.facing) << c.name;
        EXPECT_EQ(State(), c.vx != 0.0f ? "run" : "idle") << c.name;
        EXPECT_EQ(Running(m_pBody, "walk"), c.vx != 0.0f) << c.name;
    }
}

TEST_F(PlayerMovement, NoHitPointsNoMovementAndSlowGroundMultipliesPerBody)
{
    SpawnHero();
    Hold(Player::KEY_RIGHT);
    Vozurur::HeroData::getInstance()->m_nCurrentHP = 0;
    Frames(2);
    EXPECT_EQ(Velocity().x, 0.0f);

    Vozurur::HeroData::getInstance()->m_nCurrentHP = 100;
    const float x = m_pHeroObject->getPosition().x;
    Solid("mud1", Math::Vector3(x, 0.5f, 0.0f), 3.0f, 3.0f, 0.5f, 0.5f, Player::SURFACE_SLOW, true);
    Frames(2);
    EXPECT_NEAR(Velocity().x, 2.0f * 0.33f, 1e-4f) << "one slow body";
    Solid("mud2", Math::Vector3(x, 0.5f, 0.0f), 3.0f, 3.0f, 0.5f, 0.5f, Player::SURFACE_SLOW, true);
    Frames(2);
    EXPECT_NEAR(Velocity().x, 2.0f * 0.33f * 0.33f, 1e-4f) << "two slow bodies";

    // A disabled input device leaves the speed to the physics and idle ignores held keys.
    Hold(Player::KEY_RIGHT, false);
    Frames(2);
    m_Input.SetEnabled(false);
    m_pHero->m_pCharacter->SetLinearVelocity(Math::Vector3(1.5f, 0.0f, 0.0f));
    Hold(Player::KEY_RIGHT);
    Frame();
    EXPECT_EQ(State(), "idle");
    m_Input.SetEnabled(true);
}

TEST_F(PlayerMovement, SwingOnTheGroundHoldsStillThenCreepsAndInTheAirKeepsSpeed)
{
    SpawnHero();
    Hold(Player::KEY_RIGHT);
    Press(Player::KEY_ATTACK);
    Release(Player::KEY_ATTACK);
    ASSERT_EQ(State(), "attack");
    std::vector<float> speeds;
    for (int i = 0; i < 12; ++i) {
        Frame();
        speeds.push_back(Velocity().x);
    }
    // Elapsed 1/60 .. 6/60 is at most 0.1 s: still; from 7/60 on: 2 x 0.35.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(speeds[i], 0.0f) << "frame " << i;
    for (int i = 7; i < 12; ++i)
        EXPECT_NEAR(speeds[i], 0.7f, 1e-4f) << "frame " << i;
    EXPECT_EQ(m_pHero->getFacing(), 1u);
    Hold(Player::KEY_LEFT);
    Frame();
    EXPECT_NEAR(Velocity().x, -0.7f, 1e-4f) << "left wins, facing stays";
    EXPECT_EQ(m_pHero->getFacing(), 1u);
    Hold(Player::KEY_LEFT, false);
    FramesUntil([this] { return State() == "idle" || State() == "run"; });

    // In the air: jump, then swing while rising.
    Hold(Player::KEY_RIGHT, false);
    Frames(2);
    Press(Player::KEY_JUMP);
    Frames(3);
    Hold(Player::KEY_RIGHT);
    Press(Player::KEY_ATTACK);
    Frame();
    ASSERT_EQ(State(), "attack");
    EXPECT_TRUE(m_pHero->m_pCharacter->IsInAir());
    EXPECT_NEAR(Velocity().x, 2.0f, 1e-4f);
}

TEST_F(PlayerMovement, CameraFollowsWithinTheMarkersLowEdgesFirst)
{
    struct Case
    {
        const char* name;
        float left, bottom, right, top;
        float heroX;
        float cameraX, cameraY;
        bool bFollowsUp; // cameraY is relative to the hero's feet
    } const cases[] = {
        // The view: 480 x 320 pixels at zoom 0.1 = 48 x 32 units. Across, the
        // hero in the middle (24 units from the left edge); up, its feet at
        // 0.28 of the height (8.96 units), no lower than the pad's top (7.5).
        {"middle", -100, -20, 100, 80, 0.0f, -24.0f, -8.96f, true},
        {"left edge", -10, -20, 100, 80, 0.0f, -10.0f, -8.96f, true},
        {"right edge", -100, -20, 10, 80, 0.0f, 10.0f - 48.0f, -8.96f, true},
        {"lower than the view: the bottom marker", -100, -8, 100, 15, 0.0f, -24.0f, -8.0f, false},
        {"narrower and lower than the view: the hero kept above the pad", 0, 0, 30, 20, 10.0f, 0.0f, -7.5f, true},
    };
    SpawnHero();
    for (const Case& c : cases) {
        Marker("screen-leftdown")->setPosition(Math::Vector3(c.left, c.bottom, 0.0f));
        Marker("screen-rightup")->setPosition(Math::Vector3(c.right, c.top, 0.0f));
        ReleaseHero();
        SpawnHero(Math::Vector3(c.heroX, 0.05f, 0.0f), true, 3);
        const Math::Vector3& camera = Map()->getCamera()->getPosition();
        // Where the hero stands on its feet decides the follow within the bounds.
        const float dx = m_pHeroObject->getPosition().x - c.heroX;
        const float py = m_pHeroObject->getPosition().y;
        EXPECT_NEAR(camera.x, c.cameraX + (std::string(c.name) == "middle" ? dx : 0.0f), 1e-3f) << c.name;
        EXPECT_NEAR(camera.y, c.cameraY + (c.bFollowsUp ? py : 0.0f), 1e-3f) << c.name;
    }
    // The shake node's offset rides on top.
    const Math::Vector3 before = Map()->getCamera()->getPosition();
    m_pHero->getShakeNode()->setPosition(Math::Vector3(1.0f, 2.0f, 3.0f));
    Frame();
    const Math::Vector3& after = Map()->getCamera()->getPosition();
    EXPECT_NEAR(after.x, before.x + 1.0f, 1e-3f);
    EXPECT_NEAR(after.y, before.y + 2.0f, 0.05f);
    EXPECT_NEAR(after.z, before.z + 3.0f, 1e-3f);
}

TEST_F(PlayerMovement, JumpRisesWhileHeldUpToTheHoldTimeAndEndsAtTheApex)
{
    SpawnHero();
    // Held: the speed stays the jump speed until the hold time, then gravity takes over.
    Press(Player::KEY_JUMP);
    EXPECT_EQ(State(), "jump");
    EXPECT_EQ(m_Audio.m_Pool.Count("sound/hero-jump.ogg"), 1);
    EXPECT_TRUE(Running(m_pBody, "jump"));
    int nFullSpeed = 0;
    while (State() == "jump" && nFullSpeed < 60) {
        Frame();
        if (std::fabs(Velocity().y - JUMP_SPEED) < 1e-4f)
            ++nFullSpeed;
    }
    // 0.25 s at 1/60: 15 frames, give or take one.
    EXPECT_NEAR(nFullSpeed, 15, 1);
    EXPECT_TRUE(m_pHero->m_pCharacter->IsInAir()) << "\"jump\" ends at the apex, still in the air";
    EXPECT_EQ(State(), "idle");
    EXPECT_LE(Velocity().y, 0.0f);
    // No double jump on the way down.
    Press(Player::KEY_JUMP);
    EXPECT_EQ(State(), "idle");
    EXPECT_EQ(m_Audio.m_Pool.Count("sound/hero-jump.ogg"), 1);
    Release(Player::KEY_JUMP);
    FramesUntil([this] { return !m_pHero->m_pCharacter->IsInAir(); });
    Frames(5);

    // Released at once: the rise slows from the first frame.
    Press(Player::KEY_JUMP);
    Release(Player::KEY_JUMP);
    Frame();
    EXPECT_LT(Velocity().y, JUMP_SPEED);
    EXPECT_GT(Velocity().y, 0.0f);
    Press(Player::KEY_JUMP);
    EXPECT_EQ(m_Audio.m_Pool.Count("sound/hero-jump.ogg"), 2) << "a second press while jumping does nothing";
}

TEST_F(PlayerMovement, JumpDuringASwingIsHigherSilentAndKeepsTheSwing)
{
    SpawnHero();
    Press(Player::KEY_ATTACK);
    Release(Player::KEY_ATTACK);
    Frame();
    Press(Player::KEY_JUMP);
    EXPECT_EQ(State(), "attack");
    EXPECT_NEAR(Velocity().y, JUMP_SPEED * 1.3f, 1e-4f);
    EXPECT_EQ(m_Audio.m_Pool.Count("sound/hero-jump.ogg"), 0);
    EXPECT_FALSE(Running(m_pBody, "jump"));
    Frame();
    EXPECT_LT(Velocity().y, JUMP_SPEED * 1.3f) << "holding jump does not prolong a swing's rise";
}

TEST_F(PlayerMovement, ControlIgnoresReleasesOtherEventsAndTheLockedOrDeadHero)
{
    SpawnHero();
    Release(Player::KEY_ATTACK);
    Core::EventManager* const input = &m_Input;
    Base::EventArgs touch(Base::EVENT_TOUCH);
    input->ProcessEvent(&touch);
    EXPECT_EQ(State(), "idle") << "a release and a touch do nothing";

    m_pHero->setLocked(true);
    Press(Player::KEY_ATTACK);
    m_pHero->attack();
    m_pHero->jump();
    EXPECT_EQ(State(), "idle");
    m_pHero->setLocked(false);
    Release(Player::KEY_ATTACK);

    Vozurur::HeroData::getInstance()->m_nCurrentHP = 0;
    Press(Player::KEY_ATTACK);
    EXPECT_EQ(State(), "idle") << "the key needs hit points";
    m_pHero->attack();
    EXPECT_EQ(State(), "attack") << "the pad's button does not";
    Vozurur::HeroData::getInstance()->m_nCurrentHP = 100;
    Release(Player::KEY_ATTACK);

    // Pad jump: ignored in the air.
    FramesUntil([this] { return State() == "idle"; });
    Vozurur::PadState::getInstance()->m_bJump = true;
    m_pHero->jump();
    EXPECT_EQ(State(), "jump");
    Frame();
    m_pHero->jump();
    EXPECT_EQ(m_Audio.m_Pool.Count("sound/hero-jump.ogg"), 1);
}

TEST_F(PlayerMovement, AttackAndDirectionInIdleStartASwingAndEndTheTickInRun)
{
    SpawnHero();
    Vozurur::PadState::getInstance()->m_bAttack = true;
    Hold(Player::KEY_RIGHT);
    Frame();
    EXPECT_EQ(State(), "run");
    EXPECT_EQ(Pitches("sound/sword.ogg").size(), 1u) << "the swing started";
    EXPECT_TRUE(Running(m_pBody, "walk")) << "and \"run\" took over the body";
}

TEST_F(PlayerMovement, DestroyingAnOlderHeroLeavesTheNewerOne)
{
    Player* const first = SpawnHero();
    Core::GameObject* const firstObject = m_pHeroObject;
    firstObject->AddRef();
    ReleaseHero();
    Player* const second = SpawnHero(Math::Vector3(5.0f, 0.05f, 0.0f));
    ASSERT_NE(first, second);
    EXPECT_EQ(Vozurur::AMode::getInstance()->m_pPlayer, second);
    firstObject->Release(); // the older hero goes now
    EXPECT_EQ(Vozurur::AMode::getInstance()->m_pPlayer, second);
    ReleaseHero();
    EXPECT_EQ(Vozurur::AMode::getInstance()->m_pPlayer, nullptr);
}

} // namespace

namespace {

using HeroStageFixtures::PackedStage;

// The hero object as the build packed it, on the test stage: it finds every
// part it looks for and walks, jumps and swings without an error line.
TEST_F(PackedStage, TheShippedHeroFindsEveryPartAndPlaysWithoutAnErrorLine)
{
    TestSupport::LogCapture log;
    m_pHeroObject = Core::GameObject::createFromFile(Utils::String("Player"), Utils::String("role/warrior/hero.obj"));
    ASSERT_NE(m_pHeroObject, nullptr);
    m_pHeroObject->setPosition(Math::Vector3(0.0f, 0.5f, 0.0f));
    m_pHeroObject->initialize();
    m_pHero = dynamic_cast<Vozurur::Player*>(m_pHeroObject->findComponent(Utils::String("Vozurur.Player"), false));
    ASSERT_NE(m_pHero, nullptr);
    Core::Actor::startPendingActors();
    ASSERT_NE(m_pHero->m_pCharacter, nullptr);
    ASSERT_NE(m_pHero->m_pBody, nullptr);
    ASSERT_NE(m_pHero->m_pWeapon, nullptr);
    EXPECT_FALSE(m_pHero->m_pWeapon->getFileName().empty()) << "the shop's row of the weapon worn";
    Frames(60);
    Hold(Vozurur::Player::KEY_RIGHT);
    Frames(60);
    Press(Vozurur::Player::KEY_JUMP);
    Frames(30);
    Release(Vozurur::Player::KEY_JUMP);
    Press(Vozurur::Player::KEY_ATTACK);
    Release(Vozurur::Player::KEY_ATTACK);
    Frames(90);
    m_pHero->showLevelUp();
    Frames(60);
    EXPECT_GT(m_pHeroObject->getPosition().x, 10.0f) << "it walked right";
    for (const std::string& line : log.lines())
        ADD_FAILURE() << line;
}

// Our first stage as the level builder makes it from the packed content:
// 600 frames of walking right, jumping and swinging without an error line.
TEST_F(PackedStage, TheFirstStageRunsSixHundredFramesOfPlay)
{
    const std::vector<std::string> maps = StageMaps();
    ASSERT_FALSE(maps.empty());
    const std::string& mapFile = maps.front();

    TestSupport::LogCapture log;
    Vozurur::AMode* const mode = Vozurur::AMode::getInstance();
    mode->buildLevel(Scene(), mapFile, 0);
    Core::Actor::startPendingActors();
    Vozurur::Player* const hero = mode->m_pPlayer;
    ASSERT_NE(hero, nullptr) << mapFile;
    EXPECT_TRUE(hero->hasCameraBounds()) << "the stage has its camera markers";
    const float fStartX = dynamic_cast<Core::Node*>(hero->getOwner())->getPosition().x;
    Hold(Vozurur::Player::KEY_RIGHT);
    for (int frame = 0; frame < 600; ++frame) {
        if (frame % 120 == 30)
            Press(Vozurur::Player::KEY_JUMP);
        if (frame % 120 == 50)
            Release(Vozurur::Player::KEY_JUMP);
        if (frame % 90 == 70) {
            Press(Vozurur::Player::KEY_ATTACK);
            Release(Vozurur::Player::KEY_ATTACK);
        }
        Frame();
        ASSERT_EQ(mode->m_pPlayer, hero) << "frame " << frame;
    }
    EXPECT_GT(dynamic_cast<Core::Node*>(hero->getOwner())->getPosition().x, fStartX) << "it went right";
    for (const std::string& line : log.lines())
        ADD_FAILURE() << line;
}

} // namespace
