#include "Vozurur/Creatures/voz_HeroTarget.h"

#include "Component/cu_Object.h"
#include "Engine/Classes/core_EngineClass.h"
#include "Engine/Physics/core_CharacterController2D.h"
#include "Engine/Physics/core_PhysicsClasses.h"
#include "Engine/Scene/core_Node.h"
#include "Vozurur/Creatures/voz_Player.h"
#include "Vozurur/Game/voz_AMode.h"
#include "Vozurur/Game/voz_HeroData.h"

namespace Vozurur {

Phys::Character2D* HeroCharacter()
{
    const Player* const hero = AMode::getInstance()->m_pPlayer;
    const CU::Object* const owner = hero ? hero->getOwner() : nullptr;
    const Core::CharacterController2D* const controller =
        owner ? dynamic_cast<Core::CharacterController2D*>(
                    owner->findComponent(Core::GetEngineClassId<Core::CharacterController2D>(), true))
              : nullptr;
    return controller ? controller->getCharacter() : nullptr;
}

Core::Node* HeroNode()
{
    const Player* const hero = AMode::getInstance()->m_pPlayer;
    return hero ? dynamic_cast<Core::Node*>(hero->getOwner()) : nullptr;
}

bool HeroIsAlive()
{
    return HeroData::getInstance()->m_nCurrentHP != 0;
}

} // namespace Vozurur
