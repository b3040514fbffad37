#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "Component/cu_ComponentService.h"
#include "TestClasses.h"
#include "TestSupport/LogCapture.h"
#include "TestSupport/ValueSetWriter.h"
#include "Tier0/FileSystem/vfs_DataStream.h"

using Bytes = std::vector<uint8_t>;
using TestClasses::Widget;
using TestSupport::ValueSetWriter;

namespace {

// A stream over a heap copy of exactly these bytes (ASan sees any overrun).
std::unique_ptr<Vfs::DataStream> MakeStream(const Bytes& bytes)
{
    u8* data = new u8[bytes.size()];
    memcpy(data, bytes.data(), bytes.size());
    return std::unique_ptr<Vfs::DataStream>(Vfs::DataStream::Create("values.bin", data, u32(bytes.size())));
}

bool Read(CU::IValueSet& set, const Bytes& bytes)
{
    std::unique_ptr<Vfs::DataStream> stream = MakeStream(bytes);
    return set.read(*stream);
}

// One entry of every type, with values a test can check.
ValueSetWriter EveryType()
{
    ValueSetWriter w;
    w.String("Label", "hello").Bool("Visible", true).Float("Alpha", 0.5f).Double("Weight", -2.25)
        .U8("U8", 250).I8("I8", -5).U16("U16", 65000).I16("I16", -300).U32("Layer", 3000000000u)
        .I32("Offset", -7).U64("U64", 0x123456789ABCDEF0ull).I64("I64", -9000000000ll)
        .Floats("Anchor", 12, {0.5f, 0.25f}).Floats("Position", 13, {1, 2, 3}).Floats("Plane", 14, {1, 2, 3, 4})
        .Floats("Orientation", 15, {0.5f, 0.1f, 0.2f, 0.3f}).Floats("Color", 16, {1, 0.5f, 0.25f, 0.75f})
        .Floats("Basis", 17, {1, 2, 3, 4, 5, 6, 7, 8, 9})
        .Floats("Transform", 18, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16})
        .Ints("Area", 19, {1, 2, 3, 4}).Floats("UV", 20, {0.1f, 0.2f, 0.3f, 0.4f}).Ints("Bounds", 21, {-1, -2, 30, 40})
        .Floats("Frame", 22, {1.5f, 2.5f, 3.5f, 4.5f}).Ints("Size", 23, {640, 480}).Floats("Scale2", 24, {2, 3})
        .Ints("Cell", 25, {7, -8}).Floats("Centre", 26, {0.5f, 0.5f});
    return w;
}

