#pragma once
// The cutscene classes and their registration with the class service:
// "Core.CutScene" (under "Core.Animatable"), "Core.CutSceneSequence" (under
// "Core.Animation"), "Core.CutSceneTrack" (under "CU.Object"),
// "Core.CsCommandArgs" (under "CU.Component") and every command class under
// "Core.CsCommandArgs". Registration runs once, after the scene classes; the
// constructors of these classes call it.
#include "Tier0/Utils/util_Types.h"

namespace CU {
class FClass;
}

namespace Core {

enum CutSceneClassId
{
    CS_CLASS_CUTSCENE,
    CS_CLASS_SEQUENCE,
    CS_CLASS_TRACK,
    CS_CLASS_COMMAND_ARGS,
    // content commands
    CS_CLASS_PLAY_SOUND,
    CS_CLASS_STOP_SOUND,
    CS_CLASS_NODE_VISIBLE,
    CS_CLASS_ENTITY_VISIBLE,
    CS_CLASS_PLAY_ANIM,
    CS_CLASS_STOP_ANIM,
    CS_CLASS_PLAY_2D_PAR,
    CS_CLASS_STOP_2D_PAR,
    CS_CLASS_PROGRESS_TO,
    CS_CLASS_FADE_IN,
    CS_CLASS_FADE_OUT,
    CS_CLASS_COLOR_RANGE,
    CS_CLASS_LIGHTNESS,
    CS_CLASS_EVENT,
    CS_CLASS_RIGID_PATH,
    // transform commands
    CS_CLASS_MOVE_TO,
    CS_CLASS_ROT_TO2,
    CS_CLASS_SCALE_TO,
    CS_CLASS_CYCLE_MOVE,
    CS_CLASS_CYCLE_ROT2,
    CS_CLASS_CYCLE_SCALE,
    CS_CLASS_SHAKE,
    CS_CLASS_ROT_BY2,
    CS_CLASS_ROT_BY,
    CS_CLASS_COUNT
};

void RegisterCutSceneClasses();
// The descriptor registered for the class (registering on first use); null
// only when the class service refused it.
CU::FClass* GetCutSceneClass(CutSceneClassId id);

} // namespace Core
