// LINK: Engine
// An "ANMF" keyframe file read from arbitrary bytes; every track it yields is
// sampled before, inside and after its keys.
#include "FuzzSupport.h"
#include <cstring>

#include "Engine/Animation/core_AnimationData.h"
#include "Engine/Animation/core_Track.h"
#include "Tier0/Utils/util_Debug.h"
#include "Tier0/FileSystem/vfs_DataStream.h"

namespace {


void SampleTrack(const Core::Track& track)
{
    const float times[] = {-1.0f, 0.0f, 0.25f, 0.5f, 1.0f, 2.0f, 1e30f};
    for (const float fTime : times) {
        Math::Vector3 v;
        Math::Quaternion q;
        track.getPositionAt(v, fTime);
        track.getOrientationAt(q, fTime);
        track.getScaleAt(v, fTime);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::InstallAssertHandler();
    Vfs::DataStream* stream = FuzzSupport::MakeStream("fuzz.anm", data, size);
    if (!stream)
        return 0;

    Core::AnimationData* animation = new Core::AnimationData("fuzz.anm", nullptr, 0);
    animation->load(*stream);
    delete stream;
    for (const Core::AnimationData::TrackMap::value_type& entry : animation->getTracks())
        SampleTrack(*entry.second);
    animation->Release();
    return 0;
}
