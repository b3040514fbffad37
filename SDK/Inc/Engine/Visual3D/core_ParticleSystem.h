#pragma once
// A 3D particle effect: a geometry entity and a tickable object that owns a
// fixed pool of particles and simulates them in fixed steps. Its behaviour
// comes from its components: emitters and affectors in the order they were
// added, and one renderer that draws the live particles. Particles are
// preallocated and only move between the active and the free list, so a warm
// frame allocates nothing. Both lists are arrays of record pointers reserved
// to the pool's size: a step walks consecutive pointers into one block of
// records.
#include <cstddef>
#include <vector>

#include "Engine/Geometry/core_GeomEntity.h"
#include "Engine/Scene/core_TickableObject.h"
#include "Engine/Visual3D/core_RecordList.h"
#include "Engine/Visual3D/core_RecordQueue.h"

namespace Core {

class Particle;
class ParticleAffector;
class ParticleAffector_Color;
class ParticleEmitter;
class ParticleRenderer;

class ParticleSystem : public GeomEntity, public TickableObject
{
public:
    // Valid until the next step, reset or pool rebuild.
    typedef RecordList<Particle> ParticleList;

    static constexpr float DEFAULT_STEP_LENGTH = 0.01f;
    // Four times what one billboard group can draw.
    static constexpr u32 MAX_QUOTA = 65536;

    // A new system with one reference, already on the engine's tick list.
    static ParticleSystem* create();

    // Recorded only when it differs from the pool size; the pool (and the
    // effect) is rebuilt at the next tick. Above MAX_QUOTA: logged, MAX_QUOTA.
    void setQuota(u32 quota);
    u32 getQuota() const { return m_nQuota; }
    u32 getPoolSize() const { return u32(m_Pool.size()); }
    void setLocalSpace(bool localSpace);
    bool getLocalSpace() const { return m_bLocalSpace; }
    void setDistortionStrength(float strength);
    float getDistortionStrength() const { return m_fDistortionStrength; }

    // Adds the renderer as a component (replacing the current one); null is ignored.
    void setRenderer(ParticleRenderer* renderer);
    ParticleRenderer* getRenderer() const { return m_pRenderer; }
    ParticleEmitter* getEmitter(u32 index) const { return index < m_Emitters.size() ? m_Emitters[index] : nullptr; }
    ParticleAffector* getAffector(u32 index) const { return index < m_Affectors.size() ? m_Affectors[index] : nullptr; }
    u32 getEmitterCount() const { return u32(m_Emitters.size()); }
    u32 getAffectorCount() const { return u32(m_Affectors.size()); }
    void removeEmitter(ParticleEmitter* emitter, bool release);
    void removeAffector(ParticleAffector* affector, bool release);
    // The first enabled colour affector, or null.
    ParticleAffector_Color* findColourAffector() const;

    // Restarts every emitter, resets every affector, expires every live particle.
    void resetSystem();

    ParticleList getActiveParticles() const { return ParticleList(m_Active.data(), m_Active.data() + m_Active.size()); }
    ParticleList getFreeParticles() const { return m_Free.list(); }
    u32 getActiveCount() const { return u32(m_Active.size()); }
    float getAccumulator() const { return m_fAccumulator; }

    // The fixed steps the frame time pays for, then one renderer update.
    void tick(float dt) override;

    const Math::AABB& getBoundingBox() override { return m_LocalBox; }
    bool isCullable() const override { return false; }
    void onAttached(Node* node) override;
    void onDetached() override;
    void setVisible(bool visible) override;

    Utils::String m_Name;
    float m_StepLength = DEFAULT_STEP_LENGTH; // seconds; 0 or less runs the default
    float m_DefaultSize[3] = {0.1f, 0.1f, 0.0f}; // billboard width, height, rotation handed to the renderer

protected:
    ParticleSystem();
    ~ParticleSystem() override;

    void onComponentAdded(CU::Component* component) override;
    void onComponentRemoved(CU::Component* component) override;

private:
    void setupRenderer();
    void resizePool(u32 quota);
    void deletePool();
    void expire(float dt);
    void affect(float dt);
    void move(float dt);
    void emit(float dt);
    Particle* allocateParticle();
    void toWorldSpace(Particle* particle) const;

    bool m_bLocalSpace = false;
    float m_fDistortionStrength = 0.005f;
    u32 m_nQuota = 10;
    ParticleRenderer* m_pRenderer = nullptr; // the component list holds it
    bool m_bRendererNeedsSetup = true;
    float m_fAccumulator = 0.0f;
    Particle* m_pPoolBlock = nullptr; // the pool's records, one allocation
    std::vector<Particle*> m_Pool;    // the records in the block, in order
    std::vector<Particle*> m_Active; // live, in emission order
    RecordQueue<Particle> m_Free;    // first in, first out
    std::vector<ParticleEmitter*> m_Emitters;   // views of the component list
    std::vector<ParticleAffector*> m_Affectors; // views of the component list
};

} // namespace Core
