#pragma once
// The render device's resource observer that the start-up installs: every
// texture made or loaded from then on samples nearest-neighbour, so the
// game's pixel art stays sharp. Textures made before keep their filter.
#include "Tier0/Resource/base_ResourceManager.h"

class MyResDelegate : public Base::BaseResourceManager::Delegate
{
public:
    static MyResDelegate* getInstance();

    void OnResourceCreated(Base::Resource* resource) override;
};
