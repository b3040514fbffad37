// "Core.Camera": the node's keys without "Scale", and the projection volume.
#include <cmath>

#include "Engine/Scene/core_Camera.h"
#include "Engine/Scene/core_SceneClasses.h"
#include "NodeClass.h"
#include "Tier0/Utils/util_Debug.h"

namespace Core {

namespace {

// A damaged file's camera volume must not divide by zero (a near plane of 0) or
// trip the projection's own checks (a negative far plane).
bool isStoredVolumeValue(const Node& node, const char* szName, float fValue, bool bInRange)
{
    if (std::isfinite(fValue) && bInRange)
        return true;
    Utils::LogError("Camera [%s]: stored %s [%f] is out of range; the camera keeps its own.",
                    node.getName().c_str(), szName, double(fValue));
    return false;
}

class FClass_Camera : public FClass_Node
{
public:
    FClass_Camera()
    {
        setName(EngineClass<Camera>::NAME);
        dropProperty("Scale"); // a stored scale reaches the camera's dynamic-value hook
        bind("NearPlane", &Camera::getNearPlane, [](Camera* c, float f) {
            if (isStoredVolumeValue(*c, "NearPlane", f, f > 0.0f)) c->setNearPlane(f); });
        bind("FarPlane",  &Camera::getFarPlane, [](Camera* c, float f) {
            if (isStoredVolumeValue(*c, "FarPlane", f, f >= 0.0f)) c->setFarPlane(f); });
        bind("FOV",       &Camera::getFov, [](Camera* c, float f) { // radians, as stored
            if (isStoredVolumeValue(*c, "FOV", f, f > 0.0f && f < Math::PI)) c->setFov(f); });
    }

    void createInstance(CU::Component::CreateData* record) override
    {
        if (record)
            storeVisible(record, Camera::create(ProjectionVolume::PT_PERSPECTIVE, nullptr, Utils::String()));
    }
};

} // namespace

CU::FClass* EngineClass<Camera>::newDescriptor()
{
    return new FClass_Camera();
}

} // namespace Core
