#pragma once
// A tween that only takes time: sequences and completion handlers use it to wait.
#include "Engine/Scene/core_Animation.h"

namespace Core {

class DelayAnim : public Animation
{
public:
    // "DelayAnim" of that many seconds, one reference.
    static DelayAnim* create(float fDuration);

    Animation* clone() const override;
    Animation* reverse() const override;

protected:
    explicit DelayAnim(float fDuration);
    ~DelayAnim() override = default;
    void apply(float fFrameTime) override;
};

} // namespace Core
