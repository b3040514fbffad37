#include "Scene/SceneBillboards.h"

#include "Engine/Scene/core_Node.h"
#include "Engine/Visual3D/core_BillboardGroup.h"

namespace Core {

namespace SceneBillboards {

BillboardGroup* CreateGroup(const Utils::String& materialName)
{
    BillboardGroup* const group = BillboardGroup::create(1);
    group->setTexture(materialName);
    return group;
}

void Attach(Node* node, BillboardGroup* group)
{
    node->attachObject(group);
}

void Clear(BillboardGroup* group)
{
    group->clearBillboards();
}

bool Add(BillboardGroup* group, const Math::Vector3& position, const Math::ColourValue& colour, float fSize)
{
    Billboard* const billboard = group->addBillboard(position);
    if (!billboard)
        return false;
    billboard->m_bOwnSize = true;
    billboard->m_fWidth = fSize;
    billboard->m_fHeight = fSize;
    billboard->setColor(colour);
    return true;
}

} // namespace SceneBillboards

} // namespace Core
