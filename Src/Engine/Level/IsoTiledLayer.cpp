#include "Engine/Level/core_IsoTiledLayer.h"

#include <algorithm>

#include "Engine/GameObject/core_GameObject.h"
#include "Engine/Level/core_IsoObject.h"
#include "Engine/Render2D/core_RenderPipeline2D.h"
#include "Engine/Runtime/core_Global.h"
#include "Engine/Visual2D/core_SpriteSheet.h"
#include "Level/LevelClassNames.h"
#include "Tier0/Utils/util_Debug.h"

namespace Core {

namespace {

const char* const BACKGROUND_NODE_NAME = "##bg";
const float WHOLE_IMAGE[4] = {0.0f, 0.0f, 1.0f, 1.0f};
const u32 WHITE = 0xFFFFFFFF;

// Far beyond any grid, and far enough from the int range that a footprint's
// exclusive end (one more) is still an int.
constexpr float GRID_LIMIT = 1073741824.0f; // 2^30

// Half away from zero: 0.5 added to a positive value, taken from a negative one.
// A value past the limit (a runaway position) stops at it, where converting
// would be undefined; NaN gives 0.
int RoundHalfAway(float fValue)
{
    if (fValue > 0.0f)
        return fValue + 0.5f < GRID_LIMIT ? int(fValue + 0.5f) : int(GRID_LIMIT);
    if (fValue < 0.0f)
        return fValue - 0.5f > -GRID_LIMIT ? int(fValue - 0.5f) : -int(GRID_LIMIT);
    return 0;
}

bool IsInView(GameObject* node, const float view[4])
{
    // left, top (min y), right, bottom (max y) against left, bottom, right, top.
    const Utils::URect<float> rect = node->getWorldRect();
    return rect.left < view[2] && rect.right > view[0] && rect.top < view[3] && rect.bottom > view[1];
}

const float EVERYWHERE[4] = {-3.0e38f, -3.0e38f, 3.0e38f, 3.0e38f};

} // namespace

IsoTiledLayer* IsoTiledLayer::Create(const Utils::String& name, const Utils::String& backgroundImage,
                                     const Utils::Dim<int>& mapSize, const Utils::Dim<int>& tileSize)
{
    IsoTiledLayer* const layer = new IsoTiledLayer(name);
    layer->Init(backgroundImage, mapSize, tileSize);
    return layer;
}

IsoTiledLayer::IsoTiledLayer(const Utils::String& name) : TiledMapLayer(KIND_ISO, name)
{
    setClass(LevelClassName(CLASS_ISO_TILED_LAYER));
}

IsoTiledLayer::~IsoTiledLayer()
{
    m_Cells.clear();
    for (IsoObject* const object : m_Objects) {
        object->setLayer(nullptr);
        object->Release();
    }
    for (IsoCharacter* const character : m_Characters) {
        character->setLayer(nullptr);
        character->Release();
    }
}

bool IsoTiledLayer::IsSizeAcceptable(const Utils::Dim<int>& size)
{
    return size.width > 0 && size.height > 0 && i64(size.width) * i64(size.height) <= MAX_CELLS;
}

void IsoTiledLayer::Init(const Utils::String& backgroundImage, const Utils::Dim<int>& mapSize,
                         const Utils::Dim<int>& tileSize)
{
    if (IsSizeAcceptable(mapSize)) {
        m_MapSize = mapSize;
    } else {
        Utils::LogError("IsoTiledLayer [%s]: map size %d x %d refused; the grid is empty.", getName().c_str(),
                        mapSize.width, mapSize.height);
        m_MapSize = Utils::Dim<int>(0, 0);
    }
    m_TileSize = tileSize;
    m_HalfTileSize = Utils::Dim<int>(tileSize.width / 2, tileSize.height / 2);
    m_GridCentre = Utils::Point<int>((m_MapSize.width - 1) >> 1, (m_MapSize.height - 1) >> 1);
    if (m_MapSize.width == 0)
        m_GridCentre = Utils::Point<int>(0, 0);

    m_pBackgroundNode = getRootNode()->createChild(Utils::String(BACKGROUND_NODE_NAME));
    m_pBackgroundSheet = backgroundImage.empty() ? nullptr : SpriteSheet::create(backgroundImage);
    if (m_pBackgroundSheet) {
        m_pBackgroundNode->attachObject(m_pBackgroundSheet);
        m_pBackgroundSheet->clearQuads(true);
        const float fHalfWidth = float(m_HalfTileSize.width);
        const float fHalfHeight = float(m_HalfTileSize.height);
        for (int row = 0; row < m_MapSize.height; ++row) {
            for (int column = 0; column < m_MapSize.width; ++column) {
                const Math::Vector2 centre =
                    GridToWorld(Utils::Point<int>(column - m_GridCentre.x, row - m_GridCentre.y));
                const float rect[4] = {centre.x - fHalfWidth, centre.y - fHalfHeight, centre.x + fHalfWidth,
                                       centre.y + fHalfHeight};
                m_pBackgroundSheet->addQuad(rect, WHOLE_IMAGE, WHITE);
            }
        }
        m_pBackgroundSheet->commitQuads();
    }
    allocateCells();
}

void IsoTiledLayer::allocateCells()
{
    m_Cells.clear();
    m_Cells.resize(size_t(m_MapSize.width) * size_t(m_MapSize.height));
    for (size_t i = 0; i < m_Cells.size(); ++i) {
        m_Cells[i].m_nColumn = i32(i % size_t(m_MapSize.width));
        m_Cells[i].m_nRow = i32(i / size_t(m_MapSize.width));
    }
}

bool IsoTiledLayer::setMapSize(const Utils::Dim<int>& size)
{
    if (size.width == m_MapSize.width && size.height == m_MapSize.height)
        return false;
    if (!IsSizeAcceptable(size)) {
        Utils::LogError("IsoTiledLayer [%s]: map size %d x %d refused; the grid stays %d x %d.", getName().c_str(),
                        size.width, size.height, m_MapSize.width, m_MapSize.height);
        return false;
    }
    m_MapSize = size;
    m_GridCentre = Utils::Point<int>((size.width - 1) >> 1, (size.height - 1) >> 1);
    allocateCells();
    return true;
}

void IsoTiledLayer::setMapOffset(const Utils::Point<int>& offset)
{
    if (offset.x == m_MapOffset.x && offset.y == m_MapOffset.y)
        return;
    m_MapOffset = offset;
    getRootNode()->setPosition(Math::Vector3(float((offset.x - offset.y) * m_HalfTileSize.width),
                                             float((offset.x + offset.y) * m_HalfTileSize.height), 0.0f));
}

const IsoTiledLayer::SGridCell* IsoTiledLayer::getCell(const Utils::Point<int>& locale) const
{
    // Checked on the computed cell, in 64 bits: a locale far outside wraps nothing.
    const i64 column = i64(m_GridCentre.x) + locale.x;
    const i64 row = i64(m_GridCentre.y) + locale.y;
    if (column < 0 || column >= m_MapSize.width || row < 0 || row >= m_MapSize.height)
        return nullptr;
    return &m_Cells[size_t(row * m_MapSize.width + column)];
}

IsoTiledLayer::SGridCell* IsoTiledLayer::getCell(const Utils::Point<int>& locale)
{
    return const_cast<SGridCell*>(static_cast<const IsoTiledLayer*>(this)->getCell(locale));
}

void IsoTiledLayer::setGridProp(const Utils::Point<int>& locale, u32 nProperty)
{
    SGridCell* const cell = getCell(locale);
    if (!cell) {
        Utils::LogError("IsoTiledLayer [%s]: locale (%d, %d) lies outside the %d x %d grid; property ignored.",
                        getName().c_str(), locale.x, locale.y, m_MapSize.width, m_MapSize.height);
        return;
    }
    cell->m_nProperty = nProperty;
}

u32 IsoTiledLayer::getGridProp(const Utils::Point<int>& locale) const
{
    const SGridCell* const cell = getCell(locale);
    return cell ? cell->m_nProperty : 0;
}

Utils::Point<int> IsoTiledLayer::WorldToGrid(const Math::Vector2& position) const
{
    const float u = position.x / float(m_TileSize.width);
    const float v = position.y / float(m_TileSize.height);
    return Utils::Point<int>(RoundHalfAway(u + v), RoundHalfAway(v - u));
}

Math::Vector2 IsoTiledLayer::GridToWorld(const Utils::Point<int>& locale) const
{
    return Math::Vector2(float((locale.x - locale.y) * m_HalfTileSize.width),
                         float((locale.x + locale.y) * m_HalfTileSize.height));
}

void IsoTiledLayer::AddObject(IsoObject* object)
{
    if (!object || object->getLayer())
        return;
    object->AddRef();
    object->setLayer(this);
    m_Objects.push_back(object);
    const Utils::Point<int>& minimum = object->getFootprintMin();
    const Utils::Point<int>& maximum = object->getFootprintMax();
    for (int y = minimum.y; y < maximum.y; ++y)
        for (int x = minimum.x; x < maximum.x; ++x)
            if (SGridCell* const cell = getCell(Utils::Point<int>(x, y)))
                cell->m_pOccupant = object;
}

void IsoTiledLayer::AddCharacter(IsoCharacter* character)
{
    if (!character || character->getLayer())
        return;
    character->AddRef();
    character->setLayer(this);
    m_Characters.push_back(character);
}

void IsoTiledLayer::RemoveObject(IsoObject* object)
{
    const std::vector<IsoObject*>::iterator it = std::find(m_Objects.begin(), m_Objects.end(), object);
    if (it == m_Objects.end())
        return;
    m_Objects.erase(it);
    for (SGridCell& cell : m_Cells)
        if (cell.m_pOccupant == object)
            cell.m_pOccupant = nullptr;
    m_DrawList.clear();
    object->setLayer(nullptr);
    object->Release();
}

void IsoTiledLayer::RemoveCharacter(IsoCharacter* character)
{
    const std::vector<IsoCharacter*>::iterator it = std::find(m_Characters.begin(), m_Characters.end(), character);
    if (it == m_Characters.end())
        return;
    m_Characters.erase(it);
    for (IsoObject* const object : m_Objects) {
        std::vector<IsoCharacter*>& standing = object->m_Characters;
        standing.erase(std::remove(standing.begin(), standing.end(), character), standing.end());
    }
    m_DrawList.clear();
    m_FreeCharacters.clear();
    character->setLayer(nullptr);
    character->Release();
}

void IsoTiledLayer::SetSortMode(u32)
{
}

bool IsoTiledLayer::_SortFunc(const IsoObject* first, const IsoObject* second)
{
    return first->m_nDrawNumber > second->m_nDrawNumber;
}

void IsoTiledLayer::_VisitObject(IsoObject* object, u32& nCounter)
{
    if (object->m_bVisited)
        return;
    object->m_bVisited = true;
    for (IsoObject* const front : object->m_FrontList)
        _VisitObject(front, nCounter);
    object->m_nDrawNumber = nCounter++;
}

void IsoTiledLayer::CollectDrawList(const float viewRect[4])
{
    m_DrawList.clear();
    m_FreeCharacters.clear();
    m_HiddenShadows.clear();
    for (IsoObject* const object : m_Objects) {
        object->m_bVisited = true; // not drawn this frame: no character joins it
        GameObject* const node = object->getNode();
        if (!node || !node->isVisible() || !IsInView(node, viewRect))
            continue;
        object->m_bVisited = false;
        object->m_Characters.clear();
        object->m_FrontList.clear();
        Node* const shadow = object->getShadowNode();
        if (shadow && shadow->isVisible())
            m_HiddenShadows.push_back(shadow);
        m_DrawList.push_back(object);
    }
    for (IsoCharacter* const character : m_Characters) {
        GameObject* const node = character->getNode();
        if (!node || !node->isVisible() || !IsInView(node, viewRect))
            continue;
        if (character->isFree()) {
            m_FreeCharacters.push_back(character);
            continue;
        }
        character->m_bVisited = false;
        character->m_FrontList.clear();
        const Math::Vector3& position = node->getPosition();
        const Utils::Point<int> locale = WorldToGrid(Math::Vector2(position.x, position.y));
        character->setGridPosition(locale);
        character->setFootprint(locale, Utils::Point<int>(locale.x + 1, locale.y + 1));
        // A cell outside the grid, or an occupant not drawn this frame, leaves
        // the character to be drawn on its own.
        const SGridCell* const cell = getCell(locale);
        IsoObject* const occupant = cell ? cell->m_pOccupant : nullptr;
        if (occupant && !occupant->m_bVisited)
            occupant->m_Characters.push_back(character);
        else
            m_DrawList.push_back(character);
    }
}

void IsoTiledLayer::OrderDrawList()
{
    m_FrontOrder.Order(m_DrawList);
}

void IsoTiledLayer::drawNode(Node* node) const
{
    if (RenderPipeline2D* const pipeline = __PTR_GLOBAL->pRenderPipeline2D)
        pipeline->DrawChildren(node, RenderPipeline2D::SORT_NONE);
}

void IsoTiledLayer::drawWithCharacters(IsoObject* object)
{
    GameObject* const node = object->getNode();
    if (!node->isVisible()) {
        for (IsoCharacter* const character : object->m_Characters)
            drawNode(character->getNode());
        return;
    }
    if (object->m_Characters.empty()) {
        drawNode(node);
        return;
    }
    // The line through the footprint's outer left and right corners.
    const Utils::Point<int>& grid = object->getGridPosition();
    const Utils::Dim<int> size = object->getFootprintSize();
    const float hw = float(m_HalfTileSize.width);
    const float hh = float(m_HalfTileSize.height);
    const float mx = float(grid.x + size.width - 1);
    const float my = float(grid.y + size.height - 1);
    const float gx = float(grid.x);
    const float gy = float(grid.y);
    const Math::Vector2 p1(hw * (gx - my) - hw, hh * (gx + my));
    const Math::Vector2 p2(hw * (mx - gy) + hw, hh * (mx + gy));
    m_Above.clear();
    m_Below.clear();
    for (IsoCharacter* const character : object->m_Characters) {
        const Math::Vector3& c = character->getNode()->getPosition();
        const float side = (p2.x - p1.x) * (c.y - p1.y) - (p2.y - p1.y) * (c.x - p1.x);
        (side >= 0.0f ? m_Above : m_Below).push_back(character);
    }
    for (IsoCharacter* const character : m_Above)
        drawNode(character->getNode());
    drawNode(node);
    for (IsoCharacter* const character : m_Below)
        drawNode(character->getNode());
}

void IsoTiledLayer::Submit()
{
    if (!getRootNode()->isVisible())
        return;
    RenderPipeline2D* const pipeline = __PTR_GLOBAL->pRenderPipeline2D;
    CollectDrawList(pipeline ? pipeline->GetViewRect() : EVERYWHERE);
    OrderDrawList();

    drawNode(m_pBackgroundNode);
    for (Node* const shadow : m_HiddenShadows) {
        drawNode(shadow);
        shadow->setVisible(false);
    }
    for (IsoObject* const object : m_DrawList) {
        if (object->getKind() == IsoObject::KIND_FLAT)
            drawNode(object->getNode());
        else
            drawWithCharacters(object);
    }
    for (IsoCharacter* const character : m_FreeCharacters)
        drawNode(character->getNode());
    for (Node* const shadow : m_HiddenShadows)
        shadow->setVisible(true);
}

} // namespace Core
