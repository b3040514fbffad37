#include <GLES2/gl2.h>

#include "GLTestFixture.h"
#include "GLRenderDeviceES/gl_CallCounter.h"
#include "RenderDevice/rd_Texture.h"
#include "RenderDevice/rd_Variable.h"
#include "TestSupport/LogCapture.h"
#include "Tier0/Math/math_Matrix3.h"
#include "Tier0/Math/math_Matrix4.h"
#include "Tier0/Math/math_Vector2.h"
#include "Tier0/Math/math_Vector3.h"
#include "Tier0/Math/math_Vector4.h"

namespace {

using GLTest::DeviceTest;

const char* const VERTEX = "attribute vec3 a_position; void main() { gl_Position = vec4(a_position, 1.0); }";
const char* const PIXEL = "void main() { gl_FragColor = vec4(1.0); }";

std::string Technique(const std::string& name, const std::string& vertex, const std::string& pixel)
{
    return "<t name=\"" + name + "\">" + vertex + pixel + "</t>\n";
}

std::string Stage(const char* tag, const std::string& source, const std::string& extra = "")
{
    return std::string("<") + tag + "><source><![CDATA[" + source + "]]></source>" + extra + "</" + tag + ">";
}

// Techniques in an order the map sorts, with every way of being dropped.
std::string EffectFile()
{
    const std::string samplers = "uniform sampler2D u_a; uniform sampler2D u_b; uniform sampler2D u_c; uniform vec4 u_tint;\n"
                                 "void main() { gl_FragColor = texture2D(u_a, vec2(0.5)) + texture2D(u_c, vec2(0.5)) "
                                 "+ u_tint; }";
    const std::string mvp = "uniform mat4 u_mvp; uniform mediump vec4 u_tint; attribute vec3 a_position;\n"
                            "void main() { gl_Position = u_mvp * vec4(a_position, 1.0) + u_tint; }";
    return "<effect>\n" +
           Technique("Zeta", Stage("vertex", mvp, "<variables><u_mvp/><u_tint/><u_missing/></variables>"),
                     Stage("pixel", samplers,
                           "<variables><u_a IsSampler=\"1\"/><u_b IsSampler=\"1\"/><u_c IsSampler=\"1\"/>"
                           "<u_tint/></variables>")) +
           Technique("Alpha",
                     Stage("vertex", std::string("#if A != 1 || B != 2\n#error wrong defines\n#endif\n") + VERTEX),
                     Stage("pixel", std::string("#ifndef MOBILE_PLATFORM\n#error not mobile\n#endif\n") + PIXEL)) +
           "<t name=\"NoPixel\">" + Stage("vertex", VERTEX) + "</t>\n" +
           Technique("Binary", "<vertex><binary>AAAA</binary></vertex>", Stage("pixel", PIXEL)) +
           Technique("Broken", Stage("vertex", VERTEX), Stage("pixel", "void main() { gl_FragColor = oops; }")) +
           Technique("Unlinked", Stage("vertex", VERTEX),
                     Stage("pixel", "varying vec4 v_never; void main() { gl_FragColor = v_never; }")) +
           Technique("Zeta", Stage("vertex", VERTEX), Stage("pixel", PIXEL, "<variables><u_other/></variables>")) +
           "</effect>\n";
}

// A texture the effect can bind to a sampler without GL storage of its own.
class FakeTexture : public Rd::Texture
{
public:
    FakeTexture() : Rd::Texture("fake", nullptr, 0) {}
    u32 Load(Vfs::DataStream*, u64) override { return 31; }
    void Unload() override {}
    u32 Initialize(const Rd::TEXTURE_DESC&) override { return 31; }
    u32 CreateFromMemory(const void*, u32, u32, u32, u32) override { return 31; }
    u32 UpdateRegion(u32, const void*, const Utils::URect<int>*) override { return 31; }
    void SetWrapMode(u32) override {}
    void SetFilterMode(u32) override {}
    void SetMipmapsUsed(bool) override {}
    u32 GetWidth() const override { return 1; }
    u32 GetHeight() const override { return 1; }
    u32 GetSurfaceFormat() const override { return Rd::SFMT_RGBA8U; }
    u32 GetDimension() const override { return Rd::TEXTURE_2D; }
    bool HasMipmaps() const override { return false; }
    u8 GetFlag() const override { return 0; }
};

class EffectTest : public DeviceTest
{
protected:
    Rd::GpuEffect* Load(const std::string& text, const std::map<Utils::String, Utils::String>* defines, u32& result)
    {
        TestSupport::MountTestFiles(std::map<std::string, std::string>{{"shaders/test.fx", text}});
        Rd::GpuEffect* effect =
            static_cast<Rd::GpuEffect*>(m_pDevice->GetResourceManager()->CreateResource(Rd::RESOURCE_GPU_EFFECT));
        result = effect->LoadFromFile("shaders/test.fx", defines);
        return effect;
    }

