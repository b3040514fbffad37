#pragma once
// Objects that rebuild their GPU contents on request (the resource cache, 2D
// quads, the screen quad, the pipelines).

namespace Core {

class Resetable
{
public:
    virtual ~Resetable() = default;
    virtual void Reset() = 0;
};

} // namespace Core
