// Object templates: named parts of a loaded object file take new content in
// the stored values before list cells are made from it.
#include <gtest/gtest.h>

#include "Component/cu_LoaderRegistry.h"
#include "Engine/GameObject/core_GameObject.h"
#include "Engine/Scene/core_ObjTemplate.h"
#include "Engine/UI/core_FuiTableView.h"
#include "Engine/UI/core_FuiView.h"
#include "ObjFileFixtures.h"
#include "SceneFixtures.h"
#include "TestSupport/LogCapture.h"

using Core::ObjTemplate;
using ObjFileFixtures::TestObjLoader;

namespace {

// A cell design: a game object with an icon node (sprite), a caption node
// (text label before a sprite), a plain node, a second "icon" and a node whose
// sprite holds a file name of the wrong type. (User-interface controls are
// keyed the same way once their classes are registered.)
void FillCell(TestObjLoader& l)
{
    l.add(0, "Core.GameObject", "cell");
    l.add(1, "Core.Node", "icon");
    l.add(2, "Core.Collider2D");
    l.add(3, "Core.Sprite")->add("FileName", Utils::String("ui/blank.sprt"));
    l.add(4, "Core.Node", "caption");
    l.add(5, "Core.TextLabel")->add("Label", Utils::String("..."));
    l.add(6, "Core.Sprite");
    l.add(7, "Core.Node", "plain");
    l.add(8, "Core.Node", "icon"); // a second node of a taken name
    l.add(9, "Core.Skeleton2D");
    l.add(10, "Core.Node", "badicon");
    l.add(11, "Core.SpriteSheet")->add("FileName", 5u);
    l.add(12, "Core.Animatable", "named"); // named, but no node
    l.component(2, 1);
    l.component(3, 1);
    l.component(5, 4);
    l.component(6, 4);
    l.component(9, 8);
    l.component(11, 10);
    for (u32 nNode : {1u, 4u, 7u, 8u, 10u})
        l.child(nNode, 0);
    l.m_anInfo[1] = 7;
    l.m_anInfo[2] = 64;
}

// A design made of classes the engine tests can instantiate.
void FillRow(TestObjLoader& l)
{
    l.add(0, "Core.GameObject", "row");
    l.add(1, "Core.Node", "icon");
    l.child(1, 0);
    l.m_anInfo[2] = 64;
}

class ObjTemplateTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_ObjFiles.Set({{"ui/cell.obj", FillCell}, {"ui/row.obj", FillRow}});
        // The template then works on the cached loader, which the test reads too.
        m_Registry->Preload("ui/cell.obj");
        m_pLoader = m_Registry->Load("ui/cell.obj");
    }
    void TearDown() override
    {
        m_pLoader->Release();
        m_Registry->Unload("ui/cell.obj");
    }

    const Utils::String* StoredText(u32 nId, const char* name) const
    {
        const CU::IValueSet* values = m_pLoader->findRecord(nId)->m_pValues;
        return values ? values->find<Utils::String>(name) : nullptr;
    }

    ObjFileFixtures::TestObjFiles m_ObjFiles;
    CU::LoaderRegistry* m_Registry = CU::LoaderRegistry::getInstance();
    CU::IObjectLoader* m_pLoader = nullptr;
};

TEST_F(ObjTemplateTest, SetValueWritesThePartsContentKey)
{
    ObjTemplate cell;
    ASSERT_TRUE(cell.load("ui/cell.obj"));
    EXPECT_TRUE(cell.isLoaded());
    EXPECT_EQ(cell.getInfoWord(), 7u);
    EXPECT_EQ(cell.getHeight(), 64u);

    cell.setValue("icon", "ui/sword.sprt");
    cell.setValue("caption", "Sword");
    cell.setValue("badicon", "ui/sheet.png");
    EXPECT_EQ(*StoredText(3, "FileName"), "ui/sword.sprt") << "the node's sprite";
    EXPECT_EQ(*StoredText(5, "Label"), "Sword") << "the first match: the label";
    EXPECT_EQ(StoredText(6, "FileName"), nullptr) << "the sprite after it is left alone";
    EXPECT_EQ(StoredText(2, "FileName"), nullptr) << "other components are skipped";
    EXPECT_EQ(*StoredText(11, "FileName"), "ui/sheet.png") << "a value of another type is replaced";
    EXPECT_EQ(m_pLoader->findRecord(11)->m_pValues->size(), 1u);
}

