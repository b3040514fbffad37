#pragma once
// Tiled-map files ("tmap", magic "TILF"): a stored TiledMap with its layers and
// the nodes, entities and components placed in them. Versions 0x10002 and
// 0x10003 name objects by name (see NameToObjId) and are converted to current
// classes after reading; 0x20001 uses the object-file chunks. "EXTA" attaches
// raw bytes (cell lists, point lists) to an object read before it.
//
// Creating the level builds every object by class name; layers are not made
// children of their parents but handed to the map in ascending stored
// "LayerIndex".
#include <vector>

#include "Component/cu_ObjectLoader.h"

namespace Core {

struct NameToObjId;

class Level2DLoader : public CU::IObjectLoader
{
public:
    static constexpr u32 MAGIC = 0x464C4954; // "TILF"
    enum Version : u32
    {
        VERSION_10002 = 0x10002,
        VERSION_10003 = 0x10003,
        VERSION_20001 = 0x20001
    };

    struct SLayerData
    {
        u32 m_nLayerIndex;          // the stored "LayerIndex"
        CU::Component* m_pLayer;    // not counted
    };

    Level2DLoader();

    // A wrong magic is logged and refused; an unlisted version reads nothing, quietly.
    bool read(Vfs::DataStream& stream) override;
    // The map (one reference for the caller), or whatever object id 0 made; null
    // without one.
    CU::Component* createInstance() override;
    void setRootObject(CU::Component::CreateData* record) override;
    // Collects layer records (their bind is handled here).
    bool bindSpecial(CU::Component::CreateData* record) override;

    CU::Component* getRootObject() const { return m_pRootObject; }

    // Older tiled maps into current classes and values. bTextureAreas marks
    // ".tex" level objects whose area is the whole texture (version 0x10002).
    static void ConvertLegacyTiledMap(CU::IObjectLoader& loader, bool bTextureAreas, NameToObjId& names);

protected:
    ~Level2DLoader() override = default;

private:
    bool readChunk(u32 nTag, Vfs::DataStream& stream, NameToObjId* names);
    // Objects no bind attached (layers apart), logged; the caller releases them.
    std::vector<CU::Component*> findUnbound() const;

    CU::Component* m_pRootObject = nullptr; // of the last createInstance; not owned
    std::vector<SLayerData> m_Layers;       // of the last createInstance
};

} // namespace Core
