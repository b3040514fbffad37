#include "Engine/Visual3D/core_ParticleEmitter.h"

#include <cmath>

#include "Engine/Visual3D/core_Particle.h"
#include "Engine/Visual3D/core_ParticleSystem.h"
#include "Engine/Visual3D/core_Visual3DClasses.h"
#include "Tier0/Math/util_Random.h"

namespace Core {

namespace {

float ClampedAtZero(float value)
{
    return value > 0.0f ? value : 0.0f;
}

// v / |v| when |v| > 1e-8, else v unchanged.
Math::Vector3 EmitterNormalised(const Math::Vector3& v)
{
    const float length = v.length();
    return length > Math::ZERO_LENGTH ? v * (1.0f / length) : v;
}

// value + U(-variance, variance)
float Vary(float value, float variance)
{
    return value + Utils::Random::RangeFloat(-variance, variance);
}

} // namespace

ParticleEmitter::ParticleEmitter()
{
    setClass(GetEngineClass<ParticleEmitter>());
    restart();
}

ParticleEmitter::~ParticleEmitter()
{
    if (m_pSystem)
        m_pSystem->removeEmitter(this, false);
}

bool ParticleEmitter::setName(const Utils::String& name)
{
    if (m_pSystem) {
        for (u32 i = 0; i < m_pSystem->getEmitterCount(); ++i) {
            const ParticleEmitter* const sibling = m_pSystem->getEmitter(i);
            if (sibling != this && sibling->m_Name == name)
                return false;
        }
    }
    m_Name = name;
    return true;
}

float ParticleEmitter::systemScale() const
{
    return m_pSystem ? m_pSystem->getWorldScale().x : 1.0f;
}

Math::Vector3 ParticleEmitter::getPosition() const
{
    return m_vPosition * systemScale();
}

void ParticleEmitter::restart()
{
    m_fWait = ClampedAtZero(Vary(m_fDelayTime, m_fDelayTimeVariance));
    m_fRemaining = ClampedAtZero(Vary(m_fDurationTime, m_fDurationTimeVariance));
    m_bActive = false;
    m_fCarried = 0.0f;
}

u32 ParticleEmitter::getEmissionCount(float dt, bool take)
{
    if (take) {
        const u32 kept = m_nKept;
        m_nKept = 0;
        return kept;
    }
    if (!m_bEnabled)
        return 0;
    float t = dt;
    if (!m_bActive) {
        m_fWait -= dt;
        if (m_fWait >= 1e-6f)
            return 0;
        m_bActive = true;
        // Only the part of the step after the wait counts; a wait that ends
        // exactly with the step leaves nothing of it.
        t = m_fWait < 0.0f ? -m_fWait : 0.0f;
    }
    m_fRemaining -= t;
    if (m_fRemaining < 1e-6f) {
        m_bActive = false;
        if (m_fRemaining < 0.0f)
            t += m_fRemaining; // only the part before the end counts
        m_fRemaining = ClampedAtZero(Vary(m_fDurationTime, m_fDurationTimeVariance));
        m_fWait = ClampedAtZero(Vary(m_fRepeatTime, m_fRepeatTimeVariance));
    }
    const float count = t * m_fEmissionRate + m_fCarried;
    const float whole = std::trunc(count);
    m_fCarried = count - whole;
    m_nKept = whole > 0.0f ? u32(whole) : 0u;
    return m_nKept;
}

void ParticleEmitter::initParticle(Particle* particle)
{
    const float yaw = Utils::Random::RangeFloat(-m_fYawVariance, m_fYawVariance);
    const float pitch = Utils::Random::RangeFloat(-m_fPitchVariance, m_fPitchVariance);
    const Math::Quaternion spread =
        Math::Quaternion(pitch, m_qOrientation.xAxis()) * Math::Quaternion(yaw, m_qOrientation.zAxis());
    particle->m_vDirection = spread * m_qOrientation.yAxis();
    particle->m_vPosition = getPosition();
    particle->m_qOrientation = Math::Quaternion::IDENTITY;

    particle->m_fWidth = ClampedAtZero(Vary(m_fWidth, m_fWidthVariance));
    particle->m_bOwnSize = true;
    particle->m_fHeight = m_bIdentWH ? particle->m_fWidth : ClampedAtZero(Vary(m_fHeight, m_fHeightVariance));
    particle->m_fRotation = ClampedAtZero(Vary(m_fRotation, m_fRotationVariance));
    particle->m_bOwnRotation = true;
    const float u = Utils::Random::Unit();
    particle->m_Colour = m_ColourRangeStart + (m_ColourRangeEnd - m_ColourRangeStart) * u;
    particle->m_fSpeed = ClampedAtZero(Vary(m_fSpeed, m_fSpeedVariance));
    particle->m_fRotationSpeed = Vary(m_fRotationSpeed, m_fRotationSpeedVariance);
    particle->m_fTimeToLive = ClampedAtZero(Vary(m_fTTL, m_fTTLVariance));
    particle->m_fTotalTimeToLive = particle->m_fTimeToLive;
    particle->m_nTileIndex = m_nTileIndex + u32(Utils::Random::RangeUInt(0, m_nTileIndexVariance));

    // A lifetime of 0 would make the deltas unbounded: they stay 0 then.
    const float k = particle->m_fTimeToLive > 0.0f ? 1.0f / particle->m_fTimeToLive : 0.0f;
    const float widthDelta = k * (ClampedAtZero(Vary(m_fEndWidth, m_fEndWidthVariance)) - particle->m_fWidth);
    const float heightDelta =
        m_bIdentWH ? widthDelta : k * (ClampedAtZero(Vary(m_fEndHeight, m_fEndHeightVariance)) - particle->m_fHeight);
    const float v = Utils::Random::Unit();
    const Math::ColourValue endColour = m_EndColourRangeStart + (m_EndColourRangeEnd - m_EndColourRangeStart) * v;
    particle->m_fWidthDelta = m_bWidthEvolution ? widthDelta : 0.0f;
    particle->m_fHeightDelta = m_bHeightEvolution ? heightDelta : 0.0f;
    particle->m_ColourDelta =
        m_bColourEvolution ? (endColour - particle->m_Colour) * k : Math::ColourValue(0.0f, 0.0f, 0.0f, 0.0f);

    particle->m_fMass = Vary(m_fMass, m_fMassVariance);
    particle->m_fBounce = Vary(m_fBounce, m_fBounceVariance);
    particle->m_fSurface = Vary(m_fSurface, m_fSurfaceVariance);
    particle->m_fDensity = Vary(m_fDensity, m_fDensityVariance);
    particle->m_fFriction = Vary(m_fFriction, m_fFrictionVariance);

    float start = std::fmod(Vary(m_fTexAniStartPos, m_fTexAniStartPosVariance), 1.0f);
    if (start < 0.0f)
        start += 1.0f;
    particle->m_fTexAniPos = start;
    particle->m_fTexAniSpeed = Vary(m_fTexAniSpeed, m_fTexAniSpeedVariance);
    particle->m_bTexAniLooped = m_bTexAniLooped;
}

ParticleEmitter_Point* ParticleEmitter_Point::create()
{
    return new ParticleEmitter_Point();
}

ParticleEmitter_Point::ParticleEmitter_Point()
{
    setClass(GetEngineClass<ParticleEmitter_Point>());
}

ParticleEmitter_Box* ParticleEmitter_Box::create()
{
    return new ParticleEmitter_Box();
}

ParticleEmitter_Box::ParticleEmitter_Box()
{
    setClass(GetEngineClass<ParticleEmitter_Box>());
}

void ParticleEmitter_Box::setBoxWidth(float width)
{
    m_fBoxWidth = width;
    m_bShapeDirty = true;
}

void ParticleEmitter_Box::setBoxHeight(float height)
{
    m_fBoxHeight = height;
    m_bShapeDirty = true;
}

void ParticleEmitter_Box::setBoxDepth(float depth)
{
    m_fBoxDepth = depth;
    m_bShapeDirty = true;
}

void ParticleEmitter_Box::setOrientation(const Math::Quaternion& orientation)
{
    ParticleEmitter::setOrientation(orientation);
    m_bShapeDirty = true;
}

void ParticleEmitter_Box::updateShape()
{
    if (!m_bShapeDirty)
        return;
    const float s = systemScale();
    m_vHalfX = m_qOrientation.xAxis() * (m_fBoxWidth * 0.5f * s);
    m_vHalfY = m_qOrientation.yAxis() * (m_fBoxDepth * 0.5f * s);
    m_vHalfZ = m_qOrientation.zAxis() * (m_fBoxHeight * 0.5f * s);
    m_bShapeDirty = false;
}

void ParticleEmitter_Box::initParticle(Particle* particle)
{
    ParticleEmitter::initParticle(particle);
    updateShape();
    const float a = Utils::Random::RangeFloat(-1.0f, 1.0f);
    const float b = Utils::Random::RangeFloat(-1.0f, 1.0f);
    const float c = Utils::Random::RangeFloat(-1.0f, 1.0f);
    particle->m_vPosition = getPosition() + m_vHalfX * a + m_vHalfY * b + m_vHalfZ * c;
}

ParticleEmitter_Ellipsoid* ParticleEmitter_Ellipsoid::create()
{
    return new ParticleEmitter_Ellipsoid();
}

ParticleEmitter_Ellipsoid::ParticleEmitter_Ellipsoid()
{
    setClass(GetEngineClass<ParticleEmitter_Ellipsoid>());
}

void ParticleEmitter_Ellipsoid::initParticle(Particle* particle)
{
    ParticleEmitter::initParticle(particle);
    updateShape();
    const float alpha = Utils::Random::RangeFloat(m_fAlphaAngleRangeStart, m_fAlphaAngleRangeEnd);
    const float beta = Utils::Random::RangeFloat(m_fBetaAngleRangeStart, m_fBetaAngleRangeEnd);
    const float rx = Utils::Random::RangeFloat(m_fInnerSizeX, 1.0f);
    const float ry = Utils::Random::RangeFloat(m_fInnerSizeY, 1.0f);
    const float rz = Utils::Random::RangeFloat(m_fInnerSizeZ, 1.0f);
    const float sinBeta = std::sin(beta);
    particle->m_vPosition = getPosition() + m_vHalfX * (rx * sinBeta * std::cos(alpha)) +
                            m_vHalfY * (ry * sinBeta * std::sin(alpha)) + m_vHalfZ * (rz * std::cos(beta));
}

ParticleEmitter_Ring* ParticleEmitter_Ring::create()
{
    return new ParticleEmitter_Ring();
}

ParticleEmitter_Ring::ParticleEmitter_Ring()
{
    setClass(GetEngineClass<ParticleEmitter_Ring>());
}

void ParticleEmitter_Ring::initParticle(Particle* particle)
{
    ParticleEmitter::initParticle(particle);
    updateShape();
    const float angle = Utils::Random::RangeFloat(m_fAngleRangeStart, m_fAngleRangeEnd);
    const float rx = Utils::Random::RangeFloat(m_fInnerSizeX, 1.0f);
    const float ry = Utils::Random::RangeFloat(m_fInnerSizeY, 1.0f);
    const float h = Utils::Random::RangeFloat(-1.0f, 1.0f);
    const Math::Vector3 radial = m_vHalfX * (rx * std::cos(angle)) + m_vHalfY * (ry * std::sin(angle));
    particle->m_vPosition = getPosition() + radial + m_vHalfZ * h;
    if (m_bGenOrientation) {
        const Math::Vector3 r = EmitterNormalised(radial);
        const Math::Vector3 z = m_qOrientation.zAxis();
        const Math::Vector3 t = EmitterNormalised(r.crossProduct(z));
        particle->m_qOrientation = Math::Quaternion(t, r, z);
    }
}

} // namespace Core
