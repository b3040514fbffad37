#include "Engine/CutScene/core_CutSceneSequence.h"

#include "Component/cu_Class.h"
#include <algorithm>
#include <cmath>

#include "CutScene/RunningSequences.h"
#include "Engine/Runtime/core_EngineAudio.h"
#include "Engine/Audio/ad_AudioPool.h"
#include "Engine/CutScene/core_CsContentCommands.h"
#include "Engine/CutScene/core_CutSceneClasses.h"
#include "Engine/CutScene/core_CutSceneTrack.h"

namespace Core {

namespace {

CutSceneTrack* AsTrack(CU::Component* child)
{
    const CU::FClass* const trackClass = GetEngineClass<CutSceneTrack>();
    return child && trackClass && child->isClass(trackClass->getId()) ? static_cast<CutSceneTrack*>(child) : nullptr;
}

} // namespace

CutSceneSequence::CutSceneSequence()
{
    setClass(GetEngineClass<CutSceneSequence>());
    m_TypeName = TYPE_NAME;
    setMaxFrame(DEFAULT_MAX_FRAME);
}

CutSceneSequence::~CutSceneSequence()
{
    StopLoopingSounds();
    m_Tracks.clear();
    m_pTargetlessTrack = nullptr;
    m_pEventTrack = nullptr;
    if (RunningSequences::IsAlive())
        RunningSequences::Get().Remove(this);
}

CutSceneSequence* CutSceneSequence::create()
{
    return new CutSceneSequence();
}

void CutSceneSequence::setMaxFrame(u32 nFrames)
{
    m_nMaxFrame = nFrames;
    setTimeRange(0.0f, float(nFrames) / 30.0f);
}

void CutSceneSequence::ExecuteFrame(u32 nFrame)
{
    if (nFrame >= m_nMaxFrame)
        return;
    for (size_t i = 0; i < m_Tracks.size(); ++i)
        m_Tracks[i]->ExecuteUpTo(nFrame);
}

void CutSceneSequence::SortCommands()
{
    for (CutSceneTrack* track : m_Tracks)
        track->SortCommands();
}

void CutSceneSequence::StopLoopingSounds()
{
    Ad::AudioPool* const pool = GetAudioPool();
    if (!pool)
        return;
    const CU::FClass* const playSound = GetEngineClass<CsCmd_PlaySound>();
    if (!playSound)
        return;
    // Every target-less track, not only the one filed as the sequence's: a
    // second sound track's loops would otherwise play on for ever.
    for (const CutSceneTrack* track : m_Tracks) {
        if (track->getTrackType() != CutSceneTrack::TYPE_NO_TARGET)
            continue;
        for (const CsCommandArgs* command : track->getCommands()) {
            if (!command->isClass(playSound->getId()))
                continue;
            const CsCmd_PlaySound* const sound = static_cast<const CsCmd_PlaySound*>(command);
            if (sound->isLooping())
                pool->StopLoop(sound->getSoundFile());
        }
    }
}

Animation* CutSceneSequence::clone() const
{
    CutSceneSequence* const copy = create();
    copy->setMaxFrame(m_nMaxFrame);
    for (const CutSceneTrack* track : m_Tracks) {
        if (CutSceneTrack* trackCopy = track->Clone())
            copy->addChild(trackCopy);
    }
    return copy;
}

bool CutSceneSequence::isAutoRelease() const
{
    return false;
}

bool CutSceneSequence::usesAnimationMgr() const
{
    return false;
}

void CutSceneSequence::preUpdate(float& fFrameTime)
{
    fFrameTime = std::min(fFrameTime, FRAME_TIME);
}

void CutSceneSequence::apply(float)
{
    const float fFrame = std::floor(m_fCurrentTime / FRAME_TIME);
    // A time of not-a-number or below zero (a negative speed) counts as frame 0.
    const u32 nFrame = fFrame > 0.0f ? (fFrame < 4294967040.0f ? u32(fFrame) : 0xFFFFFFFFu) : 0u;
    for (size_t i = 0; i < m_Tracks.size(); ++i)
        m_Tracks[i]->ExecuteUpTo(nFrame);
}

void CutSceneSequence::onReset()
{
    for (CutSceneTrack* track : m_Tracks) {
        track->setNextIndex(0);
        if (track->getTrackType() == CutSceneTrack::TYPE_TARGET)
            track->Reset();
    }
    StopLoopingSounds();
}

void CutSceneSequence::onChildAdded(CU::Component* child)
{
    CutSceneTrack* const track = AsTrack(child);
    if (!track)
        return;
    m_Tracks.push_back(track);
    if (track->getTrackType() == CutSceneTrack::TYPE_EVENT)
        m_pEventTrack = track;
    else if (track->getTrackType() == CutSceneTrack::TYPE_NO_TARGET)
        m_pTargetlessTrack = track;
}

void CutSceneSequence::onChildRemoved(CU::Component* child)
{
    CutSceneTrack* const track = AsTrack(child);
    if (!track)
        return;
    const std::vector<CutSceneTrack*>::iterator it = std::find(m_Tracks.begin(), m_Tracks.end(), track);
    if (it != m_Tracks.end())
        m_Tracks.erase(it);
    if (m_pEventTrack == track)
        m_pEventTrack = nullptr;
    if (m_pTargetlessTrack == track)
        m_pTargetlessTrack = nullptr;
}

} // namespace Core
