#pragma once
// The settings store the game saves its switches in: the one in the global
// pointer table, else the program's.
namespace Utils {
class Settings;
}

namespace Vozurur {

Utils::Settings* GameSettings();

} // namespace Vozurur
