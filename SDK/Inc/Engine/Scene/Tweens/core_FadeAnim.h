#pragma once
// Fades: the target's alpha (through Core::RGBAProtocal) runs from 0 to 1
// (fade-in) or from 1 to 0 (fade-out) over the duration; the other channels
// are kept. Not eased.
#include "Engine/Scene/core_Animation.h"

namespace Core {

class FadeAnim : public Animation
{
protected:
    FadeAnim(const char* typeName, bool bOut, float fDuration);
    ~FadeAnim() override = default;
    void apply(float fFrameTime) override;

private:
    bool m_bOut; // alpha 1 - t instead of t
};

class FadeInAnim : public FadeAnim
{
public:
    // "FadeInAnim", one reference.
    static FadeInAnim* create(float fDuration);
    Animation* clone() const override;
    // A fade-out of the same duration.
    Animation* reverse() const override;

protected:
    explicit FadeInAnim(float fDuration) : FadeAnim("FadeInAnim", false, fDuration) {}
    ~FadeInAnim() override = default;
};

class FadeOutAnim : public FadeAnim
{
public:
    // "FadeOutAnim", one reference.
    static FadeOutAnim* create(float fDuration);
    Animation* clone() const override;
    // A fade-in of the same duration.
    Animation* reverse() const override;

protected:
    explicit FadeOutAnim(float fDuration) : FadeAnim("FadeOutAnim", true, fDuration) {}
    ~FadeOutAnim() override = default;
};

} // namespace Core
