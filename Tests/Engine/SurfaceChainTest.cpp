// Surface chains without a device: the element ring, the totals, the vertex
// and index patterns the refresh writes, and the 32-bit indices of large chains.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "Engine/Render/core_Material.h"
#include "Engine/Visual3D/core_SurfaceChain.h"
#include "TestSupport/LogCapture.h"

using Core::SurfaceChain;
using Math::Vector3;

namespace {

typedef SurfaceChain::SurfaceChainElement Element;

Element At(float x, float y, float z, float width = 0.5f, float texCoord = 0.0f)
{
    Element element;
    element.position = Vector3(x, y, z);
    element.width = width;
    element.texCoord = texCoord;
    return element;
}

std::vector<u32> Indices(SurfaceChain* chain)
{
    const u32 count = chain->getTriangleTotal() * 3;
    std::vector<u32> indices(count);
    if (chain->uses32BitIndices()) {
        chain->writeIndices(indices.data());
    } else {
        std::vector<u16> narrow(count);
        chain->writeIndices(narrow.data());
        indices.assign(narrow.begin(), narrow.end());
    }
    return indices;
}

std::vector<float> Vertices(SurfaceChain* chain, const Vector3& eye)
{
    std::vector<float> floats(chain->getElementTotal() * 2 * chain->getVertexStride() / 4);
    chain->writeVertices(floats.data(), eye);
    return floats;
}

TEST(SurfaceChainTest, AFreshChainHasItsDefaults)
{
    SurfaceChain* chain = SurfaceChain::create(true);
    EXPECT_TRUE(chain->isClass("Core.SurfaceChain"));
    EXPECT_TRUE(chain->isDynamic());
    EXPECT_FALSE(chain->isCullable());
    EXPECT_EQ(chain->getMaxElements(), 100u);
    EXPECT_EQ(chain->getNumberOfChains(), 1u);
    EXPECT_EQ(chain->getFacing(), u32(SurfaceChain::FACE_CAMERA));
    EXPECT_EQ(chain->getVertexStride(), 24u);
    EXPECT_EQ(chain->getSegment(0).head, SurfaceChain::EMPTY);
    EXPECT_EQ(chain->getBoundingBox().getMaximum(), Vector3(5.0f, 5.0f, 5.0f));
    EXPECT_TRUE(chain->getMaterial()->IsTwoSided());
    EXPECT_EQ(chain->getTextureName(), "");
    chain->setMaterial("RibbonAlphaBlend");
    EXPECT_EQ(chain->getMaterial()->GetBlendMode(), u32(Core::Material::BLEND_ALPHA));
    chain->setMaterial("ribbon");
    EXPECT_EQ(chain->getMaterialName(), "ribbon");
    EXPECT_EQ(chain->getMaterial()->GetBlendMode(), u32(Core::Material::BLEND_ALPHA)) << "other names keep the mode";
    chain->setUseTexCoords(false);
    EXPECT_EQ(chain->getVertexStride(), 16u);
    chain->Release();
}

TEST(SurfaceChainTest, TheRingFillsBackwardsAndDropsItsOldestElement)
{
    SurfaceChain* chain = SurfaceChain::create(true);
    chain->setMaxElements(4);
    chain->addChainElement(0, At(0, 0, 0));
    EXPECT_EQ(chain->getSegment(0).head, 3u);
    EXPECT_EQ(chain->getSegment(0).tail, 3u);
    chain->addChainElement(0, At(1, 0, 0));
    EXPECT_EQ(chain->getSegment(0).head, 2u);
    for (int i = 2; i < 5; ++i)
        chain->addChainElement(0, At(float(i), 0, 0));
    const SurfaceChain::SurfaceChainSegment& segment = chain->getSegment(0);
    EXPECT_EQ(segment.count, 4u);
    EXPECT_EQ(segment.triangles, 6u);
    // Newest to oldest from the head: 4, 3, 2, 1 — the first one is gone.
    u32 slot = segment.head;
    for (float expected = 4.0f; expected >= 1.0f; expected -= 1.0f) {
        EXPECT_EQ(chain->getElement(0, slot).position.x, expected);
        slot = chain->nextSlot(slot);
    }
    EXPECT_EQ(chain->getSegment(0).tail, chain->previousSlot(slot));

    // Unknown chains are ignored; changing the shape empties every chain.
    chain->addChainElement(7, At(0, 0, 0));
    chain->setNumberOfChains(2);
    EXPECT_EQ(chain->getSegment(0).count, 0u);
    EXPECT_EQ(chain->getSegment(1).start, 4u);
    chain->addChainElement(1, At(0, 0, 0));
    chain->setMaxElements(5);
    EXPECT_EQ(chain->getSegment(1).count, 0u);
    EXPECT_EQ(chain->getElementTotal(), 0u);
    chain->Release();
}

TEST(SurfaceChainTest, OnlyChainsOfTwoOrMoreElementsDraw)
{
    SurfaceChain* chain = SurfaceChain::create(true);
    chain->addChainElement(0, At(0, 0, 0));
    EXPECT_EQ(chain->getElementTotal(), 0u);
    EXPECT_EQ(chain->getTriangleTotal(), 0u);
    chain->addChainElement(0, At(1, 0, 0));
    EXPECT_EQ(chain->getElementTotal(), 2u);
    EXPECT_EQ(chain->getTriangleTotal(), 2u);
    EXPECT_EQ(Indices(chain), (std::vector<u32>{2, 0, 3, 0, 3, 1}));
    chain->clearChain(0);
    EXPECT_EQ(chain->getTriangleTotal(), 0u);
    chain->Release();
}

TEST(SurfaceChainTest, IndicesRunOnFromChainToChainSkippingChainsThatDoNotDraw)
{
    SurfaceChain* chain = SurfaceChain::create(true);
    chain->setMaxElements(10);
    chain->setNumberOfChains(3);
    chain->addChainElement(0, At(0, 0, 0));
    for (u32 c = 1; c < 3; ++c)
        for (int i = 0; i < 4; ++i)
            chain->addChainElement(c, At(float(i), float(c), 0));
    EXPECT_EQ(chain->getElementTotal(), 8u);
    EXPECT_EQ(chain->getTriangleTotal(), 12u);
    const std::vector<u32> expected = {
        2, 0, 3, 0, 3, 1,    4, 2, 5, 2, 5, 3,    6, 4, 7, 4, 7, 5,    // the second chain: vertices 0 to 7
        10, 8, 11, 8, 11, 9, 12, 10, 13, 10, 13, 11, 14, 12, 15, 12, 15, 13, // the third: 8 to 15
    };
    EXPECT_EQ(Indices(chain), expected);
    chain->Release();
}

TEST(SurfaceChainTest, LargeChainsUseThirtyTwoBitIndicesInsteadOfWrapping)
{
    SurfaceChain* chain = SurfaceChain::create(true);
    chain->setMaxElements(20000);
    chain->setNumberOfChains(2);
    EXPECT_TRUE(chain->uses32BitIndices());
    for (u32 c = 0; c < 2; ++c)
        for (int i = 0; i < 20000; ++i)
            chain->addChainElement(c, At(float(i), 0, 0));
    const std::vector<u32> indices = Indices(chain);
    ASSERT_EQ(indices.size(), 2u * 19999u * 6u);
    EXPECT_EQ(*std::max_element(indices.begin(), indices.end()), 79999u) << "the last vertex of the second chain";
    EXPECT_EQ(indices[19999 * 6], 40002u) << "the second chain starts at vertex 40000";

    // A shape past the element cap is refused.
    TestSupport::LogCapture log;
    chain->setMaxElements(SurfaceChain::MAX_ELEMENT_SLOTS);
    EXPECT_EQ(chain->getMaxElements(), 20000u);
    EXPECT_TRUE(log.contains("SurfaceChain: [2] chains of"));
    chain->Release();
}

TEST(SurfaceChainTest, ElementsWidenTowardTheCameraOrAlongTheirNormal)
{
    SurfaceChain* chain = SurfaceChain::create(true);
    Element older = At(0, 0, 0, 0.5f, 1.0f);
    older.setColour(Math::ColourValue(1, 0, 0, 1));
    chain->addChainElement(0, older);
    chain->addChainElement(0, At(2, 0, 0, 0.25f, 0.0f));
    // Facing a camera on +z: the width runs along the tangent × the direction to the camera.
    std::vector<float> v = Vertices(chain, Vector3(0.0f, 0.0f, 10.0f));
    ASSERT_EQ(v.size(), 4u * 6u);
    // Head (x = 2, width 0.25): tangent (-2, 0, 0) × (-2, 0, 10) = (0, 20, 0) -> +y.
    EXPECT_FLOAT_EQ(v[0], 2.0f);
    EXPECT_FLOAT_EQ(v[1], -0.25f);
    EXPECT_FLOAT_EQ(v[3], 0.0f) << "u: the element's coordinate";
    EXPECT_FLOAT_EQ(v[4], 0.0f) << "v: the first edge";
    EXPECT_FLOAT_EQ(v[6 + 1], 0.25f);
    EXPECT_FLOAT_EQ(v[6 + 4], 1.0f) << "v: the second edge";
    // Tail (x = 0, width 0.5, red).
    EXPECT_FLOAT_EQ(v[12 + 1], -0.5f);
    EXPECT_FLOAT_EQ(v[12 + 3], 1.0f);
    u32 colour = 0;
    std::memcpy(&colour, &v[12 + 5], 4);
    EXPECT_EQ(colour, 0xFF0000FFu);

    // Along the stored normal: a zero normal gives a strip of no width.
    chain->setFacing(SurfaceChain::FACE_NORMAL);
    chain->getElement(0, chain->getSegment(0).head).normal = Vector3(0.0f, 0.0f, 1.0f);
    v = Vertices(chain, Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_FLOAT_EQ(v[2], -0.25f);
    EXPECT_FLOAT_EQ(v[6 + 2], 0.25f);
    EXPECT_EQ(v[12 + 0], v[18 + 0]);
    EXPECT_EQ(v[12 + 1], v[18 + 1]);
    EXPECT_EQ(v[12 + 2], v[18 + 2]);

    // Coordinates swap places with the other direction.
    chain->setTexCoordDirection(1);
    v = Vertices(chain, Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_FLOAT_EQ(v[12 + 3], 0.0f);
    EXPECT_FLOAT_EQ(v[12 + 4], 1.0f);
    chain->Release();
}

} // namespace
