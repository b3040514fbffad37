#include <gtest/gtest.h>

#include <memory>

#include "Component/cu_ComponentService.h"
#include "TestClasses.h"

using TestClasses::Widget;

namespace {

class PropertyTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_pClass = CU::ComponentService::getInstance()->FindClass("Test.Widget");
        ASSERT_NE(m_pClass, nullptr);
        m_pWidget = new Widget();
    }
    void TearDown() override { m_pWidget->Release(); }

    // setProperty with a value that is deleted afterwards.
    bool set(CU::IValue* value)
    {
        std::unique_ptr<CU::IValue> owned(value);
        return m_pClass->setProperty(m_pWidget, value);
    }

    TestClasses::Registration m_Classes;
    CU::FClass* m_pClass = nullptr;
    Widget* m_pWidget = nullptr;
};

} // namespace

TEST_F(PropertyTest, EveryKeyHasItsTypeCode)
{
    struct Case { const char* key; u32 type; };
    const Case cases[] = {
        {"Label", 0}, {"Visible", 1}, {"Alpha", 2}, {"Weight", 3}, {"U8", 4}, {"I8", 5}, {"U16", 6}, {"I16", 7},
        {"Layer", 8}, {"Offset", 9}, {"U64", 10}, {"I64", 11}, {"Anchor", 12}, {"Position", 13}, {"Plane", 14},
        {"Orientation", 15}, {"Color", 16}, {"Basis", 17}, {"Transform", 18}, {"Area", 19}, {"UV", 20},
        {"Bounds", 21}, {"Frame", 22}, {"Size", 23}, {"Scale2", 24}, {"Cell", 25}, {"Centre", 26}, {"Roll", 2},
        {"RollField", 2}, {"ReadOnly", 0}, {"Hidden", 9}};
    ASSERT_EQ(m_pClass->getPropertyKeys().size(), sizeof(cases) / sizeof(cases[0]));
    for (size_t i = 0; i < sizeof(cases) / sizeof(cases[0]); ++i) {
        EXPECT_EQ(m_pClass->getPropertyKeys()[i], cases[i].key) << "declaration order";
        const CU::IProperty* property = m_pClass->findProperty(cases[i].key);
        ASSERT_NE(property, nullptr) << cases[i].key;
        EXPECT_EQ(property->getType(), cases[i].type) << cases[i].key;
        EXPECT_EQ(property->getKey(), cases[i].key);
        EXPECT_EQ(property->getOwner(), m_pClass);
    }
}

TEST_F(PropertyTest, EachAccessorFormWrites)
{
    EXPECT_TRUE(set(CU::MakeValue("Label", "title")));                      // descriptor functions
    EXPECT_TRUE(set(CU::MakeValue("Visible", true)));                        // field
    EXPECT_TRUE(set(CU::MakeValue("Layer", 4u)));                            // object functions
    EXPECT_TRUE(set(CU::MakeValue("Color", Math::ColourValue(1, 0.5f, 0, 1)))); // lambdas
    EXPECT_EQ(m_pWidget->m_Label, "title");
    EXPECT_TRUE(m_pWidget->m_bVisible);
    EXPECT_EQ(m_pWidget->m_nLayer, 4u);
    EXPECT_EQ(m_pWidget->m_nLayerSets, 1);
    EXPECT_EQ(m_pWidget->m_Colour, Math::ColourValue(1, 0.5f, 0, 1));

    // and reads back through the same accessors
    for (const char* key : {"Label", "Visible", "Layer", "Color"}) {
        std::unique_ptr<CU::IValue> value(m_pClass->findProperty(key)->createValue(m_pWidget));
        ASSERT_NE(value, nullptr) << key;
        EXPECT_EQ(value->getName(), key);
    }
    EXPECT_EQ(m_pClass->findProperty<Utils::String>("Label")->getValue(m_pWidget), "title");
    EXPECT_EQ(m_pClass->findProperty<u32>("Layer")->getValue(m_pWidget), 4u);
    EXPECT_EQ(m_pClass->findProperty<u32>("Label"), nullptr) << "typed lookup checks the type";
}

