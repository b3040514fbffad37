#include <gtest/gtest.h>

#include "Engine/Input/core_AccelerometerSource.h"
#include "Engine/Input/core_MotionManager.h"
#include "UIFixtures.h"

using Math::Vector3;

namespace {

const float FRAME = 1.0f / 60.0f;

// Sets the interface orientation for a test and puts the previous one back.
class OrientationScope
{
public:
    explicit OrientationScope(u32 nOrientation)
    {
        Utils::SystemInfo* const info = Utils::SystemInfo::getInstance();
        m_nSaved = info->GetInterfaceOrientation();
        info->SetInterfaceOrientation(Utils::SystemInfo::InterfaceOrientation(nOrientation));
    }
    ~OrientationScope() { Utils::SystemInfo::getInstance()->SetInterfaceOrientation(m_nSaved); }

private:
    Utils::SystemInfo::InterfaceOrientation m_nSaved;
};

void ExpectNear(const Vector3& actual, const Vector3& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-6f);
    EXPECT_NEAR(actual.y, expected.y, 1e-6f);
    EXPECT_NEAR(actual.z, expected.z, 1e-6f);
}

class Accelerometer : public ::testing::Test
{
protected:
    void SetUp() override { device().SetAccelerometerSource(&m_Readings); }

    Core::iOSInput& device() { return m_Input.device(); }
    Core::InputDelegate& view() { return m_Input.view(); }
    // Frames of 1/60 s until the script has been read, at most n.
    void RunFrames(int n)
    {
        for (int i = 0; i < n; ++i)
            view().Update(FRAME);
    }

    UIFixtures::InputScope m_Input;
    Core::ScriptedAccelerometer m_Readings;
};

struct TurnCase
{
    u32 orientation;
    Vector3 turned; // of the reading (0.1, 0.2, 0.3)
};

TEST_F(Accelerometer, TheFirstReadingIsTurnedWithTheInterface)
{
    const TurnCase cases[] = {
        {Utils::SystemInfo::ORIENTATION_PORTRAIT, Vector3(0.1f, 0.2f, 0.3f)},
        {Utils::SystemInfo::ORIENTATION_PORTRAIT_UPSIDE_DOWN, Vector3(-0.2f, -0.1f, 0.3f)},
        {Utils::SystemInfo::ORIENTATION_LANDSCAPE_RIGHT, Vector3(-0.2f, 0.1f, 0.3f)},
        {Utils::SystemInfo::ORIENTATION_LANDSCAPE_LEFT, Vector3(0.2f, -0.1f, 0.3f)},
    };
    for (const TurnCase& c : cases) {
        SCOPED_TRACE(c.orientation);
        OrientationScope orientation(c.orientation);
        view().EnableAccelerometer(true); // starts over from a first reading
        view().UpdateAccelerometer(0.1f, 0.2f, 0.3f);
        EXPECT_EQ(device().GetAcceleration(), c.turned);
        EXPECT_EQ(device().GetAccelerationDelta(), Vector3::ZERO);
    }
}

TEST_F(Accelerometer, LaterReadingsAreFilteredAndMeasuredFromTheFirst)
{
    OrientationScope orientation(Utils::SystemInfo::ORIENTATION_LANDSCAPE_RIGHT);
    m_Readings.Add(Vector3(0.1f, 0.2f, 0.3f));
    m_Readings.Add(Vector3(1.0f, 0.0f, 0.0f));
    m_Readings.Add(Vector3(1.0f, 0.0f, 0.0f));
    device().EnableAccelerometer(true);
    EXPECT_TRUE(device().IsAccelerometerEnabled());

    // One reading every 1/30 s: the second frame of 1/60 s.
    RunFrames(1);
    EXPECT_EQ(m_Readings.GetRemaining(), 3u);
    RunFrames(1);
    ASSERT_EQ(m_Readings.GetRemaining(), 2u);
    ExpectNear(device().GetAcceleration(), Vector3(-0.2f, 0.1f, 0.3f));
    EXPECT_EQ(device().GetAccelerationDelta(), Vector3::ZERO);

    // 0.1 of the reading and 0.9 of the filter: (0.19, 0.18, 0.27) before turning.
    RunFrames(2);
    ASSERT_EQ(m_Readings.GetRemaining(), 1u);
    ExpectNear(device().GetAcceleration(), Vector3(-0.18f, 0.19f, 0.27f));
    ExpectNear(device().GetAccelerationDelta(), Vector3(0.02f, 0.09f, -0.03f));

    // The filter builds on its own output, not on the last reading.
    RunFrames(2);
    ExpectNear(device().GetAcceleration(), Vector3(-0.162f, 0.271f, 0.243f));
    ExpectNear(device().GetAccelerationDelta(), Vector3(0.038f, 0.171f, -0.057f));
}