void ExpectEveryType(const Widget* w)
{
    EXPECT_EQ(w->m_Label, "hello");
    EXPECT_TRUE(w->m_bVisible);
    EXPECT_EQ(w->m_fAlpha, 0.5f);
    EXPECT_EQ(w->m_dWeight, -2.25);
    EXPECT_EQ(w->m_nU8, 250);
    EXPECT_EQ(w->m_nI8, -5);
    EXPECT_EQ(w->m_nU16, 65000);
    EXPECT_EQ(w->m_nI16, -300);
    EXPECT_EQ(w->m_nLayer, 3000000000u);
    EXPECT_EQ(w->m_nOffset, -7);
    EXPECT_EQ(w->m_nU64, 0x123456789ABCDEF0ull);
    EXPECT_EQ(w->m_nI64, -9000000000ll);
    EXPECT_EQ(w->m_Anchor, Math::Vector2(0.5f, 0.25f));
    EXPECT_EQ(w->m_Position, Math::Vector3(1, 2, 3));
    EXPECT_EQ(w->m_Plane, Math::Vector4(1, 2, 3, 4));
    EXPECT_EQ(w->m_Orientation.w, 0.5f) << "quaternions are stored w first";
    EXPECT_EQ(w->m_Orientation.x, 0.1f);
    EXPECT_EQ(w->m_Orientation.z, 0.3f);
    EXPECT_EQ(w->m_Colour, Math::ColourValue(1, 0.5f, 0.25f, 0.75f));
    EXPECT_EQ(w->m_Basis.m[0][2], 3.0f) << "row-major";
    EXPECT_EQ(w->m_Basis.m[2][0], 7.0f);
    EXPECT_EQ(w->m_Transform.m[0][3], 4.0f);
    EXPECT_EQ(w->m_Transform.m[3][3], 16.0f);
    EXPECT_EQ(w->m_Area, Utils::URect<int>(1, 2, 3, 4));
    EXPECT_EQ(w->m_UV, Utils::URect<float>(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_EQ(w->m_Bounds, Utils::Rect<int>(-1, -2, 30, 40));
    EXPECT_EQ(w->m_Frame, Utils::Rect<float>(1.5f, 2.5f, 3.5f, 4.5f));
    EXPECT_EQ(w->m_Size, Utils::Dim<int>(640, 480));
    EXPECT_EQ(w->m_Scale2, Utils::Dim<float>(2, 3));
    EXPECT_EQ(w->m_Cell, Utils::Point<int>(7, -8));
    EXPECT_EQ(w->m_Centre, Utils::Point<float>(0.5f, 0.5f));
}

} // namespace

TEST(ValueSet, EmptySetIsFourZeroBytes)
{
    CU::IValueSet set;
    EXPECT_TRUE(Read(set, {0, 0, 0, 0}));
    EXPECT_TRUE(set.empty());
    EXPECT_EQ(ValueSetWriter().Bytes(), (Bytes{0, 0, 0, 0}));
}

TEST(ValueSet, BoolIsTrueOnlyForTheByteOne)
{
    // count 1; name "Visible"; type 1; value
    const Bytes prefix = {1, 0, 0, 0, 8, 0, 0, 0, 'V', 'i', 's', 'i', 'b', 'l', 'e', 0, 1, 0, 0, 0};
    struct Case { u8 byte; bool expected; };
    for (const Case c : {Case{1, true}, Case{0, false}, Case{2, false}, Case{0xFF, false}}) {
        Bytes bytes = prefix;
        bytes.push_back(c.byte);
        CU::IValueSet set;
        ASSERT_TRUE(Read(set, bytes));
        ASSERT_EQ(set.size(), 1u);
        EXPECT_EQ(set.at(0)->getName(), "Visible");
        EXPECT_EQ(set.at(0)->getType(), u32(CU::VT_BOOL));
        EXPECT_EQ(*set.at(0)->as<bool>(), c.expected) << int(c.byte);
    }
    Bytes written = prefix;
    written.push_back(1);
    EXPECT_EQ(ValueSetWriter().Bool("Visible", true).Bytes(), written);
}

TEST(ValueSet, UnknownTypeCodeCarriesNoValueBytes)
{
    const Bytes bytes = ValueSetWriter().Raw("Future", 27).U32("Layer", 5).Raw("Later", 0xFFFFFFFF).Bytes();
    CU::IValueSet set;
    ASSERT_TRUE(Read(set, bytes));
    ASSERT_EQ(set.size(), 1u);
    EXPECT_EQ(set.get<u32>("Layer", 0), 5u);
}

TEST(ValueSet, ReadsEveryTypeAndAppends)
{
    CU::IValueSet set;
    set.add("Existing", 1.0f);
    ASSERT_TRUE(Read(set, EveryType().Bytes()));
    ASSERT_EQ(set.size(), 28u);
    EXPECT_EQ(set.at(0)->getName(), "Existing");
    for (u32 code = 0; code < CU::VT_COUNT; ++code)
        EXPECT_EQ(set.at(code + 1)->getType(), code) << "entry " << code;
    EXPECT_EQ(set.get<Utils::String>("Label", ""), "hello");
    EXPECT_EQ(set.get<u32>("Label", 9u), 9u) << "typed lookups do not convert";
}

TEST(ValueSet, ObjectCreatedByNameTakesItsValues)
{
    const TestClasses::Registration classes;
    CU::IValueSet set;
    ASSERT_TRUE(Read(set, EveryType()
                              .I32("Alpha", 1)           // wrong type: skipped
                              .String("ReadOnly", "new") // no setter: accepted, ignored
                              .Float("Roll", 180.0f)     // degrees
                              .Bytes()));

    CU::ComponentService* service = CU::ComponentService::getInstance();
    for (CU::Component* object : {service->CreateObject("Test.Widget", &set),
                                  service->CreateObject(CU::FClass::hashName("Test.Widget"), &set)}) {
        Widget* widget = dynamic_cast<Widget*>(object);
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->GetRefCount(), 1u);
        ExpectEveryType(widget);
        EXPECT_EQ(widget->m_ReadOnly, "fixed");
        EXPECT_FLOAT_EQ(widget->m_fRoll, 3.14159265f);
        EXPECT_TRUE(widget->m_Dynamic.empty());
        widget->Release();
    }
    EXPECT_EQ(service->CreateObject("No.Such.Class"), nullptr);
    EXPECT_EQ(service->CreateObject("CU.Object"), nullptr) << "abstract: its descriptor creates nothing";
}

