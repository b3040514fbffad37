#pragma once
// Every ready-made tween in one include. Create one, run it on a node or
// entity with Core::Animatable::runAnimation, which takes over its reference;
// the animation manager releases it once it has finished.
#include "Engine/core_AccelToAnim.h"
#include "Engine/core_AnimSequence.h"
#include "Engine/core_ColorRangeAnim.h"
#include "Engine/core_DelayAnim.h"
#include "Engine/core_FadeAnim.h"
#include "Engine/core_LightnessAnim.h"
#include "Engine/core_MoveToAnim.h"
#include "Engine/core_ProgressToAnim.h"
#include "Engine/core_RotAnim.h"
#include "Engine/core_ScaleToAnim.h"
#include "Engine/core_ShakeAnim.h"
