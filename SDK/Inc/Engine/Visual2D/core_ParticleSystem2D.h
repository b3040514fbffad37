#pragma once
// The 2D effect system (sparks, dust, blood, magic): a 2D entity whose quads
// are its live particles and a tickable object that emits, ages and moves them
// every frame. Two emitter modes: gravity (particles fly off with a speed and
// accelerate radially, tangentially and by gravity) and radius (particles
// orbit the emitter while their radius changes). Every parameter is a base
// and a variance; each draw is base + variance x r with r in [-1, 1].
//
// Records and quads are allocated once per quota, the records side by side so
// that a tick walks them in one stream. Dead particles are swapped behind the
// live ones and the quads of the live ones rewritten in place (the corners and
// the particle colour straight into the entity's vertices), so a tick never
// allocates and the 2D pipeline draws the first count quads as one batch
// through the Simple2D path.
#include <vector>

#include "Engine/Render2D/core_Simple2D.h"
#include "Engine/Scene/core_IParticleSystem2D.h"
#include "Engine/Scene/core_TickableObject.h"
#include "Engine/Visual2D/core_ParticleQuad2D.h"
#include "Tier0/Math/math_Matrix4.h"
#include "Tier0/Math/math_Vector2.h"

namespace Rd {
class RenderDevice;
}

namespace Core {

class ParticleSystem2D : public Simple2D, public TickableObject, public IParticleSystem2D
{
public:
    enum EmitterMode : u32
    {
        MODE_GRAVITY = 0,
        MODE_RADIUS = 1 // any value but 0 acts as radius mode
    };
    // The most particles a system keeps; particle files asking for more get this.
    static constexpr u32 MAX_QUOTA = 10000;

    struct SParticle
    {
        Math::Vector2 position;        // relative to the emitter
        Math::Vector2 startPosition;   // emitter's world position at emission (world mode), else (0, 0)
        Math::ColourValue colour;      // current
        Math::ColourValue deltaColour; // per second
        float size = 0.0f;             // pixels
        float deltaSize = 0.0f;        // per second
        float rotation = 0.0f;         // degrees
        float deltaRotation = 0.0f;    // degrees per second
        float timeToLive = 0.0f;       // seconds left
        // Gravity mode: the velocity. Radius mode: the angle and the angular
        // speed, both in radians.
        Math::Vector2 mode1;
        // Gravity mode: radial and tangential acceleration. Radius mode: the
        // radius and its change per second.
        Math::Vector2 mode2;
    };

    // A system of the given quota without an image, one reference for the caller.
    static ParticleSystem2D* create(u32 nQuota);
    // A system of the quota drawing the area of the image file (all zero: the
    // whole file), one reference for the caller.
    static ParticleSystem2D* create(u32 nQuota, const Utils::String& imageFile, const Utils::URect<int>& area);
    // The system a particle file's loader makes; null when no loader serves the file.
    static ParticleSystem2D* create(const Utils::String& fileName);

    // Empty: false; the current file: true. Otherwise the image is dropped and
    // the file's loader rebuilds this system; false when there is no loader.
    bool setFileName(const Utils::String& fileName);

    // ---- Entity / Simple2D -------------------------------------------------
    // Remembers the node; in world mode the world-mode matrix follows it at once.
    void onAttached(Node* node) override;
    // Particles are laid out around the emitter: the anchor stays.
    void setAnchorPoint(const Math::Vector2&) override {}
    // Four vertices a live particle.
    u32 getVertexCount() const override { return m_nParticleCount * 4; }
    // The world-mode matrix, or the node's world matrix when positions follow the node.
    const Math::Matrix4* getWorldTransform() const override;
    // The whole image on every quad, its blend factors; the old image is
    // released when owned, the new one is owned.
    void setImage(TextureAtlas::IMAGE* image);
    using Simple2D::setImage;

    // ---- IParticleSystem2D -------------------------------------------------
    // Active, elapsed 0; live particles keep running.
    void start() override;
    // Inactive, elapsed = duration, emit counter 0; live particles run out.
    void stop() override;
    // Active, elapsed 0, every live particle removed at once.
    void resetSystem() override;

    // ---- TickableObject ----------------------------------------------------
    void tick(float fFrameTime) override;

    // ---- quota and drawing -------------------------------------------------
    // Nothing when unchanged; otherwise records and quads are reallocated and
    // the system restarts empty and active.
    void setQuota(u32 nQuota);
    u32 getQuota() const { return u32(m_Particles.size()); }
    u32 getParticleCount() const { return m_nParticleCount; }
    // The quads written this tick: the first getParticleCount() are live.
    const ParticleQuad2D* getQuads() const { return m_Quads.data(); }
    const SParticle& getParticle(u32 nIndex) const { return m_Particles[nIndex]; }
    // The matrix the pipeline transforms the quads with: the world-mode
    // matrix (node position and scale, no rotation) or the node's world matrix
    // when positions follow the node.
    const Math::Matrix4& getRenderMatrix() const;
    // The image's texture wants premultiplied vertex colours (set with the image).
    void setPremultipliedAlpha(bool bPremultiplied) { m_bPremultiplied = bPremultiplied; }
    bool isPremultipliedAlpha() const { return m_bPremultiplied; }

