#pragma once
// A player's hands on the hero's keys (A and D to walk, space to jump, J to
// swing): each frame the keys it wants held, the others let go, with a key
// event only where a key changes.
//
//   HoldHeroKeys(m_Held, keys, [this](SDL_Scancode key) { KeyDown(key); },
//                [this](SDL_Scancode key) { KeyUp(key); });
#include <SDL.h>

#include <utility>

#include "HeroMotion.h"

namespace ShippedGame {

template <class Down, class Up> void HoldHeroKeys(HeroKeys& held, const HeroKeys& keys, Down down, Up up)
{
    const std::pair<bool HeroKeys::*, SDL_Scancode> map[] = {{&HeroKeys::bLeft, SDL_SCANCODE_A},
                                                             {&HeroKeys::bRight, SDL_SCANCODE_D},
                                                             {&HeroKeys::bJump, SDL_SCANCODE_SPACE},
                                                             {&HeroKeys::bAttack, SDL_SCANCODE_J}};
    for (const auto& key : map) {
        if (keys.*key.first && !(held.*key.first))
            down(key.second);
        else if (!(keys.*key.first) && held.*key.first)
            up(key.second);
    }
    held = keys;
}

} // namespace ShippedGame
