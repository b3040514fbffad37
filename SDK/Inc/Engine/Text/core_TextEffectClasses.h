#pragma once
// The text effect classes.
// "Core.TextEffect" cannot be created by name; the three effects can.
#include "Engine/Classes/core_EngineClass.h"

namespace Core {

class TextEffect;
class ShadowedTE;
class OutlinedTE;
class OutlinedWithShadowTE;

CORE_ENGINE_CLASS(TextEffect, CU::Component, "Core.TextEffect");
CORE_ENGINE_CLASS(ShadowedTE, TextEffect, "Core.ShadowedTE");
CORE_ENGINE_CLASS(OutlinedTE, TextEffect, "Core.OutlinedTE");
CORE_ENGINE_CLASS(OutlinedWithShadowTE, TextEffect, "Core.OutlinedWithShadowTE");

} // namespace Core
