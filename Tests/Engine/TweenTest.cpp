#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "Engine/Scene/core_Entity2D.h"
#include "Engine/Scene/core_HandlersMgr.h"
#include "Engine/Scene/core_Node.h"
#include "Engine/Scene/Tweens/core_ProgressProtocal.h"
#include "Engine/Scene/Tweens/core_Tweens.h"
#include "SceneFixtures.h"
#include "Tier0/Utils/util_Callback.h"
#include "Tier0/Math/util_Random.h"

using namespace SceneFixtures;
using Math::Vector3;

namespace {

const float PI = 3.1415927f;

// A 2D entity with a colour and a progress value, for the colour, lightness and progress tweens.
class Gauge : public Core::Entity2D, public Core::ProgressProtocal
{
public:
    Gauge() : m_Box(-1, -1, -1, 1, 1, 1) {}
    const Math::AABB& getBoundingBox() override { return m_Box; }
    void setColor(const Math::ColourValue& colour) override { m_Colour = colour; }
    void setProgress(float fProgress) override { m_fProgress = fProgress; }
    float m_fProgress = -1.0f;

private:
    Math::AABB m_Box;
};

struct TweenCounter
{
    int m_nCalls = 0;
    u64 onCall(u64, u64, u64)
    {
        ++m_nCalls;
        return 0;
    }
};

class TweenTest : public ::testing::Test
{
protected:
    void SetUp() override { Utils::Random::Seed(99); }
    void TearDown() override
    {
        EndFrame();
        EXPECT_EQ(Mgr()->GetCount(), 0u) << "a test left animations running";
    }
    static void Frame(float dt) { Mgr()->Update(dt); }
    static void EndFrame() { Core::HandlersMgr::getInstance()->Dispatch(); }

