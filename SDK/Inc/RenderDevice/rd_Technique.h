#pragma once
// One compiled shader program of an effect with its variables.
#include <string>
#include <vector>

#include "Tier0/Utils/util_Types.h"

namespace Rd {

class Variable;

class Technique
{
public:
    virtual ~Technique() = default;

    // First match in list order; null when absent.
    virtual Variable* GetVariable(const std::string& name) = 0;
    // Cleared, then every variable in list order.
    virtual void GetVariables(std::vector<Variable*>& out) = 0;
    // Makes the technique's program current. Bind vertex streams after it.
    virtual u32 Apply() = 0;
};

} // namespace Rd
