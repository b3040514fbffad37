#include "Tier0/Core/core_LanguagePack.h"

#include <cstdlib>

#include "Tier0/Utils/util_DBCFile.h"
#include "Tier0/Utils/util_Debug.h"
#include "Tier0/Utils/util_Xml.h"
#include "Tier0/FileSystem/vfs_FileSystem.h"

namespace Core {

namespace {

const char* const LANGUAGE_CODES[LanguagePack::LANGUAGE_COUNT] = {
    "en", "fr", "de", "ja", "nl", "it", "es", "pt", "da", "fi", "nb", "sv", "ko", "zh_hans", "zh_hant", "ru",
    "pl", "tr", "uk", "ar", "hr", "cs", "el", "he", "ro", "sk", "th", "id", "ms", "ca", "hu", "vi",
};

const u32 LANGUAGE_ZH_HANS = 13;
const u32 LANGUAGE_ZH_HANT = 14;

// Chinese is told apart by script or region: simplified for mainland China and
// Singapore or an explicit "Hans", traditional otherwise.
u32 ChineseVariant(const Utils::String& locale)
{
    const Utils::String upper = locale.ToUpper();
    const bool simplified = upper.find("CN") != Utils::String::npos || upper.find("SG") != Utils::String::npos ||
                            upper.find("HANS") != Utils::String::npos;
    return simplified ? LANGUAGE_ZH_HANS : LANGUAGE_ZH_HANT;
}

// Opens, loads and hands over a table; null (logged by the caller) when it does not load.
Utils::DBCFile* LoadTable(const Utils::String& fileName)
{
    Utils::DBCFile* table = Utils::DBCFile::create(fileName);
    if (!table->load(Vfs::FileSystem::getInstance())) {
        Utils::DBCFile::release(table);
        return nullptr;
    }
    return table;
}

// The cell's string, false when the cell is not a string of the table.
bool CellString(const Utils::DBCFile& table, const Utils::DBCFile::Record& record, u32 field, Utils::String& out)
{
    if (field >= table.getFieldCount() || record.getUInt32(field) >= table.getStringSize())
        return false;
    out = record.getString(field);
    return true;
}

// Adds each child's (tag, text) unless the tag is there already.
void CollectTexts(const Utils::XmlNode& section, LanguagePack::TextMap& out)
{
    for (Utils::XmlNode node = section.GetFirstChild(); !node.IsEmpty(); node.Next()) {
        Utils::String text;
        node.GetText(text, Utils::String());
        out.emplace(node.GetName(), text);
    }
}

} // namespace

const char* const LanguagePack::ENGINE_STRINGS_FILE = "core/strings.xml";

LanguagePack* LanguagePack::getInstance()
{
    static LanguagePack s_Pack;
    return &s_Pack;
}

LanguagePack::LanguagePack()
{
    for (i32& column : m_Columns)
        column = -1;
}

Utils::String LanguagePack::GetLanguageCode(u32 language)
{
    return language < LANGUAGE_COUNT ? Utils::String(LANGUAGE_CODES[language]) : Utils::String();
}

u32 LanguagePack::LanguageFromLocale(const Utils::String& locale)
{
    // "pt_BR.UTF-8@euro": the codeset and modifier say nothing about the language.
    const Utils::String tag = locale.substr(0, locale.find_first_of(".@"));
    std::vector<Utils::String> pieces;
    Utils::StringUtil::Split(tag, "-_", pieces);
    if (pieces.empty())
        return 0;
    const Utils::String language = pieces[0].ToLower();
    if (language == "zh")
        return ChineseVariant(tag);
    for (u32 id = 0; id < LANGUAGE_COUNT; ++id)
        if (id != LANGUAGE_ZH_HANS && id != LANGUAGE_ZH_HANT && language == LANGUAGE_CODES[id])
            return id;
    return 0;
}

u32 LanguagePack::DetectSystemLanguage()
{
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = getenv(name);
        if (!value || !*value)
            continue;
        // LANGUAGE is a list in order of preference ("fr:en").
        const Utils::String text(value);
        return LanguageFromLocale(text.substr(0, text.find(':')));
    }
    return 0;
}

