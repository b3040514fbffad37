#pragma once
// The network driver: up to five named TCP client connections exchanging
// length-prefixed binary frames or NUL-terminated text, without threads. All
// socket work happens in Update, which the program calls once a frame on the
// main thread before the engine root's update; every receiver callback runs
// inside it.
#include "Tier0/Utils/util_String.h"

namespace Nd {

class NetClient;

class NetDrv
{
public:
    // The program's driver (an Nd::NetDrvImpl), built on first use and
    // destroyed at exit.
    static NetDrv* getInstance();

    virtual ~NetDrv() = default;
    // The client of that name; a new name takes the next free slot. Null when
    // all five slots are named.
    virtual NetClient* GetClient(const Utils::String& name) = 0;
    // Closes the client of that name; nothing for an unknown name.
    virtual void CloseClient(const Utils::String& name) = 0;
    // Returns 0 and does nothing.
    virtual u32 Reserved() = 0;
    // One readiness poll of every socket, without waiting.
    virtual void Update() = 0;
};

} // namespace Nd
