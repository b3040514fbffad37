#pragma once
// The last good answer of the application-information server, kept in the
// documents folder exactly as received.
namespace Utils {
class DataBlob;
}

namespace Aux {
namespace AppInfoCache {

// The cached bytes; null when there is no file, it cannot be read or it is
// above the reply size cap (logged).
Utils::DataBlob* Load();
// Replaces the file only with a complete copy, readable by the user alone.
// False (logged) when it cannot be written; the old copy then stays.
bool Store(const Utils::DataBlob& bytes);

} // namespace AppInfoCache
} // namespace Aux
