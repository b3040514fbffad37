#include "Engine/Runtime/core_Global.h"
#include "Engine/Runtime/core_Root.h"

namespace Core {

__INTERNAL_PTR_GLOBAL::~__INTERNAL_PTR_GLOBAL() = default;

namespace {
// Built before every other static object of the program, so a static
// constructor elsewhere that writes a field is never undone.
__attribute__((init_priority(101))) __INTERNAL_PTR_GLOBAL g_GlobalTable;
} // namespace

__INTERNAL_PTR_GLOBAL* const __PTR_GLOBAL = &g_GlobalTable;

Root::Root() { __PTR_GLOBAL->pRoot = this; }

Root* Root::getInstance() {
    static Root s_Root;
    return &s_Root;
}

} // namespace Core
