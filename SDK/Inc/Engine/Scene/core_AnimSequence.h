#pragma once
// Runs animations one after another on its own target. The members are ticked
// only through the sequence (not run on the target, not managed); a member
// that finishes is followed by the next one from the next tick on. The
// sequence finishes with its last member, unless it loops. No clone or reverse.
#include <vector>

#include "Engine/Scene/core_Animation.h"

namespace Core {

class AnimSequence : public Animation
{
public:
    // "AnimSeq" over the animations, taking over the creation reference of each
    // auto-release one; null entries are skipped. Null when none is left.
    static AnimSequence* create(const std::vector<Animation*>& animations);

    const std::vector<Animation*>& getAnimations() const { return m_Animations; }
    u32 getCurrentIndex() const { return m_nCurrent; }

protected:
    explicit AnimSequence(const std::vector<Animation*>& animations);
    // Releases every auto-release member.
    ~AnimSequence() override;
    void apply(float fFrameTime) override;

private:
    // Ends the run after the last member, or starts over when looping.
    void finishOrLoop();
    // Gives the current member the target and sets it playing.
    void prepareCurrent();

    std::vector<Animation*> m_Animations;
    u32 m_nCurrent = 0;
};

} // namespace Core