TEST_F(PropertyTest, TypesMustMatchExactly)
{
    m_pWidget->m_fAlpha = 0.25f;
    EXPECT_FALSE(set(CU::MakeValue("Alpha", i32(1))));  // i32 for a float
    EXPECT_FALSE(set(CU::MakeValue("Layer", i32(3))));  // i32 for a u32
    EXPECT_FALSE(set(CU::MakeValue("Alpha", 1.0)));     // double for a float
    EXPECT_EQ(m_pWidget->m_fAlpha, 0.25f);
    EXPECT_EQ(m_pWidget->m_nLayerSets, 0);
    EXPECT_TRUE(set(CU::MakeValue("Alpha", 0.75f)));
    EXPECT_EQ(m_pWidget->m_fAlpha, 0.75f);
    EXPECT_FALSE(m_pClass->setProperty(m_pWidget, nullptr));
}

TEST_F(PropertyTest, NamesThatAreNoPropertyGoToTheComponent)
{
    EXPECT_FALSE(set(CU::MakeValue("Parameter", 1.0f)));
    EXPECT_EQ(m_pWidget->m_Dynamic, std::vector<std::string>{"Parameter"});
    m_pWidget->m_bTakeDynamic = true;
    EXPECT_TRUE(set(CU::MakeValue("Other", 2u)));

    CU::Object* plain = new CU::Object();
    std::unique_ptr<CU::IValue> value(CU::MakeValue("Parameter", 1.0f));
    EXPECT_FALSE(m_pClass->setProperty(plain, value.get())) << "the default dynamic slot refuses";
    plain->Release();
}

TEST_F(PropertyTest, ReadOnlyPropertyAcceptsAndIgnores)
{
    const CU::IProperty* property = m_pClass->findProperty("ReadOnly");
    EXPECT_TRUE(property->isReadOnly());
    EXPECT_TRUE(set(CU::MakeValue("ReadOnly", "changed")));
    EXPECT_EQ(m_pWidget->m_ReadOnly, "fixed");
    std::unique_ptr<CU::IValue> value(property->createValue(m_pWidget));
    EXPECT_EQ(*value->as<Utils::String>(), "fixed");

    m_pWidget->m_nOffset = 5;
    EXPECT_TRUE(set(CU::MakeValue("Hidden", i32(9))));
    EXPECT_EQ(m_pWidget->m_nOffset, 5) << "a field bound with a null setter is read only";
}

TEST_F(PropertyTest, AnglesAreDegreesOutsideAndRadiansInside)
{
    for (const char* key : {"Roll", "RollField"}) {
        EXPECT_TRUE(set(CU::MakeValue(key, 90.0f)));
        EXPECT_FLOAT_EQ(m_pWidget->m_fRoll, 90.0f * 0.017453292f) << key;
        m_pWidget->m_fRoll = 3.14159265f;
        EXPECT_FLOAT_EQ(m_pClass->findProperty<float>(key)->getValue(m_pWidget), 3.14159265f * 57.295776f) << key;
    }
}

TEST_F(PropertyTest, AnObjectOfAnotherClassIsLeftAlone)
{
    CU::Object* plain = new CU::Object();
    std::unique_ptr<CU::IValue> value(CU::MakeValue("Visible", true));
    EXPECT_TRUE(m_pClass->setProperty(plain, value.get()));
    EXPECT_FALSE(m_pClass->findProperty<bool>("Visible")->getValue(plain));
    plain->Release();
}

