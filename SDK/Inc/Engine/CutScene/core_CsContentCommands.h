#pragma once
// The content commands of cutscene tracks: sounds, visibility, entity
// animations, 2D particles, progress timers, fades, colours, lightness, events
// and the inert rigid path. Each names its traits for Core::CsCommand (the
// command name, the affect mask, the class it acts on) and its
// parameters in stored order.
#include "Engine/CutScene/core_CsCommandArgs.h"
#include "Tier0/Math/math_ColourValue.h"

#define CORE_CS_COMMAND_TRAITS(commandName, affectMask, targetClass) \
    static constexpr const char* COMMAND_NAME = commandName;                    \
    static constexpr u32 AFFECT_MASK = affectMask;                              \
    static constexpr const char* TARGET_CLASS = targetClass;

namespace Core {

// Plays "SoundFile" once, or looping, on the engine's audio pool; no target.
class CsCmd_PlaySound : public CsCommand<CsCmd_PlaySound>
{
public:
    CORE_CS_COMMAND_TRAITS("PlaySound", 0, nullptr)
    enum Param : u32 { SOUND_FILE, LOOP, VOLUME, PITCH };
    template <class V> static void declareParameters(V& v)
    {
        v.add(SOUND_FILE, "SoundFile", Utils::String(), PARAM_SOUND_FILE | PARAM_PRELOAD);
        v.add(LOOP, "Loop", false);
        v.add(VOLUME, "Volume", 1.0f);
        v.add(PITCH, "Pitch", 1.0f);
    }
    void Execute(Node* target) override;

