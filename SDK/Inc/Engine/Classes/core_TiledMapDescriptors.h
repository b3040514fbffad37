#pragma once
// The descriptors of the tiled map and its layers, written against the
// classes' interfaces so that they are made where the classes live:
//
//   CU::FClass* EngineClass<TiledMap>::newDescriptor() { return new TiledMapDescriptor<TiledMap>(); }
//   CU::FClass* EngineClass<TiledMapLayer>::newDescriptor() { return new TiledMapLayerDescriptor<TiledMapLayer>(); }
//   CU::FClass* EngineClass<OrthoTiledLayer>::newDescriptor()
//   { return new OrthoTiledLayerDescriptor<TiledMapLayer, OrthoTiledLayer>(); }
//   CU::FClass* EngineClass<IsoTiledLayer>::newDescriptor()
//   { return new IsoTiledLayerDescriptor<TiledMapLayer, IsoTiledLayer>(); }
//
// What they call:
//   Map:   static Map* Create(); bool getUsePhysics(); setUsePhysics(bool);
//          u32 getSystemUnit(); setSystemUnit(u32); Math::Vector2 getGravity(); setGravity(const Math::Vector2&)
//   Layer: Utils::String getName(); setName(const Utils::String&); u32 GetIndex()
//   Ortho: static Ortho* Create(const Utils::String& name);
//          Math::Vector2 getParallaxRatio(); setParallaxRatio(const Math::Vector2&)
//   Iso:   static Iso* Create(name, background image name, Utils::Dim<int> map size, Utils::Dim<int> tile size);
//          Utils::Dim<int> getMapSize(); setMapSize(const Utils::Dim<int>&); Utils::Dim<int> getTileSize();
//          Utils::Point<int> getMapOffset(); setMapOffset(const Utils::Point<int>&);
//          setGridProp(const Utils::Point<int>& locale, u32 property) (locale relative to the grid centre)
#include <cstring>

#include "Component/cu_Class.h"
#include "Component/cu_ValueSet.h"
#include "Engine/Classes/core_EngineClass.h"
#include "Tier0/Math/math_Vector2.h"
#include "Tier0/Utils/util_Debug.h"
#include "Tier0/Utils/util_Dim.h"
#include "Tier0/Utils/util_Point.h"

