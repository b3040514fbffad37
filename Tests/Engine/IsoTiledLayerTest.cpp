// The isometric layer: grid centre, locales and world positions, cells and
// their bounds, map size and offset, and the back-to-front order of objects
// and characters standing on the grid.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "Engine/GameObject/core_GameObject.h"
#include "Engine/Level/core_IsoObject.h"
#include "Engine/Level/core_IsoTiledLayer.h"
#include "Engine/Visual2D/core_ColorQuad.h"
#include "TestSupport/LogCapture.h"

namespace {

using Core::IsoCharacter;
using Core::IsoObject;
using Core::IsoTiledLayer;
typedef Utils::Point<int> Locale;

IsoTiledLayer* Grid(int width, int height, int tileWidth = 64, int tileHeight = 32)
{
    return IsoTiledLayer::Create("iso", "", Utils::Dim<int>(width, height), Utils::Dim<int>(tileWidth, tileHeight));
}

// A game object with a small quad, so it has bounds to be seen by.
Core::GameObject* Body(const char* name, float x = 0.0f, float y = 0.0f)
{
    Core::GameObject* const node = Core::GameObject::create(name);
    node->attachObject(Core::ColorQuad::create(Math::ColourValue(1.0f, 1.0f, 1.0f, 1.0f), 8.0f, 8.0f));
    node->setPosition(Math::Vector3(x, y, 0.0f));
    return node;
}

std::string DrawOrder(const IsoTiledLayer& layer)
{
    std::string order;
    for (const IsoObject* object : layer.getDrawList())
        order += (order.empty() ? "" : " ") + std::string(object->getNode()->getName().c_str());
    return order;
}

const float EVERYWHERE[4] = {-1.0e6f, -1.0e6f, 1.0e6f, 1.0e6f};

// b stands in front of a: drawn after it.
bool InFront(const IsoObject* a, const IsoObject* b)
{
    return b->getFootprintMin().x < a->getFootprintMax().x && b->getFootprintMin().y < a->getFootprintMax().y;
}

// The order the front relation gives when built pair by pair: front lists in
// draw-list order, depth-first numbering from each entry in turn, highest
// number first.
std::vector<IsoObject*> PairwiseOrder(std::vector<IsoObject*> list)
{
    for (IsoObject* const object : list) {
        object->m_bVisited = false;
        object->m_FrontList.clear();
    }
    for (IsoObject* const a : list)
        for (IsoObject* const b : list)
            if (a != b && InFront(a, b))
                a->m_FrontList.push_back(b);
    u32 nCounter = 0;
    for (IsoObject* const object : list)
        IsoTiledLayer::_VisitObject(object, nCounter);
    std::sort(list.begin(), list.end(), IsoTiledLayer::_SortFunc);
    for (IsoObject* const object : list)
        object->m_FrontList.clear();
    return list;
}

// A layer holding objects of the given footprints, listed in that order.
struct IsoLayout
{
    struct Footprint
    {
        Locale at;
        Utils::Dim<int> size;
    };

    explicit IsoLayout(const std::vector<Footprint>& footprints) : layer(Grid(64, 64))
    {
        for (size_t i = 0; i < footprints.size(); ++i) {
            Core::GameObject* const body = Body(("o" + std::to_string(i)).c_str());
            IsoObject* const object = IsoObject::Create(body, footprints[i].at, footprints[i].size);
            body->Release();
            layer->AddObject(object);
            object->Release();
        }
    }
    ~IsoLayout() { layer->Release(); }

    // The listed objects the layer draws, in its order; the order the
    // pairwise computation gives from the same draw list beside it.
    std::vector<IsoObject*> Ordered(std::vector<IsoObject*>* pairwise = nullptr)
    {
        layer->CollectDrawList(EVERYWHERE);
        if (pairwise)
            *pairwise = PairwiseOrder(layer->getDrawList());
        layer->OrderDrawList();
        return layer->getDrawList();
    }

