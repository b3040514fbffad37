#pragma once
// What the game's physics fixtures (the walkers' stage, the boss arena) stand
// on: a headless engine root over the real rigid-body driver (gravity 9.8
// down, the game mode as its contact filter) with recording audio, the game's
// settings and classes, the engine's file handlers; and the looks at an
// actor's object, character, velocity and facing the tests share.
#include <gtest/gtest.h>

#include <memory>

#include "Box2DDrv/phys_Box2DPhysicsDriver.h"
#include "Engine/GameObject/core_GameObject.h"
#include "GameFixtures.h"
#include "RecordingAudio.h"
#include "TestSupport/EngineRoot.h"
#include "TestSupport/ScopedFileHandlers.h"
#include "Tier0/Math/math_Vector3.h"

namespace Core {
class Actor;
}

namespace Phys {
class Character2D;
}

namespace GameFixtures {

class PhysicsWorld : public ::testing::Test
{
protected:
    // The standard image codecs (as the application's start-up does), the
    // driver's world, the root over it and the engine's file handlers.
    void StartWorld();
    // What StartWorld made, taken down, with every mount of the file system.
    void StopWorld();

    static Core::GameObject* ObjectOf(const Core::Actor& actor);
    // The physics character of an actor's controller, or null.
    static Phys::Character2D* CharacterOf(const Core::Actor& actor);
    static Math::Vector3 VelocityOf(const Core::Actor& actor);
    // "all" turned half a turn about y.
    static bool FacesRight(const Core::Actor& actor);

    Box2d::Box2DPhysicsDriver m_Driver;
    RecordingAudioDevice m_Audio;
    SettingsScope m_Settings;
    GameClassesScope m_Classes;
    std::unique_ptr<TestSupport::EngineRoot> m_pRoot;
    std::unique_ptr<TestSupport::ScopedFileHandlers> m_pHandlers;
};

} // namespace GameFixtures
