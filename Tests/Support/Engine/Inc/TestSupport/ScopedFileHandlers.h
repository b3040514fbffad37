#pragma once
// File handlers registered with the loader registry for the life of the
// object and taken back out when it goes, so the next suite finds the registry
// as it was: the engine's content handlers, or test handlers by extension.
// A suite's fixture holds one; registering a test handler for an extension
// that already has one fails the test (a suite before left its own there).
#include <string>
#include <utility>
#include <vector>

namespace CU {
class IFileHandler;
}

namespace TestSupport {

class ScopedFileHandlers
{
public:
    ScopedFileHandlers() = default;
    // Unregisters in the reverse order.
    ~ScopedFileHandlers();
    ScopedFileHandlers(const ScopedFileHandlers&) = delete;
    ScopedFileHandlers& operator=(const ScopedFileHandlers&) = delete;

    // The engine's eleven content handlers (Core::RegisterFileHandlers).
    ScopedFileHandlers& AddEngineHandlers();
    // A test handler for an extension (without the point); not owned.
    ScopedFileHandlers& Add(const std::string& extension, CU::IFileHandler* handler);

private:
    bool m_bEngineHandlers = false;
    std::vector<std::pair<std::string, CU::IFileHandler*>> m_Handlers;
};

} // namespace TestSupport
