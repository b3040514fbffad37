// Ribbons without a device: the defaults, tracking nodes, laying elements one
// element length apart, keeping the trail's length, widths, texture
// coordinates and fading, and the trails that must not loop or divide by zero.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <vector>

#include "Engine/Runtime/core_Root.h"
#include "Engine/Scene/core_Node.h"
#include "Engine/Visual3D/core_Ribbon.h"
#include "Engine/Visual3D/core_SurfaceChain.h"

using Core::Ribbon;
using Core::SurfaceChain;
using Math::Vector3;

namespace {

typedef SurfaceChain::SurfaceChainElement Element;

// The chain's elements from the head (newest) to the tail.
std::vector<Element> Trail(const Ribbon* ribbon, u32 chain = 0)
{
    const SurfaceChain* surface = ribbon->getChain();
    const SurfaceChain::SurfaceChainSegment& segment = surface->getSegment(chain);
    std::vector<Element> elements;
    if (segment.head == SurfaceChain::EMPTY)
        return elements;
    for (u32 slot = segment.head;; slot = surface->nextSlot(slot)) {
        elements.push_back(surface->getElement(chain, slot));
        if (slot == segment.tail)
            break;
    }
    return elements;
}

class RibbonTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_fSavedFrameTime = Core::Root::getInstance()->fFrameTime;
        Core::Root::getInstance()->fFrameTime = 0.1f;
        m_pRibbon = Ribbon::create();
        m_pNode = Core::Node::create(nullptr, "mover", Vector3(1.0f, 2.0f, 3.0f));
    }

    void TearDown() override
    {
        m_pRibbon->Release();
        m_pNode->Release();
        Core::Root::getInstance()->fFrameTime = m_fSavedFrameTime;
    }

    // 20 elements over 18 units: one unit an element.
    void UnitElements() { m_pRibbon->setTrailLength(18.0f); }

    Ribbon* m_pRibbon = nullptr;
    Core::Node* m_pNode = nullptr;
    float m_fSavedFrameTime = 0.0f;
};

TEST_F(RibbonTest, AFreshRibbonHasOneChainOfTwentyElementsOverTwoUnits)
{
    EXPECT_TRUE(m_pRibbon->isClass("Core.Ribbon"));
    EXPECT_FALSE(m_pRibbon->isCullable());
    EXPECT_EQ(m_pRibbon->getMaxElements(), 20u);
    EXPECT_EQ(m_pRibbon->getNumberOfChains(), 1u);
    EXPECT_FLOAT_EQ(m_pRibbon->getElementLength(), 2.0f / 18.0f);
    EXPECT_TRUE(m_pRibbon->getFaceCamera());
    EXPECT_EQ(m_pRibbon->getMaterialName(), "ribbon");
    EXPECT_FALSE(m_pRibbon->getChain()->isVisible());
    EXPECT_TRUE(m_pRibbon->getChain()->isDynamic());
    EXPECT_EQ(m_pRibbon->GetRenderableCount(), 1u);
    EXPECT_EQ(m_pRibbon->m_StartWidths[0], 0.1f);
    EXPECT_EQ(m_pRibbon->m_EndColours[0], Math::ColourValue(0, 0, 0, 0));
    EXPECT_EQ(m_pRibbon->m_TimesToLive[0], 0.5f);

    // Chains added later copy chain 0.
    m_pRibbon->m_StartWidths[0] = 0.3f;
    m_pRibbon->m_TimesToLive[0] = 2.0f;
    m_pRibbon->setNumberOfChains(3);
    EXPECT_EQ(m_pRibbon->m_StartWidths[2], 0.3f);
    EXPECT_EQ(m_pRibbon->m_TimesToLive[2], 2.0f);
}

