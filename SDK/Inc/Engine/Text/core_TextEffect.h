#pragma once
// Base of the text effects: plain data components a text label reads when it
// lays out and colours the copies of its text drawn behind it. Registered as
// "Core.TextEffect"; cannot be created by name itself.
#include "Component/cu_Component.h"

namespace Core {

class TextEffectHost;

class TextEffect : public CU::Component
{
public:
    // The class name of the only holder that is told of changes (an exact match:
    // classes derived from it are not told).
    static const char* const LABEL_CLASS_NAME; // "Core.TextLabel"

protected:
    TextEffect();
    ~TextEffect() override = default;

    // The holder to tell of a change, or null.
    TextEffectHost* getLabel() const;
    void notifyLayoutChanged() const;
    void notifyColourChanged() const;
};

} // namespace Core