    // ---- state -------------------------------------------------------------
    bool isActive() const { return m_bActive; }
    float getElapsed() const { return m_fElapsed; }
    float getEmitCounter() const { return m_fEmitCounter; }
    float getDuration() const { return m_fDuration; }
    // Seconds of emission; -1 emits forever.
    void setDuration(float fDuration) { m_fDuration = fDuration; }
    bool isAutoRemove() const { return m_bAutoRemove; }
    // When the last particle dies the node leaves the scene and the scene's
    // reference is released at the end of the frame.
    void setAutoRemove(bool bAutoRemove) { m_bAutoRemove = bAutoRemove; }
    bool isPositionsFollowNode() const { return m_bFollowNode; }
    void setPositionsFollowNode(bool bFollow) { m_bFollowNode = bFollow; }

    // ---- emitter -----------------------------------------------------------
    u32 getEmitterMode() const { return m_nEmitterMode; }
    void setEmitterMode(u32 nMode) { m_nEmitterMode = nMode; }
    float getEmissionRate() const { return m_fEmissionRate; }
    void setEmissionRate(float fRate) { m_fEmissionRate = fRate; }
    void setSourcePosition(const Math::Vector2& position) { m_vSourcePosition = position; }
    void setPosVar(const Math::Vector2& variance) { m_vPosVar = variance; }
    void setAngle(float fDegrees) { m_fAngle = fDegrees; }
    void setAngleVar(float fDegrees) { m_fAngleVar = fDegrees; }
    void setLife(float fSeconds) { m_fLife = fSeconds; }
    void setLifeVar(float fSeconds) { m_fLifeVar = fSeconds; }
    const Math::Vector2& getSourcePosition() const { return m_vSourcePosition; }
    const Math::Vector2& getPosVar() const { return m_vPosVar; }
    float getAngle() const { return m_fAngle; }
    float getAngleVar() const { return m_fAngleVar; }
    float getLifeVar() const { return m_fLifeVar; }

    // Gravity mode.
    void setGravity(const Math::Vector2& gravity) { m_vGravity = gravity; }
    void setSpeed(float f) { m_fSpeed = f; }
    void setSpeedVar(float f) { m_fSpeedVar = f; }
    void setTangentialAccel(float f) { m_fTangentialAccel = f; }
    void setTangentialAccelVar(float f) { m_fTangentialAccelVar = f; }
    void setRadialAccel(float f) { m_fRadialAccel = f; }
    void setRadialAccelVar(float f) { m_fRadialAccelVar = f; }
    // Radius mode: the same storage as gravity, speed and tangential
    // acceleration. An end radius of -1 keeps the radius constant.
    void setStartRadius(float f) { m_vGravity.x = f; }
    void setStartRadiusVar(float f) { m_vGravity.y = f; }
    void setEndRadius(float f) { m_fSpeed = f; }
    void setEndRadiusVar(float f) { m_fSpeedVar = f; }
    void setRotatePerSecond(float fDegrees) { m_fTangentialAccel = fDegrees; }
    void setRotatePerSecondVar(float fDegrees) { m_fTangentialAccelVar = fDegrees; }
    const Math::Vector2& getGravity() const { return m_vGravity; }
    float getSpeed() const { return m_fSpeed; }
    float getSpeedVar() const { return m_fSpeedVar; }
    float getTangentialAccel() const { return m_fTangentialAccel; }
    float getTangentialAccelVar() const { return m_fTangentialAccelVar; }
    float getRadialAccel() const { return m_fRadialAccel; }
    float getRadialAccelVar() const { return m_fRadialAccelVar; }
    float getStartRadius() const { return m_vGravity.x; }
    float getStartRadiusVar() const { return m_vGravity.y; }
    float getEndRadius() const { return m_fSpeed; }
    float getEndRadiusVar() const { return m_fSpeedVar; }
    float getRotatePerSecond() const { return m_fTangentialAccel; }
    float getRotatePerSecondVar() const { return m_fTangentialAccelVar; }

