#include "Vozurur/Creatures/voz_MonsterParts.h"

#include "Component/cu_Class.h"
#include "Component/cu_Component.h"
#include "Engine/GameObject/core_GameObject.h"
#include "Tier0/Utils/util_Debug.h"

namespace Vozurur {

const Utils::String& MonsterParts::GetName(Part part)
{
    static const Utils::String s_Names[PART_COUNT + 1] = {
        Utils::String("all"),     Utils::String("monster"), Utils::String("blood-nd"), Utils::String("blood"),
        Utils::String("hit"),     Utils::String("attackL"), Utils::String("attackR"),  Utils::String(""),
    };
    return s_Names[part < PART_COUNT ? part : PART_COUNT];
}

Core::GameObject* MonsterParts::GetObject(const CU::Component& monster)
{
    return dynamic_cast<Core::GameObject*>(monster.getOwner());
}

Core::Node* MonsterParts::findNode(const CU::Component& monster, Part part)
{
    const Core::GameObject* const object = GetObject(monster);
    Core::Node* const node = object ? object->findNode(GetName(part)) : nullptr;
    if (!node)
        reportMissing(monster, part);
    return node;
}

void MonsterParts::reportMissing(const CU::Component& monster, Part part)
{
    if (part >= PART_COUNT || wasReported(part))
        return;
    m_nReported |= 1u << part;
    const CU::FClass* const descriptor = monster.getClass();
    const Core::GameObject* const object = GetObject(monster);
    Utils::LogError("%s: the monster object [%s] has no usable \"%s\"; what needs it is skipped.",
                    descriptor ? descriptor->getName().c_str() : "Monster",
                    object ? object->getFileName().c_str() : "", GetName(part).c_str());
}

} // namespace Vozurur
