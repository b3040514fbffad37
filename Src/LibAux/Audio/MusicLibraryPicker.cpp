#include "LibAux/Audio/oal_MusicLibraryPicker.h"

namespace OAL {

MusicLibraryPicker* MusicLibraryPicker::getInstance()
{
    static MusicLibraryPicker picker;
    return &picker;
}

void MusicLibraryPicker::Present(const Utils::String& prompt, Delegate* delegate)
{
    m_strPrompt = prompt;
    m_bPresented = true;
    ++m_nPresentCount;
    Utils::String path;
    path.swap(m_strHandedIn);
    if (!delegate)
        return;
    if (path.empty())
        delegate->mediaPickerDidCancel(this);
    else
        delegate->mediaPickerDidPick(this, path);
}

} // namespace OAL
