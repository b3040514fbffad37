// Text effects made by name from stored records: keys, defaults, descriptions,
// the whole-number "Thickness" and values of other types.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Engine/Text/core_OutlinedTE.h"
#include "Engine/Text/core_OutlinedWithShadowTE.h"
#include "Engine/Text/core_ShadowedTE.h"
#include "Engine/Text/core_TextEffectClasses.h"
#include "StoredRecord.h"

namespace {

using DescriptorTest::StoredRecord;
using TestSupport::ValueSetWriter;

enum : uint32_t
{
    VT_VECTOR2 = 12,
    VT_COLOUR = 16,
};

const CU::FClass* Descriptor(const char* name)
{
    Core::RegisterEngineClasses();
    return CU::ComponentService::getInstance()->FindClass(Utils::String(name));
}

std::vector<std::string> Keys(const char* name)
{
    std::vector<std::string> keys;
    for (const Utils::String& key : Descriptor(name)->getPropertyKeys())
        keys.push_back(key.c_str());
    return keys;
}

// What every effect reads back: colour, thickness (0 where it has none) and offset.
struct Seen
{
    Math::ColourValue colour;
    float fThickness;
    Math::Vector2 offset;
};

Seen ReadEffectRecord(CU::Component* effect)
{
    if (auto* shadow = dynamic_cast<Core::ShadowedTE*>(effect))
        return {shadow->getColor(), 0.0f, shadow->getOffset()};
    if (auto* outline = dynamic_cast<Core::OutlinedTE*>(effect))
        return {outline->getColor(), outline->getThickness(), Math::Vector2(0.0f, 0.0f)};
    auto* both = dynamic_cast<Core::OutlinedWithShadowTE*>(effect);
    return {both->getColor(), both->getThickness(), both->getOffset()};
}

TEST(TextEffectClasses, AreRegisteredWithTheirKeysAndDescriptions)
{
    struct Case
    {
        const char* name;
        std::vector<std::string> keys;
        const char* colourDescription;
    };
    const Case cases[] = {
        {"Core.TextEffect", {}, nullptr},
        {"Core.ShadowedTE", {"Color", "Offset"}, "ShadowColor"},
        {"Core.OutlinedTE", {"Color", "Thickness"}, "Color"},
        {"Core.OutlinedWithShadowTE", {"Color", "Thickness", "Offset"}, "Color"},
    };
    for (const Case& c : cases) {
        const CU::FClass* const descriptor = Descriptor(c.name);
        ASSERT_NE(nullptr, descriptor) << c.name;
        EXPECT_EQ(c.keys, Keys(c.name)) << c.name;
        EXPECT_EQ(c.name == std::string("Core.TextEffect") ? "CU.Component" : "Core.TextEffect",
                  descriptor->getParent()->getName())
            << c.name;
        for (const std::string& key : c.keys)
            EXPECT_EQ(key, descriptor->findProperty(Utils::String(key))->getDisplayName()) << c.name;
        if (c.colourDescription) {
            EXPECT_EQ(c.colourDescription, descriptor->findProperty("Color")->getDescription()) << c.name;
        }
        if (descriptor->findProperty("Offset")) {
            EXPECT_EQ("ShadowOffset", descriptor->findProperty("Offset")->getDescription()) << c.name;
        }
        if (descriptor->findProperty("Thickness")) {
            EXPECT_EQ(9u, descriptor->findProperty("Thickness")->getType()) << c.name << ": an i32";
        }
    }
    // The three effects, in registration order.
    const std::vector<CU::FClass*>& children = Descriptor("Core.TextEffect")->getSubclasses();
    ASSERT_EQ(3u, children.size());
    EXPECT_EQ("Core.ShadowedTE", children[0]->getName());
    EXPECT_EQ("Core.OutlinedWithShadowTE", children[2]->getName());
}

TEST(TextEffectClasses, StoredRecordsSetTheEffects)
{
    Core::RegisterEngineClasses();
    struct Case
    {
        const char* what;
        const char* className;
        ValueSetWriter values;
        bool bMade;
        Seen seen;
    };
    const Math::ColourValue black(0, 0, 0, 1);
    const Math::ColourValue red(1, 0, 0, 1);
    const std::vector<Case> cases = {
        {"shadow defaults", "Core.ShadowedTE", ValueSetWriter(), true, {black, 0.0f, Math::Vector2(2.0f, -2.0f)}},
        {"shadow values", "Core.ShadowedTE",
         ValueSetWriter().Floats("Color", VT_COLOUR, {1, 0, 0, 1}).Floats("Offset", VT_VECTOR2, {3, -4}), true,
         {red, 0.0f, Math::Vector2(3.0f, -4.0f)}},
        {"outline defaults", "Core.OutlinedTE", ValueSetWriter(), true, {black, 2.0f, Math::Vector2(0.0f, 0.0f)}},
        {"outline of 3", "Core.OutlinedTE", ValueSetWriter().I32("Thickness", 3).Floats("Color", VT_COLOUR, {1, 0, 0, 1}),
         true, {red, 3.0f, Math::Vector2(0.0f, 0.0f)}},
        {"a u32 thickness is of another type", "Core.OutlinedTE", ValueSetWriter().U32("Thickness", 5), true,
         {black, 2.0f, Math::Vector2(0.0f, 0.0f)}},
        {"a float thickness is of another type", "Core.OutlinedTE", ValueSetWriter().Float("Thickness", 5.5f), true,
         {black, 2.0f, Math::Vector2(0.0f, 0.0f)}},
        {"outline and shadow defaults", "Core.OutlinedWithShadowTE", ValueSetWriter(), true, {black, 2.0f, Math::Vector2(0.0f, -2.0f)}},
        {"outline and shadow values", "Core.OutlinedWithShadowTE",
         ValueSetWriter().I32("Thickness", -1).Floats("Offset", VT_VECTOR2, {1, 1}).Floats("Color", VT_COLOUR, {1, 0, 0, 1}),
         true, {red, -1.0f, Math::Vector2(1.0f, 1.0f)}},
        {"keys of another effect are no property", "Core.ShadowedTE", ValueSetWriter().I32("Thickness", 4), true,
         {black, 0.0f, Math::Vector2(2.0f, -2.0f)}},
        {"the abstract effect", "Core.TextEffect", ValueSetWriter().Floats("Color", VT_COLOUR, {1, 0, 0, 1}), false, {black, 0.0f, Math::Vector2(0.0f, 0.0f)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StoredRecord record(c.className, c.values);
        CU::Component* const effect = record.Create();
        ASSERT_EQ(c.bMade, effect != nullptr);
        if (!effect)
            continue;
        EXPECT_TRUE(effect->isClass(c.className));
        const Seen seen = ReadEffectRecord(effect);
        EXPECT_EQ(c.seen.colour, seen.colour);
        EXPECT_EQ(c.seen.fThickness, seen.fThickness);
        EXPECT_EQ(c.seen.offset, seen.offset);
    }
}

TEST(TextEffectClasses, ThicknessReadsBackTruncatedTowardZero)
{
    Core::OutlinedTE* const outline = Core::OutlinedTE::Create();
    const CU::IProperty* const property = Descriptor("Core.OutlinedTE")->findProperty("Thickness");
    const struct
    {
        float fHeld;
        i32 nRead;
    } cases[] = {{2.7f, 2}, {-2.7f, -2}, {3.0f, 3}, {0.4f, 0}, {1e20f, 2147483647}, {-1e20f, -2147483647 - 1}};
    for (const auto& c : cases) {
        outline->setThickness(c.fHeld);
        CU::IValue* const value = property->createValue(outline);
        ASSERT_NE(nullptr, value);
        ASSERT_NE(nullptr, value->as<i32>());
        EXPECT_EQ(c.nRead, *value->as<i32>()) << c.fHeld;
        delete value;
    }
    outline->Release();
}

} // namespace
