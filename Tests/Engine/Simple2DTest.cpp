#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "Component/cu_Value.h"
#include "Engine/Render/core_MaterialParameter.h"
#include "Render2DFixture.h"
#include "RenderDevice/rd_Defines.h"
#include "TestSupport/LogCapture.h"

namespace {

using namespace Render2DTest;

class Simple2DTest : public Render2DFixture
{
};

TEST_F(Simple2DTest, AllocationReportsUnchangedSizesAndMarksNewOnes)
{
    QuadRun* run = Keep(new QuadRun(1, m_pWhite));
    run->setDirtyBits(0);
    EXPECT_EQ(31u, run->allocQuads(1));
    EXPECT_EQ(0u, run->getDirtyBits());
    EXPECT_EQ(0u, run->allocQuads(3));
    EXPECT_EQ(12u, run->getVertexCount());
    EXPECT_EQ(3u, run->getDirtyBits());
    EXPECT_EQ(0xFFFFFFFFu, run->getVertices()[11].vertexColour);
    EXPECT_EQ(0.0f, run->getVertices()[11].lightness);
    EXPECT_EQ(31u, run->allocQuads(0));
    EXPECT_EQ(0u, run->getVertexCount());
}

// A one-quad sprite's vertices then fill two cache lines instead of straddling three.
TEST_F(Simple2DTest, VertexArraysStartOnACacheLine)
{
    QuadRun* run = Keep(new QuadRun(1, m_pWhite));
    for (u32 quads : {1u, 3u, 50u, 2u}) {
        run->allocQuads(quads);
        EXPECT_EQ(0u, reinterpret_cast<uintptr_t>(run->getVertices()) % 64) << quads;
    }
}

TEST_F(Simple2DTest, QuadTextureCoordinatesFollowFlipsAndRotation)
{
    struct Case
    {
        bool rotated, flipX, flipY;
        float expected[8]; // u, v of bottom-left, bottom-right, top-left, top-right
    };
    // Rectangle L 0.1, T 0.2, R 0.3, B 0.4.
    const Case cases[] = {
        {false, false, false, {0.1f, 0.4f, 0.3f, 0.4f, 0.1f, 0.2f, 0.3f, 0.2f}},
        {false, true, false, {0.3f, 0.4f, 0.1f, 0.4f, 0.3f, 0.2f, 0.1f, 0.2f}},
        {false, false, true, {0.1f, 0.2f, 0.3f, 0.2f, 0.1f, 0.4f, 0.3f, 0.4f}},
        {true, false, false, {0.1f, 0.2f, 0.1f, 0.4f, 0.3f, 0.2f, 0.3f, 0.4f}},
        {true, true, false, {0.1f, 0.4f, 0.1f, 0.2f, 0.3f, 0.4f, 0.3f, 0.2f}},
        {true, false, true, {0.3f, 0.2f, 0.3f, 0.4f, 0.1f, 0.2f, 0.1f, 0.4f}},
    };
    const float uv[4] = {0.1f, 0.2f, 0.3f, 0.4f};
    TestQuad* quad = Keep(new TestQuad(0, 0, 8, 8, m_pWhite, true));
    for (const Case& c : cases) {
        quad->setQuadTexCoords(0, uv, c.rotated, c.flipX, c.flipY);
        for (int i = 0; i < 4; ++i) {
            EXPECT_FLOAT_EQ(c.expected[i * 2], quad->getVertices()[i].u) << c.rotated << c.flipX << c.flipY << i;
            EXPECT_FLOAT_EQ(c.expected[i * 2 + 1], quad->getVertices()[i].v) << c.rotated << c.flipX << c.flipY << i;
        }
    }
    quad->setQuadTexCoords(1, uv, false, false, false); // no such quad: nothing written
}

TEST_F(Simple2DTest, AnchorPointMovesGeometryOnceAndTheBoxWithIt)
{
    TestQuad* quad = Keep(new TestQuad(-50, -25, 50, 25, m_pWhite, true));
    quad->RecordAnchor(Math::Vector2(0.5f, 0.5f)); // the geometry is centred
    quad->setDirtyBits(0);
    quad->setAnchorPoint(Math::Vector2(0.0f, 0.0f));
    EXPECT_FLOAT_EQ(0.0f, quad->getVertices()[0].x);
    EXPECT_FLOAT_EQ(0.0f, quad->getVertices()[0].y);
    EXPECT_FLOAT_EQ(100.0f, quad->getVertices()[3].x);
    EXPECT_FLOAT_EQ(50.0f, quad->getVertices()[3].y);
    EXPECT_EQ(Math::Vector3(0, 0, 0), quad->getBoundingBox().getMinimum());
    EXPECT_EQ(Math::Vector3(100, 50, 0), quad->getBoundingBox().getMaximum());
    EXPECT_EQ(1u, quad->getDirtyBits());
    quad->setAnchorPoint(Math::Vector2(0.0f, 0.0f));
    EXPECT_FLOAT_EQ(0.0f, quad->getVertices()[0].x);
}

// Stored anchors can hold any number; one that moves the quad by no finite amount
// is refused and the quad stays as it was.
TEST_F(Simple2DTest, AnchorsThatMoveTheQuadByNoFiniteAmountAreRefused)
{
    TestQuad* quad = Keep(new TestQuad(-50, -25, 50, 25, m_pWhite, true));
    quad->RecordAnchor(Math::Vector2(0.5f, 0.5f));
    const float huge = 3e38f;
    for (const Math::Vector2& anchor : {Math::Vector2(std::nanf(""), 0.0f), Math::Vector2(0.0f, INFINITY),
                                        Math::Vector2(huge, 0.5f), Math::Vector2(0.5f, -huge)}) {
        TestSupport::LogCapture log;
        quad->setAnchorPoint(anchor);
        EXPECT_TRUE(log.contains("moves the quad by no finite amount")) << anchor.x << "," << anchor.y;
        EXPECT_EQ(Math::Vector2(0.5f, 0.5f), quad->getAnchorPoint());
        EXPECT_FLOAT_EQ(-50.0f, quad->getVertices()[0].x);
        EXPECT_EQ(Math::Vector3(50, 25, 0), quad->getBoundingBox().getMaximum());
    }
}

TEST_F(Simple2DTest, BlendTypesPickFactorsByPremultipliedAlpha)
{
    TestQuad* bare = Keep(new TestQuad(0, 0, 8, 8, nullptr, true));
    bare->setBlendType(Core::Simple2D::BLEND_TYPE_ADDITIVE);
    EXPECT_EQ(0u, bare->getBlendType()) << "ignored without an image";

    TestQuad* quad = Keep(new TestQuad(0, 0, 8, 8, m_pWhite, true));
    quad->setBlendType(Core::Simple2D::BLEND_TYPE_ADDITIVE);
    EXPECT_EQ(u32(Rd::BLEND_SRC_ALPHA), quad->getSrcBlend());
    EXPECT_EQ(u32(Rd::BLEND_ONE), quad->getDstBlend());
    quad->setBlendFunc(Rd::BLEND_ZERO, Rd::BLEND_ZERO);
    EXPECT_EQ(u32(Rd::BLEND_SRC_ALPHA), quad->getSrcBlend()) << "only Custom takes factors";
    quad->setBlendType(Core::Simple2D::BLEND_TYPE_CUSTOM);
    EXPECT_EQ(u32(Rd::BLEND_ONE), quad->getDstBlend()) << "Custom keeps the last factors";
    quad->setBlendFunc(Rd::BLEND_DEST_COLOUR, Rd::BLEND_ZERO);
    EXPECT_EQ(u32(Rd::BLEND_DEST_COLOUR), quad->getSrcBlend());

    TestQuad* premultiplied = Keep(new TestQuad(0, 0, 8, 8, MakeTexture(0xFFFFFFFFu, 1), true));
    premultiplied->setBlendType(Core::Simple2D::BLEND_TYPE_ADDITIVE);
    EXPECT_EQ(u32(Rd::BLEND_ONE), premultiplied->getSrcBlend());
    EXPECT_EQ(u32(Rd::BLEND_ONE), premultiplied->getDstBlend());
}

TEST_F(Simple2DTest, RefreshRunsOnceForEveryDeferredChange)
{
    TestQuad* quad = Keep(new TestQuad(0, 0, 8, 8, m_pWhite, true));
    quad->prepareRender();
    quad->setLightness(0.25f);
    quad->setColor(Math::ColourValue(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(6u, quad->getDirtyBits());
    EXPECT_NE(Math::ColourValue(1.0f, 0.0f, 0.0f, 1.0f).toPacked(), quad->getVertices()[2].colour);
    quad->prepareRender();
    EXPECT_EQ(0u, quad->getDirtyBits());
    EXPECT_EQ(Math::ColourValue(1.0f, 0.0f, 0.0f, 1.0f).toPacked(), quad->getVertices()[2].colour);
    EXPECT_FLOAT_EQ(0.25f, quad->getVertices()[2].lightness);
    quad->setColor(Math::ColourValue(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(0u, quad->getDirtyBits()) << "the same colour changes nothing";
}

TEST_F(Simple2DTest, ASecondMaterialReleasesTheFirstOnceThroughTheComponentList)
{
    TestQuad* quad = Keep(new TestQuad(0, 0, 8, 8, m_pWhite, true));
    EXPECT_EQ(m_pPipeline->GetDefaultMaterial(), quad->getMaterial());
    Core::Material2D* first = Core::Material2D::Create("GrayScale");
    first->AddRef(); // the test's own watch reference
    quad->setMaterial(first);
    EXPECT_EQ(first, quad->getMaterial());
    EXPECT_EQ(2u, first->GetRefCount());
    Core::Material2D* second = Core::Material2D::Create("Normal");
    quad->setMaterial(second);
    EXPECT_EQ(second, quad->getMaterial());
    EXPECT_EQ(1u, first->GetRefCount()) << "exactly the list's reference dropped";
    EXPECT_EQ(nullptr, first->getOwner());
    EXPECT_EQ(1u, quad->getComponents().size());
    first->Release();

    quad->setMaterial(m_pPipeline->GetDefaultMaterial());
    EXPECT_EQ(m_pPipeline->GetDefaultMaterial(), quad->getMaterial());
    EXPECT_TRUE(quad->getComponents().empty());
    quad->setMaterial(nullptr);
    EXPECT_EQ(m_pPipeline->GetDefaultMaterial(), quad->getMaterial());
}

TEST_F(Simple2DTest, MaterialValuesAreOwnedAndTypeChecked)
{
    Core::Material2D* a = Core::Material2D::Create("UVNoise");
    Core::Material2D* b = Core::Material2D::Create("UVNoise");
    ASSERT_NE(nullptr, a);
    ASSERT_NE(a->GetParam("Param"), b->GetParam("Param"));

    struct Case
    {
        CU::IValue* value;
        bool taken;
    };
    const Case cases[] = {
        {CU::MakeValue(Utils::String("Param"), Math::Vector4(1, 2, 3, 4)), true},
        // A float (and a Vector2) named like the Vector4 parameter must not be read as one.
        {CU::MakeValue(Utils::String("Param"), 7.0f), false},
        {CU::MakeValue(Utils::String("Param"), Math::Vector2(9, 9)), false},
        {CU::MakeValue(Utils::String("Nothing"), Math::Vector4(1, 1, 1, 1)), false},
        // The clock is not a plain float.
        {CU::MakeValue(Utils::String("Time"), 3.0f), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.taken, a->setDynamicValue(c.value)) << c.value->getName() << " type " << c.value->getType();
        delete c.value;
    }
    auto* param = dynamic_cast<Core::Parameter_UserDataVector4*>(a->GetParam("Param"));
    ASSERT_NE(nullptr, param);
    EXPECT_EQ(Math::Vector4(1, 2, 3, 4), param->m_Value);
    auto* untouched = dynamic_cast<Core::Parameter_UserDataVector4*>(b->GetParam("Param"));
    EXPECT_EQ(Math::Vector4(0.1f, 0.1f, 0.035f, 0.035f), untouched->m_Value);

    CU::IValue* out = nullptr;
    EXPECT_TRUE(a->getDynamicValue(&out, "Param"));
    ASSERT_NE(nullptr, out);
    ASSERT_NE(nullptr, out->as<Math::Vector4>());
    EXPECT_EQ(Math::Vector4(1, 2, 3, 4), *out->as<Math::Vector4>());
    delete out;
    out = nullptr;
    EXPECT_TRUE(a->getDynamicValue(&out, "NoiseMap"));
    ASSERT_NE(nullptr, out);
    EXPECT_NE(nullptr, out->as<Utils::String>()) << "a texture answers its name";
    delete out;
    out = nullptr;
    EXPECT_FALSE(a->getDynamicValue(&out, "Nothing"));
    EXPECT_EQ(nullptr, out);
    a->Release();
    b->Release();
}

} // namespace
