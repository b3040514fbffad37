#pragma once
// "Vozurur.Sign": a help board or an NPC marker of the map. While the hero
// touches it, a speech bubble hangs under its node "lable": made on the first
// show from "object/what/help<type + 1>.obj" (boards) or
// "object/what/npc<type - 9>.obj" (markers), then only replayed; each show
// moves it in where it would hang past the edge of the camera's view.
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

    u32 m_nType = SIGN0; // "Type"

    // The bubble plays "onshow", made first when it is not there yet, moved
    // in from any edge of the view it would run past.
    void showBubble();
    // The bubble, when there is one, plays "onclose" and stays for the next show.
    void hideBubble();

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
