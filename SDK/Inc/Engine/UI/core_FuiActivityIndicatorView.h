#pragma once
// The busy overlay: a window from a file chosen by device type and
// orientation, on top of the current scene while shown, with the input device
// switched off so that no touch reaches the game meanwhile.
#include <deque>
#include <map>

#include "Engine/UI/core_FuiModalView.h"
#include "Tier0/Utils/util_Dim.h"

namespace Core {

class FuiActivityIndicatorView : public FuiModalView
{
public:
    static const char* const WINDOW_NAME; // "FuiActivityIndicatorView"

    static FuiActivityIndicatorView* getInstance();

    // The message in the window's text field "3"; nothing without one.
    void SetText(const Utils::String& text);
    // The file for the running device and the main view's orientation; empty where none applies.
    Utils::String GetDefaultWindowFile() const;
    // The file for a device type code and a view size: portrait when narrower
    // than high, else landscape (a square view too).
    static Utils::String DefaultWindowFile(u32 nDeviceType, const Utils::Dim<int>& viewSize);

    // Device name ("iphone", "ipad", ...) to window file; the last map pushed is consulted.
    void PushOverrideMap(const std::map<Utils::String, Utils::String>& files) { m_OverrideMaps.push_back(files); }

protected:
    FuiActivityIndicatorView() = default;
    ~FuiActivityIndicatorView() override;

    void OnBeforeShow() override;
    void OnAfterHide() override;

private:
    u8 m_nSavedInput = 1;
    std::deque<std::map<Utils::String, Utils::String>> m_OverrideMaps;
};

} // namespace Core