TEST_F(PropertyTest, HintsForEditingTools)
{
    const CU::IProperty* visible = m_pClass->findProperty("Visible");
    EXPECT_EQ(visible->getDisplayName(), "Shown");
    EXPECT_EQ(visible->getDescription(), "Whether the widget is drawn");
    std::unique_ptr<CU::IValue> fallback(visible->createDefaultValue());
    ASSERT_NE(fallback, nullptr);
    EXPECT_TRUE(*fallback->as<bool>());
    EXPECT_EQ(m_pClass->findProperty("Alpha")->createDefaultValue(), nullptr);

    const CU::IProperty* layer = m_pClass->findProperty("Layer");
    EXPECT_EQ(layer->getDisplayName(), "Layer") << "the key unless set";
    EXPECT_EQ(layer->getFlags(), u32(CU::IProperty::FLAG_AFFECTS_OTHERS));
    std::vector<Utils::String> choices;
    layer->getChoices(m_pWidget, choices);
    EXPECT_EQ(choices, (std::vector<Utils::String>{"Back", "Middle", "Front"}));

    const CU::IProperty* label = m_pClass->findProperty("Label");
    choices.clear();
    label->getChoices(m_pWidget, choices);
    EXPECT_EQ(choices, (std::vector<Utils::String>{"", "title"}));
    EXPECT_EQ(label->getUsage(m_pWidget), "");
    m_pWidget->m_bVisible = true;
    EXPECT_EQ(label->getUsage(m_pWidget), "txt");
    EXPECT_FALSE(m_pClass->findProperty("Alpha")->hasChoices());

    EXPECT_TRUE(label->isVisible(m_pWidget));
    EXPECT_FALSE(m_pClass->findProperty("ReadOnly")->isVisible(m_pWidget));
    EXPECT_FALSE(m_pClass->findProperty("Hidden")->isVisible(m_pWidget));
}

TEST_F(PropertyTest, RemovedPropertyKeepsItsKey)
{
    std::unique_ptr<TestClasses::FClass_Widget> descriptor(new TestClasses::FClass_Widget());
    const size_t keys = descriptor->getPropertyKeys().size();
    descriptor->removeProperty("Alpha");
    descriptor->removeProperty("NoSuchKey");
    EXPECT_EQ(descriptor->findProperty("Alpha"), nullptr);
    EXPECT_EQ(descriptor->getPropertyKeys().size(), keys);
    EXPECT_EQ(descriptor->getPropertyCount(), keys - 1);
    std::unique_ptr<CU::IValue> value(CU::MakeValue("Alpha", 1.0f));
    EXPECT_FALSE(descriptor->setProperty(m_pWidget, value.get()));
    EXPECT_EQ(m_pWidget->m_Dynamic, std::vector<std::string>{"Alpha"});
}

TEST(Value, CloneCopiesNameTypeAndPayload)
{
    Math::Matrix4 matrix;
    for (int i = 0; i < 16; ++i)
        matrix.ptr()[i] = float(i) + 0.5f;
    CU::TValue<Math::Matrix4> source("Transform", matrix);
    std::unique_ptr<CU::IValue> copy(source.clone());
    EXPECT_EQ(copy->getName(), "Transform");
    EXPECT_EQ(copy->getType(), u32(CU::VT_MATRIX4));
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(copy->as<Math::Matrix4>()->ptr()[i], float(i) + 0.5f);
    EXPECT_EQ(copy->as<Math::Matrix3>(), nullptr);
}

TEST(ValueType, NamesAndSizes)
{
    EXPECT_STREQ(CU::GetValueTypeName(0), "String");
    EXPECT_STREQ(CU::GetValueTypeName(26), "Point<float>");
    EXPECT_STREQ(CU::GetValueTypeName(27), "unknown");
    EXPECT_EQ(CU::GetValueTypeSize(CU::VT_MATRIX3), 36u);
    EXPECT_EQ(CU::GetValueTypeSize(CU::VT_STRING), 0u);
    static_assert(CU::ValueTypeOf<Utils::Point<float>>::value == 26, "codes follow the table");
    static_assert(CU::ValueTypeOf<i64>::value == 11, "codes follow the table");
    static_assert(!CU::IsValueType<long double>, "other types have no code");
}
