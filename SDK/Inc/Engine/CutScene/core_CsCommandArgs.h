#pragma once
// One step of a cutscene track: at its frame the track executes it with the
// track's target node (or with none, on a target-less track). Its parameters
// live in a value set built in the class's parameter order with the defaults,
// which stored values then overwrite by key; Execute reads them by position.
//
// Each command class derives from CsCommand<Self> and declares its parameters
// once, in declareParameters; the same list builds the default value set and
// the class descriptor's properties, so keys, types, defaults and positions
// cannot drift apart.
#include "Component/cu_Component.h"
#include "Component/cu_ValueSet.h"
#include "Engine/CutScene/core_CutSceneClasses.h"

namespace Utils {
class CFuncPtrWrapper;
}

namespace Core {

class Animation;
class CutSceneTrack;
class Entity;
class Node;
class Track;

class CsCommandArgs : public CU::Component
{
public:
    // The parts of a target a command changes; a track ORs them and its reset
    // restores those parts.
    enum AffectBits : u32
    {
        AFFECT_POSITION = 1,
        AFFECT_ROTATION = 2,
        AFFECT_SCALE = 4,
        AFFECT_NODE_VISIBILITY = 8,
        AFFECT_ENTITY_VISIBILITY = 16,
        AFFECT_ANIMATION = 32,
        AFFECT_COLOUR = 64,
        AFFECT_LIGHTNESS = 128
    };

    // Hints a parameter carries into the class descriptor.
    enum ParamFlags : u32
    {
        PARAM_SOUND_FILE = 1,   // value named "FileName"; file filter "ogg;wav"
        PARAM_PRELOAD = 2,      // setting it preloads the sound
        PARAM_MODIFIER = 4,     // choice list of the easing names; others depend on it
        PARAM_EASING_PARAM = 8, // shown while the modifier is a power curve
        PARAM_ANIM_NAME = 16,   // choice list of the target entity's animations
        PARAM_TRANSIT = 32      // shown for 2D skeletons and models only
    };

    // The command's short name ("MoveTo"); empty here.
    virtual Utils::String GetCommandName() const;
    virtual u32 AffectMask() const;
    // Performs the command on the target (null on a target-less track).
    // Commands that need a target do nothing without one, or when the object
    // they act on is not of their target class.
    virtual void Execute(Node* target);
    // The class of the object acted on (the node's, or the attached entity's);
    // null for commands without target, and while that class is not registered.
    virtual CU::FClass* TargetClass() const;
    // A new command of the same class, frame and (copied) parameters; no
    // handler, no track. Null here.
    virtual CsCommandArgs* Clone() const;

    u32 getCmdFrame() const { return m_nCmdFrame; }
    void setCmdFrame(u32 nFrame) { m_nCmdFrame = nFrame; }
    CutSceneTrack* getTrack() const { return m_pTrack; }
    void setTrack(CutSceneTrack* track) { m_pTrack = track; }
    Utils::CFuncPtrWrapper* getEventHandler() const { return m_pEventHandler; }
    // Takes over the caller's reference; the previous handler is released.
    void setEventHandler(Utils::CFuncPtrWrapper* handler);
    // Null for a command without parameters.
    CU::IValueSet* getParameters() const { return m_pParams; }
    // RigidPath's empty keyframe track; null for the others.
    Track* getKeyframeTrack() const { return m_pKeyframes; }

    // The parameter at that position; T() when the position or type is wrong.
    template <class T> T param(u32 nIndex) const
    {
        const CU::IValue* value = m_pParams ? m_pParams->at(nIndex) : nullptr;
        const T* payload = value ? value->as<T>() : nullptr;
        return payload ? *payload : T();
    }
    template <class T> void setParam(u32 nIndex, const T& value)
    {
        CU::IValue* stored = m_pParams ? m_pParams->at(nIndex) : nullptr;
        if (T* payload = stored ? stored->as<T>() : nullptr)
            *payload = value;
        forgetTweens();
    }

    // Makes and keeps the tween a run would start, so that the first run of
    // an object made ahead of play asks for no memory. Nothing when one is
    // kept already or the command starts none.
    void prepareTween();

protected:
    CsCommandArgs();
    // Releases the handler, frees the parameters and the keyframe track.
    ~CsCommandArgs() override;

