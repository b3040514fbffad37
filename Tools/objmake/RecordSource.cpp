// Record sources (windows, game objects, tiled maps): records, their typed
// values, binds and a map's extra bytes, in the object-file chunk scheme.
#include "Sources.h"

#include <cstring>
#include <set>
#include <utility>

#include "SourceText.h"
#include "TestSupport/LevelFileWriter.h"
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

// "child", "component" or a kind number.
bool ReadBindKind(const std::string& text, uint8_t& kind, std::string& error)
{
    uint64_t number = 0;
    if (text == "child")
        kind = uint8_t(TestSupport::ObjFileWriter::BIND_CHILD);
    else if (text == "component")
        kind = uint8_t(TestSupport::ObjFileWriter::BIND_COMPONENT);
    else if (ParseInteger(text, false, 0, 0xFF, number))
        kind = uint8_t(number);
    else {
        error = "bind kind \"" + text + "\" is not child, component or a number";
        return false;
    }
    return true;
}

// The numbers of a block, each checked by the block's kind.
bool ReadFloats(const std::string& text, const std::string& where, std::vector<float>& out, std::string& error)
{
    for (const std::string& word : Words(text)) {
        double value = 0.0;
        if (!ParseDouble(word, value)) {
            error = where + ": \"" + word + "\" is not a number";
            return false;
        }
        out.push_back(float(value));
    }
    return true;
}

bool ReadWords(const std::string& text, const std::string& where, bool bSigned, std::vector<uint32_t>& out,
               std::string& error)
{
    for (const std::string& word : Words(text)) {
        uint64_t value = 0;
        const bool bOk = bSigned ? ParseInteger(word, true, INT32_MIN, INT32_MAX, value)
                                 : ParseInteger(word, false, 0, 0xFFFFFFFFu, value);
        if (!bOk) {
            error = where + ": \"" + word + "\" is not a 32-bit " + (bSigned ? "integer" : "word");
            return false;
        }
        out.push_back(uint32_t(value));
    }
    return true;
}

// One <Extra>: the bytes of its one block. Points are (x y z) triples after a
// count, cells (x y column row) quadruples after a count, words as they stand.
bool ReadExtra(const Utils::XmlNode& node, TestSupport::LevelFileWriter::ExtraById& extra, std::string& error)
{
    if (!ReadId(node, "object", extra.m_nId, error))
        return false;
    const std::string where = "extra data of object " + std::to_string(extra.m_nId);
    const Utils::XmlNode block = node.GetFirstChild();
    Utils::XmlNode after = block;
    if (block.IsEmpty() || after.Next()) {
        error = where + ": needs exactly one <Points>, <Cells> or <Words> block";
        return false;
    }
    const std::string kind = block.GetName();
    std::string text;
    block.GetText(text, std::string());
    typedef TestSupport::LevelFileWriter W;
    if (kind == "Points") {
        std::vector<float> numbers;
        if (!ReadFloats(text, where, numbers, error))
            return false;
        if (numbers.size() % 3 != 0) {
            error = where + ": points are x y z triples";
            return false;
        }
        std::vector<std::vector<float>> points;
        for (size_t i = 0; i < numbers.size(); i += 3)
            points.push_back({numbers[i], numbers[i + 1], numbers[i + 2]});
        extra.m_Bytes = W::PointBlock(points);
    } else if (kind == "Cells" || kind == "Words") {
        std::vector<uint32_t> words;
        if (!ReadWords(text, where, kind == "Cells", words, error))
            return false;
        if (kind == "Cells") {
            if (words.size() % 4 != 0) {
                error = where + ": cells are x y column row quadruples";
                return false;
            }
            words.insert(words.begin(), uint32_t(words.size() / 4));
        }
        extra.m_Bytes = W::WordBlock(words);
    } else {
        error = where + ": unknown block <" + kind + ">";
        return false;
    }
    return true;
}

// The records, binds and (where allowed) extra data of a source.
struct RecordFile
{
    std::vector<TestSupport::ObjFileWriter::Object> records;
    std::vector<TestSupport::ObjFileWriter::Bind> binds;
    std::vector<TestSupport::LevelFileWriter::ExtraById> extras;
    std::vector<uint8_t> info; // the "INFO" chunk's content; empty without <Info>
    std::vector<std::pair<uint32_t, uint32_t>> trackTargets; // (track record, "TargetId")
};

// A cutscene track's "TargetId": the record whose node its commands drive.
const char* const TRACK_CLASS = "Core.CutSceneTrack";
const char* const TRACK_TARGET = "TargetId";

// <Info kind="K" words="A B"/>: the information record (empty texts, the kind,
// two words a reader gives their meaning, such as a list cell's height, and
// the zero reserved bytes).
bool ReadInfo(const Utils::XmlNode& node, std::vector<uint8_t>& info, std::string& error)
{
    if (!info.empty()) {
        error = "<Info> is given twice";
        return false;
    }
    uint32_t kind = 0;
    std::vector<uint32_t> words;
    if (!ReadId(node, "kind", kind, error) || !ReadWords(node.GetAttribute("words", std::string()), "<Info> words", false, words, error))
        return false;
    if (words.size() != 2) {
        error = "<Info> needs two words";
        return false;
    }
    const size_t RESERVED_BYTES = 68;
    TestSupport::ValueSetWriter::PutString(info, "");
    TestSupport::ValueSetWriter::PutString(info, "");
    TestSupport::ValueSetWriter::PutU32(info, kind);
    TestSupport::ValueSetWriter::PutU32(info, words[0]);
    TestSupport::ValueSetWriter::PutU32(info, words[1]);
    info.insert(info.end(), RESERVED_BYTES, 0);
    return true;
}

