#pragma once
// Loads the files of one extension: opens the file through the file system and
// lets a fresh loader of the handler's format read it.
#include "Tier0/Utils/util_String.h"

namespace CU {

class IObjectLoader;

class IFileHandler
{
public:
    enum OpenMode : u32
    {
        OPEN_MODE_TEXT = 1,   // XML formats ("sprt", "ptl2", "ske2")
        OPEN_MODE_BINARY = 4  // every other format
    };

    virtual ~IFileHandler() = default;

    // A new loader (one reference) that has read the file, whatever it found;
    // null with "Loading file [%s] failed, file does not exist." when the file
    // cannot be opened, and null when the handler makes no loader.
    virtual IObjectLoader* load(const Utils::String& fileName);
    // The mode handed to the file system.
    virtual u32 getOpenMode() const { return OPEN_MODE_BINARY; }
    // A new loader of the handler's format; null by default.
    virtual IObjectLoader* createLoader();
};

} // namespace CU
