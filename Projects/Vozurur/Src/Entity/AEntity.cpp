#include "Vozurur/Entity/voz_AEntity.h"

#include "Engine/Classes/core_EngineClass.h"
#include "Engine/Scene/core_Animatable.h"
#include "Engine/Scene/core_SceneClasses.h"

namespace Vozurur {

AEntity::AEntity()
{
    setClass(Utils::String(CLASS_NAME));
}

void AEntity::collectAnimatables()
{
    m_Animatables.clear();
    if (CU::Object* const owner = getOwner())
        owner->collectByClass(m_Animatables, Core::GetEngineClassId<Core::Animatable>(), true);
}

void AEntity::onPause()
{
    collectAnimatables();
    for (CU::Component* component : m_Animatables)
        if (Core::Animatable* const animatable = dynamic_cast<Core::Animatable*>(component))
            animatable->pauseAnimations();
    m_Animatables.clear();
}

void AEntity::onResume()
{
    collectAnimatables();
    for (CU::Component* component : m_Animatables)
        if (Core::Animatable* const animatable = dynamic_cast<Core::Animatable*>(component))
            animatable->resumeAnimations();
    m_Animatables.clear();
}

} // namespace Vozurur