bool ReadRecord(const Utils::XmlNode& node, std::set<uint32_t>& ids, RecordFile& file, std::string& error)
{
    TestSupport::ObjFileWriter::Object record;
    record.m_ClassName = node.GetAttribute("class", std::string());
    if (!ReadId(node, "id", record.m_nId, error))
        return false;
    const std::string name = "record " + std::to_string(record.m_nId);
    if (record.m_ClassName.empty()) {
        error = name + " has no class";
        return false;
    }
    if (!ids.insert(record.m_nId).second) {
        error = "record id " + std::to_string(record.m_nId) + " is used twice";
        return false;
    }
    for (Utils::XmlNode value = node.GetFirstChild(); !value.IsEmpty(); value.Next()) {
        if (!AddValue(value, record.m_Values, error)) {
            error = name + ": " + error;
            return false;
        }
        if (record.m_ClassName == TRACK_CLASS && value.GetAttribute("name", std::string()) == TRACK_TARGET) {
            // The loaders read the target as a U32 only; AddValue has checked the number.
            uint64_t nTarget = 0;
            std::string text;
            value.GetText(text, std::string());
            if (value.GetName() != std::string("U32") || !ParseInteger(Words(text)[0], false, 0, 0xFFFFFFFFu, nTarget)) {
                error = name + ": \"" + TRACK_TARGET + "\" must be a U32";
                return false;
            }
            file.trackTargets.push_back({record.m_nId, uint32_t(nTarget)});
        }
    }
    // A parent named on the record binds it there, in document order.
    if (!node.GetAttribute("parent", std::string()).empty()) {
        TestSupport::ObjFileWriter::Bind bind{record.m_nId, 0, 0};
        if (!ReadId(node, "parent", bind.m_nParent, error) ||
            !ReadBindKind(node.GetAttribute("bind", std::string("child")), bind.m_nKind, error)) {
            error = name + ": " + error;
            return false;
        }
        file.binds.push_back(bind);
    } else if (!node.GetAttribute("bind", std::string()).empty()) {
        error = name + ": a bind kind without a parent";
        return false;
    }
    file.records.push_back(record);
    return true;
}

bool ReadRecordFile(const Utils::XmlNode& root, bool bExtraAllowed, bool bInfoAllowed, RecordFile& file,
                    std::string& error)
{
    std::set<uint32_t> ids;
    for (Utils::XmlNode node = root.GetFirstChild(); !node.IsEmpty(); node.Next()) {
        const std::string kind = node.GetName();
        if (kind == "Record") {
            if (!ReadRecord(node, ids, file, error))
                return false;
        } else if (kind == "Bind") {
            TestSupport::ObjFileWriter::Bind bind{0, 0, 0};
            if (!ReadId(node, "object", bind.m_nObject, error) || !ReadId(node, "parent", bind.m_nParent, error) ||
                !ReadBindKind(node.GetAttribute("kind", std::string("child")), bind.m_nKind, error))
                return false;
            file.binds.push_back(bind);
        } else if (kind == "Extra" && bExtraAllowed) {
            TestSupport::LevelFileWriter::ExtraById extra;
            if (!ReadExtra(node, extra, error))
                return false;
            file.extras.push_back(extra);
        } else if (kind == "Info" && bInfoAllowed) {
            if (!ReadInfo(node, file.info, error))
                return false;
        } else {
            error = "unknown element <" + kind + ">";
            return false;
        }
    }
    for (const TestSupport::ObjFileWriter::Bind& bind : file.binds) {
        if (ids.count(bind.m_nObject) == 0 || ids.count(bind.m_nParent) == 0) {
            error = "bind " + std::to_string(bind.m_nObject) + " -> " + std::to_string(bind.m_nParent) +
                    " names a record that does not exist";
            return false;
        }
    }
    // A track aimed at no record of the file would load without a target and drive nothing.
    for (const std::pair<uint32_t, uint32_t>& track : file.trackTargets) {
        if (ids.count(track.second) == 0 || track.second == track.first) {
            error = "cutscene track " + std::to_string(track.first) + ": \"" + TRACK_TARGET + "\" " +
                    std::to_string(track.second) + " names no other record of the file";
            return false;
        }
    }
    std::set<uint32_t> extraIds;
    for (const TestSupport::LevelFileWriter::ExtraById& extra : file.extras) {
        if (ids.count(extra.m_nId) == 0 || !extraIds.insert(extra.m_nId).second) {
            error = "extra data of object " + std::to_string(extra.m_nId) +
                    (ids.count(extra.m_nId) == 0 ? " names a record that does not exist" : " is given twice");
            return false;
        }
    }
    return true;
}

} // namespace

bool CompileRecords(const Utils::XmlNode& root, RecordKind kind, std::vector<unsigned char>& out, std::string& error)
{
    RecordFile file;
    if (!ReadRecordFile(root, kind == RECORDS_TILED_MAP, kind == RECORDS_OBJECT, file, error))
        return false;
    typedef TestSupport::LevelFileWriter W;
    TestSupport::ObjFileWriter writer = kind == RECORDS_WINDOW     ? TestSupport::MakeWndFileWriter()
                                        : kind == RECORDS_TILED_MAP ? W::TiledMap(0x20001)
                                                                    : TestSupport::ObjFileWriter(0x20001);
    writer.Cont(file.records);
    writer.Binds(file.binds);
    if (!file.info.empty())
        writer.Chunk(TestSupport::ObjFileWriter::Tag('I', 'N', 'F', 'O'), file.info);
    // After the objects: the reader gives extra bytes only to records it has.
    if (!file.extras.empty())
        writer.Chunk(W::EXTA, W::ExtaContent(file.extras));
    out = writer.File();
    return true;
}

} // namespace ObjMake

