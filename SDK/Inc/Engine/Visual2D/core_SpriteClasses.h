#pragma once
// Sprites, their frame animation, sheets, colour quads, progress timers and
// render-to-texture visualisers.
#include "Engine/Render2D/core_Render2DClasses.h"

namespace Core {

class Sprite;
class SpriteAnim;
class ColorQuad;
class SpriteSheet;
class ProgressTimer;
class Rtt2DVisualizer;

CORE_ENGINE_CLASS(Sprite, Simple2D, "Core.Sprite");
CORE_ENGINE_CLASS(SpriteAnim, Animation, "Core.SpriteAnim");
CORE_ENGINE_CLASS(ColorQuad, Simple2D, "Core.ColorQuad");
CORE_ENGINE_CLASS(SpriteSheet, Simple2D, "Core.SpriteSheet");
CORE_ENGINE_CLASS(ProgressTimer, Simple2D, "Core.ProgressTimer");
CORE_ENGINE_CLASS(Rtt2DVisualizer, Compounded2D, "Core.Rtt2DVisualizer");

} // namespace Core
