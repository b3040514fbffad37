// Readers of the legacy window versions 0x10001 to 0x10008. They fill the
// loader's records and links as the current reader does, but the records carry
// a numeric "ClassID" instead of a class name, and the ids come from a name map
// ("window" is id 0) instead of the file. ConvertLegacyObjects finishes each.
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "Component/cu_Class.h"
#include "Component/cu_ValueSet.h"
#include "Engine/Classes/core_LegacyClassId.h"
#include "Engine/Serializer/core_FuiLoader.h"
#include "Engine/Serializer/core_NameToObjId.h"
#include "Engine/Serializer/core_ObjectFileChunks.h"
#include "Serializer/LegacyValues.h"
#include "Tier0/FileSystem/vfs_DataStream.h"
#include "Tier0/Utils/util_Debug.h"

namespace Core {

namespace {

typedef std::unique_ptr<CU::IValueSet> ValueSetPtr;

const char* const FORMAT_NAME = "FuiWindow";
const char* const WINDOW_NAME = "window";
const char* const SEQUENCE_NAME = "OnShow";

constexpr u32 CHUNK_WNDS = MakeChunkTag('W', 'N', 'D', 'S');
constexpr u32 CHUNK_CMDS = MakeChunkTag('C', 'M', 'D', 'S');

constexpr u32 VERSION_10002 = 0x10002;
constexpr u32 VERSION_10003 = 0x10003;
constexpr u32 VERSION_10004 = 0x10004;
constexpr u32 VERSION_10005 = 0x10005;
constexpr u32 VERSION_10006 = 0x10006;
constexpr u32 VERSION_10007 = 0x10007;

constexpr u32 DEFAULT_MAX_FRAME = 60;
constexpr u32 NO_CATEGORY = 0xFFFFFFFF;
constexpr u32 CHILD = CU::IObjectLoader::BIND_CHILD;

// Smallest stored items: counts and empty strings' counts only.
constexpr u32 MIN_LAYER_BYTES = 8;    // name, node count
constexpr u32 MIN_NODE_BYTES = 4;     // value set
constexpr u32 MIN_COMMAND_BYTES = 12; // target name, frame, value set
constexpr u32 MIN_OBJECT_BYTES = 12;  // parent name, name, value set

// Old object numbers of images (versions 0x10002 and 0x10003) and of layers.
constexpr u32 FIRST_IMAGE_OBJECT = 0x1003;
constexpr u32 LAST_IMAGE_OBJECT = 0x1007;
constexpr u32 LAYER_OBJECT = 0x1015;

// Old command numbers 0x2000 to 0x200E and their categories.
constexpr u32 FIRST_COMMAND_OBJECT = 0x2000;
const u32 COMMAND_CATEGORIES[] = {0, 2, 0x7FFFFFFD, 3, 4, 5, 6, 11, 12, 13, 8, 9, 1, 0x7FFFFFFE, 7};

// Stored categories 1 to 29 renumbered; the versions differ only at 22 to 24.
constexpr u32 RENUMBERED_COUNT = 29;
const u32 CATEGORIES_10003[RENUMBERED_COUNT] = {2, 0x7FFFFFFD, 3, 4, 5, 6, 11, 12, 13, 8, 9, 1, 0x7FFFFFFE, 7, 3,
                                                4, 5, 6, 8, 9, 7, 11, 12, 13, 18, 2, 17, 10, 10};
const u32 CATEGORIES_10004[RENUMBERED_COUNT] = {2, 0x7FFFFFFD, 3, 4, 5, 6, 11, 12, 13, 8, 9, 1, 0x7FFFFFFE, 7, 3,
                                                4, 5, 6, 8, 9, 7, 14, 15, 16, 18, 2, 17, 10, 10};

// Version 0x10001 node kinds (the low 16 bits of "NodeType") and their classes.
struct NodeKind
{
    u16 m_nKind;
    const char* m_szClass;
};
const NodeKind NODE_KINDS[] = {
    {0x204, "Core.FuiButton"},     {0x205, "Core.FuiTextLabel"}, {0x206, "Core.FuiImage"},
    {0x207, "Core.FuiTextField"},  {0x208, "Core.FuiScrollView"}, {0x209, "Core.FuiTableView"},
    {0x20A, "Core.FuiItemListView"}, {0x20C, "Core.FuiPageView"}, {0x20D, "Core.FuiPickView"},
    {0x210, "Core.FuiProgressBar"}, {0x211, "Core.FuiInputBox"},  {0x212, "Core.FuiRenderToTexture"},
};

u32 ReaderClassIdOf(const char* szName)
{
    return CU::FClass::hashName(Utils::String(szName));
}

u32 CommandCategoryOf(u32 nObjectId)
{
    const u32 nCount = u32(sizeof(COMMAND_CATEGORIES) / sizeof(COMMAND_CATEGORIES[0]));
    const u32 nIndex = nObjectId - FIRST_COMMAND_OBJECT; // wraps for smaller numbers
    return nIndex < nCount ? COMMAND_CATEGORIES[nIndex] : NO_CATEGORY;
}

// A stored non-zero button type means a sprite button.
void MakeSpriteButtonType(CU::IValueSet& values)
{
    u32 nType = 0;
    if (ReadLegacyValue(&values, "ButtonType", nType) && nType != 0)
        SetLegacyInteger(values.findValue(Utils::String("ButtonType")), 1);
}

void AppendImageType(CU::IValueSet& values, u32 nObject)
{
    if (nObject >= FIRST_IMAGE_OBJECT && nObject <= LAST_IMAGE_OBJECT)
        values.add(Utils::String("ImageType"), nObject - FIRST_IMAGE_OBJECT + 1);
}

void RenumberCategory(CU::IValueSet& values, const u32 (&table)[RENUMBERED_COUNT])
{
    u32 nCategory = 0;
    if (!ReadLegacyValue(&values, "CmdCategory", nCategory))
        return; // the command's conversion reports it
    const u32 nRenumbered = nCategory >= 1 && nCategory <= RENUMBERED_COUNT ? table[nCategory - 1] : 0;
    SetLegacyInteger(values.findValue(Utils::String("CmdCategory")), nRenumbered);
}

class LegacyReader
{
public:
    LegacyReader(FuiLoader& loader, Vfs::DataStream& stream)
        : m_Loader(loader), m_Stream(stream), m_Names(Utils::String(WINDOW_NAME))
    {
    }

