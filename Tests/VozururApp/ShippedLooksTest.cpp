// Every window and object file the game ships, read from the archives as the
// build packed them: no bright square of one colour stands in for a picture,
// and every button says what it does, with a word the language table has in
// every language or with a picture.
//
// A stand-in square: a colour view (a view's own colour, a colour quad) that is
// opaque (alpha 0.9 or more) and bright (HSV saturation 0.4 or more, value 0.35
// or more), whose longer side is 100 points or less and whose shorter side is
// at least a quarter of the longer (thinner is a strip, such as a bar or a
// rule). Panels (a longer side over 100), strips, backings (named with '#',
// which the content sorts under what lies on them) and plates that carry their
// own word or picture are what one colour is fine for.
//
// A button: a record of a button class or one that carries a responder. It
// says what it does with a label whose language key every language of the
// table fills, or with a picture of three colours or more (a transparent
// ground counts as one: a figure, its edge and the ground), in its subtree or
// in the object file an object button shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "Component/cu_LoaderRegistry.h"
#include "Component/cu_ObjectLoader.h"
#include "Component/cu_ValueSet.h"
#include "Tier0/Core/core_LanguagePack.h"
#include "Tier0/FileSystem/vfs_FileSystem.h"
#include "Vozurur/Services/voz_GameSettings.h"

#include "PictureColours.h"
#include "StartedGame.h"

namespace {

using GameApp::StartedGame;
using Record = CU::Component::CreateData;
using ShippedGame::ColoursOf;
using ShippedGame::PICTURE_COLOURS;

const float OPAQUE = 0.9f;
const float BRIGHT_SATURATION = 0.4f;
const float BRIGHT_VALUE = 0.35f;
const float SQUARE_SIDE = 100.0f; // points
const float STRIP_RATIO = 0.25f;  // shorter side over longer under this: a strip
// The languages of the language table: English, French, Spanish, Simplified Chinese.
const u32 TABLE_LANGUAGES[] = {0, 1, 6, 13};

bool EndsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

template <class T> T ValueOf(const Record& record, const char* name, const T& fallback)
{
    return record.m_pValues ? record.m_pValues->get<T>(Utils::String(name), fallback) : fallback;
}

std::string RecordName(const Record& record)
{
    return ValueOf<Utils::String>(record, "Name", Utils::String()).c_str();
}

// One packed file's records, read as the game reads them, with its tree.
class FileRecords
{
public:
    explicit FileRecords(const std::string& fileName)
        : m_pLoader(CU::LoaderRegistry::getInstance()->Load(Utils::String(fileName.c_str())))
    {
    }
    ~FileRecords() { Utils::SafeRelease(m_pLoader); }
    FileRecords(const FileRecords&) = delete;
    FileRecords& operator=(const FileRecords&) = delete;

    bool isRead() const { return m_pLoader != nullptr; }

    std::vector<const Record*> records() const
    {
        std::vector<const Record*> out;
        for (const auto& entry : m_pLoader->getRecords())
            out.push_back(entry.second);
        return out;
    }
    std::vector<const Record*> children(const Record& record) const { return bound(record, CU::IObjectLoader::BIND_CHILD); }
    std::vector<const Record*> components(const Record& record) const { return bound(record, CU::IObjectLoader::BIND_COMPONENT); }
    // What is bound below the record, at any depth.
    std::vector<const Record*> subtree(const Record& record) const
    {
        std::vector<const Record*> out, open{&record};
        while (!open.empty()) {
            const Record* const next = open.back();
            open.pop_back();
            for (const Record* const below : children(*next))
                open.push_back(below), out.push_back(below);
            for (const Record* const below : components(*next))
                open.push_back(below), out.push_back(below);
        }
        return out;
    }
    // The object a component record belongs to; null for none.
    const Record* owner(const Record& record) const
    {
        for (const CU::IObjectLoader::ObjectBind& bind : m_pLoader->getBinds())
            if (bind.m_nObjectId == record.m_nObjectId)
                return m_pLoader->findRecord(bind.m_nParentId);
        return nullptr;
    }

private:
    std::vector<const Record*> bound(const Record& record, u32 kind) const
    {
        std::vector<Record*> found;
        if (kind == CU::IObjectLoader::BIND_CHILD)
            m_pLoader->getChildRecords(record.m_nObjectId, found);
        else
            m_pLoader->getComponentRecords(record.m_nObjectId, found);
        return std::vector<const Record*>(found.begin(), found.end());
    }

