#include "SceneBillboards.h"

namespace Core {

namespace SceneBillboards {

// Billboard groups are not part of the engine yet: no group is ever made, so
// the scene's billboard tree stays empty.
BillboardGroup* CreateGroup(const Utils::String&)
{
    return nullptr;
}

void Attach(Node*, BillboardGroup*)
{
}

void Clear(BillboardGroup*)
{
}

bool Add(BillboardGroup*, const Math::Vector3&, const Math::ColourValue&, float)
{
    return false;
}

} // namespace SceneBillboards

} // namespace Core
