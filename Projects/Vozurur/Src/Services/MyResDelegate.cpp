#include "Vozurur/Services/voz_MyResDelegate.h"

#include "RenderDevice/rd_Texture.h"

MyResDelegate* MyResDelegate::getInstance()
{
    static MyResDelegate s_Delegate;
    return &s_Delegate;
}

void MyResDelegate::OnResourceCreated(Base::Resource* resource)
{
    const Base::Resource::ResourceDesc* const desc = resource ? resource->GetResourceDesc() : nullptr;
    if (!desc || desc->GetTypeId() != Rd::RESOURCE_TEXTURE)
        return;
    if (Rd::Texture* const texture = dynamic_cast<Rd::Texture*>(resource))
        texture->SetFilterMode(Rd::FILTER_NEAREST_NEAREST_NEAREST);
}