TEST(ValueSet, LaterValueOfANameWins)
{
    const TestClasses::Registration classes;
    const CU::FClass* descriptor = CU::ComponentService::getInstance()->FindClass("Test.Widget");
    CU::IValueSet set;
    set.add("Visible", false);
    set.add("Visible", true);
    Widget* widget = new Widget();
    descriptor->applyValues(widget, &set);
    EXPECT_TRUE(widget->m_bVisible);
    descriptor->applyValues(widget, nullptr);
    widget->Release();
}

TEST(ValueSet, FindRemoveAndClone)
{
    CU::IValueSet set;
    set.add("Name", "first");
    set.add("Layer", 2u);
    set.add("Name", "second");
    set.add(nullptr);
    EXPECT_EQ(set.size(), 3u);
    EXPECT_EQ(*set.findValue("Name")->as<Utils::String>(), "first");
    EXPECT_EQ(set.findValue("Missing"), nullptr);

    std::unique_ptr<CU::IValueSet> copy(set.clone());
    ASSERT_EQ(copy->size(), 3u);
    for (u32 i = 0; i < 3; ++i) {
        EXPECT_NE(copy->at(i), set.at(i));
        EXPECT_EQ(copy->at(i)->getName(), set.at(i)->getName());
        EXPECT_EQ(copy->at(i)->getType(), set.at(i)->getType());
    }
    EXPECT_EQ(copy->get<u32>("Layer", 0), 2u);

    set.remove("Name");
    set.remove("Missing");
    EXPECT_EQ(set.size(), 2u);
    EXPECT_EQ(*set.findValue("Name")->as<Utils::String>(), "second");
    copy.reset();
    EXPECT_EQ(set.get<u32>("Layer", 0), 2u) << "the source outlives its clone";
}

TEST(ValueSet, TruncatedSetIsRefusedWhole)
{
    const Bytes full = ValueSetWriter().U32("Layer", 1).String("Label", "abc").Floats("Transform", 18, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}).Bytes();
    for (size_t length = 1; length < full.size(); ++length) { // a stream is never empty
        TestSupport::LogCapture log;
        CU::IValueSet set;
        set.add("Kept", 1u);
        const Bytes cut(full.begin(), full.begin() + length);
        EXPECT_FALSE(Read(set, cut)) << length;
        EXPECT_EQ(set.size(), 1u) << "nothing of a refused set is appended, length " << length;
        EXPECT_TRUE(log.contains("Reading value set from [values.bin] failed")) << length;
    }
    CU::IValueSet set;
    EXPECT_TRUE(Read(set, full));
    EXPECT_EQ(set.size(), 3u);
}

TEST(ValueSet, CountsAndLengthsAreBoundedByTheBytes)
{
    TestSupport::LogCapture log;
    struct Case { const char* what; Bytes bytes; };
    Bytes hugeName = {1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F, 'a'};
    Bytes wrapName = {1, 0, 0, 0, 0xFC, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0};
    Bytes hugeString = ValueSetWriter().Raw("S", 0, {0xFF, 0xFF, 0xFF, 0xFF, 'x'}).Bytes();
    const Case cases[] = {
        {"count beyond the bytes", ValueSetWriter().U8("A", 1).BytesWithCount(0xFFFFFFFF)},
        {"one entry more than stored", ValueSetWriter().U8("A", 1).BytesWithCount(2)},
        {"name length beyond the bytes", hugeName},
        {"name length that wraps", wrapName},
        {"string value beyond the bytes", hugeString},
        {"record cut short", ValueSetWriter().Raw("M", 18, Bytes(63, 0)).Bytes()},
    };
    for (const Case& c : cases) {
        CU::IValueSet set;
        EXPECT_FALSE(Read(set, c.bytes)) << c.what;
        EXPECT_TRUE(set.empty()) << c.what;
    }
}
