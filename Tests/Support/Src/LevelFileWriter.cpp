#include "TestSupport/LevelFileWriter.h"

#include <cstring>

namespace TestSupport {

std::vector<uint8_t> LevelFileWriter::ExtaContent(const std::vector<ExtraById>& entries)
{
    std::vector<uint8_t> out;
    ValueSetWriter::PutU32(out, uint32_t(entries.size()));
    for (const ExtraById& entry : entries) {
        ValueSetWriter::PutU32(out, entry.m_nId);
        ValueSetWriter::PutU32(out, uint32_t(entry.m_Bytes.size()));
        out.insert(out.end(), entry.m_Bytes.begin(), entry.m_Bytes.end());
    }
    return out;
}

std::vector<uint8_t> LevelFileWriter::ExtaContent(const std::vector<ExtraByName>& entries)
{
    std::vector<uint8_t> out;
    ValueSetWriter::PutU32(out, uint32_t(entries.size()));
    for (const ExtraByName& entry : entries) {
        ValueSetWriter::PutString(out, entry.m_Name);
        ValueSetWriter::PutU32(out, uint32_t(entry.m_Bytes.size()));
        out.insert(out.end(), entry.m_Bytes.begin(), entry.m_Bytes.end());
    }
    return out;
}

std::vector<uint8_t> LevelFileWriter::PointBlock(const std::vector<std::vector<float>>& points)
{
    std::vector<uint8_t> out;
    ValueSetWriter::PutU32(out, uint32_t(points.size()));
    for (const std::vector<float>& point : points) {
        for (size_t i = 0; i < 3; ++i) {
            const float value = i < point.size() ? point[i] : 0.0f;
            uint32_t bits = 0;
            std::memcpy(&bits, &value, sizeof(bits));
            ValueSetWriter::PutU32(out, bits);
        }
    }
    return out;
}

std::vector<uint8_t> LevelFileWriter::WordBlock(const std::vector<uint32_t>& words)
{
    std::vector<uint8_t> out;
    for (const uint32_t word : words)
        ValueSetWriter::PutU32(out, word);
    return out;
}

namespace {

const uint32_t VT_VECTOR2 = 12, VT_VECTOR3 = 13, VT_QUATERNION = 15, VT_URECT_INT = 19, VT_DIM_INT = 23;

uint32_t ClassId(const char* name)
{
    // The class id of a registered name, as the class registry hashes it.
    uint32_t hash = 0;
    for (const char* c = name; *c; ++c)
        hash = hash * 0x01000193u + uint32_t(int32_t(int8_t(*c)));
    return hash ^ (hash >> 16);
}

ObjFileWriter::LegacyObject Legacy(const char* parent, const char* name, const char* className)
{
    ObjFileWriter::LegacyObject object{parent, name, {}};
    object.m_Values.U32("ClassID", ClassId(className));
    return object;
}

} // namespace

std::vector<unsigned char> WriteSampleTiledMap(uint32_t version)
{
    typedef LevelFileWriter W;
    if (version == 0x20001) {
        ObjFileWriter::Object map{0, "Core.TiledMap", {}};
        map.m_Values.Bool("UsePhys", true).U32("SysUnit", 32);
        ObjFileWriter::Object back{1, "Core.OrthoTiledLayer", {}};
        back.m_Values.String("Name", "back").U32("LayerIndex", 1).Floats("ParallaxRatio", VT_VECTOR2, {0.5f, 0.0f});
        ObjFileWriter::Object front{2, "Core.OrthoTiledLayer", {}};
        front.m_Values.String("Name", "front").U32("LayerIndex", 0);
        ObjFileWriter::Object ground{3, "Core.Node", {}};
        ground.m_Values.String("Name", "ground").Floats("Position", VT_VECTOR3, {1.0f, 2.0f, 0.0f});
        ObjFileWriter::Object edge{4, "Core.ColliderEdge", {}};
        ObjFileWriter::Object iso{5, "Core.IsoTiledLayer", {}};
        iso.m_Values.String("Name", "iso").U32("LayerIndex", 2).Ints("MapSize", VT_DIM_INT, {3, 2}).Ints(
            "TileSize", VT_DIM_INT, {64, 32});
        return ObjFileWriter(version, W::TILED_MAP_MAGIC)
            .Cont({map, back, front, ground, edge, iso})
            .Binds({{1, 0, 1}, {2, 0, 1}, {3, 2, 1}, {4, 3, 0}, {5, 0, 1}})
            .Chunk(W::EXTA, W::ExtaContent(std::vector<W::ExtraById>{
                                {4, W::PointBlock({{0, 0, 0}, {10, 0, 0}, {10, 5, 0}})},
                                {5, W::WordBlock({1, 2, 3, 4, 5, 6})}}))
            .File();
    }
    ObjFileWriter::LegacyObject root = Legacy("", "Level2D", "Core.Level2D");
    ObjFileWriter::LegacyObject layer = Legacy("Level2D", "front", "Core.TiledMapLayer");
    layer.m_Values.U32("LayerType", 0).U32("LayerIndex", 0).String("Name", "front");
    ObjFileWriter::LegacyObject grid = Legacy("Level2D", "grid", "Core.TiledMapLayer");
    grid.m_Values.U32("LayerType", 1).U32("LayerIndex", 1).Ints("MapSize", VT_DIM_INT, {2, 2}).Ints("TileSize",
                                                                                                     VT_DIM_INT, {64, 32});
    std::vector<ObjFileWriter::LegacyObject> objects = {root, layer, grid};
    struct Item
    {
        const char* name;
        const char* file;
        uint32_t entityType;
        uint32_t renderType;
    };
    const Item items[] = {{"hero", "npc/hero.sprt", 0, 4}, {"prefab", "npc/door.obj", 0, 0},
                          {"rock", "rock.tex", 0, 1},     {"quad", nullptr, 0x202, 2},
                          {"label", nullptr, 0x10203, 3}, {"bones", "npc/bones.ske2", 0, 0}};
    for (const Item& item : items) {
        ObjFileWriter::LegacyObject object = Legacy("front", item.name, "Core.LevelObj");
        object.m_Values.String("Name", item.name)
            .Floats("Position", VT_VECTOR2, {3.0f, 4.0f})
            .Float("Rotation", 90.0f)
            .Floats("Scale", VT_VECTOR2, {2.0f, 2.0f})
            .U32("EntityType", item.entityType)
            .U32("RenderType", item.renderType)
            .Ints("TextureArea", VT_URECT_INT, {0, 0, 0, 0})
            .Floats("UVNoiseSpeed", VT_VECTOR2, {1.0f, 2.0f})
            .Floats("UVNoisePower", VT_VECTOR2, {3.0f, 4.0f});
        if (item.file)
            object.m_Values.String("FileName", item.file);
        objects.push_back(object);
    }
    return ObjFileWriter(version, W::TILED_MAP_MAGIC)
        .LegacyCont(objects)
        .Chunk(W::EXTA, W::ExtaContent(std::vector<W::ExtraByName>{{"grid", W::WordBlock({7, 8, 9, 10})}}))
        .File();
}

std::vector<unsigned char> WriteSampleLevel3D(uint32_t version)
{
    typedef LevelFileWriter W;
    if (version == 0x20001) {
        ObjFileWriter::Object scene{0, "Core.SceneManager", {}};
        ObjFileWriter::Object node{1, "Core.Node", {}};
        node.m_Values.String("Name", "marker").Floats("Position", VT_VECTOR3, {1.0f, 2.0f, 3.0f});
        ObjFileWriter::Object light{2, "Core.DirectionalLight", {}};
        return ObjFileWriter(version, W::LEVEL3D_MAGIC)
            .Cont({scene, node, light})
            .Binds({{1, 0, 1}, {2, 1, 0}})
            .File();
    }
    ObjFileWriter::LegacyObject root = Legacy("", "Level3D", "Core.Level3D");
    ObjFileWriter::LegacyObject sun = Legacy("Level3D", "sun", "Core.Environment");
    sun.m_Values.Floats("LightDir", VT_VECTOR3, {0.0f, -1.0f, 0.0f});
    ObjFileWriter::LegacyObject crate = Legacy("Level3D", "crate", "Core.LevelObj");
    crate.m_Values.String("Name", "crate")
        .String("FileName", "props/crate.mdl")
        .U32("ShapeType", 2)
        .Floats("Position", VT_VECTOR3, {1.0f, 2.0f, 3.0f})
        .Floats("Orientation", VT_QUATERNION, {1.0f, 0.0f, 0.0f, 0.0f})
        .Floats("Scale", VT_VECTOR3, {1.0f, 1.0f, 1.0f});
    ObjFileWriter::LegacyObject marker = Legacy("Level3D", "marker", "Core.Marker");
    if (version == 0x10001) {
        // The oldest form stores old class numbers instead of ids.
        for (ObjFileWriter::LegacyObject* object : {&root, &sun, &crate, &marker}) {
            ObjFileWriter::LegacyObject renumbered{object->m_ParentName, object->m_Name, {}};
            renumbered.m_Values.U32("ObjectID", 0x1000);
            *object = renumbered;
        }
    }
    return ObjFileWriter(version, W::LEVEL3D_MAGIC).LegacyCont({root, sun, crate, marker}).File();
}

} // namespace TestSupport