    CU::IObjectLoader* m_pLoader;
};

// The size a colour view shows in points, the scale of the nodes above a
// colour quad taken in; zero when the record is no colour view.
Utils::Dim<float> ColourViewSize(const FileRecords& file, const Record& record)
{
    const std::string className = record.m_ClassName.c_str();
    if (className == "Core.FuiView")
        return ValueOf(record, "Size", Utils::Dim<float>(0.0f, 0.0f));
    if (className != "Core.ColorQuad")
        return Utils::Dim<float>(0.0f, 0.0f);
    const Utils::Dim<int> size = ValueOf(record, "Size", Utils::Dim<int>(0, 0));
    Utils::Dim<float> shown(float(size.width), float(size.height));
    for (const Record* node = file.owner(record); node; node = file.owner(*node)) {
        const Math::Vector3 scale = ValueOf(*node, "Scale", Math::Vector3(1.0f, 1.0f, 1.0f));
        shown.width *= std::abs(scale.x);
        shown.height *= std::abs(scale.y);
    }
    return shown;
}

bool IsBright(const Math::ColourValue& colour)
{
    const float high = std::max({colour.r, colour.g, colour.b});
    const float low = std::min({colour.r, colour.g, colour.b});
    const float saturation = high > 0.0f ? (high - low) / high : 0.0f;
    return colour.a >= OPAQUE && saturation >= BRIGHT_SATURATION && high >= BRIGHT_VALUE;
}

class ShippedLooks : public StartedGame
{
protected:
    // The game started over the packed content, so its archives and language
    // table are there; then every window and object file, by name.
    void SetUp() override
    {
        StartedGame::SetUp();
        Vozurur::GameSettings()->SetBool(Utils::String("first"), false); // no stage starts by itself
        ASSERT_EQ(0u, Start());
        std::vector<Utils::String> names;
        Vfs::FileSystem::getInstance()->ListItems(names);
        for (const Utils::String& name : names)
            if (EndsWith(name.c_str(), ".wnd") || EndsWith(name.c_str(), ".obj"))
                m_Files.push_back(name.c_str());
    }

    void TearDown() override
    {
        Core::LanguagePack::getInstance()->Load(0);
        StartedGame::TearDown();
    }

    // A language key every language of the table fills.
    bool IsInEveryLanguage(const std::string& key)
    {
        const auto known = m_Keys.find(key);
        if (known != m_Keys.end())
            return known->second;
        bool bEvery = !key.empty();
        Core::LanguagePack* const pack = Core::LanguagePack::getInstance();
        for (const u32 language : TABLE_LANGUAGES) {
            if (!bEvery)
                break;
            bEvery = pack->Load(language) == 0 && !pack->GetString(Utils::String(key.c_str())).empty();
        }
        pack->Load(0);
        return m_Keys[key] = bEvery;
    }

