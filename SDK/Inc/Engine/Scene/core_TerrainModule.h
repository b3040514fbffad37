#pragma once
// The terrain hook of a 3D scene: updated once per frame after the scene has
// queued its renderables. No part of the engine registers terrains, so its
// update has nothing to do.
#include "Tier0/Utils/util_RefCount.h"

namespace Core {

class cTerrainModule : public Utils::RefCount
{
public:
    // One reference for the caller.
    static cTerrainModule* create() { return new cTerrainModule(); }

    // Reserved slots: nothing calls them.
    virtual void reserved0() {}
    virtual void reserved1() {}
    virtual void reserved2() {}
    // Updates the registered terrains (there are none).
    virtual void update() {}

protected:
    cTerrainModule() = default;
    ~cTerrainModule() override = default;
};

} // namespace Core
