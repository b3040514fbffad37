#pragma once
// The device and its screen as the platform layer reads them: the objects of
// the engine's global table (the program-wide device information before
// start-up fills it).
namespace Rd {
class RenderContext;
}
namespace Utils {
class SystemInfo;
}

namespace Aux {

const Utils::SystemInfo& DeviceInfo();
// Device pixels per point; 1 when the device gives none.
float ScreenScale();
// The engine root's on-screen render context, or null before there is one.
Rd::RenderContext* DefaultRenderContext();

} // namespace Aux
