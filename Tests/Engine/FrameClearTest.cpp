// What a render system's frame clears: colour always, depth (and the stencil
// the device takes along while it holds nothing) only where something of the
// frame can test against it. A 2D frame pays for the colour alone.
#include <GLES2/gl2.h>

#include <functional>
#include <vector>

#include "Engine/Render/core_RenderPass.h"
#include "Engine/Render/core_RenderSystem.h"
#include "Engine/RenderResources/core_InputLayoutCache.h"
#include "Engine/Scene/core_Camera.h"
#include "Engine/Scene/core_Node.h"
#include "Engine/Scene/core_SceneManager.h"
#include "Engine/Visual3D/core_BillboardGroup.h"
#include "GLRenderDeviceES/gl_CallCounter.h"
#include "RenderDevice/rd_RenderContext.h"
#include "RenderFixture.h"
#include "TestSupport/ImageWriters.h"
#include "TestSupport/TexfWriter.h"
#include "Tier0/FileSystem/vfs_LpkPackage.h"
#include "Tier0/Image/img_StandardCodecs.h"

using namespace RenderTest;
using Math::Vector3;

namespace {

const int SIZE = 32;
const i64 COLOUR = GL_COLOR_BUFFER_BIT;
const i64 DEPTH_STENCIL = GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;

class CountingRenderer : public Core::SceneManager::ExtraRenderer
{
public:
    void draw(Core::Camera*) override { ++m_nDrawn; }
    int m_nDrawn = 0;
};

class QuietListener : public Core::RenderSystem::FrameListener
{
public:
    void FrameStarted() override {}
    void FrameEnded() override {}
};

class QuietPass : public Core::RenderPass
{
};

// What a case adds to the render system, kept alive through its frames.
struct Additions
{
    Core::RenderSystem* system = nullptr;
    Core::Camera* camera = nullptr; // looks down -z at the origin
    CountingRenderer renderer;
    QuietListener listener;

    ~Additions()
    {
        system->GetSceneManager()->removeExtraRenderer(&renderer);
        system->RemoveFrameListener(&listener);
    }

    // An 8 x 8 billboard at the origin of the render system's scene, on a
    // node shown or hidden.
    void AddBillboard(bool shown)
    {
        Core::BillboardGroup* group = Core::BillboardGroup::create(1);
        group->setMaterial("BillboardTestAlphaBlend");
        Core::Billboard* billboard = group->addBillboard(Vector3(0.0f, 0.0f, -5.0f));
        billboard->m_bOwnSize = true;
        billboard->m_fWidth = 8.0f;
        billboard->m_fHeight = 8.0f;
        Core::Node* holder = Core::Node::create(system->GetSceneManager()->getRootNode(), "holder");
        holder->attachObject(group);
        holder->setVisible(shown);
    }
};

class FrameClearTest : public RenderFixture
{
protected:
    void SetUp() override
    {
        RenderFixture::SetUp();
        StartDevice(SIZE, SIZE);
        ASSERT_TRUE(m_pHeadless->IsReady());
        LoadShippedShaders();
        m_pCamera = Core::Camera::create(Core::ProjectionVolume::PT_ORTHOGRAPHIC, nullptr, "cam",
                                         Vector3(-16.0f, -16.0f, 100.0f));
    }

    void TearDown() override
    {
        Utils::SafeRelease(m_pCamera);
        Core::__PTR_GLOBAL->pCurrentRenderSystem = nullptr;
        Core::InputLayoutCache::getInstance()->Clear();
        RenderFixture::TearDown();
    }

    // The masks of the glClear calls of one frame, in order.
    static std::vector<i64> ClearsOfAFrame(Core::RenderSystem* system)
    {
        GLRd::GLCallTrace trace;
        if (system->BeginRender() == RESULT_OK)
            system->Render();
        system->EndRender();
        std::vector<i64> masks;
        for (size_t i = 0; i < trace.size(); ++i)
            if (trace.calls()[i] == "glClear")
                masks.push_back(trace.arguments(i).at(0));
        return masks;
    }

    Core::Camera* m_pCamera = nullptr;
};

TEST_F(FrameClearTest, DepthAndStencilAreClearedOnlyWhereTheFrameCanTestAgainstThem)
{
    struct Case
    {
        const char* name;
        std::function<void(Additions&)> add;
        std::vector<i64> clears;
    };
    const Case cases[] = {
        {"an empty 3D scene (a 2D frame)", [](Additions&) {}, {COLOUR}},
        {"no view camera", [](Additions& add) { add.system->SetCamera(nullptr); }, {COLOUR}},
        {"a billboard in view", [](Additions& add) { add.AddBillboard(true); }, {COLOUR, DEPTH_STENCIL}},
        {"a hidden billboard", [](Additions& add) { add.AddBillboard(false); }, {COLOUR}},
        {"an extra renderer",
         [](Additions& add) { add.system->GetSceneManager()->addExtraRenderer(&add.renderer); },
         {COLOUR, DEPTH_STENCIL}},
        {"a disabled extra renderer",
         [](Additions& add) {
             add.renderer.m_bEnabled = false;
             add.system->GetSceneManager()->addExtraRenderer(&add.renderer);
         },
         {COLOUR}},
        {"a frame listener", [](Additions& add) { add.system->AddFrameListener(&add.listener); },
         {COLOUR | DEPTH_STENCIL}},
        {"a pass of its own after the default pass",
         [](Additions& add) { add.system->AddRenderPass(new QuietPass()); },
         {COLOUR | DEPTH_STENCIL}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Utils::RefPtr<Core::RenderSystem> system(Core::RenderSystem::Create());
        Rd::RenderContext* context = m_pHeadless->GetContext();
        context->AddRef();
        system->SetRenderContext(context);
        ASSERT_EQ(0u, system->InitDefault());
        system->SetCamera(m_pCamera);
        Additions additions;
        additions.system = system.get();
        c.add(additions);
        // Each frame's present discards depth and stencil: every frame clears the same.
        for (int frame = 0; frame < 2; ++frame)
            EXPECT_EQ(c.clears, ClearsOfAFrame(system.get())) << "frame " << frame;
    }
}

} // namespace
