#pragma once
// The program's own runnable until the game's takes its place: loads the
// project file "vozurur.proj" and switches to its first scene.
#include "LibAux/App/aux_Runnable.h"

namespace Program {

class StartupRunnable : public Aux::Runnable
{
public:
    static const char* const PROJECT_FILE; // "vozurur.proj"

    StartupRunnable();
    void Start() override;
    // Deletes the runnable.
    void Exit() override;
};

} // namespace Program
