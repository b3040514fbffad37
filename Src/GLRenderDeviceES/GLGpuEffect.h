#pragma once
// GL effects: an XML effect file compiled into named techniques.
#include <map>
#include <string>
#include <vector>

#include "GLApi.h"
#include "RenderDevice/rd_GpuEffect.h"

namespace Utils {
class XmlNode;
}

namespace GLRd {

class GLTechnique;

class GLGpuEffect : public Rd::GpuEffect
{
public:
    // One variable of the pixel stage while a technique is read.
    struct ps_var
    {
        std::string name;
        i32 sampler; // "IsSampler"
    };

    GLGpuEffect(ResourceDesc* desc, u32 sharingMode);

    u32 Load(Vfs::DataStream* stream, u64 param) override;
    void Unload() override;
    u32 LoadFromFile(const Utils::String& fileName, const std::map<Utils::String, Utils::String>* defines) override;
    Rd::Technique* GetTechnique(const std::string& name) override;
    void GetTechniqueNames(std::vector<std::string>& out) override;

    // "#define KEY VALUE\n" per define in key order, then "#define MOBILE_PLATFORM\n".
    static std::string BuildDefinePrefix(const std::map<Utils::String, Utils::String>* defines);

protected:
    ~GLGpuEffect() override;

private:
    void ReadTechnique(const Utils::XmlNode& node, const std::string& prefix);

    std::map<std::string, GLTechnique*> m_Techniques;
};

} // namespace GLRd