TEST_F(Accelerometer, SwitchingClearsTheStateAndOffStopsTheReadings)
{
    OrientationScope orientation(Utils::SystemInfo::ORIENTATION_PORTRAIT);
    for (int i = 0; i < 4; ++i)
        m_Readings.Add(Vector3(0.5f, 0.5f, 0.5f));
    device().EnableAccelerometer(true);
    RunFrames(2);
    ASSERT_EQ(device().GetAcceleration(), Vector3(0.5f, 0.5f, 0.5f));

    device().EnableAccelerometer(false);
    EXPECT_EQ(device().GetAcceleration(), Vector3::ZERO);
    RunFrames(10);
    EXPECT_EQ(m_Readings.GetRemaining(), 3u) << "nothing read while off";

    // On again: the next reading is a first one, unfiltered, with no change yet.
    m_Readings.Add(Vector3(0.0f, -1.0f, 0.0f));
    device().EnableAccelerometer(true);
    RunFrames(2);
    EXPECT_EQ(device().GetAcceleration(), Vector3(0.5f, 0.5f, 0.5f));
    EXPECT_EQ(device().GetAccelerationDelta(), Vector3::ZERO);
}

TEST_F(Accelerometer, ReadingsWhileTheOrientationIsUnknownAreIgnored)
{
    OrientationScope orientation(0);
    view().EnableAccelerometer(true);
    view().UpdateAccelerometer(0.1f, 0.2f, 0.3f);
    EXPECT_EQ(device().GetAcceleration(), Vector3::ZERO);
    // The first reading taken once the orientation is known is the reference.
    OrientationScope portrait(Utils::SystemInfo::ORIENTATION_PORTRAIT);
    view().UpdateAccelerometer(0.4f, 0.5f, 0.6f);
    EXPECT_EQ(device().GetAcceleration(), Vector3(0.4f, 0.5f, 0.6f));
    EXPECT_EQ(device().GetAccelerationDelta(), Vector3::ZERO);
}

TEST_F(Accelerometer, ALongFrameTakesOneReadingNotABurst)
{
    OrientationScope orientation(Utils::SystemInfo::ORIENTATION_PORTRAIT);
    for (int i = 0; i < 5; ++i)
        m_Readings.Add(Vector3(0.0f, 0.0f, -1.0f));
    device().EnableAccelerometer(true);
    view().Update(0.5f);
    EXPECT_EQ(m_Readings.GetRemaining(), 4u);
    view().Update(FRAME);
    EXPECT_EQ(m_Readings.GetRemaining(), 4u) << "the clock starts over after a long frame";
    view().Update(FRAME);
    EXPECT_EQ(m_Readings.GetRemaining(), 3u);
}

TEST_F(Accelerometer, ANewViewKeepsTheSwitchAndTheSource)
{
    OrientationScope orientation(Utils::SystemInfo::ORIENTATION_PORTRAIT);
    m_Readings.Add(Vector3(0.25f, 0.0f, 0.0f));
    device().EnableAccelerometer(true);
    device().AttachView(320.0f, 480.0f);
    view().Update(FRAME);
    view().Update(FRAME);
    EXPECT_EQ(device().GetAcceleration(), Vector3(0.25f, 0.0f, 0.0f));
    // Resetting the touch state leaves the readings running.
    m_Readings.Add(Vector3(0.25f, 0.0f, 0.0f));
    device().ResetStates();
    view().Update(FRAME);
    view().Update(FRAME);
    EXPECT_EQ(m_Readings.GetRemaining(), 0u);
}

TEST(AccelerometerSources, ScriptedReadingsRunOutAndTheSensorAnswersOnlyWhenPresent)
{
    Core::ScriptedAccelerometer script;
    script.Add(Vector3(1.0f, 2.0f, 3.0f));
    Vector3 reading;
    EXPECT_TRUE(script.Read(reading));
    EXPECT_EQ(reading, Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_FALSE(script.Read(reading));

    // SDL has no sensor driver on a Linux desktop; a device with one reads it.
    Core::SDLAccelerometer sensor;
    EXPECT_EQ(sensor.Read(reading), sensor.IsPresent());

    // A motion manager without a source reads the platform's sensor.
    Core::MotionManager manager;
    manager.StartAccelerometerUpdates();
    EXPECT_TRUE(manager.IsAccelerometerActive());
    EXPECT_EQ(manager.Poll(Core::MotionManager::UPDATE_INTERVAL, reading), sensor.IsPresent());
}

} // namespace
