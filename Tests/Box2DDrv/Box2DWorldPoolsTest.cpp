#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Box2DDrv/phys_Box2DWorldPools.h"
#include "TestSupport/LogCapture.h"

namespace {

// A pile of boxes dropped onto a floor in a staggered heap, stepped a second
// and a half: who meets whom first decides the solve order, and any change to
// it shows in the bodies' final positions.
struct Pile
{
    std::unique_ptr<b2World> world = std::make_unique<b2World>(b2Vec2(0.0f, -10.0f));
    std::vector<b2Body*> boxes;

    explicit Pile(bool bPrimed)
    {
        if (bPrimed)
            Box2d::PrimeWorldPools(*world);
        b2BodyDef floorDef;
        b2PolygonShape floor;
        floor.SetAsBox(20.0f, 0.5f);
        world->CreateBody(&floorDef)->CreateFixture(&floor, 0.0f);
        b2PolygonShape box;
        box.SetAsBox(0.5f, 0.5f);
        for (int row = 0; row < 8; ++row)
            for (int column = 0; column < 6; ++column) {
                b2BodyDef def;
                def.type = b2_dynamicBody;
                def.position.Set(float(column) * 1.05f + float(row % 2) * 0.4f - 3.0f, 1.0f + float(row) * 1.02f);
                def.angle = 0.05f * float((row * 7 + column) % 5);
                b2Body* pBody = world->CreateBody(&def);
                pBody->CreateFixture(&box, 1.0f);
                boxes.push_back(pBody);
            }
        for (int step = 0; step < 90; ++step)
            world->Step(1.0f / 60.0f, 8, 3);
    }

    // Which boxes each contact joins, in the world's contact order.
    std::vector<std::pair<int, int>> ContactOrder() const
    {
        std::vector<std::pair<int, int>> order;
        for (const b2Contact* pContact = world->GetContactList(); pContact; pContact = pContact->GetNext())
            order.emplace_back(IndexOf(pContact->GetFixtureA()->GetBody()), IndexOf(pContact->GetFixtureB()->GetBody()));
        return order;
    }

    int IndexOf(const b2Body* pBody) const
    {
        for (size_t i = 0; i < boxes.size(); ++i)
            if (boxes[i] == pBody)
                return int(i);
        return -1;
    }
};

TEST(Box2DWorldPools, APrimedWorldStepsExactlyAsAnUnprimedOne)
{
    const Pile plain(false);
    const Pile primed(true);
    ASSERT_GT(plain.ContactOrder().size(), size_t(Box2d::PRIMED_CONTACTS) / 4) << "the pile should crowd";
    EXPECT_EQ(plain.ContactOrder(), primed.ContactOrder());
    for (size_t i = 0; i < plain.boxes.size(); ++i) {
        // Bit for bit: the same solve in the same order.
        EXPECT_EQ(plain.boxes[i]->GetPosition().x, primed.boxes[i]->GetPosition().x) << "box " << i;
        EXPECT_EQ(plain.boxes[i]->GetPosition().y, primed.boxes[i]->GetPosition().y) << "box " << i;
        EXPECT_EQ(plain.boxes[i]->GetAngle(), primed.boxes[i]->GetAngle()) << "box " << i;
    }
}

TEST(Box2DWorldPools, AWorldWithBodiesIsLeftAsItIs)
{
    b2World world(b2Vec2(0.0f, -10.0f));
    b2BodyDef def;
    b2CircleShape circle;
    circle.m_radius = 1.0f;
    world.CreateBody(&def)->CreateFixture(&circle, 0.0f);
    TestSupport::LogCapture log;
    Box2d::PrimeWorldPools(world);
    EXPECT_TRUE(log.contains("only an empty world's pools can be primed"));
    EXPECT_EQ(world.GetContactManager().m_broadPhase.GetProxyCount(), 1);
}

} // namespace
