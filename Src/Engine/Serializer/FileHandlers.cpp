#include "Engine/Serializer/core_FileHandlers.h"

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

void RegisterFileHandlers()
{
    // One handler object per extension for the program's life.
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

    CU::LoaderRegistry* const registry = CU::LoaderRegistry::getInstance();
    registry->RegisterFileHandler("tex", &s_Texture);
    registry->RegisterFileHandler("sprt", &s_Sprite);
    registry->RegisterFileHandler("ptl2", &s_ParSys2);
    registry->RegisterFileHandler("ske2", &s_Ske2);
    registry->RegisterFileHandler("wnd", &s_Fui);
    registry->RegisterFileHandler("obj", &s_GameObj);
    registry->RegisterFileHandler("mat", &s_Mat);
    registry->RegisterFileHandler("mdl", &s_Mdl);
    registry->RegisterFileHandler("ptl3", &s_ParSys3);
    registry->RegisterFileHandler("tmap", &s_Level2D);
    registry->RegisterFileHandler("bmap", &s_Level3D);
}

} // namespace Core
