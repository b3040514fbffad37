// The 2D material made by name from stored records: the prefab its
// "MaterialName" chooses, the parameter values beside it (only of their
// parameter's own type), and the values adjust-values hands to tools.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Render/core_MaterialParameter.h"
#include "Engine/Render2D/core_Material2D.h"
#include "Engine/Render2D/core_Render2DClasses.h"
#include "RenderDevice/rd_Texture.h"
#include "SpriteFixture.h"
#include "StoredRecord.h"
#include "TestSupport/LogCapture.h"

namespace {

using DescriptorTest::StoredRecord;
using TestSupport::ValueSetWriter;

enum : uint32_t
{
    VT_VECTOR2 = 12,
    VT_VECTOR4 = 14,
    VT_COLOUR = 16,
};

class Material2DClassTest : public Render2DTest::SpriteFixture
{
protected:
    void SetUp() override
    {
        SpriteFixture::SetUp();
        Core::RegisterEngineClasses();
    }

    static CU::FClass* Descriptor() { return CU::ComponentService::getInstance()->FindClass("Core.Material2D"); }

    static std::string TextureOf(const Core::Material2D* material, const char* param)
    {
        auto* texture = dynamic_cast<Core::Parameter_UserDataTexture*>(material->GetParam(param));
        return texture && texture->GetTexture() ? texture->GetTexture()->GetName().c_str() : "";
    }

