#pragma once
// One-shot delayed callbacks in frame time. Added triggers wait in the pending
// list until the next update moves them to the active list; each update ticks
// the active ones in order and deletes a trigger in the update in which it
// fires. The engine root updates it once a frame with the frame time.
#include <cstddef>
#include <vector>

#include "Tier0/Utils/util_Types.h"

namespace Utils {
class CFuncPtrWrapper;
}

namespace Core {

class Trigger;

class TriggerMgr
{
public:
    static TriggerMgr* getInstance();
    TriggerMgr() = default;
    // At exit only the lists' storage goes: the triggers are not released.
    ~TriggerMgr() = default;
    TriggerMgr(const TriggerMgr&) = delete;
    TriggerMgr& operator=(const TriggerMgr&) = delete;

    // A new pending trigger that takes over the caller's reference of the
    // callback; delay in seconds. Null, taking nothing, when the id is not -1
    // and a pending or active trigger has it already.
    Trigger* AddTrigger(Utils::CFuncPtrWrapper* callback, i32 nId, float fDelay);
    // Deletes every trigger, pending and active, without calling any.
    void ClearAll();
    // Deletes one trigger of the lists without calling it; a trigger not
    // listed (fired or cleared already) is left alone. During an update the
    // trigger is cancelled instead and goes when an update reaches it.
    void RemoveTrigger(Trigger* trigger);
    // Moves the pending triggers to the active list, then ticks every active
    // trigger and deletes those that fired. Triggers added meanwhile wait
    // for the next update.
    void Update(float fFrameTime);

    size_t GetActiveCount() const { return m_Active.size(); }
    size_t GetPendingCount() const { return m_Pending.size(); }

private:
    bool HasId(i32 nId) const;

    std::vector<Trigger*> m_Active;  // owned, in the order they were added
    std::vector<Trigger*> m_Pending; // owned, added since the last update
    std::vector<Trigger*> m_Cleared; // cleared while an update ticks one; deleted after it
    bool m_bUpdating = false;
};

} // namespace Core
