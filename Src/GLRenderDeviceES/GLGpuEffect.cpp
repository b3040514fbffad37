#include "GLGpuEffect.h"
#include "GLInputLayout.h"
#include "GLTechnique.h"
#include "RenderDevice/rd_RenderDevice.h"
#include "Tier0/Resource/base_ResourceManager.h"
#include "Tier0/Utils/util_Debug.h"
#include "Tier0/Utils/util_Xml.h"
#include "Tier0/FileSystem/vfs_DataStream.h"
#include "Tier0/FileSystem/vfs_FileSystem.h"

namespace GLRd {

namespace {

enum { INFO_LOG_SIZE = 2048 };

const char* const PIXEL_PRECISION = "precision mediump float;\n\n";

// One stage of a technique element as read from the file.
struct StageText
{
    std::string source;
    std::string binary;
};

void ReadStage(const Utils::XmlNode& stage, StageText& text, std::vector<std::string>* vertexVariables,
               std::vector<GLGpuEffect::ps_var>* pixelVariables)
{
    for (Utils::XmlNode child = stage.GetFirstChild(); !child.IsEmpty(); child.Next()) {
        const std::string tag = child.GetTagName();
        if (tag == "source") {
            child.GetText(text.source, std::string());
        } else if (tag == "binary") {
            child.GetText(text.binary, std::string());
        } else if (tag == "variables") {
            for (Utils::XmlNode variable = child.GetFirstChild(); !variable.IsEmpty(); variable.Next()) {
                if (vertexVariables)
                    vertexVariables->push_back(variable.GetTagName());
                if (pixelVariables)
                    pixelVariables->push_back({variable.GetTagName(), variable.GetAttributeInt("IsSampler", 0)});
            }
        }
    }
}

std::string ShaderInfoLog(GLuint shader)
{
    char log[INFO_LOG_SIZE] = {};
    GLsizei length = 0;
    gl::GetShaderInfoLog(shader, INFO_LOG_SIZE, &length, log);
    return std::string(log, size_t(length > 0 && length < INFO_LOG_SIZE ? length : 0));
}

std::string ProgramInfoLog(GLuint program)
{
    char log[INFO_LOG_SIZE] = {};
    GLsizei length = 0;
    gl::GetProgramInfoLog(program, INFO_LOG_SIZE, &length, log);
    return std::string(log, size_t(length > 0 && length < INFO_LOG_SIZE ? length : 0));
}

// A compiled shader, or 0 after logging the failure. A stage with binary text
// is created but never given source, so its compile check fails.
GLuint CompileStage(GLenum type, const StageText& text, const std::vector<const char*>& sources,
                    const std::string& technique, const char* failure)
{
    const GLuint shader = gl::CreateShader(type);
    if (text.binary.empty()) {
        gl::ShaderSource(shader, GLsizei(sources.size()), sources.data(), nullptr);
        gl::CompileShader(shader);
    }
    GLint status = GL_FALSE;
    gl::GetShaderiv(shader, GL_COMPILE_STATUS, &status);
    if (status == GL_FALSE) {
        Utils::LogError(failure, technique.c_str(), ShaderInfoLog(shader).c_str());
        gl::DeleteShader(shader);
        return 0;
    }
    return shader;
}

Vfs::FileSystem* EffectFileSystem(const Base::Resource& effect)
{
    if (Base::BaseResourceManager* owner = effect.GetOwner())
        return owner->GetFileSystem();
    return Rd::RenderDevice::getInstance()->GetResourceManager()->GetFileSystem();
}

} // namespace

GLGpuEffect::GLGpuEffect(ResourceDesc* desc, u32 sharingMode) : Rd::GpuEffect("GpuEffect", desc, sharingMode)
{
}

GLGpuEffect::~GLGpuEffect()
{
    Unload();
}

u32 GLGpuEffect::Load(Vfs::DataStream*, u64)
{
    return RESULT_FAIL;
}

void GLGpuEffect::Unload()
{
    for (auto& entry : m_Techniques)
        delete entry.second;
    m_Techniques.clear();
}

std::string GLGpuEffect::BuildDefinePrefix(const std::map<Utils::String, Utils::String>* defines)
{
    std::string prefix;
    if (defines)
        for (const auto& define : *defines)
            prefix += "#define " + define.first + " " + define.second + "\n";
    prefix += "#define MOBILE_PLATFORM\n";
    return prefix;
}

u32 GLGpuEffect::LoadFromFile(const Utils::String& fileName, const std::map<Utils::String, Utils::String>* defines)
{
    Vfs::FileSystem* fileSystem = EffectFileSystem(*this);
    Vfs::DataStream* stream = fileSystem ? fileSystem->CreateDataReader(fileName) : nullptr;
    if (!stream)
        return Rd::RESULT_EFFECT_FILE;
    Utils::Log("Now Loading GpuEffectFile [%s].", fileName.c_str());

    Utils::DataBlob* blob = stream->GetDataBlob(0, 0, false);
    Utils::XmlParser* parser = Utils::XmlParser::Create(blob, fileName);
    const Utils::XmlNode root = parser ? parser->GetRoot() : Utils::XmlNode();
    if (root.IsEmpty()) {
        Utils::XmlParser::Release(parser);
        Utils::SafeRelease(blob);
        fileSystem->CloseDataReader(stream);
        Utils::LogError("Loading GpuEffectFile file failed, not a valid xml file.");
        return Rd::RESULT_EFFECT_FILE;
    }

    Unload();
    const std::string prefix = BuildDefinePrefix(defines);
    for (Utils::XmlNode technique = root.GetFirstChild(); !technique.IsEmpty(); technique.Next())
        ReadTechnique(technique, prefix);

    Utils::XmlParser::Release(parser);
    Utils::SafeRelease(blob);
    fileSystem->CloseDataReader(stream);

    if (m_Techniques.empty())
        return RESULT_FAIL;
    Utils::Log("Loading GpuEffectFile [%s] okay.", fileName.c_str());
    return RESULT_OK;
}

void GLGpuEffect::ReadTechnique(const Utils::XmlNode& node, const std::string& prefix)
{
    const std::string name = node.GetAttribute("name", std::string());
    GLuint vertexShader = 0;
    GLuint pixelShader = 0;
    std::vector<std::string> vertexVariables;
    std::vector<ps_var> pixelVariables;

    for (Utils::XmlNode stage = node.GetFirstChild(); !stage.IsEmpty(); stage.Next()) {
        const std::string tag = stage.GetTagName();
        if (tag == "vertex") {
            StageText text;
            ReadStage(stage, text, &vertexVariables, nullptr);
            if (vertexShader)
                gl::DeleteShader(vertexShader);
            vertexShader = CompileStage(GL_VERTEX_SHADER, text, {prefix.c_str(), text.source.c_str()}, name,
                                        "Technique [%s] Compile VertexShader Failed @ [%s]");
        } else if (tag == "pixel") {
            StageText text;
            ReadStage(stage, text, nullptr, &pixelVariables);
            if (pixelShader)
                gl::DeleteShader(pixelShader);
            pixelShader = CompileStage(GL_FRAGMENT_SHADER, text,
                                       {prefix.c_str(), PIXEL_PRECISION, text.source.c_str()}, name,
                                       "Technique [%s] Compile PixelShader Failed @ [%s]");
        }
    }

    if (!vertexShader || !pixelShader) {
        if (vertexShader)
            gl::DeleteShader(vertexShader);
        if (pixelShader)
            gl::DeleteShader(pixelShader);
        return;
    }

    const GLuint program = gl::CreateProgram();
    gl::AttachShader(program, vertexShader);
    gl::AttachShader(program, pixelShader);
    // Fixed locations: every program reads slot i from location i, so a vertex
    // stream bound under one program feeds the right arrays under the next.
    for (u32 slot = 0; slot < MAX_VERTEX_ATTRIBUTES; ++slot)
        gl::BindAttribLocation(program, slot, ATTRIBUTE_NAMES[slot]);
    gl::LinkProgram(program);
    GLint linked = GL_FALSE;
    gl::GetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked == GL_FALSE) {
        Utils::LogError("Linking Error @ [%s]", ProgramInfoLog(program).c_str());
        gl::DeleteShader(vertexShader);
        gl::DeleteShader(pixelShader);
        gl::DeleteProgram(program);
        return;
    }

