// The class descriptors of the physics components. Every collider descriptor
// inherits the five collider properties; the rigid body and the controllers
// inherit none. Edge chains and polygons take their points from the record's
// point block: a little-endian u32 count, then that many points of three f32.
#include <cstring>

#include "Component/cu_ComponentService.h"
#include "Engine/Physics/core_CharacterController.h"
#include "Engine/Physics/core_CharacterController2D.h"
#include "Engine/Physics/core_ColliderBox.h"
#include "Engine/Physics/core_ColliderBox2D.h"
#include "Engine/Physics/core_ColliderCircle.h"
#include "Engine/Physics/core_ColliderEdge.h"
#include "Engine/Physics/core_ColliderGeomData.h"
#include "Engine/Physics/core_ColliderPolygon.h"
#include "Engine/Physics/core_ColliderSphere.h"
#include "Engine/Physics/core_ColliderTriMesh.h"
#include "Engine/Physics/core_PhysicsClasses.h"
#include "Engine/Physics/core_RigidBody.h"
#include "Tier0/Utils/util_Debug.h"

namespace Core {

namespace {

constexpr u32 POINT_BYTES = 3 * sizeof(float);

PhysicsChoiceHook& ChoiceHook()
{
    static PhysicsChoiceHook s_Hook;
    return s_Hook;
}

// Appends the points of the record's point block. A block shorter than its
// count says is damaged: it is logged and adds nothing.
void AppendPointBlock(const CU::Component::CreateData& record, Math::PointArray& points)
{
    const u8* const bytes = record.m_pExtraBytes;
    const u32 nSize = bytes ? record.m_nExtraSize : 0;
    if (nSize == 0)
        return;
    u32 nCount = 0;
    if (nSize < sizeof(nCount)) {
        Utils::LogError("Physics: %s point block of %u bytes has no count", record.m_ClassName.c_str(), nSize);
        return;
    }
    std::memcpy(&nCount, bytes, sizeof(nCount));
    const u64 nNeeded = sizeof(nCount) + u64(nCount) * POINT_BYTES;
    if (nNeeded > nSize) {
        Utils::LogError("Physics: %s point block counts %u points but holds %u bytes; no points added",
                        record.m_ClassName.c_str(), nCount, nSize);
        return;
    }
    points.reserve(points.getCount() + nCount);
    const u8* cursor = bytes + sizeof(nCount);
    for (u32 i = 0; i < nCount; ++i, cursor += POINT_BYTES) {
        float afXYZ[3];
        std::memcpy(afXYZ, cursor, POINT_BYTES);
        points.addPoint(Math::Vector3(afXYZ[0], afXYZ[1], afXYZ[2]));
    }
}

// A descriptor whose class content creates by name with its factory.
template <class Base, class T> class Creatable : public Base
{
public:
    void createInstance(CU::Component::CreateData* record) override
    {
        if (record)
            this->storeInstance(record, T::Create());
    }
};

// The same for the classes whose points follow in the record.
template <class Base, class T> class CreatableWithPoints : public Base
{
public:
    void createInstance(CU::Component::CreateData* record) override
    {
        if (!record)
            return;
        T* const object = T::Create();
        this->storeInstance(record, object);
        if (record->m_pObject == object)
            AppendPointBlock(*record, object->getPoints());
    }
};

class FClass_Collider : public CU::FCComponent
{
public:
    FClass_Collider()
    {
        setName(EngineClass<Collider>::NAME);
        bind("IsTrigger",   &Collider::getTrigger, &Collider::setTrigger);
        bind("Usage",       &Collider::getUsage, &Collider::setUsage).choices({"Default", "Kinematic", "Manual"});
        bind("Friction",    &Collider::getFriction, &Collider::setFriction);
        bind("Restitution", &Collider::getRestitution, &Collider::setRestitution);
        bind("SurfaceType", &Collider::getSurfaceType, &Collider::setSurfaceType).choices(&FClass_Collider::getSurfaceTypeList);
    }

