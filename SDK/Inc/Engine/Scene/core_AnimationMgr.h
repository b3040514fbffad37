#pragma once
// Ticks every managed running animation once a frame (from the engine root's
// update, before the tickable objects) and stops auto-release animations in the
// tick in which they finish.
//
// The list never changes shape while it is walked: animations added during the
// walk join at the next update; animations removed during the walk are skipped
// at once and swept afterwards; and releases made during the walk (a notify, a
// completion or a destroyed target stopping an animation) wait until the walk
// has ended, so no animation is freed while the walk may still reach it.
#include <cstddef>
#include <vector>

namespace Core {

class Animation;

class AnimationMgr
{
public:
    static AnimationMgr* getInstance();
    AnimationMgr() = default;
    AnimationMgr(const AnimationMgr&) = delete;
    AnimationMgr& operator=(const AnimationMgr&) = delete;

    // Appends the animation (to the pending additions while updating). No
    // duplicate check: Core::Animatable adds an animation once per run.
    void Add(Animation* animation);
    // Takes out the first pending addition of the animation and the first entry
    // of it in the list.
    void Remove(Animation* animation);
    void Update(float fFrameTime);
    // One release of the animation: at once, or after the walk while updating.
    void ReleaseAnimation(Animation* animation);

    bool IsUpdating() const { return m_bUpdating; }
    // Live entries of the list plus pending additions.
    size_t GetCount() const;
    bool Contains(const Animation* animation) const;

    // False once the program-wide instance has been destroyed at exit.
    static bool IsAlive();

private:
    friend class Animation;

    // Every entry of an animation being destroyed.
    void Purge(Animation* animation);
    // Takes a live list entry of the animation out (the filed one, found
    // without a search, else the first); false when none.
    bool TakeFromList(Animation* animation);
    // Appends to the list and files the position in the animation.
    void Append(Animation* animation);
    void Sweep();
    void FlushReleases();

    std::vector<Animation*> m_PendingAdditions;
    std::vector<Animation*> m_Animations;      // in order of addition; null marks a removed entry until the sweep
    std::vector<Animation*> m_PendingReleases; // releases owed once the walk ends
    size_t m_nRemoved = 0;                     // null entries waiting for the sweep
    bool m_bUpdating = false;
};

} // namespace Core
