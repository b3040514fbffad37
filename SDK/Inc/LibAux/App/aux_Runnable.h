#pragma once
// The game's main object as the application object drives it: called at fixed
// points of the start-up, the life cycle and the shutdown. The game's Exit
// deletes the object; the application never does.
#include <vector>

#include "Tier0/Utils/util_String.h"

namespace Aux {

class Runnable
{
public:
    Runnable() = default;
    virtual ~Runnable() = default;
    Runnable(const Runnable&) = delete;
    Runnable& operator=(const Runnable&) = delete;

    // Before the engine starts (after the log devices are in place).
    virtual void PreInit() {}
    // The game's own start-up, once the engine runs.
    virtual void Start() = 0;
    // The last call the runnable gets; the game deletes itself here.
    virtual void Exit() = 0;
    // Before the director goes at shutdown.
    virtual void BeforeExit() {}
    // Entries of the application-information query, and the two numbers the
    // query is started with (passed on unchanged: nB first, then nA).
    virtual void GetAppInfoEntries(std::vector<Utils::String>& entries, i32& nB, i32& nA)
    {
        (void)entries;
        (void)nB;
        (void)nA;
    }
    virtual void GetTexts(Utils::String& text, std::vector<Utils::String>& texts)
    {
        text.clear();
        texts.clear();
    }
    // Back from the background, and going there.
    virtual void OnResume() {}
    virtual void OnPause() {}

    Utils::String m_Name;
    Utils::String m_SecondName;
    u8 m_bActive = 1; // the application's notion of running: frames are skipped while clear
};

} // namespace Aux
