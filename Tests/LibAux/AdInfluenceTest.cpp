// The ad-influence mark: its class, the window loader attaching it, and the
// marked controls a shown banner moves (once, the walk stopping at the first
// mark, visible windows only).
#include <memory>

#include "AdsFixture.h"
#include "Component/cu_ComponentService.h"
#include "Engine/Classes/core_EngineClass.h"
#include "Engine/Director/core_Scene.h"
#include "Engine/Serializer/core_FuiLoader.h"
#include "Engine/UI/core_FuiManager.h"
#include "Engine/UI/core_FuiWindow.h"
#include "Engine/UI/core_FuiWindowLayer.h"
#include "LibAux/Ads/aux_AdInfluence.h"
#include "TestSupport/DirectorFixtures.h"
#include "TestSupport/WndFileWriter.h"
#include "Tier0/FileSystem/vfs_DataStream.h"

using AdsTesting::TestBanner;
using Aux::AdInfluence;
using Core::FuiWindow;
using Core::Node;

namespace {

const Utils::String CLASS_NAME(AdInfluence::CLASS_NAME);

CU::ComponentService* Classes()
{
    return CU::ComponentService::getInstance();
}

// The class registered for the test's life, unless it was registered before.
class AdInfluenceClassScope
{
public:
    AdInfluenceClassScope() : m_bOwned(!Classes()->FindClass(CLASS_NAME)) { Aux::RegisterAdInfluenceClass(); }
    ~AdInfluenceClassScope()
    {
        if (m_bOwned)
            Classes()->UnregisterClass(CLASS_NAME);
    }

private:
    bool m_bOwned;
};

AdInfluence* MarkOf(Node* node)
{
    return dynamic_cast<AdInfluence*>(node->findComponent(CLASS_NAME, false));
}

Node* Mark(Node* node)
{
    node->addComponent(AdInfluence::create());
    return node;
}

class AdInfluenceTest : public AdsTesting::AdsFixture
{
protected:
    void SetUp() override
    {
        Core::RegisterEngineClasses();
        AdsTesting::DeviceScope::Set(1.0f, Utils::SystemInfo::IDIOM_PHONE);
        // The windows of the director's current scene.
        m_pScene.reset(new TestSupport::CurrentSceneScope());
        ASSERT_NE(m_pScene->GetScene(), nullptr);
        m_pManager = m_pScene->GetScene()->GetWindowManager();
    }
    void TearDown() override
    {
        AdsTesting::AdsFixture::TearDown();
        m_pScene.reset();
    }

    // A window under the manager with one layer; shown when asked.
    FuiWindow* AddWindow(const char* name, bool bShow)
    {
        FuiWindow* const window = FuiWindow::Create(Utils::String(name), Utils::Dim<float>(1024.0f, 768.0f));
        window->AddLayer(Core::FuiWindowLayer::Create(Utils::String("layer")), Core::FuiWindowLayer::NO_INDEX);
        m_pManager->AddWindow(window);
        if (bShow)
            m_pManager->ShowWindow(Utils::String(name), nullptr);
        return window;
    }
    static Node* Child(Node* parent, const char* name, float y = 100.0f)
    {
        return Node::create(parent, Utils::String(name), Math::Vector3(10.0f, y, 0.0f));
    }
    // The test banner of 320 x 50, arrived, with the placement type.
    void BannerArrives(const char* placement)
    {
        UseSettings({{"AdBannerAreaInfo", "a"}, {"AdBannerEnabled", "1"}, {"AdBannerPlacementType", placement}});
        Loader()->Register(&m_Banner);
        Loader()->BuildActiveList();
        Loader()->RotateBanner();
        Loader()->MarkCurrentLoaded();
        Loader()->LayoutCurrent();
    }