    static Math::Vector4 Vector4Of(const Core::Material2D* material, const char* param)
    {
        auto* vector = dynamic_cast<Core::Parameter_UserDataVector4*>(material->GetParam(param));
        return vector ? vector->m_Value : Math::Vector4(-1, -1, -1, -1);
    }
};

TEST_F(Material2DClassTest, IsRegisteredAfterTheTextEffectsWithItsReadOnlyName)
{
    const CU::FClass* const descriptor = Descriptor();
    ASSERT_NE(nullptr, descriptor);
    EXPECT_EQ("CU.Component", descriptor->getParent()->getName());
    EXPECT_EQ(std::vector<Utils::String>{"MaterialName"}, descriptor->getPropertyKeys());
    EXPECT_TRUE(descriptor->findProperty("MaterialName")->isReadOnly());
    Core::Material2D* const material = Core::Material2D::Create("GrayScale");
    ASSERT_NE(nullptr, material);
    EXPECT_EQ(descriptor, material->getClass());
    CU::IValue* const name = descriptor->findProperty("MaterialName")->createValue(material);
    ASSERT_NE(nullptr, name);
    EXPECT_EQ("GrayScale", *name->as<Utils::String>());
    delete name;
    material->Release();
}

// The four materials old content chose by number, and the plain one.
TEST_F(Material2DClassTest, RecordsChooseThePrefabAndSetItsParameters)
{
    struct Case
    {
        const char* what;
        ValueSetWriter values;
        const char* prefab;    // null: nothing made
        const char* logged;    // null: nothing logged
        std::string maskMap;   // the "Mask" material's texture
        Math::Vector4 param;   // the "UVNoise" material's parameter
    };
    const Math::Vector4 noiseDefault(0.1f, 0.1f, 0.035f, 0.035f);
    const std::vector<Case> cases = {
        {"mask with its map", ValueSetWriter().String("MaterialName", "Mask").String("MaskMap", "img/8x8.tex"), "Mask",
         nullptr, "img/8x8.tex", {}},
        {"mask keeps its white map", ValueSetWriter().String("MaterialName", "Mask"), "Mask", nullptr, "core/white.tex", {}},
        {"grey", ValueSetWriter().String("MaterialName", "GrayScale"), "GrayScale", nullptr, "", {}},
        {"embossed", ValueSetWriter().String("MaterialName", "Embossed"), "Embossed", nullptr, "", {}},
        {"noise", ValueSetWriter().String("MaterialName", "UVNoise").String("NoiseMap", "img/16x16.tex").Floats("Param", VT_VECTOR4, {1, 2, 3, 4}),
         "UVNoise", nullptr, "", {1, 2, 3, 4}},
        {"normal", ValueSetWriter().String("MaterialName", "Normal"), "Normal", nullptr, "", {}},
        {"a name stored twice: the first chooses", ValueSetWriter().String("MaterialName", "GrayScale").String("MaterialName", "Mask"),
         "GrayScale", nullptr, "", {}},
        {"values of no parameter change nothing", ValueSetWriter().String("MaterialName", "GrayScale").String("MaskMap", "img/8x8.tex").Float("Time", 3),
         "GrayScale", nullptr, "", {}},
        // The hook copies only values of the parameter's own type: a float read
        // as a Vector4, or a u32 read as a string, would read past the value.
        {"a float for a Vector4", ValueSetWriter().String("MaterialName", "UVNoise").Float("Param", 5), "UVNoise", nullptr, "",
         noiseDefault},
        {"a colour for a Vector4", ValueSetWriter().String("MaterialName", "UVNoise").Floats("Param", VT_COLOUR, {1, 2, 3, 4}),
         "UVNoise", nullptr, "", noiseDefault},
        {"a u32 for a texture", ValueSetWriter().String("MaterialName", "Mask").U32("MaskMap", 7), "Mask", nullptr,
         "core/white.tex", {}},
        {"a Vector2 for a texture", ValueSetWriter().String("MaterialName", "Mask").Floats("MaskMap", VT_VECTOR2, {1, 2}), "Mask",
         nullptr, "core/white.tex", {}},
        {"no name", ValueSetWriter().String("MaskMap", "img/8x8.tex"), nullptr, "no \"MaterialName\"", "", {}},
        {"a name of another type", ValueSetWriter().U32("MaterialName", 2), nullptr, "no \"MaterialName\"", "", {}},
        {"an unknown name", ValueSetWriter().String("MaterialName", "Sepia"), nullptr, "no 2D material \"Sepia\"", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestSupport::LogCapture log;
        StoredRecord record("Core.Material2D", c.values);
        Core::Material2D* const material = record.CreateAs<Core::Material2D>();
        if (c.logged) {
            EXPECT_TRUE(log.contains(c.logged));
        }
        if (!c.prefab) {
            EXPECT_EQ(nullptr, material);
            continue;
        }
        ASSERT_NE(nullptr, material);
        EXPECT_EQ(c.prefab, material->GetPrefab()->GetName());
        if (std::string(c.prefab) == "Mask") {
            EXPECT_EQ(c.maskMap, TextureOf(material, "MaskMap"));
        }
        if (std::string(c.prefab) == "UVNoise") {
            const Math::Vector4 param = Vector4Of(material, "Param");
            EXPECT_EQ(c.param.x, param.x);
            EXPECT_EQ(c.param.w, param.w);
            if (c.param.x == 1) {
                EXPECT_EQ("img/16x16.tex", TextureOf(material, "NoiseMap"));
            }
        }
    }
}

TEST_F(Material2DClassTest, AdjustValuesAppendsTheStoredParametersInNameOrder)
{
    Core::Material2D* const noise = Core::Material2D::Create("UVNoise");
    ASSERT_NE(nullptr, noise);
    CU::TValue<Utils::String> noiseMap("NoiseMap", "img/16x16.tex");
    ASSERT_TRUE(noise->setDynamicValue(&noiseMap));
    CU::IValueSet values;
    values.add("Param", Utils::String("kept"));
    Descriptor()->adjustValues(noise, &values);
    ASSERT_EQ(3u, values.size());
    EXPECT_EQ("kept", *values.at(0)->as<Utils::String>()) << "values already there stay";
    EXPECT_EQ("NoiseMap", values.at(1)->getName());
    ASSERT_NE(nullptr, values.at(1)->as<Utils::String>());
    EXPECT_EQ("img/16x16.tex", *values.at(1)->as<Utils::String>());
    EXPECT_EQ("Param", values.at(2)->getName());
    ASSERT_NE(nullptr, values.at(2)->as<Math::Vector4>());
    EXPECT_EQ(0.035f, values.at(2)->as<Math::Vector4>()->w);
    EXPECT_EQ(nullptr, values.findValue("Time")) << "not a stored parameter";
    noise->Release();

    // A texture parameter without a texture gives the empty name.
    Core::Material2D* const mask = Core::Material2D::Create("Mask");
    ASSERT_NE(nullptr, mask);
    static_cast<Core::Parameter_UserDataTexture*>(mask->GetParam("MaskMap"))->SetTexture(nullptr);
    CU::IValueSet maskValues;
    Descriptor()->adjustValues(mask, &maskValues);
    ASSERT_EQ(1u, maskValues.size());
    EXPECT_EQ("", *maskValues.at(0)->as<Utils::String>());
    mask->Release();

    for (const char* name : {"Normal", "GrayScale", "Embossed"}) {
        Core::Material2D* const plain = Core::Material2D::Create(name);
        ASSERT_NE(nullptr, plain) << name;
        CU::IValueSet none;
        Descriptor()->adjustValues(plain, &none);
        EXPECT_TRUE(none.empty()) << name;
        plain->Release();
    }
    Descriptor()->adjustValues(nullptr, &values); // nothing to read
    EXPECT_EQ(3u, values.size());
}

} // namespace
