// The engine root's real start-up and shutdown on the headless GL device with
// the shipped content mounted: the logged steps in order, what the global
// pointer table and the root hold afterwards, a model loaded through the
// root's resource manager, the shipped fallback material, and the failures
// that return 31. Each test puts the
// root, the global pointer table and the managers back as it found them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Engine/Geometry/core_Model.h"
#include "Engine/Geometry/core_Mesh.h"
#include "Engine/Input/core_iOSInput.h"
#include "Engine/Render/core_EffectInstance.h"
#include "Engine/Render/core_Material.h"
#include "Engine/Render/core_RenderPipeline.h"
#include "Engine/Render2D/core_RenderPipeline2D.h"
#include "Engine/Render2D/core_TextureAtlas.h"
#include "Engine/Director/core_Director.h"
#include "Engine/Runtime/core_Global.h"
#include "Engine/Runtime/core_Root.h"
#include "RenderDevice/rd_GraphicsView.h"
#include "RenderDevice/rd_RenderContext.h"
#include "RenderDevice/rd_RenderDevice.h"
#include "RenderDevice/rd_Texture.h"
#include "TestSupport/GeofWriter.h"
#include "TestSupport/LogCapture.h"
#include "TestSupport/MdlfWriter.h"
#include "TestSupport/StubAudioDevice.h"
#include "TestSupport/TempFolders.h"
#include "Tier0/FileSystem/vfs_FileSystem.h"
#include "Tier0/FileSystem/vfs_FolderContainer.h"
#include "Tier0/FileSystem/vfs_LpkPackage.h"
#include "Tier0/Image/img_StandardCodecs.h"
#include "Tier0/Platform/util_SystemInfo.h"
#include "Tier0/Resource/base_Resource.h"
#include "Tier0/Resource/base_ResourceManager.h"
#include "Tier0/Utils/util_Settings.h"
#include "Component/cu_LoaderRegistry.h"

namespace {

// Records what the root asks of its audio device; fails its start when told to.
class RecordingAudio : public TestSupport::StubAudioDevice
{
public:
    explicit RecordingAudio(u32 nInitializeResult = 0) : m_nInitializeResult(nInitializeResult) {}

    u32 Initialize(Vfs::FileSystem* fileSystem, void* viewHandle) override
    {
        m_pFileSystem = fileSystem;
        m_pView = viewHandle;
        ++m_nInitialized;
        return m_nInitializeResult;
    }
    u32 Close() override
    {
        ++m_nClosed;
        return 0;
    }
    void Update() override { ++m_nUpdated; }
    Ad::AudioPool* GetPool() override { return nullptr; }

    u32 m_nInitializeResult;
    Vfs::FileSystem* m_pFileSystem = nullptr;
    void* m_pView = nullptr;
    int m_nInitialized = 0;
    int m_nClosed = 0;
    int m_nUpdated = 0;
};

// Notes the resources the root's manager makes.
class CreatedResources : public Base::BaseResourceManager::Delegate
{
public:
    void OnResourceCreated(Base::Resource* resource) override { m_Names.push_back(resource->GetName().c_str()); }
    std::vector<std::string> m_Names;
};

class RootStartupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pRoot = Core::Root::getInstance();
        m_SavedRoot.Copy(*m_pRoot);
        m_SavedTable = *Core::__PTR_GLOBAL;

        // A model and its geometry, beside the shipped engine content.
        TestSupport::WriteFile(m_Folder.path() + "/models/hero.geo", TestSupport::WriteGeof(TestSupport::SampleSkinnedGeof()));
        TestSupport::WriteFile(m_Folder.path() + "/models/hero.mdl",
                               TestSupport::WriteMdlf(0x200002, {{"GEOM", TestSupport::MdlfGeom("models/hero.geo")}}));
        m_pFileSystem = Vfs::FileSystem::getInstance();
        ASSERT_EQ(0u, m_pFileSystem->Mount(Vfs::FolderContainer::Create(m_Folder.path().c_str())));
        for (const char* archive : {"core.lpk", "shaders.lpk"}) {
            const std::string path = std::string(ENGINE_CONTENT_DIR) + "/" + archive;
            ASSERT_EQ(0u, m_pFileSystem->Mount(new Vfs::LpkPackage(Utils::String(path.c_str())))) << path;
        }

