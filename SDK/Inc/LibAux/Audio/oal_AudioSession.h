#pragma once
// The platform's audio session as the audio code sees it. Linux has none, so
// this one only records what it is asked (its category, whether it is active,
// whether playback is routed to the loudspeaker) and passes on to its
// observers what the program shell reports: an audio interruption that began
// or ended, and the application becoming active. Nobody on Linux asks the user
// for the microphone: record permission is granted unless a test denies it.
// Main thread only.
#include <vector>

#include "Tier0/Utils/util_Types.h"

namespace OAL {

class AudioSession
{
public:
    enum Category : u32
    {
        CATEGORY_NONE = 0,            // never set
        CATEGORY_AMBIENT = 1,         // sound that mixes with other applications'
        CATEGORY_PLAY_AND_RECORD = 2, // playback while the microphone records
    };

    // The type an interruption notice carries; platforms may send others.
    enum : u32
    {
        INTERRUPTION_ENDED = 0,
        INTERRUPTION_BEGAN = 1,
    };

    class Observer
    {
    public:
        virtual ~Observer() = default;
        virtual void OnInterruption(u32 nType) = 0;
        virtual void OnBecameActive() = 0;
    };

    static AudioSession* getInstance();

    void SetCategory(Category category) { m_Category = category; }
    Category GetCategory() const { return m_Category; }
    void SetActive(bool bActive) { m_bActive = bActive; }
    bool IsActive() const { return m_bActive; }
    // Playback goes to the loudspeaker while the microphone records.
    void SetDefaultToSpeaker(bool bSpeaker) { m_bDefaultToSpeaker = bSpeaker; }
    bool IsDefaultToSpeaker() const { return m_bDefaultToSpeaker; }

    // The answer to a request for the microphone, given at once.
    bool RequestRecordPermission() const { return m_bRecordPermission; }
    // The test hook: the answer later requests get.
    void SetRecordPermission(bool bGranted) { m_bRecordPermission = bGranted; }

    // Each observer once; null is ignored.
    void AddObserver(Observer* observer);
    void RemoveObserver(Observer* observer);

    // The program shell's hooks: an interruption notice of that type arrived;
    // the application became active.
    void PostInterruption(u32 nType);
    void PostBecameActive();

private:
    AudioSession() = default;

    Category m_Category = CATEGORY_NONE;
    bool m_bActive = false;
    bool m_bDefaultToSpeaker = false;
    bool m_bRecordPermission = true;
    std::vector<Observer*> m_Observers;
};

} // namespace OAL
