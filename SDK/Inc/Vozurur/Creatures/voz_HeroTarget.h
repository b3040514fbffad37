#pragma once
// The running stage's hero as the monsters see it: its physics character
// (whose position they aim at and measure ranges from) and whether it lives.
namespace Phys {
class Character2D;
}

namespace Core {
class Node;
}

namespace Vozurur {

// The physics character of the game mode's hero, or null when there is no
// hero or it has no character controller that made one.
Phys::Character2D* HeroCharacter();
// The game mode's hero's node (its object), or null.
Core::Node* HeroNode();
// The hero data's current hit points are not 0.
bool HeroIsAlive();

} // namespace Vozurur
