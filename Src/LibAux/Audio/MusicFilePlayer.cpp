#include "LibAux/Audio/oal_MusicFilePlayer.h"

#include <atomic>

#include "LibAux/Audio/oal_Mpg123MusicPlayer.h"

namespace OAL {

namespace {

MusicFilePlayer* CreateMpg123Player()
{
    return new Mpg123MusicPlayer;
}

// The fade step on the audio thread makes players too.
std::atomic<MusicFilePlayer::Creator> g_Creator{CreateMpg123Player};

} // namespace

MusicFilePlayer* MusicFilePlayer::Create()
{
    return g_Creator.load()();
}

MusicFilePlayer::Creator MusicFilePlayer::SetCreator(Creator creator)
{
    return g_Creator.exchange(creator ? creator : CreateMpg123Player);
}

} // namespace OAL
