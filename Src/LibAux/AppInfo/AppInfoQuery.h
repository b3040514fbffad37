#pragma once
// What one query's worker works from and hands back.
#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

#include "LibAux/AppInfo/aux_AppInfo.h"

namespace Aux {

struct AppInfo::Query
{
    // Copied on the main thread before the worker starts; only the worker reads them.
    std::vector<QueryEntry> entries;
    i32 language = 0;     // the device's language id
    Utils::String body;   // "appname=<escaped bundle name>"
    AppInfoDevice device;

    // The worker's life and its answer, under the lock.
    std::mutex lock;
    std::condition_variable changed;
    bool workerAlive = false;
    std::unique_ptr<AppInfoReply> reply; // null until a document loaded
};

} // namespace Aux
