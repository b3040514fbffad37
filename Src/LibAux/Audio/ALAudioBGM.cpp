#include "LibAux/Audio/oal_ALAudioBGM.h"

#include <sys/stat.h>

#include <cmath>
#include <vector>

#include "LibAux/Audio/oal_ALAudioDevice.h"
#include "LibAux/Audio/oal_MediaPickerDelegate.h"
#include "LibAux/Audio/oal_MusicFilePlayer.h"
#include "LibAux/Audio/oal_MusicLibraryPicker.h"
#include "Tier0/Utils/util_Debug.h"

namespace OAL {

namespace {

bool IsDeviceDisabled()
{
    return ALAudioDevice::getInstance()->IsDisabled();
}

// A name that stays inside the bundle folder: relative, without ".." parts.
bool IsBundleName(const Utils::String& fileName)
{
    if (fileName.empty() || fileName[0] == '/')
        return false;
    std::vector<Utils::String> parts;
    Utils::StringUtil::Split(fileName, Utils::String("/"), parts);
    for (const Utils::String& part : parts) {
        if (part == "..")
            return false;
    }
    return true;
}

} // namespace

const char* const ALAudioBGM::PICKER_PROMPT = "Select any song from the list";

ALAudioBGM::~ALAudioBGM()
{
    ReleasePlayersLocked();
    MediaPickerDelegate::destroyInstance();
}

Utils::String ALAudioBGM::FindMusicFile(const Utils::String& fileName)
{
    if (!IsBundleName(fileName)) {
        if (!fileName.empty())
            Utils::LogError("ALAudioBGM: music file name [%s] refused: it leaves the bundle folder.",
                            fileName.c_str());
        return Utils::String();
    }
    const Utils::String path = Utils::GetBundleFolder() + "/" + fileName;
    struct stat info;
    if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return Utils::String();
    return path;
}

float ALAudioBGM::BaseGain() const
{
    return ALAudioDevice::getInstance()->GetMasterVolume() * m_fVolume;
}

void ALAudioBGM::ReleasePlayersLocked()
{
    if (m_pFilePlayer) {
        m_pFilePlayer->Stop();
        delete m_pFilePlayer;
        m_pFilePlayer = nullptr;
    }
    if (m_pPickedPlayer) {
        m_pPickedPlayer->Pause();
        delete m_pPickedPlayer;
        m_pPickedPlayer = nullptr;
    }
}

void ALAudioBGM::ReleasePlayers()
{
    Utils::ScopedLock lock(m_Lock);
    ReleasePlayersLocked();
    m_strCurrentFile.clear();
}

// A file that does not decode leaves no music current, so that asking for it
// again tries again.
u32 ALAudioBGM::LoadFile(const Utils::String& fileName)
{
    if (fileName == m_strCurrentFile) {
        if (m_pFilePlayer)
            m_pFilePlayer->SetVolume(BaseGain());
        return RESULT_FAIL;
    }
    const Utils::String path = FindMusicFile(fileName);
    ReleasePlayersLocked();
    m_strCurrentFile.clear();
    if (path.empty())
        return RESULT_OK;
    MusicFilePlayer* const player = MusicFilePlayer::Create();
    if (!player->Open(path)) {
        Utils::LogError("ALAudioBGM: music file [%s] cannot be decoded.", fileName.c_str());
        delete player;
        return RESULT_FAIL;
    }
    m_pFilePlayer = player;
    player->PrepareToPlay();
    player->SetVolume(1.0f);
    m_fDuration = player->GetDuration();
    player->SetNumberOfLoops(m_bLoop ? LOOPING_FILE_LOOPS : 0);
    m_strCurrentFile = fileName;
    SetVolumeLocked(m_fVolume);
    return RESULT_OK;
}

u32 ALAudioBGM::Play(const Utils::String& fileName)
{
    if (IsDeviceDisabled())
        return RESULT_FAIL;
    Utils::ScopedLock lock(m_Lock);
    return LoadFile(fileName);
}

u32 ALAudioBGM::PickFromLibrary()
{
    if (IsDeviceDisabled())
        return RESULT_FAIL;
    MusicLibraryPicker* const picker = MusicLibraryPicker::getInstance();
    picker->Present(Utils::String(PICKER_PROMPT), MediaPickerDelegate::sharedInstance());
    return RESULT_FAIL;
}

u32 ALAudioBGM::ResumeLocked()
{
    if (IsDeviceDisabled())
        return RESULT_FAIL;
    if (m_pFilePlayer)
        m_pFilePlayer->Play();
    if (m_pPickedPlayer)
        m_pPickedPlayer->Play();
    return RESULT_OK;
}

u32 ALAudioBGM::Resume()
{
    Utils::ScopedLock lock(m_Lock);
    return ResumeLocked();
}

void ALAudioBGM::PauseLocked()
{
    if (m_pFilePlayer)
        m_pFilePlayer->Pause();
    if (m_pPickedPlayer)
        m_pPickedPlayer->Pause();
}

u32 ALAudioBGM::Pause()
{
    Utils::ScopedLock lock(m_Lock);
    PauseLocked();
    return RESULT_OK;
}

u32 ALAudioBGM::Stop()
{
    Utils::ScopedLock lock(m_Lock);
    if (m_pFilePlayer)
        m_pFilePlayer->Stop();
    if (m_pPickedPlayer)
        m_pPickedPlayer->Pause();
    m_strCurrentFile.clear();
    return RESULT_OK;
}

// A fade that could never be stepped (no positive, finite length) would keep
// its switch waiting for ever: such a fade switches at once.
u32 ALAudioBGM::CrossFade(const Utils::String& fileName, float fLength)
{
    if (IsDeviceDisabled())
        return RESULT_FAIL;
    Utils::ScopedLock lock(m_Lock);
    const bool bSteppable = fLength > 0.0f && std::isfinite(fLength);
    if (m_nFadeState != FADE_IDLE || (fileName != m_strCurrentFile && !bSteppable)) {
        m_fFadeLength = 0.0f;
        m_fFadePosition = 0.0f;
        m_nFadeState = FADE_IDLE;
        LoadFile(fileName);
        ResumeLocked();
    } else if (fileName != m_strCurrentFile) {
        m_fFadeLength = fLength;
        m_fFadePosition = 0.0f;
        m_nFadeState = FADE_OUT;
        m_strPendingFile = fileName;
    }
    return RESULT_OK;
}

void ALAudioBGM::UpdateFade()
{
    if (!(m_fFadeLength.load() > 0.0f))
        return;
    Utils::ScopedLock lock(m_Lock);
    const float length = m_fFadeLength.load();
    if (!(length > 0.0f))
        return; // the fade ended between the test and the lock
    m_fFadePosition += FADE_STEP;
    const float position = m_fFadePosition;
    const float base = BaseGain();
    if (position <= length / 2.0f) {
        if (m_pFilePlayer) {
            const float fall = 2.0f * position / length;
            m_pFilePlayer->SetVolume(fall > 1.0f ? 0.0f : base * (1.0f - fall));
        }
    } else if (position < length) {
        if (m_nFadeState == FADE_OUT) {
            LoadFile(m_strPendingFile);
            ResumeLocked();
            m_nFadeState = FADE_IN;
        }
        if (m_pFilePlayer) {
            const float rise = 2.0f * (position - length / 2.0f) / length;
            m_pFilePlayer->SetVolume(rise > 1.0f ? base : base * rise);
        }
    } else if (position > length) {
        m_fFadeLength = 0.0f;
        m_nFadeState = FADE_IDLE;
    }
}

void ALAudioBGM::UpdateStream()
{
    Utils::ScopedLock lock(m_Lock);
    if (m_pFilePlayer)
        m_pFilePlayer->Refill();
    if (m_pPickedPlayer)
        m_pPickedPlayer->Refill();
}

void ALAudioBGM::SetLoop(bool bLoop)
{
    Utils::ScopedLock lock(m_Lock);
    m_bLoop = bLoop;
    if (m_pFilePlayer)
        m_pFilePlayer->SetNumberOfLoops(bLoop ? LOOPING_FILE_LOOPS : 0);
}

void ALAudioBGM::SetVolumeLocked(float fVolume)
{
    if (!m_pFilePlayer)
        return;
    m_fVolume = fVolume;
    m_pFilePlayer->SetVolume(BaseGain());
}

void ALAudioBGM::SetVolume(float fVolume)
{
    Utils::ScopedLock lock(m_Lock);
    SetVolumeLocked(fVolume);
}

double ALAudioBGM::GetCurrentTime()
{
    Utils::ScopedLock lock(m_Lock);
    return m_pFilePlayer ? m_pFilePlayer->GetCurrentTime() : 0.0;
}

double ALAudioBGM::GetDuration()
{
    Utils::ScopedLock lock(m_Lock);
    return m_fDuration;
}

void ALAudioBGM::SetCurrentTime()
{
    Utils::ScopedLock lock(m_Lock);
    if (m_pFilePlayer)
        m_pFilePlayer->SetCurrentTime(0.0);
}

void ALAudioBGM::OnSuspend()
{
    Utils::ScopedLock lock(m_Lock);
    if (m_pFilePlayer)
        m_bWasPlaying = m_pFilePlayer->IsPlaying();
    if (m_pPickedPlayer)
        m_bWasPlaying = m_pPickedPlayer->IsPlaying();
    PauseLocked();
}

void ALAudioBGM::OnResume()
{
    Utils::ScopedLock lock(m_Lock);
    if (m_bWasPlaying)
        ResumeLocked();
}

void ALAudioBGM::AttachPickedPlayer(MusicFilePlayer* player)
{
    Utils::ScopedLock lock(m_Lock);
    ReleasePlayersLocked();
    m_pPickedPlayer = player;
    m_strCurrentFile.clear();
}

float ALAudioBGM::GetVolume() const
{
    Utils::ScopedLock lock(m_Lock);
    return m_fVolume;
}

Utils::String ALAudioBGM::GetCurrentFile() const
{
    Utils::ScopedLock lock(m_Lock);
    return m_strCurrentFile;
}

Utils::String ALAudioBGM::GetPendingFile() const
{
    Utils::ScopedLock lock(m_Lock);
    return m_strPendingFile;
}

i32 ALAudioBGM::GetFadeState() const
{
    Utils::ScopedLock lock(m_Lock);
    return m_nFadeState;
}

float ALAudioBGM::GetFadePosition() const
{
    Utils::ScopedLock lock(m_Lock);
    return m_fFadePosition;
}

bool ALAudioBGM::GetLoop() const
{
    Utils::ScopedLock lock(m_Lock);
    return m_bLoop;
}

bool ALAudioBGM::HasFilePlayer() const
{
    Utils::ScopedLock lock(m_Lock);
    return m_pFilePlayer != nullptr;
}

bool ALAudioBGM::HasPickedPlayer() const
{
    Utils::ScopedLock lock(m_Lock);
    return m_pPickedPlayer != nullptr;
}

} // namespace OAL
