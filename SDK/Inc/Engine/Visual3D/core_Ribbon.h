#pragma once
// Fading trails behind moving scene nodes: each tracked node owns one chain of
// a hidden surface chain, on which the ribbon lays elements one element length
// apart along the node's path, keeps the trail's total length by pulling the
// oldest element forward, narrows or widens the strip from head to tail, lays
// the texture coordinate along it and fades the colours over time. The
// billboard particle renderer keeps one chain per particle.
#include <vector>

#include "Engine/Geometry/core_GeomEntity.h"
#include "Tier0/Math/math_ColourValue.h"
#include "Tier0/Math/math_Vector3.h"

namespace Core {

class SurfaceChain;

class Ribbon : public GeomEntity
{
public:
    static constexpr u32 NO_CHAIN = 0xFFFFFFFFu;
    static const char* const DEFAULT_MATERIAL; // "ribbon"
    static const char* const DEFAULT_TEXTURE;  // "core/white.tex"

    // A new ribbon with one reference: one chain of 20 elements over 2.0 units,
    // facing the camera.
    static Ribbon* create();

    void setMaterial(const Utils::String& name);
    const Utils::String& getMaterialName() const;
    void setTexture(const Utils::String& fileName);
    Utils::String getTextureName() const;

    // Widened toward the camera when set, along each node's z axis otherwise.
    void setFaceCamera(bool faceCamera);
    bool getFaceCamera() const { return m_bFaceCamera; }
    void setMaxElements(u32 n);
    u32 getMaxElements() const;
    void setTrailLength(float length);
    float getTrailLength() const { return m_fTrailLength; }
    // Trail length / (maximum elements - 2), at least one element's worth.
    float getElementLength() const { return m_fElementLength; }
    void setNumberOfChains(u32 n);
    u32 getNumberOfChains() const { return u32(m_Nodes.size()); }
    void setUseTexCoords(bool use);
    // The along-trail coordinate in u when set, in v when clear.
    void setTexCoordAlongU(bool alongU);

    // The first chain without a node, or NO_CHAIN.
    u32 findFreeChain() const;
    // The node gets the first free chain, its trail starting where it stands;
    // NO_CHAIN when every chain is taken. The node is not owned and must stay
    // alive until removeNode.
    u32 addNode(Node* node);
    // The node's chain is reset where the node stands and freed; NO_CHAIN
    // when the node is not tracked.
    u32 removeNode(Node* node);
    Node* getTrackedNode(u32 chain) const { return chain < m_Nodes.size() ? m_Nodes[chain] : nullptr; }

    // Both trails at the tracked node: two elements where it stands.
    void resetTrail(u32 chain);
    void resetAllTrails();

    SurfaceChain* getChain() const { return m_pChain; }

    void prepareRender() override;
    bool isCullable() const override { return false; }

    // Per chain, written directly by clients (the particle renderer).
    std::vector<Math::ColourValue> m_StartColours;
    std::vector<Math::ColourValue> m_EndColours;
    std::vector<float> m_StartWidths;
    std::vector<float> m_EndWidths;
    std::vector<float> m_TimesToLive; // seconds; 0 or less: no fade

protected:
    Ribbon();
    ~Ribbon() override;

private:
    void updateElementLength();
    float worldScale() const;
    void updateTrail(u32 chain, float scale, float dt);
    void fadeColours(u32 chain, float dt);
    void updateWidthsAndTexCoords(u32 chain, float scale);

    SurfaceChain* m_pChain = nullptr; // one reference
    bool m_bFaceCamera = true;
    std::vector<Node*> m_Nodes; // per chain, not owned; null for a free chain
    float m_fTrailLength = 2.0f;
    float m_fElementLength = 0.0f;
    float m_fSquaredElementLength = 0.0f;
    float m_fInvTrailLength = 0.5f;
    std::vector<Math::Vector3> m_LastPositions;
    std::vector<Math::Vector3> m_LastZAxes;
};

} // namespace Core
