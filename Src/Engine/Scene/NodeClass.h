#pragma once
// The node's descriptor, base of the descriptors of game objects and cameras.
#include "Classes/VisibleInstance.h"

namespace Core {

class Node;

class FClass_Node : public VisibleInstanceClass<CU::FCComponent>
{
public:
    FClass_Node();
    // A node at the origin with no parent and no name, then the values.
    void createInstance(CU::Component::CreateData* record) override;
};

// A damaged file's NaN or infinity would spread through every derived transform.
bool IsStoredFinite(const Node& node, const char* szName, std::initializer_list<float> components);

} // namespace Core