TEST_F(ObjTemplateTest, KeysAreNamedNodesOnly)
{
    ObjTemplate cell;
    ASSERT_TRUE(cell.load("ui/cell.obj"));
    struct Case
    {
        const char* key;
        bool logged;
    } const cases[] = {
        {"cell", true},    // the game object itself is no key
        {"named", true},   // named, but no node
        {"nothing", true},
        {"plain", false},  // a node without content components: nothing happens
    };
    for (const Case& c : cases) {
        TestSupport::LogCapture log;
        cell.setValue(c.key, "x");
        const std::string message = std::string("ObjTemplate::setValue : Key [") + c.key + "] not found";
        EXPECT_EQ(log.has(message), c.logged) << c.key;
        if (!c.logged) {
            EXPECT_TRUE(log.lines().empty()) << c.key;
        }
    }
    // The first node of a name keeps the key: the skeleton of the second is untouched.
    cell.setValue("icon", "ui/axe.sprt");
    EXPECT_EQ(StoredText(9, "FileName"), nullptr);
    EXPECT_EQ(*StoredText(3, "FileName"), "ui/axe.sprt");
}

TEST_F(ObjTemplateTest, ListItemsAndWhatNoTemplateGives)
{
    ObjTemplate cell;
    ObjTemplate::ListItem item;
    item.m_fHeight = 99.0f;
    EXPECT_FALSE(cell.fillListItem(item));
    EXPECT_FLOAT_EQ(item.m_fHeight, 99.0f);
    EXPECT_EQ(cell.createInstance(), nullptr);
    {
        TestSupport::LogCapture log;
        cell.setValue("icon", "x"); // nothing loaded: nothing happens
        EXPECT_TRUE(log.lines().empty());
    }

    ASSERT_TRUE(cell.load("ui/row.obj"));
    item.m_Colour = Math::ColourValue(1.0f, 1.0f, 1.0f, 1.0f);
    item.m_nFlags = 5;
    EXPECT_TRUE(cell.fillListItem(item));
    EXPECT_FLOAT_EQ(item.m_fHeight, 64.0f);
    EXPECT_EQ(item.m_Colour, Math::ColourValue(0.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(item.m_nFlags, 0u);
    ASSERT_NE(item.m_pObject, nullptr);
    EXPECT_TRUE(item.m_pObject->isClass("Core.GameObject"));
    item.m_pObject->Release();

    // Only object files load; a failed load lets the previous template go.
    EXPECT_FALSE(cell.load("ui/cell.sprt"));
    EXPECT_FALSE(cell.isLoaded());
    EXPECT_FALSE(cell.load("ui/missing.obj"));
    EXPECT_EQ(cell.getHeight(), 0u);
}

TEST_F(ObjTemplateTest, TableCellsHoldAnInstanceUnderAPlainView)
{
    ObjTemplate cell;
    Core::FuiTableView::TableViewCell row;
    row.height = 99.0f;
    EXPECT_FALSE(cell.createCell(row)) << "nothing loaded";
    EXPECT_FLOAT_EQ(row.height, 99.0f);
    EXPECT_EQ(row.control, nullptr);

    ASSERT_TRUE(cell.load("ui/row.obj"));
    cell.setValue("icon", "ui/axe.sprt");
    ASSERT_TRUE(cell.createCell(row));
    EXPECT_FLOAT_EQ(row.height, 64.0f);
    EXPECT_EQ(row.colour, Math::ColourValue(1.0f, 1.0f, 1.0f, 1.0f));
    Core::FuiView* const view = dynamic_cast<Core::FuiView*>(row.control);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetSize().width, 0.0f);
    EXPECT_EQ(view->GetFrameEntity(), nullptr) << "no frame: the holder has no area to cull what it holds by";
    const std::vector<CU::Component*>& held = view->GetContentNode()->getChildren();
    ASSERT_EQ(held.size(), 1u);
    Core::GameObject* const instance = dynamic_cast<Core::GameObject*>(held[0]);
    ASSERT_NE(instance, nullptr);
    EXPECT_NE(instance->findNode("icon"), nullptr);

    // A table takes the view over with the cell and shows the instance in its row.
    Core::FuiTableView* const table = Core::FuiTableView::Create(
        Math::Vector2(0.0f, 0.0f), Utils::Dim<float>(100.0f, 200.0f), "table", Core::FuiTableView::SStyle(), {row});
    ASSERT_EQ(table->m_Cells.size(), 1u);
    EXPECT_EQ(table->m_Cells[0].control, view);
    EXPECT_TRUE(instance->isVisible());
    table->Release();
}

} // namespace
