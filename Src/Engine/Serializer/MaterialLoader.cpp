#include "Engine/Serializer/core_MaterialLoader.h"

#include "Engine/Render/core_Material.h"
#include "Engine/Render/core_MaterialParameter.h"
#include "Engine/RenderResources/core_RenderResources.h"
#include "Engine/Serializer/core_ObjectFileChunks.h"
#include "RenderDevice/rd_Texture.h"
#include "Tier0/FileSystem/vfs_DataStream.h"
#include "Tier0/Utils/util_Debug.h"

namespace Core {

namespace {

const char* const MATERIAL_FORMAT_NAME = "Material";
const char* const ERROR_TEXTURE = "core/error_texture.tex";
const char* const WHITE_TEXTURE = "core/white.tex";
const char* const UV_MATRIX = "u_uvTM";

constexpr u32 CHUNK_SETS = MakeChunkTag('S', 'E', 'T', 'S');
constexpr u32 CHUNK_PRMS = MakeChunkTag('P', 'R', 'M', 'S');
constexpr u32 CHUNK_ANMS = MakeChunkTag('A', 'N', 'M', 'S');

constexpr u32 EFFECT_ALPHA_TEST = 0x1;
constexpr u32 EFFECT_LIGHTING_MAP = 0x2;
constexpr u32 EFFECT_ENV_SPHERE = 0x4;
constexpr u32 EFFECT_ENV_CM = 0x8;

constexpr u32 MIN_PARAM_BYTES = 8; // an empty name's count and the type
constexpr u32 MIN_ANIM_BYTES = 4;  // the type
constexpr u32 COLOUR_BLOCK_FLOATS = 13;
constexpr u32 VERSION1_TEXTURES = 8;

// A stored bool: true only when the byte is 1.
bool ReadStoredBool(Vfs::DataStream& stream)
{
    return stream.ReadUChar() == 1;
}

// The texture of the file, else the fallback's (either may be null without a device).
Rd::Texture* LoadTextureOr(const Utils::String& fileName, const char* szFallback)
{
    Rd::Texture* texture = LoadTexture(fileName, true);
    return texture ? texture : LoadTexture(Utils::String(szFallback), true);
}

void ReleaseTextures(std::vector<MaterialLoader::SMatParam>& params)
{
    for (MaterialLoader::SMatParam& param : params)
        Utils::SafeRelease(param.m_pTexture);
}

MaterialLoader::SMatParam FloatParam(const char* szName, float fValue)
{
    MaterialLoader::SMatParam param;
    param.m_Name = szName;
    param.m_nType = MaterialLoader::PARAM_FLOAT;
    param.m_afValue[0] = fValue;
    return param;
}

MaterialLoader::SMatParam ColourParam(const char* szName, float r, float g, float b, float a)
{
    MaterialLoader::SMatParam param;
    param.m_Name = szName;
    param.m_nType = MaterialLoader::PARAM_COLOUR;
    param.m_afValue[0] = r;
    param.m_afValue[1] = g;
    param.m_afValue[2] = b;
    param.m_afValue[3] = a;
    return param;
}

MaterialLoader::SMatParam TextureParam(const char* szName, const Utils::String& fileName, const char* szFallback)
{
    MaterialLoader::SMatParam param;
    param.m_Name = szName;
    param.m_nType = MaterialLoader::PARAM_TEXTURE;
    param.m_pTexture = LoadTextureOr(fileName, szFallback);
    return param;
}

// One parameter record; false on damage (the texture, if any, is in param).
bool ReadParamRecord(Vfs::DataStream& stream, MaterialLoader::SMatParam& param)
{
    if (!ReadStoredString(stream, param.m_Name) || !ReadCount(stream, param.m_nType))
        return false;
    switch (param.m_nType) {
    case MaterialLoader::PARAM_FLOAT:
        if (!HasBytes(stream, 4))
            return false;
        param.m_afValue[0] = stream.ReadFloat();
        return true;
    case MaterialLoader::PARAM_VECTOR4:
    case MaterialLoader::PARAM_COLOUR:
        if (!HasBytes(stream, 16))
            return false;
        for (float& value : param.m_afValue)
            value = stream.ReadFloat();
        return true;
    case MaterialLoader::PARAM_TEXTURE: {
        Utils::String fileName;
        if (!ReadStoredString(stream, fileName))
            return false;
        param.m_pTexture = LoadTextureOr(fileName, ERROR_TEXTURE);
        return true;
    }
    default:
        return true; // two- and three-component vectors and unknown types carry nothing
    }
}

bool ReadAnimRecord(Vfs::DataStream& stream, MaterialLoader::SMatAnim& anim)
{
    if (!ReadCount(stream, anim.m_nType))
        return false;
    const u32 nValues = anim.m_nType == MaterialLoader::ANIM_PANNER ? 2 : anim.m_nType == MaterialLoader::ANIM_ROTATOR ? 3 : 0;
    if (!HasBytes(stream, u64(nValues) * 4))
        return false;
    for (u32 i = 0; i < nValues; ++i)
        anim.m_afValue[i] = stream.ReadFloat();
    return true;
}

} // namespace

MaterialLoader::MaterialLoader() : CU::IObjectLoader("material")
{
}

MaterialLoader::~MaterialLoader()
{
    ReleaseTextures(m_Params);
}

void MaterialLoader::reset()
{
    ReleaseTextures(m_Params);
    m_Params.clear();
    m_Anims.clear();
    m_EffectName = Utils::String();
    m_nEffectFlags = 0;
    m_nBlendMode = 0;
    m_bCullMode = false;
    m_nAddressMode = 0;
}

bool MaterialLoader::read(Vfs::DataStream& stream)
{
    if (!HasBytes(stream, 8))
        return false;
    const u32 nMagic = stream.ReadUInt();
    const u32 nVersion = stream.ReadUInt();
    if (nMagic != MAGIC || nVersion < VERSION_300001 || nVersion > VERSION_300004)
        return false;
    if (readBody(nVersion, stream) && !stream.HasOverrun())
        return true;
    Utils::LogError("Loading Material file [%s] failed, not a valid Material file.", stream.GetName().c_str());
    reset();
    return false;
}

bool MaterialLoader::readBody(u32 nVersion, Vfs::DataStream& stream)
{
    switch (nVersion) {
    case VERSION_300001:
        return readVersion1(stream);
    case VERSION_300002:
        return readVersion2(stream);
    default: {
        const ChunkFilter known = [](u32 nTag) { return nTag == CHUNK_SETS || nTag == CHUNK_PRMS || nTag == CHUNK_ANMS; };
        if (!ReadChunks(stream, MATERIAL_FORMAT_NAME, known, [this](u32 nTag, Vfs::DataStream& s) { return readChunk(nTag, s); }))
            return false;
        if (nVersion == VERSION_300003)
            appendLightingPower();
        return true;
    }
    }
}

bool MaterialLoader::readVersion1(Vfs::DataStream& stream)
{
    Utils::String effectFile;
    if (!ReadStoredString(stream, effectFile) || !HasBytes(stream, 4 + 1 + 4 + 4))
        return false;
    m_EffectName = effectFile.NoExtension();
    stream.ReadUInt(); // reserved
    m_bCullMode = ReadStoredBool(stream);
    m_nBlendMode = u32(stream.ReadInt());
    const float fAlphaMask = stream.ReadFloat();
    // Floats missing at the end of the stream stay 1.0.
    float afColour[COLOUR_BLOCK_FLOATS];
    for (float& value : afColour)
        value = HasBytes(stream, 4) ? stream.ReadFloat() : 1.0f;

    Utils::String textures[VERSION1_TEXTURES];
    if (stream.GetRemaining() > 0) {
        for (Utils::String& name : textures)
            if (!ReadStoredString(stream, name))
                return false;
        u32 nParams = 0;
        u32 nAnims = 0;
        if (!ReadCount(stream, nParams) || !HasBytes(stream, 12))
            return false;
        stream.Seek(12, 1); // reserved
        if (!ReadCount(stream, nAnims))
            return false;
        if (nParams != 0 || nAnims != 0) {
            Utils::LogError("Loading Material file [%s]: version 0x300001 stores %u parameters and %u animations; it "
                            "holds none.", stream.GetName().c_str(), nParams, nAnims);
            return false;
        }
    }

    const Utils::String& diffuseMap = textures[0];
    const Utils::String& lightingMap = textures[2];
    const Utils::String& reflectionMap = textures[5];
    m_nEffectFlags = (m_nBlendMode == Material::BLEND_ALPHA_TEST ? EFFECT_ALPHA_TEST : 0) |
                     (lightingMap.empty() ? 0 : EFFECT_LIGHTING_MAP) | (reflectionMap.empty() ? 0 : EFFECT_ENV_SPHERE);
    if (m_nEffectFlags & EFFECT_ALPHA_TEST)
        m_Params.push_back(FloatParam("u_alphamaskValue", fAlphaMask));
    m_Params.push_back(ColourParam("u_diffuseColor", afColour[0], afColour[1], afColour[2], afColour[3]));
    m_Params.push_back(ColourParam("u_specularParam", afColour[4], afColour[5], afColour[6], afColour[8]));
    if (!diffuseMap.empty())
        m_Params.push_back(TextureParam("u_diffuseMap", diffuseMap, ERROR_TEXTURE));
    if (m_nEffectFlags & EFFECT_LIGHTING_MAP) {
        m_Params.push_back(TextureParam("u_lightingMap", lightingMap, WHITE_TEXTURE));
        m_Params.push_back(FloatParam("u_lightingPower", 1.0f));
    }
    if (m_nEffectFlags & (EFFECT_ENV_SPHERE | EFFECT_ENV_CM)) {
        m_Params.push_back(TextureParam("reflection_map", reflectionMap, WHITE_TEXTURE));
        m_Params.push_back(FloatParam("u_reflectionPower", 0.3f));
    }
    return true;
}

bool MaterialLoader::readVersion2(Vfs::DataStream& stream)
{
    if (!ReadStoredString(stream, m_EffectName) || !HasBytes(stream, 4 + 4 + 4 + 1))
        return false;
    m_nEffectFlags = stream.ReadUInt();
    stream.ReadUInt(); // reserved
    m_nBlendMode = stream.ReadUInt();
    m_bCullMode = ReadStoredBool(stream);
    if (!readParameters(stream))
        return false;
    appendLightingPower();
    // Always exactly one animation; an animated texture repeats.
    SMatAnim anim;
    if (!ReadAnimRecord(stream, anim))
        return false;
    m_Anims.assign(1, anim);
    if (anim.m_nType == ANIM_PANNER || anim.m_nType == ANIM_ROTATOR)
        m_nAddressMode |= Material::ADDRESS_REPEAT;
    return true;
}

bool MaterialLoader::readChunk(u32 nTag, Vfs::DataStream& stream)
{
    switch (nTag) {
    case CHUNK_SETS:
        return readSettings(stream);
    case CHUNK_PRMS:
        return readParameters(stream);
    case CHUNK_ANMS:
        return readAnimations(stream);
    default:
        return true;
    }
}

bool MaterialLoader::readSettings(Vfs::DataStream& stream)
{
    Utils::String effectName;
    if (!ReadStoredString(stream, effectName) || !HasBytes(stream, 4 + 4 + 4 + 1 + 4))
        return false;
    m_EffectName = effectName;
    m_nEffectFlags = stream.ReadUInt();
    stream.ReadUInt(); // reserved
    m_nBlendMode = stream.ReadUInt();
    m_bCullMode = ReadStoredBool(stream);
    m_nAddressMode = stream.ReadUInt();
    return true;
}

bool MaterialLoader::readParameters(Vfs::DataStream& stream)
{
    u32 nCount = 0;
    if (!ReadCount(stream, nCount) || !IsCountPlausible(stream, nCount, MIN_PARAM_BYTES, "parameter"))
        return false;
    std::vector<SMatParam> params(nCount);
    for (SMatParam& param : params) {
        if (!ReadParamRecord(stream, param)) {
            ReleaseTextures(params);
            return false;
        }
    }
    ReleaseTextures(m_Params);
    m_Params.swap(params);
    return true;
}

bool MaterialLoader::readAnimations(Vfs::DataStream& stream)
{
    u32 nCount = 0;
    if (!ReadCount(stream, nCount) || !IsCountPlausible(stream, nCount, MIN_ANIM_BYTES, "animation"))
        return false;
    std::vector<SMatAnim> anims(nCount);
    for (SMatAnim& anim : anims)
        if (!ReadAnimRecord(stream, anim))
            return false;
    m_Anims.swap(anims);
    return true;
}

void MaterialLoader::appendLightingPower()
{
    if (m_nEffectFlags & EFFECT_LIGHTING_MAP)
        m_Params.push_back(FloatParam("u_lightingPower", 1.0f));
}

CU::Component* MaterialLoader::createInstance()
{
    Material* const material = Material::Create();
    buildInstance(material);
    return material;
}

void MaterialLoader::buildInstance(CU::Component* target)
{
    Material* const material = dynamic_cast<Material*>(target);
    if (!material)
        return;
    material->SetBlendMode(m_nBlendMode);
    material->SetTwoSided(m_bCullMode);
    material->SetEffect(m_EffectName, m_nEffectFlags | m_nLoadFlags);

    for (const SMatParam& param : m_Params) {
        MaterialParameter* const target = material->GetParameter(std::string(param.m_Name.c_str()));
        if (!target)
            continue;
        // Each value goes only to a parameter of its own kind; the time
        // parameter shares the float kind but is not a stored value.
        switch (param.m_nType) {
        case PARAM_FLOAT:
            if (auto* value = dynamic_cast<Parameter_UserDataFloat*>(target))
                value->m_Value = param.m_afValue[0];
            break;
        case PARAM_VECTOR4:
        case PARAM_COLOUR:
            if (auto* vector = dynamic_cast<Parameter_UserDataVector4*>(target))
                vector->m_Value = Math::Vector4(param.m_afValue[0], param.m_afValue[1], param.m_afValue[2], param.m_afValue[3]);
            else if (auto* colour = dynamic_cast<Parameter_UserDataColor*>(target))
                colour->m_Value = Math::ColourValue(param.m_afValue[0], param.m_afValue[1], param.m_afValue[2], param.m_afValue[3]);
            break;
        case PARAM_TEXTURE:
            if (auto* texture = dynamic_cast<Parameter_UserDataTexture*>(target)) {
                if (param.m_pTexture)
                    param.m_pTexture->AddRef();
                texture->SetTexture(param.m_pTexture);
            }
            break;
        default:
            break;
        }
    }

    // The effect chose a panner or a rotator by its flags; a stored animation of
    // the other kind would write the wrong object, so it is skipped.
    MaterialParameter* const uvMatrix = material->GetParameter(UV_MATRIX);
    for (const SMatAnim& anim : m_Anims) {
        if (anim.m_nType != ANIM_PANNER && anim.m_nType != ANIM_ROTATOR)
            continue;
        if (!uvMatrix)
            continue;
        if (anim.m_nType == ANIM_ROTATOR) {
            if (auto* rotator = dynamic_cast<Parameter_UVRotator*>(uvMatrix)) {
                rotator->m_fCenterU = anim.m_afValue[0];
                rotator->m_fCenterV = anim.m_afValue[1];
                rotator->m_fSpeed = anim.m_afValue[2];
                continue;
            }
        } else if (auto* panner = dynamic_cast<Parameter_UVPanner*>(uvMatrix)) {
            panner->m_fSpeedU = anim.m_afValue[0];
            panner->m_fSpeedV = anim.m_afValue[1];
            continue;
        }
        Utils::LogError("Material file [%s]: a UV animation of type %u does not match the effect's %s; skipped.",
                        getFileName().c_str(), anim.m_nType, UV_MATRIX);
    }

    if (material->GetParameter("u_diffuseColor"))
        material->setColor(material->getColor()); // the stored colour follows the parameter
    material->SetAddressMode(m_nAddressMode);
    material->UpdateBlendFactors();
}

} // namespace Core
