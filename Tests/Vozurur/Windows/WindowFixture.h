#pragma once
// The game windows' test bed: a headless engine with the shipped core pack, a
// fresh settings store, an input device with a 320 x 480 view at scale 1 whose
// events reach one scene, windows built from named square controls with their
// delegate attached by key as the project loader does, taps on a control
// through the input device, and 1/60 s frames (the window manager's
// update, then the end-of-frame call queue). Everything it sets is put back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Director/core_Scene.h"
#include "Engine/Input/core_InputDelegate.h"
#include "Engine/Input/core_iOSInput.h"
#include "Engine/Runtime/core_Root.h"
#include "Engine/Scene/core_HandlersMgr.h"
#include "Engine/UI/core_FuiManager.h"
#include "Engine/UI/core_FuiView.h"
#include "Engine/UI/core_FuiWindow.h"
#include "Engine/UI/core_FuiWindowDelegate.h"
#include "Engine/UI/core_FuiWindowLayer.h"
#include "../GameFixtures.h"
#include "TestSupport/EngineRoot.h"
#include "Tier0/Base/base_EventListener.h"
#include "Tier0/FileSystem/vfs_FileSystem.h"
#include "Tier0/FileSystem/vfs_LpkPackage.h"
#include "Tier0/Image/img_StandardCodecs.h"
#include "Tier0/Platform/util_SystemInfo.h"

namespace WindowFixtures {

// A square control of a fixture window: its name, position, and the control
// it is a child of (none: a control of the window's layer).
struct Control
{
    const char* m_Name;
    float m_fX;
    float m_fY;
    const char* m_Parent = nullptr;
};

class WindowTest : public ::testing::Test
{
protected:
    static constexpr float VIEW_WIDTH = 320.0f;
    static constexpr float VIEW_HEIGHT = 480.0f;
    static constexpr float CONTROL_SIDE = 60.0f;
    static constexpr float FRAME_TIME = 1.0f / 60.0f;

    void SetUp() override
    {
        ImageLib::RegisterStandardCodecs();
        Vfs::FileSystem* const fileSystem = Vfs::FileSystem::getInstance();
        fileSystem->UnmountAll();
        ASSERT_TRUE(m_Root.IsReady());
        ASSERT_EQ(0u, fileSystem->Mount(new Vfs::LpkPackage(Utils::String(std::string(ENGINE_CONTENT_DIR) + "/core.lpk"))));
        Utils::SystemInfo* const info = Utils::SystemInfo::getInstance();
        m_fSavedScale = info->GetScreenScale();
        m_nSavedShort = info->GetScreenShortSide();
        m_nSavedLong = info->GetScreenLongSide();
        info->SetScreen(u32(VIEW_WIDTH), u32(VIEW_HEIGHT), 1.0f);
        m_Input.AttachView(VIEW_WIDTH, VIEW_HEIGHT);
        m_pSavedInput = Core::Root::getInstance()->pInputDevice;
        Core::Root::getInstance()->pInputDevice = &m_Input;
        Handlers()->Dispatch(); // whatever an earlier test left
        m_pScene = Core::CScene::Create();
        m_Forward.m_pScene = m_pScene;
        m_Input.RegisterListener(&m_Forward);
    }

    void TearDown() override
    {
        m_Input.UnregisterListener(&m_Forward);
        Utils::SafeRelease(m_pScene);
        Handlers()->Dispatch();
        for (const std::string& key : m_Keys)
            Core::FuiWindow::RegisterDelegate(Utils::String(key.c_str()), nullptr);
        Core::Root::getInstance()->pInputDevice = m_pSavedInput;
        Utils::SystemInfo::getInstance()->SetScreen(m_nSavedShort, m_nSavedLong, m_fSavedScale);
        Vfs::FileSystem::getInstance()->UnmountAll();
    }

    static Core::HandlersMgr* Handlers() { return Core::HandlersMgr::getInstance(); }

    // Files a factory under a key for this test only.
    void RegisterKey(const char* key, Core::FuiWindow::DelegateFactory factory)
    {
        Core::FuiWindow::RegisterDelegate(Utils::String(key), factory);
        m_Keys.push_back(key);
    }

