#include "Vozurur/Windows/voz_PadLayout.h"

#include <string>

#include "Engine/Scene/core_Node.h"
#include "Engine/UI/core_FuiControl.h"
#include "Engine/UI/core_FuiWindow.h"
#include "Tier0/Utils/util_Debug.h"
#include "Tier0/Utils/util_Settings.h"
#include "Vozurur/Services/voz_GameSettings.h"

namespace Vozurur {

const PadButton PAD_BUTTONS[PAD_BUTTON_COUNT] = {
    {"bt-l", "lx", "ly"},
    {"bt-r", "rx", "ry"},
    {"bt-a", "ax", "ay"},
    {"bt-b", "bx", "by"},
};

Core::Node* FindPadButton(Core::FuiWindow* window, u32 nIndex)
{
    if (!window || nIndex >= PAD_BUTTON_COUNT)
        return nullptr;
    return window->GetControl(Utils::String(PAD_BUTTONS[nIndex].m_Control));
}

void DisablePadButtons(Core::FuiWindow* window)
{
    // A button without a responder never sees a touch: a fault of the window
    // file, told once as the display is made, naming every such button.
    std::string deaf;
    for (u32 i = 0; i < PAD_BUTTON_COUNT; ++i) {
        Core::FuiControl* const button = dynamic_cast<Core::FuiControl*>(FindPadButton(window, i));
        if (!button)
            continue;
        button->SetEnabled(false);
        if (!button->GetResponder())
            deaf += std::string(deaf.empty() ? "" : ", ") + PAD_BUTTONS[i].m_Control;
    }
    if (!deaf.empty())
        Utils::LogError("Window \"%s\": pad buttons without a responder take no touches: %s.",
                        window->getName().c_str(), deaf.c_str());
}

void ApplyPadLayout(Core::FuiWindow* window)
{
    const Utils::Settings* const settings = GameSettings();
    for (u32 i = 0; i < PAD_BUTTON_COUNT; ++i) {
        const i32 nX = settings->GetInt(Utils::String(PAD_BUTTONS[i].m_XKey), 0);
        if (nX == 0)
            continue;
        const i32 nY = settings->GetInt(Utils::String(PAD_BUTTONS[i].m_YKey), 0);
        if (Core::Node* const button = FindPadButton(window, i)) {
            button->setPosition(Math::Vector3(float(nX), float(nY), 0.0f));
            button->markTransformDirty();
        }
    }
}

void SavePadLayout(Core::FuiWindow* window)
{
    Utils::Settings* const settings = GameSettings();
    for (u32 i = 0; i < PAD_BUTTON_COUNT; ++i) {
        const Core::Node* const button = FindPadButton(window, i);
        if (!button)
            continue;
        const Math::Vector3& position = button->getPosition();
        settings->SetInt(Utils::String(PAD_BUTTONS[i].m_XKey), i32(position.x));
        settings->SetInt(Utils::String(PAD_BUTTONS[i].m_YKey), i32(position.y));
    }
    settings->Save();
}

} // namespace Vozurur
