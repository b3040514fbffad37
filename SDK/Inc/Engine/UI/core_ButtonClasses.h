#pragma once
// The button and panel classes:
// "Core.FuiButton" (under "Core.FuiView"; not creatable), "Core.FuiSimpleButton",
// "Core.FuiSpriteButton", "Core.FuiObjButton",
// "Core.FuiPanel" (under "Core.Node"; not creatable), "Core.FuiSizeBox" and
// "Core.FuiScaleBox" (both under "Core.FuiPanel").
#include "Engine/Classes/core_EngineClass.h"

namespace Core {

class Node;
class FuiView;
class FuiButton;
class FuiSimpleButton;
class FuiSpriteButton;
class FuiObjButton;
class FuiPanel;
class FuiSizeBox;
class FuiScaleBox;

CORE_ENGINE_CLASS(FuiButton, FuiView, "Core.FuiButton");
CORE_ENGINE_CLASS(FuiSimpleButton, FuiButton, "Core.FuiSimpleButton");
CORE_ENGINE_CLASS(FuiSpriteButton, FuiButton, "Core.FuiSpriteButton");
CORE_ENGINE_CLASS(FuiObjButton, FuiButton, "Core.FuiObjButton");
CORE_ENGINE_CLASS(FuiPanel, Node, "Core.FuiPanel");
CORE_ENGINE_CLASS(FuiSizeBox, FuiPanel, "Core.FuiSizeBox");
CORE_ENGINE_CLASS(FuiScaleBox, FuiPanel, "Core.FuiScaleBox");

} // namespace Core
