#pragma once
// The mark window designers put on controls that must not sit under a banner:
// when a banner is shown the banner-ad loader moves the marked node once, by
// the banner's height, and leaves its children to move with it. Content names
// the class "Aux.AdInfluence"; the window loader adds it to older windows'
// controls stored with "InfluencedByAd".
#include "Component/cu_Class.h"
#include "Component/cu_Component.h"

namespace Aux {

class AdInfluence : public CU::Component
{
public:
    static const char* const CLASS_NAME; // "Aux.AdInfluence"

    // One reference for the caller; its class stays null until the class is registered.
    static AdInfluence* create();

    // A banner shown already moves the new mark's node (and every other
    // unmoved mark of the visible windows).
    void onInitialize() override;

    // Set once the loader has moved the node; never cleared.
    bool IsMoved() const { return m_bMoved; }
    void SetMoved() { m_bMoved = true; }

protected:
    AdInfluence();
    ~AdInfluence() override = default;

private:
    bool m_bMoved = false;
};

// "Aux.AdInfluence": no properties.
class FClass_AdInfluence : public CU::FClass
{
public:
    FClass_AdInfluence();
    void createInstance(CU::Component::CreateData* record) override;
};

// Registers "Aux.AdInfluence" under "CU.Component" unless the class service
// knows the name already; the class registered under the name, or null.
CU::FClass* RegisterAdInfluenceClass();

} // namespace Aux
