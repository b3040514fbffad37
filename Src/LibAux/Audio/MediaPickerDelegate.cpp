#include "LibAux/Audio/oal_MediaPickerDelegate.h"

#include "LibAux/Audio/oal_ALAudioDevice.h"
#include "LibAux/Audio/oal_MusicFilePlayer.h"
#include "Tier0/Utils/util_Debug.h"

namespace OAL {

MediaPickerDelegate* MediaPickerDelegate::s_pShared = nullptr;

MediaPickerDelegate* MediaPickerDelegate::sharedInstance()
{
    if (!s_pShared)
        s_pShared = new MediaPickerDelegate;
    return s_pShared;
}

void MediaPickerDelegate::destroyInstance()
{
    delete s_pShared;
    s_pShared = nullptr;
}

void MediaPickerDelegate::mediaPickerDidCancel(MusicLibraryPicker* picker)
{
    picker->Dismiss();
}

// The player keeps starting the song again at its end for as long as it plays.
void MediaPickerDelegate::mediaPickerDidPick(MusicLibraryPicker* picker, const Utils::String& path)
{
    MusicFilePlayer* const player = MusicFilePlayer::Create();
    if (player->Open(path)) {
        player->SetNumberOfLoops(-1);
        player->Play();
        static_cast<ALAudioBGM*>(ALAudioDevice::getInstance()->GetBGM())->AttachPickedPlayer(player);
    } else {
        Utils::LogError("MediaPickerDelegate: the picked song [%s] cannot be played.", path.c_str());
        delete player;
    }
    picker->Dismiss();
}

} // namespace OAL
