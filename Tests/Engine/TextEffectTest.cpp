#include <gtest/gtest.h>

#include "Component/cu_ComponentService.h"
#include "Component/cu_Object.h"
#include "Component/cu_ValueSet.h"
#include "Engine/Text/core_OutlinedTE.h"
#include "Engine/Text/core_OutlinedWithShadowTE.h"
#include "Engine/Text/core_ShadowedTE.h"
#include "Engine/Text/core_TextEffectClasses.h"
#include "Engine/Text/core_TextEffectHost.h"
#include "Engine/Text/core_TextEffectLayout.h"

namespace {

// A descriptor of its own, not registered, so a test can stand in for the
// label class without taking its name in the class service.
class StandInClass : public CU::FCObject
{
public:
    explicit StandInClass(const char* name) { setName(name); }
};

// Counts what its effect tells it.
class FakeLabel : public CU::Object, public Core::TextEffectHost
{
public:
    explicit FakeLabel(CU::FClass* descriptor) { setClass(descriptor); }

    void buildQuads() override { ++m_nLayouts; }
    void updateEffectColors() override { ++m_nColourUpdates; }

    int m_nLayouts = 0;
    int m_nColourUpdates = 0;

protected:
    ~FakeLabel() override = default;
};

// An effect of a class the labels do not know.
class GlowTE : public Core::TextEffect
{
public:
    explicit GlowTE(CU::FClass* descriptor) { setClass(descriptor); }

protected:
    ~GlowTE() override = default;
};

void ExpectNear(const Math::Vector2& expected, const Math::Vector2& actual, const char* what)
{
    EXPECT_NEAR(expected.x, actual.x, 1e-5f) << what;
    EXPECT_NEAR(expected.y, actual.y, 1e-5f) << what;
}

TEST(TextEffectClasses, AreMadeByNameWithTheirDefaults)
{
    Core::RegisterEngineClasses();
    CU::ComponentService* const service = CU::ComponentService::getInstance();
    ASSERT_NE(nullptr, service->FindClass("Core.TextEffect"));
    EXPECT_EQ(nullptr, service->CreateObject("Core.TextEffect"));

    CU::Component* const shadow = service->CreateObject("Core.ShadowedTE");
    ASSERT_NE(nullptr, shadow);
    EXPECT_TRUE(shadow->isKindOf("Core.TextEffect"));
    const Core::ShadowedTE* const shadowed = static_cast<Core::ShadowedTE*>(shadow);
    EXPECT_EQ(Math::ColourValue(0, 0, 0, 1), shadowed->getColor());
    EXPECT_EQ(Math::Vector2(2, -2), shadowed->getOffset());
    EXPECT_EQ("ShadowColor", shadow->getClass()->findProperty("Color")->getDescription());
    EXPECT_EQ("ShadowOffset", shadow->getClass()->findProperty("Offset")->getDescription());
    shadow->Release();

    CU::IValueSet values;
    values.add<i32>("Thickness", 3);
    values.add("Color", Math::ColourValue(1, 0, 0, 1));
    CU::Component* const outline = service->CreateObject("Core.OutlinedTE", &values);
    ASSERT_NE(nullptr, outline);
    EXPECT_EQ(3.0f, static_cast<Core::OutlinedTE*>(outline)->getThickness());
    EXPECT_EQ(Math::ColourValue(1, 0, 0, 1), static_cast<Core::OutlinedTE*>(outline)->getColor());
    outline->Release();

    CU::Component* const both = service->CreateObject("Core.OutlinedWithShadowTE");
    ASSERT_NE(nullptr, both);
    EXPECT_EQ(2.0f, static_cast<Core::OutlinedWithShadowTE*>(both)->getThickness());
    EXPECT_EQ(Math::Vector2(0, -2), static_cast<Core::OutlinedWithShadowTE*>(both)->getOffset());
    EXPECT_EQ("ShadowOffset", both->getClass()->findProperty("Offset")->getDescription());
    both->Release();
}

TEST(TextEffect, TellsOnlyATextLabelHoldingItOfRealChanges)
{
    StandInClass labelClass(Core::TextEffect::LABEL_CLASS_NAME);
    FakeLabel* const label = new FakeLabel(&labelClass);
    Core::ShadowedTE* const shadow = Core::ShadowedTE::Create();
    ASSERT_TRUE(label->addComponent(shadow));

    shadow->setColor(Math::ColourValue(0, 0, 0, 1)); // the default: nothing changes
    shadow->setOffset(Math::Vector2(2, -2));
    EXPECT_EQ(0, label->m_nLayouts);
    EXPECT_EQ(0, label->m_nColourUpdates);
    shadow->setOffset(Math::Vector2(2, -3));
    EXPECT_EQ(1, label->m_nLayouts);
    shadow->setColor(Math::ColourValue(0, 0, 0, 0.5f));
    EXPECT_EQ(1, label->m_nColourUpdates);

    Core::OutlinedWithShadowTE* const both = Core::OutlinedWithShadowTE::Create();
    ASSERT_TRUE(label->addComponent(both));
    both->setThickness(2.0f);
    both->setThickness(3.0f);
    both->setOffset(Math::Vector2(0, -4));
    both->setColor(Math::ColourValue(1, 1, 1, 1));
    EXPECT_EQ(3, label->m_nLayouts);
    EXPECT_EQ(2, label->m_nColourUpdates);
    label->Release();

    // A holder of a derived or other class is not told; a loose effect just stores.
    StandInClass derivedClass("Game.FancyLabel");
    FakeLabel* const fancy = new FakeLabel(&derivedClass);
    Core::OutlinedTE* const outline = Core::OutlinedTE::Create();
    ASSERT_TRUE(fancy->addComponent(outline));
    outline->setThickness(5.0f);
    outline->setColor(Math::ColourValue(1, 0, 0, 1));
    EXPECT_EQ(0, fancy->m_nLayouts + fancy->m_nColourUpdates);
    EXPECT_EQ(5.0f, outline->getThickness());
    fancy->Release();

    Core::OutlinedTE* const loose = Core::OutlinedTE::Create();
    loose->setThickness(1.0f);
    EXPECT_EQ(1.0f, loose->getThickness());
    loose->Release();
}

TEST(TextEffectLayout, QuadsByEffect)
{
    Core::TextQuadLayout layout;
    Core::LayOutTextQuads(nullptr, layout);
    EXPECT_EQ(1u, layout.m_nQuadCount);
    ASSERT_EQ(1u, layout.m_Centres.size());
    ExpectNear(Math::Vector2(0, 0), layout.m_Centres[0], "text alone");

    Core::ShadowedTE* const shadow = Core::ShadowedTE::Create();
    Core::LayOutTextQuads(shadow, layout);
    EXPECT_EQ(2u, layout.m_nQuadCount);
    ASSERT_EQ(2u, layout.m_Centres.size());
    ExpectNear(Math::Vector2(2, -2), layout.m_Centres[0], "shadow");
    ExpectNear(Math::Vector2(0, 0), layout.m_Centres[1], "text over the shadow");
    shadow->Release();

    // Twelve copies clockwise from straight above, then the text.
    Core::OutlinedTE* const outline = Core::OutlinedTE::Create();
    Core::LayOutTextQuads(outline, layout);
    EXPECT_EQ(13u, layout.m_nQuadCount);
    ASSERT_EQ(13u, layout.m_Centres.size());
    ExpectNear(Math::Vector2(0, 2), layout.m_Centres[0], "copy 0");
    ExpectNear(Math::Vector2(1, 1.7320508f), layout.m_Centres[1], "copy 1");
    ExpectNear(Math::Vector2(2, 0), layout.m_Centres[3], "copy 3");
    ExpectNear(Math::Vector2(0, -2), layout.m_Centres[6], "copy 6");
    ExpectNear(Math::Vector2(-2, 0), layout.m_Centres[9], "copy 9");
    ExpectNear(Math::Vector2(0, 0), layout.m_Centres[12], "text");
    outline->setThickness(0.0f);
    Core::LayOutTextQuads(outline, layout);
    for (const Math::Vector2& centre : layout.m_Centres)
        ExpectNear(Math::Vector2(0, 0), centre, "thickness 0");
    outline->Release();

    // Outline and shadow copies alternate.
    Core::OutlinedWithShadowTE* const both = Core::OutlinedWithShadowTE::Create();
    Core::LayOutTextQuads(both, layout);
    EXPECT_EQ(25u, layout.m_nQuadCount);
    ASSERT_EQ(25u, layout.m_Centres.size());
    ExpectNear(Math::Vector2(0, 2), layout.m_Centres[0], "outline copy 0");
    ExpectNear(Math::Vector2(0, 0), layout.m_Centres[1], "shadow of copy 0");
    ExpectNear(Math::Vector2(2, 0), layout.m_Centres[6], "outline copy 3");
    ExpectNear(Math::Vector2(2, -2), layout.m_Centres[7], "shadow of copy 3");
    ExpectNear(Math::Vector2(0, 0), layout.m_Centres[24], "text");
    both->Release();

    // An effect of another class: one quad, and no text quad is written.
    StandInClass glowClass("Game.GlowTE");
    GlowTE* const glow = new GlowTE(&glowClass);
    Core::LayOutTextQuads(glow, layout);
    EXPECT_EQ(1u, layout.m_nQuadCount);
    EXPECT_FALSE(layout.m_bHasTextQuad);
    EXPECT_TRUE(layout.m_Centres.empty());
    Math::ColourValue colour;
    EXPECT_FALSE(Core::GetTextEffectColour(glow, colour));
    glow->Release();
}

TEST(TextEffectLayout, ColoursArePremultiplied)
{
    const Math::ColourValue effect = Core::EffectVertexColour(Math::ColourValue(1.0f, 0.5f, 0.0f, 0.5f), 0.5f);
    EXPECT_EQ(Math::ColourValue(0.25f, 0.125f, 0.0f, 0.25f), effect);
    const Math::ColourValue text = Core::TextVertexColour(Math::ColourValue(1.0f, 0.5f, 0.0f, 0.5f));
    EXPECT_EQ(Math::ColourValue(0.5f, 0.25f, 0.0f, 0.5f), text);

    Core::ShadowedTE* const shadow = Core::ShadowedTE::Create();
    shadow->setColor(Math::ColourValue(0.2f, 0.4f, 0.6f, 0.8f));
    Math::ColourValue colour;
    EXPECT_TRUE(Core::GetTextEffectColour(shadow, colour));
    EXPECT_EQ(Math::ColourValue(0.2f, 0.4f, 0.6f, 0.8f), colour);
    shadow->Release();
}

} // namespace
