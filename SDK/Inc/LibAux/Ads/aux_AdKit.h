#pragma once
// The game's ad delegate: the adapters post the results of offer-wall and
// rewarded-video requests to it as a map of text parameters ("Feature",
// "Result", "Error", "Method", "Points").
#include "Tier0/Utils/util_String.h"

namespace Aux {
namespace AdKit {

class Delegate
{
public:
    virtual ~Delegate() = default;
    // The network name ("tapjoy") and the result's parameters.
    virtual void OnAdResult(const Utils::String& network, const Utils::ParamMap& params) = 0;
};

} // namespace AdKit
} // namespace Aux
