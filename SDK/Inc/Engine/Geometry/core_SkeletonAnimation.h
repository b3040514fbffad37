#pragma once
// A skeleton animation of a model (type name "SkeAnim"): a time range on the
// model's animation data. Each tick makes it the model's current animation and
// asks for an update; the model samples the tracks into its nodes only in its
// prepare-render step, so undrawn models pay nothing.
#include "Engine/Scene/core_Animation.h"

namespace Core {

class Model;

class SkeletonAnimation : public Animation
{
public:
    static const char* const TYPE_NAME; // "SkeAnim"

    // A new animation over [start, end] (seconds of the model's animation
    // data), current time at the start; one reference for the caller.
    static SkeletonAnimation* create(Model* model, float fStartTime, float fEndTime);

    bool isAutoRelease() const override { return false; }
    Model* getModel() const { return m_pModel; }
    // The model is going away: the animation no longer reaches it.
    void detachModel() { m_pModel = nullptr; }
    // Writes the tracks at the current time into the model's bound nodes.
    void applyToModel();

protected:
    SkeletonAnimation(Model* model, float fStartTime, float fEndTime);
    void apply(float fFrameTime) override;

private:
    Model* m_pModel; // not owned: the model owns its animations
};

} // namespace Core
