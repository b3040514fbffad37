// vozurur: the platform shell around the application object. The process
// arguments are the shell's; the application's launch-argument list stays empty.
#include <cstdio>
#include <string>
#include <vector>

#include "LibAux/App/aux_Application.h"
#include "LibAux/App/aux_ApplicationLoop.h"
#include "LibAux/App/aux_AuxAppDelegate.h"
#include "ProgramOptions.h"
#include "Tier0/Utils/util_String.h"
#include "Vozurur/Game/voz_LibVozurur.h"

namespace {

const int STATUS_USAGE = 64;
const int STATUS_NOT_SAVED = 1; // the screenshot asked for was not written

} // namespace

int main(int argc, char** argv)
{
    Aux::ShellOptions options;
    std::string message;
    switch (Program::ParseOptions(argc, argv, options, message)) {
    case Program::PARSE_HELP:
        fputs(Program::USAGE, stdout);
        return 0;
    case Program::PARSE_ERROR:
        fprintf(stderr, "vozurur: %s\n%s", message.c_str(), Program::USAGE);
        return STATUS_USAGE;
    case Program::PARSE_RUN:
        break;
    }

    // The game deletes itself at exit.
    Aux::SetupApplication(new LibVozurur(), std::vector<Utils::String>());
    int status = Aux::ApplicationLoop::STATUS_OK;
    Utils::String screenshot;
    {
        Aux::ApplicationLoop loop(options);
        if (loop.Launch() == Aux::ApplicationLoop::STATUS_OK) {
            while (loop.RunOnce()) {
            }
        }
        status = loop.Finish();
        screenshot = loop.GetSavedScreenshot();
    }
    fflush(stdout); // the log before what follows, also when both go down one pipe
    if (status == Aux::ApplicationLoop::STATUS_NO_DISPLAY && !options.bHeadless) {
        fprintf(stderr,
                "vozurur: no display to open a window on.\n"
                "Run it without a window instead, for example:\n"
                "  %s --headless --frames 60 --screenshot shot.png\n"
                "The picture is saved in the documents folder (%s).\n",
                argv[0], Utils::GetDocumentFolder().c_str());
    } else if (status == Aux::ApplicationLoop::STATUS_OK && !options.screenshot.empty()) {
        // The last line of the run: where the picture went (the log above is long).
        if (screenshot.empty()) {
            fprintf(stderr, "vozurur: the last frame could not be saved as %s\n",
                    Utils::GetDocumentPath(options.screenshot).c_str());
            return STATUS_NOT_SAVED;
        }
        printf("vozurur: the last frame is saved as %s\n", screenshot.c_str());
    }
    return status;
}