    // "Default", then what the editing tool's hook adds (the game's surfaces).
    void getSurfaceTypeList(CU::Component*, std::vector<Utils::String>& names) const
    {
        names.push_back("Default");
        if (ChoiceHook())
            ChoiceHook()("SurfaceType", names);
    }
};

class FClass_ColliderEdge : public CreatableWithPoints<FClass_Collider, ColliderEdge>
{
public:
    FClass_ColliderEdge() { setName(EngineClass<ColliderEdge>::NAME); }
};

class FClass_Collider2D : public FClass_Collider
{
public:
    FClass_Collider2D() { setName(EngineClass<Collider2D>::NAME); }
};

class FClass_ColliderBox2D : public Creatable<FClass_Collider2D, ColliderBox2D>
{
public:
    FClass_ColliderBox2D()
    {
        setName(EngineClass<ColliderBox2D>::NAME);
        bind("Center", &ColliderBox2D::getCenter, &ColliderBox2D::setCenter);
        bind("Size",   &ColliderBox2D::getSize, &ColliderBox2D::setSize);
    }
};

class FClass_ColliderCircle : public Creatable<FClass_Collider2D, ColliderCircle>
{
public:
    FClass_ColliderCircle()
    {
        setName(EngineClass<ColliderCircle>::NAME);
        bind("Center", &ColliderCircle::getCenter, &ColliderCircle::setCenter);
        bind("Radius", &ColliderCircle::getRadius, &ColliderCircle::setRadius);
    }
};

class FClass_ColliderPolygon : public CreatableWithPoints<FClass_Collider2D, ColliderPolygon>
{
public:
    FClass_ColliderPolygon() { setName(EngineClass<ColliderPolygon>::NAME); }
};

class FClass_ColliderBox : public Creatable<FClass_Collider, ColliderBox>
{
public:
    FClass_ColliderBox()
    {
        setName(EngineClass<ColliderBox>::NAME);
        bind("Center", &ColliderBox::getCenter, &ColliderBox::setCenter);
        bind("Extent", &ColliderBox::getExtent, &ColliderBox::setExtent);
    }
};

class FClass_ColliderSphere : public Creatable<FClass_Collider, ColliderSphere>
{
public:
    FClass_ColliderSphere()
    {
        setName(EngineClass<ColliderSphere>::NAME);
        bind("Center", &ColliderSphere::getCenter, &ColliderSphere::setCenter);
        bind("Extent", &ColliderSphere::getRadius, &ColliderSphere::setRadius); // the radius
    }
};

class FClass_ColliderGeomData : public Creatable<FClass_Collider, ColliderGeomData>
{
public:
    FClass_ColliderGeomData() { setName(EngineClass<ColliderGeomData>::NAME); }
};

class FClass_ColliderTriMesh : public Creatable<FClass_Collider, ColliderTriMesh>
{
public:
    FClass_ColliderTriMesh() { setName(EngineClass<ColliderTriMesh>::NAME); }
};

class FClass_RigidBody : public Creatable<CU::FCComponent, RigidBody>
{
public:
    FClass_RigidBody()
    {
        setName(EngineClass<RigidBody>::NAME);
        bind("Mass",           &RigidBody::getMass, &RigidBody::setMass);
        bind("LinearDamping",  &RigidBody::getLinearDamping, &RigidBody::setLinearDamping);
        bind("AngularDamping", &RigidBody::getAngularDamping, &RigidBody::setAngularDamping);
    }
};

class FClass_CharacterController : public Creatable<CU::FCComponent, CharacterController>
{
public:
    FClass_CharacterController()
    {
        setName(EngineClass<CharacterController>::NAME);
        bind("Center", &CharacterController::getCenter, &CharacterController::setCenter);
        bind("Radius", &CharacterController::getRadius, &CharacterController::setRadius);
        bind("Height", &CharacterController::getHeight, &CharacterController::setHeight);
    }
};

class FClass_CharacterController2D : public Creatable<CU::FCComponent, CharacterController2D>
{
public:
    FClass_CharacterController2D()
    {
        setName(EngineClass<CharacterController2D>::NAME);
        bind("Center", &CharacterController2D::getCenter, &CharacterController2D::setCenter);
        bind("Size",   &CharacterController2D::getSize, &CharacterController2D::setSize);
    }
};

} // namespace

CU::FClass* EngineClass<Collider>::newDescriptor() { return new FClass_Collider(); }
CU::FClass* EngineClass<ColliderEdge>::newDescriptor() { return new FClass_ColliderEdge(); }
CU::FClass* EngineClass<Collider2D>::newDescriptor() { return new FClass_Collider2D(); }
CU::FClass* EngineClass<ColliderBox2D>::newDescriptor() { return new FClass_ColliderBox2D(); }
CU::FClass* EngineClass<ColliderCircle>::newDescriptor() { return new FClass_ColliderCircle(); }
CU::FClass* EngineClass<ColliderPolygon>::newDescriptor() { return new FClass_ColliderPolygon(); }
CU::FClass* EngineClass<ColliderBox>::newDescriptor() { return new FClass_ColliderBox(); }
CU::FClass* EngineClass<ColliderSphere>::newDescriptor() { return new FClass_ColliderSphere(); }
CU::FClass* EngineClass<ColliderGeomData>::newDescriptor() { return new FClass_ColliderGeomData(); }
CU::FClass* EngineClass<ColliderTriMesh>::newDescriptor() { return new FClass_ColliderTriMesh(); }
CU::FClass* EngineClass<RigidBody>::newDescriptor() { return new FClass_RigidBody(); }
CU::FClass* EngineClass<CharacterController>::newDescriptor() { return new FClass_CharacterController(); }
CU::FClass* EngineClass<CharacterController2D>::newDescriptor() { return new FClass_CharacterController2D(); }

void SetPhysicsChoiceHook(const PhysicsChoiceHook& hook)
{
    ChoiceHook() = hook;
}

} // namespace Core