        Rd::GRAPHICS_VIEW_DESC view;
        view.m_nWidth = 64;
        view.m_nHeight = 48;
        m_pView = Rd::GraphicsView::viewWithFrame(view);
        ASSERT_NE(m_pView, nullptr);
        m_Desc.pDrawingView = m_pView;
        m_Desc.pSecondView = &m_nSecondView;
        m_Desc.bInputEnabled = 1;
        m_Desc.pFileSystem = m_pFileSystem;
        m_Desc.pRenderDevice = Rd::RenderDevice::getInstance();
    }

    void TearDown() override
    {
        Core::TextureAtlas::getInstance()->Clear();
        m_pFileSystem->UnmountAll();
        Utils::SafeRelease(m_pView);
        m_SavedRoot.Restore(*m_pRoot);
        *Core::__PTR_GLOBAL = m_SavedTable;
    }

    // Whether the lines occur in this order among everything logged.
    static bool InOrder(const std::vector<std::string>& logged, const std::vector<std::string>& lines)
    {
        auto at = logged.begin();
        for (const std::string& line : lines) {
            at = std::find(at, logged.end(), line);
            if (at == logged.end())
                return false;
            ++at;
        }
        return true;
    }

    // The root's fields as a test found them.
    struct SavedRoot
    {
        void Copy(const Core::Root& root)
        {
            pResourceManager = root.pResourceManager;
            pInputDevice = root.pInputDevice;
            pDrawingView = root.pDrawingView;
            pInputView = root.pInputView;
            bContextFlag = root.bContextFlag;
            bInputEnabled = root.bInputEnabled;
            pFileSystem = root.pFileSystem;
            pRenderDevice = root.pRenderDevice;
            pAudioDevice = root.pAudioDevice;
            pPhysicsDevice = root.pPhysicsDevice;
            pDefaultRenderContext = root.pDefaultRenderContext;
            fFrameTime = root.fFrameTime;
        }
        void Restore(Core::Root& root) const
        {
            root.pResourceManager = pResourceManager;
            root.pInputDevice = pInputDevice;
            root.pDrawingView = pDrawingView;
            root.pInputView = pInputView;
            root.bContextFlag = bContextFlag;
            root.bInputEnabled = bInputEnabled;
            root.pFileSystem = pFileSystem;
            root.pRenderDevice = pRenderDevice;
            root.pAudioDevice = pAudioDevice;
            root.pPhysicsDevice = pPhysicsDevice;
            root.pDefaultRenderContext = pDefaultRenderContext;
            root.fFrameTime = fFrameTime;
        }

        Base::BaseResourceManager* pResourceManager = nullptr;
        Core::EventManager* pInputDevice = nullptr;
        Rd::GraphicsProtocal* pDrawingView = nullptr;
        void* pInputView = nullptr;
        u8 bContextFlag = 0;
        u8 bInputEnabled = 1;
        Vfs::FileSystem* pFileSystem = nullptr;
        Rd::RenderDevice* pRenderDevice = nullptr;
        Ad::AudioDevice* pAudioDevice = nullptr;
        Phys::PhysicsDevice* pPhysicsDevice = nullptr;
        Rd::RenderContext* pDefaultRenderContext = nullptr;
        f32 fFrameTime = 0.0f;
    };

    Core::Root* m_pRoot = nullptr;
    SavedRoot m_SavedRoot;
    Core::__INTERNAL_PTR_GLOBAL m_SavedTable;
    TestSupport::TempFolder m_Folder{"root-startup"};
    Vfs::FileSystem* m_pFileSystem = nullptr;
    Rd::GraphicsProtocal* m_pView = nullptr;
    int m_nSecondView = 0;
    Core::Root::InitDesc m_Desc;
};

