#include "TestSupport/CommandRun.h"

#include <sys/wait.h>

#include <cstdio>

namespace TestSupport {

CommandRun RunCommand(const std::string& command)
{
    CommandRun run;
    FILE* const pipe = popen(command.c_str(), "r");
    if (!pipe)
        return run;
    char buffer[4096];
    size_t got = 0;
    while ((got = fread(buffer, 1, sizeof(buffer), pipe)) > 0)
        run.out.append(buffer, got);
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

} // namespace TestSupport
