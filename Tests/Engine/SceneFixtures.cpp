#include "SceneFixtures.h"

namespace SceneFixtures {

int TestAnimation::s_nAlive = 0;
int TestEntity::s_nAlive = 0;

} // namespace SceneFixtures