TEST_F(RootStartupTest, StartsStepByStepAndLoadsModelsThroughTheRootsManager)
{
    RecordingAudio audio;
    m_Desc.pAudioDevice = &audio;
    TestSupport::LogCapture log;
    ASSERT_EQ(m_pRoot->Initialize(m_Desc), 0u);
    EXPECT_TRUE(InOrder(log.lines(), {"Initialize RenderDevice...", "Initialize RenderDevice Succeed",
                                      "Initialize Default RenderContext..", "Initialize Default RenderContext OK!",
                                      "Initialize ResourcePool OK", "Engine started with 64bit"}));
    EXPECT_EQ(log.lines().back(), "Engine started with 64bit");
    EXPECT_FALSE(log.contains("audio effects will be disabled"));

    // The record, the devices and the table.
    EXPECT_EQ(m_pRoot->pFileSystem, m_pFileSystem);
    EXPECT_EQ(m_pRoot->pRenderDevice, m_Desc.pRenderDevice);
    EXPECT_EQ(m_pRoot->pDrawingView, m_pView);
    ASSERT_NE(m_pRoot->pDefaultRenderContext, nullptr);
    EXPECT_EQ(m_pRoot->pDefaultRenderContext->GetView(), m_pView);
    EXPECT_EQ(m_pRoot->pAudioDevice, &audio);
    EXPECT_EQ(audio.m_pFileSystem, m_pFileSystem);
    EXPECT_EQ(audio.m_pView, static_cast<void*>(m_pView));
    EXPECT_TRUE(audio.IsRegisteredWith(m_pRoot->pDefaultRenderContext));
    EXPECT_EQ(m_pRoot->pInputDevice, Core::iOSInput::getInstance());
    ASSERT_NE(Core::iOSInput::getInstance()->GetView(), nullptr);
    EXPECT_EQ(m_pRoot->pInputView, static_cast<void*>(Core::iOSInput::getInstance()->GetView()));
    EXPECT_EQ(Core::__PTR_GLOBAL->pDirector, Core::Director::getInstance());
    EXPECT_EQ(Core::__PTR_GLOBAL->pSystemInfo, Utils::SystemInfo::getInstance());
    EXPECT_EQ(Core::__PTR_GLOBAL->pLoaderRegistry, CU::LoaderRegistry::getInstance());
    EXPECT_EQ(Core::__PTR_GLOBAL->pSettings, Utils::Settings::getInstance());
    EXPECT_EQ(Core::__PTR_GLOBAL->pRenderPipeline, Core::RenderPipeline::getInstance());
    EXPECT_EQ(Core::__PTR_GLOBAL->pRenderPipeline2D, Core::RenderPipeline2D::getInstance());
    EXPECT_NE(Core::TextureAtlas::getInstance()->FindImage(Utils::String("core/white.tex")), nullptr)
        << "the core atlas is read";

    // A model's geometry comes through the root's resource manager.
    ASSERT_NE(m_pRoot->pResourceManager, nullptr);
    CreatedResources created;
    m_pRoot->pResourceManager->SetDelegate(&created);
    {
        Utils::RefPtr<Core::Model> model(Core::Model::create(Utils::String("models/hero.mdl")));
        ASSERT_TRUE(model);
        EXPECT_EQ(model->getMeshCount(), 1u);
    }
    m_pRoot->pResourceManager->SetDelegate(nullptr);
    EXPECT_EQ(created.m_Names, std::vector<std::string>({"models/hero.geo"}));

    // A frame runs the audio device's update.
    m_pRoot->Update();
    m_pRoot->EndFrame();
    EXPECT_EQ(audio.m_nUpdated, 1);

    log.clear();
    m_pRoot->Destroy();
    EXPECT_EQ(audio.m_nClosed, 1);
    EXPECT_EQ(m_pRoot->pInputDevice, nullptr);
    EXPECT_EQ(Core::iOSInput::getInstance()->GetView(), nullptr);
    EXPECT_EQ(m_pRoot->pRenderDevice, m_Desc.pRenderDevice) << "device pointers stay";
    const std::vector<std::string> lines = log.lines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], "Shutdown Render Device");
    EXPECT_EQ(lines.back(), "Root::Destroy().");
}

// What a material that cannot be loaded turns into: the shipped
// "core/error_material.mat", cached by the start-up: unlit flat magenta over
// the white texture, seen from both sides; for a plain and for a skinned load.
TEST_F(RootStartupTest, TheShippedErrorMaterialIsCachedUnlitFlatMagenta)
{
    // The program registers the codecs before the root starts; the registry
    // keeps them for the process and other suites register them the same way.
    ImageLib::RegisterStandardCodecs();
    const Utils::String errorMaterial("core/error_material.mat");
    TestSupport::LogCapture log;
    ASSERT_EQ(m_pRoot->Initialize(m_Desc), 0u);
    EXPECT_TRUE(CU::LoaderRegistry::getInstance()->IsCached(errorMaterial));
    EXPECT_FALSE(log.contains("core/error_material.mat")) << "nothing about it is logged";

    const auto expectFallback = [](Core::Material* material, u32 flags) {
        ASSERT_NE(material, nullptr);
        EXPECT_EQ(material->GetName(), "core/error_material.mat");
        ASSERT_GE(material->GetEffectSlot(), 0);
        EXPECT_EQ(Core::RenderPipeline::getInstance()->getInstance(material->GetEffectSlot())->m_Name, "unlit")
            << "its own effect compiled, not the stand-in for a broken one";
        EXPECT_EQ(material->GetEffectFlags(), flags);
        const Math::ColourValue colour = material->getColor();
        EXPECT_EQ(std::vector<float>({colour.r, colour.g, colour.b, colour.a}), std::vector<float>({1, 0, 1, 1}));
        ASSERT_NE(material->GetDiffuseMap(), nullptr);
        EXPECT_EQ(material->GetDiffuseMap()->GetName(), "core/white.tex");
        EXPECT_EQ(material->GetBlendMode(), u32(Core::Material::BLEND_OPAQUE));
        EXPECT_TRUE(material->IsTwoSided());
    };
    {
        Utils::RefPtr<Core::Material> material(Core::Material::Load(errorMaterial, 0));
        expectFallback(material.get(), 0);
    }
    {
        // A model without material lists gives each part the fallback, skinned.
        Utils::RefPtr<Core::Model> model(Core::Model::create(Utils::String("models/hero.mdl")));
        ASSERT_TRUE(model);
        ASSERT_NE(model->getMesh(0), nullptr);
        expectFallback(model->getMesh(0)->GetMaterial(0), 0x200);
    }
    for (const std::string& line : log.lines()) {
        EXPECT_EQ(line.find("failed"), std::string::npos) << line;
        EXPECT_EQ(line.find("stands in"), std::string::npos) << line;
    }
    m_pRoot->Destroy();
    EXPECT_FALSE(CU::LoaderRegistry::getInstance()->IsCached(errorMaterial)) << "the shutdown gives it back";
}

