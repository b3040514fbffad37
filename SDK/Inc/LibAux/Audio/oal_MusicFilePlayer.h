#pragma once
// A player of one compressed music file, as the music player drives it: open,
// prepare, play, pause, stop, volume, loop count, duration and position. The
// libmpg123 one (Mpg123MusicPlayer) decodes into an OpenAL stream; a test may
// install a creator of its own. The owner serialises every call, the refill
// of the audio thread included.
#include "Tier0/Utils/util_String.h"

namespace OAL {

class MusicFilePlayer
{
public:
    // Makes a new, unopened player.
    typedef MusicFilePlayer* (*Creator)();

    // A new player from the installed creator.
    static MusicFilePlayer* Create();
    // Installs the creator (null: the libmpg123 player) and returns the one before.
    static Creator SetCreator(Creator creator);

    virtual ~MusicFilePlayer() = default;

    // Opens the file at the path: false when it cannot be read or decoded.
    virtual bool Open(const Utils::String& path) = 0;
    // Decodes the start so that Play starts at once.
    virtual void PrepareToPlay() = 0;
    // Starts or continues: false when nothing is open.
    virtual bool Play() = 0;
    virtual void Pause() = 0;
    // Stops; the position stays, and the next Play prepares again.
    virtual void Stop() = 0;
    // Playing in its own view: true from Play until Pause, Stop or the last
    // loop's end (which also goes back to the start).
    virtual bool IsPlaying() = 0;
    // 0 to 1 and beyond; a negative or non-finite volume counts as 0.
    virtual void SetVolume(float fVolume) = 0;
    virtual float GetVolume() = 0;
    // n more plays after the first (n + 1 in all); negative: endlessly.
    virtual void SetNumberOfLoops(i32 nLoops) = 0;
    virtual i32 GetNumberOfLoops() = 0;
    // Seconds.
    virtual double GetDuration() = 0;
    virtual double GetCurrentTime() = 0;
    virtual void SetCurrentTime(double fSeconds) = 0;
    // Keeps the output fed; the audio thread calls it about every 33 ms.
    virtual void Refill() = 0;
};

} // namespace OAL
