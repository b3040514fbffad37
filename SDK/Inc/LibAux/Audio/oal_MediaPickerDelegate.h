#pragma once
// Takes the music picker's answer: a picked song starts playing, repeated
// from its start whenever it ends, and the music player takes it over; a
// cancel leaves the music as it was. Either way the picker is dismissed. One
// shared instance, made on first use and freed by the music player's end.
#include "LibAux/Audio/oal_MusicLibraryPicker.h"

namespace OAL {

class MediaPickerDelegate : public MusicLibraryPicker::Delegate
{
public:
    static MediaPickerDelegate* sharedInstance();
    static void destroyInstance();

    void mediaPickerDidCancel(MusicLibraryPicker* picker) override;
    void mediaPickerDidPick(MusicLibraryPicker* picker, const Utils::String& path) override;

private:
    MediaPickerDelegate() = default;

    static MediaPickerDelegate* s_pShared;
};

} // namespace OAL
