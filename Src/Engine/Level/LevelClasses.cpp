#include "Engine/Level/core_LevelClasses.h"

#include "Engine/Classes/core_TiledMapDescriptors.h"
#include "Engine/Level/core_IsoTiledLayer.h"
#include "Engine/Level/core_OrthoTiledLayer.h"
#include "Engine/Level/core_TiledMap.h"
#include "Engine/Level/core_TiledMapLayer.h"

namespace Core {

CU::FClass* EngineClass<TiledMap>::newDescriptor() { return new TiledMapDescriptor<TiledMap>(); }
CU::FClass* EngineClass<TiledMapLayer>::newDescriptor() { return new TiledMapLayerDescriptor<TiledMapLayer>(); }
CU::FClass* EngineClass<OrthoTiledLayer>::newDescriptor()
{
    return new OrthoTiledLayerDescriptor<TiledMapLayer, OrthoTiledLayer>();
}
CU::FClass* EngineClass<IsoTiledLayer>::newDescriptor()
{
    return new IsoTiledLayerDescriptor<TiledMapLayer, IsoTiledLayer>();
}

} // namespace Core
