#include "GLTechnique.h"

#include <cstring>

#include "GLTextureBinding.h"
#include "Tier0/Math/math_ColourValue.h"
#include "Tier0/Math/math_Matrix4.h"
#include "Tier0/Math/math_Vector2.h"
#include "Tier0/Math/math_Vector3.h"
#include "Tier0/Math/math_Vector4.h"
#include "Tier0/Utils/util_Debug.h"

namespace GLRd {

namespace {

// Row-major engine matrices become the column order GL expects.
void Transpose(const Math::Matrix4& in, float* out)
{
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            out[column * 4 + row] = in.m[row][column];
}

// An array setter needs values for every element it sends.
bool MissingValues(const void* values, u32 count)
{
    return values == nullptr && count != 0;
}

} // namespace

// ---------------------------------------------------------------------------
// Variables

bool GLVariable::SameAsProgram(CacheKind kind, const void* value, size_t bytes)
{
    if (!m_pOwner || Bindings().m_pTechnique != m_pOwner) {
        // The call goes to whichever program GL has in use, perhaps ours.
        m_nCacheKind = CACHE_NONE;
        return false;
    }
    if (m_nCacheKind == kind && std::memcmp(m_Cache, value, bytes) == 0)
        return true;
    m_nCacheKind = kind;
    std::memcpy(m_Cache, value, bytes);
    return false;
}

u32 GLVariable::SetBool(bool value)
{
    return SetInt(value ? 1 : 0);
}

u32 GLVariable::SetBoolArray(const bool* values, u32 count)
{
    if (MissingValues(values, count))
        return RESULT_FAIL;
    // Uniform arrays are short: the common case converts on the stack.
    const u32 kStackValues = 64;
    GLint stackInts[kStackValues];
    std::vector<GLint> heapInts;
    GLint* ints = stackInts;
    if (count > kStackValues) {
        heapInts.resize(count);
        ints = heapInts.data();
    }
    for (u32 i = 0; i < count; ++i)
        ints[i] = values[i] ? 1 : 0;
    m_nCacheKind = CACHE_NONE; // the array call writes element 0 too
    gl::Uniform1iv(m_nLocation, GLsizei(count), ints);
    return RESULT_OK;
}

u32 GLVariable::SetFloat(float value)
{
    if (!SameAsProgram(CACHE_FLOAT, &value, sizeof(value)))
        gl::Uniform1f(m_nLocation, value);
    return RESULT_OK;
}

u32 GLVariable::SetFloatArray(const float* values, u32 count)
{
    if (MissingValues(values, count))
        return RESULT_FAIL;
    m_nCacheKind = CACHE_NONE; // the array call writes element 0 too
    gl::Uniform1fv(m_nLocation, GLsizei(count), values);
    return RESULT_OK;
}

u32 GLVariable::SetInt(i32 value)
{
    if (!SameAsProgram(CACHE_INT, &value, sizeof(value)))
        gl::Uniform1i(m_nLocation, value);
    return RESULT_OK;
}

u32 GLVariable::SetIntArray(const i32* values, u32 count)
{
    if (MissingValues(values, count))
        return RESULT_FAIL;
    m_nCacheKind = CACHE_NONE; // the array call writes element 0 too
    gl::Uniform1iv(m_nLocation, GLsizei(count), values);
    return RESULT_OK;
}

u32 GLVariable::SetMatrix3(const Math::Matrix3&)
{
    return RESULT_OK;
}

u32 GLVariable::SetMatrix3Array(const Math::Matrix3*, u32)
{
    return RESULT_OK;
}

u32 GLVariable::SetMatrix4(const Math::Matrix4& value)
{
    if (SameAsProgram(CACHE_MATRIX4, value.m, sizeof(value.m)))
        return RESULT_OK;
    float transposed[16];
    Transpose(value, transposed);
    gl::UniformMatrix4fv(m_nLocation, 1, GL_FALSE, transposed);
    return RESULT_OK;
}

u32 GLVariable::SetMatrix4Array(const Math::Matrix4* values, u32 count)
{
    // One fixed buffer serves every palette, so skinning needs no allocation.
    static float s_Buffer[MAX_MATRIX_ARRAY * 16];
    if (count > MAX_MATRIX_ARRAY) {
        Utils::LogError("GLVariable::SetMatrix4Array [%s] takes at most [%d] matrices, not [%u].", m_Name.c_str(),
                        int(MAX_MATRIX_ARRAY), count);
        return RESULT_FAIL;
    }
    if (MissingValues(values, count))
        return RESULT_FAIL;
    for (u32 i = 0; i < count; ++i)
        Transpose(values[i], s_Buffer + i * 16);
    m_nCacheKind = CACHE_NONE; // the array call writes element 0 too
    gl::UniformMatrix4fv(m_nLocation, GLsizei(count), GL_FALSE, s_Buffer);
    return RESULT_OK;
}

u32 GLVariable::SetTexture(Rd::Texture* texture)
{
    if (!texture || m_nSamplerUnit < 0)
        return RESULT_FAIL;
    BindingCache& bindings = Bindings();
    if (bindings.m_nActiveTextureUnit != m_nSamplerUnit) {
        gl::ActiveTexture(GL_TEXTURE0 + GLenum(m_nSamplerUnit));
        bindings.m_nActiveTextureUnit = m_nSamplerUnit;
    }
    BindTextureForSampling(texture);
    const i32 unit = m_nSamplerUnit;
    if (!SameAsProgram(CACHE_INT, &unit, sizeof(unit)))
        gl::Uniform1i(m_nLocation, unit);
    return RESULT_OK;
}

u32 GLVariable::SetVector2(const Math::Vector2& value)
{
    const float values[2] = {value.x, value.y};
    if (!SameAsProgram(CACHE_VECTOR2, values, sizeof(values)))
        gl::Uniform2f(m_nLocation, value.x, value.y);
    return RESULT_OK;
}

u32 GLVariable::SetVector2Array(const Math::Vector2* values, u32 count)
{
    if (MissingValues(values, count))
        return RESULT_FAIL;
    m_nCacheKind = CACHE_NONE; // the array call writes element 0 too
    gl::Uniform2fv(m_nLocation, GLsizei(count), values ? values->ptr() : nullptr);
    return RESULT_OK;
}

u32 GLVariable::SetVector3(const Math::Vector3& value)
{
    const float values[3] = {value.x, value.y, value.z};
    if (!SameAsProgram(CACHE_VECTOR3, values, sizeof(values)))
        gl::Uniform3f(m_nLocation, value.x, value.y, value.z);
    return RESULT_OK;
}

u32 GLVariable::SetVector3Array(const Math::Vector3* values, u32 count)
{
    if (MissingValues(values, count))
        return RESULT_FAIL;
    m_nCacheKind = CACHE_NONE; // the array call writes element 0 too
    gl::Uniform3fv(m_nLocation, GLsizei(count), values ? values->ptr() : nullptr);
    return RESULT_OK;
}

u32 GLVariable::SetVector4(const Math::Vector4& value)
{
    const float values[4] = {value.x, value.y, value.z, value.w};
    if (!SameAsProgram(CACHE_VECTOR4, values, sizeof(values)))
        gl::Uniform4f(m_nLocation, value.x, value.y, value.z, value.w);
    return RESULT_OK;
}

u32 GLVariable::SetVector4Array(const Math::Vector4* values, u32 count)
{
    if (MissingValues(values, count))
        return RESULT_FAIL;
    m_nCacheKind = CACHE_NONE; // the array call writes element 0 too
    gl::Uniform4fv(m_nLocation, GLsizei(count), values ? values->ptr() : nullptr);
    return RESULT_OK;
}

u32 GLVariable::SetColour(const Math::ColourValue& value)
{
    const float values[4] = {value.r, value.g, value.b, value.a};
    if (!SameAsProgram(CACHE_VECTOR4, values, sizeof(values)))
        gl::Uniform4f(m_nLocation, value.r, value.g, value.b, value.a);
    return RESULT_OK;
}

// ---------------------------------------------------------------------------
// Techniques

GLTechnique::GLTechnique(const std::string& name, GLuint program, GLuint vertexShader, GLuint pixelShader)
    : m_Name(name), m_nProgram(program), m_nVertexShader(vertexShader), m_nPixelShader(pixelShader)
{
    for (i8& location : m_AttributeLocations)
        location = -1;
}

GLTechnique::~GLTechnique()
{
    for (GLVariable* variable : m_Variables)
        delete variable;
    if (m_nVertexShader)
        gl::DeleteShader(m_nVertexShader);
    if (m_nPixelShader)
        gl::DeleteShader(m_nPixelShader);
    if (m_nProgram)
        gl::DeleteProgram(m_nProgram);
    BindingCache& bindings = Bindings();
    if (bindings.m_pTechnique == this)
        bindings.m_pTechnique = nullptr;
}

void GLTechnique::AddVariable(GLVariable* variable)
{
    variable->m_pOwner = this;
    m_Variables.push_back(variable);
    m_VariablesByName.emplace(variable->GetName(), variable);
}

Rd::Variable* GLTechnique::GetVariable(const std::string& name)
{
    const std::unordered_map<std::string, GLVariable*>::const_iterator it = m_VariablesByName.find(name);
    return it != m_VariablesByName.end() ? it->second : nullptr;
}

void GLTechnique::GetVariables(std::vector<Rd::Variable*>& out)
{
    out.assign(m_Variables.begin(), m_Variables.end());
}

u32 GLTechnique::Apply()
{
    BindingCache& bindings = Bindings();
    if (bindings.m_pTechnique != this) {
        bindings.m_pTechnique = this;
        gl::UseProgram(m_nProgram);
    }
    return RESULT_OK;
}

void GLTechnique::SetAttributeLocation(u32 slot, GLint location)
{
    if (slot < MAX_VERTEX_ATTRIBUTES)
        m_AttributeLocations[slot] = i8(location >= 0 && location < 128 ? location : -1);
}

} // namespace GLRd
