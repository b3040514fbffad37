#pragma once
// Interface of objects with a progress value (progress timers); the
// progress-to tween reaches its target through it.

namespace Core {

class ProgressProtocal
{
public:
    virtual ~ProgressProtocal() = default;
    virtual void setProgress(float fProgress) = 0;
};

} // namespace Core
