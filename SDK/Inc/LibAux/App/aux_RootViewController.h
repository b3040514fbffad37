#pragma once
// The shell's root view controller (stored in the global pointer table): its
// rotation answers come from "UISupportedInterfaceOrientations" of the
// information dictionary, and it raises the table's rotating flag while the
// interface turns.
#include "LibAux/Shell/aux_ViewController.h"

namespace Aux {

class RootViewController : public ViewController
{
public:
    // Mask bits of the supported orientations.
    enum : u32
    {
        MASK_PORTRAIT = 2,
        MASK_PORTRAIT_UPSIDE_DOWN = 4,
        MASK_LANDSCAPE_RIGHT = 8,
        MASK_LANDSCAPE_LEFT = 16,
    };

    // One reference for the caller.
    static RootViewController* Create();

    // Orientation codes 1 to 4; any other code answers false.
    bool shouldAutorotateToInterfaceOrientation(u32 orientation) const;
    // The mask of the listed orientations; 0 when none is listed.
    u32 supportedInterfaceOrientations() const;
    // The rotating flag of the global pointer table: 1 from will-rotate to did-rotate.
    void willRotate();
    void didRotate();

private:
    RootViewController() = default;
    ~RootViewController() override = default;
};

} // namespace Aux
