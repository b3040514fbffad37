#pragma once
// The keyframe resource: named tracks (a bone or node name -> its keys) read
// from an "ANMF" file through a resource manager (type 3 "AnimData"), or built
// in memory track by track (2D skeletons).
//
// "ANMF", little-endian: magic, version 0x00100003, four information words
// (the second is the track count), then per track its name (u32 length
// counting the NUL, bytes, NUL), the position, orientation and scale key
// counts, and the keys: position and scale keys time, x, y, z; orientation
// keys time, w, x, y, z (f32 each).
#include <map>

#include "Tier0/Resource/base_Resource.h"

namespace Base {
class BaseResourceManager;
}

namespace Core {

class Track;

class AnimationData : public Base::Resource
{
public:
    typedef std::map<Utils::String, Track*> TrackMap;

    static constexpr u32 RESOURCE_TYPE = 3;     // "AnimData" in the engine resource manager
    static constexpr u32 FILE_MAGIC = 0x464D4E41; // "ANMF"
    static constexpr u32 FILE_VERSION = 0x00100003;
    static constexpr u32 INFO_WORDS = 4;

    AnimationData(const Utils::String& name, ResourceDesc* desc, u32 sharingMode);

    // Reads an "ANMF" file: 0 and the state loaded (4), or 31 with the state
    // failed (3) and no tracks. Counts the file cannot hold are refused before
    // anything is allocated for them.
    u32 load(Vfs::DataStream& stream);
    // Releases every track, clears the load flag and state; 0.
    u32 unload();
    u32 Load(Vfs::DataStream* stream, u64 param) override;
    void Unload() override;

    // False when the name is taken (the caller keeps its reference); otherwise
    // the data takes the caller's reference over. A null track is refused.
    bool addTrack(const Utils::String& name, Track* track);
    // False when the name is missing; with bRelease the track is released.
    bool removeTrack(const Utils::String& name, bool bRelease);
    // False when the old name is missing or the new one taken.
    bool renameTrack(const Utils::String& oldName, const Utils::String& newName);
    // The track of that name, or null.
    Track* getTrack(const Utils::String& name) const;
    const TrackMap& getTracks() const { return m_Tracks; }

    void setInfo(u32 nWord0, u32 nWord1, u32 nWord2, u32 nWord3);
    // Word nIndex of the information block (1 is the file's track count); 0 past the block.
    u32 getInfo(u32 nIndex) const { return nIndex < INFO_WORDS ? m_anInfo[nIndex] : 0; }

protected:
    ~AnimationData() override;

private:
    // Reads the tracks after the header; false (with a logged reason) on a damaged file.
    bool readTracks(Vfs::DataStream& stream);
    // Records the outcome of a load attempt.
    u32 finishLoad(bool bLoaded);

    TrackMap m_Tracks;                  // one reference per track
    u32 m_anInfo[INFO_WORDS] = {0, 0, 0, 0};
};

// The descriptor of type 3 "AnimData" for the engine resource manager.
class AnimationDataDesc : public Base::Resource::ResourceDesc
{
public:
    AnimationDataDesc();
    Base::Resource* Create(const Utils::String& name, u32 sharingMode) override;
};

// A new unnamed, exclusive animation data of the manager (one reference, no
// tracks); null when the manager has no "AnimData" type.
AnimationData* NewAnimationData(Base::BaseResourceManager* manager);
// The animation data of the file (one reference for the caller): with bShared
// the one already loaded under the name, else a new one; null when the file is
// missing or refused.
AnimationData* LoadAnimationData(Base::BaseResourceManager* manager, const Utils::String& fileName, bool bShared);

} // namespace Core
