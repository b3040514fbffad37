// Reading "shaders/es_shaderlib.xml" into the pipeline's library.
#include "Engine/Render/core_EffectDesc.h"
#include "Engine/Render/core_RenderPipeline.h"
#include "Engine/Runtime/core_EngineFileSystem.h"
#include "Tier0/FileSystem/vfs_DataStream.h"
#include "Tier0/FileSystem/vfs_FileSystem.h"
#include "Tier0/Utils/util_DataBlob.h"
#include "Tier0/Utils/util_Debug.h"
#include "Tier0/Utils/util_Xml.h"

namespace Core {

namespace {

void ReadDefault(const Utils::XmlNode& node, EffectDesc::ParameterDef& definition)
{
    if (!node.HasAttribute("default"))
        return;
    const Utils::String text = node.GetAttribute("default", Utils::String());
    if (definition.m_nType == PARAM_TEXTURE) {
        definition.m_pDefaultText = new Utils::String(text);
        return;
    }
    const u32 count = definition.GetDefaultCount();
    definition.m_pDefaultValues = new float[count]();
    std::vector<Utils::String> pieces;
    Utils::StringUtil::Split(text, Utils::String(","), pieces);
    // The array holds type + 1 floats: extra values are dropped, not written past it.
    if (pieces.size() > count)
        Utils::LogError("Shader library parameter [%s] has %u default values, its type holds %u; the rest is ignored.",
                        definition.m_Name.c_str(), unsigned(pieces.size()), unsigned(count));
    for (size_t i = 0; i < pieces.size() && i < count; ++i)
        Utils::StringUtil::ToFloat(pieces[i], definition.m_pDefaultValues[i]);
}

EffectDesc::ParameterDef* ReadParameter(const Utils::XmlNode& node)
{
    EffectDesc::ParameterDef* definition = new EffectDesc::ParameterDef();
    definition->m_Name = node.GetAttribute("name", Utils::String());
    definition->m_nUsage = u32(node.GetAttributeInt("usage", 0));
    definition->m_nType = u32(node.GetAttributeInt("type", 0));
    definition->m_nEditable = u32(node.GetAttributeInt("editable", 0));
    ReadDefault(node, *definition);
    return definition;
}

EffectDesc* ReadEffect(const Utils::XmlNode& node)
{
    EffectDesc* effect = new EffectDesc();
    for (Utils::XmlNode techniqueNode = node.GetFirstChild(); !techniqueNode.IsEmpty(); techniqueNode.Next()) {
        const std::string name = techniqueNode.GetAttribute("name", std::string());
        if (effect->m_Techniques.count(name))
            continue;
        EffectDesc::TechniqueDef* technique = new EffectDesc::TechniqueDef();
        effect->m_Techniques[name] = technique;
        for (Utils::XmlNode parameter = techniqueNode.GetFirstChild(); !parameter.IsEmpty(); parameter.Next()) {
            EffectDesc::ParameterDef* definition = ReadParameter(parameter);
            if (parameter.GetAttributeInt("shared", 0) == 1)
                technique->m_Shared.push_back(definition);
            else
                technique->m_PerDraw.push_back(definition);
        }
    }
    return effect;
}

} // namespace

void RenderPipeline::LoadLibrary()
{
    Vfs::FileSystem* fileSystem = GetFileSystem();
    Vfs::DataStream* stream = fileSystem ? fileSystem->CreateDataReader(Utils::String(SHADER_LIBRARY)) : nullptr;
    if (!stream) {
        Utils::LogError("Loading file [%s] failed, no such file.", SHADER_LIBRARY);
        return;
    }
    Utils::DataBlob* blob = stream->GetDataBlob(0, 0, false);
    Utils::XmlParser* parser = blob ? Utils::XmlParser::Create(blob, Utils::String(SHADER_LIBRARY)) : nullptr;
    const Utils::XmlNode root = parser ? parser->GetRoot() : Utils::XmlNode();
    if (root.IsEmpty()) {
        Utils::XmlParser::Release(parser);
        Utils::SafeRelease(blob);
        fileSystem->CloseDataReader(stream);
        Utils::LogError("Loading file [%s] failed, not a valid xml file.", SHADER_LIBRARY);
        return;
    }
    for (Utils::XmlNode effectNode = root.GetFirstChild(); !effectNode.IsEmpty(); effectNode.Next()) {
        const Utils::String name = effectNode.GetAttribute("name", Utils::String());
        if (m_sharderLib.count(name))
            continue; // the first effect of a name stays
        m_sharderLib[name] = ReadEffect(effectNode);
    }
    Utils::XmlParser::Release(parser);
    Utils::SafeRelease(blob);
    fileSystem->CloseDataReader(stream);
}

} // namespace Core
