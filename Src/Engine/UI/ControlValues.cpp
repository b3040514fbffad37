#include "ControlValues.h"

#include <cmath>

#include "Engine/Scene/core_Node.h"
#include "Engine/UI/core_FuiView.h"
#include "Tier0/Math/math_Quaternion.h"
#include "Tier0/Utils/util_Debug.h"

namespace Core {
namespace ControlValues {

namespace {

const float DEGREES_PER_RADIAN = 57.295776f;
const float RADIANS_PER_DEGREE = 0.017453292f;

} // namespace

bool IsStoredFinite(const Node& node, const char* szName, std::initializer_list<float> components)
{
    for (const float f : components) {
        if (!std::isfinite(f)) {
            Utils::LogError("Control [%s]: stored %s is not a finite number; the control keeps its own.",
                            node.getName().c_str(), szName);
            return false;
        }
    }
    return true;
}

Math::Vector2 GetPos(Node* node)
{
    const Math::Vector3& position = node->getPosition();
    return Math::Vector2(position.x, position.y);
}

namespace {

void Place(Node* node, const Math::Vector2& pos, float z)
{
    if (!IsStoredFinite(*node, "Pos", {pos.x, pos.y}))
        return;
    const Math::Vector3 position(pos.x, pos.y, z);
    node->setPosition(position);
    node->setInitialPosition(position);
}

} // namespace

void SetPos(Node* node, const Math::Vector2& pos)
{
    Place(node, pos, 0.0f);
}

void SetPosKeepingDepth(Node* node, const Math::Vector2& pos)
{
    Place(node, pos, node->getPosition().z);
}

float GetRot(Node* node)
{
    float fAngle = 0.0f;
    Math::Vector3 axis;
    node->getOrientation().toAngleAxis(fAngle, axis);
    return axis.z * fAngle * DEGREES_PER_RADIAN;
}

void SetRot(Node* node, const float& fDegrees)
{
    if (!IsStoredFinite(*node, "Rot", {fDegrees}))
        return;
    const Math::Quaternion orientation(fDegrees * RADIANS_PER_DEGREE, Math::Vector3::UNIT_Z);
    node->setOrientation(orientation);
    node->setInitialOrientation(orientation);
}

void SetViewSize(FuiView* view, const Utils::Dim<float>& size)
{
    if (!IsStoredFinite(*view, "Size", {size.width, size.height}))
        return;
    if (size.width < 0.0f || size.height < 0.0f) {
        Utils::LogError("Control [%s]: stored Size (%f, %f) is negative; the view keeps its own.",
                        view->getName().c_str(), double(size.width), double(size.height));
        return;
    }
    view->Resize(size);
}

} // namespace ControlValues
} // namespace Core