    IsoTiledLayer* const layer;
};

std::vector<IsoLayout::Footprint> RandomFootprints(std::mt19937& rng, int count, int spread, int largest)
{
    std::uniform_int_distribution<int> at(-spread, spread), size(1, largest);
    std::vector<IsoLayout::Footprint> footprints(static_cast<size_t>(count));
    for (IsoLayout::Footprint& f : footprints)
        f = {Locale(at(rng), at(rng)), Utils::Dim<int>(size(rng), size(rng))};
    return footprints;
}

std::string OrderNames(const std::vector<IsoObject*>& order)
{
    std::string names;
    for (const IsoObject* object : order)
        names += (names.empty() ? "" : " ") + std::string(object->getNode()->getName().c_str());
    return names;
}

} // namespace

TEST(IsoTiledLayerTest, GridCentreAndHalfTile)
{
    struct Case
    {
        int width, height, centreX, centreY;
    };
    for (const Case& c : {Case{5, 4, 2, 1}, Case{4, 4, 1, 1}, Case{1, 1, 0, 0}, Case{3, 2, 1, 0}}) {
        IsoTiledLayer* const layer = Grid(c.width, c.height);
        EXPECT_EQ(c.centreX, layer->getGridCentre().x) << c.width << " x " << c.height;
        EXPECT_EQ(c.centreY, layer->getGridCentre().y) << c.width << " x " << c.height;
        EXPECT_EQ(32, layer->getHalfTileSize().width);
        EXPECT_EQ(16, layer->getHalfTileSize().height);
        EXPECT_EQ(size_t(c.width * c.height), layer->getCells().size());
        EXPECT_EQ(u32(Core::TiledMapLayer::KIND_ISO), layer->getKind());
        layer->Release();
    }
}

TEST(IsoTiledLayerTest, WorldToGridRoundsHalfAwayFromZero)
{
    IsoTiledLayer* const layer = Grid(5, 4);
    struct Case
    {
        float x, y;
        int column, row;
    };
    const Case cases[] = {{32, 16, 1, 0},   {-32, 16, 0, 1}, {-16, 8, 0, 1},  {0, 0, 0, 0},
                          {16, -8, 0, -1},  {-32, -16, -1, 0}, {64, 0, 1, -1}, {8, 4, 0, 0}};
    for (const Case& c : cases) {
        const Locale locale = layer->WorldToGrid(Math::Vector2(c.x, c.y));
        EXPECT_EQ(c.column, locale.x) << "(" << c.x << ", " << c.y << ")";
        EXPECT_EQ(c.row, locale.y) << "(" << c.x << ", " << c.y << ")";
    }
    EXPECT_EQ(Math::Vector2(32.0f, 16.0f), layer->GridToWorld(Locale(1, 0)));
    EXPECT_EQ(Math::Vector2(-32.0f, 16.0f), layer->GridToWorld(Locale(0, 1)));
    layer->Release();
}

TEST(IsoTiledLayerTest, CellsOutsideTheGridAreLoggedAndIgnored)
{
    TestSupport::LogCapture log;
    IsoTiledLayer* const layer = Grid(5, 4); // centre (2, 1): columns -2..2, rows -1..2
    layer->setGridProp(Locale(2, 2), 7);
    layer->setGridProp(Locale(-2, -1), 9);
    EXPECT_EQ(7u, layer->getCells().back().m_nProperty);
    EXPECT_EQ(9u, layer->getCells().front().m_nProperty);
    for (const Locale outside : {Locale(3, 0), Locale(0, 3), Locale(-3, 0), Locale(0, -2), Locale(0x7FFFFFFF, 0)}) {
        layer->setGridProp(outside, 1);
        EXPECT_EQ(nullptr, layer->getCell(outside));
        EXPECT_EQ(0u, layer->getGridProp(outside));
    }
    EXPECT_TRUE(log.contains("lies outside the 5 x 4 grid"));
    u32 nSum = 0;
    for (const IsoTiledLayer::SGridCell& cell : layer->getCells())
        nSum += cell.m_nProperty;
    EXPECT_EQ(16u, nSum);
    layer->Release();
}

