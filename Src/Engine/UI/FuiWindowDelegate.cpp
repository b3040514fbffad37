#include "Engine/UI/core_FuiWindowDelegate.h"

namespace Core {

void FuiWindowDelegate::onCreate() {}
void FuiWindowDelegate::onDestroy() {}
void FuiWindowDelegate::onShow() {}
void FuiWindowDelegate::onHide() {}
void FuiWindowDelegate::onActive() {}
void FuiWindowDelegate::onUpdate(float) {}
void FuiWindowDelegate::onLateUpdate(float) {}
void FuiWindowDelegate::onEvent(Base::EventArgs*) {}
void FuiWindowDelegate::onReserved1() {}
void FuiWindowDelegate::onAppInfoUpdated() {}

} // namespace Core