    // A word or a picture that says what a button does, among these records
    // (and in the object files object buttons among them show).
    bool SaysWhatItDoes(const std::vector<const Record*>& records, int depth = 0)
    {
        for (const Record* const record : records) {
            const std::string className = record->m_ClassName.c_str();
            const std::string key = ValueOf<Utils::String>(*record, "LangTag", Utils::String()).c_str();
            if ((className == "Core.TextLabel" || className == "Core.FuiObjButton") && IsInEveryLanguage(key))
                return true;
            for (const char* const property : {"FileName", "ImageFile"}) {
                const std::string picture = ValueOf<Utils::String>(*record, property, Utils::String()).c_str();
                if (EndsWith(picture, ".tex") && ColoursOf(picture) >= PICTURE_COLOURS)
                    return true;
            }
            const std::string shown = ValueOf<Utils::String>(*record, "FileName", Utils::String()).c_str();
            if (className == "Core.FuiObjButton" && EndsWith(shown, ".obj") && depth < 2) {
                const FileRecords object(shown);
                if (object.isRead() && SaysWhatItDoes(object.records(), depth + 1))
                    return true;
            }
        }
        return false;
    }

    std::vector<std::string> m_Files;
    std::map<std::string, bool> m_Keys;
};

bool IsButton(const FileRecords& file, const Record& record)
{
    if (std::string(record.m_ClassName.c_str()).find("Button") != std::string::npos)
        return true;
    const std::vector<const Record*> components = file.components(record);
    return std::any_of(components.begin(), components.end(),
                       [](const Record* c) { return std::string(c->m_ClassName.c_str()) == "Core.FuiResponder"; });
}

} // namespace

TEST_F(ShippedLooks, NoBrightSquareOfOneColourStandsInForAPicture)
{
    ASSERT_FALSE(m_Files.empty());
    int views = 0;
    for (const std::string& fileName : m_Files) {
        SCOPED_TRACE(fileName);
        const FileRecords file(fileName);
        ASSERT_TRUE(file.isRead());
        for (const Record* const record : file.records()) {
            const Utils::Dim<float> size = ColourViewSize(file, *record);
            if (size.width <= 0.0f || size.height <= 0.0f)
                continue;
            ++views;
            const float longer = std::max(size.width, size.height), shorter = std::min(size.width, size.height);
            const Math::ColourValue colour = ValueOf(*record, "Color", Math::ColourValue(1.0f, 1.0f, 1.0f, 1.0f));
            const Record* const node = std::string(record->m_ClassName.c_str()) == "Core.ColorQuad" ? file.owner(*record) : record;
            const std::string name = node ? RecordName(*node) : std::string();
            bool bCarries = false;
            for (const Record* const below : file.subtree(node ? *node : *record)) {
                const std::string className = below->m_ClassName.c_str();
                bCarries = bCarries || className == "Core.TextLabel" || className == "Core.Sprite";
            }
            const bool bSquare = longer <= SQUARE_SIDE && shorter >= STRIP_RATIO * longer;
            EXPECT_FALSE(bSquare && IsBright(colour) && name[0] != '#' && !bCarries)
                << record->m_ClassName.c_str() << " [" << name << "] (record " << record->m_nObjectId << ") is a "
                << size.width << " x " << size.height << " square of one bright colour (" << colour.r << " " << colour.g
                << " " << colour.b << " " << colour.a << "): a picture belongs there";
        }
    }
    EXPECT_GT(views, 50) << "the shipped windows' colour views were found";
}

TEST_F(ShippedLooks, EveryButtonCarriesAWordInEveryLanguageOrAPicture)
{
    ASSERT_FALSE(m_Files.empty());
    int buttons = 0;
    for (const std::string& fileName : m_Files) {
        SCOPED_TRACE(fileName);
        const FileRecords file(fileName);
        ASSERT_TRUE(file.isRead());
        for (const Record* const record : file.records()) {
            if (!IsButton(file, *record))
                continue;
            ++buttons;
            std::vector<const Record*> looks = file.subtree(*record);
            looks.insert(looks.begin(), record);
            EXPECT_TRUE(SaysWhatItDoes(looks))
                << record->m_ClassName.c_str() << " [" << RecordName(*record) << "] (record " << record->m_nObjectId
                << ") has no label with a key every language fills and no picture of " << PICTURE_COLOURS
                << " colours or more";
        }
    }
    EXPECT_GT(buttons, 50) << "the shipped windows' buttons were found";
}