    const Utils::String& getSoundFile() const;
    bool isLooping() const { return param<bool>(LOOP); }
};

// Stops the looping sound of "SoundFile"; no target.
class CsCmd_StopSound : public CsCommand<CsCmd_StopSound>
{
public:
    CORE_CS_COMMAND_TRAITS("StopSound", 0, nullptr)
    enum Param : u32 { SOUND_FILE };
    template <class V> static void declareParameters(V& v)
    {
        v.add(SOUND_FILE, "SoundFile", Utils::String(), PARAM_SOUND_FILE);
    }
    void Execute(Node* target) override;
};

// Shows or hides the target node.
class CsCmd_NodeVisi : public CsCommand<CsCmd_NodeVisi>
{
public:
    CORE_CS_COMMAND_TRAITS("SetNodeVisible", AFFECT_NODE_VISIBILITY, "Core.Node")
    enum Param : u32 { VISIBLE };
    template <class V> static void declareParameters(V& v) { v.add(VISIBLE, "Visible", true); }
    void Execute(Node* target) override;
};

// Shows or hides the target's entity.
class CsCmd_EntityVisi : public CsCommand<CsCmd_EntityVisi>
{
public:
    CORE_CS_COMMAND_TRAITS("SetEntityVisible", AFFECT_ENTITY_VISIBILITY, "Core.Entity")
    enum Param : u32 { VISIBLE };
    template <class V> static void declareParameters(V& v) { v.add(VISIBLE, "Visible", true); }
    void Execute(Node* target) override;
};

// Plays the entity's animation "AnimName" from its start.
class CsCmd_PlayAnim : public CsCommand<CsCmd_PlayAnim>
{
public:
    CORE_CS_COMMAND_TRAITS("PlayAnim", AFFECT_ANIMATION, "Core.Entity")
    enum Param : u32 { ANIM_NAME, LOOP, SPEED, TRANSITTED, DURATION };
    template <class V> static void declareParameters(V& v)
    {
        v.add(ANIM_NAME, "AnimName", Utils::String(), PARAM_ANIM_NAME);
        v.add(LOOP, "Loop", true);
        v.add(SPEED, "Speed", 1.0f);
        v.add(TRANSITTED, "Transitted", false, PARAM_TRANSIT);
        v.add(DURATION, "Duration", 0.1f, PARAM_TRANSIT);
    }
    void Execute(Node* target) override;
};

// Stops the entity's animation "AnimName".
class CsCmd_StopAnim : public CsCommand<CsCmd_StopAnim>
{
public:
    CORE_CS_COMMAND_TRAITS("StopAnim", 0, "Core.Entity")
    enum Param : u32 { ANIM_NAME };
    template <class V> static void declareParameters(V& v)
    {
        v.add(ANIM_NAME, "AnimName", Utils::String(), PARAM_ANIM_NAME);
    }
    void Execute(Node* target) override;
};

// Starts the target's 2D particle system (or particle wrapper).
class CsCmd_Play2DPar : public CsCommand<CsCmd_Play2DPar>
{
public:
    CORE_CS_COMMAND_TRAITS("PlayPar", 0, "Core.ParticleSystem2D")
    template <class V> static void declareParameters(V&) {}
    void Execute(Node* target) override;
};

// Stops the target's 2D particle system (or particle wrapper).
class CsCmd_Stop2DPar : public CsCommand<CsCmd_Stop2DPar>
{
public:
    CORE_CS_COMMAND_TRAITS("StopPar", 0, "Core.ParticleSystem2D")
    template <class V> static void declareParameters(V&) {}
    void Execute(Node* target) override;
};

// Runs the target progress timer from "From" to "To" over "Duration" seconds.
class CsCmd_ProgressTo : public CsCommand<CsCmd_ProgressTo>
{
public:
    CORE_CS_COMMAND_TRAITS("ProgressTo", 0, "Core.ProgressTimer")
    enum Param : u32 { FROM, TO, DURATION };
    template <class V> static void declareParameters(V& v)
    {
        v.add(FROM, "From", i32(0));
        v.add(TO, "To", i32(100));
        v.add(DURATION, "Duration", 1.0f);
    }
    void Execute(Node* target) override;

protected:
    Animation* makeTween() const override;
};

// Fades the target 2D entity's alpha from 0 to 1.
class CsCmd_FadeIn : public CsCommand<CsCmd_FadeIn>
{
public:
    CORE_CS_COMMAND_TRAITS("FadeIn", AFFECT_COLOUR, "Core.Entity2D")
    enum Param : u32 { DURATION };
    template <class V> static void declareParameters(V& v) { v.add(DURATION, "Duration", 1.0f); }
    void Execute(Node* target) override;

protected:
    Animation* makeTween() const override;
};

// Fades the target 2D entity's alpha from 1 to 0.
class CsCmd_FadeOut : public CsCommand<CsCmd_FadeOut>
{
public:
    CORE_CS_COMMAND_TRAITS("FadeOut", AFFECT_COLOUR, "Core.Entity2D")
    enum Param : u32 { DURATION };
    template <class V> static void declareParameters(V& v) { v.add(DURATION, "Duration", 1.0f); }
    void Execute(Node* target) override;

protected:
    Animation* makeTween() const override;
};

// Takes the target 2D entity's colour from "From" to "To" (and back with "Cycle").
class CsCmd_ColorRange : public CsCommand<CsCmd_ColorRange>
{
public:
    CORE_CS_COMMAND_TRAITS("ColorRange", AFFECT_COLOUR, "Core.Entity2D")
    enum Param : u32 { FROM, TO, DURATION, CYCLE, LOOP };
    template <class V> static void declareParameters(V& v)
    {
        v.add(FROM, "From", Math::ColourValue::White);
        v.add(TO, "To", Math::ColourValue::White);
        v.add(DURATION, "Duration", 1.0f);
        v.add(CYCLE, "Cycle", false);
        v.add(LOOP, "Loop", false);
    }
    void Execute(Node* target) override;

protected:
    Animation* makeTween() const override;
};

// Takes the target 2D entity's lightness from "From" to "To" (and back with "Cycle").
class CsCmd_Lightness : public CsCommand<CsCmd_Lightness>
{
public:
    CORE_CS_COMMAND_TRAITS("Lightness", AFFECT_LIGHTNESS, "Core.Entity2D")
    enum Param : u32 { FROM, TO, DURATION, CYCLE };
    template <class V> static void declareParameters(V& v)
    {
        v.add(FROM, "From", -1.0f);
        v.add(TO, "To", 1.0f);
        v.add(DURATION, "Duration", 1.0f);
        v.add(CYCLE, "Cycle", false);
    }
    void Execute(Node* target) override;

protected:
    Animation* makeTween() const override;
};

// Does nothing itself: on an event track, the track queues its handler.
class CsCmd_Event : public CsCommand<CsCmd_Event>
{
public:
    CORE_CS_COMMAND_TRAITS("Event", 0, nullptr)
    template <class V> static void declareParameters(V&) {}
};

// Holds an empty keyframe track that nothing fills; executing does nothing.
class CsCmd_RigidPath : public CsCommand<CsCmd_RigidPath>
{
public:
    CORE_CS_COMMAND_TRAITS("RigidPath", 0, nullptr)
    template <class V> static void declareParameters(V&) {}
    CsCmd_RigidPath();
};

} // namespace Core
