#include "Engine/Animation/core_AnmNotify_Ske2ParPlay.h"

#include "Animation/TagParticles.h"
#include "Component/cu_LoaderRegistry.h"
#include "Component/cu_ObjectLoader.h"
#include "Engine/Animation/core_AnimationClasses.h"

namespace Core {

AnmNotify_Ske2ParPlay::AnmNotify_Ske2ParPlay() : AnimationNotify(TYPE_PLAY_PARTICLES)
{
    setClass(GetEngineClass<AnmNotify_Ske2ParPlay>());
}

AnmNotify_Ske2ParPlay* AnmNotify_Ske2ParPlay::create(ISkeleton2D* skeleton, const Utils::String& boneName,
                                                     const Utils::String& tagName, const Utils::String& particleFile,
                                                     u32 nLayer, bool bReset)
{
    AnmNotify_Ske2ParPlay* notify = new AnmNotify_Ske2ParPlay();
    notify->m_pSkeleton = skeleton;
    notify->m_TagName = tagName;
    notify->m_bReset = bReset;
    if (!skeleton)
        return notify;
    skeleton->addTag(boneName, tagName);
    if (Entity* particles = createParticleSystem(particleFile)) {
        dynamic_cast<IParticleSystem2D*>(particles)->stop(); // idle until the notify fires
        skeleton->setTagEntity(tagName, particles);
        skeleton->setTagLayer(tagName, nLayer);
    }
    return notify;
}

Entity* AnmNotify_Ske2ParPlay::createParticleSystem(const Utils::String& particleFile)
{
    CU::IObjectLoader* loader = CU::LoaderRegistry::getInstance()->Load(particleFile);
    if (!loader)
        return nullptr;
    CU::Component* instance = loader->createInstance();
    loader->Release();
    Entity* const entity = dynamic_cast<Entity*>(instance);
    if (entity && dynamic_cast<IParticleSystem2D*>(entity))
        return entity;
    Utils::SafeRelease(instance);
    return nullptr;
}

void AnmNotify_Ske2ParPlay::trigger()
{
    IParticleSystem2D* const particles = GetTagParticles(m_pSkeleton, m_TagName);
    if (!particles)
        return;
    if (m_bReset)
        particles->resetSystem();
    else
        particles->start();
}

void AnmNotify_Ske2ParPlay::setPlayPar2DTag(const Utils::String& tagName)
{
    if (m_pSkeleton && m_pSkeleton->renameTag(m_TagName, tagName))
        m_TagName = tagName;
}

Utils::String AnmNotify_Ske2ParPlay::getPlayPar2DFile() const
{
    const Entity* const entity = m_pSkeleton ? m_pSkeleton->getTagEntity(m_TagName) : nullptr;
    return entity ? entity->getFileName() : Utils::String();
}

void AnmNotify_Ske2ParPlay::setPlayPar2DFile(const Utils::String& particleFile)
{
    if (m_pSkeleton)
        m_pSkeleton->setTagEntity(m_TagName, createParticleSystem(particleFile));
}

Utils::String AnmNotify_Ske2ParPlay::getPlayPar2DBone() const
{
    return m_pSkeleton ? m_pSkeleton->getTagBoneName(m_TagName) : Utils::String();
}

void AnmNotify_Ske2ParPlay::setPlayPar2DBone(const Utils::String& boneName)
{
    if (!m_pSkeleton || !m_pSkeleton->hasBone(boneName))
        return;
    const Utils::String particleFile = getPlayPar2DFile();
    const u32 nLayer = m_pSkeleton->getTagLayer(m_TagName);
    m_pSkeleton->removeTag(m_TagName);
    m_pSkeleton->addTag(boneName, m_TagName);
    m_pSkeleton->setTagEntity(m_TagName, createParticleSystem(particleFile));
    m_pSkeleton->setTagLayer(m_TagName, nLayer);
}

i32 AnmNotify_Ske2ParPlay::getPlayPar2DLayer() const
{
    return m_pSkeleton ? i32(m_pSkeleton->getTagLayer(m_TagName)) : -1;
}

void AnmNotify_Ske2ParPlay::setPlayPar2DLayer(i32 nLayer)
{
    if (m_pSkeleton)
        m_pSkeleton->setTagLayer(m_TagName, u32(nLayer));
}

} // namespace Core
