#include "TestSupport/ObjFileWriter.h"

namespace TestSupport {

uint32_t ClassIdOf(const std::string& name)
{
    uint32_t hash = 0;
    for (const char c : name)
        hash = hash * 0x01000193u + uint32_t(int32_t(int8_t(c)));
    return hash ^ (hash >> 16);
}

ObjFileWriter::ObjFileWriter(uint32_t version, uint32_t magic)
{
    ValueSetWriter::PutU32(m_Bytes, magic);
    ValueSetWriter::PutU32(m_Bytes, version);
}

ObjFileWriter& ObjFileWriter::Chunk(uint32_t tag, const std::vector<uint8_t>& content)
{
    return ChunkWithSize(tag, uint32_t(content.size()), content);
}

ObjFileWriter& ObjFileWriter::ChunkWithSize(uint32_t tag, uint32_t statedSize, const std::vector<uint8_t>& content)
{
    ValueSetWriter::PutU32(m_Bytes, tag);
    ValueSetWriter::PutU32(m_Bytes, statedSize);
    m_Bytes.insert(m_Bytes.end(), content.begin(), content.end());
    return *this;
}

ObjFileWriter& ObjFileWriter::Cont(const std::vector<Object>& objects)
{
    std::vector<uint8_t> content;
    ValueSetWriter::PutU32(content, uint32_t(objects.size()));
    for (const Object& object : objects) {
        ValueSetWriter::PutU32(content, object.m_nId);
        ValueSetWriter::PutString(content, object.m_ClassName);
        object.m_Values.AppendTo(content);
    }
    return Chunk(Tag('C', 'O', 'N', 'T'), content);
}

ObjFileWriter& ObjFileWriter::LegacyCont(const std::vector<LegacyObject>& objects)
{
    std::vector<uint8_t> content;
    ValueSetWriter::PutU32(content, uint32_t(objects.size()));
    for (const LegacyObject& object : objects) {
        ValueSetWriter::PutString(content, object.m_ParentName);
        ValueSetWriter::PutString(content, object.m_Name);
        object.m_Values.AppendTo(content);
    }
    return Chunk(Tag('C', 'O', 'N', 'T'), content);
}

ObjFileWriter& ObjFileWriter::Binds(const std::vector<Bind>& binds)
{
    std::vector<uint8_t> content;
    ValueSetWriter::PutU32(content, uint32_t(binds.size()));
    for (const Bind& bind : binds) {
        ValueSetWriter::PutU32(content, bind.m_nObject);
        ValueSetWriter::PutU32(content, bind.m_nParent);
        content.push_back(bind.m_nKind);
    }
    return Chunk(Tag('B', 'I', 'N', 'D'), content);
}

ObjFileWriter& ObjFileWriter::Info(uint32_t kind, uint32_t info0, uint32_t info1)
{
    std::vector<uint8_t> content;
    ValueSetWriter::PutString(content, "author");
    ValueSetWriter::PutString(content, "note");
    ValueSetWriter::PutU32(content, kind);
    ValueSetWriter::PutU32(content, info0);
    ValueSetWriter::PutU32(content, info1);
    content.insert(content.end(), 68, 0xEE);
    return Chunk(Tag('I', 'N', 'F', 'O'), content);
}

ObjFileWriter& ObjFileWriter::Files(const std::vector<std::string>& fileNames)
{
    std::vector<uint8_t> content;
    ValueSetWriter::PutU32(content, uint32_t(fileNames.size()));
    for (const std::string& name : fileNames)
        ValueSetWriter::PutString(content, name);
    return Chunk(Tag('F', 'I', 'L', 'S'), content);
}

ObjFileWriter& ObjFileWriter::Trailing(const std::vector<uint8_t>& bytes)
{
    m_Bytes.insert(m_Bytes.end(), bytes.begin(), bytes.end());
    return *this;
}

std::vector<unsigned char> WriteSampleObjFile(uint32_t version)
{
    ObjFileWriter writer(version);
    if (version == 0x20001) {
        writer.Info(1, 0xA11CE, 48);
        std::vector<ObjFileWriter::Object> objects(4);
        objects[0] = {0, "Core.GameObject", {}};
        objects[0].m_Values.String("Name", "hero");
        objects[1] = {1, "Core.Node", {}};
        objects[1].m_Values.String("Name", "body").Floats("Position", 13, {1.0f, 2.0f, 3.0f});
        objects[2] = {2, "Core.Node", {}};
        objects[2].m_Values.String("Name", "head").U32("Layer", 7);
        objects[3] = {3, "Core.Node", {}};
        objects[3].m_Values.String("Name", "hidden").Bool("InitVisible", false);
        writer.Cont(objects);
        writer.Binds({{1, 0, ObjFileWriter::BIND_CHILD}, {2, 1, ObjFileWriter::BIND_CHILD}, {3, 0, ObjFileWriter::BIND_CHILD}});
        return writer.File();
    }
    const bool bOldest = version == 0x10001;
    const auto classValue = [bOldest](ValueSetWriter& values, const char* className, uint32_t oldNumber) -> ValueSetWriter& {
        return bOldest ? values.U32("ObjectID", oldNumber) : values.U32("ClassID", ClassIdOf(className));
    };
    if (version >= 0x10002)
        writer.Info(1, 0xA11CE, 48);
    std::vector<ObjFileWriter::LegacyObject> objects(4);
    objects[0] = {"", "Unnamed", {}};
    classValue(objects[0].m_Values, "Core.GameObject", 0x4008).String("Name", "hero");
    objects[1] = {"Unnamed", "body", {}};
    classValue(objects[1].m_Values, "Core.Node", 0x1000).String("Name", "body").Floats("Position", 13, {1.0f, 2.0f, 3.0f});
    objects[2] = {"body", "head", {}};
    classValue(objects[2].m_Values, "Core.Node", 0x1000).String("Name", "head").U32("Layer", 7);
    objects[3] = {"Unnamed", "hidden", {}};
    classValue(objects[3].m_Values, "Core.Node", 0x1000).String("Name", "hidden").Bool("InitVisible", false);
    writer.LegacyCont(objects);
    return writer.File();
}

} // namespace TestSupport
