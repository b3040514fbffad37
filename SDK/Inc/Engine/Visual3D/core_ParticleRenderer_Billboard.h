#pragma once
// Draws a particle system's live particles as the billboards of one group,
// hung on a "BBG" node under the system's owner node. Every update feeds the
// group the live particles, one active billboard for each in order; the
// group draws their position, colour, size, rotation, tile and
// texture-animation phase straight from them. With trails on, a ribbon
// on a "RibbonTrail" node beside it keeps one chain per particle emitted
// since, following the particle's node.
#include "Engine/Visual3D/core_ParticleRenderer.h"
#include "Tier0/Math/math_Vector3.h"

namespace Core {

class BillboardGroup;
class Ribbon;

class ParticleRenderer_Billboard : public ParticleRenderer
{
public:
    static ParticleRenderer_Billboard* create();

    void setParticleSystem(ParticleSystem* system) override;
    void setMaterial(const Utils::String& name) override;
    Utils::String getMaterial() const override;
    void setTexture(const Utils::String& fileName) override;
    Utils::String getTexture() const override;
    void setQuota(u32 count) override;
    void attachToNode(Node* owner) override;
    void detach() override;
    void setSortEnabled(bool sort) override;
    bool getSortEnabled() const;
    void setDefaultWidth(float width) override;
    void setDefaultHeight(float height) override;
    void setDefaultRotation(float rotation) override;
    void setLocalSpace(bool localSpace) override;
    void setDistortionStrength(float strength) override;
    float getDistortionStrength() const override;
    void onParticleEmitted(Particle* particle) override;
    void onParticleExpired(Particle* particle) override;
    void expireAll() override;
    void update() override;

    // On: a ribbon with texture coordinates, sized and attached like the
    // group. Off: the ribbon goes. The current state again changes nothing.
    void setTrailEnabled(bool enabled) override;
    bool getTrailEnabled() const override { return m_pRibbon != nullptr; }
    // The trail setters do nothing without trails; the getters read 0, the
    // empty string, and the particles' own texture.
    void setTrailLength(float length) override;
    float getTrailLength() const override;
    // n + 2 ribbon elements.
    void setTrailSubdivision(u32 n) override;
    u32 getTrailSubdivision() const override;
    void setTrailMaterial(const Utils::String& name) override;
    Utils::String getTrailMaterial() const override;
    void setTrailTexture(const Utils::String& fileName) override;
    Utils::String getTrailTexture() const override;
    // Ribbons facing the camera; false without trails.
    void setTrailSprite(bool faceCamera);
    bool getTrailSprite() const;

    // Held by the group: written as given, except the origin, which the group checks.
    void setBillboardType(u32 type);
    u32 getBillboardType() const;
    void setBillboardOrigin(u32 origin);
    u32 getBillboardOrigin() const;
    void setCommonDirection(const Math::Vector3& direction);
    const Math::Vector3& getCommonDirection() const;
    void setUpDirection(const Math::Vector3& up);
    const Math::Vector3& getUpDirection() const;

    void setTileRowCount(u32 rows);
    void setTileColCount(u32 cols);
    u32 getTileRowCount() const;
    u32 getTileColCount() const;

    BillboardGroup* getBillboardGroup() const { return m_pGroup; }
    Node* getBillboardNode() const { return m_pBillboardNode; }
    Ribbon* getRibbon() const { return m_pRibbon; }
    Node* getTrailNode() const { return m_pTrailNode; }

    // Handed to each new trail chain; kept with trails off.
    float m_fTrailWidthStart = 1.0f;
    float m_fTrailWidthEnd = 1.0f;
    float m_fTrailTTL = 0.5f; // seconds

protected:
    ParticleRenderer_Billboard();
    // Switches trails off, then releases the "BBG" node, which releases the group.
    ~ParticleRenderer_Billboard() override;

private:
    // The chain's node when the ribbon follows this particle, else null.
    Node* trackedNode(const Particle* particle) const;

    BillboardGroup* m_pGroup = nullptr; // held by the "BBG" node
    Node* m_pBillboardNode = nullptr;   // one reference
    Ribbon* m_pRibbon = nullptr;        // held by the "RibbonTrail" node
    Node* m_pTrailNode = nullptr;       // one reference
};

} // namespace Core
