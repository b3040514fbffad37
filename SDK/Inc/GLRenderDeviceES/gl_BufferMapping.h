#pragma once
// The GL device writes buffers through the mapping extension when the context
// has it, else through fixed staging blocks. Forcing staging lets tests and
// benchmarks take the second path on any driver.
namespace GLRd {

void SetForceStagingBuffers(bool force);
// True when buffer locks map GPU memory (extension present, staging not forced).
bool IsBufferMappingUsed();

} // namespace GLRd
