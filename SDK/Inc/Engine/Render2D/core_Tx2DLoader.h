#pragma once
// The loader the texture handler makes for a ".tex" file: it reads nothing
// itself, holds the file's picture from the texture atlas and turns it into a
// sprite.
#include "Component/cu_ObjectLoader.h"
#include "Engine/Render2D/core_TextureAtlas.h"

namespace Core {

class Tx2DLoader : public CU::IObjectLoader
{
public:
    Tx2DLoader();

    // The picture of that name from the atlas (whole image; null when there is
    // none), then the file name.
    void setFile(const Utils::String& fileName);
    TextureAtlas::IMAGE* getImage() const { return m_pImage; }

    // Nothing to read: the handler never opens the file.
    bool read(Vfs::DataStream& stream) override;
    // A new "Core.Sprite" over the picture (its name, or the file name when
    // there is no picture) with one reference for the caller; null while no
    // sprite class is registered.
    CU::Component* createInstance() override;

protected:
    // Gives the picture back to the atlas.
    ~Tx2DLoader() override;

private:
    TextureAtlas::IMAGE* m_pImage = nullptr;
};

} // namespace Core
