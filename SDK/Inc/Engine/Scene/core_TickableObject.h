#pragma once
// Base of everything that wants a call every frame without being part of the
// scene tree (animations, particle systems, skeletons, cutscene players).

namespace Core {

class TickableObject
{
public:
    TickableObject() = default;
    // A copy starts unregistered: ticking is a property of the object, not its value.
    TickableObject(const TickableObject&) {}
    TickableObject& operator=(const TickableObject&) { return *this; }
    // Leaves the tick list when still on it.
    virtual ~TickableObject();

    // Called once per frame with the frame time in seconds while registered.
    virtual void tick(float fFrameTime) = 0;

    // Registers with the tick list once; a second call does nothing.
    void enableTick();
    // Leaves the tick list; nothing when not registered. Safe from inside a tick.
    void disableTick();
    bool isTickEnabled() const { return m_bRegistered; }

private:
    friend class TickableMgr;

    bool m_bRegistered = false;
    unsigned m_nTickIndex = 0; // where the tick list last filed the object, so leaving it needs no search
};

} // namespace Core