TEST_F(RibbonTest, NodesTakeFreeChainsAndGiveThemBack)
{
    m_pRibbon->setNumberOfChains(2);
    Core::Node* other = Core::Node::create(nullptr, "other");
    Core::Node* third = Core::Node::create(nullptr, "third");
    EXPECT_EQ(m_pRibbon->addNode(m_pNode), 0u);
    EXPECT_EQ(m_pRibbon->addNode(other), 1u);
    EXPECT_EQ(m_pRibbon->addNode(third), Ribbon::NO_CHAIN) << "every chain is busy";
    EXPECT_EQ(m_pRibbon->findFreeChain(), Ribbon::NO_CHAIN);
    EXPECT_EQ(m_pRibbon->removeNode(third), Ribbon::NO_CHAIN) << "not tracked";
    EXPECT_EQ(m_pRibbon->removeNode(nullptr), Ribbon::NO_CHAIN);

    // A new trail: two elements at the node, the head with coordinate 0.
    const std::vector<Element> trail = Trail(m_pRibbon);
    ASSERT_EQ(trail.size(), 2u);
    EXPECT_EQ(trail[0].position, Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(trail[0].texCoord, 0.0f);
    EXPECT_EQ(trail[1].texCoord, 1.0f);
    EXPECT_FLOAT_EQ(trail[0].width, 0.1f);
    EXPECT_EQ(trail[0].normal, Vector3(0.0f, 0.0f, 1.0f));

    EXPECT_EQ(m_pRibbon->removeNode(m_pNode), 0u);
    EXPECT_EQ(m_pRibbon->getTrackedNode(0), nullptr);
    EXPECT_EQ(m_pRibbon->findFreeChain(), 0u);
    EXPECT_EQ(Trail(m_pRibbon).size(), 2u) << "a freed chain keeps its last two elements";
    other->Release();
    third->Release();
}

TEST_F(RibbonTest, AJumpOfFourAndAHalfElementsLaysFourElements)
{
    UnitElements();
    m_pRibbon->m_EndColours[0] = m_pRibbon->m_StartColours[0]; // no fade in this test
    ASSERT_EQ(m_pRibbon->addNode(m_pNode), 0u);
    m_pNode->setPosition(Vector3(5.5f, 2.0f, 3.0f));
    m_pRibbon->prepareRender();

    const std::vector<Element> trail = Trail(m_pRibbon);
    ASSERT_EQ(trail.size(), 6u);
    const float expectedX[] = {5.5f, 5.0f, 4.0f, 3.0f, 2.0f, 1.0f};
    for (size_t i = 0; i < trail.size(); ++i) {
        EXPECT_NEAR(trail[i].position.x, expectedX[i], 1e-5f) << i;
        EXPECT_NEAR(trail[i].position.y, 2.0f, 1e-5f) << i;
        // The coordinate is the distance from the head over the trail length.
        EXPECT_NEAR(trail[i].texCoord, (5.5f - expectedX[i]) / 18.0f, 1e-5f) << i;
        EXPECT_FLOAT_EQ(trail[i].width, 0.1f) << "equal start and end widths keep the widths";
    }

    // Standing still changes nothing.
    m_pRibbon->prepareRender();
    EXPECT_EQ(Trail(m_pRibbon).size(), 6u);
}

TEST_F(RibbonTest, AFullRingKeepsTheTrailAtItsLength)
{
    UnitElements();
    ASSERT_EQ(m_pRibbon->addNode(m_pNode), 0u);
    for (int step = 1; step <= 120; ++step) {
        m_pNode->setPosition(Vector3(1.0f + 0.3f * float(step), 2.0f, 3.0f));
        m_pRibbon->prepareRender();
    }
    const std::vector<Element> trail = Trail(m_pRibbon);
    ASSERT_EQ(trail.size(), 20u);
    float length = 0.0f;
    for (size_t i = 1; i < trail.size(); ++i)
        length += (trail[i].position - trail[i - 1].position).length();
    EXPECT_NEAR(length, 18.0f, 1e-3f);
    EXPECT_NEAR(trail.back().texCoord, 1.0f, 1e-4f);
}

TEST_F(RibbonTest, WidthsNarrowFromHeadToTailAndTheWorldScaleStretchesThem)
{
    UnitElements();
    m_pRibbon->m_StartWidths[0] = 1.0f;
    m_pRibbon->m_EndWidths[0] = 0.0f;
    Core::Node* holder = Core::Node::create(nullptr, "holder");
    holder->setScale(Vector3(2.0f, 2.0f, 2.0f));
    m_pRibbon->AddRef();
    holder->attachObject(m_pRibbon);
    ASSERT_EQ(m_pRibbon->addNode(m_pNode), 0u);
    m_pNode->setPosition(Vector3(10.0f, 2.0f, 3.0f)); // four and a half scaled element lengths
    m_pRibbon->prepareRender();
    const std::vector<Element> trail = Trail(m_pRibbon);
    ASSERT_EQ(trail.size(), 6u) << "elements two units apart";
    EXPECT_FLOAT_EQ(trail[0].width, 2.0f);
    EXPECT_NEAR(trail[1].width, 2.0f - 2.0f / 36.0f, 1e-5f) << "one unit behind the head";
    EXPECT_NEAR(trail[4].position.x, 3.0f, 1e-5f);
    holder->Release();
}

TEST_F(RibbonTest, ColoursFadeTowardTheEndColourAlsoWhileStill)
{
    ASSERT_EQ(m_pRibbon->addNode(m_pNode), 0u);
    m_pRibbon->m_StartColours[0] = Math::ColourValue(1, 1, 1, 1);
    m_pRibbon->m_EndColours[0] = Math::ColourValue(0, 0, 0, 0);
    m_pRibbon->m_TimesToLive[0] = 0.5f;
    m_pRibbon->prepareRender(); // 0.1 s of a 0.5 s life
    std::vector<Element> trail = Trail(m_pRibbon);
    EXPECT_NEAR(trail[0].colour.r, 0.8f, 1e-5f);
    EXPECT_NEAR(trail[1].colour.a, 0.8f, 1e-5f);
    EXPECT_EQ(trail[0].position, Vector3(1.0f, 2.0f, 3.0f));
    for (int i = 0; i < 10; ++i)
        m_pRibbon->prepareRender();
    trail = Trail(m_pRibbon);
    EXPECT_EQ(trail[0].colour, Math::ColourValue(0, 0, 0, 0)) << "clamped at the end colour";
    EXPECT_EQ(trail[0].packedColour, 0u);
}

TEST_F(RibbonTest, NoLengthNoLifetimeAndNoFiniteNodeStillReturn)
{
    ASSERT_EQ(m_pRibbon->addNode(m_pNode), 0u);
    const auto started = std::chrono::steady_clock::now();

    // No length: the head alone follows the node.
    m_pRibbon->setTrailLength(0.0f);
    m_pRibbon->m_TimesToLive[0] = 0.0f;
    m_pNode->setPosition(Vector3(50.0f, 2.0f, 3.0f));
    m_pRibbon->prepareRender();
    std::vector<Element> trail = Trail(m_pRibbon);
    ASSERT_EQ(trail.size(), 2u);
    EXPECT_EQ(trail[0].position, Vector3(50.0f, 2.0f, 3.0f));
    EXPECT_EQ(trail[0].colour, Math::ColourValue(1, 1, 1, 1)) << "no lifetime: no fade";
    EXPECT_EQ(trail[0].texCoord, 0.0f);

    // A node that is not finite, or a jump far past the trail, lays at most a ring of elements.
    m_pRibbon->setTrailLength(2.0f);
    m_pNode->setPosition(Vector3(std::numeric_limits<float>::quiet_NaN(), 0.0f, 0.0f));
    m_pRibbon->prepareRender();
    m_pNode->setPosition(Vector3(1e30f, 0.0f, 0.0f));
    m_pRibbon->prepareRender();
    EXPECT_LE(Trail(m_pRibbon).size(), 20u);
    m_pRibbon->setMaxElements(2);
    m_pNode->setPosition(Vector3(3.0f, 0.0f, 0.0f));
    m_pRibbon->prepareRender();
    m_pRibbon->setMaxElements(1);
    m_pNode->setPosition(Vector3(4.0f, 0.0f, 0.0f));
    m_pRibbon->prepareRender();
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
}

TEST_F(RibbonTest, WithoutFacingTheCameraTheStripFollowsTheNodesZAxis)
{
    ASSERT_EQ(m_pRibbon->addNode(m_pNode), 0u);
    m_pRibbon->setFaceCamera(false);
    EXPECT_EQ(m_pRibbon->getChain()->getFacing(), u32(SurfaceChain::FACE_NORMAL));
    // Turning in place counts as moving: the head takes the new axis.
    m_pNode->setPosition(Vector3(0.0f, 0.0f, 0.0f));
    m_pRibbon->prepareRender();
    m_pNode->setOrientation(Math::Quaternion(Math::HALF_PI, Vector3(0.0f, 1.0f, 0.0f)));
    m_pRibbon->prepareRender();
    const Vector3 normal = Trail(m_pRibbon)[0].normal;
    EXPECT_NEAR(normal.x, 1.0f, 1e-5f);
    EXPECT_NEAR(normal.z, 0.0f, 1e-5f);
}

} // namespace
