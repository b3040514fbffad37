#pragma once
// The text visuals, in registration order (under "Core.Simple2D"): the text
// label, creatable by name, and the character map, made in code.
#include "Engine/Classes/core_EngineClass.h"

namespace Core {

class Simple2D;
class TextLabel;
class CharMap;

CORE_ENGINE_CLASS(TextLabel, Simple2D, "Core.TextLabel");
CORE_ENGINE_CLASS(CharMap, Simple2D, "Core.CharMap");

// The module's registration list, run by RegisterEngineClasses (called
// before it, it runs RegisterEngineClasses).
void RegisterLabelClasses();

} // namespace Core
