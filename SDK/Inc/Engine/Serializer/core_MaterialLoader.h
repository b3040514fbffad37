#pragma once
// Material files ("mat", magic "MATF"): one material's effect and flag word,
// blend mode, cull-mode flag, parameter values, UV animations and texture
// address mode. The loader reads the file once and builds any number of
// materials from it; each build ORs the caller's flag word (setLoadParam) into
// the file's.
//
// Versions 0x300001 and 0x300002 are fixed layouts; 0x300003 and 0x300004 are
// chunks ("SETS", "PRMS", "ANMS"). A parameter record is a name, a u32 type
// and its value (0: f32; 3, 4: four f32; 5: a texture file name); a UV
// animation record a u32 type and its values (1: two f32 speeds; 2: centre u,
// centre v, angular speed).
#include <vector>

#include "Component/cu_ObjectLoader.h"

namespace Rd {
class Texture;
}

namespace Core {

class MaterialLoader : public CU::IObjectLoader
{
public:
    static constexpr u32 MAGIC = 0x4654414D; // "MATF"
    enum Version : u32
    {
        VERSION_300001 = 0x300001,
        VERSION_300002 = 0x300002,
        VERSION_300003 = 0x300003,
        VERSION_300004 = 0x300004
    };
    enum ParamType : u32
    {
        PARAM_FLOAT = 0,
        PARAM_VECTOR2 = 1, // carries no value
        PARAM_VECTOR3 = 2, // carries no value
        PARAM_VECTOR4 = 3,
        PARAM_COLOUR = 4,
        PARAM_TEXTURE = 5
    };
    enum AnimType : u32
    {
        ANIM_PANNER = 1,
        ANIM_ROTATOR = 2
    };

    // One parameter value, in file order.
    struct SMatParam
    {
        Utils::String m_Name;             // the effect's uniform name ("u_diffuseColor")
        u32 m_nType = PARAM_FLOAT;        // ParamType; other values carry nothing
        float m_afValue[4] = {0, 0, 0, 0}; // float: [0]; vector and colour: all four
        Rd::Texture* m_pTexture = nullptr; // texture: one reference held by the loader
    };

    // One animation of the "u_uvTM" parameter.
    struct SMatAnim
    {
        u32 m_nType = 0;                    // AnimType; other values animate nothing
        float m_afValue[4] = {0, 0, 0, 0};  // panner: speed u, v; rotator: centre u, v, speed
    };

    MaterialLoader();

    // A wrong magic or version reads nothing, quietly. A damaged file is
    // refused with a logged line and leaves the loader unread.
    bool read(Vfs::DataStream& stream) override;
    // A new material (one reference for the caller) built from what was read.
    CU::Component* createInstance() override;
    void buildInstance(CU::Component* target) override;
    // The caller's effect flag word, ORed into the file's at build time.
    void setLoadParam(u32 param) override { m_nLoadFlags = param; }

    const Utils::String& getEffectName() const { return m_EffectName; }
    u32 getEffectFlags() const { return m_nEffectFlags; }
    u32 getBlendMode() const { return m_nBlendMode; }
    bool getCullMode() const { return m_bCullMode; }
    u32 getAddressMode() const { return m_nAddressMode; }
    u32 getLoadFlags() const { return m_nLoadFlags; }
    const std::vector<SMatParam>& getParameters() const { return m_Params; }
    const std::vector<SMatAnim>& getAnimations() const { return m_Anims; }

protected:
    // Drops the parameters' texture references.
    ~MaterialLoader() override;

private:
    bool readBody(u32 nVersion, Vfs::DataStream& stream);
    bool readVersion1(Vfs::DataStream& stream);
    bool readVersion2(Vfs::DataStream& stream);
    bool readChunk(u32 nTag, Vfs::DataStream& stream);
    bool readSettings(Vfs::DataStream& stream);
    // Replace the list (the old textures released) only when the whole list read.
    bool readParameters(Vfs::DataStream& stream);
    bool readAnimations(Vfs::DataStream& stream);
    void appendLightingPower();
    void reset();

    Utils::String m_EffectName;
    u32 m_nEffectFlags = 0;
    u32 m_nBlendMode = 0;
    bool m_bCullMode = false;
    std::vector<SMatParam> m_Params;
    std::vector<SMatAnim> m_Anims;
    u32 m_nLoadFlags = 0;
    u32 m_nAddressMode = 0; // bit 0: the material's textures repeat
};

} // namespace Core
