#pragma once
// Draws a particle system's live particles as the billboards of one group,
// hung on a "BBG" node under the system's owner node. Every update pairs live
// particles with active billboards in order and copies position, colour,
// size, rotation, tile and texture-animation phase.
#include "Engine/Visual3D/core_ParticleRenderer.h"

namespace Core {

class BillboardGroup;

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
    void update() override;

    void setTileRowCount(u32 rows);
    void setTileColCount(u32 cols);
    u32 getTileRowCount() const;
    u32 getTileColCount() const;

    BillboardGroup* getBillboardGroup() const { return m_pGroup; }
    Node* getBillboardNode() const { return m_pBillboardNode; }

protected:
    ParticleRenderer_Billboard();
    // Releases the "BBG" node, which releases the group.
    ~ParticleRenderer_Billboard() override;

private:
    BillboardGroup* m_pGroup = nullptr; // held by the "BBG" node
    Node* m_pBillboardNode = nullptr;   // one reference
};

} // namespace Core
