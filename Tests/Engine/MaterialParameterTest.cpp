#include <gtest/gtest.h>

#include <cmath>

#include "Engine/Render/core_MaterialParameter.h"

namespace {

TEST(MaterialParameter, ThePannerMovesBySpeedAndRestartsBeforeLeavingTheRange)
{
    Utils::RefPtr<Core::Parameter_UVPanner> panner(Core::Parameter_UVPanner::Create());
    panner->m_fSpeedU = 10.0f;
    panner->m_fSpeedV = -4.0f;
    panner->m_UVMatrix[2][3] = 7.0f;
    // (step, translation u, translation v after it)
    const struct
    {
        float dt, u, v;
    } steps[] = {
        {1.0f, 10.0f, -4.0f}, {2.0f, 30.0f, -12.0f}, {0.1f, 31.0f, -12.4f},
        {0.1f, 0.0f, -12.8f}, // u would reach 32: restarts at 0
        {0.5f, 5.0f, -14.8f},
        {4.8f, 0.0f, 0.0f}, // u would reach 53 and v -34: both restart
    };
    for (const auto& step : steps) {
        panner->tick(step.dt);
        EXPECT_NEAR(step.u, panner->m_UVMatrix[0][3], 1e-4f) << step.dt;
        EXPECT_NEAR(step.v, panner->m_UVMatrix[1][3], 1e-4f) << step.dt;
        EXPECT_EQ(0.0f, panner->m_UVMatrix[2][3]);
    }
    EXPECT_EQ(nullptr, panner->Clone());
}

TEST(MaterialParameter, TheTimeRestartsAt64Seconds)
{
    Utils::RefPtr<Core::Parameter_UserDataTime> time(Core::Parameter_UserDataTime::Create());
    EXPECT_TRUE(time->isTickEnabled());
    time->tick(60.0f);
    EXPECT_EQ(60.0f, time->m_fTime);
    time->tick(4.0f);
    EXPECT_EQ(0.0f, time->m_fTime);
    time->tick(1.5f);
    Utils::RefPtr<Core::MaterialParameter> copy(time->Clone());
    ASSERT_NE(nullptr, copy.get());
    EXPECT_EQ(0.0f, static_cast<Core::Parameter_UserDataTime*>(copy.get())->m_fTime);
}

TEST(MaterialParameter, TheRotatorTurnsCoordinatesAboutItsCentre)
{
    Utils::RefPtr<Core::Parameter_UVRotator> rotator(Core::Parameter_UVRotator::Create());
    rotator->m_fSpeed = float(M_PI / 2.0);
    rotator->tick(1.0f); // a quarter turn about (0.5, 0.5)
    const Math::Matrix4& m = rotator->m_UVMatrix;
    // (1, 0.5) goes to (0.5, 1); the centre stays.
    const Math::Vector3 turned = m * Math::Vector3(1.0f, 0.5f, 0.0f);
    EXPECT_NEAR(0.5f, turned.x, 1e-5f);
    EXPECT_NEAR(1.0f, turned.y, 1e-5f);
    const Math::Vector3 centre = m * Math::Vector3(0.5f, 0.5f, 0.0f);
    EXPECT_NEAR(0.5f, centre.x, 1e-5f);
    EXPECT_NEAR(0.5f, centre.y, 1e-5f);
    EXPECT_EQ(1.0f, m[3][3]);
    EXPECT_EQ(0.0f, m[3][0]);
    rotator->tick(1.0f);
    EXPECT_NEAR(float(M_PI), rotator->m_fAngle, 1e-5f);
    EXPECT_EQ(nullptr, rotator->Clone());
}

TEST(MaterialParameter, PlainValuesCloneWithTheirValueAndKind)
{
    Utils::RefPtr<Core::Parameter_UserDataFloat> value(Core::Parameter_UserDataFloat::Create(2.5f));
    Utils::RefPtr<Core::MaterialParameter> copy(value->Clone());
    EXPECT_EQ(Core::MPK_FLOAT, copy->GetKind());
    EXPECT_EQ(2.5f, static_cast<Core::Parameter_UserDataFloat*>(copy.get())->m_Value);
    Utils::RefPtr<Core::Parameter_UserDataColor> colour(
        Core::Parameter_UserDataColor::Create(Math::ColourValue(0.1f, 0.2f, 0.3f, 0.4f)));
    Utils::RefPtr<Core::MaterialParameter> colourCopy(colour->Clone());
    EXPECT_EQ(Core::MPK_COLOUR, colourCopy->GetKind());
    Utils::RefPtr<Core::Parameter_UserDataTexture> empty(Core::Parameter_UserDataTexture::Create(nullptr));
    Utils::RefPtr<Core::MaterialParameter> emptyCopy(empty->Clone());
    EXPECT_EQ(Core::MPK_TEXTURE, emptyCopy->GetKind());
}

} // namespace
