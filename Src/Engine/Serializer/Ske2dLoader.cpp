#include "Engine/Serializer/core_Ske2dLoader.h"

#include <map>

#include "Component/cu_LoaderRegistry.h"
#include "Engine/Animation/core_AnimNotifyData.h"
#include "Engine/Animation/core_AnimationData.h"
#include "Engine/Resource/core_EngineResources.h"
#include "Engine/Runtime/core_Global.h"
#include "Engine/Runtime/core_Root.h"
#include "Engine/Scene/core_AnimationNotify.h"
#include "Engine/Scene/core_Entity2D.h"
#include "Engine/Visual2D/core_Bone2D.h"
#include "Engine/Visual2D/core_Ske2DAnim.h"
#include "Engine/Visual2D/core_Skeleton2D.h"
#include "Serializer/LoadGuard.h"
#include "Serializer/XmlStreamDocument.h"
#include "Tier0/FileSystem/vfs_DataStream.h"
#include "Tier0/Utils/util_Debug.h"
#include "Tier0/Utils/util_Xml.h"

namespace Core {

namespace {

enum NotifyType : i32
{
    SKE2D_NOTIFY_SOUND = 1,
    NOTIFY_NATIVE_CODE = 2,
    NOTIFY_PLAY_PARTICLES = 31,
    NOTIFY_STOP_PARTICLES = 32,
    NOTIFY_CHANGE_ATTACHMENT = 33
};

Utils::String ChildText(const Utils::XmlNode& node)
{
    Utils::String text;
    node.GetText(text, Utils::String());
    return text;
}

Ske2dLoader::SAnim ReadAnimation(const Utils::XmlNode& node)
{
    Ske2dLoader::SAnim anim;
    anim.m_Name = node.GetAttribute("Name", Utils::String());
    anim.m_fStart = node.GetAttributeFloat("Start", 0.0f);
    anim.m_fEnd = node.GetAttributeFloat("End", 0.0f);
    anim.m_fSpeed = node.GetAttributeFloat("Speed", 0.0f);
    return anim;
}

// The record of the element's kind, or null for a type the format lacks.
SAnimNotifyData* ReadNotify(const Utils::XmlNode& node)
{
    const Utils::String empty;
    SAnimNotifyData* record = nullptr;
    switch (node.GetAttributeInt("Type", 0)) {
    case SKE2D_NOTIFY_SOUND: {
        SAnimNotifyData_Sound* const sound = new SAnimNotifyData_Sound();
        sound->m_SoundFile = node.GetAttribute("File", empty);
        sound->m_fVolume = node.GetAttributeFloat("Volume", 1.0f);
        sound->m_fPitch = node.GetAttributeFloat("Pitch", 1.0f);
        record = sound;
        break;
    }
    case NOTIFY_NATIVE_CODE:
        record = new SAnimNotifyData(NOTIFY_NATIVE_CODE);
        break;
    case NOTIFY_PLAY_PARTICLES: {
        SAnimNotifyData_Ske2ParPlay* const play = new SAnimNotifyData_Ske2ParPlay();
        play->m_BoneName = node.GetAttribute("Bone", empty);
        play->m_ParticleFile = node.GetAttribute("File", empty);
        play->m_TagName = node.GetAttribute("Name", empty);
        play->m_nLayer = node.GetAttributeInt("Layer", 0);
        play->m_bReset = node.GetAttributeInt("Reset", 0) != 0;
        record = play;
        break;
    }
    case NOTIFY_STOP_PARTICLES: {
        SAnimNotifyData_Ske2ParStop* const stop = new SAnimNotifyData_Ske2ParStop();
        stop->m_TagName = node.GetAttribute("Name", empty);
        record = stop;
        break;
    }
    case NOTIFY_CHANGE_ATTACHMENT: {
        SAnimNotifyData_Ske2ChgAtt* const change = new SAnimNotifyData_Ske2ChgAtt();
        change->m_BoneName = node.GetAttribute("Bone", empty);
        change->m_ImageFile = node.GetAttribute("File", empty);
        record = change;
        break;
    }
    default:
        return nullptr;
    }
    record->m_fTime = node.GetAttributeFloat("Time", 0.0f);
    record->m_AnimName = node.GetAttribute("Animation", empty);
    return record;
}

} // namespace

Ske2dLoader::Ske2dLoader() : CU::IObjectLoader("skeleton2d")
{
}

Ske2dLoader::~Ske2dLoader()
{
    for (SBone& bone : m_Bones)
        Utils::SafeRelease(bone.m_pAttachment);
    m_Notifies.clear();
    Utils::SafeRelease(m_pAnimationData);
}

bool Ske2dLoader::read(Vfs::DataStream& stream)
{
    const XmlStreamDocument document(stream);
    const Utils::XmlNode& root = document.GetRoot();
    if (root.IsEmpty()) {
        Utils::LogError("Loading skeleton 2d file [%s] failed, not a valid skeleton 2d file.",
                        stream.GetName().c_str());
        return false;
    }

    // An attachment naming this file finds it taken instead of reading it again.
    const ScopedLoadGuard reading(LOAD_READING, getFileName());
    for (Utils::XmlNode section = root.GetFirstChild(); !section.IsEmpty(); section.Next()) {
        const std::string tag = section.GetTagName();
        if (tag == "Bones") {
            for (Utils::XmlNode node = section.GetFirstChild(); !node.IsEmpty(); node.Next())
                m_Bones.push_back(readBone(node));
        } else if (tag == "Animations") {
            for (Utils::XmlNode node = section.GetFirstChild(); !node.IsEmpty(); node.Next())
                m_Anims.push_back(ReadAnimation(node));
        } else if (tag == "Notifies") {
            for (Utils::XmlNode node = section.GetFirstChild(); !node.IsEmpty(); node.Next())
                if (SAnimNotifyData* const record = ReadNotify(node))
                    m_Notifies.emplace_back(record);
        }
    }
    loadAnimationData(root.GetAttribute("AnmFile", Utils::String()));

    return true;
}

Ske2dLoader::SBone Ske2dLoader::readBone(const Utils::XmlNode& boneNode) const
{
    SBone bone;
    for (Utils::XmlNode node = boneNode.GetFirstChild(); !node.IsEmpty(); node.Next()) {
        const std::string tag = node.GetTagName();
        if (tag == "Name") {
            bone.m_Name = ChildText(node);
        } else if (tag == "Layer") {
            bone.m_nLayer = node.GetTextInt(0);
        } else if (tag == "Length") {
            bone.m_fLength = node.GetTextFloat(0.0f);
        } else if (tag == "Position") {
            float xyz[3] = {bone.m_Position.x, bone.m_Position.y, bone.m_Position.z};
            node.GetTextFloat3(xyz);
            bone.m_Position = Math::Vector3(xyz[0], xyz[1], xyz[2]);
        } else if (tag == "Orientation") {
            float wxyz[4] = {bone.m_Orientation.w, bone.m_Orientation.x, bone.m_Orientation.y, bone.m_Orientation.z};
            node.GetTextFloat4(wxyz);
            bone.m_Orientation = Math::Quaternion(wxyz[0], wxyz[1], wxyz[2], wxyz[3]);
        } else if (tag == "AnchorPoint") {
            float xy[2] = {bone.m_AnchorPoint.x, bone.m_AnchorPoint.y};
            node.GetTextFloat2(xy);
            bone.m_AnchorPoint = Math::Vector2(xy[0], xy[1]);
        } else if (tag == "Parent") {
            bone.m_ParentName = ChildText(node);
        } else if (tag == "Attachment") {
            // A repeated element keeps the last file.
            Utils::SafeRelease(bone.m_pAttachment);
            bone.m_pAttachment = loadAttachment(ChildText(node));
        }
    }
    return bone;
}

CU::IObjectLoader* Ske2dLoader::loadAttachment(const Utils::String& fileName) const
{
    if (fileName.empty())
        return nullptr;
    if (ScopedLoadGuard::IsActive(LOAD_READING, fileName)) {
        Utils::LogError("Loading skeleton 2d file [%s]: attachment [%s] is being read already; left out.",
                        getFileName().c_str(), fileName.c_str());
        return nullptr;
    }
    return CU::LoaderRegistry::getInstance()->Load(fileName);
}

void Ske2dLoader::loadAnimationData(const Utils::String& anmFile)
{
    Base::BaseResourceManager* const manager = FindResourceManager();
    Utils::SafeRelease(m_pAnimationData);
    if (!anmFile.empty()) {
        m_pAnimationData = LoadAnimationData(manager, anmFile, true);
        return;
    }
    const Utils::String base = getFileName().NoExtension();
    m_pAnimationData = LoadAnimationData(manager, base + ".anm", true);
    if (!m_pAnimationData)
        m_pAnimationData = LoadAnimationData(manager, base + "_anim.anm", true);
}

CU::Component* Ske2dLoader::createInstance()
{
    const ScopedLoadGuard instantiating(LOAD_INSTANTIATING, getFileName());
    if (!instantiating.entered()) {
        Utils::LogError("Skeleton 2d file [%s] leads back to itself while it is instantiated; nothing made.",
                        getFileName().c_str());
        return nullptr;
    }
    Skeleton2D* const skeleton = Skeleton2D::create(Skeleton2D::CREATE_EMPTY);
    buildInstance(skeleton);
    return skeleton;
}

void Ske2dLoader::buildInstance(CU::Component* target)
{
    Skeleton2D* const skeleton = dynamic_cast<Skeleton2D*>(target);
    if (!skeleton)
        return;

    Skeleton2D::BoneMap bones;
    Skeleton2D::ParentMap parents;
    for (const SBone& record : m_Bones) {
        Bone2D* const bone = Bone2D::create(record.m_Name, record.m_fLength);
        bone->setPosition(record.m_Position);
        bone->setOrientation(record.m_Orientation);
        bone->setLayer(u32(record.m_nLayer));
        bone->setAnchorPoint(record.m_AnchorPoint);
        if (bones.count(record.m_Name)) {
            bone->Release(); // a second bone of that name takes no part
            continue;
        }
        bones[record.m_Name] = bone;
        parents[record.m_Name] = record.m_ParentName;
    }
    skeleton->buildBones(bones, parents, m_pAnimationData);

    for (const SBone& record : m_Bones) {
        if (!record.m_pAttachment || !skeleton->findBone(record.m_Name))
            continue;
        CU::Component* const instance = record.m_pAttachment->createInstance();
        // Only a 2D entity can hang on a bone (a game object of an "obj" file cannot).
        Entity2D* const entity = dynamic_cast<Entity2D*>(instance);
        if (!entity) {
            if (instance) {
                Utils::LogError("Skeleton 2d file [%s]: attachment [%s] of bone [%s] is no 2D entity; left out.",
                                getFileName().c_str(), record.m_pAttachment->getFileName().c_str(),
                                record.m_Name.c_str());
                instance->Release();
            }
            continue;
        }
        skeleton->setAttachment(record.m_Name, 0, entity);
    }
    skeleton->updateBoundingBox();

    // Later skeletons share the rest-pose data this one made.
    if (!m_pAnimationData && skeleton->getAnimationData()) {
        m_pAnimationData = skeleton->getAnimationData();
        m_pAnimationData->AddRef();
    }

    for (const SAnim& record : m_Anims) {
        Ske2DAnim* const animation = Ske2DAnim::create(skeleton, record.m_fStart, record.m_fEnd);
        animation->setSpeed(record.m_fSpeed);
        animation->setName(record.m_Name);
        if (!skeleton->addAnimation(animation))
            animation->Release(); // a second animation of that name
    }

    for (const std::unique_ptr<SAnimNotifyData>& record : m_Notifies) {
        AnimationNotify* const notify = CreateAnimationNotify(*record, skeleton);
        if (!notify)
            continue;
        Animation* const animation = skeleton->getAnimation(record->m_AnimName);
        if (animation)
            animation->addNotify(notify);
        else
            notify->Release();
    }
    skeleton->onLoadedFrom(this);
}

} // namespace Core
