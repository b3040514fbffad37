#pragma once
// User-space instructions retired by the calling thread, read from the
// processor's counter (perf_event_open, kernel excluded): a count of the work
// a piece of code does that the caches and the machine's load leave alone.
// Where the counter cannot be opened (no permission, or a virtual machine
// that exposes no counters) IsAvailable() is false and Read() gives 0.
#include <linux/perf_event.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>

namespace Bench {

class InstructionCounter
{
public:
    InstructionCounter()
    {
        perf_event_attr attributes;
        std::memset(&attributes, 0, sizeof(attributes));
        attributes.type = PERF_TYPE_HARDWARE;
        attributes.size = sizeof(attributes);
        attributes.config = PERF_COUNT_HW_INSTRUCTIONS;
        attributes.exclude_kernel = 1;
        attributes.exclude_hv = 1;
        m_nFile = int(syscall(SYS_perf_event_open, &attributes, 0, -1, -1, PERF_FLAG_FD_CLOEXEC));
    }
    ~InstructionCounter()
    {
        if (m_nFile >= 0)
            close(m_nFile);
    }
    InstructionCounter(const InstructionCounter&) = delete;
    InstructionCounter& operator=(const InstructionCounter&) = delete;

    bool IsAvailable() const { return m_nFile >= 0; }

    // Instructions counted since the counter was opened.
    uint64_t Read() const
    {
        uint64_t nCount = 0;
        if (m_nFile < 0 || read(m_nFile, &nCount, sizeof(nCount)) != ssize_t(sizeof(nCount)))
            return 0;
        return nCount;
    }

private:
    int m_nFile = -1;
};

} // namespace Bench
