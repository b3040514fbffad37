#pragma once
// A named timeline of a cutscene: MaxFrame frames at 30 frames a second, made
// of tracks that run their commands as the time passes their frames. It is an
// animation run on its cutscene, but the animation manager does not tick it:
// Core::CutScene::UpdateRunningSequences does, once a frame, by at most one
// frame of time.
#include <vector>

#include "Engine/Scene/core_Animation.h"

namespace Core {

class CutSceneTrack;

class CutSceneSequence : public Animation
{
public:
    static constexpr const char* TYPE_NAME = "CsSeqAnim";
    // One frame in seconds: the largest step a tick takes and the frame length.
    static constexpr float FRAME_TIME = 0.03333f;
    static constexpr u32 DEFAULT_MAX_FRAME = 60;

    // A new sequence holding one reference: no tracks, MaxFrame 60 (2 s).
    static CutSceneSequence* create();

    // Every track runs its commands up to the frame, when the frame is below
    // MaxFrame; time and flags are left alone.
    void ExecuteFrame(u32 nFrame);
    void SortCommands();
    // Stops the looping sounds that the target-less tracks' PlaySound commands started.
    void StopLoopingSounds();

    // A new sequence with the same MaxFrame and clones of the tracks; name,
    // loop, speed, time scale and completion handler are not copied.
    Animation* clone() const override;
    bool isAutoRelease() const override;
    bool usesAnimationMgr() const override;

    u32 getMaxFrame() const { return m_nMaxFrame; }
    // The duration follows: frames / 30 seconds.
    void setMaxFrame(u32 nFrames);
    const std::vector<CutSceneTrack*>& getTracks() const { return m_Tracks; }
    // The type-1 track added last, or null.
    CutSceneTrack* getTargetlessTrack() const { return m_pTargetlessTrack; }
    // The type-2 track added last, or null.
    CutSceneTrack* getEventTrack() const { return m_pEventTrack; }

protected:
    CutSceneSequence();
    // Stops its looping sounds and leaves the running-sequence list.
    ~CutSceneSequence() override;

    // frame = floor(time / FRAME_TIME); every track runs up to it.
    void apply(float fFrameTime) override;
    // Caps the step at one frame.
    void preUpdate(float& fFrameTime) override;
    // Every track starts over; targets are restored; loops stop.
    void onReset() override;
    // Only tracks join; notifies are not filed.
    void onChildAdded(CU::Component* child) override;
    void onChildRemoved(CU::Component* child) override;

private:
    std::vector<CutSceneTrack*> m_Tracks;       // in order added; the child list owns them
    CutSceneTrack* m_pTargetlessTrack = nullptr; // not counted
    CutSceneTrack* m_pEventTrack = nullptr;      // not counted
    u32 m_nMaxFrame = DEFAULT_MAX_FRAME;
};

} // namespace Core
