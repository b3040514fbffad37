#pragma once
// Actors for the engine tests: an actor that records every hook, a message
// that counts its instances, and a rigid body whose touching set a test sets.
#include <functional>
#include <string>
#include <vector>

#include "Engine/Actor/core_Actor.h"
#include "Engine/Actor/core_ActorMgr.h"
#include "Engine/Physics/phys_RigidBody2D.h"

namespace ActorFixtures {

class TestMsg : public Core::Actor::AMsg
{
public:
    explicit TestMsg(int nValue) : m_nValue(nValue) { ++s_nAlive; }
    int m_nValue;
    static int s_nAlive;

protected:
    ~TestMsg() override { --s_nAlive; }
};

class TestActor : public Core::Actor
{
public:
    explicit TestActor(std::string name = std::string()) : m_Name(std::move(name)) { ++s_nAlive; }

    // Every hook appends "<name>:<what>" to the shared journal.
    void onMessage(AMsg* message) override
    {
        const TestMsg* msg = static_cast<TestMsg*>(message);
        log("msg" + std::to_string(msg ? msg->m_nValue : -1));
        if (m_OnMessage)
            m_OnMessage(message);
    }
    void start() override
    {
        log("start");
        if (m_OnStart)
            m_OnStart();
    }
    void update(float fFrameTime) override
    {
        m_Updates.push_back(fFrameTime);
        if (m_OnUpdate)
            m_OnUpdate();
    }
    void onPause() override { log("pause"); }
    void onResume() override { log("resume"); }

    // State callbacks.
    void onPeriod(bool bEntered) { m_Periods.push_back(bEntered); if (m_OnPeriod) m_OnPeriod(bEntered); }
    void onStateUpdate(float fFrameTime) { m_StateUpdates.push_back(fFrameTime); }
    void onEvent() { ++m_nEvents; if (m_OnEvent) m_OnEvent(); }
    void onContact(Phys::PhysicsBody* body, void* pUserData, bool bEnded)
    {
        m_Contacts.push_back({body, pUserData, bEnded});
        if (m_OnContact)
            m_OnContact();
    }

    void log(const std::string& what) { s_Journal.push_back(m_Name + ":" + what); }

    struct ContactCall
    {
        Phys::PhysicsBody* m_pBody;
        void* m_pUserData;
        bool m_bEnded;
    };

    std::string m_Name;
    std::vector<float> m_Updates;
    std::vector<bool> m_Periods;
    std::vector<float> m_StateUpdates;
    int m_nEvents = 0;
    std::vector<ContactCall> m_Contacts;
    std::function<void(AMsg*)> m_OnMessage;
    std::function<void()> m_OnStart;
    std::function<void()> m_OnUpdate;
    std::function<void(bool)> m_OnPeriod;
    std::function<void()> m_OnEvent;
    std::function<void()> m_OnContact;

    static int s_nAlive;
    static std::vector<std::string> s_Journal;

protected:
    ~TestActor() override { --s_nAlive; }
};

// A body that reports what the test put in its touching set.
class FakeBody : public Phys::RigidBody2D
{
public:
    explicit FakeBody(bool bSensor = false, void* pUserData = nullptr) : m_bSensor(bSensor) { SetUserData(pUserData); }

    Phys::BodySet m_Touching;
    bool m_bSensor;

    void GetTouchingBodies(Phys::BodySet& bodies) const override { bodies.insert(m_Touching.begin(), m_Touching.end()); }
    bool IsSensor() const override { return m_bSensor; }
    void SetSensor(bool bSensor) override { m_bSensor = bSensor; }

    const Math::Vector3& GetPosition() const override { return m_vPosition; }
    void SetPosition(const Math::Vector3& position) override { m_vPosition = position; }
    const Math::Quaternion& GetOrientation() const override { return m_qOrientation; }
    void SetOrientation(const Math::Quaternion& orientation) override { m_qOrientation = orientation; }
    void GetTransform(Math::Vector3& position, Math::Quaternion& orientation) const override
    {
        position = m_vPosition;
        orientation = m_qOrientation;
    }
    void SetTransform(const Math::Vector3& position, const Math::Quaternion& orientation) override
    {
        m_vPosition = position;
        m_qOrientation = orientation;
    }
    float GetGravityScale() const override { return 1.0f; }
    void SetGravityScale(float) override {}
    bool IsSleepingAllowed() const override { return true; }
    void SetSleepingAllowed(bool) override {}
    bool IsAwake() const override { return true; }
    void SetAwake(bool) override {}
    bool IsActive() const override { return true; }
    void SetActive(bool) override {}
    Phys::Material* GetMaterial() override { return nullptr; }
    void SetLinearVelocity(const Math::Vector3&) override {}
    Math::Vector3 GetLinearVelocity() const override { return Math::Vector3::ZERO; }
    void SetAngularVelocity(const Math::Vector3&) override {}
    Math::Vector3 GetAngularVelocity() const override { return Math::Vector3::ZERO; }
    void ApplyForce(const Math::Vector3&) override {}
    void ApplyImpulse(const Math::Vector3&) override {}
    void SetLinearDamping(float) override {}
    float GetLinearDamping() const override { return 0.0f; }
    void SetAngularDamping(float) override {}
    float GetAngularDamping() const override { return 0.0f; }
    void SetFixedRotation(bool) override {}
    bool IsFixedRotation() const override { return false; }

private:
    Math::Vector3 m_vPosition;
    Math::Quaternion m_qOrientation;
};

inline Core::ActorMgr* Actors()
{
    return Core::ActorMgr::getInstance();
}

} // namespace ActorFixtures
