// Window sources: records, their typed values and binds into a "FUIF" file.
#include "Sources.h"

#include <cstring>
#include <set>

#include "SourceText.h"
#include "TestSupport/WndFileWriter.h"
#include "Tier0/Utils/util_Xml.h"

namespace ObjMake {

namespace {

enum FieldKind { FIELD_FLOAT, FIELD_INT };

struct RecordType
{
    const char* name;
    uint32_t code;
    int fields;
    FieldKind kind;
};

// Value types stored as fixed records of numbers, with their type codes.
const RecordType RECORD_TYPES[] = {
    {"Vector2", 12, 2, FIELD_FLOAT},    {"Vector3", 13, 3, FIELD_FLOAT},    {"Vector4", 14, 4, FIELD_FLOAT},
    {"Quaternion", 15, 4, FIELD_FLOAT}, {"Colour", 16, 4, FIELD_FLOAT},     {"Matrix3", 17, 9, FIELD_FLOAT},
    {"Matrix4", 18, 16, FIELD_FLOAT},   {"URectInt", 19, 4, FIELD_INT},     {"URectFloat", 20, 4, FIELD_FLOAT},
    {"RectInt", 21, 4, FIELD_INT},      {"RectFloat", 22, 4, FIELD_FLOAT},  {"DimInt", 23, 2, FIELD_INT},
    {"DimFloat", 24, 2, FIELD_FLOAT},   {"PointInt", 25, 2, FIELD_INT},     {"PointFloat", 26, 2, FIELD_FLOAT},
};

template <class T> void PutRaw(std::vector<uint8_t>& out, T value)
{
    uint8_t bytes[sizeof(T)];
    memcpy(bytes, &value, sizeof(T)); // little-endian hosts only, as the engine
    out.insert(out.end(), bytes, bytes + sizeof(T));
}

// One value element into the set; false with the reason.
bool AddValue(const Utils::XmlNode& node, TestSupport::ValueSetWriter& values, std::string& error)
{
    const std::string type = node.GetName();
    const std::string name = node.GetAttribute("name", std::string());
    if (name.empty()) {
        error = "a " + type + " value has no name";
        return false;
    }
    std::string text;
    node.GetText(text, std::string());
    const std::string where = type + " \"" + name + "\"";
    const std::string trimmed = Words(text).empty() ? std::string() : Words(text)[0];
    uint64_t integer = 0;
    double real = 0.0;

    if (type == "String") {
        values.String(name, text);
    } else if (type == "Bool") {
        bool bValue = false;
        if (!ParseBool(text, bValue)) {
            error = where + ": not true or false";
            return false;
        }
        values.Bool(name, bValue);
    } else if (type == "Float" || type == "Double") {
        if (Words(text).size() != 1 || !ParseDouble(trimmed, real)) {
            error = where + ": not a number";
            return false;
        }
        if (type == "Float")
            values.Float(name, float(real));
        else
            values.Double(name, real);
    } else if (type == "U8" || type == "U16" || type == "U32" || type == "U64") {
        const uint64_t maxValue = type == "U8" ? 0xFFu : type == "U16" ? 0xFFFFu : type == "U32" ? 0xFFFFFFFFu : ~0ull;
        if (Words(text).size() != 1 || !ParseInteger(trimmed, false, 0, maxValue, integer)) {
            error = where + ": not an unsigned number of that size";
            return false;
        }
        if (type == "U8")
            values.U8(name, uint8_t(integer));
        else if (type == "U16")
            values.U16(name, uint16_t(integer));
        else if (type == "U32")
            values.U32(name, uint32_t(integer));
        else
            values.U64(name, integer);
    } else if (type == "I8" || type == "I16" || type == "I32" || type == "I64") {
        const int bits = type == "I8" ? 8 : type == "I16" ? 16 : type == "I32" ? 32 : 64;
        const int64_t minValue = bits == 64 ? INT64_MIN : -(int64_t(1) << (bits - 1));
        const uint64_t maxValue = bits == 64 ? uint64_t(INT64_MAX) : (uint64_t(1) << (bits - 1)) - 1;
        if (Words(text).size() != 1 || !ParseInteger(trimmed, true, minValue, maxValue, integer)) {
            error = where + ": not a signed number of that size";
            return false;
        }
        if (bits == 8)
            values.I8(name, int8_t(integer));
        else if (bits == 16)
            values.I16(name, int16_t(integer));
        else if (bits == 32)
            values.I32(name, int32_t(integer));
        else
            values.I64(name, int64_t(integer));
    } else {
        const RecordType* record = nullptr;
        for (const RecordType& candidate : RECORD_TYPES) {
            if (type == candidate.name)
                record = &candidate;
        }
        if (!record) {
            error = "unknown value type " + type;
            return false;
        }
        const std::vector<std::string> words = Words(text);
        if (int(words.size()) != record->fields) {
            error = where + ": needs " + std::to_string(record->fields) + " numbers";
            return false;
        }
        std::vector<uint8_t> bytes;
        for (const std::string& word : words) {
            if (record->kind == FIELD_FLOAT) {
                if (!ParseDouble(word, real)) {
                    error = where + ": \"" + word + "\" is not a number";
                    return false;
                }
                PutRaw(bytes, float(real));
            } else {
                if (!ParseInteger(word, true, INT32_MIN, INT32_MAX, integer)) {
                    error = where + ": \"" + word + "\" is not a 32-bit integer";
                    return false;
                }
                PutRaw(bytes, int32_t(integer));
            }
        }
        values.Raw(name, record->code, bytes);
    }
    return true;
}

bool ReadId(const Utils::XmlNode& node, const char* attribute, uint32_t& out, std::string& error)
{
    uint64_t value = 0;
    if (!ParseInteger(node.GetAttribute(attribute, std::string()), false, 0, 0xFFFFFFFFu, value)) {
        error = node.GetName() + std::string(": \"") + attribute + "\" is not an id";
        return false;
    }
    out = uint32_t(value);
    return true;
}

} // namespace

bool CompileWindow(const Utils::XmlNode& root, std::vector<unsigned char>& out, std::string& error)
{
    bool bOk = true;
    std::vector<TestSupport::ObjFileWriter::Object> records;
    std::vector<TestSupport::ObjFileWriter::Bind> binds;
    std::set<uint32_t> ids;
    for (Utils::XmlNode node = root.GetFirstChild(); bOk && !node.IsEmpty(); node.Next()) {
        const std::string kind = node.GetName();
        if (kind == "Record") {
            TestSupport::ObjFileWriter::Object record;
            record.m_ClassName = node.GetAttribute("class", std::string());
            bOk = ReadId(node, "id", record.m_nId, error);
            if (bOk && record.m_ClassName.empty()) {
                error = "record " + std::to_string(record.m_nId) + " has no class";
                bOk = false;
            }
            if (bOk && !ids.insert(record.m_nId).second) {
                error = "record id " + std::to_string(record.m_nId) + " is used twice";
                bOk = false;
            }
            for (Utils::XmlNode value = bOk ? node.GetFirstChild() : Utils::XmlNode(); bOk && !value.IsEmpty();
                 value.Next()) {
                if (!AddValue(value, record.m_Values, error)) {
                    error = "record " + std::to_string(record.m_nId) + ": " + error;
                    bOk = false;
                }
            }
            if (bOk)
                records.push_back(record);
        } else if (kind == "Bind") {
            TestSupport::ObjFileWriter::Bind bind{0, 0, 0};
            bOk = ReadId(node, "object", bind.m_nObject, error) && ReadId(node, "parent", bind.m_nParent, error);
            const std::string bindKind = node.GetAttribute("kind", std::string("child"));
            uint64_t number = 0;
            if (!bOk) {
            } else if (bindKind == "child") {
                bind.m_nKind = uint8_t(TestSupport::ObjFileWriter::BIND_CHILD);
            } else if (bindKind == "component") {
                bind.m_nKind = uint8_t(TestSupport::ObjFileWriter::BIND_COMPONENT);
            } else if (ParseInteger(bindKind, false, 0, 0xFF, number)) {
                bind.m_nKind = uint8_t(number);
            } else {
                error = "bind kind \"" + bindKind + "\" is not child, component or a number";
                bOk = false;
            }
            if (bOk)
                binds.push_back(bind);
        } else {
            error = "unknown element <" + kind + ">";
            bOk = false;
        }
    }
    if (!bOk)
        return false;
    for (const TestSupport::ObjFileWriter::Bind& bind : binds) {
        if (ids.count(bind.m_nObject) == 0 || ids.count(bind.m_nParent) == 0) {
            error = "bind " + std::to_string(bind.m_nObject) + " -> " + std::to_string(bind.m_nParent) +
                    " names a record that does not exist";
            return false;
        }
    }

    TestSupport::ObjFileWriter writer = TestSupport::MakeWndFileWriter();
    writer.Cont(records);
    writer.Binds(binds);
    out = writer.File();
    return true;
}

} // namespace ObjMake
