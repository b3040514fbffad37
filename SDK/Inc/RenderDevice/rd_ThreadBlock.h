#pragma once
// Lets a loader thread create and fill GPU objects: Begin makes a context that
// shares objects with the main one current on the calling thread.
namespace Rd {

class ThreadBlock
{
public:
    virtual ~ThreadBlock() = default;

    // Make GPU work possible on the calling thread.
    virtual void Begin() = 0;
    virtual void End() = 0;
    // Wait until the submitted GPU work is finished.
    virtual void Flush() = 0;
};

} // namespace Rd
