#pragma once
// The window files of the window tests, written by the window-file writer:
// every window the game's key table names, in its scene ("main", "game",
// "customs"), as a full-view window of square controls, and the project file
// that lists them with the scene "fixture" (no windows) beside them. The two
// heads-up displays hold the controls their windows need (the pad buttons with
// their touch responders, labels carrying text labels, bars carrying progress
// bars), the map windows their picture "bg" in the frame "#map"; every
// window holds a "back" button over a backdrop "#bg". A test may give any
// window its own controls.
#include <map>
#include <string>
#include <vector>

#include "Engine/Director/core_DeviceLayouts.h"
#include "TestSupport/WndFileWriter.h"
#include "Vozurur/Game/voz_WindowKeys.h"

namespace WindowFixtures {

// What a control of a window file is made of.
enum class Kind
{
    View,   // "Core.FuiView"
    Button, // "Core.FuiSimpleButton" with a "Core.FuiResponder"
    Label,  // "Core.Node" carrying a "Core.TextLabel"
    Bar     // "Core.Node" carrying a "Core.ProgressTimer"
};

// A control of a window file: its name, kind, lower-left corner, side, and
// the control it is a child of (empty: the window's layer; the parent comes
// before it in the list).
struct FileControl
{
    std::string m_Name;
    Kind m_Kind;
    float m_fX;
    float m_fY;
    std::string m_Parent = std::string();
    float m_fSide = 60.0f;
};

typedef std::vector<FileControl> FileControls;

// The window file of a window of that size holding the controls.
inline std::vector<unsigned char> WriteWindowFile(const std::string& name, float fWidth, float fHeight,
                                                  const FileControls& controls)
{
    constexpr uint32_t VECTOR2 = 12, VECTOR3 = 13, DIM_INT = 23, DIM_FLOAT = 24;
    constexpr uint8_t CHILD = TestSupport::ObjFileWriter::BIND_CHILD;
    constexpr uint8_t COMPONENT = TestSupport::ObjFileWriter::BIND_COMPONENT;
    std::vector<TestSupport::ObjFileWriter::Object> objects;
    std::vector<TestSupport::ObjFileWriter::Bind> binds;
    objects.push_back({0, "Core.FuiWindow", {}});
    objects.back().m_Values.String("Name", name).Ints("WinSize", DIM_INT, {int32_t(fWidth), int32_t(fHeight)});
    objects.push_back({1, "Core.FuiWindowLayer", {}});
    objects.back().m_Values.String("Name", "layer0").U32("Index", 0);
    binds.push_back({1, 0, CHILD});

    std::map<std::string, uint32_t> ids;
    uint32_t nNext = 2;
    for (const FileControl& control : controls) {
        const uint32_t nId = nNext++;
        ids[control.m_Name] = nId;
        const auto parent = ids.find(control.m_Parent);
        binds.push_back({nId, parent != ids.end() ? parent->second : 1u, CHILD});
        switch (control.m_Kind) {
        case Kind::View:
        case Kind::Button:
            objects.push_back({nId, control.m_Kind == Kind::View ? "Core.FuiView" : "Core.FuiSimpleButton", {}});
            objects.back()
                .m_Values.String("Name", control.m_Name)
                .Floats("Pos", VECTOR2, {control.m_fX, control.m_fY})
                .Floats("Size", DIM_FLOAT, {control.m_fSide, control.m_fSide});
            if (control.m_Kind == Kind::Button) {
                const uint32_t nResponder = nNext++;
                objects.push_back({nResponder, "Core.FuiResponder", {}});
                binds.push_back({nResponder, nId, COMPONENT});
            }
            break;
        case Kind::Label:
        case Kind::Bar: {
            objects.push_back({nId, "Core.Node", {}});
            objects.back()
                .m_Values.String("Name", control.m_Name)
                .Floats("Position", VECTOR3, {control.m_fX, control.m_fY, 0.0f});
            const uint32_t nShown = nNext++;
            objects.push_back({nShown, control.m_Kind == Kind::Label ? "Core.TextLabel" : "Core.ProgressTimer", {}});
            binds.push_back({nShown, nId, COMPONENT});
            break;
        }
        }
    }
    TestSupport::ObjFileWriter writer = TestSupport::MakeWndFileWriter();
    writer.Cont(objects);
    writer.Binds(binds);
    return writer.File();
}

// The controls the fixture gives a window by default.
inline FileControls DefaultControls(const std::string& scene, const std::string& window)
{
    // Both heads-up displays: the pad along the bottom, the buttons and
    // values of the display above it.
    const FileControls pad = {
        {"bt-l", Kind::Button, 10.0f, 10.0f},   {"bt-r", Kind::Button, 80.0f, 10.0f},
        {"bt-b", Kind::Button, 180.0f, 10.0f},  {"bt-a", Kind::Button, 250.0f, 10.0f},
        {"map", Kind::Button, 250.0f, 410.0f},  {"pause", Kind::Button, 10.0f, 410.0f},
        {"lev_00", Kind::Label, 80.0f, 440.0f}, {"hp", Kind::Label, 120.0f, 440.0f},
        {"money", Kind::Label, 160.0f, 440.0f},
    };
    // Both displays lie under the other windows: no backdrop, no "back".
    if (scene == "customs" && window == "game") {
        FileControls controls = pad;
        controls.insert(controls.end(), {{"sccussed1", Kind::Button, 10.0f, 200.0f},
                                         {"failed1", Kind::Button, 250.0f, 200.0f},
                                         {"coin_r", Kind::Label, 200.0f, 440.0f},
                                         {"key", Kind::View, 130.0f, 300.0f, "", 20.0f},
                                         {"Node-31", Kind::View, 80.0f, 380.0f, "", 20.0f},
                                         {"Lev_progress", Kind::Bar, 0.0f, 0.0f, "Node-31"},
                                         {"bossblood", Kind::Bar, 160.0f, 380.0f}});
        return controls;
    }
    if (scene == "game" && window == "MainWindow") {
        FileControls controls = pad;
        controls.insert(controls.end(), {{"in", Kind::Button, 10.0f, 200.0f},
                                         {"shop", Kind::Button, 250.0f, 200.0f},
                                         {"tapjoy", Kind::Button, 130.0f, 330.0f},
                                         {"box-nd", Kind::View, 130.0f, 200.0f},
                                         {"box", Kind::View, 10.0f, 10.0f, "box-nd", 40.0f},
                                         {"Node-41", Kind::View, 80.0f, 380.0f, "", 20.0f},
                                         {"Lev_progress", Kind::Bar, 0.0f, 0.0f, "Node-41"},
                                         {"Node-28", Kind::Label, 200.0f, 440.0f}});
        return controls;
    }
    if (window == "map") // the picture "bg" in its frame "#map"
        return {{"#bg", Kind::View, 0.0f, 0.0f, "", 320.0f},
                {"#map", Kind::View, 40.0f, 100.0f, "", 240.0f},
                {"bg", Kind::View, 20.0f, 20.0f, "#map", 200.0f},
                {"back", Kind::Button, 250.0f, 410.0f}};
    return {{"#bg", Kind::View, 0.0f, 0.0f, "", 320.0f}, {"back", Kind::Button, 250.0f, 410.0f}};
}

// The file a window of a scene lies in.
inline std::string WindowFileName(const std::string& scene, const std::string& window)
{
    return "ui/" + scene + "/" + window + ".wnd";
}

// The project file: the scene "fixture" without windows, and each scene of
// the key table with its windows, under every layout element.
inline std::string WriteProjectFile()
{
    std::map<std::string, std::vector<std::string>> scenes;
    const Vozurur::WindowKey* const keys = Vozurur::GetWindowKeys();
    for (u32 i = 0; i < Vozurur::WINDOW_KEY_COUNT; ++i) {
        const std::string key(keys[i].key);
        scenes[key.substr(0, key.find('~'))].push_back(key.substr(key.find('~') + 1));
    }
    std::string text = "<Project>\n  <Scene Name=\"fixture\"/>\n";
    for (const auto& scene : scenes) {
        text += "  <Scene Name=\"" + scene.first + "\">\n";
        for (const std::string& window : scene.second) {
            text += "    <Window Name=\"" + window + "\">";
            for (u32 nLayout = 0; nLayout < Core::DEVICE_LAYOUT_COUNT; ++nLayout) {
                const std::string layout = Core::GetDeviceLayout(nLayout)->m_szName;
                text += "<" + layout + ">" + WindowFileName(scene.first, window) + "</" + layout + ">";
            }
            text += "</Window>\n";
        }
        text += "  </Scene>\n";
    }
    return text + "</Project>\n";
}

} // namespace WindowFixtures
