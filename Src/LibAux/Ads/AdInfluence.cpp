#include "LibAux/Ads/aux_AdInfluence.h"

#include "Component/cu_ComponentService.h"
#include "Engine/Runtime/core_Global.h"
#include "LibAux/Ads/aux_AdBannerLoader.h"

namespace Aux {

const char* const AdInfluence::CLASS_NAME = "Aux.AdInfluence";

AdInfluence* AdInfluence::create()
{
    return new AdInfluence();
}

AdInfluence::AdInfluence()
{
    setClass(Utils::String(CLASS_NAME));
}

void AdInfluence::onInitialize()
{
    AdBannerLoader* const loader = AdBannerLoader::getInstance();
    if (loader->IsShown())
        loader->SetVisible(true);
}

FClass_AdInfluence::FClass_AdInfluence()
{
    setName(Utils::String(AdInfluence::CLASS_NAME));
}

void FClass_AdInfluence::createInstance(CU::Component::CreateData* record)
{
    storeInstance(record, AdInfluence::create());
}

CU::FClass* RegisterAdInfluenceClass()
{
    CU::ComponentService* const service =
        Core::__PTR_GLOBAL->pClassService ? Core::__PTR_GLOBAL->pClassService : CU::ComponentService::getInstance();
    if (CU::FClass* const known = service->FindClass(Utils::String(AdInfluence::CLASS_NAME)))
        return known;
    return service->Register<FClass_AdInfluence>(Utils::String("CU.Component"));
}

} // namespace Aux