TEST(IsoTiledLayerTest, MapSizeChangesResetTheCellsAndBadSizesAreRefused)
{
    TestSupport::LogCapture log;
    IsoTiledLayer* const layer = Grid(3, 2);
    layer->setGridProp(Locale(0, 0), 5);
    EXPECT_FALSE(layer->setMapSize(Utils::Dim<int>(3, 2)));
    EXPECT_EQ(5u, layer->getGridProp(Locale(0, 0)));
    EXPECT_TRUE(layer->setMapSize(Utils::Dim<int>(4, 4)));
    EXPECT_EQ(0u, layer->getGridProp(Locale(0, 0)));
    EXPECT_EQ(1, layer->getGridCentre().x);
    EXPECT_EQ(16u, layer->getCells().size());
    EXPECT_EQ(3, layer->getCells()[7].m_nColumn);
    EXPECT_EQ(1, layer->getCells()[7].m_nRow);
    for (const Utils::Dim<int> bad : {Utils::Dim<int>(-1, 4), Utils::Dim<int>(0, 4), Utils::Dim<int>(1 << 16, 1 << 16)}) {
        EXPECT_FALSE(layer->setMapSize(bad));
        EXPECT_EQ(16u, layer->getCells().size());
    }
    EXPECT_TRUE(log.contains("refused"));
    layer->Release();

    IsoTiledLayer* const huge = Grid(100000, 100000);
    EXPECT_TRUE(huge->getCells().empty());
    huge->Release();
}

TEST(IsoTiledLayerTest, MapOffsetPlacesTheRootNodeAndTheBackgroundNodeExists)
{
    IsoTiledLayer* const layer = Grid(5, 4);
    layer->setMapOffset(Locale(2, 1));
    EXPECT_EQ(Math::Vector3(32.0f, 48.0f, 0.0f), layer->getRootNode()->getPosition());
    ASSERT_NE(nullptr, layer->getBackgroundNode());
    EXPECT_EQ("##bg", layer->getBackgroundNode()->getName());
    EXPECT_EQ(layer->getRootNode(), layer->getBackgroundNode()->getParentNode());
    EXPECT_EQ(nullptr, layer->getBackgroundSheet()); // no image named
    layer->SetSortMode(3);
    EXPECT_EQ(0u, layer->getSortMode());
    layer->Release();
}

TEST(IsoTiledLayerTest, NearerObjectsAreDrawnAfterFartherOnes)
{
    IsoTiledLayer* const layer = Grid(9, 9);
    // Higher locales lie higher on the screen, farther back. Listed front
    // first: the order must come from the footprints.
    struct Placement
    {
        const char* name;
        Locale at;
        Utils::Dim<int> size;
    };
    const Placement placements[] = {{"front", Locale(-1, -1), Utils::Dim<int>(1, 1)},
                                    {"middle", Locale(0, 0), Utils::Dim<int>(1, 1)},
                                    {"back", Locale(1, 1), Utils::Dim<int>(2, 2)}};
    for (const Placement& p : placements) {
        Core::GameObject* const body = Body(p.name);
        IsoObject* const object = IsoObject::Create(body, p.at, p.size);
        body->Release();
        layer->AddObject(object);
        object->Release();
    }
    EXPECT_EQ(layer->getObjects()[2], layer->getCell(Locale(2, 2))->m_pOccupant); // back covers (1..2, 1..2)
    layer->CollectDrawList(EVERYWHERE);
    layer->OrderDrawList();
    EXPECT_EQ("back middle front", DrawOrder(*layer));
    // Each frame starts again from the same lists.
    layer->CollectDrawList(EVERYWHERE);
    layer->OrderDrawList();
    EXPECT_EQ("back middle front", DrawOrder(*layer));
    layer->Release();
}

