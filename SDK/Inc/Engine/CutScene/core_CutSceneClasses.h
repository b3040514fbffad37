#pragma once
// The cutscene classes: the cutscene,
// its sequences and tracks, the command base and every command class.
#include "Engine/Scene/core_SceneClasses.h"

namespace Core {

class CutScene;
class CutSceneSequence;
class CutSceneTrack;
class CsCommandArgs;
// content commands
class CsCmd_PlaySound;
class CsCmd_StopSound;
class CsCmd_NodeVisi;
class CsCmd_EntityVisi;
class CsCmd_PlayAnim;
class CsCmd_StopAnim;
class CsCmd_Play2DPar;
class CsCmd_Stop2DPar;
class CsCmd_ProgressTo;
class CsCmd_FadeIn;
class CsCmd_FadeOut;
class CsCmd_ColorRange;
class CsCmd_Lightness;
class CsCmd_Event;
class CsCmd_RigidPath;
// transform commands
class CsCmd_MoveTo;
class CsCmd_RotTo2;
class CsCmd_ScaleTo;
class CsCmd_CycleMove;
class CsCmd_CycleRot2;
class CsCmd_CycleScale;
class CsCmd_Shake;
class CsCmd_RotBy2;
class CsCmd_RotBy;

CORE_ENGINE_CLASS(CutScene, Animatable, "Core.CutScene");
CORE_ENGINE_CLASS(CutSceneSequence, Animation, "Core.CutSceneSequence");
CORE_ENGINE_CLASS(CutSceneTrack, CU::Object, "Core.CutSceneTrack");
CORE_ENGINE_CLASS(CsCommandArgs, CU::Component, "Core.CsCommandArgs");
CORE_ENGINE_CLASS(CsCmd_PlaySound, CsCommandArgs, "Core.CsCmd_PlaySound");
CORE_ENGINE_CLASS(CsCmd_StopSound, CsCommandArgs, "Core.CsCmd_StopSound");
CORE_ENGINE_CLASS(CsCmd_NodeVisi, CsCommandArgs, "Core.CsCmd_NodeVisible");
CORE_ENGINE_CLASS(CsCmd_EntityVisi, CsCommandArgs, "Core.CsCmd_EntityVisible");
CORE_ENGINE_CLASS(CsCmd_PlayAnim, CsCommandArgs, "Core.CsCmd_PlayAnim");
CORE_ENGINE_CLASS(CsCmd_StopAnim, CsCommandArgs, "Core.CsCmd_StopAnim");
CORE_ENGINE_CLASS(CsCmd_Play2DPar, CsCommandArgs, "Core.CsCmd_Play2DPar");
CORE_ENGINE_CLASS(CsCmd_Stop2DPar, CsCommandArgs, "Core.CsCmd_Stop2DPar");
CORE_ENGINE_CLASS(CsCmd_ProgressTo, CsCommandArgs, "Core.CsCmd_ProgressTo");
CORE_ENGINE_CLASS(CsCmd_FadeIn, CsCommandArgs, "Core.CsCmd_FadeIn");
CORE_ENGINE_CLASS(CsCmd_FadeOut, CsCommandArgs, "Core.CsCmd_FadeOut");
CORE_ENGINE_CLASS(CsCmd_ColorRange, CsCommandArgs, "Core.CsCmd_ColorRange");
CORE_ENGINE_CLASS(CsCmd_Lightness, CsCommandArgs, "Core.CsCmd_Lightness");
CORE_ENGINE_CLASS(CsCmd_Event, CsCommandArgs, "Core.CsCmd_Event");
CORE_ENGINE_CLASS(CsCmd_RigidPath, CsCommandArgs, "Core.CsCmd_RigidPath");
CORE_ENGINE_CLASS(CsCmd_MoveTo, CsCommandArgs, "Core.CsCmd_MoveTo");
CORE_ENGINE_CLASS(CsCmd_RotTo2, CsCommandArgs, "Core.CsCmd_RotTo2");
CORE_ENGINE_CLASS(CsCmd_ScaleTo, CsCommandArgs, "Core.CsCmd_ScaleTo");
CORE_ENGINE_CLASS(CsCmd_CycleMove, CsCommandArgs, "Core.CsCmd_CycleMove");
CORE_ENGINE_CLASS(CsCmd_CycleRot2, CsCommandArgs, "Core.CsCmd_CycleRot2");
CORE_ENGINE_CLASS(CsCmd_CycleScale, CsCommandArgs, "Core.CsCmd_CycleScale");
CORE_ENGINE_CLASS(CsCmd_Shake, CsCommandArgs, "Core.CsCmd_ShakeAnim");
CORE_ENGINE_CLASS(CsCmd_RotBy2, CsCommandArgs, "Core.CsCmd_RotBy2");
CORE_ENGINE_CLASS(CsCmd_RotBy, CsCommandArgs, "Core.CsCmd_RotBy");

} // namespace Core
