#pragma once
// The game's main object, the runnable the program hands to the application:
// its start-up wires the game's services into the engine and the platform
// layer, loads the saved progress, the project file and the game mode,
// registers the window controllers and opens the title scene. Pause leaves
// the re-engagement notifications with the system, resume and start withdraw
// them; exit saves and deletes the object. Main thread only.
#include <functional>

#include "LibAux/App/aux_Runnable.h"
#include "Tier0/Platform/util_Time.h"

class LibVozurur : public Aux::Runnable
{
public:
    // The key of the information file's "AppInfo" dictionary that names the
    // application-information server ("https://host[:port]"); without it the
    // game asks no server.
    static const char* const APPINFO_HOST_KEY; // "AppInfoHost"
    static const char* const APPINFO_PATH;     // "/phppages/appinfos/ios_store/app_get_info.php"
    static const char* const LANGUAGE_FILE;    // "data/language.dbc"
    static const char* const SETTINGS_FILE;    // "vozurur.dat"
    static const char* const PROJECT_FILE;     // "vozurur.proj"
    static const char* const TITLE_SCENE;      // "main"
    // The number of promoted applications the start-up hands the
    // application-information service; the title's badge shows it.
    static const i32 INITIAL_TOTAL_APPS;       // 20
    // The shared death models the game mode preloads, in the order exit drops them.
    static const char* const DEATH_MODELS[7];

    // The clock the notification schedule reads (calendar seconds).
    typedef std::function<Utils::Time()> Clock;

    LibVozurur();

    // The cursor image off before the engine starts.
    void PreInit() override;
    // The game's start-up; no step stops it.
    void Start() override;
    // Drops one use of each death model, saves the hero data, deletes itself.
    void Exit() override;
    // Notifications withdrawn; controller discovery again when none is connected.
    void OnResume() override;
    void OnPause() override;

    // The reminders and greetings of one departure, handed to the local
    // notifications; texts from the language loaded now.
    void scheduleNotifications();

    // Replaces the schedule's clock (null: Utils::Time::Now); answers the previous one.
    static Clock SetClock(const Clock& clock);

    // The development content folder mounted at start-up ("<executable
    // folder>/../Projects/Vozurur"), empty in builds without the
    // development-content option, which mount nothing.
    static Utils::String DevelopmentContentFolder();
};
