#pragma once
// A program run as a process through the shell, as the suites that check a
// tool or the game from outside run it.
#include <string>

namespace TestSupport {

struct CommandRun
{
    std::string out; // everything it wrote to its standard output
    int status = -1; // its exit status; -1 when it did not start or did not exit
};

// The shell command run to its end (redirections and assignments as the
// shell takes them).
CommandRun RunCommand(const std::string& command);

} // namespace TestSupport
