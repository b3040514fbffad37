// The 3D particle classes' descriptors and their registration, parents first.
// The property keys, and their order, are the ones stored content uses,
// "EmisstionRate" included.
#include "Component/cu_Class.h"
#include "Component/cu_ValueSet.h"
#include "Engine/Visual3D/core_ParSysWrapper.h"
#include "Engine/Visual3D/core_ParticleAffector.h"
#include "Engine/Visual3D/core_ParticleEmitter.h"
#include "Engine/Visual3D/core_ParticleRenderer_Billboard.h"
#include "Engine/Visual3D/core_ParticleSystem.h"
#include "Engine/Visual3D/core_Visual3DClasses.h"
#include "Geometry/GeomEntityClass.h"
#include "Tier0/Utils/util_Debug.h"

namespace Core {

namespace {

// The height keys mean nothing while the height follows the width.
bool HeightVisible(const ParticleEmitter* emitter)
{
    return !emitter->m_bIdentWH;
}

class FClass_ParticleSystem : public FClass_GeomEntity
{
public:
    FClass_ParticleSystem()
    {
        setName(EngineClass<ParticleSystem>::NAME);
        bind("Name",               &ParticleSystem::m_Name);
        bind("Quota",              &ParticleSystem::getQuota, &ParticleSystem::setQuota);
        bind("StepLength",         &ParticleSystem::m_StepLength);
        bind("DistortionStrength", &ParticleSystem::getDistortionStrength, &ParticleSystem::setDistortionStrength);
        bind("LocalSpace",         &ParticleSystem::getLocalSpace, &ParticleSystem::setLocalSpace);
    }

    void createInstance(CU::Component::CreateData* record) override
    {
        if (record)
            storeVisible(record, ParticleSystem::create());
    }
};

// The wrapper the stored particle file's loader builds, then the values and
// the initial visibility. A record without a file name, or whose file gives
// no wrapper, creates nothing.
class FClass_ParSysWrapper : public FClass_GeomEntity
{
public:
    FClass_ParSysWrapper()
    {
        setName(EngineClass<ParSysWrapper>::NAME);
        bind("FileName", &Entity::getFileName).usage("ptl3");
    }

