#include "PhysicsWorldFixture.h"

#include <functional>

#include "TestSupport/LogCapture.h"

using namespace PhysicsTest;

namespace {

// Runs a test's action on every pre-solve contact.
class ScriptedDelegate : public Phys::Delegate
{
public:
    void OnPreSolve(Phys::Contact2D* pContact) override
    {
        ++m_nCalls;
        m_pLastHandle = pContact;
        if (m_Action)
            m_Action(*pContact);
    }

    std::function<void(Phys::Contact2D&)> m_Action;
    int m_nCalls = 0;
    Phys::Contact2D* m_pLastHandle = nullptr;
};

class Contacts : public PhysicsWorld
{
protected:
    void SetUp() override
    {
        PhysicsWorld::SetUp();
        m_Driver.m_pDelegate = &m_Delegate;
    }

    // A box resting on the ground after a second of settling; kept awake so its
    // contact goes on being solved.
    Phys::RigidBody2D* SettledBox()
    {
        m_pGround = MakeGround();
        Phys::RigidBody2D* const pBox = MakeBox(0.0f, 0.5f, 0.5f, 0.5f, 1.0f);
        pBox->SetSleepingAllowed(false);
        Step(60);
        return pBox;
    }

    // The touching contacts the device's iterator walks.
    std::vector<std::pair<Phys::PhysicsBody*, Phys::PhysicsBody*>> Walk(std::vector<bool>* pEnabled = nullptr)
    {
        std::vector<std::pair<Phys::PhysicsBody*, Phys::PhysicsBody*>> pairs;
        for (Phys::Contact2D* pContact = m_Driver.GetContacts(); pContact->IsValid(); pContact->Next()) {
            pairs.emplace_back(pContact->GetBodyA(), pContact->GetBodyB());
            if (pEnabled)
                pEnabled->push_back(pContact->IsEnabled());
        }
        return pairs;
    }

    ScriptedDelegate m_Delegate;
    Phys::RigidBody2D* m_pGround = nullptr;
};

bool Joins(Phys::Contact2D& contact, const Phys::PhysicsBody* pA, const Phys::PhysicsBody* pB)
{
    return (contact.GetBodyA() == pA && contact.GetBodyB() == pB) ||
           (contact.GetBodyA() == pB && contact.GetBodyB() == pA);
}

} // namespace

TEST_F(Contacts, AnEmptyHandleAnswersNothing)
{
    Phys::Contact2D* const pContact = m_Driver.GetContacts();
    EXPECT_FALSE(pContact->IsValid());
    EXPECT_EQ(nullptr, pContact->GetBodyA());
    EXPECT_EQ(nullptr, pContact->GetBodyB());
    EXPECT_FALSE(pContact->IsEnabled());
    pContact->Next();
    pContact->SetEnabled(true);
    EXPECT_FALSE(pContact->IsValid());
}

TEST_F(Contacts, DelegateSeesBothBodiesOfEveryContactBeforeItIsSolved)
{
    Phys::RigidBody2D* const pBox = SettledBox();
    int nJoined = 0;
    m_Delegate.m_Action = [&](Phys::Contact2D& contact) {
        EXPECT_TRUE(contact.IsValid());
        EXPECT_TRUE(contact.IsEnabled());
        nJoined += Joins(contact, pBox, m_pGround);
    };
    Step();
    EXPECT_GT(nJoined, 0);
    // The handle lets go of the library contact once the callback returns.
    ASSERT_NE(nullptr, m_Delegate.m_pLastHandle);
    EXPECT_FALSE(m_Delegate.m_pLastHandle->IsValid());
    EXPECT_EQ(nullptr, m_Delegate.m_pLastHandle->GetBodyA());
}

TEST_F(Contacts, ContactDisabledInPreSolveStaysDisabledForThatStepOnly)
{
    Phys::RigidBody2D* const pBox = SettledBox();
    const float fRestingY = pBox->GetPosition().y;
    std::vector<bool> enabled;
    ASSERT_EQ(1u, Walk(&enabled).size());
    EXPECT_TRUE(enabled[0]);

    m_Delegate.m_Action = [](Phys::Contact2D& contact) { contact.SetEnabled(false); };
    Step();
    enabled.clear();
    ASSERT_EQ(1u, Walk(&enabled).size());
    EXPECT_FALSE(enabled[0]);
    // Nothing held the box up during that step.
    EXPECT_NEAR(fRestingY + GRAVITY * STEP * STEP, pBox->GetPosition().y, 1e-3f);

    m_Delegate.m_Action = nullptr;
    Step();
    enabled.clear();
    ASSERT_EQ(1u, Walk(&enabled).size());
    EXPECT_TRUE(enabled[0]);
}

