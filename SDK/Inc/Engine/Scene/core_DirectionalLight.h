#pragma once
// A light shining along its node's local y axis.
#include "Engine/Scene/core_LightEntity.h"

namespace Core {

class DirectionalLight : public LightEntity
{
public:
    // A white light holding one reference.
    static DirectionalLight* create();

    // The owner's derived orientation applied to (0, 1, 0); (0, 1, 0) without an owner.
    Math::Vector3 getDirection() const;

protected:
    DirectionalLight();
    ~DirectionalLight() override = default;
};

} // namespace Core
