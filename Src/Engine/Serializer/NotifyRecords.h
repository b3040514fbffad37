#pragma once
// The notify chunk the binary sprite and model files share: u32 count, then
// per notify u32 type, the animation's name, f32 time and, for a sound (type
// 1), the file name, f32 volume and, in the pitched form ("NOT2"), f32 pitch.
#include <functional>
#include <memory>

namespace Vfs {
class DataStream;
}

namespace Core {

struct SAnimNotifyData;

// Sound and native notifies go to take; other types store nothing more and
// make no record. False on damage (the records taken so far stay).
bool ReadNotifyRecords(Vfs::DataStream& stream, bool bWithPitch,
                       const std::function<void(std::unique_ptr<SAnimNotifyData>)>& take);

} // namespace Core