// Characters whose positions ran away (NaN, far beyond any grid, in a view
// that takes everything) leave the objects' order as it was and fault nowhere.
TEST(IsoTiledLayerTest, RunawayCharactersLeaveTheOrderOfTheOthers)
{
    const float WHOLE_WORLD[4] = {-3.0e38f, -3.0e38f, 3.0e38f, 3.0e38f};
    IsoTiledLayer* const layer = Grid(9, 9);
    std::vector<Utils::RefCount*> owned;
    for (int i = 0; i < 6; ++i) {
        char name[16];
        std::snprintf(name, sizeof(name), "o%d", i);
        Core::GameObject* const body = Body(name);
        IsoObject* const object = IsoObject::Create(body, Locale(i - 3, 2 - i), Utils::Dim<int>(1, 1));
        layer->AddObject(object);
        owned.insert(owned.end(), {body, object});
    }
    layer->CollectDrawList(WHOLE_WORLD);
    layer->OrderDrawList();
    const std::string before = DrawOrder(*layer);

    const float runaway[] = {std::nanf(""), 1.0e30f, -1.0e30f, 3.0e9f};
    for (const float value : runaway) {
        Core::GameObject* const body = Body("runaway", value, value);
        IsoCharacter* const character = IsoCharacter::Create(body);
        layer->AddCharacter(character);
        owned.insert(owned.end(), {body, character});
    }
    layer->CollectDrawList(WHOLE_WORLD);
    layer->OrderDrawList();
    std::string objects;
    for (const IsoObject* object : layer->getDrawList())
        if (object->getNode()->getName() != "runaway")
            objects += (objects.empty() ? "" : " ") + std::string(object->getNode()->getName().c_str());
    EXPECT_EQ(before, objects);
    for (Utils::RefCount* object : owned)
        object->Release();
    layer->Release();
}

TEST(IsoTiledLayerTest, CharactersJoinTheirCellsOccupantOrStandAlone)
{
    IsoTiledLayer* const layer = Grid(9, 9);
    Core::GameObject* const tableBody = Body("table");
    IsoObject* const table = IsoObject::Create(tableBody, Locale(0, 0), Utils::Dim<int>(2, 1));
    layer->AddObject(table);
    // On the table's second cell (1, 0) at (32, 16); the other off the grid.
    Core::GameObject* const guestBody = Body("guest", 32.0f, 16.0f);
    Core::GameObject* const strayBody = Body("stray", 6400.0f, 0.0f);
    Core::GameObject* const ghostBody = Body("ghost", 0.0f, 0.0f);
    IsoCharacter* const guest = IsoCharacter::Create(guestBody);
    IsoCharacter* const stray = IsoCharacter::Create(strayBody);
    IsoCharacter* const ghost = IsoCharacter::Create(ghostBody, true);
    layer->AddCharacter(guest);
    layer->AddCharacter(stray);
    layer->AddCharacter(ghost);

    layer->CollectDrawList(EVERYWHERE);
    ASSERT_EQ(1u, table->m_Characters.size());
    EXPECT_EQ(guest, table->m_Characters[0]);
    EXPECT_EQ(Locale(1, 0).x, guest->getGridPosition().x);
    EXPECT_EQ(2u, layer->getDrawList().size()); // the table and the stray; the free one waits
    layer->CollectDrawList(EVERYWHERE);
    EXPECT_EQ(1u, table->m_Characters.size()); // rebuilt, not grown

    // An occupant out of view takes no characters: the guest stands alone.
    tableBody->setVisible(false);
    layer->CollectDrawList(EVERYWHERE);
    EXPECT_EQ(2u, layer->getDrawList().size());
    EXPECT_EQ(1u, table->m_Characters.size());

    for (Utils::RefCount* object : {static_cast<Utils::RefCount*>(tableBody), static_cast<Utils::RefCount*>(guestBody),
                                    static_cast<Utils::RefCount*>(strayBody), static_cast<Utils::RefCount*>(ghostBody),
                                    static_cast<Utils::RefCount*>(table), static_cast<Utils::RefCount*>(guest),
                                    static_cast<Utils::RefCount*>(stray), static_cast<Utils::RefCount*>(ghost)})
        object->Release();
    layer->Release();
}

