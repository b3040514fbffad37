#pragma once
// Every ready-made tween in one include. Create one, run it on a node or
// entity with Core::Animatable::runAnimation, which takes over its reference;
// the animation manager releases it once it has finished.
#include "Engine/Scene/Tweens/core_AccelToAnim.h"
#include "Engine/Scene/core_AnimSequence.h"
#include "Engine/Scene/Tweens/core_ColorRangeAnim.h"
#include "Engine/Scene/Tweens/core_DelayAnim.h"
#include "Engine/Scene/Tweens/core_FadeAnim.h"
#include "Engine/Scene/Tweens/core_LightnessAnim.h"
#include "Engine/Scene/Tweens/core_MoveToAnim.h"
#include "Engine/Scene/Tweens/core_ProgressToAnim.h"
#include "Engine/Scene/Tweens/core_RotAnim.h"
#include "Engine/Scene/Tweens/core_ScaleToAnim.h"
#include "Engine/Scene/Tweens/core_ShakeAnim.h"
