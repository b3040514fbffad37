#include "ActorFixtures.h"

namespace ActorFixtures {

int TestMsg::s_nAlive = 0;
int TestActor::s_nAlive = 0;
std::vector<std::string> TestActor::s_Journal;

} // namespace ActorFixtures
