#pragma once
// "Vozurur.Sign": a help board or an NPC marker of the map.
#include "Engine/Actor/core_Actor.h"
#include "Vozurur/Classes/voz_GameClass.h"

namespace Vozurur {

class Sign : public Core::Actor
{
public:
    static constexpr const char* CLASS_NAME = "Vozurur.Sign";

    // The kinds, as property "Type" stores them.
    enum Type : u32
    {
        SIGN0 = 0, // help boards "Sign0" to "Sign9": 0 to 9
        SIGN9 = 9,
        NPC1 = 10, // NPC markers "Npc1" to "Npc3": 10 to 12
        NPC2 = 11,
        NPC3 = 12,
    };

    // One reference for the caller.
    static Sign* Create();

    // The speech bubble while the hero stands at the sign; nothing to show
    // until the stage objects draw it.
    void showBubble() {}
    void hideBubble() {}

    u32 m_nType = SIGN0; // "Type"

protected:
    Sign();
    ~Sign() override = default;
};

// "Type" (u32) with the choices "Sign0" ... "Sign9", "Npc1" ... "Npc3".
class FClass_Sign : public GameClass<Sign>
{
public:
    FClass_Sign();
    // Empties the list, then the kinds' names in value order.
    void getTypeNames(CU::Component* component, std::vector<Utils::String>& names) const;
};

} // namespace Vozurur