    void createInstance(CU::Component::CreateData* record) override
    {
        if (!record)
            return;
        const Utils::String* const fileName =
            record->m_pValues ? record->m_pValues->find<Utils::String>("FileName") : nullptr;
        ParSysWrapper* const wrapper = fileName && !fileName->empty() ? ParSysWrapper::create(*fileName) : nullptr;
        if (!wrapper) {
            Utils::LogError("Core.ParSysWrapper record %u: particle file [%s] gives no effect; nothing created.",
                            record->m_nObjectId, fileName ? fileName->c_str() : "");
            return;
        }
        storeVisible(record, wrapper);
    }
};

class FClass_ParticleEmitter : public CU::FCComponent
{
public:
    FClass_ParticleEmitter()
    {
        setName(EngineClass<ParticleEmitter>::NAME);
        typedef ParticleEmitter E;
        bind("Name",                   &E::getName, [](E* e, const Utils::String& name) { e->setName(name); });
        bind("Position",               &E::getPosition, &E::setPosition);
        bind("Orientation",            &E::getOrientation, &E::setOrientation);
        bind("EmisstionRate",          &E::m_fEmissionRate);
        bind("TTL",                    &E::m_fTTL).describe("Time to live");
        bind("TTLVariance",            &E::m_fTTLVariance);
        bind("YawVariance",            CU::Degrees(&E::m_fYawVariance));
        bind("PitchVariance",          CU::Degrees(&E::m_fPitchVariance));
        bind("IdentWH",                &E::m_bIdentWH).affectsOthers();
        bind("Width",                  &E::m_fWidth);
        bind("WidthVariance",          &E::m_fWidthVariance);
        bind("Height",                 &E::m_fHeight).visibleIf(HeightVisible);
        bind("HeightVariance",         &E::m_fHeightVariance).visibleIf(HeightVisible);
        bind("EndWidth",               &E::m_fEndWidth);
        bind("EndWidthVariance",       &E::m_fEndWidthVariance);
        bind("EndHeight",              &E::m_fEndHeight).visibleIf(HeightVisible);
        bind("EndHeightVariance",      &E::m_fEndHeightVariance).visibleIf(HeightVisible);
        bind("Rotation",               CU::Degrees(&E::m_fRotation));
        bind("RotationVariance",       CU::Degrees(&E::m_fRotationVariance));
        bind("Speed",                  &E::m_fSpeed);
        bind("SpeedVariance",          &E::m_fSpeedVariance);
        bind("RotationSpeed",          CU::Degrees(&E::m_fRotationSpeed));
        bind("RotationSpeedVariance",  CU::Degrees(&E::m_fRotationSpeedVariance));
        bind("ColorRangeStart",        &E::m_ColourRangeStart);
        bind("ColorRangeEnd",          &E::m_ColourRangeEnd);
        bind("EndColorRangeStart",     &E::m_EndColourRangeStart);
        bind("EndColorRangeEnd",       &E::m_EndColourRangeEnd);
        bind("TileIndex",              &E::m_nTileIndex);
        bind("TileIndexVariance",      &E::m_nTileIndexVariance);
        bind("DelayTime",              &E::m_fDelayTime);
        bind("DelayTimeVariance",      &E::m_fDelayTimeVariance);
        bind("DurationTime",           &E::m_fDurationTime);
        bind("DurationTimeVariance",   &E::m_fDurationTimeVariance);
        bind("RepeatTime",             &E::m_fRepeatTime);
        bind("RepeatTimeVariance",     &E::m_fRepeatTimeVariance);
        bind("WidthEvolution",         &E::m_bWidthEvolution);
        bind("HeightEvolution",        &E::m_bHeightEvolution);
        bind("ColorEvolution",         &E::m_bColourEvolution);
        bind("TexAniStartPos",         &E::m_fTexAniStartPos);
        bind("TexAniStartPosVariance", &E::m_fTexAniStartPosVariance);
        bind("TexAniSpeed",            &E::m_fTexAniSpeed);
        bind("TexAniSpeedVariance",    &E::m_fTexAniSpeedVariance);
        bind("TexAniLooped",           &E::m_bTexAniLooped);
        bind("Mass",                   &E::m_fMass);
        bind("MassVariance",           &E::m_fMassVariance);
        bind("Bounce",                 &E::m_fBounce);
        bind("BounceVariance",         &E::m_fBounceVariance);
        bind("Surface",                &E::m_fSurface);
        bind("SurfaceVariance",        &E::m_fSurfaceVariance);
        bind("Density",                &E::m_fDensity);
        bind("DensityVariance",        &E::m_fDensityVariance);
        bind("Friction",               &E::m_fFriction);
        bind("FrictionVariance",       &E::m_fFrictionVariance);
    }
};

class FClass_ParticleEmitter_Point : public FClass_ParticleEmitter
{
public:
    FClass_ParticleEmitter_Point() { setName(EngineClass<ParticleEmitter_Point>::NAME); }
    void createInstance(CU::Component::CreateData* record) override
    {
        if (record)
            storeInstance(record, ParticleEmitter_Point::create());
    }
};

class FClass_ParticleEmitter_Box : public FClass_ParticleEmitter
{
public:
    FClass_ParticleEmitter_Box()
    {
        setName(EngineClass<ParticleEmitter_Box>::NAME);
        typedef ParticleEmitter_Box B;
        bind("BoxWidth",  &B::getBoxWidth, &B::setBoxWidth);
        bind("BoxHeight", &B::getBoxHeight, &B::setBoxHeight);
        bind("BoxDepth",  &B::getBoxDepth, &B::setBoxDepth);
    }
    void createInstance(CU::Component::CreateData* record) override
    {
        if (record)
            storeInstance(record, ParticleEmitter_Box::create());
    }
};

class FClass_ParticleEmitter_Ring : public FClass_ParticleEmitter_Box
{
public:
    FClass_ParticleEmitter_Ring()
    {
        setName(EngineClass<ParticleEmitter_Ring>::NAME);
        typedef ParticleEmitter_Ring R;
        bind("InnerSizeX",      &R::m_fInnerSizeX);
        bind("InnerSizeY",      &R::m_fInnerSizeY);
        bind("GenOrientation",  &R::m_bGenOrientation);
        bind("AngleRangeStart", CU::Degrees(&R::m_fAngleRangeStart));
        bind("AngleRangeEnd",   CU::Degrees(&R::m_fAngleRangeEnd));
    }
    void createInstance(CU::Component::CreateData* record) override
    {
        if (record)
            storeInstance(record, ParticleEmitter_Ring::create());
    }
};

class FClass_ParticleEmitter_Ellipsoid : public FClass_ParticleEmitter_Box
{
public:
    FClass_ParticleEmitter_Ellipsoid()
    {
        setName(EngineClass<ParticleEmitter_Ellipsoid>::NAME);
        typedef ParticleEmitter_Ellipsoid L;
        bind("InnerSizeX",           &L::m_fInnerSizeX);
        bind("InnerSizeY",           &L::m_fInnerSizeY);
        bind("InnerSizeZ",           &L::m_fInnerSizeZ);
        bind("AlphaAngleRangeStart", CU::Degrees(&L::m_fAlphaAngleRangeStart));
        bind("AlphaAngleRangeEnd",   CU::Degrees(&L::m_fAlphaAngleRangeEnd));
        bind("BetaAngleRangeStart",  CU::Degrees(&L::m_fBetaAngleRangeStart));
        bind("BetaAngleRangeEnd",    CU::Degrees(&L::m_fBetaAngleRangeEnd));
    }
    void createInstance(CU::Component::CreateData* record) override
    {
        if (record)
            storeInstance(record, ParticleEmitter_Ellipsoid::create());
    }
};

class FClass_ParticleAffector : public CU::FCComponent
{
public:
    FClass_ParticleAffector()
    {
        setName(EngineClass<ParticleAffector>::NAME);
        bind("Name", &ParticleAffector::getName,
             [](ParticleAffector* a, const Utils::String& name) { a->setName(name); });
    }
};

class FClass_ParticleAffector_Color : public FClass_ParticleAffector
{
public:
    FClass_ParticleAffector_Color()
    {
        setName(EngineClass<ParticleAffector_Color>::NAME);
        typedef ParticleAffector_Color C;
        bind("Texture",  &C::getTexture, &C::setTexture).usage("tex");
        bind("UseRGB",   &C::m_bUseRGB);
        bind("UseAlpha", &C::m_bUseAlpha);
    }
    void createInstance(CU::Component::CreateData* record) override
    {
        if (record)
            storeInstance(record, ParticleAffector_Color::create());
    }
};

class FClass_ParticleAffector_FixedAcceleration : public FClass_ParticleAffector
{
public:
    FClass_ParticleAffector_FixedAcceleration()
    {
        setName(EngineClass<ParticleAffector_FixedAcceleration>::NAME);
        typedef ParticleAffector_FixedAcceleration A;
        bind("Acceleration",         &A::m_vAcceleration);
        bind("RotationAcceleration", CU::Degrees(&A::m_fRotationAcceleration));
        bind("OrthoAcceleration",    &A::m_fOrthoAcceleration);
    }
    void createInstance(CU::Component::CreateData* record) override
    {
        if (record)
            storeInstance(record, ParticleAffector_FixedAcceleration::create());
    }
};

class FClass_ParticleAffector_Resistance : public FClass_ParticleAffector
{
public:
    FClass_ParticleAffector_Resistance()
    {
        setName(EngineClass<ParticleAffector_Resistance>::NAME);
        typedef ParticleAffector_Resistance R;
        bind("Position", &R::m_vPosition);
        bind("Radius",   &R::m_fRadius);
        bind("Factor",   &R::m_fFactor);
    }
    void createInstance(CU::Component::CreateData* record) override
    {
        if (record)
            storeInstance(record, ParticleAffector_Resistance::create());
    }
};

class FClass_ParticleAffector_Magnet : public FClass_ParticleAffector
{
public:
    FClass_ParticleAffector_Magnet()
    {
        setName(EngineClass<ParticleAffector_Magnet>::NAME);
        typedef ParticleAffector_Magnet M;
        bind("Position", &M::m_vPosition);
        bind("Radius",   &M::m_fRadius);
        bind("Force",    &M::m_fForce);
    }
    void createInstance(CU::Component::CreateData* record) override
    {
        if (record)
            storeInstance(record, ParticleAffector_Magnet::create());
    }
};

class FClass_ParticleAffector_Vortex : public FClass_ParticleAffector
{
public:
    FClass_ParticleAffector_Vortex()
    {
        setName(EngineClass<ParticleAffector_Vortex>::NAME);
        typedef ParticleAffector_Vortex V;
        bind("Position",    &V::m_vPosition);
        bind("Orientation", &V::m_qOrientation);
        bind("Force",       &V::m_vForce);
    }
    void createInstance(CU::Component::CreateData* record) override
    {
        if (record)
            storeInstance(record, ParticleAffector_Vortex::create());
    }
};

class FClass_ParticleAffector_XForce : public FClass_ParticleAffector
{
public:
    FClass_ParticleAffector_XForce()
    {
        setName(EngineClass<ParticleAffector_XForce>::NAME);
        typedef ParticleAffector_XForce X;
        bind("Position",    &X::m_vPosition);
        bind("Orientation", &X::m_qOrientation);
        bind("ForceValue",  &X::getForceValue, &X::setForceValue);
        bind("Range",       &X::getRange, &X::setRange);
    }
    void createInstance(CU::Component::CreateData* record) override
    {
        if (record)
            storeInstance(record, ParticleAffector_XForce::create());
    }
};

class FClass_ParticleRenderer : public CU::FCComponent
{
public:
    FClass_ParticleRenderer()
    {
        setName(EngineClass<ParticleRenderer>::NAME);
        typedef ParticleRenderer R;
        bind("Name",         &R::m_Name);
        bind("MaterialType", &R::getMaterial, &R::setMaterial)
            .choices({"BillboardTest", "BillboardTestAlphaBlend", "BillboardTestColorBlend"});
        bind("TextureMap",   &R::getTexture, &R::setTexture).usage("tex");
    }
};

class FClass_ParticleRenderer_Billboard : public FClass_ParticleRenderer
{
public:
    FClass_ParticleRenderer_Billboard()
    {
        setName(EngineClass<ParticleRenderer_Billboard>::NAME);
        typedef ParticleRenderer_Billboard B;
        bind("BillboardType",    &B::getBillboardType, &B::setBillboardType)
            .choices({"Common", "Oriented_Common", "Oriented_Self", "Perpendicular_Common", "Perpendicular_Self"})
            .affectsOthers();
        bind("BillboardOrigin",  &B::getBillboardOrigin, &B::setBillboardOrigin)
            .choices({"Top Left", "Top Center", "Top Right", "Center Left", "Center", "Center Right", "Bottom Left",
                      "Bottom Center", "Bottom Right"});
        bind("CommonDir",        &B::getCommonDirection, &B::setCommonDirection)
            .describe("Billboard's Common Direction")
            .visibleIf([](const B* b) { return (b->getBillboardType() & ~2u) == 1; }); // types 1 and 3
        bind("UpDir",            &B::getUpDirection, &B::setUpDirection)
            .describe("Billboard's Up Direction")
            .visibleIf([](const B* b) { return b->getBillboardType() - 3u < 2u; }); // types 3 and 4
        bind("TileRowCount",     &B::getTileRowCount, &B::setTileRowCount);
        bind("TileColCount",     &B::getTileColCount, &B::setTileColCount);
        bind("SortEnabled",      &B::getSortEnabled, &B::setSortEnabled);
        // Every trail key after this one reaches a trail only once it exists.
        bind("TrailEnabled",     &B::getTrailEnabled, &B::setTrailEnabled).affectsOthers();
        bind("TrailSprite",      &B::getTrailSprite, &B::setTrailSprite).visibleIf(&B::getTrailEnabled);
        bind("TrailLength",      &B::getTrailLength, &B::setTrailLength).visibleIf(&B::getTrailEnabled);
        bind("TrailSubdivision", &B::getTrailSubdivision, &B::setTrailSubdivision).visibleIf(&B::getTrailEnabled);
        bind("TrailMaterial",    &B::getTrailMaterial, &B::setTrailMaterial)
            .choices({"Ribbon", "RibbonAlphaBlend", "RibbonColorBlend"})
            .visibleIf(&B::getTrailEnabled);
        bind("TrailTexture",     &B::getTrailTexture, &B::setTrailTexture).usage("tex").visibleIf(&B::getTrailEnabled);
        bind("TrailWidthStart",  &B::m_fTrailWidthStart).visibleIf(&B::getTrailEnabled);
        bind("TrailWidthEnd",    &B::m_fTrailWidthEnd).visibleIf(&B::getTrailEnabled);
        bind("TrailTTL",         &B::m_fTrailTTL).visibleIf(&B::getTrailEnabled);
    }
    void createInstance(CU::Component::CreateData* record) override
    {
        if (record)
            storeInstance(record, ParticleRenderer_Billboard::create());
    }
};

} // namespace

CU::FClass* EngineClass<ParticleSystem>::newDescriptor() { return new FClass_ParticleSystem(); }
CU::FClass* EngineClass<ParSysWrapper>::newDescriptor() { return new FClass_ParSysWrapper(); }
CU::FClass* EngineClass<ParticleEmitter>::newDescriptor() { return new FClass_ParticleEmitter(); }
CU::FClass* EngineClass<ParticleEmitter_Point>::newDescriptor() { return new FClass_ParticleEmitter_Point(); }
CU::FClass* EngineClass<ParticleEmitter_Box>::newDescriptor() { return new FClass_ParticleEmitter_Box(); }
CU::FClass* EngineClass<ParticleEmitter_Ring>::newDescriptor() { return new FClass_ParticleEmitter_Ring(); }
CU::FClass* EngineClass<ParticleEmitter_Ellipsoid>::newDescriptor() { return new FClass_ParticleEmitter_Ellipsoid(); }
CU::FClass* EngineClass<ParticleAffector>::newDescriptor() { return new FClass_ParticleAffector(); }
CU::FClass* EngineClass<ParticleAffector_Color>::newDescriptor() { return new FClass_ParticleAffector_Color(); }
CU::FClass* EngineClass<ParticleAffector_FixedAcceleration>::newDescriptor()
{
    return new FClass_ParticleAffector_FixedAcceleration();
}
CU::FClass* EngineClass<ParticleAffector_Resistance>::newDescriptor() { return new FClass_ParticleAffector_Resistance(); }
CU::FClass* EngineClass<ParticleAffector_Magnet>::newDescriptor() { return new FClass_ParticleAffector_Magnet(); }
CU::FClass* EngineClass<ParticleAffector_Vortex>::newDescriptor() { return new FClass_ParticleAffector_Vortex(); }
CU::FClass* EngineClass<ParticleAffector_XForce>::newDescriptor() { return new FClass_ParticleAffector_XForce(); }
CU::FClass* EngineClass<ParticleRenderer>::newDescriptor() { return new FClass_ParticleRenderer(); }
CU::FClass* EngineClass<ParticleRenderer_Billboard>::newDescriptor() { return new FClass_ParticleRenderer_Billboard(); }

} // namespace Core
