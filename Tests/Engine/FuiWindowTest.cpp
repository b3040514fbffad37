#include <gtest/gtest.h>

#include "Component/cu_Value.h"
#include "Engine/Classes/core_EngineClass.h"
#include "Engine/UI/core_FuiPageView.h"
#include "Engine/UI/core_FuiResponder.h"
#include "Engine/UI/core_FuiTableView.h"
#include "Engine/UI/core_FuiTextField.h"
#include "Engine/UI/core_FuiView.h"
#include "Engine/UI/core_FuiWindowLayer.h"
#include "Tier0/Utils/util_Callback.h"
#include "WindowFixtures.h"

using Core::FuiView;
using Core::FuiWindow;
using Core::FuiWindowLayer;

namespace {

class NoopCallback : public Utils::CFunctionPtr
{
public:
    u64 invoke(u64, u64, u64) override { return 0; }
};

class Window : public ::testing::Test
{
protected:
    void SetUp() override { Core::RegisterEngineClasses(); }

    static FuiView* View(const char* name, float x = 0.0f, float y = 0.0f)
    {
        return FuiView::Create(Math::Vector2(x, y), Utils::Dim<float>(10.0f, 10.0f), Utils::String(name));
    }
    static u32 UserIndex(FuiWindowLayer* layer)
    {
        const CU::IValue* const value = layer->getUserValue();
        return value && value->as<u32>() ? *value->as<u32>() : 12345u;
    }
};

TEST_F(Window, StandsOnItsBottomLeftCornerAndKeepsControlsThereWhenResized)
{
    FuiWindow* const window = FuiWindow::Create(Utils::String("w"), Utils::Dim<float>(480.0f, 320.0f));
    EXPECT_EQ(window->getPosition(), Math::Vector3(240.0f, 160.0f, 0.0f));
    window->UpdateScreenRect();
    EXPECT_EQ(window->GetScreenRect(), Core::FuiRect(0.0f, 0.0f, 480.0f, 320.0f));

    window->AddLayer(FuiWindowLayer::Create(Utils::String("l")), FuiWindowLayer::NO_INDEX);
    FuiView* const view = View("v", 10.0f, 10.0f);
    window->AddToLayer(view, 0);
    window->SetSize(Utils::Dim<float>(200.0f, 100.0f));
    EXPECT_EQ(window->getPosition(), Math::Vector3(100.0f, 50.0f, 0.0f));
    EXPECT_EQ(view->getDerivedPosition(), Math::Vector3(10.0f, 10.0f, 0.0f));
    // Refused sizes leave the window as it was.
    window->SetSize(Utils::Dim<float>(-1.0f, 5.0f));
    EXPECT_EQ(window->GetSize(), Utils::Dim<float>(200.0f, 100.0f));
    window->Release();
}

TEST_F(Window, LayersJoinAtTheirUserValueAndCarryTheirIndexes)
{
    FuiWindow* const window = FuiWindow::Create(Utils::String("w"), Utils::Dim<float>(100.0f, 100.0f));
    FuiWindowLayer* const first = FuiWindowLayer::Create(Utils::String("first"));
    FuiWindowLayer* const second = FuiWindowLayer::Create(Utils::String("second"));
    FuiWindowLayer* const third = FuiWindowLayer::Create(Utils::String("third"));
    EXPECT_EQ(first->GetIndex(), FuiWindowLayer::NO_INDEX);
    window->AddLayer(first, 1);
    window->AddLayer(second, 0);
    window->AddLayer(third, FuiWindowLayer::NO_INDEX);
    window->AddLayer(first, 0); // has a parent: ignored
    ASSERT_EQ(window->GetLayerCount(), 3u);
    EXPECT_EQ(window->GetLayer(0), second);
    EXPECT_EQ(window->GetLayer(1), first);
    EXPECT_EQ(window->GetLayer(2), third);
    EXPECT_EQ(window->GetLayer(3), nullptr);
    EXPECT_EQ(UserIndex(second), 0u);
    EXPECT_EQ(UserIndex(first), 1u);
    EXPECT_EQ(UserIndex(third), 2u);
    EXPECT_EQ(third->GetIndex(), 2u);

    std::vector<Core::Node*> controls(1, nullptr);
    window->GetLayerControls(7, controls); // a bad index leaves the list
    EXPECT_EQ(controls.size(), 1u);
    FuiView* const stray = View("stray");
    stray->AddRef();
    window->AddToLayer(stray, 3);
    EXPECT_EQ(stray->getParent(), nullptr);
    stray->Release();
    stray->Release();
    window->Release();
}

TEST_F(Window, TheNamedControlSetKeepsTheFirstOfANameAndOnlyItsOwnEntry)
{
    FuiWindow* const window = FuiWindow::Create(Utils::String("w"), Utils::Dim<float>(100.0f, 100.0f));
    window->AddLayer(FuiWindowLayer::Create(Utils::String("a")), FuiWindowLayer::NO_INDEX);
    window->AddLayer(FuiWindowLayer::Create(Utils::String("b")), FuiWindowLayer::NO_INDEX);
    FuiView* const first = View("ok");
    FuiView* const twin = View("ok");
    window->AddToLayer(first, 0);
    window->AddToLayer(twin, 1);
    EXPECT_EQ(window->GetControl(Utils::String("ok")), first);
    EXPECT_EQ(first->getNameSet(), window);
    EXPECT_EQ(twin->getNameSet(), nullptr);
    // Renaming the unfiled twin does not rename the first's entry.
    EXPECT_TRUE(twin->setName(Utils::String("twin")));
    EXPECT_EQ(window->GetControl(Utils::String("ok")), first);
    EXPECT_EQ(window->GetControl(Utils::String("twin")), nullptr);
    // Removing the twin's layer leaves the first filed.
    Core::FuiWindowLayer* const second = window->GetLayer(1);
    window->CU::Object::removeChild(second, true);
    EXPECT_EQ(window->GetControl(Utils::String("ok")), first);
    // Renaming the filed control moves its entry.
    EXPECT_TRUE(first->setName(Utils::String("renamed")));
    EXPECT_EQ(window->GetControl(Utils::String("renamed")), first);
    // Typed lookups check the class.
    EXPECT_EQ(window->GetControlOf<FuiWindowLayer>(Utils::String("renamed")), nullptr);
    EXPECT_EQ(window->GetControlOf<FuiView>(Utils::String("renamed")), first);
    window->RemoveControl(Utils::String("renamed"), true);
    EXPECT_EQ(window->GetControl(Utils::String("renamed")), nullptr);
    EXPECT_TRUE(window->GetLayer(0)->GetContentNode()->getChildNodes().empty());
    window->Release();
}

// Each typed getter answers its own class (or a subclass) only: a control of
// another class under the name is no page view, table view or text field.
TEST_F(Window, TypedGettersAnswerOnlyControlsOfTheirClass)
{
    FuiWindow* const window = FuiWindow::Create(Utils::String("w"), Utils::Dim<float>(300.0f, 200.0f));
    window->AddLayer(FuiWindowLayer::Create(Utils::String("l")), FuiWindowLayer::NO_INDEX);
    Core::FuiPageView* const pages =
        new Core::FuiPageView(Utils::String("pages"), Utils::Dim<float>(100.0f, 50.0f), Core::FuiPageView::SParams());
    Core::FuiTableView* const table = new Core::FuiTableView(Utils::String("table"), Utils::Dim<float>(100.0f, 50.0f));
    Core::FuiTextField* const field = new Core::FuiTextField(Utils::String("field"), Utils::Dim<float>(100.0f, 20.0f));
    FuiView* const plain = View("plain");
    for (Core::Node* control : std::initializer_list<Core::Node*>{pages, table, field, plain})
        window->AddToLayer(control, 0);

    struct Case
    {
        const char* name;
        Core::Node* page;
        Core::Node* table;
        Core::Node* field;
    };
    const Case cases[] = {
        {"pages", pages, nullptr, nullptr},
        {"table", nullptr, table, nullptr},
        {"field", nullptr, nullptr, field},
        {"plain", nullptr, nullptr, nullptr},
        {"absent", nullptr, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Utils::String name(c.name);
        EXPECT_EQ(window->GetPageView(name), c.page);
        EXPECT_EQ(window->GetTableView(name), c.table);
        EXPECT_EQ(window->GetTextField(name), c.field);
    }
    window->Release();
}

TEST_F(Window, ControlCallbacksBindToNamedControlsOnly)
{
    FuiWindow* const window = FuiWindow::Create(Utils::String("w"), Utils::Dim<float>(100.0f, 100.0f));
    window->AddLayer(FuiWindowLayer::Create(Utils::String("a")), FuiWindowLayer::NO_INDEX);
    FuiView* const view = View("button");
    window->AddToLayer(view, 0);
    window->SetControlCallback(Utils::String("button"), Core::FuiResponder::CB_CLICK,
                               new Utils::CFuncPtrWrapper(new NoopCallback()));
    ASSERT_NE(view->GetResponder(), nullptr);
    EXPECT_NE(view->GetResponder()->GetCallback(Core::FuiResponder::CB_CLICK), nullptr);
    // An unknown name releases the wrapper (the leak check sees it otherwise).
    window->SetControlCallback(Utils::String("nobody"), Core::FuiResponder::CB_CLICK,
                               new Utils::CFuncPtrWrapper(new NoopCallback()));
    window->Release();
}

} // namespace
