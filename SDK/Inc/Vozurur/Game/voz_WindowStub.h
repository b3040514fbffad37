#pragma once
// The controller a window key makes until its window's own class lands: a
// controller that does nothing and only knows which class it stands for.
#include "Engine/UI/core_FuiWindowDelegate.h"

namespace Vozurur {

class WindowStub : public Core::FuiWindowDelegate
{
public:
    // One reference, no window.
    explicit WindowStub(const char* controllerClass) : m_ControllerClass(controllerClass) {}
    // The class it stands for ("wd_game_shop").
    const char* GetControllerClass() const { return m_ControllerClass; }

protected:
    ~WindowStub() override = default;

private:
    const char* m_ControllerClass; // a literal of the key table
};

} // namespace Vozurur