TEST_F(RootStartupTest, MissingFileSystemOrRenderDeviceFailsBeforeAnyLine)
{
    for (const bool bNoFileSystem : {true, false}) {
        Core::Root::InitDesc desc = m_Desc;
        if (bNoFileSystem)
            desc.pFileSystem = nullptr;
        else
            desc.pRenderDevice = nullptr;
        TestSupport::LogCapture log;
        EXPECT_EQ(m_pRoot->Initialize(desc), 31u);
        EXPECT_TRUE(log.lines().empty());
        EXPECT_EQ(m_pRoot->pDefaultRenderContext, m_SavedRoot.pDefaultRenderContext);
    }
}

TEST_F(RootStartupTest, FailingAudioDeviceIsClosedAndDroppedAndTheEngineRuns)
{
    RecordingAudio audio(31);
    m_Desc.pAudioDevice = &audio;
    TestSupport::LogCapture log;
    ASSERT_EQ(m_pRoot->Initialize(m_Desc), 0u);
    EXPECT_TRUE(log.has("Initialize AudioDevice failed, audio effects will be disabled!"));
    EXPECT_EQ(audio.m_nClosed, 1);
    EXPECT_EQ(m_pRoot->pAudioDevice, nullptr);
    EXPECT_FALSE(audio.IsRegisteredWith(m_pRoot->pDefaultRenderContext));
    m_pRoot->Update();
    m_pRoot->EndFrame();
    EXPECT_EQ(audio.m_nUpdated, 0);
    m_pRoot->Destroy();
    EXPECT_EQ(audio.m_nClosed, 1) << "closed once, at start-up";
}

TEST_F(RootStartupTest, WithoutAudioOrInputTheEngineRunsSilentAndDeaf)
{
    m_Desc.bInputEnabled = 0;
    TestSupport::LogCapture log;
    ASSERT_EQ(m_pRoot->Initialize(m_Desc), 0u);
    EXPECT_TRUE(log.has("No AudioDevice found, audio effects will be disabled!"));
    EXPECT_EQ(m_pRoot->pAudioDevice, nullptr);
    EXPECT_EQ(m_pRoot->pInputDevice, nullptr);
    EXPECT_EQ(m_pRoot->pInputView, static_cast<void*>(&m_nSecondView));
    EXPECT_EQ(Core::iOSInput::getInstance()->GetView(), nullptr);
    m_pRoot->Update();
    m_pRoot->EndFrame();
    m_pRoot->Destroy();
    EXPECT_TRUE(log.has("Root::Destroy()."));
}

TEST_F(RootStartupTest, RenderContextThatCannotBeMadeFailsWithItsLine)
{
    // The device makes one on-screen context: with one already there it refuses.
    Rd::RenderDevice* device = m_Desc.pRenderDevice;
    ASSERT_EQ(device->Initialize(m_pFileSystem, 0), 0u);
    Rd::RenderContext* taken = device->CreateRenderContext(m_pView, Rd::RenderContextParams());
    ASSERT_NE(taken, nullptr);
    TestSupport::LogCapture log;
    EXPECT_EQ(m_pRoot->Initialize(m_Desc), 31u);
    EXPECT_TRUE(InOrder(log.lines(), {"Initialize RenderDevice Succeed", "Initialize Default RenderContext..",
                                      "[Error] Initialize Default RenderContext Failed!"}));
    EXPECT_EQ(log.lines().back(), "[Error] Initialize Default RenderContext Failed!");
    EXPECT_EQ(m_pRoot->pDefaultRenderContext, nullptr);
    EXPECT_EQ(m_pRoot->pFileSystem, m_pFileSystem) << "the steps done so far stay";
    taken->Release();
    device->Shutdown();
}

} // namespace
