#include "Vozurur/Stage/voz_Projectile.h"

#include <cmath>

#include "Engine/Actor/core_DeferredRelease.h"
#include "Engine/GameObject/core_GameObject.h"
#include "Engine/Level/core_TiledMapLayer.h"
#include "Game/StagePlacement.h"
#include "Tier0/Utils/util_Debug.h"
#include "Vozurur/Stage/voz_Arrow.h"

namespace Vozurur {

u32 g_nProjectileCounter = 0;

Core::GameObject* SpawnProjectile(const Utils::String& fileName, const Math::Vector3& position)
{
    // Twelve characters at most: the name stays in the string's own buffer.
    const Utils::String name = Utils::String::Format("~-%u", ++g_nProjectileCounter);
    Core::TiledMapLayer* const layer = CurrentObjectLayer("Projectile");
    if (!layer)
        return nullptr;
    bool bNew = false;
    Core::GameObject* const object = TakeOrPlaceObject(*layer, name, fileName, position, bNew);
    if (object)
        StartSpawned(*object, bNew, nullptr);
    return object;
}

Arrow* ShootArrow(const Utils::String& fileName, const Math::Vector3& position, u32 nDamage,
                  const Math::Vector3& velocity)
{
    Core::GameObject* const object = SpawnProjectile(fileName, position);
    if (!object)
        return nullptr;
    Arrow* const arrow = dynamic_cast<Arrow*>(object->findComponent(Utils::String(Arrow::CLASS_NAME), true));
    if (!arrow) {
        Utils::LogError("Projectile: [%s] has no \"%s\"; the shot is skipped.", fileName.c_str(), Arrow::CLASS_NAME);
        Core::DeferredRelease::getInstance()->Add(object);
        return nullptr;
    }
    arrow->m_nDamage = nDamage;
    arrow->m_vVelocity = velocity;
    return arrow;
}

Math::Vector3 AimAboveHero(const Math::Vector3& from, const Math::Vector3& heroFeet, float fUnitScale)
{
    const float ABOVE_HERO = 16.0f;  // world units
    const float MIN_LENGTH = 1e-08f; // a shorter aim is left as it is
    Math::Vector3 direction(heroFeet.x - fUnitScale * from.x,
                            heroFeet.y + ABOVE_HERO * fUnitScale - fUnitScale * from.y, 0.0f);
    const float fLength = std::sqrt(direction.x * direction.x + direction.y * direction.y);
    if (fLength > MIN_LENGTH)
        direction = direction / fLength;
    return direction;
}

} // namespace Vozurur
