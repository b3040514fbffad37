#pragma once
// The transform commands of cutscene tracks: each Execute starts one tween of
// the scene core on the target node (moves, rotations about Z or an axis,
// scales, cycles and a shake). Angles are stored in degrees and turned into
// radians only when executed.
//
// A "Duration" of zero or less (or not a number) starts no tween: the "to" and
// cycle commands put the node at once where the tween would end ("To" for the
// straight run, "From" after a cycle), the others leave it as it is.
#include "Engine/CutScene/core_CsContentCommands.h"
#include "Tier0/Math/math_Vector3.h"

namespace Core {

// Parameters of the move and scale commands: the straight ones add the easing.
#define CORE_CS_VECTOR_RANGE(fromDefault, toDefault, eased)          \
    enum Param : u32 { FROM, TO, DURATION, LOOP, MODIFIER, PARAM };   \
    template <class V> static void declareParameters(V& v)           \
    {                                                                 \
        v.add(FROM, "From", fromDefault);                             \
        v.add(TO, "To", toDefault);                                   \
        v.add(DURATION, "Duration", 1.0f);                            \
        v.add(LOOP, "Loop", false);                                   \
        if constexpr (eased) {                                        \
            v.add(MODIFIER, "Modifier", u32(0), PARAM_MODIFIER);      \
            v.add(PARAM, "Param", 1.0f, PARAM_EASING_PARAM);          \
        }                                                             \
    }

class CsCmd_MoveTo : public CsCommand<CsCmd_MoveTo>
{
public:
    CORE_CS_COMMAND_TRAITS("MoveTo", AFFECT_POSITION, "Core.Node")
    CORE_CS_VECTOR_RANGE(Math::Vector3::ZERO, Math::Vector3(100.0f, 100.0f, 0.0f), true)
    void Execute(Node* target) override;

protected:
    Animation* makeTween() const override;
};

class CsCmd_CycleMove : public CsCommand<CsCmd_CycleMove>
{
public:
    CORE_CS_COMMAND_TRAITS("CycleMove", AFFECT_POSITION, "Core.Node")
    CORE_CS_VECTOR_RANGE(Math::Vector3::ZERO, Math::Vector3(100.0f, 100.0f, 0.0f), false)
    void Execute(Node* target) override;

protected:
    Animation* makeTween() const override;
};

class CsCmd_ScaleTo : public CsCommand<CsCmd_ScaleTo>
{
public:
    CORE_CS_COMMAND_TRAITS("ScaleTo", AFFECT_SCALE, "Core.Node")
    CORE_CS_VECTOR_RANGE(Math::Vector3(0.1f), Math::Vector3::UNIT_SCALE, true)
    void Execute(Node* target) override;

protected:
    Animation* makeTween() const override;
};

class CsCmd_CycleScale : public CsCommand<CsCmd_CycleScale>
{
public:
    CORE_CS_COMMAND_TRAITS("CycleScale", AFFECT_SCALE, "Core.Node")
    CORE_CS_VECTOR_RANGE(Math::Vector3(0.1f), Math::Vector3::UNIT_SCALE, false)
    void Execute(Node* target) override;

protected:
    Animation* makeTween() const override;
};

// Angles about Z in degrees; the straight run may take the long arc.
class CsCmd_RotTo2 : public CsCommand<CsCmd_RotTo2>
{
public:
    CORE_CS_COMMAND_TRAITS("RotTo2", AFFECT_ROTATION, "Core.Node")
    CORE_CS_VECTOR_RANGE(0.0f, 90.0f, true)
    void Execute(Node* target) override;

protected:
    Animation* makeTween() const override;
};

// Angles about Z in degrees; swings along the short arc and back.
class CsCmd_CycleRot2 : public CsCommand<CsCmd_CycleRot2>
{
public:
    CORE_CS_COMMAND_TRAITS("CycleRot2", AFFECT_ROTATION, "Core.Node")
    CORE_CS_VECTOR_RANGE(0.0f, 90.0f, false)
    void Execute(Node* target) override;

protected:
    Animation* makeTween() const override;
};

#undef CORE_CS_VECTOR_RANGE

// Jitters the node's position within ± "Amplitude" per axis.
class CsCmd_Shake : public CsCommand<CsCmd_Shake>
{
public:
    CORE_CS_COMMAND_TRAITS("ShakeAnim", AFFECT_POSITION, "Core.Node")
    enum Param : u32 { AMPLITUDE, DAMPENING, SHAKE_NUM, DURATION, LOOP };
    template <class V> static void declareParameters(V& v)
    {
        v.add(AMPLITUDE, "Amplitude", Math::Vector3::UNIT_SCALE);
        v.add(DAMPENING, "Dampening", true);
        v.add(SHAKE_NUM, "ShakeNum", i32(0));
        v.add(DURATION, "Duration", 1.0f);
        v.add(LOOP, "Loop", false);
    }
    void Execute(Node* target) override;

protected:
    Animation* makeTween() const override;
};

// Turns the node about Z at "AngleSpeed" degrees a second.
class CsCmd_RotBy2 : public CsCommand<CsCmd_RotBy2>
{
public:
    CORE_CS_COMMAND_TRAITS("RotBy2", AFFECT_ROTATION, "Core.Node")
    enum Param : u32 { ANGLE_SPEED, DURATION };
    template <class V> static void declareParameters(V& v)
    {
        v.add(ANGLE_SPEED, "AngleSpeed", 0.0f);
        v.add(DURATION, "Duration", 1.0f);
    }
    void Execute(Node* target) override;

protected:
    Animation* makeTween() const override;
};

// Turns the node in its own space about "Axis" at "AngleSpeed" degrees a second.
class CsCmd_RotBy : public CsCommand<CsCmd_RotBy>
{
public:
    CORE_CS_COMMAND_TRAITS("RotBy", AFFECT_ROTATION, "Core.Node")
    enum Param : u32 { AXIS, ANGLE_SPEED, DURATION };
    template <class V> static void declareParameters(V& v)
    {
        v.add(AXIS, "Axis", Math::Vector3::UNIT_Y);
        v.add(ANGLE_SPEED, "AngleSpeed", 0.0f);
        v.add(DURATION, "Duration", 1.0f);
    }
    void Execute(Node* target) override;

protected:
    Animation* makeTween() const override;
};

} // namespace Core
