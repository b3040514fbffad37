#pragma once
// The registered descriptors of the text effect classes, looked up once.
#include "Component/cu_Class.h"

namespace Core {

enum TextEffectClassId
{
    TEXT_EFFECT_CLASS_BASE,
    TEXT_EFFECT_CLASS_SHADOWED,
    TEXT_EFFECT_CLASS_OUTLINED,
    TEXT_EFFECT_CLASS_OUTLINED_WITH_SHADOW,
    TEXT_EFFECT_CLASS_COUNT
};

// Registers the classes on first use; null only when the class service refused one.
CU::FClass* GetTextEffectClass(TextEffectClassId id);
const char* GetTextEffectClassName(TextEffectClassId id);

} // namespace Core
