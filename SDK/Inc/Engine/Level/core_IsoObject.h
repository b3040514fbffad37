#pragma once
// Objects and characters standing on an isometric layer's grid. An object
// covers a footprint of cells from its grid position (a locale, relative to
// the grid centre); a character covers the one cell under its node and is
// drawn with the object occupying that cell, or on its own. A free character
// is not placed on the grid and is drawn after everything.
#include <vector>

#include "Tier0/Utils/util_Dim.h"
#include "Tier0/Utils/util_Point.h"
#include "Tier0/Utils/util_RefCount.h"

namespace Core {

class GameObject;
class IsoCharacter;
class IsoTiledLayer;
class Node;

class IsoObject : public Utils::RefCount
{
public:
    enum Kind : u32
    {
        KIND_OBJECT = 0,   // drawn with the characters standing on it
        KIND_FLAT = 1      // drawn without its characters
    };

    // A new object (one reference) holding one reference of the node; its
    // footprint is size cells from the grid position.
    static IsoObject* Create(GameObject* node, const Utils::Point<int>& gridPosition, const Utils::Dim<int>& size,
                             u32 nKind = KIND_OBJECT);

    virtual u32 getKind() const { return m_nKind; }

    GameObject* getNode() const { return m_pNode; }
    IsoTiledLayer* getLayer() const { return m_pLayer; }
    void setLayer(IsoTiledLayer* layer) { m_pLayer = layer; }

    const Utils::Point<int>& getGridPosition() const { return m_GridPosition; }
    // Moves the footprint with it.
    void setGridPosition(const Utils::Point<int>& locale);
    // Width and height in cells, swapped when rotated.
    Utils::Dim<int> getFootprintSize() const;
    void setRotated(bool bRotated);
    bool isRotated() const { return m_bRotated; }
    const Utils::Point<int>& getFootprintMin() const { return m_FootprintMin; }
    const Utils::Point<int>& getFootprintMax() const { return m_FootprintMax; }
    void setFootprint(const Utils::Point<int>& minimum, const Utils::Point<int>& maximum)
    {
        m_FootprintMin = minimum;
        m_FootprintMax = maximum;
    }

    // Drawn beneath everything of the layer; one reference (null clears).
    void setShadowNode(Node* shadow);
    Node* getShadowNode() const { return m_pShadowNode; }

    // Working data of one draw.
    bool m_bVisited = false;
    u32 m_nDrawNumber = 0;
    std::vector<IsoObject*> m_FrontList;       // drawn after it, for _VisitObject; the layer fills none
    std::vector<IsoCharacter*> m_Characters;   // standing on this one

protected:
    IsoObject(GameObject* node, const Utils::Point<int>& gridPosition, const Utils::Dim<int>& size, u32 nKind);
    ~IsoObject() override;

private:
    void updateFootprint();

    GameObject* m_pNode = nullptr;        // one reference
    IsoTiledLayer* m_pLayer = nullptr;    // not counted
    Utils::Point<int> m_GridPosition;
    Utils::Dim<int> m_Size;               // cells
    bool m_bRotated = false;
    Utils::Point<int> m_FootprintMin;
    Utils::Point<int> m_FootprintMax;     // exclusive
    Node* m_pShadowNode = nullptr;        // one reference
    u32 m_nKind;
};

class IsoCharacter : public IsoObject
{
public:
    // A one-cell character (one reference) over the node.
    static IsoCharacter* Create(GameObject* node, bool bFree = false);

    bool isFree() const { return m_bFree; }
    void setFree(bool bFree) { m_bFree = bFree; }

protected:
    IsoCharacter(GameObject* node, bool bFree);
    ~IsoCharacter() override = default;

private:
    bool m_bFree;
};

} // namespace Core