namespace Core {

// Isometric grids larger than this are refused before anything is allocated.
constexpr u64 MAX_ISO_GRID_CELLS = u64(1) << 20;

template <class Map> class TiledMapDescriptor : public CU::FCComponent
{
public:
    TiledMapDescriptor()
    {
        this->setName(EngineClass<Map>::NAME);
        this->bind("UsePhys", &Map::getUsePhysics, &Map::setUsePhysics).affectsOthers().describe("UsePhysics");
        this->bind("SysUnit", &Map::getSystemUnit, &TiledMapDescriptor::setSysUnit)
            .visibleIf(&TiledMapDescriptor::getSystemUnitVisi)
            .describe("SystemUnit");
        this->bind("Gravity", &Map::getGravity, &Map::setGravity).visibleIf(&TiledMapDescriptor::getGravityVisi);
    }

    void createInstance(CU::Component::CreateData* record) override
    {
        if (record)
            this->storeInstance(record, Map::Create());
    }

    // The physics scale is its reciprocal: 0 would divide by zero.
    void setSysUnit(CU::Component* component, const u32& nUnit)
    {
        Map* const map = dynamic_cast<Map*>(component);
        if (!map)
            return;
        if (nUnit == 0) {
            Utils::LogError("TiledMap: a system unit of 0 is ignored; the map keeps %u", map->getSystemUnit());
            return;
        }
        map->setSystemUnit(nUnit);
    }

    bool getSystemUnitVisi(CU::Component* component) const { return usesPhysics(component); }
    bool getGravityVisi(CU::Component* component) const { return usesPhysics(component); }

private:
    static bool usesPhysics(CU::Component* component)
    {
        const Map* const map = dynamic_cast<Map*>(component);
        return map && map->getUsePhysics();
    }
};

// Abstract: a layer record whose class stays this one creates nothing.
template <class Layer> class TiledMapLayerDescriptor : public CU::FCComponent
{
public:
    TiledMapLayerDescriptor()
    {
        this->setName(EngineClass<Layer>::NAME);
        this->bind("Name", &Layer::getName, &Layer::setName);
        // The level loader orders the layers by the stored value itself.
        this->bind("LayerIndex", &Layer::GetIndex).visibleIf(&CU::FCComponent::visibleFALSE);
    }
};

template <class Layer, class Ortho> class OrthoTiledLayerDescriptor : public TiledMapLayerDescriptor<Layer>
{
public:
    OrthoTiledLayerDescriptor()
    {
        this->setName(EngineClass<Ortho>::NAME);
        this->bind("ParallaxRatio", &Ortho::getParallaxRatio, &Ortho::setParallaxRatio);
    }

    void createInstance(CU::Component::CreateData* record) override
    {
        if (record)
            this->storeInstance(record, Ortho::Create(Utils::String()));
    }
};

// The record's extra bytes are the cell properties: little-endian u32s, row by row.
template <class Layer, class Iso> class IsoTiledLayerDescriptor : public TiledMapLayerDescriptor<Layer>
{
public:
    IsoTiledLayerDescriptor()
    {
        this->setName(EngineClass<Iso>::NAME);
        this->bind("MapSize", &Iso::getMapSize, &IsoTiledLayerDescriptor::setMapSize);
        this->bind("TileSize", &Iso::getTileSize); // read only: fixed when the layer is made
        this->bind("MapOffset", &Iso::getMapOffset, &Iso::setMapOffset);
    }

    // A malformed record (sizes missing or out of range, cells short of the
    // grid) is refused whole: no layer is made.
    void createInstance(CU::Component::CreateData* record) override
    {
        if (!record)
            return;
        const CU::IValueSet* const values = record->m_pValues;
        const Utils::Dim<int>* const mapSize = values ? values->find<Utils::Dim<int>>("MapSize") : nullptr;
        const Utils::Dim<int>* const tileSize = values ? values->find<Utils::Dim<int>>("TileSize") : nullptr;
        if (!mapSize || !tileSize) {
            Utils::LogError("IsoTiledLayer: record %u lacks \"MapSize\" or \"TileSize\"; no layer made", record->m_nObjectId);
            return;
        }
        if (!isGridSizeSound(*mapSize) || tileSize->width <= 0 || tileSize->height <= 0) {
            Utils::LogError("IsoTiledLayer: record %u has map size %d x %d, tile size %d x %d; no layer made",
                            record->m_nObjectId, mapSize->width, mapSize->height, tileSize->width, tileSize->height);
            return;
        }
        Iso* const layer = Iso::Create(Utils::String(), Utils::String(), *mapSize, *tileSize);
        this->storeInstance(record, layer);
        if (!layer || record->m_pObject != layer || !record->m_pExtraBytes || record->m_nExtraSize == 0)
            return;
        if (!readCells(*record, layer)) {
            record->m_pObject = nullptr;
            layer->Release();
        }
    }

    // A size of no sound grid is refused: the layer would allocate its cells.
    void setMapSize(CU::Component* component, const Utils::Dim<int>& size)
    {
        Iso* const layer = dynamic_cast<Iso*>(component);
        if (!layer)
            return;
        if (!isGridSizeSound(size)) {
            Utils::LogError("IsoTiledLayer: map size %d x %d is refused", size.width, size.height);
            return;
        }
        layer->setMapSize(size);
    }

private:
    static bool isGridSizeSound(const Utils::Dim<int>& size)
    {
        return size.width > 0 && size.height > 0 && u64(size.width) * u64(size.height) <= MAX_ISO_GRID_CELLS;
    }

    // The grid as it stands after the values: a later "MapSize" may have changed it.
    static bool readCells(const CU::Component::CreateData& record, Iso* layer)
    {
        const Utils::Dim<int> size = layer->getMapSize();
        const u64 nCells = size.width > 0 && size.height > 0 ? u64(size.width) * u64(size.height) : 0;
        if (nCells * sizeof(u32) > record.m_nExtraSize) {
            Utils::LogError("IsoTiledLayer: record %u holds %u bytes of cells for a %d x %d grid; no layer made",
                            record.m_nObjectId, record.m_nExtraSize, size.width, size.height);
            return false;
        }
        const int nCentreX = (size.width - 1) >> 1;
        const int nCentreY = (size.height - 1) >> 1;
        const u8* cursor = record.m_pExtraBytes;
        for (int y = 0; y < size.height; ++y) {
            for (int x = 0; x < size.width; ++x, cursor += sizeof(u32)) {
                u32 nProperty;
                std::memcpy(&nProperty, cursor, sizeof(nProperty));
                layer->setGridProp(Utils::Point<int>(x - nCentreX, y - nCentreY), nProperty);
            }
        }
        return true;
    }
};

} // namespace Core