TEST(IsoTiledLayerTest, TheLayerLetsGoOfItsObjectsWhenItDies)
{
    IsoTiledLayer* const layer = Grid(3, 3);
    Core::GameObject* const body = Body("crate");
    IsoObject* const crate = IsoObject::Create(body, Locale(0, 0), Utils::Dim<int>(1, 1));
    layer->AddObject(crate);
    EXPECT_EQ(layer, crate->getLayer());
    layer->Release();
    EXPECT_EQ(nullptr, crate->getLayer());
    EXPECT_EQ(1u, crate->GetRefCount());
    crate->Release();
    body->Release();
}

// On random layouts, overlapping footprints included, every object is drawn
// before every object in front of it, except where the two stand on one cycle
// of the relation (each reaches the other); draw numbers run from 0, the
// highest drawn first.
TEST(IsoTiledLayerTest, RandomLayoutsKeepEveryFrontRelationOutsideCycles)
{
    std::mt19937 rng(2024);
    struct Case
    {
        int count, spread, largest;
    };
    // Sparse and crowded grids, one-cell objects and larger ones.
    for (const Case& c : {Case{40, 20, 1}, Case{40, 6, 1}, Case{60, 15, 3}, Case{60, 5, 4}, Case{12, 2, 2}}) {
        for (int round = 0; round < 5; ++round) {
            IsoLayout layout(RandomFootprints(rng, c.count, c.spread, c.largest));
            const std::vector<IsoObject*> order = layout.Ordered();
            ASSERT_EQ(size_t(c.count), order.size());
            const size_t n = order.size();
            // reach[i][j]: j is reachable from i through the relation.
            std::vector<std::vector<bool>> reach(n, std::vector<bool>(n, false));
            for (size_t i = 0; i < n; ++i)
                for (size_t j = 0; j < n; ++j)
                    reach[i][j] = i != j && InFront(order[i], order[j]);
            for (size_t k = 0; k < n; ++k)
                for (size_t i = 0; i < n; ++i)
                    if (reach[i][k])
                        for (size_t j = 0; j < n; ++j)
                            if (reach[k][j])
                                reach[i][j] = true;
            for (size_t i = 0; i < n; ++i) {
                EXPECT_EQ(u32(n - 1 - i), order[i]->m_nDrawNumber);
                for (size_t j = 0; j < i; ++j)
                    EXPECT_FALSE(InFront(order[i], order[j]) && !reach[j][i])
                        << OrderNames({order[j]}) << " is drawn before " << OrderNames({order[i]})
                        << ", which it stands in front of (" << c.count << " objects, round " << round << ")";
            }
        }
    }
}

// Where the relation orders every pair one way, or no pair at all, there is
// one order to give: the pairwise computation's.
TEST(IsoTiledLayerTest, ChainsAndUnrelatedObjectsComeOutAsThePairwiseOrder)
{
    struct Case
    {
        const char* what;
        std::vector<IsoLayout::Footprint> footprints;
    };
    std::vector<IsoLayout::Footprint> diagonal, antidiagonal, staircase;
    for (int i = 0; i < 30; ++i) {
        diagonal.push_back({Locale((i * 7) % 30, (i * 7) % 30), Utils::Dim<int>(1, 1)}); // each before the next
        antidiagonal.push_back({Locale(i, -i), Utils::Dim<int>(1, 1)});                 // no pair related
        staircase.push_back({Locale((i * 11) % 30 * 2, (i * 11) % 30 * 2), Utils::Dim<int>(2, 1)});
    }
    const Case cases[] = {{"diagonal", diagonal}, {"antidiagonal", antidiagonal}, {"staircase", staircase}};
    for (const Case& c : cases) {
        IsoLayout layout(c.footprints);
        std::vector<IsoObject*> pairwise;
        const std::vector<IsoObject*> order = layout.Ordered(&pairwise);
        EXPECT_EQ(OrderNames(pairwise), OrderNames(order)) << c.what;
    }
}

