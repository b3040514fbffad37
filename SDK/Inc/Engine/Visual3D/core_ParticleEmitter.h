#pragma once
// Decides when and how many particles a system emits and draws each new
// particle's starting values from ranges. Emission runs in cycles: a wait
// (first the delay, then the repeat time) and an active phase of the
// duration, the fraction of a particle carried from step to step.
// Subclasses choose where particles start.
#include "Component/cu_Component.h"
#include "Tier0/Math/math_ColourValue.h"
#include "Tier0/Math/math_Math.h"
#include "Tier0/Math/math_Quaternion.h"
#include "Tier0/Math/math_Vector3.h"

namespace Core {

class Particle;
class ParticleSystem;

class ParticleEmitter : public CU::Component
{
public:
    // False (name kept) when a sibling emitter of the system has the name.
    bool setName(const Utils::String& name);
    const Utils::String& getName() const { return m_Name; }

    void setPosition(const Math::Vector3& position) { m_vPosition = position; }
    // Scaled by the x component of the system's world scale.
    Math::Vector3 getPosition() const;
    virtual void setOrientation(const Math::Quaternion& orientation) { m_qOrientation = orientation; }
    const Math::Quaternion& getOrientation() const { return m_qOrientation; }

    // A disabled emitter reports no particles.
    void setEnabled(bool enabled) { m_bEnabled = enabled; }
    bool isEnabled() const { return m_bEnabled; }

    // Query (take false): advances the cycle by dt and keeps its count.
    // Take: answers the kept count and clears it.
    u32 getEmissionCount(float dt, bool take);

    // Fills the particle's starting values (position at the emitter).
    virtual void initParticle(Particle* particle);
    // Back to waiting with a freshly drawn delay.
    virtual void restart();

    ParticleSystem* getSystem() const { return m_pSystem; }
    void setSystem(ParticleSystem* system) { m_pSystem = system; }
    bool isActivePhase() const { return m_bActive; }

    // Properties, held as given; the angles in radians.
    Utils::String m_Name;
    Math::Vector3 m_vPosition{0.0f, 0.0f, 0.0f};
    Math::Quaternion m_qOrientation = Math::Quaternion::IDENTITY;
    float m_fEmissionRate = 5.0f;
    float m_fTTL = 1.0f, m_fTTLVariance = 0.0f;
    float m_fYawVariance = 0.0f, m_fPitchVariance = 0.0f;
    bool m_bIdentWH = false;
    float m_fWidth = 1.0f, m_fWidthVariance = 0.0f, m_fHeight = 1.0f, m_fHeightVariance = 0.0f;
    float m_fEndWidth = 1.0f, m_fEndWidthVariance = 0.0f, m_fEndHeight = 1.0f, m_fEndHeightVariance = 0.0f;
    float m_fRotation = 0.0f, m_fRotationVariance = 0.0f;
    float m_fSpeed = 1.0f, m_fSpeedVariance = 0.0f;
    float m_fRotationSpeed = 0.0f, m_fRotationSpeedVariance = 0.0f;
    Math::ColourValue m_ColourRangeStart{1.0f, 1.0f, 1.0f, 1.0f}, m_ColourRangeEnd{1.0f, 1.0f, 1.0f, 1.0f};
    Math::ColourValue m_EndColourRangeStart{1.0f, 1.0f, 1.0f, 1.0f}, m_EndColourRangeEnd{1.0f, 1.0f, 1.0f, 1.0f};
    u32 m_nTileIndex = 0, m_nTileIndexVariance = 0;
    float m_fDelayTime = 0.0f, m_fDelayTimeVariance = 0.0f;
    float m_fDurationTime = 1.0f, m_fDurationTimeVariance = 0.0f;
    float m_fRepeatTime = 0.0f, m_fRepeatTimeVariance = 0.0f;
    bool m_bWidthEvolution = true, m_bHeightEvolution = true, m_bColourEvolution = true;
    float m_fTexAniStartPos = 0.0f, m_fTexAniStartPosVariance = 0.0f;
    float m_fTexAniSpeed = 0.0f, m_fTexAniSpeedVariance = 0.0f;
    bool m_bTexAniLooped = true;
    float m_fMass = 1.0f, m_fMassVariance = 0.0f, m_fBounce = 1.0f, m_fBounceVariance = 0.0f;
    float m_fSurface = 1.0f, m_fSurfaceVariance = 0.0f, m_fDensity = 1.0f, m_fDensityVariance = 0.0f;
    float m_fFriction = 1.0f, m_fFrictionVariance = 0.0f;

protected:
    ParticleEmitter();
    // Leaves its system without release.
    ~ParticleEmitter() override;

