#pragma once
// The engine's content file handlers, one per extension, each making the loader
// of its format. RegisterFileHandlers registers them with the loader registry
// once, in this order:
//
//   ext    handler          open mode  loader
//   tex    TextureHandler   -          texture through the texture atlas (Tx2DLoader)
//   sprt   SpriteHandler    1 (text)   sprite files (SpriteLoader)
//   ptl2   ParSys2Handler   1 (text)   2D particle files (ParSys2dLoader)
//   ske2   Ske2Handler      1 (text)   2D skeleton files (Ske2dLoader)
//   wnd    FuiHandler       4          window files
//   obj    GameObjHandler   4          game-object files (GameObjLoader)
//   mat    MatHandler       4          material files (MaterialLoader)
//   mdl    MdlHandler       4          model files (ModelLoader)
//   ptl3   ParSys3Handler   4          3D particle files (ParSys3dLoader)
//   tmap   Level2DHandler   4          tiled maps (Level2DLoader)
//   bmap   Level3DHandler   4          3D levels (Level3DLoader)
//
// An extension that already has a handler keeps it.
#include "Component/cu_FileHandler.h"

namespace Core {

class TextureHandler : public CU::IFileHandler
{
public:
    // A Tx2DLoader holding the atlas's picture of that name (null picture
    // when there is none); no file is read here.
    CU::IObjectLoader* load(const Utils::String& fileName) override;
};

class SpriteHandler : public CU::IFileHandler
{
public:
    u32 getOpenMode() const override { return OPEN_MODE_TEXT; }
    CU::IObjectLoader* createLoader() override;
};

class ParSys2Handler : public CU::IFileHandler
{
public:
    u32 getOpenMode() const override { return OPEN_MODE_TEXT; }
    CU::IObjectLoader* createLoader() override;
};

class Ske2Handler : public CU::IFileHandler
{
public:
    u32 getOpenMode() const override { return OPEN_MODE_TEXT; }
    CU::IObjectLoader* createLoader() override;
};

class FuiHandler : public CU::IFileHandler
{
public:
    CU::IObjectLoader* createLoader() override;
};

class GameObjHandler : public CU::IFileHandler
{
public:
    CU::IObjectLoader* createLoader() override;
};

class MatHandler : public CU::IFileHandler
{
public:
    CU::IObjectLoader* createLoader() override;
};

class MdlHandler : public CU::IFileHandler
{
public:
    CU::IObjectLoader* createLoader() override;
};

class ParSys3Handler : public CU::IFileHandler
{
public:
    CU::IObjectLoader* createLoader() override;
};

class Level2DHandler : public CU::IFileHandler
{
public:
    CU::IObjectLoader* createLoader() override;
};

class Level3DHandler : public CU::IFileHandler
{
public:
    CU::IObjectLoader* createLoader() override;
};

// Registers the eleven handlers in the order above; later calls change nothing.
void RegisterFileHandlers();
// Takes each of the eleven back out where it is still the extension's handler
// (a test suite undoes RegisterFileHandlers with it).
void UnregisterFileHandlers();

} // namespace Core