TEST_F(Contacts, PassingThroughLastsWhileTheFilterSaysSo)
{
    Phys::RigidBody2D* const pBox = SettledBox();
    m_Delegate.m_Action = [](Phys::Contact2D& contact) { contact.SetEnabled(false); };
    Step(60);
    EXPECT_LT(pBox->GetPosition().y, -2.0f);
}

TEST_F(Contacts, IteratorWalksTouchingContactsAndLeavesThemAlone)
{
    Phys::RigidBody2D* const pBox = SettledBox();
    MakeBox(10.0f, 10.0f, 0.5f, 0.5f, 1.0f); // falling, touching nothing
    const auto pairs = Walk();
    ASSERT_EQ(1u, pairs.size());
    EXPECT_TRUE((pairs[0].first == pBox && pairs[0].second == m_pGround) ||
                (pairs[0].first == m_pGround && pairs[0].second == pBox));

    Phys::Contact2D* const pContact = m_Driver.GetContacts();
    pContact->SetEnabled(false);
    EXPECT_TRUE(pContact->IsEnabled());
}

TEST_F(Contacts, IteratorSkipsTheFeetOfCharacters)
{
    SettledBox();
    MakeCharacter(5.0f, 0.0f);
    Step(30);
    // The character stands on its feet only; the box's contact is the one left.
    EXPECT_EQ(1u, Walk().size());
}

// ---- Work asked for from inside the step --------------------------------------

TEST_F(Contacts, BodyDestroyedInPreSolveIsQueuedUntilTheNextUpdate)
{
    Phys::RigidBody2D* const pBox = SettledBox();
    m_Delegate.m_Action = [&](Phys::Contact2D& contact) {
        m_Driver.DestroyBody(contact.GetBodyA());
        m_Driver.DestroyBody(contact.GetBodyB());
    };
    Step();
    EXPECT_TRUE(m_Driver.IsLiveBody(pBox));
    EXPECT_TRUE(m_Driver.IsQueuedForDestruction(pBox));
    EXPECT_TRUE(m_Driver.IsQueuedForDestruction(m_pGround));
    EXPECT_EQ(2, World().GetBodyCount());
    m_Delegate.m_Action = nullptr;
    Step();
    EXPECT_EQ(0, World().GetBodyCount());
    EXPECT_EQ(0u, m_Driver.GetLiveBodyCount());
}

TEST_F(Contacts, CharacterDestroyedInPreSolveGoesWhenTheStepEnds)
{
    MakeGround();
    Phys::Character2D* const pCharacter = MakeCharacter(0.0f, 0.0f);
    Step(30);
    ASSERT_FALSE(pCharacter->IsInAir());
    bool bDestroyed = false;
    m_Delegate.m_Action = [&](Phys::Contact2D&) {
        if (!bDestroyed) {
            bDestroyed = true;
            m_Driver.DestroyCharacter(pCharacter);
            ForgetCharacter(pCharacter);
        }
    };
    Step();
    EXPECT_TRUE(bDestroyed);
    EXPECT_EQ(0u, m_Driver.GetCharacterCount());
    EXPECT_EQ(1, World().GetBodyCount());
}

TEST_F(Contacts, ShutdownInPreSolveWaitsForTheStep)
{
    Phys::RigidBody2D* const pBox = SettledBox();
    m_Delegate.m_Action = [&](Phys::Contact2D&) { m_Driver.Shutdown(); };
    Step();
    EXPECT_EQ(nullptr, m_Driver.GetWorld());
    // Both wrappers are orphans now; their owners still hand them back.
    m_Driver.DestroyBody(pBox);
    m_Driver.DestroyBody(m_pGround);
}

TEST_F(Contacts, ChangesTheLibraryRefusesMidStepAreRefusedWithAMessage)
{
    Phys::RigidBody2D* const pBox = SettledBox();
    Phys::RigidBody2D* pMade = nullptr;
    m_Delegate.m_Action = [&](Phys::Contact2D&) {
        const Phys::Box2DShape shape;
        pMade = m_Driver.CreateBody(&shape, Math::Vector3::ZERO, Math::Quaternion(), 1.0f);
        pBox->SetPosition(Math::Vector3(0.0f, 30.0f, 0.0f));
        pBox->SetActive(false);
        EXPECT_EQ(nullptr, m_Driver.CreateJoint(nullptr, pBox, m_pGround));
        EXPECT_NE(RESULT_OK, m_Driver.Initialize(Phys::WorldDesc()));
    };
    TestSupport::LogCapture log;
    Step();
    EXPECT_EQ(nullptr, pMade);
    EXPECT_LT(pBox->GetPosition().y, 1.0f);
    EXPECT_TRUE(pBox->IsActive());
    EXPECT_TRUE(log.contains("CreateBody refused while the world steps"));
    EXPECT_TRUE(log.contains("SetPosition refused while the world steps"));
    EXPECT_EQ(2, World().GetBodyCount());
}
