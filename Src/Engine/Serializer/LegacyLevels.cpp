// The converters of the older level files: classes from the stored class ids,
// level objects into a node carrying the object as a component, and (3D) the
// environment into a "(Light)" node with a directional light.
#include <vector>

#include "Component/cu_ComponentService.h"
#include "Component/cu_ValueSet.h"
#include "Engine/RenderResources/core_RenderResources.h"
#include "Engine/Serializer/core_Level2DLoader.h"
#include "Engine/Serializer/core_Level3DLoader.h"
#include "Engine/Serializer/core_NameToObjId.h"
#include "RenderDevice/rd_Texture.h"
#include "Tier0/Math/math_Vector4.h"
#include "Tier0/Utils/util_Debug.h"

namespace Core {

namespace {

typedef CU::Component::CreateData Record;

const char* const LEVEL_OBJECT = "Core.LevelObj";
const float LEVEL_DEGREES_TO_RADIANS = 0.017453292f;

const CU::IValueSet EMPTY_VALUES;

const CU::IValueSet& ValuesOf(const Record& record)
{
    return record.m_pValues ? *record.m_pValues : EMPTY_VALUES;
}

Utils::String StoredName(const Record& record)
{
    return ValuesOf(record).get<Utils::String>("Name", Utils::String());
}

// The text after the last point of the stored "FileName"; null without one.
bool FileExtension(const Record& record, Utils::String& extension)
{
    const Utils::String* const fileName = ValuesOf(record).find<Utils::String>("FileName");
    if (!fileName)
        return false;
    extension = fileName->Extension();
    return true;
}

u32 NewId(NameToObjId& names)
{
    return names.m_nNextId++;
}

// Every record's class from its stored "ClassID". Older layers pick their
// layer class by "LayerType".
void NameClasses(CU::IObjectLoader& loader, const std::vector<std::pair<u32, const char*>>& unregistered)
{
    const CU::ComponentService* const service = CU::ComponentService::getInstance();
    static const u32 s_nLayerClassId = CU::FClass::hashName("Core.TiledMapLayer");
    for (const CU::IObjectLoader::RecordMap::value_type& entry : loader.getRecords()) {
        Record& record = *entry.second;
        const u32* const classId = ValuesOf(record).find<u32>("ClassID");
        if (!record.m_ClassName.empty() || !classId)
            continue;
        if (*classId == s_nLayerClassId) {
            const u32 nLayerType = ValuesOf(record).get<u32>("LayerType", 0xFFFFFFFF);
            record.m_ClassName = nLayerType == 0   ? Utils::String("Core.OrthoTiledLayer")
                                 : nLayerType == 1 ? Utils::String("Core.IsoTiledLayer")
                                                   : Utils::String("Core.TiledMapLayer");
            continue;
        }
        if (const CU::FClass* const descriptor = service->FindClass(*classId)) {
            record.m_ClassName = descriptor->getName();
            continue;
        }
        for (const std::pair<u32, const char*>& known : unregistered)
            if (known.first == *classId)
                record.m_ClassName = known.second;
    }
}

// Marks ".tex" level objects whose stored area is empty or the whole texture.
void MarkTextureAreas(CU::IObjectLoader& loader)
{
    std::vector<Record*> records;
    loader.findRecordsByClass(LEVEL_OBJECT, records);
    for (Record* const record : records) {
        Utils::String extension;
        if (!FileExtension(*record, extension) || extension != "tex")
            continue;
        const Utils::URect<int>* const area = ValuesOf(*record).find<Utils::URect<int>>("TextureArea");
        if (!area || area->left != 0 || area->top != 0)
            continue;
        Rd::Texture* const texture = LoadTexture(ValuesOf(*record).get<Utils::String>("FileName", Utils::String()), true);
        if (!texture)
            continue;
        const bool bEmpty = area->right == 0 && area->bottom == 0;
        const bool bWhole = area->right == int(texture->GetWidth()) && area->bottom == int(texture->GetHeight());
        texture->Release();
        if (bEmpty || bWhole)
            record->m_pValues->add("EditTxArea", true);
    }
}

// The node that takes a level object's place (and id), in 2D or 3D form.
CU::IValueSet* NodeValues(const Record& levelObject, const Utils::String& name)
{
    const CU::IValueSet& old = ValuesOf(levelObject);
    CU::IValueSet* const values = new CU::IValueSet();
    values->add("Name", name);
    values->add("Layer", u32(0));
    values->add("InitVisible", old.get<bool>("InitVisible", true));
    if (const Math::Vector2* const position = old.find<Math::Vector2>("Position")) {
        const Math::Vector2 scale = old.get<Math::Vector2>("Scale", Math::Vector2(1.0f, 1.0f));
        const float fDegrees = old.get<float>("Rotation", 0.0f);
        Math::Quaternion orientation;
        orientation.fromAngleAxis(fDegrees * LEVEL_DEGREES_TO_RADIANS, Math::Vector3(0.0f, 0.0f, 1.0f));
        values->add("Position", Math::Vector3(position->x, position->y, 0.0f));
        values->add("Orientation", orientation);
        values->add("Scale", Math::Vector3(scale.x, scale.y, 1.0f));
    } else {
        values->add("Position", old.get<Math::Vector3>("Position", Math::Vector3::ZERO));
        values->add("Orientation", old.get<Math::Quaternion>("Orientation", Math::Quaternion::IDENTITY));
        values->add("Scale", old.get<Math::Vector3>("Scale", Math::Vector3::UNIT_SCALE));
    }
    return values;
}

// Takes the level object out, puts a node in its place and hangs the object
// under the node with a new id. Null when the object names an object file
// (it is dropped) or could not be moved.
Record* ReplaceByNode(CU::IObjectLoader& loader, u32 nId, NameToObjId& names)
{
    Record* const record = loader.takeRecord(nId);
    if (!record)
        return nullptr;
    Utils::String extension;
    if (FileExtension(*record, extension) && extension == "obj") {
        delete record;
        return nullptr;
    }
    if (!ValuesOf(*record).find<Utils::String>("Name"))
        Utils::LogError("Level file [%s]: level object [%u] stores no \"Name\".", loader.getFileName().c_str(), nId);
    loader.addRecord(nId, Utils::String("Core.Node"), NodeValues(*record, StoredName(*record)));
    const u32 nNewId = NewId(names);
    record->m_nObjectId = nNewId;
    if (!loader.addRecord(record))
        return nullptr; // deleted there
    loader.setBind(nNewId, nId, CU::IObjectLoader::BIND_COMPONENT);
    return record;
}

void CopyValue(const CU::IValueSet& from, const char* szFrom, CU::IValueSet& to, const char* szTo)
{
    if (const CU::IValue* const value = from.findValue(szFrom)) {
        CU::IValue* const copy = value->clone();
        copy->setName(szTo);
        to.add(copy);
    }
}

// The 2D material an older "RenderType" asks for, as a component of the object.
void AddMaterial(CU::IObjectLoader& loader, Record& levelObject, NameToObjId& names)
{
    const CU::IValueSet& old = ValuesOf(levelObject);
    const u32 nRenderType = old.get<u32>("RenderType", 0);
    if (nRenderType == 0)
        return;
    CU::IValueSet* const values = new CU::IValueSet();
    switch (nRenderType) {
    case 1:
        values->add("MaterialName", Utils::String("Mask"));
        CopyValue(old, "MaskMap", *values, "MaskMap");
        break;
    case 2:
        values->add("MaterialName", Utils::String("GrayScale"));
        break;
    case 3:
        values->add("MaterialName", Utils::String("Embossed"));
        break;
    case 4: {
        values->add("MaterialName", Utils::String("UVNoise"));
        CopyValue(old, "UVNoiseMap", *values, "NoiseMap");
        const Math::Vector2 speed = old.get<Math::Vector2>("UVNoiseSpeed", Math::Vector2(0.0f, 0.0f));
        const Math::Vector2 power = old.get<Math::Vector2>("UVNoisePower", Math::Vector2(0.0f, 0.0f));
        values->add("Param", Math::Vector4(speed.x, speed.y, power.x, power.y));
        break;
    }
    default:
        break;
    }
    const u32 nMaterialId = NewId(names);
    loader.addRecord(nMaterialId, Utils::String("Core.Material2D"), values);
    loader.setBind(nMaterialId, levelObject.m_nObjectId, CU::IObjectLoader::BIND_COMPONENT);
}

std::vector<u32> IdsOfClass(const CU::IObjectLoader& loader, const char* szClass)
{
    std::vector<Record*> records;
    loader.findRecordsByClass(Utils::String(szClass), records);
    std::vector<u32> ids;
    for (const Record* const record : records)
        ids.push_back(record->m_nObjectId);
    return ids;
}

} // namespace

void Level2DLoader::ConvertLegacyTiledMap(CU::IObjectLoader& loader, bool bTextureAreas, NameToObjId& names)
{
    NameClasses(loader, {{CU::FClass::hashName(LEVEL_OBJECT), LEVEL_OBJECT},
                         {CU::FClass::hashName("Core.Level2D"), "Core.TiledMap"}});
    if (bTextureAreas)
        MarkTextureAreas(loader);
    for (const u32 nId : IdsOfClass(loader, LEVEL_OBJECT)) {
        Record* const record = ReplaceByNode(loader, nId, names);
        if (!record)
            continue;
        Utils::String extension;
        if (!FileExtension(*record, extension)) {
            const u32 nEntityType = ValuesOf(*record).get<u32>("EntityType", 0) & 0xFFFF;
            if (nEntityType == 0x202)
                record->m_ClassName = "Core.ColorQuad";
            else if (nEntityType == 0x203)
                record->m_ClassName = "Core.TextLabel";
        } else if (extension == "tex" || extension == "sprt") {
            record->m_ClassName = "Core.Sprite";
        } else if (extension == "ske2") {
            record->m_ClassName = "Core.Skeleton2D";
        }
        AddMaterial(loader, *record, names);
    }
}

void Level3DLoader::ConvertLegacyLevel3D(CU::IObjectLoader& loader, NameToObjId& names)
{
    NameClasses(loader, {{CU::FClass::hashName(LEVEL_OBJECT), LEVEL_OBJECT},
                         {CU::FClass::hashName("Core.Level3D"), "Core.SceneManager"},
                         {CU::FClass::hashName("Core.Marker"), "Core.Node"},
                         {CU::FClass::hashName("Core.Environment"), "Core.Environment"}});
    for (const u32 nId : IdsOfClass(loader, LEVEL_OBJECT)) {
        Record* const record = ReplaceByNode(loader, nId, names);
        if (!record)
            continue;
        Utils::String extension;
        if (FileExtension(*record, extension)) {
            if (extension == "mdl")
                record->m_ClassName = "Core.Model";
            else if (extension == "ptl3")
                record->m_ClassName = "Core.ParSysWrapper";
        }
        const u32 nShapeType = ValuesOf(*record).get<u32>("ShapeType", 0);
        if (nShapeType == 0)
            continue;
        const char* const szCollider = nShapeType == 1   ? "Core.ColliderBox"
                                       : nShapeType == 2 ? "Core.ColliderSphere"
                                       : nShapeType == 3 ? "Core.ColliderGeomData"
                                       : nShapeType == 4 ? "Core.ColliderTriMesh"
                                                         : "";
        const u32 nColliderId = NewId(names);
        loader.addRecord(nColliderId, Utils::String(szCollider), new CU::IValueSet());
        loader.setBind(nColliderId, nId, CU::IObjectLoader::BIND_COMPONENT);
    }
    for (const u32 nId : IdsOfClass(loader, "Core.Environment")) {
        Record* const record = loader.takeRecord(nId);
        if (!record)
            continue;
        const Math::Vector3 direction = ValuesOf(*record).get<Math::Vector3>("LightDir", Math::Vector3(0.0f, -1.0f, 0.0f));
        CU::IValueSet* const values = new CU::IValueSet();
        values->add("Name", Utils::String("(Light)"));
        values->add("Layer", u32(0));
        values->add("InitVisible", true);
        values->add("Position", Math::Vector3(0.0f, 50.0f, 0.0f));
        values->add("Orientation", Math::Vector3(0.0f, 1.0f, 0.0f).getRotationTo(direction, Math::Vector3::ZERO));
        loader.addRecord(nId, Utils::String("Core.Node"), values);
        const u32 nNewId = NewId(names);
        record->m_nObjectId = nNewId;
        record->m_ClassName = "Core.DirectionalLight";
        if (loader.addRecord(record))
            loader.setBind(nNewId, nId, CU::IObjectLoader::BIND_COMPONENT);
    }
}

} // namespace Core
