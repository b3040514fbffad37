#pragma once
// One particle of a 3D particle system: a plain record owned and recycled by
// its system's pool. Emitters fill it, affectors and the system's move step
// evolve it, the renderer copies it into a billboard.
#include <cmath>
#include <cstddef>

#include "Tier0/Math/math_ColourValue.h"
#include "Tier0/Math/math_Quaternion.h"
#include "Tier0/Math/math_Vector3.h"

namespace Core {

class Node;
class ParticleSystem;

class alignas(64) Particle
{
public:
    explicit Particle(ParticleSystem* system) : m_pSystem(system) {}
    // Releases the trail node when one was made.
    ~Particle();
    Particle(const Particle&) = delete;
    Particle& operator=(const Particle&) = delete;

    // Moves the texture-animation position by its speed; looped positions stay in [0, 1).
    // Inline: every step of every particle runs it.
    void advanceTexture(float dt)
    {
        if (std::fabs(m_fTexAniSpeed) < 1e-6f)
            return;
        m_fTexAniPos += m_fTexAniSpeed * dt;
        if (m_bTexAniLooped) {
            m_fTexAniPos = std::fmod(m_fTexAniPos, 1.0f);
            if (m_fTexAniPos < 0.0f)
                m_fTexAniPos += 1.0f;
        }
    }
    // The frame of a strip of frameCount frames the animation position shows:
    // looped positions wrap modulo the count, others stop at the last frame.
    u32 getTexAniFrame(u32 frameCount) const;
    // Made on first request (empty name, no parent); trails follow it.
    Node* getNode();
    // Null until getNode made it.
    Node* findNode() const { return m_pNode; }

    ParticleSystem* getSystem() const { return m_pSystem; }

    // The first two cache lines hold what every step and every draw reads and
    // writes; the pool aligns each record to a line, so a particle never
    // straddles one more line than it needs.
    Math::Vector3 m_vPosition{0.0f, 0.0f, 0.0f};
    float m_fTimeToLive = 0.0f; // seconds left
    Math::Vector3 m_vDirection{0.0f, 1.0f, 0.0f}; // unit length
    float m_fSpeed = 0.0f;
    float m_fRotation = 0.0f;      // radians
    float m_fRotationSpeed = 0.0f; // radians per second
    float m_fWidth = 1.0f;
    float m_fHeight = 1.0f;
    float m_fWidthDelta = 0.0f;  // per second
    float m_fHeightDelta = 0.0f; // per second
    float m_fTexAniPos = 0.0f;   // [0, 1)
    float m_fTexAniSpeed = 0.0f; // per second
    Math::ColourValue m_Colour{1.0f, 1.0f, 1.0f, 1.0f};
    Math::ColourValue m_ColourDelta{0.0f, 0.0f, 0.0f, 0.0f}; // per second
    u32 m_nTileIndex = 0;
    bool m_bOwnRotation = false;
    bool m_bOwnSize = false;
    bool m_bTexAniLooped = true;
    // Read when a particle is made, by a few affectors, or by trails.
    float m_fMass = 1.0f;
    u32 m_nTrailIndex = 0;
    Math::Quaternion m_qOrientation = Math::Quaternion::IDENTITY;
    float m_fTotalTimeToLive = 0.0f;
    Math::Vector3 m_vStartPosition{0.0f, 0.0f, 0.0f};
    float m_fBounce = 0.0f; // drawn by the emitter; nothing in the system reads these four
    float m_fFriction = 0.0f;
    float m_fDensity = 0.0f;
    float m_fSurface = 0.0f;

    // Asks for the record's hot lines ahead of a pass over a list: the lists
    // hold pointers, which the hardware does not follow on its own.
    static void prefetchAhead(const Particle* const* at, const Particle* const* end)
    {
        const size_t AHEAD = 8;
        if (size_t(end - at) <= AHEAD)
            return;
        const char* const record = reinterpret_cast<const char*>(at[AHEAD]);
        __builtin_prefetch(record);
        __builtin_prefetch(record + 64);
    }

private:
    ParticleSystem* m_pSystem; // not owned
    Node* m_pNode = nullptr;   // one reference, made on request
};

} // namespace Core