    // Runs the tween on the target through the manager with random frame
    // times until it finishes, checking after every frame that the target
    // holds expected(current time).
    template <class Read, class Expect>
    static void RunChecked(Core::Animatable* target, Core::Animation* tween, Read read, Expect expected)
    {
        tween->AddRef(); // kept past its release by the manager, to read its time
        target->runAnimation(tween);
        int nFrames = 0;
        while (!tween->isFinished() && nFrames < 10000) {
            Frame(Utils::Random::RangeFloat(0.001f, 0.09f));
            ++nFrames;
            const auto want = expected(tween->getCurrentTime());
            const auto have = read();
            ExpectNear(have, want, tween->getCurrentTime());
        }
        EXPECT_GT(nFrames, 5);
        EXPECT_TRUE(tween->isFinished());
        tween->Release();
    }
    static void ExpectNear(const Vector3& have, const Vector3& want, float t)
    {
        EXPECT_NEAR(have.x, want.x, 1e-4f) << "at " << t;
        EXPECT_NEAR(have.y, want.y, 1e-4f) << "at " << t;
        EXPECT_NEAR(have.z, want.z, 1e-4f) << "at " << t;
    }
    static void ExpectNear(float have, float want, float t) { EXPECT_NEAR(have, want, 1e-4f) << "at " << t; }
    static void ExpectNear(const Math::ColourValue& have, const Math::ColourValue& want, float t)
    {
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(have.ptr()[i], want.ptr()[i], 1e-4f) << "channel " << i << " at " << t;
    }
};

// ---- formulas at random time steps ---------------------------------------------------------

TEST_F(TweenTest, MoveAndScaleFollowTheStraightLine)
{
    Core::Node* node = Core::Node::create(nullptr, "n");
    const Vector3 from(1, 2, 3), to(-4, 10, 0.5f);
    RunChecked(node, Core::MoveToAnim::create(from, to, false, 1.5f), [node]() { return node->getPosition(); },
               [&](float s) { return from + (to - from) * (s / 1.5f); });
    EXPECT_EQ(node->getPosition(), to);
    RunChecked(node, Core::ScaleToAnim::create(to, from, false, 0.7f), [node]() { return node->getScale(); },
               [&](float s) { return to + (from - to) * (s / 0.7f); });
    EXPECT_EQ(node->getScale(), from);
    node->Release();
}

TEST_F(TweenTest, AccelToFollowsConstantAcceleration)
{
    Core::Node* node = Core::Node::create(nullptr, "n");
    const Vector3 from(0, 0, 0), to(10, -4, 2), v(3, 1, 0);
    const float T = 2.0f;
    Core::AccelToAnim* accel = Core::AccelToAnim::create(from, to, v, T);
    const Vector3 a = accel->getAcceleration();
    ExpectNear(a, (to - from - v * T) * (2.0f / (T * T)), 0.0f);
    RunChecked(node, accel, [node]() { return node->getPosition(); },
               [&](float s) { return from + v * s + a * (s * s / 2.0f); });
    ExpectNear(node->getPosition(), to, T);
    node->Release();
}

TEST_F(TweenTest, ColourLightnessProgressAndFadesFollowTheirRamps)
{
    Gauge* gauge = new Gauge();
    const Math::ColourValue c0(1, 0, 0, 1), c1(0, 0.5f, 1, 0.5f);
    RunChecked(gauge, Core::ColorRangeAnim::create(c0, c1, false, 1.0f), [gauge]() { return gauge->getColor(); },
               [&](float s) { return c0 + (c1 - c0) * s; });
    RunChecked(gauge, Core::LightnessAnim::create(false, 0.2f, 0.8f, 0.5f), [gauge]() { return gauge->getLightness(); },
               [](float s) { return 0.2f + 0.6f * (s / 0.5f); });
    RunChecked(gauge, Core::ProgressToAnim::create(100.0f, 0.0f, 0.8f), [gauge]() { return gauge->m_fProgress; },
               [](float s) { return 100.0f - 100.0f * (s / 0.8f); });
    // Fades change the alpha only.
    RunChecked(gauge, Core::FadeOutAnim::create(0.6f), [gauge]() { return gauge->getColor(); },
               [&](float s) { return Math::ColourValue(c1.r, c1.g, c1.b, 1.0f - s / 0.6f); });
    RunChecked(gauge, Core::FadeInAnim::create(0.6f), [gauge]() { return gauge->getColor().a; },
               [](float s) { return s / 0.6f; });
    gauge->Release();
}

TEST_F(TweenTest, RotByTurnsByRateTimesFrameTime)
{
    Core::Node* node = Core::Node::create(nullptr, "n");
    node->runAnimation(Core::RotByAnim::create(Vector3::UNIT_Z, 1.0f, 10.0f));
    const float afFrames[] = {0.1f, 0.05f, 0.2f, 0.15f};
    for (float dt : afFrames)
        Frame(dt);
    const Math::Quaternion expected(0.5f, Vector3::UNIT_Z);
    const Math::Quaternion& q = node->getOrientation();
    EXPECT_NEAR(q.w, expected.w, 1e-5f);
    EXPECT_NEAR(q.z, expected.z, 1e-5f);
    node->stopAllAnimations();

    // The Z-only variant applies the turn before the orientation.
    node->setOrientation(Math::Quaternion(0.25f, Vector3::UNIT_X));
    node->runAnimation(Core::RotByAnim2::create(2.0f, 10.0f));
    Frame(0.25f);
    const Math::Quaternion want = Math::Quaternion(0.5f, Vector3::UNIT_Z) * Math::Quaternion(0.25f, Vector3::UNIT_X);
    EXPECT_NEAR(node->getOrientation().w, want.w, 1e-5f);
    EXPECT_NEAR(node->getOrientation().x, want.x, 1e-5f);
    EXPECT_NEAR(node->getOrientation().y, want.y, 1e-5f);
    EXPECT_NEAR(node->getOrientation().z, want.z, 1e-5f);
    node->stopAllAnimations();
    node->Release();
}

TEST_F(TweenTest, RotToTurnsBetweenTwoAnglesAboutZ)
{
    Core::Node* node = Core::Node::create(nullptr, "n");
    node->runAnimation(Core::RotToAnim2::create(0.0f, PI / 2, false, 2.0f));
    Frame(1.0f);
    const Math::Quaternion half(PI / 4, Vector3::UNIT_Z);
    EXPECT_NEAR(node->getOrientation().w, half.w, 1e-5f);
    EXPECT_NEAR(node->getOrientation().z, half.z, 1e-5f);
    Frame(1.0f);
    EXPECT_NEAR(node->getOrientation().z, std::sin(PI / 4), 1e-5f);
    node->Release();
}

// ---- cycling and easing ---------------------------------------------------------------------

TEST_F(TweenTest, CyclingMoveGoesThereAndBack)
{
    Core::Node* node = Core::Node::create(nullptr, "n");
    node->runAnimation(Core::MoveToAnim::create(Vector3::ZERO, Vector3(10, 0, 0), true, 2.0f));
    const float afTimes[] = {0.5f, 1.0f, 1.5f, 2.0f};
    const float afX[] = {5.0f, 10.0f, 5.0f, 0.0f};
    for (int i = 0; i < 4; ++i) {
        Frame(0.5f);
        EXPECT_NEAR(node->getPosition().x, afX[i], 1e-5f) << "after " << afTimes[i] << " s";
    }
    node->Release();
}

TEST_F(TweenTest, EasedMoveUsesTheEasingCurve)
{
    Core::Node* node = Core::Node::create(nullptr, "n");
    Core::MoveToAnim* move = Core::MoveToAnim::create(Vector3::ZERO, Vector3(10, 0, 0), false, 2.0f);
    move->setModifier(Core::Animation::EASE_SINE_OUT, 0.0f);
    node->runAnimation(move);
    Frame(1.0f);
    EXPECT_NEAR(node->getPosition().x, 10.0f * std::sin(PI / 4), 1e-4f);
    node->Release();
}

TEST_F(TweenTest, AccelToExampleFromRest)
{
    Core::Node* node = Core::Node::create(nullptr, "n");
    Core::AccelToAnim* accel = Core::AccelToAnim::create(Vector3::ZERO, Vector3(10, 0, 0), Vector3::ZERO, 2.0f);
    EXPECT_EQ(accel->getAcceleration(), Vector3(5, 0, 0));
    node->runAnimation(accel);
    Frame(1.0f);
    EXPECT_NEAR(node->getPosition().x, 2.5f, 1e-5f);
    node->Release();
}

// ---- shake ----------------------------------------------------------------------------------

TEST_F(TweenTest, ShakeChangesItsOffsetCountTimesAndDampsToRest)
{
    Core::Node* node = Core::Node::create(nullptr, "n", Vector3(5, 5, 0));
    Core::ShakeAnim* shake = Core::ShakeAnim::create(Vector3(1, 2, 0), true, 4, 1.0f);
    shake->AddRef();
    node->runAnimation(shake);
    std::vector<int> changedAt;
    Vector3 last = node->getPosition();
    // Frames of 1/8 s: r lands exactly on 0.125, 0.25, ... 1.0.
    for (int i = 1; i <= 8; ++i) {
        Frame(0.125f);
        const Vector3 offset = node->getPosition() - Vector3(5, 5, 0);
        ExpectNear(offset, shake->getLastOffset(), float(i) / 8);
        EXPECT_LE(std::fabs(offset.x), 1.0f);
        EXPECT_LE(std::fabs(offset.y), 2.0f);
        if (node->getPosition() != last)
            changedAt.push_back(i);
        last = node->getPosition();
    }
    // r reaches 0 (first tick), 0.25, 0.5, 0.75 and 1.0; the last amplitude is 0.
    EXPECT_EQ(changedAt, std::vector<int>({1, 2, 4, 6, 8}));
    // The time passes the end in the next frame, which finishes it without another shake.
    Frame(0.125f);
    EXPECT_TRUE(shake->isFinished());
    EXPECT_EQ(node->getPosition(), last);
    EXPECT_EQ(shake->getLastOffset(), Vector3::ZERO);
    ExpectNear(node->getPosition(), Vector3(5, 5, 0), 1.0f);
    shake->Release();
    node->Release();
}

TEST_F(TweenTest, ShakeWithoutCountShakesEveryTickAndKeepsTheLastOffset)
{
    Core::Node* node = Core::Node::create(nullptr, "n");
    node->runAnimation(Core::ShakeAnim::create(Vector3(1, 1, 1), false, 0, 0.5f));
    Vector3 last = node->getPosition();
    int nChanges = 0;
    for (int i = 0; i < 5; ++i) {
        Frame(0.1f);
        nChanges += node->getPosition() != last;
        last = node->getPosition();
    }
    EXPECT_EQ(nChanges, 5);
    EXPECT_NE(node->getPosition(), Vector3::ZERO) << "the node keeps the last offset";
    node->Release();
}

// ---- sequences ----------------------------------------------------------------------------

TEST_F(TweenTest, SequenceRunsItsMembersInTurnAndCompletesOnce)
{
    Gauge* gauge = new Gauge();
    TweenCounter counter;
    Core::AnimSequence* sequence =
        Core::AnimSequence::create({Core::DelayAnim::create(1.0f), Core::FadeOutAnim::create(1.0f)});
    ASSERT_NE(sequence, nullptr);
    sequence->setCompletionHandler(Utils::MakeCallback(&counter, &TweenCounter::onCall));
    sequence->AddRef();
    gauge->runAnimation(sequence);

    // The delay finishes in the fourth 0.3 s frame (its time passes 1.0 s), the
    // fade starts in the fifth.
    for (int i = 0; i < 4; ++i)
        Frame(0.3f);
    EXPECT_EQ(sequence->getCurrentIndex(), 0u);
    EXPECT_EQ(gauge->getColor().a, 1.0f);
    Frame(0.3f);
    EXPECT_EQ(sequence->getCurrentIndex(), 1u);
    EXPECT_NEAR(gauge->getColor().a, 0.7f, 1e-5f);
    int nFrames = 0;
    while (!sequence->isFinished() && nFrames < 100) {
        Frame(0.3f);
        EndFrame();
        ++nFrames;
    }
    EXPECT_EQ(nFrames, 3) << "finishes in the tick in which the fade finishes";
    EXPECT_EQ(gauge->getColor().a, 0.0f);
    EXPECT_EQ(counter.m_nCalls, 1);
    for (int i = 0; i < 3; ++i) {
        Frame(0.25f);
        EndFrame();
    }
    EXPECT_EQ(counter.m_nCalls, 1);
    EXPECT_EQ(Mgr()->GetCount(), 0u);
    sequence->Release();
    gauge->Release();
}

TEST_F(TweenTest, LoopingSequenceStartsOverWithItsFirstMember)
{
    Core::Node* node = Core::Node::create(nullptr, "n");
    Core::AnimSequence* sequence = Core::AnimSequence::create(
        {Core::MoveToAnim::create(Vector3::ZERO, Vector3(1, 0, 0), false, 0.5f),
         Core::MoveToAnim::create(Vector3(1, 0, 0), Vector3(1, 1, 0), false, 0.5f)});
    sequence->setLoop(true);
    node->runAnimation(sequence);
    // Each member finishes in its second 0.3 s frame; the next one starts in the frame after.
    const Vector3 expected[] = {Vector3(0.6f, 0, 0), Vector3(1, 0, 0), Vector3(1, 0.6f, 0), Vector3(1, 1, 0),
                                Vector3(0.6f, 0, 0), Vector3(1, 0, 0), Vector3(1, 0.6f, 0)};
    float fTime = 0.0f;
    for (const Vector3& want : expected) {
        Frame(0.3f);
        ExpectNear(node->getPosition(), want, fTime += 0.3f);
    }
    EXPECT_FALSE(sequence->isFinished());
    node->stopAllAnimations();
    node->Release();
}

TEST_F(TweenTest, SequenceOfNothingIsNull)
{
    EXPECT_EQ(Core::AnimSequence::create({}), nullptr);
    EXPECT_EQ(Core::AnimSequence::create({nullptr, nullptr}), nullptr);
}

TEST_F(TweenTest, SequenceHoldsMembersThatAreNotAutoRelease)
{
    TestAnimation* owned = new TestAnimation(0.5f, false, false);
    Core::AnimSequence* sequence = Core::AnimSequence::create({nullptr, owned});
    ASSERT_NE(sequence, nullptr);
    EXPECT_EQ(sequence->getAnimations().size(), 1u);
    owned->Release(); // the creator lets go; the sequence still holds it
    Core::Node* node = Core::Node::create(nullptr, "n");
    node->runAnimation(sequence);
    Frame(0.6f);
    Frame(0.1f);
    EXPECT_EQ(TestAnimation::s_nAlive, 0);
    node->Release();
}

// ---- clone and reverse --------------------------------------------------------------------

TEST_F(TweenTest, CloneAndReverseTable)
{
    struct Case
    {
        std::function<Core::Animation*()> make;
        const char* clone;   // type of the clone, or null
        const char* reverse; // type of the reverse, or null
    };
    const Case cases[] = {
        {[] { return Core::DelayAnim::create(1); }, "DelayAnim", "DelayAnim"},
        {[] { return Core::FadeInAnim::create(1); }, "FadeInAnim", "FadeOutAnim"},
        {[] { return Core::FadeOutAnim::create(1); }, "FadeOutAnim", "FadeInAnim"},
        {[] { return Core::ColorRangeAnim::create(Math::ColourValue(), Math::ColourValue(0, 0, 0, 0), false, 1); },
         "ClrRgnAnim", "ClrRgnAnim"},
        {[] { return Core::LightnessAnim::create(false, 0, 1, 1); }, "LightnessAnim", "LightnessAnim"},
        {[] { return Core::ProgressToAnim::create(0, 1, 1); }, "ProgressToAnim", "ProgressToAnim"},
        {[] { return Core::MoveToAnim::create(Vector3::ZERO, Vector3::UNIT_X, false, 1); }, "MoveToAnim", "MoveToAnim"},
        {[] { return Core::ScaleToAnim::create(Vector3::ZERO, Vector3::UNIT_X, false, 1); }, "ScaleToAnim", "ScaleToAnim"},
        {[] { return Core::RotToAnim2::create(0, 1, false, 1); }, "RotToAnim2", "RotToAnim2"},
        {[] { return Core::RotByAnim::create(Vector3::UNIT_Z, 1, 1); }, "RotByAnim", "RotByAnim"},
        {[] { return Core::RotByAnim2::create(1, 1); }, "RotByAnim2", "RotByAnim2"},
        {[] { return Core::AccelToAnim::create(Vector3::ZERO, Vector3::UNIT_X, Vector3::ZERO, 1); }, nullptr, nullptr},
        {[] { return Core::ShakeAnim::create(Vector3::UNIT_X, false, 2, 1); }, nullptr, nullptr},
        {[] { return Core::AnimSequence::create({Core::DelayAnim::create(1)}); }, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        Core::Animation* tween = c.make();
        EXPECT_EQ(tween->getStartTime(), 0.0f);
        Core::Animation* clone = tween->clone();
        Core::Animation* reverse = tween->reverse();
        ASSERT_EQ(clone != nullptr, c.clone != nullptr) << tween->getTypeName();
        ASSERT_EQ(reverse != nullptr, c.reverse != nullptr) << tween->getTypeName();
        if (c.clone) {
            EXPECT_STREQ(clone->getTypeName().c_str(), c.clone);
        }
        if (c.reverse) {
            EXPECT_STREQ(reverse->getTypeName().c_str(), c.reverse);
        }
        if (clone) {
            EXPECT_EQ(clone->getEndTime(), tween->getEndTime());
        }
        Utils::SafeRelease(clone);
        Utils::SafeRelease(reverse);
        tween->Release();
    }
}

TEST_F(TweenTest, ReverseSwapsEndPointsAndKeepsEasingOfStraightRuns)
{
    Core::MoveToAnim* move = Core::MoveToAnim::create(Vector3(1, 0, 0), Vector3(2, 0, 0), false, 3.0f);
    move->setModifier(Core::Animation::EASE_IN, 2.0f);
    Core::MoveToAnim* reverse = static_cast<Core::MoveToAnim*>(move->reverse());
    EXPECT_EQ(reverse->getFrom(), Vector3(2, 0, 0));
    EXPECT_EQ(reverse->getTo(), Vector3(1, 0, 0));
    EXPECT_EQ(reverse->getEasingMode(), u32(Core::Animation::EASE_IN));
    EXPECT_EQ(reverse->getEasingParameter(), 2.0f);
    reverse->Release();
    move->Release();

    Core::ScaleToAnim* cycling = Core::ScaleToAnim::create(Vector3::ZERO, Vector3::UNIT_SCALE, true, 1.0f);
    cycling->setModifier(Core::Animation::EASE_IN, 2.0f);
    Core::Animation* clone = cycling->clone();
    EXPECT_EQ(clone->getEasingMode(), u32(Core::Animation::EASE_LINEAR)) << "cycling tweens do not copy the easing";
    clone->Release();
    cycling->Release();

    Core::RotByAnim2* spin = Core::RotByAnim2::create(2.0f, 1.0f);
    Core::Node* node = Core::Node::create(nullptr, "n");
    node->runAnimation(spin->reverse());
    Frame(0.25f);
    EXPECT_NEAR(node->getOrientation().z, std::sin(-0.25f), 1e-5f);
    node->Release();
    spin->Release();
}

// ---- odd targets and durations -------------------------------------------------------------

TEST_F(TweenTest, TargetsOfAnotherTypeAreLeftAlone)
{
    TestEntity* entity = new TestEntity(); // no colour, not a node, not 2D
    entity->runAnimation(Core::MoveToAnim::create(Vector3::ZERO, Vector3::UNIT_X, false, 0.2f));
    entity->runAnimation(Core::FadeInAnim::create(0.2f));
    entity->runAnimation(Core::LightnessAnim::create(false, 0, 1, 0.2f));
    entity->runAnimation(Core::ProgressToAnim::create(0, 1, 0.2f));
    entity->runAnimation(Core::ShakeAnim::create(Vector3::UNIT_X, false, 0, 0.2f));
    Frame(0.1f);
    Frame(0.2f);
    EXPECT_TRUE(entity->getRunningAnimations().empty());
    entity->Release();
}

TEST_F(TweenTest, ZeroDurationTweensLandOnTheirEnd)
{
    Core::Node* node = Core::Node::create(nullptr, "n");
    node->runAnimation(Core::MoveToAnim::create(Vector3::ZERO, Vector3(3, 0, 0), false, 0.0f));
    node->runAnimation(Core::ScaleToAnim::create(Vector3::ZERO, Vector3(2, 2, 2), true, 0.0f));
    Core::AccelToAnim* accel = Core::AccelToAnim::create(Vector3::ZERO, Vector3::UNIT_X, Vector3::ZERO, 0.0f);
    EXPECT_EQ(accel->getAcceleration(), Vector3::ZERO);
    accel->Release();
    Frame(0.1f);
    EXPECT_EQ(node->getPosition(), Vector3(3, 0, 0));
    EXPECT_EQ(node->getScale(), Vector3::ZERO) << "a cycle ends where it started";
    node->Release();
}

} // namespace
