#pragma once
// The frames since a figure was seen to start the animation it plays, and
// the one it played before: the beat a person counts to learn a boss's rhythm.
#include <string>

#include "StageSight.h"

namespace ShippedGame {

class SeenBeat
{
public:
    // One sight of the figure (null: not on the screen). A figure that shows
    // no animation holds the last picture of the one before: the same beat.
    void Watch(const SeenThing* thing)
    {
        const std::string& animation = !thing ? NONE : thing->animation.empty() ? m_Animation : thing->animation;
        if (animation != m_Animation) {
            m_Before = m_Animation;
            m_Animation = animation;
            m_nFrames = 0;
        } else {
            ++m_nFrames;
        }
    }
    const std::string& Animation() const { return m_Animation; }
    const std::string& Before() const { return m_Before; }
    int Frames() const { return m_nFrames; }
    // Frames since it was seen to start this animation; -1 while it shows another.
    int FramesOf(const std::string& animation) const { return m_Animation == animation ? m_nFrames : -1; }

private:
    static inline const std::string NONE;
    std::string m_Animation;
    std::string m_Before;
    int m_nFrames = 0;
};

} // namespace ShippedGame
