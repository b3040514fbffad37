#pragma once
// One screen of the user interface: a control that stands at (width/2,
// height/2) in its parent, owns an ordered list of layers (drawn in list
// order), the set of its named top-level controls, a cutscene with its show
// and close sequences, and an optional controller. Windows come from window
// files (CreateFromFile) and are shown, stacked and closed by the window
// manager of their scene.
#include <map>
#include <vector>

#include "Engine/Scene/core_NameSet.h"
#include "Engine/UI/core_FuiControl.h"
#include "Tier0/Math/math_ColourValue.h"

namespace Utils {
class CFuncPtrWrapper;
}

namespace Core {

class CScene;
class CutScene;
class FuiManager;
class FuiPageView;
class FuiTableView;
class FuiTextField;
class FuiWindowDelegate;
class FuiWindowLayer;

class FuiWindow : public FuiControl, public NameSet
{
public:
    // Makes a new controller holding one reference.
    typedef FuiWindowDelegate* (*DelegateFactory)();

    static constexpr const char* MAIN_WINDOW = "MainWindow";
    static constexpr const char* SHOW_SEQUENCE = "OnShow";
    static constexpr const char* CLOSE_SEQUENCE = "OnClose";
    static constexpr const char* DEFAULT_ANIMATION = "(default)";

    // A window of that size holding one reference.
    static FuiWindow* Create(const Utils::String& name, const Utils::Dim<float>& size);
    // A new window built from the window file, or null; the caller owns it.
    static FuiWindow* CreateFromFile(const Utils::String& fileName);
    // Files the factory under the key ("<scene>~<window>"), replacing an
    // earlier one; true.
    static bool RegisterDelegate(const Utils::String& key, DelegateFactory factory);

    explicit FuiWindow(const Utils::String& name);

    const Utils::Dim<float>& GetSize() const { return m_Size; }
    // Keeps the bottom-left corner at the parent's origin and the layers'
    // control coordinates. Negative or non-finite sizes are refused.
    void SetSize(const Utils::Dim<float>& size);

    u32 GetLayerCount() const { return u32(m_Layers.size()); }
    // Null for an index at or above the layer count.
    FuiWindowLayer* GetLayer(u32 nIndex) const;
    // Empties the list and fills it with the layer's controls in name order;
    // leaves it alone for a bad index.
    void GetLayerControls(u32 nIndex, std::vector<Node*>& controls) const;
    // A layer without a parent joins at the position (NO_INDEX or beyond the
    // count appends); a layer that has a parent is ignored.
    void AddLayer(FuiWindowLayer* layer, u32 nPosition);
    // Adds the control to the layer at the index; nothing for a bad index.
    void AddToLayer(Node* control, u32 nLayerIndex);

    // The named top-level control, or null.
    Node* GetControl(const Utils::String& name) const;
    // The same typed; null when the control is of another class.
    template <class T> T* GetControlOf(const Utils::String& name) const { return dynamic_cast<T*>(GetControl(name)); }
    FuiPageView* GetPageView(const Utils::String& name) const;
    FuiTableView* GetTableView(const Utils::String& name) const;
    FuiTextField* GetTextField(const Utils::String& name) const;
    // Binds the wrapper (the caller's reference) to the named control's
    // responder; a name not in the set releases it.
    void SetControlCallback(const Utils::String& name, i32 nEventId, Utils::CFuncPtrWrapper* wrapper);

    // Releases the controller (without onDestroy) and attaches the one the
    // factory registered under the key makes, if any.
    void SetDelegate(const Utils::String& key, CScene* scene);
    FuiWindowDelegate* GetDelegate() const { return m_pDelegate; }

    CutScene* GetCutScene() const { return m_pCutScene; }
    // Releases the current cutscene; a given one becomes a child and the cutscene.
    void SetCutScene(CutScene* cutScene);

    // Plays the closing sequence ("OnClose" for an empty name); when it ends
    // (or at the end of the frame without one) the window leaves the stack:
    // "MainWindow" is hidden and kept, any other window is removed and released.
    void Close(FuiManager* manager, const Utils::String& sequenceName);
    // A close under way gets no completion: the window stays as it is.
    void CancelClose();
    // The completion of a close: (id, parameter, 1 to keep the window).
    u64 OnCloseFinished(u64 nId, u64 nParam, u64 nKeep);
    bool IsClosing() const { return m_bClosing; }
    FuiManager* GetManager() const { return m_pManager; }

    // Draws the layers in list order through the 2D pipeline when visible.
    void Draw();

    bool GetTopWindowBlur() const { return (m_nFlags & FLAG_TOP_WINDOW_BLUR) != 0; }
    void SetTopWindowBlur(bool bBlur);
    const Math::ColourValue& GetEditorColor() const { return m_EditorColour; }
    void SetEditorColor(const Math::ColourValue& colour) { m_EditorColour = colour; }
    const Utils::String& GetReturnWindowName() const { return m_ReturnWindowName; }
    void SetReturnWindowName(const Utils::String& name) { m_ReturnWindowName = name; }
    const std::vector<FuiWindowLayer*>& GetLayers() const { return m_Layers; }

    void UpdateScreenRect() override;
    FuiRect GetLocalRect() override;
    // Controls enter a window only through its layers.
    void AddControl(FuiControl* control) override;
    void RemoveControl(FuiControl* control, bool bRelease) override;
    void RemoveControl(const Utils::String& name, bool bRelease) override;

protected:
    ~FuiWindow() override;

    void onChildAdded(CU::Component* child) override;
    void onChildRemoved(CU::Component* child) override;

private:
    enum : u32
    {
        FLAG_TOP_WINDOW_BLUR = 1
    };
    class CloseCompletion;
    friend class FuiWindowLayer;
    friend class FuiManager; // clears its link when it goes first

    static std::map<Utils::String, DelegateFactory>& Registry();
    // Files the control in the named-control set unless another control holds its name.
    void FileControl(Node* control);
    // Takes the control out of the set when the set files this control.
    void UnfileControl(Node* control);
    void RefreshLayerIndexes();
    void DetachControl(Node* control, bool bRelease);

    std::vector<FuiWindowLayer*> m_Layers;           // children of the window; not counted here
    Utils::Dim<float> m_Size;
    Math::ColourValue m_EditorColour = Math::ColourValue(0.3f, 0.3f, 0.3f, 1.0f);
    FuiWindowDelegate* m_pDelegate = nullptr;        // one reference
    Utils::String m_ReturnWindowName;
    CutScene* m_pCutScene = nullptr;                 // a child of the window
    FuiManager* m_pManager = nullptr;                // the manager closing the window
    u32 m_nFlags = 0;
    bool m_bClosing = false;
    u32 m_nCloseSerial = 0;                          // tells a stale completion from the current one
};

} // namespace Core