    GLTechnique* technique = new GLTechnique(name, program, vertexShader, pixelShader);
    for (const std::string& variable : vertexVariables) {
        const GLint location = gl::GetUniformLocation(program, variable.c_str());
        if (location != -1)
            technique->AddVariable(new GLVariable(variable, location, -1));
    }
    i32 nextUnit = 0;
    for (const ps_var& variable : pixelVariables) {
        const GLint location = gl::GetUniformLocation(program, variable.name.c_str());
        if (location == -1)
            continue;
        technique->AddVariable(new GLVariable(variable.name, location, variable.sampler ? nextUnit : -1));
        if (variable.sampler)
            ++nextUnit;
    }
    for (u32 slot = 0; slot < MAX_VERTEX_ATTRIBUTES; ++slot)
        technique->SetAttributeLocation(slot, gl::GetAttribLocation(program, ATTRIBUTE_NAMES[slot]));

    // A name defined twice keeps the first technique.
    if (!m_Techniques.emplace(name, technique).second)
        delete technique;
}

Rd::Technique* GLGpuEffect::GetTechnique(const std::string& name)
{
    const auto it = m_Techniques.find(name);
    return it != m_Techniques.end() ? it->second : nullptr;
}

void GLGpuEffect::GetTechniqueNames(std::vector<std::string>& out)
{
    out.clear();
    for (const auto& entry : m_Techniques)
        out.push_back(entry.first);
}

} // namespace GLRd
