#pragma once
// The text visuals (under "Core.Simple2D"): the text
// label, creatable by name, and the character map, made in code.
#include "Engine/Classes/core_EngineClass.h"

namespace Core {

class Simple2D;
class TextLabel;
class CharMap;

CORE_ENGINE_CLASS(TextLabel, Simple2D, "Core.TextLabel");
CORE_ENGINE_CLASS(CharMap, Simple2D, "Core.CharMap");

} // namespace Core