    // A full-view window of the scene with the controls, its delegate made
    // from "<scene>~<name>" and told onCreate before it joins the scene, as
    // the project loader does; then shown.
    Core::FuiWindow* OpenWindow(const char* sceneName, const char* name, const std::vector<Control>& controls)
    {
        Core::FuiWindow* const window = Core::FuiWindow::Create(Utils::String(name), Utils::Dim<float>(VIEW_WIDTH, VIEW_HEIGHT));
        window->AddLayer(Core::FuiWindowLayer::Create(Utils::String("layer")), Core::FuiWindowLayer::NO_INDEX);
        for (const Control& control : controls) {
            Core::FuiView* const view = Core::FuiView::Create(Math::Vector2(control.m_fX, control.m_fY),
                                                              Utils::Dim<float>(CONTROL_SIDE, CONTROL_SIDE),
                                                              Utils::String(control.m_Name));
            Core::Node* const parent = control.m_Parent ? FindNode(window, control.m_Parent) : nullptr;
            if (parent) {
                parent->addChild(static_cast<Core::Node*>(view));
            } else {
                window->AddToLayer(view, 0);
            }
        }
        Decorate(window);
        window->setVisible(false);
        window->SetDelegate(Utils::String(sceneName) + "~" + name, m_pScene);
        if (Core::FuiWindowDelegate* const controller = window->GetDelegate())
            controller->onCreate();
        EXPECT_EQ(1u, m_pScene->AddWindow(window));
        m_pScene->ShowWindow(Utils::String(name));
        Frame();
        return window;
    }

    // What a suite adds to each window before its delegate is made (labels,
    // bars, window animations).
    virtual void Decorate(Core::FuiWindow*) {}

    // Finger down and up again on a control of the window.
    void Tap(Core::FuiWindow* window, const char* control, u64 nFinger = 1)
    {
        TapAt(PointOn(window, control), nFinger);
    }
    // The same at a point in engine units (y up).
    void TapAt(const Math::Vector2& point, u64 nFinger = 1)
    {
        m_Input.GetView()->TouchBegan(nFinger, point.x, VIEW_HEIGHT - point.y);
        m_Input.GetView()->TouchEnded(nFinger, point.x, VIEW_HEIGHT - point.y);
    }

    // A named control of the window, or a node of that name under one.
    static Core::Node* FindNode(Core::FuiWindow* window, const char* name)
    {
        if (Core::Node* const control = window->GetControl(Utils::String(name)))
            return control;
        for (Core::FuiWindowLayer* const layer : window->GetLayers())
            for (Core::Node* const control : layer->getChildNodes())
                if (Core::Node* const found = FindBelow(control, name))
                    return found;
        return nullptr;
    }
    // A point well inside a node under a control, in engine units.
    static Math::Vector2 PointOnNode(Core::Node* node)
    {
        if (const Core::FuiControl* const control = dynamic_cast<const Core::FuiControl*>(node)) {
            const Core::FuiRect& rect = control->GetScreenRect();
            if (rect.right > rect.left && rect.top > rect.bottom)
                return Math::Vector2((rect.left + rect.right) / 2.0f, (rect.bottom + rect.top) / 2.0f);
        }
        Math::Vector3 corner = Math::Vector3::ZERO;
        for (Core::Node* at = node; at && !dynamic_cast<Core::FuiWindowLayer*>(at); at = at->getParentNode())
            corner = corner + at->getPosition();
        return Math::Vector2(corner.x + CONTROL_SIDE / 4.0f, corner.y + CONTROL_SIDE / 4.0f);
    }

    // A point well inside the control, in engine units.
    Math::Vector2 PointOn(Core::FuiWindow* window, const char* control) const
    {
        const Core::Node* const node = window->GetControl(Utils::String(control));
        EXPECT_NE(nullptr, node) << control;
        const Math::Vector3 corner = node ? node->getPosition() : Math::Vector3::ZERO;
        return Math::Vector2(corner.x + CONTROL_SIDE / 4.0f, corner.y + CONTROL_SIDE / 4.0f);
    }

    // One frame: the windows' update, then the end-of-frame calls.
    void Frame()
    {
        m_pScene->GetWindowManager()->Update(FRAME_TIME);
        Handlers()->Dispatch();
    }

    Core::CScene* m_pScene = nullptr;
    Core::iOSInput m_Input;

private:
    static Core::Node* FindBelow(Core::Node* node, const char* name)
    {
        for (Core::Node* const child : node->getChildNodes()) {
            if (child->getName() == name)
                return child;
            if (Core::Node* const found = FindBelow(child, name))
                return found;
        }
        return nullptr;
    }

    // Hands what the input device reports to the scene, as the director does.
    struct SceneForward : public Base::EventListener
    {
        void OnEvent(Base::EventArgs* args) override
        {
            if (m_pScene)
                m_pScene->OnEvent(args);
        }
        Core::CScene* m_pScene = nullptr;
    };

    TestSupport::EngineRoot m_Root;
    GameFixtures::SettingsScope m_Settings;
    SceneForward m_Forward;
    Core::EventManager* m_pSavedInput = nullptr;
    std::vector<std::string> m_Keys;
    float m_fSavedScale = 1.0f;
    u32 m_nSavedShort = 0;
    u32 m_nSavedLong = 0;
};

} // namespace WindowFixtures
