#include "Tier0/Utils/util_FileName.h"

namespace Utils {

bool IsPlainFileName(const String& fileName)
{
    return !fileName.empty() && fileName.find('/') == String::npos && fileName.find('\\') == String::npos &&
           fileName.find("..") == String::npos && fileName.find('\0') == String::npos && fileName != ".";
}

} // namespace Utils
