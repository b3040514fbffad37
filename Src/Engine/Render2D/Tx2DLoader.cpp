#include "Engine/Render2D/core_Tx2DLoader.h"

#include "Component/cu_ComponentService.h"
#include "Component/cu_ValueSet.h"
#include "Engine/Runtime/core_Global.h"

namespace Core {

Tx2DLoader::Tx2DLoader() : CU::IObjectLoader(Utils::String("tx2d")) {}

Tx2DLoader::~Tx2DLoader()
{
    TextureAtlas::getInstance()->ReleaseImage(m_pImage);
    m_pImage = nullptr;
}

void Tx2DLoader::setFile(const Utils::String& fileName)
{
    TextureAtlas* const atlas = TextureAtlas::getInstance();
    atlas->ReleaseImage(m_pImage);
    m_pImage = atlas->GetImage(fileName, Utils::URect<int>());
    setFileName(fileName);
}

bool Tx2DLoader::read(Vfs::DataStream&)
{
    return true;
}

CU::Component* Tx2DLoader::createInstance()
{
    const CU::ComponentService* const service = __PTR_GLOBAL->pClassService;
    if (!service)
        return nullptr;
    // The sprite class makes the sprite over the whole picture from its
    // "FileName", as for a sprite stored in a level.
    CU::IValueSet values;
    values.add(Utils::String("FileName"), m_pImage ? m_pImage->m_FileName : getFileName());
    CU::Component* const sprite = service->CreateObject(Utils::String("Core.Sprite"), &values);
    if (sprite)
        sprite->onLoadedFrom(this);
    return sprite;
}

} // namespace Core
