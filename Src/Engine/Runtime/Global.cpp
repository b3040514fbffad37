#include "Engine/Runtime/core_Global.h"

namespace Core {

__INTERNAL_PTR_GLOBAL::~__INTERNAL_PTR_GLOBAL() = default;

namespace {
// Built before every other static object of the program, so a static
// constructor elsewhere that writes a field is never undone.
__attribute__((init_priority(101))) __INTERNAL_PTR_GLOBAL g_GlobalTable;
} // namespace

__INTERNAL_PTR_GLOBAL* const __PTR_GLOBAL = &g_GlobalTable;

} // namespace Core
