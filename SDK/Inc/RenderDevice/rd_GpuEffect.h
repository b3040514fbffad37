#pragma once
// An effect file compiled into named techniques; a set of defines turns one
// file into several programs.
#include <map>
#include <string>
#include <vector>

#include "Tier0/Resource/base_Resource.h"

namespace Rd {

class Technique;

class GpuEffect : public Base::Resource
{
public:
    using Base::Resource::Resource;

    // 0 on success, 6 when the file cannot be opened or is not XML, 31 when it
    // holds no usable technique. defines may be null.
    virtual u32 LoadFromFile(const Utils::String& fileName, const std::map<Utils::String, Utils::String>* defines) = 0;
    // Null when absent.
    virtual Technique* GetTechnique(const std::string& name) = 0;
    // Cleared, then every name in ascending order.
    virtual void GetTechniqueNames(std::vector<std::string>& out) = 0;

protected:
    ~GpuEffect() override = default;
};

} // namespace Rd
