#include "Engine/Serializer/core_FileHandlers.h"

#include <vector>

#include "Component/cu_LoaderRegistry.h"
#include "Engine/Render2D/core_Tx2DLoader.h"
#include "Engine/Serializer/core_FuiLoader.h"
#include "Engine/Serializer/core_GameObjLoader.h"
#include "Engine/Serializer/core_Level2DLoader.h"
#include "Engine/Serializer/core_Level3DLoader.h"
#include "Engine/Serializer/core_MaterialLoader.h"
#include "Engine/Serializer/core_ModelLoader.h"
#include "Engine/Serializer/core_SpriteLoader.h"
#include "Engine/Serializer/core_ParSys2dLoader.h"
#include "Engine/Serializer/core_ParSys3dLoader.h"
#include "Engine/Serializer/core_Ske2dLoader.h"

namespace Core {

CU::IObjectLoader* TextureHandler::load(const Utils::String& fileName)
{
    // No file is opened here: the picture comes from the texture atlas.
    Tx2DLoader* const loader = new Tx2DLoader();
    loader->setFile(fileName);
    return loader;
}

CU::IObjectLoader* SpriteHandler::createLoader()
{
    return new SpriteLoader();
}

CU::IObjectLoader* ParSys2Handler::createLoader()
{
    return new ParSys2dLoader();
}

CU::IObjectLoader* Ske2Handler::createLoader()
{
    return new Ske2dLoader();
}

CU::IObjectLoader* FuiHandler::createLoader()
{
    return new FuiLoader();
}

CU::IObjectLoader* GameObjHandler::createLoader()
{
    return new GameObjLoader();
}

CU::IObjectLoader* MatHandler::createLoader()
{
    return new MaterialLoader();
}

CU::IObjectLoader* MdlHandler::createLoader()
{
    return new ModelLoader();
}

CU::IObjectLoader* ParSys3Handler::createLoader()
{
    return new ParSys3dLoader();
}

CU::IObjectLoader* Level2DHandler::createLoader()
{
    return new Level2DLoader();
}

CU::IObjectLoader* Level3DHandler::createLoader()
{
    return new Level3DLoader();
}

namespace {

struct HandlerEntry
{
    const char* m_pExtension;
    CU::IFileHandler* m_pHandler;
};

// One handler object per extension for the program's life, in registration order.
const std::vector<HandlerEntry>& EngineHandlers()
{
    static TextureHandler s_Texture;
    static SpriteHandler s_Sprite;
    static ParSys2Handler s_ParSys2;
    static Ske2Handler s_Ske2;
    static FuiHandler s_Fui;
    static GameObjHandler s_GameObj;
    static MatHandler s_Mat;
    static MdlHandler s_Mdl;
    static ParSys3Handler s_ParSys3;
    static Level2DHandler s_Level2D;
    static Level3DHandler s_Level3D;
    static const std::vector<HandlerEntry> s_Entries{
        {"tex", &s_Texture}, {"sprt", &s_Sprite}, {"ptl2", &s_ParSys2}, {"ske2", &s_Ske2},
        {"wnd", &s_Fui},     {"obj", &s_GameObj}, {"mat", &s_Mat},      {"mdl", &s_Mdl},
        {"ptl3", &s_ParSys3}, {"tmap", &s_Level2D}, {"bmap", &s_Level3D},
    };
    return s_Entries;
}

} // namespace

void RegisterFileHandlers()
{
    CU::LoaderRegistry* const registry = CU::LoaderRegistry::getInstance();
    for (const HandlerEntry& entry : EngineHandlers())
        registry->RegisterFileHandler(entry.m_pExtension, entry.m_pHandler);
}

void UnregisterFileHandlers()
{
    CU::LoaderRegistry* const registry = CU::LoaderRegistry::getInstance();
    for (const HandlerEntry& entry : EngineHandlers())
        registry->UnregisterFileHandler(entry.m_pExtension, entry.m_pHandler);
}

} // namespace Core