    // The clone's frame and a deep copy of these parameters, which replaces the
    // clone's default set.
    void copyInto(CsCommandArgs& copy) const;
    // The target when it is a kind of the target class; else null.
    Node* targetNode(Node* target) const;
    // The target's attached entity when it is a kind of the target class; else null.
    Entity* targetEntity(Node* target) const;
    // The descriptor registered under the name, looked up until found.
    static CU::FClass* FindClassCached(const char* szName, CU::FClass*& cache);

    // The tween this run starts, with a reference for the target to take over.
    // A sequence replays its commands (every hit, every death), and the
    // parameters that made the earlier runs' tweens are the same, so the
    // tweens made are kept and one that nothing runs any more is rewound and
    // run again; makeTween() (a new tween with its creation reference) only
    // while every kept one still runs, and on the first run unless
    // prepareTween() came before. A replay that comes before the last run's
    // tween is over (a second hit while the first one's shake lasts) gets a
    // second tween, kept as well, up to KEPT_TWEENS.
    Animation* tween();
    // The tween a run starts, new, with its creation reference; null for a
    // command that starts none, or when its parameters make the run instant.
    virtual Animation* makeTween() const { return nullptr; }

    CU::IValueSet* m_pParams = nullptr;                 // owned; null without parameters
    Utils::CFuncPtrWrapper* m_pEventHandler = nullptr;  // one reference, or null
    u32 m_nCmdFrame = 0;                                // frame at 30 frames a second
    CutSceneTrack* m_pTrack = nullptr;                  // the owning track, not counted
    Track* m_pKeyframes = nullptr;                      // one reference, or null

    // The tweens a command keeps: as many of its runs may overlap without
    // asking for memory once they have overlapped before; a run beyond them
    // gets a tween that is not kept.
    static const u32 KEPT_TWEENS = 4;

private:
    Animation* reuseTween();
    // Keeps a reference to the tween when there is room left; the tween is returned.
    Animation* keepTween(Animation* tween);
    // A changed parameter makes the kept tweens stale.
    void forgetTweens();

    Animation* m_KeptTweens[KEPT_TWEENS] = {};          // one reference each; the kept ones come first
};

// Builds a command's default value set from its parameter list.
class CsParamDefaults
{
public:
    explicit CsParamDefaults(CU::IValueSet*& set) : m_rSet(set) {}
    template <class T> void add(u32 nIndex, const char* szKey, const T& value, u32 nFlags = 0)
    {
        if (!m_rSet)
            m_rSet = new CU::IValueSet();
        (void)nIndex; // the position the enum of the class gives; the order of the calls makes it
        m_rSet->add(valueName(szKey, nFlags), value);
    }

private:
    static const char* valueName(const char* szKey, u32 nFlags)
    {
        return (nFlags & CsCommandArgs::PARAM_SOUND_FILE) ? "FileName" : szKey;
    }
    CU::IValueSet*& m_rSet;
};

// The shared part of every command class Self, which names:
//   its class declaration (core_CutSceneClasses.h), COMMAND_NAME, AFFECT_MASK,
//   TARGET_CLASS (registered name, or null for none) and
//   template <class V> static void declareParameters(V&) (nothing for none).
template <class Self> class CsCommand : public CsCommandArgs
{
public:
    Utils::String GetCommandName() const override { return Self::COMMAND_NAME; }
    u32 AffectMask() const override { return Self::AFFECT_MASK; }
    CU::FClass* TargetClass() const override
    {
        return Self::TARGET_CLASS ? FindClassCached(Self::TARGET_CLASS, s_pTargetClass) : nullptr;
    }
    CsCommandArgs* Clone() const override
    {
        Self* copy = new Self();
        copyInto(*copy);
        return copy;
    }

protected:
    CsCommand()
    {
        setClass(GetEngineClass<Self>());
        CsParamDefaults defaults(m_pParams);
        Self::declareParameters(defaults);
    }
    ~CsCommand() override = default;

private:
    static inline CU::FClass* s_pTargetClass = nullptr;
};

} // namespace Core
