#include "ContentDump.h"

#include <cstdio>
#include <cstdlib>

#include "Component/cu_Class.h"
#include "Component/cu_LoaderRegistry.h"
#include "Component/cu_Object.h"
#include "Component/cu_ObjectLoader.h"
#include "Component/cu_ValueSet.h"
#include "Engine/Animation/core_AnimNotifyData.h"
#include "Engine/Animation/core_AnimationData.h"
#include "Engine/Classes/core_EngineClass.h"
#include "Engine/Geometry/core_Geometry.h"
#include "Engine/Level/core_IsoTiledLayer.h"
#include "Engine/Level/core_TiledMap.h"
#include "Engine/Render/core_Material.h"
#include "Engine/Render/core_MaterialParameter.h"
#include "Engine/Scene/core_Node.h"
#include "Engine/Serializer/core_FileHandlers.h"
#include "Engine/Serializer/core_MaterialLoader.h"
#include "Engine/Serializer/core_ModelLoader.h"
#include "RenderDevice/rd_Texture.h"
#include "Tier0/FileSystem/vfs_FileSystem.h"
#include "Tier0/FileSystem/vfs_FolderContainer.h"
#include "Tier0/Utils/util_Debug.h"

namespace ContentDump {

namespace {

void appendNumbers(std::string& out, std::initializer_list<double> numbers)
{
    bool bFirst = true;
    for (const double number : numbers) {
        char text[32];
        std::snprintf(text, sizeof(text), "%g", number);
        if (!bFirst)
            out += ' ';
        out += text;
        bFirst = false;
    }
}

template <class T> const T& payload(const CU::IValue& value)
{
    return *value.as<T>();
}

void indent(std::string& out, unsigned depth)
{
    out.append(2 * size_t(depth), ' ');
}

std::string quoted(const std::string& text)
{
    return "\"" + text + "\"";
}

// The object's name through its class's "Name" property; empty without one.
std::string objectName(const CU::Component& object)
{
    const CU::FClass* const descriptor = object.getClass();
    const CU::TProperty<Utils::String>* const name = descriptor ? descriptor->findProperty<Utils::String>("Name") : nullptr;
    return name ? std::string(name->getValue(const_cast<CU::Component*>(&object))) : std::string();
}

// Engine messages go to the error stream, so the dump stays clean.
class ErrorStreamDevice : public Utils::OutputDevice
{
public:
    void Log(const char* text) override { write(text); }
    void LogWarning(const char* text) override { write(text); }
    void Error(const char* text) override { write(text); }

private:
    static void write(const char* text)
    {
        std::fputs(text, stderr);
        std::fputc('\n', stderr);
    }
};

std::string hex(u32 value)
{
    char text[16];
    std::snprintf(text, sizeof(text), "0x%X", value);
    return text;
}

std::string textureName(const Rd::Texture* texture)
{
    return texture ? quoted(texture->GetName()) : std::string("none");
}

void printMaterialData(const Core::MaterialLoader& loader, std::string& out)
{
    out += "material " + quoted(loader.getEffectName()) + " flags " + hex(loader.getEffectFlags()) + " blend " +
           std::to_string(loader.getBlendMode()) + " cull " + (loader.getCullMode() ? "true" : "false") +
           " address " + std::to_string(loader.getAddressMode()) + "\n";
    for (const Core::MaterialLoader::SMatParam& param : loader.getParameters()) {
        out += "  param " + quoted(param.m_Name) + " " + std::to_string(param.m_nType) + " = ";
        if (param.m_nType == Core::MaterialLoader::PARAM_FLOAT)
            appendNumbers(out, {param.m_afValue[0]});
        else if (param.m_nType == Core::MaterialLoader::PARAM_VECTOR4 || param.m_nType == Core::MaterialLoader::PARAM_COLOUR)
            appendNumbers(out, {param.m_afValue[0], param.m_afValue[1], param.m_afValue[2], param.m_afValue[3]});
        else if (param.m_nType == Core::MaterialLoader::PARAM_TEXTURE)
            out += textureName(param.m_pTexture);
        out += "\n";
    }
    for (const Core::MaterialLoader::SMatAnim& anim : loader.getAnimations()) {
        out += "  anim " + std::to_string(anim.m_nType) + " = ";
        appendNumbers(out, {anim.m_afValue[0], anim.m_afValue[1], anim.m_afValue[2]});
        out += "\n";
    }
}

void printModelData(const Core::ModelLoader& loader, std::string& out)
{
    out += "geometry " + (loader.getGeometry() ? quoted(loader.getGeometry()->GetName()) : std::string("none")) + "\n";
    const Core::Model::MaterialLists& lists = loader.getMaterialLists();
    for (size_t m = 0; m < lists.size(); ++m) {
        out += "materials " + std::to_string(m) + ":";
        for (const Utils::String& name : lists[m])
            out += " " + quoted(name);
        out += "\n";
    }
    out += "animation data " +
           (loader.getAnimationData() ? quoted(loader.getAnimationData()->GetName()) : std::string("none")) + "\n";
    for (const Core::ModelLoader::SAnimData& anim : loader.getAnimations()) {
        out += "animation " + quoted(anim.m_Name) + " ";
        appendNumbers(out, {anim.m_fStartTime, anim.m_fEndTime, anim.m_fSpeed});
        out += "\n";
    }
    for (const Core::ModelLoader::SDummyData& dummy : loader.getDummies())
        out += "dummy " + quoted(dummy.m_Name) + " node " + quoted(dummy.m_NodeName) + " file " + quoted(dummy.m_File) + "\n";
    for (const Core::SAnimNotifyData* notify : loader.getNotifies()) {
        out += "notify " + std::to_string(notify->m_nType) + " " + quoted(notify->m_AnimName) + " ";
        appendNumbers(out, {notify->m_fTime});
        if (const auto* sound = dynamic_cast<const Core::SAnimNotifyData_Sound*>(notify)) {
            out += " sound " + quoted(sound->m_SoundFile) + " ";
            appendNumbers(out, {sound->m_fVolume, sound->m_fPitch});
        }
        out += "\n";
    }
    for (const Core::Model::BBDef& billboard : loader.getBillboards()) {
        out += "billboard " + quoted(billboard.m_MaterialName) + " node " + quoted(billboard.m_NodeName) + " ";
        appendNumbers(out, {billboard.m_vOffset.x, billboard.m_vOffset.y, billboard.m_vOffset.z, billboard.m_fSize,
                            billboard.m_Colour.r, billboard.m_Colour.g, billboard.m_Colour.b, billboard.m_Colour.a});
        out += "\n";
    }
}

// A material is a plain component: its effect, settings and parameter values.
void printMaterial(const Core::Material& material, std::string& out)
{
    out += "Core.Material " + quoted(material.GetName()) + "\n";
    out += "  EffectFlags = " + hex(material.GetEffectFlags()) + "\n";
    out += "  BlendMode = " + std::to_string(material.GetBlendMode()) + "\n";
    out += std::string("  TwoSided = ") + (material.IsTwoSided() ? "true" : "false") + "\n";
    out += "  AddressMode = " + std::to_string(material.GetAddressMode()) + "\n";
    for (const Core::Material::ParameterMap::value_type& entry : material.GetParameters()) {
        out += "  " + entry.first + " = ";
        const Core::MaterialParameter* const parameter = entry.second;
        if (const auto* number = dynamic_cast<const Core::Parameter_UserDataFloat*>(parameter)) {
            appendNumbers(out, {number->m_Value});
        } else if (const auto* vector = dynamic_cast<const Core::Parameter_UserDataVector4*>(parameter)) {
            appendNumbers(out, {vector->m_Value.x, vector->m_Value.y, vector->m_Value.z, vector->m_Value.w});
        } else if (const auto* colour = dynamic_cast<const Core::Parameter_UserDataColor*>(parameter)) {
            appendNumbers(out, {colour->m_Value.r, colour->m_Value.g, colour->m_Value.b, colour->m_Value.a});
        } else if (const auto* texture = dynamic_cast<const Core::Parameter_UserDataTexture*>(parameter)) {
            out += textureName(texture->GetTexture());
        } else if (const auto* panner = dynamic_cast<const Core::Parameter_UVPanner*>(parameter)) {
            out += "panner ";
            appendNumbers(out, {panner->m_fSpeedU, panner->m_fSpeedV});
        } else if (const auto* rotator = dynamic_cast<const Core::Parameter_UVRotator*>(parameter)) {
            out += "rotator ";
            appendNumbers(out, {rotator->m_fCenterU, rotator->m_fCenterV, rotator->m_fSpeed});
        } else {
            out += "?";
        }
        out += "\n";
    }
}

// A layer's own lines, then the nodes under its root node (the isometric
// background node left out), each as an object tree.
void printLayer(const Core::TiledMapLayer& layer, const std::string& heading, std::string& out)
{
    out += "  " + heading + " " + quoted(layer.getName()) + " " +
           (layer.getClass() ? std::string(layer.getClass()->getName()) : std::string("?")) + "\n";
    out += "    ParallaxRatio = ";
    appendNumbers(out, {layer.getParallaxRatio().x, layer.getParallaxRatio().y});
    out += "\n";
    if (const auto* const iso = dynamic_cast<const Core::IsoTiledLayer*>(&layer)) {
        out += "    grid ";
        appendNumbers(out, {double(iso->getMapSize().width), double(iso->getMapSize().height)});
        out += " tile ";
        appendNumbers(out, {double(iso->getTileSize().width), double(iso->getTileSize().height)});
        out += " centre ";
        appendNumbers(out, {double(iso->getGridCentre().x), double(iso->getGridCentre().y)});
        out += " offset ";
        appendNumbers(out, {double(iso->getMapOffset().x), double(iso->getMapOffset().y)});
        out += "\n";
        const int width = iso->getMapSize().width;
        for (int row = 0; row < iso->getMapSize().height; ++row) {
            out += "    cells";
            for (int column = 0; column < width; ++column)
                out += " " + std::to_string(iso->getCells()[size_t(row) * size_t(width) + size_t(column)].m_nProperty);
            out += "\n";
        }
    }
    for (const Core::Node* node : layer.getRootNode()->getChildNodes()) {
        const auto* const iso = dynamic_cast<const Core::IsoTiledLayer*>(&layer);
        if (!iso || node != iso->getBackgroundNode())
            PrintObjectTree(*node, out, 2);
    }
}

// A map: its own properties, then its layers in drawing order with their
// content and cells, the default layer last.
void printTiledMap(const Core::TiledMap& map, std::string& out)
{
    PrintObjectTree(map, out);
    for (u32 i = 0; i < map.getLayerCount(); ++i)
        printLayer(*map.getLayer(i), "layer " + std::to_string(i), out);
    printLayer(*map.getDefaultLayer(), "default layer", out);
}

} // namespace

std::string FormatValue(const CU::IValue& value)
{
    std::string out;
    switch (value.getType()) {
    case CU::VT_STRING: return quoted(payload<Utils::String>(value));
    case CU::VT_BOOL: return payload<bool>(value) ? "true" : "false";
    case CU::VT_FLOAT: appendNumbers(out, {payload<float>(value)}); break;
    case CU::VT_DOUBLE: appendNumbers(out, {payload<double>(value)}); break;
    // Integers exactly (%g would round class ids and large counts).
    case CU::VT_U8: out = std::to_string(payload<u8>(value)); break;
    case CU::VT_I8: out = std::to_string(payload<i8>(value)); break;
    case CU::VT_U16: out = std::to_string(payload<u16>(value)); break;
    case CU::VT_I16: out = std::to_string(payload<i16>(value)); break;
    case CU::VT_U32: out = std::to_string(payload<u32>(value)); break;
    case CU::VT_I32: out = std::to_string(payload<i32>(value)); break;
    case CU::VT_U64: out = std::to_string(payload<u64>(value)); break;
    case CU::VT_I64: out = std::to_string(payload<i64>(value)); break;
    case CU::VT_VECTOR2: { const Math::Vector2& v = payload<Math::Vector2>(value); appendNumbers(out, {v.x, v.y}); break; }
    case CU::VT_VECTOR3: { const Math::Vector3& v = payload<Math::Vector3>(value); appendNumbers(out, {v.x, v.y, v.z}); break; }
    case CU::VT_VECTOR4: { const Math::Vector4& v = payload<Math::Vector4>(value); appendNumbers(out, {v.x, v.y, v.z, v.w}); break; }
    case CU::VT_QUATERNION: { const Math::Quaternion& q = payload<Math::Quaternion>(value); appendNumbers(out, {q.w, q.x, q.y, q.z}); break; }
    case CU::VT_COLOUR: { const Math::ColourValue& c = payload<Math::ColourValue>(value); appendNumbers(out, {c.r, c.g, c.b, c.a}); break; }
    case CU::VT_MATRIX3: {
        const Math::Matrix3& m = payload<Math::Matrix3>(value);
        for (int row = 0; row < 3; ++row) {
            if (row)
                out += ' ';
            appendNumbers(out, {m.m[row][0], m.m[row][1], m.m[row][2]});
        }
        break;
    }
    case CU::VT_MATRIX4: {
        const Math::Matrix4& m = payload<Math::Matrix4>(value);
        for (int row = 0; row < 4; ++row) {
            if (row)
                out += ' ';
            appendNumbers(out, {m.m[row][0], m.m[row][1], m.m[row][2], m.m[row][3]});
        }
        break;
    }
    case CU::VT_URECT_INT: { const auto& r = payload<Utils::URect<int>>(value); appendNumbers(out, {double(r.left), double(r.top), double(r.right), double(r.bottom)}); break; }
    case CU::VT_URECT_FLOAT: { const auto& r = payload<Utils::URect<float>>(value); appendNumbers(out, {r.left, r.top, r.right, r.bottom}); break; }
    case CU::VT_RECT_INT: { const auto& r = payload<Utils::Rect<int>>(value); appendNumbers(out, {double(r.x), double(r.y), double(r.width), double(r.height)}); break; }
    case CU::VT_RECT_FLOAT: { const auto& r = payload<Utils::Rect<float>>(value); appendNumbers(out, {r.x, r.y, r.width, r.height}); break; }
    case CU::VT_DIM_INT: { const auto& d = payload<Utils::Dim<int>>(value); appendNumbers(out, {double(d.width), double(d.height)}); break; }
    case CU::VT_DIM_FLOAT: { const auto& d = payload<Utils::Dim<float>>(value); appendNumbers(out, {d.width, d.height}); break; }
    case CU::VT_POINT_INT: { const auto& p = payload<Utils::Point<int>>(value); appendNumbers(out, {double(p.x), double(p.y)}); break; }
    case CU::VT_POINT_FLOAT: { const auto& p = payload<Utils::Point<float>>(value); appendNumbers(out, {p.x, p.y}); break; }
    default: out = "?"; break;
    }
    return out;
}

void PrintObjectTree(const CU::Component& object, std::string& out, unsigned depth)
{
    CU::Component* const mutableObject = const_cast<CU::Component*>(&object); // getters take the component
    const CU::FClass* const descriptor = object.getClass();
    indent(out, depth);
    out += (descriptor ? std::string(descriptor->getName()) : std::string("?")) + " " + quoted(objectName(object)) + "\n";
    if (descriptor) {
        for (const Utils::String& key : descriptor->getPropertyKeys()) {
            const CU::IProperty* const property = descriptor->findProperty(key);
            CU::IValue* const value = property ? property->createValue(mutableObject) : nullptr;
            if (!value)
                continue;
            indent(out, depth + 1);
            out += std::string(key) + " = " + FormatValue(*value) + "\n";
            delete value;
        }
    }
    const CU::Object* const container = dynamic_cast<const CU::Object*>(&object);
    if (!container)
        return;
    for (const CU::Component* component : container->getComponents())
        PrintObjectTree(*component, out, depth + 1);
    for (const CU::Component* child : container->getChildren())
        PrintObjectTree(*child, out, depth + 1);
}

void PrintRecords(const CU::IObjectLoader& loader, std::string& out)
{
    // Formats without object records print what they keep, as read.
    if (const auto* material = dynamic_cast<const Core::MaterialLoader*>(&loader))
        return printMaterialData(*material, out);
    if (const auto* model = dynamic_cast<const Core::ModelLoader*>(&loader))
        return printModelData(*model, out);
    for (const CU::IObjectLoader::RecordMap::value_type& entry : loader.getRecords()) {
        const CU::Component::CreateData& record = *entry.second;
        out += "record " + std::to_string(entry.first) + " " + quoted(record.m_ClassName) + "\n";
        if (record.m_pValues)
            for (const CU::IValue* value : record.m_pValues->values())
                out += "  " + std::string(value->getName()) + " = " + FormatValue(*value) + "\n";
        if (record.m_nExtraSize > 0)
            out += "  extra " + std::to_string(record.m_nExtraSize) + " bytes\n";
    }
    for (const CU::IObjectLoader::ObjectBind& bind : loader.getBinds()) {
        const std::string kind = bind.m_nKind == CU::IObjectLoader::BIND_CHILD       ? "child"
                                 : bind.m_nKind == CU::IObjectLoader::BIND_COMPONENT ? "component"
                                                                                     : std::to_string(bind.m_nKind);
        out += "bind " + std::to_string(bind.m_nObjectId) + " " + std::to_string(bind.m_nParentId) + " " + kind + "\n";
    }
}

void SetUp(const std::string& bundleFolder)
{
    static ErrorStreamDevice s_ErrorStream;
    static const bool s_bEngineReady = [] {
        Utils::OutputDeviceManager::getInstance()->AddDevice(&s_ErrorStream);
        Core::RegisterEngineClasses();
        Core::RegisterFileHandlers();
        return true;
    }();
    (void)s_bEngineReady;
    Vfs::FileSystem::getInstance()->Mount(Vfs::FolderContainer::Create(Utils::String(bundleFolder)));
}

bool DumpFile(const std::string& fileName, bool bRecords, std::string& out)
{
    CU::IObjectLoader* const loader = CU::LoaderRegistry::getInstance()->Load(Utils::String(fileName));
    if (!loader) {
        out += "content_dump: no loader for [" + fileName + "]\n";
        return false;
    }
    bool bPrinted = true;
    if (bRecords) {
        PrintRecords(*loader, out);
    } else if (CU::Component* const instance = loader->createInstance()) {
        if (const Core::Material* const material = dynamic_cast<Core::Material*>(instance))
            printMaterial(*material, out);
        else if (const Core::TiledMap* const map = dynamic_cast<Core::TiledMap*>(instance))
            printTiledMap(*map, out);
        else
            PrintObjectTree(*instance, out);
        instance->Release();
    } else {
        out += "content_dump: [" + fileName + "] makes no object\n";
        bPrinted = false;
    }
    loader->Release();
    return bPrinted;
}

int Run(const std::vector<std::string>& arguments, std::string& out, std::string& error)
{
    bool bRecords = false;
    std::string bundle;
    std::string fileName;
    for (size_t i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == "--records") {
            bRecords = true;
        } else if (arguments[i] == "--bundle" && i + 1 < arguments.size()) {
            bundle = arguments[++i];
        } else if (fileName.empty() && !arguments[i].empty() && arguments[i][0] != '-') {
            fileName = arguments[i];
        } else {
            fileName.clear();
            break;
        }
    }
    if (fileName.empty()) {
        error += "usage: content_dump [--bundle <folder>] [--records] <file>\n"
                 "  <file> is a name inside the bundle folder (default $ENGINE_BUNDLE_DIR, else .)\n";
        return 1;
    }
    if (bundle.empty()) {
        const char* const fromEnvironment = std::getenv("ENGINE_BUNDLE_DIR");
        bundle = fromEnvironment && *fromEnvironment ? fromEnvironment : ".";
    }
    SetUp(bundle);
    std::string dump;
    const bool bPrinted = DumpFile(fileName, bRecords, dump);
    (bPrinted ? out : error) += dump;
    return bPrinted ? 0 : 2;
}

} // namespace ContentDump
