#include "LibAux/Shell/aux_SDLDialogBackend.h"

#include <SDL.h>

#include <vector>

#include "LibAux/Shell/aux_DialogLayer.h"
#include "Tier0/Utils/util_Debug.h"

namespace Aux {

SDLDialogBackend* SDLDialogBackend::getInstance()
{
    static SDLDialogBackend backend;
    return &backend;
}

bool SDLDialogBackend::Show(const Dialog& dialog)
{
    std::vector<SDL_MessageBoxButtonData> buttons(dialog.m_Buttons.size());
    for (size_t i = 0; i < buttons.size(); ++i) {
        buttons[i].flags = 0;
        buttons[i].buttonid = int(i);
        buttons[i].text = dialog.m_Buttons[i].c_str();
    }
    if (!buttons.empty())
        buttons[0].flags = SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;

    SDL_MessageBoxData data;
    data.flags = SDL_MESSAGEBOX_INFORMATION | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT;
    data.window = nullptr;
    data.title = dialog.m_strTitle.c_str();
    data.message = dialog.m_strMessage.c_str();
    data.numbuttons = int(buttons.size());
    data.buttons = buttons.data();
    data.colorScheme = nullptr;

    int pressed = -1;
    if (SDL_ShowMessageBox(&data, &pressed) != 0) {
        Utils::LogError("SDLDialogBackend: no message box for [%s]: %s", dialog.m_strTitle.c_str(), SDL_GetError());
        return false;
    }
    if (pressed >= 0)
        DialogLayer::getInstance()->OnButtonPressed(dialog.m_nId, u32(pressed));
    else
        DialogLayer::getInstance()->OnDismissed(dialog.m_nId);
    return true;
}

} // namespace Aux
