#pragma once
// The scrolling list classes, all under
// "Core.FuiView" and creatable by name: the scroll view and the lists built on it.
#include "Engine/Classes/core_EngineClass.h"

namespace Core {

class FuiView;
class FuiScrollView;
class FuiTableView;
class FuiItemListView;
class FuiPickView;

CORE_ENGINE_CLASS(FuiScrollView, FuiView, "Core.FuiScrollView");
CORE_ENGINE_CLASS(FuiTableView, FuiView, "Core.FuiTableView");
CORE_ENGINE_CLASS(FuiItemListView, FuiView, "Core.FuiItemListView");
CORE_ENGINE_CLASS(FuiPickView, FuiView, "Core.FuiPickView");

} // namespace Core