i32 LanguagePack::getColumn(u32 language) const
{
    return language < LANGUAGE_COUNT ? m_Columns[language] : -1;
}

void LanguagePack::SetFile(const Utils::String& fileName)
{
    if (fileName == m_FileName)
        return;
    Utils::DBCFile* table = LoadTable(fileName);
    if (!table) {
        Utils::Log("LanguagePack::SetFile: File [%s] does not exist.", fileName.c_str());
        return;
    }
    i32 columns[LANGUAGE_COUNT];
    for (u32 id = 0; id < LANGUAGE_COUNT; ++id)
        columns[id] = table->findField(LANGUAGE_CODES[id]);
    Utils::DBCFile::release(table);

    if (columns[0] == -1) {
        Utils::Log("LanguagePack::SetFile: File [%s] does not contain [EN].", fileName.c_str());
        return;
    }
    m_FileName = fileName;
    for (u32 id = 0; id < LANGUAGE_COUNT; ++id)
        m_Columns[id] = columns[id];
}

u32 LanguagePack::Load(u32 language)
{
    const Utils::String code = GetLanguageCode(language);
    Utils::Log("Loading language [%s]...", code.c_str());
    const i32 column = getColumn(language);
    if (column < 0)
        return RESULT_FAIL;
    Utils::DBCFile* table = LoadTable(m_FileName);
    if (!table) {
        Utils::Log("LanguagePack::Load: File [%s] does not exist.", m_FileName.c_str());
        return RESULT_FAIL;
    }

    TextMap texts;
    u32 badRows = 0;
    for (Utils::DBCFile::Record record = table->begin(); record != table->end(); ++record) {
        Utils::String key;
        Utils::String text;
        if (CellString(*table, record, 0, key) && CellString(*table, record, u32(column), text))
            texts.emplace(key, text);
        else
            ++badRows;
    }
    Utils::DBCFile::release(table);
    if (badRows > 0)
        Utils::LogError("LanguagePack::Load: File [%s] has [%u] rows without valid strings; they are skipped.",
                        m_FileName.c_str(), badRows);

    m_Texts.swap(texts);
    m_nLanguage = language;
    Utils::Log("Loading language [%s] done!", code.c_str());
    LoadEngineStrings(language);

    const TextMap::const_iterator name = m_Texts.find("LanguageName");
    m_LanguageName = name != m_Texts.end() ? name->second : code;
    return RESULT_OK;
}

void LanguagePack::LoadEngineStrings(u32 language)
{
    Vfs::FileSystem* fileSystem = Vfs::FileSystem::getInstance();
    Vfs::DataStream* stream = fileSystem->CreateDataReader(ENGINE_STRINGS_FILE, Vfs::FileSystem::DEFAULT_MODE);
    if (!stream)
        return;
    Utils::DataBlob* blob = stream->GetDataBlob(0, 0, false);
    Utils::XmlParser* parser = Utils::XmlParser::Create(blob, ENGINE_STRINGS_FILE);
    const Utils::XmlNode root = parser->GetRoot();
    if (!root.IsEmpty()) {
        const Utils::String code = GetLanguageCode(language);
        TextMap ownTexts;
        TextMap englishTexts;
        for (Utils::XmlNode section = root.GetFirstChild(); !section.IsEmpty(); section.Next()) {
            const Utils::String tag = section.GetName();
            if (tag == code)
                CollectTexts(section, ownTexts);
            if (tag == LANGUAGE_CODES[0])
                CollectTexts(section, englishTexts);
        }
        m_EngineTexts.swap(!ownTexts.empty() ? ownTexts : englishTexts);
    }
    Utils::XmlParser::Release(parser);
    Utils::SafeRelease(blob);
    fileSystem->CloseDataReader(stream);
}

const Utils::String& LanguagePack::GetString(const Utils::String& key) const
{
    const TextMap::const_iterator it = m_Texts.find(key);
    return it != m_Texts.end() ? it->second : Utils::String::Empty();
}

const Utils::String& LanguagePack::GetEngineString(const Utils::String& key) const
{
    const TextMap::const_iterator it = m_EngineTexts.find(key);
    return it != m_EngineTexts.end() ? it->second : Utils::String::Empty();
}

} // namespace Core
