#pragma once
// The texts of the current language: game texts from a table with one column
// per language code, engine texts from "core/strings.xml".
#include <map>

#include "Tier0/Utils/util_String.h"

namespace Core {

class LanguagePack
{
public:
    // Languages are known by id 0 to 31 and by code ("en" is 0).
    static const u32 LANGUAGE_COUNT = 32;
    static const char* const ENGINE_STRINGS_FILE; // "core/strings.xml"

    typedef std::map<Utils::String, Utils::String> TextMap;

    static LanguagePack* getInstance();
    // A fresh pack (the program uses getInstance; tests make their own).
    LanguagePack();

    // The code of the id; empty outside 0 to 31.
    static Utils::String GetLanguageCode(u32 language);
    // The user's preferred language from the locale (LANGUAGE, LC_ALL,
    // LC_MESSAGES, LANG, the first one set); 0 when it has no id.
    static u32 DetectSystemLanguage();
    // The id of one locale or language tag ("pt_BR.UTF-8", "zh-Hant-TW", "fr");
    // 0 when it has no id.
    static u32 LanguageFromLocale(const Utils::String& locale);

    // Selects the language table and maps each language to its column. A table
    // that does not load or has no "en" column is refused (logged) and the
    // previous one stays selected; the same name again does nothing.
    void SetFile(const Utils::String& fileName);
    // Loads the language's texts from the table and its engine texts. 0, or 31
    // when the language has no column or the table does not load (nothing changes).
    u32 Load(u32 language);
    // The engine texts of the language, English where it has none; a missing or
    // invalid file leaves them as they are.
    void LoadEngineStrings(u32 language);

    // The text of the key; a shared empty string when it is absent.
    const Utils::String& GetString(const Utils::String& key) const;
    const Utils::String& GetEngineString(const Utils::String& key) const;

    u32 getLanguage() const { return m_nLanguage; }
    // The language's "LanguageName" text, else its code.
    const Utils::String& getLanguageName() const { return m_LanguageName; }
    const Utils::String& getFileName() const { return m_FileName; }
    // The table column of the language; -1 when the table has none.
    i32 getColumn(u32 language) const;

private:
    LanguagePack(const LanguagePack&) = delete;
    LanguagePack& operator=(const LanguagePack&) = delete;

    TextMap m_Texts;
    TextMap m_EngineTexts;
    Utils::String m_FileName;
    u32 m_nLanguage = 0;
    Utils::String m_LanguageName;
    i32 m_Columns[LANGUAGE_COUNT];
};

} // namespace Core
