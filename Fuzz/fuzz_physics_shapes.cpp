// LINK: Box2DDrv
// Shape records and characters from arbitrary bytes (as colliders take their
// points and sizes from content) made into bodies, pushed, stepped and ray
// cast: whatever the input, the device refuses it or builds it, and the library
// never stops the program on it.
#include "FuzzSupport.h"
#include <cstring>
#include <vector>

#include "Box2DDrv/phys_Box2DPhysicsDriver.h"
#include "Engine/Physics/phys_Character.h"
#include "Engine/Physics/phys_RigidShape.h"
#include "Tier0/Utils/util_Debug.h"

namespace {


class ByteReader
{
public:
    ByteReader(const uint8_t* pData, size_t nSize) : m_pData(pData), m_nSize(nSize), m_nPos(0) {}

    bool Empty() const { return m_nPos >= m_nSize; }
    uint8_t Byte() { return Empty() ? 0 : m_pData[m_nPos++]; }
    // Small coordinates most of the time, any float bit pattern now and then.
    float Float()
    {
        const uint8_t nMode = Byte();
        if (nMode < 200)
            return (float(Byte()) - 128.0f) / 16.0f;
        uint32_t nBits = 0;
        for (int i = 0; i < 4; ++i)
            nBits = (nBits << 8) | Byte();
        float f;
        memcpy(&f, &nBits, sizeof(f));
        return f;
    }
    Math::Vector3 Point() { const float x = Float(); return Math::Vector3(x, Float(), 0.0f); }

private:
    const uint8_t* m_pData;
    size_t m_nSize;
    size_t m_nPos;
};

Math::PointArray ReadPoints(ByteReader& reader)
{
    Math::PointArray points;
    const int nCount = reader.Byte() % 12;
    for (int i = 0; i < nCount; ++i)
        points.addPoint(reader.Point());
    return points;
}

void MakeCharacter(Box2d::Box2DPhysicsDriver& driver, ByteReader& reader, std::vector<Phys::Character2D*>& characters)
{
    Phys::CharacterDesc desc;
    desc.halfWidth = reader.Float();
    desc.height = reader.Float();
    desc.center = reader.Point();
    desc.position = reader.Point();
    if (Phys::Character2D* const pCharacter = driver.CreateCharacter(desc)) {
        pCharacter->SetLinearVelocity(reader.Point());
        characters.push_back(pCharacter);
    }
}

void MakeBody(Box2d::Box2DPhysicsDriver& driver, ByteReader& reader)
{
    const Math::Vector3 position = reader.Point();
    const float fMass = reader.Float();
    Phys::RigidBody2D* pBody = nullptr;
    switch (reader.Byte() % 4) {
    case 0: {
        const Phys::Box2DShape box(reader.Float(), reader.Float(), reader.Float(), reader.Float());
        pBody = driver.CreateBody(&box, position, Math::Quaternion(), fMass);
        break;
    }
    case 1: {
        const Phys::CircleShape circle(reader.Float(), reader.Float(), reader.Float());
        pBody = driver.CreateBody(&circle, position, Math::Quaternion(), fMass);
        break;
    }
    case 2: {
        const Phys::EdgeShape chain(ReadPoints(reader));
        pBody = driver.CreateBody(&chain, position, Math::Quaternion(), fMass);
        break;
    }
    default: {
        const Phys::PolygonShape polygon(ReadPoints(reader));
        pBody = driver.CreateBody(&polygon, position, Math::Quaternion(), fMass);
        break;
    }
    }
    if (!pBody)
        return;
    if (reader.Byte() & 1)
        pBody->SetSensor(true);
    pBody->ApplyImpulse(reader.Point());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::InstallAssertHandler();
    ByteReader reader(data, size);
    Box2d::Box2DPhysicsDriver driver;
    Phys::WorldDesc desc;
    desc.gravity = Math::Vector3(0.0f, -9.8f, 0.0f);
    driver.Initialize(desc);
    const Phys::Box2DShape ground(-20.0f, -1.0f, 20.0f, 0.0f);
    driver.CreateBody(&ground, Math::Vector3::ZERO, Math::Quaternion(), 0.0f);

    std::vector<Phys::Character2D*> characters;
    for (int nBodies = 0; nBodies < 6 && !reader.Empty(); ++nBodies) {
        if (reader.Byte() % 4 == 0)
            MakeCharacter(driver, reader, characters);
        else
            MakeBody(driver, reader);
    }
    Phys::RayCast* pResult = nullptr;
    for (int nStep = 0; nStep < 8; ++nStep) {
        driver.Update(1.0f / 60.0f);
        driver.RayCast(reader.Point(), reader.Point(), pResult);
    }
    for (Phys::Character2D* pCharacter : characters)
        driver.DestroyCharacter(pCharacter);
    driver.DestroyAllBodies();
    driver.Shutdown();
    return 0;
}