    static GLuint CurrentProgram()
    {
        GLint program = 0;
        glGetIntegerv(GL_CURRENT_PROGRAM, &program);
        return GLuint(program);
    }

    // The source GL was given for the current program's shader of that type.
    static std::string ShaderSource(GLenum type)
    {
        GLuint shaders[2] = {};
        GLsizei count = 0;
        glGetAttachedShaders(CurrentProgram(), 2, &count, shaders);
        for (GLsizei i = 0; i < count; ++i) {
            GLint shaderType = 0;
            glGetShaderiv(shaders[i], GL_SHADER_TYPE, &shaderType);
            if (GLenum(shaderType) != type)
                continue;
            char text[4096] = {};
            glGetShaderSource(shaders[i], sizeof(text), nullptr, text);
            return text;
        }
        return std::string();
    }
};

TEST_F(EffectTest, DefinesSelectTheTechniquesThatCompileInNameOrder)
{
    TestSupport::LogCapture log;
    const std::map<Utils::String, Utils::String> defines = {{"B", "2"}, {"A", "1"}};
    u32 result = 0;
    Rd::GpuEffect* effect = Load(EffectFile(), &defines, result);
    EXPECT_EQ(0u, result);

    std::vector<std::string> names = {"stale"};
    effect->GetTechniqueNames(names);
    EXPECT_EQ((std::vector<std::string>{"Alpha", "Zeta"}), names);
    EXPECT_EQ(nullptr, effect->GetTechnique("NoPixel"));
    EXPECT_EQ(nullptr, effect->GetTechnique("Broken"));

    EXPECT_TRUE(log.has("Now Loading GpuEffectFile [shaders/test.fx]."));
    EXPECT_TRUE(log.has("Loading GpuEffectFile [shaders/test.fx] okay."));
    EXPECT_TRUE(log.contains("Technique [Binary] Compile VertexShader Failed @ ["));
    EXPECT_TRUE(log.contains("Technique [Broken] Compile PixelShader Failed @ ["));
    EXPECT_TRUE(log.contains("Linking Error @ ["));
    EXPECT_FALSE(log.contains("Technique [NoPixel]"));

    // The prefix stands before both stages, defines in key order.
    effect->GetTechnique("Alpha")->Apply();
    const std::string prefix = "#define A 1\n#define B 2\n#define MOBILE_PLATFORM\n";
    EXPECT_EQ(prefix + "#if A != 1 || B != 2\n#error wrong defines\n#endif\n" + VERTEX,
              ShaderSource(GL_VERTEX_SHADER));
    EXPECT_EQ(prefix + "precision mediump float;\n\n#ifndef MOBILE_PLATFORM\n#error not mobile\n#endif\n" + PIXEL,
              ShaderSource(GL_FRAGMENT_SHADER));
    effect->Release();
}

TEST_F(EffectTest, WithoutDefinesOnlyTheMobileLineIsPrefixed)
{
    u32 result = 0;
    Rd::GpuEffect* effect = Load(EffectFile(), nullptr, result);
    EXPECT_EQ(0u, result);
    std::vector<std::string> names;
    effect->GetTechniqueNames(names);
    EXPECT_EQ(std::vector<std::string>{"Zeta"}, names);
    effect->GetTechnique("Zeta")->Apply();
    EXPECT_EQ(0u, ShaderSource(GL_VERTEX_SHADER).find("#define MOBILE_PLATFORM\nuniform mat4 u_mvp;"));
    effect->Release();
}

TEST_F(EffectTest, VariablesKeepStageOrderAndSamplersTakeUnitsInOrder)
{
    u32 result = 0;
    Rd::GpuEffect* effect = Load(EffectFile(), nullptr, result);
    Rd::Technique* zeta = effect->GetTechnique("Zeta");
    ASSERT_NE(nullptr, zeta);
    std::vector<Rd::Variable*> variables;
    zeta->GetVariables(variables);
    // u_mvp, u_tint (vertex); u_a, u_c, u_tint (pixel); unused and missing names are left out.
    ASSERT_EQ(5u, variables.size());
    EXPECT_EQ(variables[0], zeta->GetVariable("u_mvp"));
    EXPECT_EQ(variables[1], zeta->GetVariable("u_tint"));
    EXPECT_EQ(variables[2], zeta->GetVariable("u_a"));
    EXPECT_EQ(variables[3], zeta->GetVariable("u_c"));
    EXPECT_EQ(nullptr, zeta->GetVariable("u_b"));
    EXPECT_EQ(nullptr, zeta->GetVariable("u_other"));

    zeta->Apply();
    FakeTexture* texture = new FakeTexture();
    for (const auto& sampler : {std::make_pair("u_a", 0), std::make_pair("u_c", 1)}) {
        EXPECT_EQ(0u, zeta->GetVariable(sampler.first)->SetTexture(texture));
        GLint unit = -1;
        glGetUniformiv(CurrentProgram(), glGetUniformLocation(CurrentProgram(), sampler.first), &unit);
        EXPECT_EQ(sampler.second, unit) << sampler.first;
        GLint active = 0;
        glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
        EXPECT_EQ(GLint(GL_TEXTURE0 + sampler.second), active) << sampler.first;
    }
    EXPECT_EQ(31u, zeta->GetVariable("u_tint")->SetTexture(texture));
    EXPECT_EQ(31u, zeta->GetVariable("u_a")->SetTexture(nullptr));
    texture->Release();
    effect->Release();
}

TEST_F(EffectTest, FilesThatCannotBeUsedAreRefused)
{
    TestSupport::LogCapture log;
    u32 result = 0;
    Rd::GpuEffect* effect = Load("this is not xml", nullptr, result);
    EXPECT_EQ(6u, result);
    EXPECT_TRUE(log.has("Loading GpuEffectFile file failed, not a valid xml file."));
    EXPECT_EQ(6u, effect->LoadFromFile("shaders/missing.fx", nullptr));
    effect->Release();

    effect = Load("<effect>" + Technique("Broken", Stage("vertex", VERTEX), "") + "</effect>", nullptr, result);
    EXPECT_EQ(31u, result);
    EXPECT_FALSE(log.contains("okay"));
    EXPECT_EQ(31u, effect->Load(nullptr, 0));
    effect->Release();
}

TEST_F(EffectTest, VariablesSetEveryUniformType)
{
    const std::string vertex =
        "attribute vec3 a_position; uniform mat4 u_mat; uniform mat4 u_mats[2];\n"
        "void main() { gl_Position = u_mat * u_mats[0] * u_mats[1] * vec4(a_position, 1.0); }";
    const std::string pixel =
        "uniform bool u_bool; uniform int u_int; uniform float u_float; uniform vec2 u_v2; uniform vec3 u_v3;\n"
        "uniform vec4 u_v4; uniform vec4 u_colour; uniform bool u_bools[2]; uniform int u_ints[2];\n"
        "uniform float u_floats[2]; uniform vec2 u_v2s[2]; uniform vec3 u_v3s[2]; uniform vec4 u_v4s[2];\n"
        "void main() { float s = (u_bool ? 1.0 : 0.0) + float(u_int) + u_float + u_v2.x + u_v3.x + u_v4.x\n"
        " + u_colour.x + (u_bools[1] ? 1.0 : 0.0) + float(u_ints[1]) + u_floats[1] + u_v2s[1].y + u_v3s[1].z\n"
        " + u_v4s[1].w; gl_FragColor = vec4(s); }";
    const std::string names[] = {"u_bool", "u_int", "u_float", "u_v2", "u_v3", "u_v4", "u_colour",
                                 "u_bools", "u_ints", "u_floats", "u_v2s", "u_v3s", "u_v4s"};
    std::string list;
    for (const std::string& name : names)
        list += "<" + name + "/>";
    u32 result = 0;
    Rd::GpuEffect* effect = Load("<e>" +
                                     Technique("All", Stage("vertex", vertex, "<variables><u_mat/><u_mats/></variables>"),
                                               Stage("pixel", pixel, "<variables>" + list + "</variables>")) +
                                     "</e>",
                                 nullptr, result);
    ASSERT_EQ(0u, result);
    Rd::Technique* all = effect->GetTechnique("All");
    all->Apply();
    const GLuint program = CurrentProgram();
    auto floats = [&](const char* name, int count) {
        std::vector<GLfloat> values(size_t(count), -1.0f);
        glGetUniformfv(program, glGetUniformLocation(program, name), values.data());
        return values;
    };
    auto ints = [&](const char* name) {
        GLint value = -1;
        glGetUniformiv(program, glGetUniformLocation(program, name), &value);
        return value;
    };

    const bool bools[] = {false, true};
    const i32 intValues[] = {4, 5};
    const float floatValues[] = {0.5f, 1.5f};
    const Math::Vector2 v2s[] = {Math::Vector2(1, 2), Math::Vector2(3, 4)};
    const Math::Vector3 v3s[] = {Math::Vector3(1, 2, 3), Math::Vector3(4, 5, 6)};
    const Math::Vector4 v4s[] = {Math::Vector4(1, 2, 3, 4), Math::Vector4(5, 6, 7, 8)};
    EXPECT_EQ(0u, all->GetVariable("u_bool")->SetBool(true));
    EXPECT_EQ(0u, all->GetVariable("u_int")->SetInt(7));
    EXPECT_EQ(0u, all->GetVariable("u_float")->SetFloat(2.5f));
    EXPECT_EQ(0u, all->GetVariable("u_v2")->SetVector2(Math::Vector2(1, 2)));
    EXPECT_EQ(0u, all->GetVariable("u_v3")->SetVector3(Math::Vector3(1, 2, 3)));
    EXPECT_EQ(0u, all->GetVariable("u_v4")->SetVector4(Math::Vector4(1, 2, 3, 4)));
    EXPECT_EQ(0u, all->GetVariable("u_colour")->SetColour(Math::ColourValue(0.1f, 0.2f, 0.3f, 0.4f)));
    EXPECT_EQ(0u, all->GetVariable("u_bools")->SetBoolArray(bools, 2));
    EXPECT_EQ(0u, all->GetVariable("u_ints")->SetIntArray(intValues, 2));
    EXPECT_EQ(0u, all->GetVariable("u_floats")->SetFloatArray(floatValues, 2));
    EXPECT_EQ(0u, all->GetVariable("u_v2s")->SetVector2Array(v2s, 2));
    EXPECT_EQ(0u, all->GetVariable("u_v3s")->SetVector3Array(v3s, 2));
    EXPECT_EQ(0u, all->GetVariable("u_v4s")->SetVector4Array(v4s, 2));
    EXPECT_EQ(0u, all->GetVariable("u_mat")->SetMatrix3(Math::Matrix3()));
    EXPECT_EQ(0u, all->GetVariable("u_mat")->SetMatrix3Array(nullptr, 0));

    EXPECT_EQ(1, ints("u_bool"));
    EXPECT_EQ(7, ints("u_int"));
    EXPECT_FLOAT_EQ(2.5f, floats("u_float", 1)[0]);
    EXPECT_EQ((std::vector<GLfloat>{1, 2}), floats("u_v2", 2));
    EXPECT_EQ((std::vector<GLfloat>{1, 2, 3}), floats("u_v3", 3));
    EXPECT_EQ((std::vector<GLfloat>{1, 2, 3, 4}), floats("u_v4", 4));
    EXPECT_FLOAT_EQ(0.4f, floats("u_colour", 4)[3]);
    EXPECT_EQ(1, ints("u_bools[1]"));
    EXPECT_EQ(5, ints("u_ints[1]"));
    EXPECT_FLOAT_EQ(1.5f, floats("u_floats[1]", 1)[0]);
    EXPECT_EQ((std::vector<GLfloat>{3, 4}), floats("u_v2s[1]", 2));
    EXPECT_EQ((std::vector<GLfloat>{4, 5, 6}), floats("u_v3s[1]", 3));
    EXPECT_EQ((std::vector<GLfloat>{5, 6, 7, 8}), floats("u_v4s[1]", 4));

    // Row-major matrices reach GL in column order: the translation lands in 12..14.
    Math::Matrix4 translation;
    translation.m[0][3] = 7.0f;
    translation.m[1][3] = 8.0f;
    EXPECT_EQ(0u, all->GetVariable("u_mat")->SetMatrix4(translation));
    const std::vector<GLfloat> mat = floats("u_mat", 16);
    EXPECT_FLOAT_EQ(7.0f, mat[12]);
    EXPECT_FLOAT_EQ(8.0f, mat[13]);
    EXPECT_FLOAT_EQ(0.0f, mat[3]);

    // Palettes: up to 30 matrices; more are refused rather than overrunning the buffer.
    std::vector<Math::Matrix4> palette(31, translation);
    palette[1].m[2][3] = 9.0f;
    EXPECT_EQ(0u, all->GetVariable("u_mats")->SetMatrix4Array(palette.data(), 2));
    EXPECT_FLOAT_EQ(9.0f, floats("u_mats[1]", 16)[14]);
    EXPECT_EQ(0u, all->GetVariable("u_mats")->SetMatrix4Array(palette.data(), 30));
    TestSupport::LogCapture log;
    EXPECT_EQ(31u, all->GetVariable("u_mats")->SetMatrix4Array(palette.data(), 31));
    EXPECT_TRUE(log.contains("SetMatrix4Array [u_mats]"));
    // Arrays without values are refused instead of being read from null.
    EXPECT_EQ(31u, all->GetVariable("u_floats")->SetFloatArray(nullptr, 2));
    EXPECT_EQ(31u, all->GetVariable("u_v4s")->SetVector4Array(nullptr, 2));
    EXPECT_EQ(31u, all->GetVariable("u_bools")->SetBoolArray(nullptr, 2));
    effect->Release();
}

TEST_F(EffectTest, ApplyIssuesUseProgramOnlyWhenTheTechniqueChanges)
{
    Rd::GpuEffect* effect = LoadColourEffect();
    ASSERT_NE(nullptr, effect);
    Rd::Technique* a = effect->GetTechnique("VertexColour");
    Rd::Technique* b = effect->GetTechnique("Uniform");
    m_pDevice->BeginFrame();
    GLRd::GLCallTrace trace;
    a->Apply();
    a->Apply();
    b->Apply();
    EXPECT_EQ(2u, trace.count("glUseProgram"));
    EXPECT_EQ(2u, trace.size());
    effect->Release();
    // A destroyed technique is no longer current: the next apply of a new one issues the call.
    Rd::GpuEffect* again = LoadColourEffect();
    trace.clear();
    again->GetTechnique("Uniform")->Apply();
    EXPECT_EQ(1u, trace.count("glUseProgram"));
    again->Release();
}

} // namespace

