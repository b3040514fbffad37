#pragma once
// The pad layout editor, in every scene: the player drags the four pad
// buttons, may put them back where the window file has them, and saves the
// layout both heads-up displays place their buttons by.
#include "Engine/UI/core_FuiWindowDelegate.h"

namespace Vozurur {

class wd_control : public Core::FuiWindowDelegate
{
public:
    wd_control() = default;

    void onCreate() override;

    // A move of a touch that went down on a button (user value: its pad index):
    // the button stands where the input device's touch 0 is.
    u64 onDrag(u64, u64, u64 nIndex);
    // Every button back at its window-file position.
    u64 onReset(u64, u64, u64);
    // Saves the layout, lets go of the pad, shows it in the town at once and closes.
    u64 onSet(u64, u64, u64);

    bool isAtDefault() const { return m_bAtDefault; }
    bool isLayoutChanged() const { return m_bLayoutChanged; }

protected:
    ~wd_control() override = default;

private:
    bool m_bAtDefault = false;     // every button stands at its initial position
    bool m_bLayoutChanged = false; // dragged or put back since the editor opened
};

} // namespace Vozurur