    // The window, its layers and their nodes: the whole of version 0x10001
    // after its header, and the "WNDS" chunk of version 0x10002.
    bool readWindow(bool bObjectNumbers);
    // "CMDS" of version 0x10002: one cutscene, its sequence, tracks by target.
    bool readCommands();
    // "CONT" of versions 0x10003 to 0x10008: objects under their parents' names.
    bool readNamedObjects(u32 nVersion);

    bool readChunks(const ChunkFilter& known, const ChunkReader& reader)
    {
        return ReadChunks(m_Stream, FORMAT_NAME, known, reader);
    }
    void convert(bool bCutScenes) { FuiLoader::ConvertLegacyObjects(m_Loader, bCutScenes, m_Names); }

private:
    ValueSetPtr readValueSet()
    {
        ValueSetPtr values(new CU::IValueSet());
        return values->read(m_Stream) ? std::move(values) : nullptr;
    }
    // An id straight from the counter, entering no name.
    u32 counterId() { return m_Names.m_nNextId++; }
    void store(u32 nId, ValueSetPtr values, u32 nParentId)
    {
        m_Loader.addRecord(nId, Utils::String(), values.release()); // a repeated id keeps its first record
        m_Loader.setBind(nId, nParentId, CHILD);
    }
    void classifyNode(CU::IValueSet& values) const;
    void classifyObjectNumber(CU::IValueSet& values) const;
    void applyObjectNumberSteps(const Utils::String& name, CU::IValueSet& values) const;
    void applyVersionSteps(u32 nVersion, const Utils::String& name, CU::IValueSet& values) const;
    u32 layerIndexOf(const Utils::String& name) const;

