#pragma once
// Calls code when it fires. The animation queues its firing to the end of the
// frame, so the callback runs after the actor messages.
#include "Engine/Scene/core_AnimationNotify.h"

namespace Core {

class AnmNotify_NativeCode : public AnimationNotify
{
public:
    // One reference, no callback.
    static AnmNotify_NativeCode* create();

    // Invokes the callback with (0, 0, 0) when one is set.
    void trigger() override;

    // Takes over the caller's reference (null clears); the previous one is released.
    void setCallback(Utils::CFuncPtrWrapper* callback);
    Utils::CFuncPtrWrapper* getCallback() const { return m_pCallback; }

protected:
    AnmNotify_NativeCode();
    ~AnmNotify_NativeCode() override;

private:
    Utils::CFuncPtrWrapper* m_pCallback = nullptr; // one reference
};

} // namespace Core