// Ties: objects on one footprint stand in front of each other; the one
// reached first, here the one listed first, is drawn first, alone or in front
// of a larger object behind them.
TEST(IsoTiledLayerTest, ObjectsSharingAFootprintKeepTheirListOrder)
{
    struct Case
    {
        const char* what;
        std::vector<IsoLayout::Footprint> footprints;
        const char* order;
    };
    const Utils::Dim<int> one(1, 1);
    const Case cases[] = {
        {"a pair", {{Locale(0, 0), one}, {Locale(0, 0), one}}, "o0 o1"},
        {"three", {{Locale(2, 3), one}, {Locale(2, 3), one}, {Locale(2, 3), one}}, "o0 o1 o2"},
        {"a pair before a wall",
         {{Locale(0, 0), one}, {Locale(1, 1), Utils::Dim<int>(3, 3)}, {Locale(0, 0), one}},
         "o1 o0 o2"},
        {"a pair beside a third", {{Locale(0, 5), one}, {Locale(5, 0), one}, {Locale(0, 5), one}}, "o1 o0 o2"},
    };
    for (const Case& c : cases) {
        IsoLayout layout(c.footprints);
        std::vector<IsoObject*> pairwise;
        EXPECT_EQ(c.order, OrderNames(layout.Ordered(&pairwise))) << c.what;
        EXPECT_EQ(c.order, OrderNames(pairwise)) << c.what;
    }
}

// The order depends only on how coordinates compare, so clusters of objects
// set far apart order as the same clusters set side by side. Far apart, the
// columns no longer span a range to count and the rows no longer fit beside
// the place in 32 bits: every way of ordering, switched between on one layer,
// is compared with the plain one.
TEST(IsoTiledLayerTest, ClustersFarApartOrderAsClustersSideBySide)
{
    std::mt19937 rng(31);
    const int NEAR_APART = 100, FAR_APART = 900000000;
    // Cluster k sits COLUMN_STEPS[k] steps across and ROW_STEPS[k] steps down.
    const int COLUMN_STEPS[3] = {0, 2, 1}, ROW_STEPS[3] = {2, 0, 1};
    struct Case
    {
        const char* what;
        int columnsApart, rowsApart;
    };
    const Case cases[] = {{"columns far apart", FAR_APART, NEAR_APART},
                          {"side by side again", NEAR_APART, NEAR_APART},
                          {"rows far apart", NEAR_APART, FAR_APART},
                          {"both far apart", FAR_APART, FAR_APART}};
    for (int round = 0; round < 4; ++round) {
        // Crowded clusters, so the relation has cycles within each.
        const std::vector<IsoLayout::Footprint> footprints = RandomFootprints(rng, 90, 6, 3);
        IsoLayout layout(footprints);
        layout.layer->CollectDrawList(EVERYWHERE);
        const std::vector<IsoObject*> objects = layout.layer->getDrawList(); // in the order listed
        const auto place = [&](int columnsApart, int rowsApart) {
            for (size_t i = 0; i < objects.size(); ++i)
                objects[i]->setGridPosition(Locale(footprints[i].at.x + COLUMN_STEPS[i % 3] * columnsApart,
                                                   footprints[i].at.y + ROW_STEPS[i % 3] * rowsApart));
        };
        place(NEAR_APART, NEAR_APART);
        const std::string expected = OrderNames(layout.Ordered());
        for (const Case& c : cases) {
            place(c.columnsApart, c.rowsApart);
            EXPECT_EQ(expected, OrderNames(layout.Ordered())) << c.what << ", round " << round;
        }
    }
}
