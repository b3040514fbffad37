#pragma once
// The game project file: an XML file with the extension "proj" that says
// which user-interface layouts the game supports, which scenes exist with
// which windows and clear colour, and which custom fonts to register. Loading
// it picks the layout the device uses (possibly another device type's, which
// then becomes the device type); scene switches ask it whether a scene exists
// and have it fill the incoming scene; window managers have it load a window
// of the current scene the first time the window is shown.
//
//   <Project>                                  any root name
//     <DeviceInfo>
//       <ui_iphone5 Screen="1136,640">1</ui_iphone5>   supported (not 0); the design size's shape
//       <layout>0</layout>                     not 0: keep the device's own layout
//     </DeviceInfo>
//     <Scene Name="main">
//       <Window Name="MainWindow"><ui_iphone5>ui/main.wnd</ui_iphone5></Window>
//       <level>map/town.tmap</level>
//       <color>255,0,0,255</color>
//     </Scene>
//     <Generic><CustomFonts>a.ttf;b.ttf</CustomFonts></Generic>
//   </Project>
#include <map>

#include "Engine/UI/core_FuiManager.h"
#include "Tier0/Math/math_ColourValue.h"
#include "Tier0/Utils/util_Dim.h"
#include "Tier0/Utils/util_String.h"

namespace Utils {
class XmlNode;
}

namespace Core {

class CScene;
class FuiWindow;

class GameProjectFile
{
public:
    // What the file declares for one scene.
    struct SSceneData
    {
        std::map<Utils::String, Utils::String> m_Windows; // window name -> window file of the chosen layout
        Utils::String m_Level;                            // "level"; kept, not used by the engine
        Math::ColourValue m_Colour = Math::ColourValue(0.0f, 0.0f, 0.0f, 1.0f); // clear colour
    };
    typedef std::map<Utils::String, SSceneData*> SceneMap;

    static GameProjectFile* getInstance();

    // Clears, then parses a file whose name ends in ".proj": 0, 31 for another
    // extension or a missing file, 6 for a file without an XML root element.
    u32 Load(const Utils::String& path);
    // The parse itself, whatever the extension; the same results.
    u32 Parse(const Utils::String& path);
    // Every scene record, the file name and the fixed-layout flag.
    void Clear();

    bool HasScene(const Utils::String& name) const;
    // Null for a scene the file does not declare.
    const SSceneData* GetScene(const Utils::String& name) const;
    const SceneMap& GetScenes() const { return m_Scenes; }

    // Fills the scene from the record of that name: its main window (every
    // window while windows are kept loaded), name, clear colour, the main
    // window shown, OnLoad, then the main window's show sequence applied at
    // its first frame. 0, or 31 (the scene untouched) for an unknown name.
    u32 LoadScene(CScene* scene, const Utils::String& name);
    // The named window of the director's current scene, loaded from its file
    // and added to that scene; null without a current scene, without such a
    // window in the file, or when the file gives no window.
    FuiWindow* LoadWindow(const Utils::String& windowName);

    // What window managers load a missing window through: LoadWindow.
    static FuiManager::WindowSource* GetWindowSource();

    const Utils::String& GetFileName() const { return m_FileName; }
    // The layout element whose window files scenes read now ("ui_iphone5").
    const Utils::String& GetLayoutName() const { return m_LayoutName; }
    bool IsFixedLayout() const { return m_bFixedLayout; }
    // The size the layout choice asked of the main view; (0, 0) until a
    // "DeviceInfo" made a choice.
    const Utils::Dim<int>& GetViewSize() const { return m_ViewSize; }
    bool IsKeepingWindowsLoaded() const { return m_bKeepWindowsLoaded; }

private:
    GameProjectFile() = default;
    ~GameProjectFile();
    GameProjectFile(const GameProjectFile&) = delete;
    GameProjectFile& operator=(const GameProjectFile&) = delete;

    // Reads "DeviceInfo" and, unless the layout is fixed, chooses the layout.
    void ReadDeviceInfo(const Utils::XmlNode& deviceInfo);
    void ChooseLayout(u32 nDeviceType, const bool abSupported[], const bool abLandscape[]);
    void ReadScene(const Utils::XmlNode& sceneNode);

    // The window from its file, hidden, named, given its controller (key
    // "<scene name>~<window name>") and added to the scene; null when the file
    // gives no window.
    static FuiWindow* LoadWindowInto(CScene* scene, const Utils::String& sceneName, const Utils::String& windowName,
                                     const Utils::String& path);

    SceneMap m_Scenes;                 // owned records
    Utils::String m_FileName;          // the last file parsed successfully
    bool m_bKeepWindowsLoaded = false; // nothing sets it
    bool m_bFixedLayout = false;       // "layout"
    Utils::String m_LayoutName;        // the device type's own at the start of a parse
    Utils::Dim<int> m_ViewSize;        // from the last layout choice
};

} // namespace Core