    // The x component of the system's world scale (1 without a system).
    float systemScale() const;

private:
    ParticleSystem* m_pSystem = nullptr; // not owned
    bool m_bEnabled = true;
    bool m_bActive = false;
    float m_fWait = 0.0f;
    float m_fRemaining = 0.0f;
    float m_fCarried = 0.0f;
    u32 m_nKept = 0;
};

// Particles start at the emitter's position.
class ParticleEmitter_Point : public ParticleEmitter
{
public:
    static ParticleEmitter_Point* create();

protected:
    ParticleEmitter_Point();
};

// Particles start anywhere in a box about the emitter's position; BoxHeight
// spans the emitter's local Z axis and BoxDepth its local Y axis.
class ParticleEmitter_Box : public ParticleEmitter
{
public:
    static ParticleEmitter_Box* create();

    void setBoxWidth(float width);
    void setBoxHeight(float height);
    void setBoxDepth(float depth);
    float getBoxWidth() const { return m_fBoxWidth; }
    float getBoxHeight() const { return m_fBoxHeight; }
    float getBoxDepth() const { return m_fBoxDepth; }

    void setOrientation(const Math::Quaternion& orientation) override;
    void initParticle(Particle* particle) override;

protected:
    ParticleEmitter_Box();
    // The half extents for the current orientation and system scale.
    void updateShape();

    float m_fBoxWidth = 1.0f, m_fBoxHeight = 1.0f, m_fBoxDepth = 1.0f;
    bool m_bShapeDirty = true;
    Math::Vector3 m_vHalfX, m_vHalfY, m_vHalfZ;
};

// Particles start in a shell of the ellipsoid inside the box: at a random
// angle about the local Z axis (alpha), from it (beta), and a random fraction
// from the inner size to 1 of the half extent along each axis.
class ParticleEmitter_Ellipsoid : public ParticleEmitter_Box
{
public:
    static ParticleEmitter_Ellipsoid* create();

    void initParticle(Particle* particle) override;

    float m_fInnerSizeX = 1.0f, m_fInnerSizeY = 1.0f, m_fInnerSizeZ = 1.0f;
    float m_fAlphaAngleRangeStart = 0.0f, m_fAlphaAngleRangeEnd = Math::TWO_PI; // radians
    float m_fBetaAngleRangeStart = 0.0f, m_fBetaAngleRangeEnd = Math::PI;       // radians

protected:
    ParticleEmitter_Ellipsoid();
};

// Particles start on an arc of an elliptic ring in the local X-Y plane of the
// box, anywhere across its thickness along Z; with GenOrientation each one
// is turned to face out of the ring.
class ParticleEmitter_Ring : public ParticleEmitter_Box
{
public:
    static ParticleEmitter_Ring* create();

    void initParticle(Particle* particle) override;

    float m_fInnerSizeX = 1.0f, m_fInnerSizeY = 1.0f;
    bool m_bGenOrientation = false;
    float m_fAngleRangeStart = 0.0f, m_fAngleRangeEnd = Math::TWO_PI; // radians

protected:
    ParticleEmitter_Ring();
};

} // namespace Core
