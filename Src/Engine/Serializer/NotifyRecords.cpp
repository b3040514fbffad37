#include "Serializer/NotifyRecords.h"

#include "Engine/Animation/core_AnimNotifyData.h"
#include "Engine/Serializer/core_ObjectFileChunks.h"
#include "Tier0/FileSystem/vfs_DataStream.h"

namespace Core {

namespace {

constexpr u32 NOTIFY_SOUND = 1;
constexpr u32 NOTIFY_NATIVE = 2;
constexpr u32 MIN_NOTIFY_BYTES = 4 + 4 + 4; // type, an empty name, time

} // namespace

bool ReadNotifyRecords(Vfs::DataStream& stream, bool bWithPitch,
                       const std::function<void(std::unique_ptr<SAnimNotifyData>)>& take)
{
    u32 nCount = 0;
    if (!ReadCount(stream, nCount) || !IsCountPlausible(stream, nCount, MIN_NOTIFY_BYTES, "notify"))
        return false;
    for (u32 i = 0; i < nCount; ++i) {
        u32 nType = 0;
        Utils::String animName;
        if (!ReadCount(stream, nType) || !ReadStoredString(stream, animName) || !HasBytes(stream, 4))
            return false;
        const float fTime = stream.ReadFloat();
        std::unique_ptr<SAnimNotifyData> record;
        if (nType == NOTIFY_SOUND) {
            std::unique_ptr<SAnimNotifyData_Sound> sound(new SAnimNotifyData_Sound());
            if (!ReadStoredString(stream, sound->m_SoundFile) || !HasBytes(stream, bWithPitch ? 8 : 4))
                return false;
            sound->m_fVolume = stream.ReadFloat();
            if (bWithPitch)
                sound->m_fPitch = stream.ReadFloat();
            record = std::move(sound);
        } else if (nType == NOTIFY_NATIVE) {
            record.reset(new SAnimNotifyData(NOTIFY_NATIVE));
        } else {
            continue;
        }
        record->m_AnimName = animName;
        record->m_fTime = fTime;
        take(std::move(record));
    }
    return true;
}

} // namespace Core
