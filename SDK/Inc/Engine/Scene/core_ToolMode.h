#pragma once
// The engine-wide tool-mode flag. Editing tools set it to build scenes without
// running them: created nodes and entities keep their visible flag instead of
// taking their initial visibility, and actors are not queued to start. The
// game never sets it.

namespace Core {

bool IsToolMode();
void SetToolMode(bool bToolMode);

} // namespace Core
