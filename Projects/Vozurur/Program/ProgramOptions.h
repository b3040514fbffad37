#pragma once
// The command line of `vozurur`.
#include <string>

#include "LibAux/App/aux_AuxAppDelegate.h"

namespace Program {

enum ParseResult
{
    PARSE_RUN,   // run with the options
    PARSE_HELP,  // the usage was asked for
    PARSE_ERROR, // the message says what is wrong
};

// --headless, --frames N (N >= 1), --screenshot <plain file name ending in
// .png, any case>, --help;
// other options starting with "--" are errors, any other argument is left
// to the platform's loop (ignored).
ParseResult ParseOptions(int argc, const char* const argv[], Aux::ShellOptions& options, std::string& message);

extern const char* const USAGE;

} // namespace Program
