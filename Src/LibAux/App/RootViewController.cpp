#include "LibAux/App/aux_RootViewController.h"

#include "Engine/Runtime/core_Global.h"
#include "LibAux/Platform/aux_InfoDictionary.h"
#include "LibAux/Platform/aux_InterfaceOrientation.h"

namespace Aux {

RootViewController* RootViewController::Create()
{
    RootViewController* const controller = new RootViewController();
    controller->SetViewFrame(DefaultViewFrame());
    return controller;
}

bool RootViewController::shouldAutorotateToInterfaceOrientation(u32 orientation) const
{
    const char* const name = InterfaceOrientationName(orientation);
    return InfoDictionary::getInstance()->SupportsOrientation(Utils::String(name ? name : ""));
}

u32 RootViewController::supportedInterfaceOrientations() const
{
    static const struct
    {
        InterfaceOrientation orientation;
        u32 mask;
    } MASKS[] = {
        {ORIENTATION_LANDSCAPE_LEFT, MASK_LANDSCAPE_LEFT},
        {ORIENTATION_LANDSCAPE_RIGHT, MASK_LANDSCAPE_RIGHT},
        {ORIENTATION_PORTRAIT, MASK_PORTRAIT},
        {ORIENTATION_PORTRAIT_UPSIDE_DOWN, MASK_PORTRAIT_UPSIDE_DOWN},
    };
    const InfoDictionary* const info = InfoDictionary::getInstance();
    u32 mask = 0;
    for (const auto& entry : MASKS) {
        if (info->SupportsOrientation(Utils::String(InterfaceOrientationName(entry.orientation))))
            mask |= entry.mask;
    }
    return mask;
}

void RootViewController::willRotate()
{
    Core::__PTR_GLOBAL->bRotating = 1;
}

void RootViewController::didRotate()
{
    Core::__PTR_GLOBAL->bRotating = 0;
}

} // namespace Aux
