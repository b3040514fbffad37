#include "Engine/Animation/core_AnimationData.h"

#include <cmath>

#include "Engine/Animation/core_Track.h"
#include "Tier0/Resource/base_ResourceManager.h"
#include "Tier0/Utils/util_Debug.h"
#include "Tier0/FileSystem/vfs_DataStream.h"

namespace Core {

namespace {

const u32 HEADER_WORDS_BYTES = 4 * AnimationData::INFO_WORDS;
// The least a track record takes: its name's length word and three key counts.
const u64 MIN_TRACK_BYTES = 16;
const u64 POSITION_KEY_BYTES = 16;
const u64 ORIENTATION_KEY_BYTES = 20;
const u64 SCALE_KEY_BYTES = 16;

Math::Vector3 readVector3(Vfs::DataStream& stream)
{
    const float x = stream.ReadFloat();
    const float y = stream.ReadFloat();
    const float z = stream.ReadFloat();
    return Math::Vector3(x, y, z);
}

Math::Quaternion readQuaternion(Vfs::DataStream& stream)
{
    const float w = stream.ReadFloat();
    const float x = stream.ReadFloat();
    const float y = stream.ReadFloat();
    const float z = stream.ReadFloat();
    return Math::Quaternion(w, x, y, z);
}

bool isFinite(float fTime, const Math::Vector3& v)
{
    return std::isfinite(fTime) && std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool isFinite(float fTime, const Math::Quaternion& q)
{
    return std::isfinite(fTime) && std::isfinite(q.w) && std::isfinite(q.x) && std::isfinite(q.y) &&
           std::isfinite(q.z);
}

// Reads the three key blocks whose size the caller has checked against the file.
// False when a key is not a finite number: sampled, it would put NaN into transforms.
bool readKeys(Vfs::DataStream& stream, Track* track, u32 nPositions, u32 nOrientations, u32 nScales)
{
    bool bFinite = true;
    for (u32 i = 0; i < nPositions; ++i) {
        const float fTime = stream.ReadFloat();
        const SPositionKey key(fTime, readVector3(stream));
        bFinite = bFinite && isFinite(key.m_fTime, key.m_vPosition);
        track->addPositionKey(key);
    }
    for (u32 i = 0; i < nOrientations; ++i) {
        const float fTime = stream.ReadFloat();
        const SOrientationKey key(fTime, readQuaternion(stream));
        bFinite = bFinite && isFinite(key.m_fTime, key.m_qOrientation);
        track->addOrientationKey(key);
    }
    for (u32 i = 0; i < nScales; ++i) {
        const float fTime = stream.ReadFloat();
        const SScaleKey key(fTime, readVector3(stream));
        bFinite = bFinite && isFinite(key.m_fTime, key.m_vScale);
        track->addScaleKey(key);
    }
    return bFinite;
}

AnimationData* asAnimationData(Base::Resource* resource)
{
    AnimationData* data = dynamic_cast<AnimationData*>(resource);
    if (resource && !data)
        resource->Release();
    return data;
}

} // namespace

AnimationData::AnimationData(const Utils::String& name, ResourceDesc* desc, u32 sharingMode)
    : Base::Resource(name, desc, sharingMode)
{
}

AnimationData::~AnimationData()
{
    unload();
}

u32 AnimationData::Load(Vfs::DataStream* stream, u64)
{
    return stream ? load(*stream) : finishLoad(false);
}

void AnimationData::Unload()
{
    unload();
}

u32 AnimationData::load(Vfs::DataStream& stream)
{
    unload();
    const char* const fileName = stream.GetName().c_str();
    const bool bHeader = stream.GetRemaining() >= 8;
    const u32 nMagic = bHeader ? stream.ReadUInt() : 0;
    const u32 nVersion = bHeader ? stream.ReadUInt() : 0;
    if (nMagic != FILE_MAGIC || nVersion != FILE_VERSION) {
        Utils::LogError("Animation File [%s] Has Wrong Version Number.", fileName);
        return finishLoad(false);
    }
    if (stream.GetRemaining() < HEADER_WORDS_BYTES) {
        Utils::LogError("Loading Animation file [%s] failed, the header runs past the end of the file.", fileName);
        return finishLoad(false);
    }
    for (u32& nWord : m_anInfo)
        nWord = stream.ReadUInt();
    if (!readTracks(stream)) {
        unload();
        return finishLoad(false);
    }
    return finishLoad(true);
}

bool AnimationData::readTracks(Vfs::DataStream& stream)
{
    const char* const fileName = stream.GetName().c_str();
    const u32 nTracks = m_anInfo[1];
    if (u64(nTracks) * MIN_TRACK_BYTES > stream.GetRemaining()) {
        Utils::LogError("Loading Animation file [%s] failed, [%u] tracks do not fit in the file.", fileName, nTracks);
        return false;
    }
    for (u32 nTrack = 0; nTrack < nTracks; ++nTrack) {
        const Utils::String name = stream.ReadString();
        const u32 nPositions = stream.ReadUInt();
        const u32 nOrientations = stream.ReadUInt();
        const u32 nScales = stream.ReadUInt();
        if (stream.HasOverrun()) {
            Utils::LogError("Loading Animation file [%s] failed, track [%u] runs past the end of the file.", fileName,
                            nTrack);
            return false;
        }
        const u64 nKeyBytes = u64(nPositions) * POSITION_KEY_BYTES + u64(nOrientations) * ORIENTATION_KEY_BYTES +
                              u64(nScales) * SCALE_KEY_BYTES;
        if (nKeyBytes > stream.GetRemaining()) {
            Utils::LogError("Loading Animation file [%s] failed, the keys of track [%s] run past the end of the file.",
                            fileName, name.c_str());
            return false;
        }
        Track* track = Track::create();
        if (!readKeys(stream, track, nPositions, nOrientations, nScales)) {
            track->Release();
            Utils::LogError("Loading Animation file [%s] failed, track [%s] holds a key that is not a finite number.",
                            fileName, name.c_str());
            return false;
        }
        // A later track of the same name replaces the earlier one.
        removeTrack(name, true);
        m_Tracks[name] = track;
    }
    return true;
}

u32 AnimationData::finishLoad(bool bLoaded)
{
    SetLoadDone(true);
    SetLoadState(bLoaded ? Base::RESOURCE_LOADED : Base::RESOURCE_LOAD_FAILED);
    return bLoaded ? RESULT_OK : RESULT_FAIL;
}

u32 AnimationData::unload()
{
    for (TrackMap::value_type& entry : m_Tracks)
        entry.second->Release();
    m_Tracks.clear();
    SetLoadDone(false);
    SetLoadState(Base::RESOURCE_NOT_LOADED);
    return RESULT_OK;
}

bool AnimationData::addTrack(const Utils::String& name, Track* track)
{
    if (!track)
        return false;
    return m_Tracks.insert(TrackMap::value_type(name, track)).second;
}

bool AnimationData::removeTrack(const Utils::String& name, bool bRelease)
{
    const TrackMap::iterator it = m_Tracks.find(name);
    if (it == m_Tracks.end())
        return false;
    Track* const track = it->second;
    m_Tracks.erase(it);
    if (bRelease)
        track->Release();
    return true;
}

bool AnimationData::renameTrack(const Utils::String& oldName, const Utils::String& newName)
{
    const TrackMap::iterator it = m_Tracks.find(oldName);
    if (it == m_Tracks.end() || m_Tracks.count(newName) != 0)
        return false;
    Track* const track = it->second;
    m_Tracks.erase(it);
    m_Tracks[newName] = track;
    return true;
}

Track* AnimationData::getTrack(const Utils::String& name) const
{
    const TrackMap::const_iterator it = m_Tracks.find(name);
    return it != m_Tracks.end() ? it->second : nullptr;
}

void AnimationData::setInfo(u32 nWord0, u32 nWord1, u32 nWord2, u32 nWord3)
{
    m_anInfo[0] = nWord0;
    m_anInfo[1] = nWord1;
    m_anInfo[2] = nWord2;
    m_anInfo[3] = nWord3;
}

AnimationDataDesc::AnimationDataDesc() : Base::Resource::ResourceDesc(AnimationData::RESOURCE_TYPE, "AnimData")
{
}

Base::Resource* AnimationDataDesc::Create(const Utils::String& name, u32 sharingMode)
{
    return new AnimationData(name, this, sharingMode);
}

AnimationData* NewAnimationData(Base::BaseResourceManager* manager)
{
    return manager ? asAnimationData(manager->CreateResource(AnimationData::RESOURCE_TYPE)) : nullptr;
}

AnimationData* LoadAnimationData(Base::BaseResourceManager* manager, const Utils::String& fileName, bool bShared)
{
    if (!manager)
        return nullptr;
    const u32 nSharing = bShared ? Base::RESOURCE_SHARED : Base::RESOURCE_EXCLUSIVE;
    return asAnimationData(manager->LoadResource(fileName, AnimationData::RESOURCE_TYPE, 0, nSharing));
}

} // namespace Core
