#pragma once
// The layer of isometric levels: a grid of diamond cells, each with a u32
// property and at most one occupying object. Each frame it draws a background
// sheet of one diamond per cell, then its objects and characters back to front
// by their grid footprints, then the free characters.
//
// A locale (x, y) names the cell at column centre.x + x, row centre.y + y and
// lies, in the root node's space, at ((x - y) * half width, (x + y) * half height).
#include <vector>

#include "Engine/Level/core_IsoFrontOrder.h"
#include "Engine/Level/core_TiledMapLayer.h"
#include "Tier0/Utils/util_Dim.h"
#include "Tier0/Utils/util_Point.h"

namespace Core {

class IsoCharacter;
class IsoObject;
class SpriteSheet;

class IsoTiledLayer : public TiledMapLayer
{
public:
    // Larger grids are refused: a cell array past this many cells is no level.
    static constexpr i64 MAX_CELLS = 1 << 22;

    struct SGridCell
    {
        i32 m_nColumn = 0;
        i32 m_nRow = 0;
        IsoObject* m_pOccupant = nullptr; // not counted
        u32 m_nProperty = 0;
    };

    // A new layer (one reference), class "Core.IsoTiledLayer", map offset (0, 0).
    static IsoTiledLayer* Create(const Utils::String& name, const Utils::String& backgroundImage,
                                 const Utils::Dim<int>& mapSize, const Utils::Dim<int>& tileSize);

    // A size equal to the current one answers false. A new size resets every
    // cell (true); a negative or too large one is refused (false, logged, the
    // grid unchanged).
    bool setMapSize(const Utils::Dim<int>& size);
    const Utils::Dim<int>& getMapSize() const { return m_MapSize; }
    const Utils::Dim<int>& getTileSize() const { return m_TileSize; }
    const Utils::Dim<int>& getHalfTileSize() const { return m_HalfTileSize; }
    const Utils::Point<int>& getGridCentre() const { return m_GridCentre; }
    // Moves the root node to the offset's diamond.
    void setMapOffset(const Utils::Point<int>& offset);
    const Utils::Point<int>& getMapOffset() const { return m_MapOffset; }
    Node* getBackgroundNode() const { return m_pBackgroundNode; }
    SpriteSheet* getBackgroundSheet() const { return m_pBackgroundSheet; }

    // The cell a locale names, or null (logged) when it lies outside the grid.
    SGridCell* getCell(const Utils::Point<int>& locale);
    const SGridCell* getCell(const Utils::Point<int>& locale) const;
    // A locale outside the grid is logged and ignored.
    void setGridProp(const Utils::Point<int>& locale, u32 nProperty);
    // 0 for a locale outside the grid.
    u32 getGridProp(const Utils::Point<int>& locale) const;
    const std::vector<SGridCell>& getCells() const { return m_Cells; }

    // Root-node position to locale, each coordinate rounded half away from zero.
    Utils::Point<int> WorldToGrid(const Math::Vector2& position) const;
    // The diamond centre of a locale in the root node's space.
    Math::Vector2 GridToWorld(const Utils::Point<int>& locale) const;

    // Lists the object (taking a reference of its own) and enters it as the
    // occupant of the cells of its footprint that lie inside the grid.
    void AddObject(IsoObject* object);
    void AddCharacter(IsoCharacter* character);
    // Unlists (the list's reference released) and clears its cells.
    void RemoveObject(IsoObject* object);
    void RemoveCharacter(IsoCharacter* character);
    const std::vector<IsoObject*>& getObjects() const { return m_Objects; }
    const std::vector<IsoCharacter*>& getCharacters() const { return m_Characters; }
    // The ordered draw list of the last Submit.
    const std::vector<IsoObject*>& getDrawList() const { return m_DrawList; }

    // Its draw order stays 0.
    void SetSortMode(u32 nMode) override;
    void Submit() override;

    // Higher draw number first.
    static bool _SortFunc(const IsoObject* first, const IsoObject* second);
    // Numbers the object after everything reachable through its front list
    // (which the caller fills; the layer's own ordering needs no front lists).
    static void _VisitObject(IsoObject* object, u32& nCounter);

    // The ordering step of Submit over the draw list, without drawing: back
    // to front by the front relation (IsoFrontOrder; also what a benchmark
    // measures).
    void OrderDrawList();
    // Fills the draw list from the objects and characters in view.
    void CollectDrawList(const float viewRect[4]);

protected:
    IsoTiledLayer(const Utils::String& name);
    ~IsoTiledLayer() override;

    void Init(const Utils::String& backgroundImage, const Utils::Dim<int>& mapSize, const Utils::Dim<int>& tileSize);

private:
    static bool IsSizeAcceptable(const Utils::Dim<int>& size);
    void allocateCells();
    void drawNode(Node* node) const;
    void drawWithCharacters(IsoObject* object);

    Utils::Dim<int> m_MapSize;
    Utils::Dim<int> m_TileSize;
    Utils::Dim<int> m_HalfTileSize;
    Utils::Point<int> m_GridCentre;
    Utils::Point<int> m_MapOffset;
    Node* m_pBackgroundNode = nullptr;       // "##bg", a child of the root node
    SpriteSheet* m_pBackgroundSheet = nullptr; // attached to the background node; not counted
    std::vector<IsoObject*> m_Objects;       // one reference each
    std::vector<IsoCharacter*> m_Characters; // one reference each
    std::vector<SGridCell> m_Cells;          // row by row

    // Working lists of one draw, kept for their storage.
    std::vector<IsoObject*> m_DrawList;
    std::vector<IsoCharacter*> m_FreeCharacters;
    std::vector<Node*> m_HiddenShadows;
    std::vector<IsoCharacter*> m_Above;
    std::vector<IsoCharacter*> m_Below;
    IsoFrontOrder m_FrontOrder;
};

} // namespace Core
