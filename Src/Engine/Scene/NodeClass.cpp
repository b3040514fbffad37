// "Core.Node": name, layer, initial visibility and the authored transform
// (content writes the local value and its initial copy).
#include "NodeClass.h"

#include <cmath>

#include "Engine/Scene/core_Node.h"
#include "Engine/Scene/core_SceneClasses.h"
#include "Tier0/Utils/util_Debug.h"

namespace Core {

bool IsStoredFinite(const Node& node, const char* szName, std::initializer_list<float> components)
{
    for (const float f : components) {
        if (!std::isfinite(f)) {
            Utils::LogError("Node [%s]: stored %s is not a finite number; the node keeps its own.",
                            node.getName().c_str(), szName);
            return false;
        }
    }
    return true;
}

FClass_Node::FClass_Node()
{
    setName(EngineClass<Node>::NAME);
    bind("Name",        &Node::getName, &Node::setName);
    bind("Layer",       &Node::getLayer, &Node::setLayer);
    bind("InitVisible", &Node::getInitVisible, &Node::setInitVisible);
    bind("Position",    &Node::getPosition, [](Node* n, const Math::Vector3& v) {
        if (IsStoredFinite(*n, "Position", {v.x, v.y, v.z})) { n->setPosition(v); n->setInitialPosition(v); } });
    bind("Orientation", &Node::getOrientation, [](Node* n, const Math::Quaternion& q) {
        if (IsStoredFinite(*n, "Orientation", {q.w, q.x, q.y, q.z})) { n->setOrientation(q); n->setInitialOrientation(q); } });
    bind("Scale",       &Node::getScale, [](Node* n, const Math::Vector3& v) {
        if (IsStoredFinite(*n, "Scale", {v.x, v.y, v.z})) { n->setScale(v); n->setInitialScale(v); } });
}

void FClass_Node::createInstance(CU::Component::CreateData* record)
{
    if (record)
        storeVisible(record, Node::create(nullptr, Utils::String()));
}

CU::FClass* EngineClass<Node>::newDescriptor()
{
    return new FClass_Node();
}

} // namespace Core