    FuiLoader& m_Loader;
    Vfs::DataStream& m_Stream;
    NameToObjId m_Names;
    u32 m_nMaxFrame = DEFAULT_MAX_FRAME;
};

bool LegacyReader::readWindow(bool bObjectNumbers)
{
    ValueSetPtr window = readValueSet();
    if (!window)
        return false;
    if (bObjectNumbers)
        ReadLegacyValue(window.get(), "MaxFrame", m_nMaxFrame);
    window->add(Utils::String("ClassID"), ReaderClassIdOf("Core.FuiWindow"));
    m_Loader.addRecord(0, Utils::String(), window.release());

    u32 nLayers = 0;
    if (!ReadCount(m_Stream, nLayers) || !IsCountPlausible(m_Stream, nLayers, MIN_LAYER_BYTES, "layer"))
        return false;
    for (u32 i = 0; i < nLayers; ++i) {
        const u32 nLayerId = counterId();
        Utils::String layerName;
        if (!ReadStoredString(m_Stream, layerName))
            return false;
        ValueSetPtr layer(new CU::IValueSet());
        layer->add(Utils::String("LayerName"), layerName);
        layer->add(Utils::String("ClassID"), ReaderClassIdOf("Core.FuiWindowLayer"));
        layer->add(Utils::String("Index"), i);
        layer->add(Utils::String("Name"), Utils::String::Format("__layer_%02u", i));
        store(nLayerId, std::move(layer), 0);

        u32 nNodes = 0;
        if (!ReadCount(m_Stream, nNodes) || !IsCountPlausible(m_Stream, nNodes, MIN_NODE_BYTES, "node"))
            return false;
        for (u32 j = 0; j < nNodes; ++j) {
            ValueSetPtr node = readValueSet();
            if (!node)
                return false;
            if (bObjectNumbers)
                classifyObjectNumber(*node);
            else
                classifyNode(*node);
            const u32 nNodeId = counterId();
            // Entered by name too, so that tracks can target the node; the first of a name wins.
            Utils::String nodeName;
            if (ReadLegacyValue(node.get(), "Name", nodeName) && !nodeName.empty())
                m_Names.m_Ids.insert(std::make_pair(nodeName, nNodeId));
            store(nNodeId, std::move(node), nLayerId);
        }
    }
    return true;
}

void LegacyReader::classifyNode(CU::IValueSet& values) const
{
    u32 nNodeType = 0;
    if (!ReadLegacyValue(&values, "NodeType", nNodeType))
        return; // no class: the conversion reports the record
    const u16 nKind = u16(nNodeType & 0xFFFF);
    for (const NodeKind& kind : NODE_KINDS) {
        if (kind.m_nKind != nKind)
            continue;
        const u32 nClassId = ReaderClassIdOf(kind.m_szClass);
        values.add(Utils::String("ClassID"), nClassId);
        if (nClassId == ReaderClassIdOf("Core.FuiButton"))
            MakeSpriteButtonType(values);
        return;
    }
}

void LegacyReader::classifyObjectNumber(CU::IValueSet& values) const
{
    u32 nObject = 0;
    if (!ReadLegacyValue(&values, "ObjectID", nObject))
        return; // no class: the conversion reports the record
    AppendImageType(values, nObject);
    const u32 nClassId = ConvertLegacyClassId(nObject);
    values.add(Utils::String("ClassID"), nClassId);
    if (nClassId == ReaderClassIdOf("Core.FuiButton"))
        MakeSpriteButtonType(values);
}

void LegacyReader::applyObjectNumberSteps(const Utils::String& name, CU::IValueSet& values) const
{
    u32 nObject = 0;
    if (!ReadLegacyValue(&values, "ObjectID", nObject))
        return; // no class: the conversion reports the record
    AppendImageType(values, nObject);
    if (nObject == LAYER_OBJECT)
        values.add(Utils::String("Index"), layerIndexOf(name));
    const u32 nClassId = ConvertLegacyClassId(nObject);
    if (nClassId == 0) {
        // An old command number: it gives the category itself.
        values.add(Utils::String("ClassID"), ReaderClassIdOf("Core.CsCommandArgs"));
        values.add(Utils::String("CmdCategory"), CommandCategoryOf(nObject));
        return;
    }
    values.add(Utils::String("ClassID"), nClassId);
    if (nClassId == ReaderClassIdOf("Core.CsCommandArgs"))
        RenumberCategory(values, CATEGORIES_10003);
    if (nClassId == ReaderClassIdOf("Core.FuiButton"))
        MakeSpriteButtonType(values);
}

bool LegacyReader::readCommands()
{
    const u32 nCutSceneId = counterId();
    ValueSetPtr cutScene(new CU::IValueSet());
    cutScene->add(Utils::String("ClassID"), ReaderClassIdOf("Core.CutScene"));
    store(nCutSceneId, std::move(cutScene), 0);

    u32 nCommands = 0;
    if (!ReadCount(m_Stream, nCommands) || !IsCountPlausible(m_Stream, nCommands, MIN_COMMAND_BYTES, "command"))
        return false;
    if (nCommands == 0)
        return true; // a cutscene without sequences

    // From the counter: a node of the file named "OnShow" keeps its own id.
    const u32 nSequenceId = counterId();
    ValueSetPtr sequence(new CU::IValueSet());
    sequence->add(Utils::String("ClassID"), ReaderClassIdOf("Core.CutSceneSequence"));
    sequence->add(Utils::String("Name"), Utils::String(SEQUENCE_NAME));
    sequence->add(Utils::String("MaxFrame"), m_nMaxFrame);
    store(nSequenceId, std::move(sequence), nCutSceneId);

    // Commands in file order; one track per target, made in name order.
    std::vector<std::pair<ValueSetPtr, Utils::String>> commands;
    std::map<Utils::String, u32> trackIds;
    bool bIntact = true;
    for (u32 i = 0; i < nCommands && bIntact; ++i) {
        Utils::String targetName;
        u32 nFrame = 0;
        ValueSetPtr command;
        bIntact = ReadStoredString(m_Stream, targetName) && ReadCount(m_Stream, nFrame) && (command = readValueSet());
        if (!bIntact)
            break; // the commands read so far are kept
        u32 nObject = 0;
        const u32 nCategory = ReadLegacyValue(command.get(), "ObjectID", nObject) ? CommandCategoryOf(nObject) : NO_CATEGORY;
        command->add(Utils::String("ClassID"), ReaderClassIdOf("Core.CsCommandArgs"));
        command->add(Utils::String("CmdCategory"), nCategory);
        command->add(Utils::String("CmdFrame"), nFrame);
        trackIds.insert(std::make_pair(targetName, NameToObjId::NO_OBJECT));
        commands.push_back(std::make_pair(std::move(command), targetName));
    }
    // Tracks take their ids straight from the counter: a target name can then
    // never resolve to a track.
    for (std::pair<const Utils::String, u32>& track : trackIds) {
        track.second = counterId();
        ValueSetPtr values(new CU::IValueSet());
        values->add(Utils::String("ClassID"), ReaderClassIdOf("Core.CutSceneTrack"));
        values->add(Utils::String("TargetName"), track.first);
        store(track.second, std::move(values), nSequenceId);
    }
    for (std::pair<ValueSetPtr, Utils::String>& command : commands)
        store(counterId(), std::move(command.first), trackIds[command.second]);
    return bIntact;
}

bool LegacyReader::readNamedObjects(u32 nVersion)
{
    u32 nObjects = 0;
    if (!ReadCount(m_Stream, nObjects) || !IsCountPlausible(m_Stream, nObjects, MIN_OBJECT_BYTES, "object"))
        return false;
    for (u32 i = 0; i < nObjects; ++i) {
        // The parent's name first: met here for the first time, it takes the next id.
        Utils::String parentName;
        if (!ReadStoredString(m_Stream, parentName))
            return false;
        const u32 nParentId = FindObjectIdByName(m_Names, parentName);
        Utils::String name;
        if (!ReadStoredString(m_Stream, name))
            return false;
        const u32 nId = FindObjectIdByName(m_Names, name);
        ValueSetPtr values = readValueSet();
        if (!values)
            return false;
        if (nId == NameToObjId::NO_OBJECT) {
            Utils::LogError("FuiWindow file [%s]: a legacy object without a name cannot be addressed; skipped.",
                            m_Loader.getFileName().c_str());
            continue;
        }
        applyVersionSteps(nVersion, name, *values);
        store(nId, std::move(values), nParentId);
    }
    return true;
}

void LegacyReader::applyVersionSteps(u32 nVersion, const Utils::String& name, CU::IValueSet& values) const
{
    if (nVersion == VERSION_10003) {
        applyObjectNumberSteps(name, values);
        return;
    }
    u32 nClassId = 0;
    if (!ReadLegacyValue(&values, "ClassID", nClassId))
        return; // the conversion reports the record
    if (nVersion == VERSION_10007) {
        if (nClassId == ReaderClassIdOf("Core.FuiButton") && values.findValue(Utils::String("ImageFile")))
            SetLegacyInteger(values.findValue(Utils::String("ButtonType")), 1);
        return;
    }
    if (nVersion > VERSION_10006)
        return;
    if (nClassId == ReaderClassIdOf("Core.FuiWindowLayer"))
        values.add(Utils::String("Index"), layerIndexOf(name));
    if (nVersion == VERSION_10004 && nClassId == ReaderClassIdOf("Core.CsCommandArgs"))
        RenumberCategory(values, CATEGORIES_10004);
}

u32 LegacyReader::layerIndexOf(const Utils::String& name) const
{
    // "__layer_%02d": the two characters after the eight of the prefix.
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    if (name.size() >= 10 && isDigit(name[8]) && isDigit(name[9]))
        return u32(name[8] - '0') * 10 + u32(name[9] - '0');
    Utils::LogError("FuiWindow file [%s]: layer [%s] has no index in its name; it goes last.",
                    m_Loader.getFileName().c_str(), name.c_str());
    return NameToObjId::NO_OBJECT;
}

bool ReadNamedObjectVersion(FuiLoader& loader, Vfs::DataStream& stream, u32 nVersion)
{
    LegacyReader reader(loader, stream);
    const bool bIntact = reader.readChunks([](u32 nTag) { return nTag == CHUNK_CONT; },
                                           [&reader, nVersion](u32, Vfs::DataStream&) { return reader.readNamedObjects(nVersion); });
    reader.convert(nVersion >= VERSION_10002 && nVersion <= VERSION_10005);
    return bIntact;
}

} // namespace

bool FuiLoader::readLegacyVersion(u32 nVersion, Vfs::DataStream& stream)
{
    switch (nVersion) {
    case 0x10001: return readVersion10001(stream);
    case 0x10002: return readVersion10002(stream);
    case 0x10003: return readVersion10003(stream);
    case 0x10004: return readVersion10004(stream);
    case 0x10005: return readVersion10005(stream);
    case 0x10006: return readVersion10006(stream);
    case 0x10007: return readVersion10007(stream);
    case 0x10008: return readVersion10008(stream);
    default: return false;
    }
}

bool FuiLoader::readVersion10001(Vfs::DataStream& stream)
{
    LegacyReader reader(*this, stream);
    const bool bIntact = reader.readWindow(false);
    if (!bIntact)
        Utils::LogError("Loading FuiWindow file [%s] failed, not a valid FuiWindow file: damaged at %u.",
                        stream.GetName().c_str(), stream.GetPosition());
    reader.convert(false);
    return bIntact;
}

bool FuiLoader::readVersion10002(Vfs::DataStream& stream)
{
    LegacyReader reader(*this, stream);
    const bool bIntact = reader.readChunks([](u32 nTag) { return nTag == CHUNK_WNDS || nTag == CHUNK_CMDS; },
                                           [&reader](u32 nTag, Vfs::DataStream&) {
                                               return nTag == CHUNK_WNDS ? reader.readWindow(true) : reader.readCommands();
                                           });
    reader.convert(true);
    return bIntact;
}

bool FuiLoader::readVersion10003(Vfs::DataStream& stream) { return ReadNamedObjectVersion(*this, stream, 0x10003); }
bool FuiLoader::readVersion10004(Vfs::DataStream& stream) { return ReadNamedObjectVersion(*this, stream, 0x10004); }
bool FuiLoader::readVersion10005(Vfs::DataStream& stream) { return ReadNamedObjectVersion(*this, stream, 0x10005); }
bool FuiLoader::readVersion10006(Vfs::DataStream& stream) { return ReadNamedObjectVersion(*this, stream, 0x10006); }
bool FuiLoader::readVersion10007(Vfs::DataStream& stream) { return ReadNamedObjectVersion(*this, stream, 0x10007); }
bool FuiLoader::readVersion10008(Vfs::DataStream& stream) { return ReadNamedObjectVersion(*this, stream, 0x10008); }

} // namespace Core