    AdInfluenceClassScope m_Class;
    AdsTesting::ScreenScope m_Screen{1024, 768};
    TestBanner m_Banner{"a"};
    std::unique_ptr<TestSupport::CurrentSceneScope> m_pScene;
    Core::FuiManager* m_pManager = nullptr; // the current scene's
};

TEST_F(AdInfluenceTest, TheClassIsRegisteredOnceUnderComponent)
{
    CU::FClass* const registered = Classes()->FindClass(CLASS_NAME);
    ASSERT_NE(registered, nullptr);
    EXPECT_EQ(registered->getParent(), Classes()->FindClass("CU.Component"));
    EXPECT_EQ(registered->getPropertyCount(), 0u);
    EXPECT_EQ(Aux::RegisterAdInfluenceClass(), registered);

    CU::Component* const made = Classes()->CreateObject(CLASS_NAME);
    ASSERT_NE(dynamic_cast<AdInfluence*>(made), nullptr);
    EXPECT_TRUE(made->isClass(CLASS_NAME));
    EXPECT_FALSE(static_cast<AdInfluence*>(made)->IsMoved());
    made->Release();
}

TEST(AdInfluenceClass, WithoutRegistrationTheMarkHasNoClassAndNeverMoves)
{
    ASSERT_EQ(Classes()->FindClass(CLASS_NAME), nullptr);
    AdInfluence* const mark = AdInfluence::create();
    EXPECT_EQ(mark->getClass(), nullptr);
    Node* const node = Node::create(nullptr, Utils::String("n"), Math::Vector3(0.0f, 100.0f, 0.0f));
    node->addComponent(mark);
    Aux::AdBannerLoader::ShiftNode(node, Math::Vector3(0.0f, -50.0f, 0.0f));
    EXPECT_EQ(node->getPosition().y, 100.0f);
    EXPECT_FALSE(mark->IsMoved());
    node->Release();
}

TEST_F(AdInfluenceTest, TheWalkMovesEachMarkedNodeOnceAndStopsAtTheFirstMark)
{
    FuiWindow* const window = AddWindow("W", true);
    Node* const layer = window->GetLayer(0);
    Node* const outer = Mark(Child(layer, "outer"));
    Node* const inner = Mark(Child(outer, "inner", 20.0f));
    Node* const plain = Child(layer, "plain");
    Node* const deep = Mark(Child(Child(plain, "group"), "deep"));
    (void)outer->getDerivedPosition(); // the transforms up to date, so the move must mark them

    const Math::Vector3 shift(0.0f, -50.0f, 0.0f);
    Aux::AdBannerLoader::ShiftNode(window, shift);
    EXPECT_EQ(outer->getPosition(), Math::Vector3(10.0f, 50.0f, 0.0f));
    EXPECT_TRUE(outer->isTransformDirty());
    EXPECT_EQ(inner->getPosition(), Math::Vector3(10.0f, 20.0f, 0.0f)); // moves with its parent only
    EXPECT_FALSE(MarkOf(inner)->IsMoved());
    EXPECT_EQ(inner->getDerivedPosition().y, 70.0f);
    EXPECT_EQ(plain->getPosition().y, 100.0f);
    EXPECT_EQ(deep->getPosition().y, 50.0f);

    Aux::AdBannerLoader::ShiftNode(window, shift);
    EXPECT_EQ(outer->getPosition().y, 50.0f);
    EXPECT_EQ(deep->getPosition().y, 50.0f);
}

TEST_F(AdInfluenceTest, ShowingHidingAndShowingTheBannerMovesMarkedControlsOnce)
{
    FuiWindow* const shown = AddWindow("Shown", true);
    FuiWindow* const loaded = AddWindow("Loaded", false);
    Node* const control = Mark(Child(shown->GetLayer(0), "control"));
    Node* const unseen = Mark(Child(loaded->GetLayer(0), "unseen"));

    Loader()->SetVisible(true);
    BannerArrives("6");
    EXPECT_EQ(control->getPosition().y, 50.0f); // top banner: down by its height
    EXPECT_EQ(unseen->getPosition().y, 100.0f);  // loaded but not visible
    Loader()->SetVisible(false);
    EXPECT_EQ(control->getPosition().y, 50.0f);
    Loader()->SetVisible(true);
    EXPECT_EQ(control->getPosition().y, 50.0f);

    // Shown later, the window's marks move at the next showing.
    m_pManager->ShowWindow(Utils::String("Loaded"), nullptr);
    Loader()->SetVisible(true);
    EXPECT_EQ(unseen->getPosition().y, 50.0f);
}

TEST_F(AdInfluenceTest, WithoutADirectorThereAreNoSceneWindowsToMove)
{
    FuiWindow* const window = AddWindow("W", true);
    Node* const control = Mark(Child(window->GetLayer(0), "control"));
    Core::__PTR_GLOBAL->pDirector = nullptr;
    EXPECT_EQ(Aux::GetCurrentSceneWindows(), nullptr);
    Loader()->SetVisible(true);
    BannerArrives("6");
    EXPECT_EQ(control->getPosition().y, 100.0f);
    EXPECT_FALSE(MarkOf(control)->IsMoved());

    // The director back: the next showing reaches the window.
    Core::__PTR_GLOBAL->pDirector = Core::Director::getInstance();
    EXPECT_EQ(Aux::GetCurrentSceneWindows(), m_pManager);
    Loader()->SetVisible(true);
    EXPECT_EQ(control->getPosition().y, 50.0f);
}

TEST_F(AdInfluenceTest, ThePlacementTypeSaysWhichWayMarkedControlsMove)
{
    const struct
    {
        const char* type;
        float y;
    } cases[] = {{"6", 50.0f}, {"7", 50.0f}, {"8", 50.0f}, {"0", 150.0f}, {"1", 150.0f}, {"2", 150.0f},
                 {"3", 100.0f}, {"5", 100.0f}, {"9", 100.0f}, {"-1", 100.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        Loader()->DestroyAll();
        m_pManager->Reset();
        FuiWindow* const window = AddWindow(c.type, true);
        Node* const control = Mark(Child(window->GetLayer(0), "control"));
        Loader()->SetVisible(true);
        BannerArrives(c.type);
        EXPECT_EQ(control->getPosition().y, c.y);
        m_pManager->RemoveWindow(window, true);
    }
}

TEST_F(AdInfluenceTest, AWindowOpenedWhileNoBannerIsShownMovesWhenTheBannerShows)
{
    FuiWindow* const window = AddWindow("W", true);
    Node* const control = Mark(Child(window->GetLayer(0), "control"));
    window->initialize(); // no banner: the mark waits
    BannerArrives("6");
    EXPECT_EQ(control->getPosition().y, 100.0f);
    Loader()->SetVisible(true);
    EXPECT_EQ(control->getPosition().y, 50.0f);
}

TEST_F(AdInfluenceTest, AMarkInitialisedWhileTheBannerIsShownMovesAtOnce)
{
    Loader()->SetVisible(true);
    BannerArrives("6");
    FuiWindow* const window = AddWindow("Late", true);
    Node* const control = Mark(Child(window->GetLayer(0), "control"));
    EXPECT_EQ(control->getPosition().y, 100.0f);
    window->initialize();
    EXPECT_EQ(control->getPosition().y, 50.0f);
    EXPECT_TRUE(MarkOf(control)->IsMoved());
}

// The window loader, from a window file's bytes.
FuiWindow* BuildWindow(const std::vector<unsigned char>& bytes)
{
    Core::FuiLoader* const loader = new Core::FuiLoader();
    loader->setFileName(Utils::String("marked.wnd"));
    u8* const copy = new u8[bytes.size()];
    std::copy(bytes.begin(), bytes.end(), copy);
    Vfs::DataStream* const stream = Vfs::DataStream::Create(Utils::String("marked.wnd"), copy, u32(bytes.size()));
    loader->read(*stream);
    delete stream;
    CU::Component* const instance = loader->createInstance();
    loader->Release();
    FuiWindow* const window = dynamic_cast<FuiWindow*>(instance);
    if (!window && instance)
        instance->Release();
    return window;
}

// An older window file: an image stored with "InfluencedByAd" true, one without.
std::vector<unsigned char> LegacyMarkedWindow()
{
    const auto image = [](const char* name, bool bMarked) {
        TestSupport::ValueSetWriter node;
        node.U32("NodeType", 0x206).String("Name", name).Floats("Pos", 12, {10.0f, 20.0f}).Float("Rot", 0.0f);
        node.Floats("Scl", 12, {1.0f, 1.0f}).U32("ImageType", 3).Bool("InfluencedByAd", bMarked);
        return node;
    };
    TestSupport::ValueSetWriter window;
    window.String("Name", "old").U32("MaxFrame", 30);
    return TestSupport::WriteWndVersion10001(window, {{"front", {image("marked", true), image("plain", false)}}});
}

TEST_F(AdInfluenceTest, TheWindowLoaderAttachesTheMarkToOlderWindowsControls)
{
    FuiWindow* const window = BuildWindow(LegacyMarkedWindow());
    ASSERT_NE(window, nullptr);
    Node* const marked = window->GetControl(Utils::String("marked"));
    Node* const plain = window->GetControl(Utils::String("plain"));
    ASSERT_NE(marked, nullptr);
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(MarkOf(marked), nullptr);
    EXPECT_EQ(MarkOf(plain), nullptr);

    m_pManager->AddWindow(window);
    m_pManager->ShowWindow(Utils::String("old"), nullptr);
    Loader()->SetVisible(true);
    BannerArrives("0");
    EXPECT_EQ(marked->getPosition().y, 70.0f); // bottom banner: up by its height
    EXPECT_EQ(plain->getPosition().y, 20.0f);
}

TEST_F(AdInfluenceTest, TheWindowLoaderMakesTheMarkAWindowFileNames)
{
    using TestSupport::ObjFileWriter;
    ObjFileWriter writer = TestSupport::MakeWndFileWriter();
    std::vector<ObjFileWriter::Object> objects;
    objects.push_back({0, "Core.FuiWindow", {}});
    objects.back().m_Values.String("Name", "new").Ints("WinSize", 23, {300, 200});
    objects.push_back({1, "Core.FuiWindowLayer", {}});
    objects.back().m_Values.String("Name", "layer0").U32("Index", 0);
    objects.push_back({2, "Core.Node", {}});
    objects.back().m_Values.String("Name", "panel");
    objects.push_back({3, "Aux.AdInfluence", {}});
    writer.Cont(objects);
    writer.Binds({{1, 0, ObjFileWriter::BIND_CHILD}, {2, 1, ObjFileWriter::BIND_CHILD},
                  {3, 2, ObjFileWriter::BIND_COMPONENT}});
    Utils::RefPtr<FuiWindow> window(BuildWindow(writer.File()));
    ASSERT_NE(window.get(), nullptr);
    std::vector<Node*> controls;
    window->GetLayerControls(0, controls);
    ASSERT_EQ(controls.size(), 1u);
    EXPECT_EQ(controls[0]->getName(), "panel");
    EXPECT_NE(MarkOf(controls[0]), nullptr);
}

} // namespace