namespace {

// The program keeps a uniform's value: setting the same value again is filtered,
// a different one or a value set while another program was in use is sent.
TEST_F(EffectTest, VariablesSendAValueTheProgramDoesNotHoldYet)
{
    Rd::GpuEffect* effect = LoadColourEffect();
    ASSERT_NE(nullptr, effect);
    Rd::Technique* uniform = effect->GetTechnique("Uniform");
    Rd::Technique* other = effect->GetTechnique("VertexColour");
    Rd::Variable* colour = uniform->GetVariable("u_colour");
    ASSERT_NE(nullptr, colour);
    const Math::ColourValue red(1.0f, 0.0f, 0.0f, 1.0f);
    const Math::ColourValue green(0.0f, 1.0f, 0.0f, 1.0f);

    uniform->Apply();
    GLRd::GLCallTrace trace;
    colour->SetColour(red);
    colour->SetColour(red);
    EXPECT_EQ(1u, trace.count("glUniform4f"));
    colour->SetColour(green);
    EXPECT_EQ(2u, trace.count("glUniform4f"));

    // Set while another program is in use the call reaches that one, and
    // the variable cannot know what its own program holds afterwards.
    other->Apply();
    colour->SetColour(red);
    glGetError(); // the other program has no such uniform
    uniform->Apply();
    trace.clear();
    colour->SetColour(green);
    colour->SetColour(green);
    EXPECT_EQ(1u, trace.count("glUniform4f"));
    GLfloat held[4] = {};
    GLint program = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    glGetUniformfv(GLuint(program), glGetUniformLocation(GLuint(program), "u_colour"), held);
    EXPECT_FLOAT_EQ(1.0f, held[1]);
    effect->Release();
}

} // namespace
