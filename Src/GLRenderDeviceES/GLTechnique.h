#pragma once
// GL techniques (one linked program) and their variables (uniforms).
#include <string>
#include <unordered_map>
#include <vector>

#include "GLApi.h"
#include "GLBindings.h"
#include "RenderDevice/rd_Technique.h"
#include "RenderDevice/rd_Variable.h"

namespace GLRd {

class GLTechnique;

class GLVariable : public Rd::Variable
{
public:
    enum { MAX_MATRIX_ARRAY = 30 }; // matrices one SetMatrix4Array call may pass

    // samplerUnit -1: not a sampler.
    GLVariable(const std::string& name, GLint location, i32 samplerUnit)
        : m_Name(name), m_nLocation(location), m_nSamplerUnit(samplerUnit)
    {
    }

    u32 SetBool(bool value) override;
    u32 SetBoolArray(const bool* values, u32 count) override;
    u32 SetFloat(float value) override;
    u32 SetFloatArray(const float* values, u32 count) override;
    u32 SetInt(i32 value) override;
    u32 SetIntArray(const i32* values, u32 count) override;
    u32 SetMatrix3(const Math::Matrix3& value) override;
    u32 SetMatrix3Array(const Math::Matrix3* values, u32 count) override;
    u32 SetMatrix4(const Math::Matrix4& value) override;
    u32 SetMatrix4Array(const Math::Matrix4* values, u32 count) override;
    u32 SetTexture(Rd::Texture* texture) override;
    u32 SetVector2(const Math::Vector2& value) override;
    u32 SetVector2Array(const Math::Vector2* values, u32 count) override;
    u32 SetVector3(const Math::Vector3& value) override;
    u32 SetVector3Array(const Math::Vector3* values, u32 count) override;
    u32 SetVector4(const Math::Vector4& value) override;
    u32 SetVector4Array(const Math::Vector4* values, u32 count) override;
    u32 SetColour(const Math::ColourValue& value) override;

    const std::string& GetName() const { return m_Name; }
    GLint GetLocation() const { return m_nLocation; }
    i32 GetSamplerUnit() const { return m_nSamplerUnit; }

private:
    friend class GLTechnique;

    // What the single-value cache holds.
    enum CacheKind : u8
    {
        CACHE_NONE,
        CACHE_INT,
        CACHE_FLOAT,
        CACHE_VECTOR2,
        CACHE_VECTOR3,
        CACHE_VECTOR4,
        CACHE_MATRIX4
    };
    // True when the program already holds these bytes for this variable, so
    // the GL call (and a matrix's transpose) can be skipped; otherwise files
    // them when the owner's program is the one in use (the call goes to it)
    // and forgets the cache when not.
    bool SameAsProgram(CacheKind kind, const void* value, size_t bytes);

    std::string m_Name;
    GLint m_nLocation;
    i32 m_nSamplerUnit;
    GLTechnique* m_pOwner = nullptr; // the technique whose program holds the variable
    CacheKind m_nCacheKind = CACHE_NONE;
    float m_Cache[16];               // the last value given to the owner's program, as bytes
};

class GLTechnique : public Rd::Technique
{
public:
    // Takes over the program and both shaders.
    GLTechnique(const std::string& name, GLuint program, GLuint vertexShader, GLuint pixelShader);
    ~GLTechnique() override;

    Rd::Variable* GetVariable(const std::string& name) override;
    void GetVariables(std::vector<Rd::Variable*>& out) override;
    u32 Apply() override;

    // Takes over the variable. The first variable of a name is the one found.
    void AddVariable(GLVariable* variable);
    void SetAttributeLocation(u32 slot, GLint location);
    // -1 when the program has no attribute for the slot.
    i32 GetAttributeLocation(u32 slot) const { return slot < MAX_VERTEX_ATTRIBUTES ? m_AttributeLocations[slot] : -1; }

    const std::string& GetName() const { return m_Name; }
    GLuint GetProgram() const { return m_nProgram; }

private:
    std::string m_Name;
    std::vector<GLVariable*> m_Variables; // vertex-stage variables first, then pixel-stage ones
    std::unordered_map<std::string, GLVariable*> m_VariablesByName;
    GLuint m_nProgram;
    GLuint m_nVertexShader;
    GLuint m_nPixelShader;
    i8 m_AttributeLocations[MAX_VERTEX_ATTRIBUTES];
};

} // namespace GLRd
