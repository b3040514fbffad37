#include "TestSupport/Ptl3Writer.h"

#include <string>

namespace TestSupport {

namespace {

struct SampleObject
{
    const char* parent;
    const char* name;
    const char* className;
    uint32_t oldClassNumber; // the 0x20001 form of the class
    uint32_t nodeId;         // 0x30001: id and parent id
    uint32_t parentId;
};

const SampleObject OBJECTS[] = {
    {"", "Unnamed", "Core.Node", 0x1000, 0, 0},
    {"Unnamed", "fire", "Core.Node", 0x1000, 1, 0},
    {"fire", "flame", "Core.ParticleSystem", 0x3006, 2, 8},
    {"flame", "ring", "Core.ParticleEmitter_Ring", 0x300C, 3, 2},
    {"flame", "lift", "Core.ParticleAffector_FixedAcceleration", 0x300E, 4, 2},
    {"flame", "draw", "Core.ParticleRenderer_Billboard", 0x3007, 5, 2},
    {"fire", "smoke", "Core.ParticleSystem", 0x3006, 6, 9},
    {"smoke", "puff", "Core.ParticleEmitter_Point", 0x3009, 7, 6},
    {"smoke", "sootRenderer", "Core.ParticleRenderer_Billboard", 0x3007, 10, 6},
};

const uint32_t VT_VECTOR3 = 13;

void SampleValues(const SampleObject& object, ValueSetWriter& values)
{
    const std::string className = object.className;
    if (object.name != std::string("sootRenderer") && object.name != std::string("Unnamed"))
        values.String("Name", object.name);
    if (className == "Core.ParticleSystem")
        values.U32("Quota", 20).Float("StepLength", 0.02f);
    else if (className == "Core.ParticleEmitter_Ring")
        values.Float("EmisstionRate", 12.0f).Float("YawVariance", 30.0f).Float("AngleRangeEnd", 180.0f);
    else if (className == "Core.ParticleEmitter_Point")
        values.Float("EmisstionRate", 4.0f).Float("TTL", 2.0f);
    else if (className == "Core.ParticleAffector_FixedAcceleration")
        values.Floats("Acceleration", VT_VECTOR3, {0.0f, 9.5f, 0.0f});
    else if (className == "Core.ParticleRenderer_Billboard")
        values.Bool("TrailEnabled", true).Float("TrailLength", 3.0f);
    else if (object.name == std::string("fire"))
        values.Floats("Position", VT_VECTOR3, {1.0f, 2.0f, 3.0f});
}

} // namespace

std::vector<unsigned char> WriteSamplePtl3(uint32_t version)
{
    if (version == 0x30001) {
        std::vector<ObjFileWriter::Object> objects;
        std::vector<ObjFileWriter::Bind> binds;
        for (const SampleObject& object : OBJECTS) {
            ObjFileWriter::Object stored{object.nodeId, object.className, {}};
            SampleValues(object, stored.m_Values);
            objects.push_back(stored);
            if (object.nodeId != 0) {
                const bool child = std::string(object.className) == "Core.Node";
                binds.push_back({object.nodeId, object.parentId,
                                 uint8_t(child ? ObjFileWriter::BIND_CHILD : ObjFileWriter::BIND_COMPONENT)});
            }
        }
        // The two nodes the older versions get when read.
        for (const uint32_t id : {8u, 9u}) {
            ObjFileWriter::Object node{id, "Core.Node", {}};
            node.m_Values.String("Name", id == 8 ? "flameNode" : "smokeNode");
            objects.push_back(node);
            binds.push_back({id, 1, uint8_t(ObjFileWriter::BIND_CHILD)});
        }
        return Ptl3Writer::File(version).Cont(objects).Binds(binds).File();
    }
    std::vector<ObjFileWriter::LegacyObject> objects;
    for (const SampleObject& object : OBJECTS) {
        ObjFileWriter::LegacyObject stored{object.parent, object.name, {}};
        if (version == 0x20001)
            stored.m_Values.U32("ObjectID", object.oldClassNumber);
        else
            stored.m_Values.U32("ClassID", ClassIdOf(object.className));
        SampleValues(object, stored.m_Values);
        objects.push_back(stored);
    }
    return Ptl3Writer::File(version).LegacyCont(objects).File();
}

} // namespace TestSupport
