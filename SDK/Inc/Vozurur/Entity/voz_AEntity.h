#pragma once
// Base of every creature and every breakable or collectable thing of the
// game ("Vozurur.Entity"): an actor that can stand on one-way platforms and
// that pauses and resumes every animation of its object with play.
#include <vector>

#include "Engine/Actor/core_Actor.h"
#include "Vozurur/Classes/voz_GameClass.h"

namespace Vozurur {

class AEntity : public Core::Actor
{
public:
    static constexpr const char* CLASS_NAME = "Vozurur.Entity";

    // Every animatable of the owner (the owner itself, its components and its
    // children at any depth) pauses its running animations.
    void onPause() override;
    // ... and resumes them.
    void onResume() override;

    // One-way platforms carry the entity when it comes from above; true after construction.
    bool standsOnPlatforms() const { return m_bStandOnPlatforms != 0; }
    void setStandOnPlatforms(bool bStand) { m_bStandOnPlatforms = bStand ? 1 : 0; }

protected:
    AEntity();
    ~AEntity() override = default;

private:
    void collectAnimatables();

    u8 m_bStandOnPlatforms = 1;
    std::vector<CU::Component*> m_Animatables; // scratch of the pause walk
};

// "Vozurur.Entity" under "Core.Actor": cannot be created by name.
class FClass_AEntity : public NamedClass
{
public:
    FClass_AEntity() : NamedClass(AEntity::CLASS_NAME) {}
};

} // namespace Vozurur
