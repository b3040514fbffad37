#pragma once
// What a person at the screen acts on: the picture of a moment ago. A played
// test's player looks at the stage every frame (places, the animation that
// plays) and decides on what it saw a reaction time before, never on what
// the frame holds now.
//
//   ReactionDelay<Sight> eyes(NORMAL_REACTION);
//   eyes.See(LookNow());            // every frame
//   const Sight& seen = eyes.Seen(); // the frame a reaction time ago
#include <algorithm>
#include <cstddef>
#include <vector>

namespace ShippedGame {

// Frames of the fixed 1/60 s step a person takes to react: a quarter of a
// second in normal, a player keyed up for nightmare 0.15 s.
constexpr int NORMAL_REACTION = 15;
constexpr int NIGHTMARE_REACTION = 9;
inline int ReactionFrames(bool bNormal) { return bNormal ? NORMAL_REACTION : NIGHTMARE_REACTION; }

template <class Sight> class ReactionDelay
{
public:
    // Frames older than the one reacted to that a player still remembers: a
    // thing's motion is judged from where it was a few frames before.
    static constexpr size_t MEMORY = 6;

    explicit ReactionDelay(int nFrames) : m_nDelay(size_t(nFrames > 0 ? nFrames : 0)), m_Frames(m_nDelay + 1 + MEMORY) {}

    // This frame's picture.
    void See(const Sight& sight)
    {
        m_Frames[m_nNext] = sight;
        m_nNext = (m_nNext + 1) % m_Frames.size();
        if (m_nSeen < m_Frames.size())
            ++m_nSeen;
    }
    // The picture the player reacts to now: the delay's frames ago (the first
    // one seen, while fewer have been); nEarlier (up to MEMORY) frames before it.
    const Sight& Seen(size_t nEarlier = 0) const
    {
        const size_t nBack = std::min(m_nDelay + std::min(nEarlier, MEMORY), m_nSeen > 0 ? m_nSeen - 1 : 0);
        return m_Frames[(m_nNext + m_Frames.size() * 2 - 1 - nBack) % m_Frames.size()];
    }
    bool Ready() const { return m_nSeen > 0; }
    size_t DelayFrames() const { return m_nDelay; }
    void Forget() { m_nSeen = 0; }

private:
    const size_t m_nDelay;
    std::vector<Sight> m_Frames;
    size_t m_nNext = 0;
    size_t m_nSeen = 0;
};

} // namespace ShippedGame
