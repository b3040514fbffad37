// The conversion of the older game-object records into current ones. So far it
// names each record's class from its stored "ClassID"; the translation of old
// classes and values (texture areas, sound commands, renamed keys) joins here
// with the legacy conversion.
#include "Component/cu_ComponentService.h"
#include "Component/cu_ValueSet.h"
#include "Engine/Serializer/core_GameObjLoader.h"
#include "Engine/Serializer/core_NameToObjId.h"

namespace Core {

void GameObjLoader::ConvertLegacyObjects(GameObjLoader& loader, bool /*bMarkTextureAreas*/, bool /*bGatherSoundCommands*/,
                                         NameToObjId& /*names*/)
{
    const CU::ComponentService* const service = CU::ComponentService::getInstance();
    for (const RecordMap::value_type& entry : loader.getRecords()) {
        CU::Component::CreateData* const record = entry.second;
        const u32* const classId = record->m_pValues ? record->m_pValues->find<u32>("ClassID") : nullptr;
        if (!record->m_ClassName.empty() || !classId)
            continue;
        if (const CU::FClass* const descriptor = service->FindClass(*classId))
            record->m_ClassName = descriptor->getName();
    }
}

} // namespace Core
