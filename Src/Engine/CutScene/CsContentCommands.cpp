#include "Engine/CutScene/core_CsContentCommands.h"

#include "Component/cu_Class.h"
#include "Engine/Runtime/core_EngineAudio.h"
#include "Engine/Animation/core_Track.h"
#include "Engine/Audio/ad_AudioPool.h"
#include "Engine/Scene/core_Entity2D.h"
#include "Engine/Scene/core_IParticleSystem2D.h"
#include "Engine/Scene/core_ISkeleton2D.h"
#include "Engine/Scene/core_Node.h"
#include "Engine/Scene/Tweens/core_ColorRangeAnim.h"
#include "Engine/Scene/Tweens/core_FadeAnim.h"
#include "Engine/Scene/Tweens/core_LightnessAnim.h"
#include "Engine/Scene/Tweens/core_ProgressProtocal.h"
#include "Engine/Scene/Tweens/core_ProgressToAnim.h"

namespace Core {

namespace {

// Not a positive number of seconds: the command lands on its end value at once
// instead of starting a tween that would divide by it.
bool IsInstant(float fDuration)
{
    return !(fDuration > 0.0f);
}

// The particle system a particle command drives: a 2D particle system by its
// exact class. The 3D particle wrapper ("Core.ParSysWrapper") joins here once
// its class offers start and stop.
IParticleSystem2D* ParticleTarget(Entity* entity)
{
    static const u32 s_nParticleSystem2D = CU::FClass::hashName("Core.ParticleSystem2D");
    return entity && entity->isClass(s_nParticleSystem2D) ? dynamic_cast<IParticleSystem2D*>(entity) : nullptr;
}

} // namespace

// ---- sounds -------------------------------------------------------------------------

const Utils::String& CsCmd_PlaySound::getSoundFile() const
{
    static const Utils::String s_Empty;
    const CU::IValue* const value = m_pParams ? m_pParams->at(SOUND_FILE) : nullptr;
    const Utils::String* const file = value ? value->as<Utils::String>() : nullptr;
    return file ? *file : s_Empty;
}

void CsCmd_PlaySound::Execute(Node*)
{
    Ad::AudioPool* const pool = GetAudioPool();
    if (!pool)
        return;
    if (param<bool>(LOOP))
        pool->PlayLoop(getSoundFile(), param<float>(VOLUME), param<float>(PITCH));
    else
        pool->Play(getSoundFile(), param<float>(VOLUME), param<float>(PITCH));
}

void CsCmd_StopSound::Execute(Node*)
{
    if (Ad::AudioPool* const pool = GetAudioPool())
        pool->StopLoop(param<Utils::String>(SOUND_FILE));
}

// ---- visibility ---------------------------------------------------------------------

void CsCmd_NodeVisi::Execute(Node* target)
{
    if (Node* const node = targetNode(target))
        node->setVisible(param<bool>(VISIBLE));
}

void CsCmd_EntityVisi::Execute(Node* target)
{
    if (Entity* const entity = targetEntity(target))
        entity->setVisible(param<bool>(VISIBLE));
}

// ---- entity animations --------------------------------------------------------------

void CsCmd_PlayAnim::Execute(Node* target)
{
    Entity* const entity = targetEntity(target);
    Animation* const animation = entity ? entity->getAnimation(param<Utils::String>(ANIM_NAME)) : nullptr;
    if (!animation)
        return;
    animation->reset();
    animation->setSpeed(param<float>(SPEED));
    animation->setLoop(param<bool>(LOOP));
    // A blend plays only on a 2D skeleton, through its own cross-fade;
    // sprites and models play nothing then.
    if (param<bool>(TRANSITTED)) {
        if (ISkeleton2D* const skeleton = dynamic_cast<ISkeleton2D*>(entity))
            skeleton->playAnimation(animation, param<float>(DURATION));
        return;
    }
    entity->runAnimation(animation);
}

void CsCmd_StopAnim::Execute(Node* target)
{
    Entity* const entity = targetEntity(target);
    if (Animation* const animation = entity ? entity->getAnimation(param<Utils::String>(ANIM_NAME)) : nullptr)
        entity->stopAnimation(animation);
}

// ---- particles ----------------------------------------------------------------------

void CsCmd_Play2DPar::Execute(Node* target)
{
    if (IParticleSystem2D* const particles = ParticleTarget(targetEntity(target)))
        particles->start();
}

void CsCmd_Stop2DPar::Execute(Node* target)
{
    if (IParticleSystem2D* const particles = ParticleTarget(targetEntity(target)))
        particles->stop();
}

// ---- progress, fades, colours, lightness --------------------------------------------

void CsCmd_ProgressTo::Execute(Node* target)
{
    Entity* const entity = targetEntity(target);
    if (!entity)
        return;
    const float fDuration = param<float>(DURATION);
    if (IsInstant(fDuration)) {
        const float fTo = float(param<i32>(TO));
        if (ProgressProtocal* const progress = dynamic_cast<ProgressProtocal*>(entity))
            progress->setProgress(fTo);
        return;
    }
    entity->runAnimation(tween());
}

Animation* CsCmd_ProgressTo::makeTween() const
{
    const float fDuration = param<float>(DURATION);
    return IsInstant(fDuration) ? nullptr
                                : ProgressToAnim::create(float(param<i32>(FROM)), float(param<i32>(TO)), fDuration);
}

namespace {

// The entity a fade of that duration runs on; null when there is none or the
// fade is instant (then it is landed here).
Entity2D* FadeTarget(Entity* entity, float fDuration, bool bOut)
{
    Entity2D* const entity2D = dynamic_cast<Entity2D*>(entity);
    if (!entity2D || !IsInstant(fDuration))
        return entity2D;
    Math::ColourValue colour = entity2D->getColor();
    colour.a = bOut ? 0.0f : 1.0f;
    entity2D->setColor(colour);
    return nullptr;
}

} // namespace

void CsCmd_FadeIn::Execute(Node* target)
{
    const float fDuration = param<float>(DURATION);
    if (Entity2D* const entity = FadeTarget(targetEntity(target), fDuration, false))
        entity->runAnimation(tween());
}

Animation* CsCmd_FadeIn::makeTween() const
{
    const float fDuration = param<float>(DURATION);
    return IsInstant(fDuration) ? nullptr : FadeInAnim::create(fDuration);
}

void CsCmd_FadeOut::Execute(Node* target)
{
    const float fDuration = param<float>(DURATION);
    if (Entity2D* const entity = FadeTarget(targetEntity(target), fDuration, true))
        entity->runAnimation(tween());
}

Animation* CsCmd_FadeOut::makeTween() const
{
    const float fDuration = param<float>(DURATION);
    return IsInstant(fDuration) ? nullptr : FadeOutAnim::create(fDuration);
}

void CsCmd_ColorRange::Execute(Node* target)
{
    Entity2D* const entity = dynamic_cast<Entity2D*>(targetEntity(target));
    if (!entity)
        return;
    const Math::ColourValue from = param<Math::ColourValue>(FROM);
    const Math::ColourValue to = param<Math::ColourValue>(TO);
    const float fDuration = param<float>(DURATION);
    const bool bCycle = param<bool>(CYCLE);
    if (IsInstant(fDuration)) {
        entity->setColor(bCycle ? from : to); // a cycle ends where it began
        return;
    }
    Animation* const range = tween();
    range->setLoop(param<bool>(LOOP));
    entity->runAnimation(range);
}

Animation* CsCmd_ColorRange::makeTween() const
{
    const float fDuration = param<float>(DURATION);
    if (IsInstant(fDuration))
        return nullptr;
    return ColorRangeAnim::create(param<Math::ColourValue>(FROM), param<Math::ColourValue>(TO), param<bool>(CYCLE),
                                  fDuration);
}

void CsCmd_Lightness::Execute(Node* target)
{
    Entity2D* const entity = dynamic_cast<Entity2D*>(targetEntity(target));
    if (!entity)
        return;
    const float fFrom = param<float>(FROM);
    const float fTo = param<float>(TO);
    const float fDuration = param<float>(DURATION);
    const bool bCycle = param<bool>(CYCLE);
    if (IsInstant(fDuration)) {
        entity->setLightness(bCycle ? fFrom : fTo);
        return;
    }
    entity->runAnimation(tween());
}

Animation* CsCmd_Lightness::makeTween() const
{
    const float fDuration = param<float>(DURATION);
    if (IsInstant(fDuration))
        return nullptr;
    return LightnessAnim::create(param<bool>(CYCLE), param<float>(FROM), param<float>(TO), fDuration);
}

// ---- rigid path ---------------------------------------------------------------------

CsCmd_RigidPath::CsCmd_RigidPath()
{
    m_pKeyframes = Track::create();
}

} // namespace Core