    // Over life. An end size of -1 keeps the size constant.
    void setStartSize(float f) { m_fStartSize = f; }
    void setStartSizeVar(float f) { m_fStartSizeVar = f; }
    void setEndSize(float f) { m_fEndSize = f; }
    void setEndSizeVar(float f) { m_fEndSizeVar = f; }
    void setStartColor(const Math::ColourValue& c) { m_StartColour = c; }
    void setStartColorVar(const Math::ColourValue& c) { m_StartColourVar = c; }
    void setEndColor(const Math::ColourValue& c) { m_EndColour = c; }
    void setEndColorVar(const Math::ColourValue& c) { m_EndColourVar = c; }
    void setStartSpin(float fDegrees) { m_fStartSpin = fDegrees; }
    void setStartSpinVar(float fDegrees) { m_fStartSpinVar = fDegrees; }
    void setEndSpin(float fDegrees) { m_fEndSpin = fDegrees; }
    void setEndSpinVar(float fDegrees) { m_fEndSpinVar = fDegrees; }
    float getStartSize() const { return m_fStartSize; }
    float getStartSizeVar() const { return m_fStartSizeVar; }
    float getEndSize() const { return m_fEndSize; }
    float getEndSizeVar() const { return m_fEndSizeVar; }
    const Math::ColourValue& getStartColor() const { return m_StartColour; }
    const Math::ColourValue& getStartColorVar() const { return m_StartColourVar; }
    const Math::ColourValue& getEndColor() const { return m_EndColour; }
    const Math::ColourValue& getEndColorVar() const { return m_EndColourVar; }
    float getStartSpin() const { return m_fStartSpin; }
    float getStartSpinVar() const { return m_fStartSpinVar; }
    float getEndSpin() const { return m_fEndSpin; }
    float getEndSpinVar() const { return m_fEndSpinVar; }
    float getLife() const { return m_fLife; }

protected:
    ParticleSystem2D();
    ~ParticleSystem2D() override;

private:
    bool isRadiusMode() const { return m_nEmitterMode != MODE_GRAVITY; }
    void addParticle();
    void initParticle(SParticle& particle);
    // Moves a live particle on by dt; its quad is written at the particle index.
    void updateParticle(SParticle& particle, float dt, const Math::Vector2& currentPosition);
    void rebuildWorldModeMatrix(Node* node);
    // Texture coordinates of every quad from the image (none without one).
    void applyImageToQuads();
    // The quad's corners and colour into the four vertices of slot nIndex.
    void writeVertices(const ParticleQuad2D& quad, u32 nIndex);
    // The node leaves the scene; the scene's reference goes to the end-of-frame release.
    void removeOwnerNode();

    bool m_bActive = true;
    float m_fDuration = -1.0f;
    float m_fElapsed = 0.0f;
    Math::Vector2 m_vSourcePosition;
    Math::Vector2 m_vPosVar;
    float m_fAngle = 0.0f, m_fAngleVar = 0.0f;             // degrees
    u32 m_nEmitterMode = MODE_GRAVITY;
    Math::Vector2 m_vGravity;                               // radius mode: start radius, variance
    float m_fSpeed = 0.0f, m_fSpeedVar = 0.0f;              // radius mode: end radius, variance
    float m_fTangentialAccel = 0.0f, m_fTangentialAccelVar = 0.0f; // radius mode: degrees a second, variance
    float m_fRadialAccel = 0.0f, m_fRadialAccelVar = 0.0f;
    float m_fStartSize = 0.0f, m_fStartSizeVar = 0.0f;      // pixels
    float m_fEndSize = 64.0f, m_fEndSizeVar = 0.0f;
    float m_fLife = 1.0f, m_fLifeVar = 0.0f;                // seconds
    Math::ColourValue m_StartColour{0.0f, 0.0f, 0.0f, 0.0f};
    Math::ColourValue m_StartColourVar{0.0f, 0.0f, 0.0f, 0.0f};
    Math::ColourValue m_EndColour{1.0f, 1.0f, 1.0f, 1.0f};
    Math::ColourValue m_EndColourVar{0.0f, 0.0f, 0.0f, 0.0f};
    float m_fStartSpin = 0.0f, m_fStartSpinVar = 0.0f;      // degrees
    float m_fEndSpin = 0.0f, m_fEndSpinVar = 0.0f;
    std::vector<SParticle> m_Particles;                     // one record a quota slot
    std::vector<ParticleQuad2D> m_Quads;                    // one quad a quota slot
    u32 m_nParticleCount = 0;                               // the first count records are live
    float m_fEmissionRate = 1.0f;                           // particles a second
    float m_fEmitCounter = 0.0f;                            // seconds not yet spent on emission
    bool m_bFollowNode = false;                             // false: world mode
    bool m_bAutoRemove = false;
    bool m_bPremultiplied = false;
    u32 m_nParticleIndex = 0;                               // quads written this tick
    Math::Matrix4 m_WorldModeMatrix;
    Rd::RenderDevice* m_pDevice = nullptr;                  // packs the colours of this tick
};

} // namespace Core
