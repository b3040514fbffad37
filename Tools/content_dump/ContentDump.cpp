#include "ContentDump.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "ContentPicture.h"
#include "DumpEngine.h"

#include "Component/cu_Class.h"
#include "Component/cu_LoaderRegistry.h"
#include "Component/cu_Object.h"
#include "Component/cu_ObjectLoader.h"
#include "Component/cu_ValueSet.h"
#include "Engine/Animation/core_AnimNotifyData.h"
#include "Engine/Animation/core_AnimationData.h"
#include "Engine/Classes/core_ClassTable.h"
#include "Engine/Classes/core_EngineClass.h"
#include "Engine/Director/core_Director.h"
#include "Engine/Director/core_GameProjectFile.h"
#include "Engine/Geometry/core_Geometry.h"
#include "Engine/Level/core_IsoTiledLayer.h"
#include "Engine/Level/core_TiledMap.h"
#include "Engine/Render/core_Material.h"
#include "Engine/Render/core_MaterialParameter.h"
#include "Engine/Render/core_RenderSystem.h"
#include "Engine/Runtime/core_Global.h"
#include "Engine/Runtime/core_Root.h"
#include "Engine/Scene/core_Node.h"
#include "Engine/Scene/core_SceneManager.h"
#include "Engine/Serializer/core_FileHandlers.h"
#include "Engine/Serializer/core_MaterialLoader.h"
#include "Engine/Serializer/core_ModelLoader.h"
#include "Engine/Serializer/core_SpriteLoader.h"
#include "Engine/Text/core_FontCache.h"
#include "Engine/Scene/core_AnimationNotify.h"
#include "Engine/Visual2D/core_SpriteAnim.h"
#include "Engine/Serializer/core_ParSys2dLoader.h"
#include "Engine/Serializer/core_Ske2dLoader.h"
#include "Engine/Visual2D/core_Bone2D.h"
#include "Engine/Visual2D/core_ParticleSystem2D.h"
#include "Engine/Visual2D/core_Ske2DAnim.h"
#include "Engine/Visual2D/core_Skeleton2D.h"
#include "Engine/Visual3D/core_ParSysWrapper.h"
#include "RenderDevice/rd_RenderContext.h"
#include "RenderDevice/rd_Texture.h"
#include "Tier0/FileSystem/vfs_FileSystem.h"
#include "Tier0/FileSystem/vfs_FolderContainer.h"
#include "Tier0/Platform/util_SystemInfo.h"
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

void printNotifyRecord(const Core::SAnimNotifyData& notify, std::string& out)
{
    out += "notify " + std::to_string(notify.m_nType) + " " + quoted(notify.m_AnimName) + " ";
    appendNumbers(out, {notify.m_fTime});
    if (const auto* sound = dynamic_cast<const Core::SAnimNotifyData_Sound*>(&notify)) {
        out += " sound " + quoted(sound->m_SoundFile) + " ";
        appendNumbers(out, {sound->m_fVolume, sound->m_fPitch});
    } else if (const auto* play = dynamic_cast<const Core::SAnimNotifyData_Ske2ParPlay*>(&notify)) {
        out += " play bone " + quoted(play->m_BoneName) + " file " + quoted(play->m_ParticleFile) + " tag " +
               quoted(play->m_TagName) + " layer " + std::to_string(play->m_nLayer) +
               (play->m_bReset ? " reset" : "");
    } else if (const auto* stop = dynamic_cast<const Core::SAnimNotifyData_Ske2ParStop*>(&notify)) {
        out += " stop tag " + quoted(stop->m_TagName);
    } else if (const auto* change = dynamic_cast<const Core::SAnimNotifyData_Ske2ChgAtt*>(&notify)) {
        out += " attach bone " + quoted(change->m_BoneName) + " file " + quoted(change->m_ImageFile);
    }
    out += "\n";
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
    for (const Core::SAnimNotifyData* notify : loader.getNotifies())
        printNotifyRecord(*notify, out);
    for (const Core::Model::BBDef& billboard : loader.getBillboards()) {
        out += "billboard " + quoted(billboard.m_MaterialName) + " node " + quoted(billboard.m_NodeName) + " ";
        appendNumbers(out, {billboard.m_vOffset.x, billboard.m_vOffset.y, billboard.m_vOffset.z, billboard.m_fSize,
                            billboard.m_Colour.r, billboard.m_Colour.g, billboard.m_Colour.b, billboard.m_Colour.a});
        out += "\n";
    }
}

// XML frames store no anchor: they take the base anchor when built.
void printSpriteData(const Core::SpriteLoader& loader, std::string& out)
{
    const Math::Vector2& base = loader.getBaseAnchorPoint();
    out += "base " + quoted(loader.getBaseImage()) + " anchor ";
    appendNumbers(out, {base.x, base.y});
    out += "\n";
    for (const std::unique_ptr<Core::SpriteLoader::SAnimInfo>& anim : loader.getAnimations()) {
        out += "animation " + quoted(anim->m_Name) + " interval ";
        appendNumbers(out, {anim->m_fInterval});
        out += " length ";
        appendNumbers(out, {anim->m_fInterval * float(anim->m_FrameImages.size())});
        out += "\n";
        for (size_t i = 0; i < anim->m_FrameImages.size(); ++i) {
            const Math::Vector2& anchor = anim->m_bHasAnchors ? anim->m_FrameAnchors[i] : base;
            out += "  frame " + quoted(anim->m_FrameImages[i]) + " anchor ";
            appendNumbers(out, {anchor.x, anchor.y});
            out += "\n";
        }
    }
    for (const std::unique_ptr<Core::SAnimNotifyData>& notify : loader.getNotifies())
        printNotifyRecord(*notify, out);
}

void printSkeletonData(const Core::Ske2dLoader& loader, std::string& out)
{
    out += "animation data " +
           (loader.getAnimationData() ? quoted(loader.getAnimationData()->GetName()) : std::string("none")) + "\n";
    for (const Core::Ske2dLoader::SBone& bone : loader.getBones()) {
        out += "bone " + quoted(bone.m_Name) + " parent " + quoted(bone.m_ParentName) + " layer " +
               std::to_string(bone.m_nLayer) + " ";
        appendNumbers(out, {bone.m_fLength, bone.m_Position.x, bone.m_Position.y, bone.m_Position.z,
                            bone.m_Orientation.w, bone.m_Orientation.x, bone.m_Orientation.y, bone.m_Orientation.z,
                            bone.m_AnchorPoint.x, bone.m_AnchorPoint.y});
        if (bone.m_pAttachment)
            out += " attachment " + quoted(bone.m_pAttachment->getFileName());
        out += "\n";
    }
    for (const Core::Ske2dLoader::SAnim& anim : loader.getAnimations()) {
        out += "animation " + quoted(anim.m_Name) + " ";
        appendNumbers(out, {anim.m_fStart, anim.m_fEnd, anim.m_fSpeed});
        out += "\n";
    }
    for (const std::unique_ptr<Core::SAnimNotifyData>& notify : loader.getNotifies())
        printNotifyRecord(*notify, out);
}

// What the descriptors do not show: an animation's length, a sprite
// animation's frame anchors in frame order, a notify's time.
void printRuntimeState(const CU::Component& object, std::string& out, unsigned depth)
{
    if (const auto* animation = dynamic_cast<const Core::Animation*>(&object)) {
        indent(out, depth);
        out += "Length = ";
        appendNumbers(out, {animation->getLength()});
        out += "\n";
    }
    if (const auto* spriteAnim = dynamic_cast<const Core::SpriteAnim*>(&object)) {
        indent(out, depth);
        out += "Anchors =";
        const char* separator = " ";
        for (const Core::SpriteAnim::FRAME& frame : spriteAnim->getFrames()) {
            out += separator;
            appendNumbers(out, {frame.m_AnchorPoint.x, frame.m_AnchorPoint.y});
            separator = ", ";
        }
        out += "\n";
    }
    if (const auto* notify = dynamic_cast<const Core::AnimationNotify*>(&object)) {
        indent(out, depth);
        out += "Time = ";
        appendNumbers(out, {notify->getTime()});
        out += "\n";
    }
}

void printParticleData(const Core::ParSys2dLoader& loader, std::string& out)
{
    const Core::ParSys2dLoader::SSettings& s = loader.getSettings();
    out += "quota " + std::to_string(loader.getQuota()) + "\n";
    out += "image " + (loader.getImage() ? quoted(loader.getImage()->m_FileName) : std::string("none")) + "\n";
    out += "mode " + std::to_string(s.m_nEmitterMode) + (s.m_bAdditive ? " additive" : "") +
           (s.m_bGrouped ? " grouped" : "") + (s.m_bAutoRemove ? " auto-remove" : "") + "\n";
    const struct
    {
        const char* name;
        std::initializer_list<double> numbers;
    } lines[] = {
        {"angle", {s.m_fAngle, s.m_fAngleVar}},
        {"duration", {s.m_fDuration}},
        {"start colour", {s.m_StartColor.r, s.m_StartColor.g, s.m_StartColor.b, s.m_StartColor.a}},
        {"start colour var", {s.m_StartColorVar.r, s.m_StartColorVar.g, s.m_StartColorVar.b, s.m_StartColorVar.a}},
        {"end colour", {s.m_EndColor.r, s.m_EndColor.g, s.m_EndColor.b, s.m_EndColor.a}},
        {"end colour var", {s.m_EndColorVar.r, s.m_EndColorVar.g, s.m_EndColorVar.b, s.m_EndColorVar.a}},
        {"size", {s.m_fStartSize, s.m_fStartSizeVar, s.m_fEndSize, s.m_fEndSizeVar}},
        {"source", {s.m_SourcePos.x, s.m_SourcePos.y, s.m_PosVar.x, s.m_PosVar.y}},
        {"gravity", {s.m_Gravity.x, s.m_Gravity.y}},
        {"speed", {s.m_fSpeed, s.m_fSpeedVar}},
        {"radial accel", {s.m_fRadialAccel, s.m_fRadialAccelVar}},
        {"tangential accel", {s.m_fTangentialAccel, s.m_fTangentialAccelVar}},
        {"radius", {s.m_fStartRadius, s.m_fStartRadiusVar, s.m_fEndRadius, s.m_fEndRadiusVar}},
        {"rotate per second", {s.m_fRotatePerSecond, s.m_fRotatePerSecondVar}},
        {"life", {s.m_fLife, s.m_fLifeVar}},
        {"emission rate", {s.m_fEmissionRate}},
        {"rotation", {s.m_fRotationStart, s.m_fRotationStartVar, s.m_fRotationEnd, s.m_fRotationEndVar}},
    };
    for (const auto& line : lines) {
        out += std::string(line.name) + " ";
        appendNumbers(out, line.numbers);
        out += "\n";
    }
}

// A skeleton's bones live in a tree of its own: after its properties come
// its bones (depth-first), its animations with their notifies, and its tags.
void printSkeletonParts(Core::Skeleton2D& skeleton, std::string& out, unsigned depth)
{
    std::vector<const Core::Node*> bones;
    if (skeleton.getRootBone())
        bones.push_back(skeleton.getRootBone());
    while (!bones.empty()) {
        const Core::Node* const node = bones.back();
        bones.pop_back();
        const Core::Bone2D* const bone = dynamic_cast<const Core::Bone2D*>(node);
        if (bone) {
            const Core::Node* const parent = bone->getParentNode();
            indent(out, depth + 1);
            out += "bone " + quoted(bone->getName()) + " parent " +
                   quoted(dynamic_cast<const Core::Bone2D*>(parent) ? std::string(parent->getName()) : std::string()) +
                   " layer " + std::to_string(bone->getLayer()) + " length ";
            appendNumbers(out, {bone->getLength()});
            const Core::Entity* const attached = bone->getAttachedObject();
            if (attached && attached->getClass())
                out += " attachment " + std::string(attached->getClass()->getName()) + " " + quoted(attached->getFileName());
            out += "\n";
        }
        const std::vector<Core::Node*>& children = node->getChildNodes();
        for (auto child = children.rbegin(); child != children.rend(); ++child)
            bones.push_back(*child);
    }
    std::vector<Utils::String> names;
    skeleton.getAnimationNames(names);
    for (const Utils::String& name : names) {
        const Core::Animation* const animation = skeleton.getAnimation(name);
        indent(out, depth + 1);
        out += "animation " + quoted(name) + " ";
        appendNumbers(out, {animation->getStartTime(), animation->getEndTime(), animation->getSpeed()});
        out += "\n";
        for (const Core::AnimationNotify* notify : animation->getNotifies()) {
            indent(out, depth + 2);
            out += "notify " + std::to_string(notify->getType()) + " ";
            appendNumbers(out, {notify->getTime()});
            out += "\n";
        }
    }
    for (const Core::Skeleton2D::TagMap::value_type& tag : skeleton.getTags()) {
        indent(out, depth + 1);
        const Core::Entity* const entity = tag.second->getAttachedObject();
        out += "tag " + quoted(tag.first) + " bone " + quoted(skeleton.getTagBoneName(tag.first)) + " layer " +
               std::to_string(skeleton.getTagLayer(tag.first)) +
               (entity && entity->getClass() ? " " + std::string(entity->getClass()->getName()) : std::string()) + "\n";
    }
}

void printParticleSystem(const Core::ParticleSystem2D& system, std::string& out, unsigned depth)
{
    indent(out, depth + 1);
    out += "quota " + std::to_string(system.getQuota()) + " mode " + std::to_string(system.getEmitterMode()) +
           " blend " + std::to_string(system.getBlendType()) + (system.isPositionsFollowNode() ? " grouped" : "") +
           (system.isAutoRemove() ? " auto-remove" : "") + "\n";
    indent(out, depth + 1);
    out += "emission ";
    appendNumbers(out, {system.getAngle(), system.getAngleVar(), system.getDuration(), system.getEmissionRate(),
                        system.getLife(), system.getLifeVar()});
    out += "\n";
    indent(out, depth + 1);
    if (system.getEmitterMode() != 0) {
        out += "radius ";
        appendNumbers(out, {system.getStartRadius(), system.getStartRadiusVar(), system.getEndRadius(),
                            system.getEndRadiusVar(), system.getRotatePerSecond(), system.getRotatePerSecondVar()});
    } else {
        out += "gravity ";
        appendNumbers(out, {system.getGravity().x, system.getGravity().y, system.getSpeed(), system.getSpeedVar(),
                            system.getRadialAccel(), system.getRadialAccelVar(), system.getTangentialAccel(),
                            system.getTangentialAccelVar()});
    }
    out += "\n";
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

// A 3D level: the scene's own properties, then the nodes it places, which it
// keeps under its root node rather than as children.
void printScene(const Core::SceneManager& scene, std::string& out)
{
    PrintObjectTree(scene, out);
    for (const Core::Node* node : scene.getRootNode()->getChildNodes())
        PrintObjectTree(*node, out, 1);
}

// A 3D particle file's wrapper: its own line, the parts it starts and stops
// by name (in name order), then the node tree it wraps with each particle
// system's emitters, affectors and renderer as the system's components.
void printParticleWrapper(const Core::ParSysWrapper& wrapper, std::string& out)
{
    PrintObjectTree(wrapper, out);
    for (const Core::ParSysWrapper::NamedObjects::value_type& entry : wrapper.getNamedObjects()) {
        const CU::FClass* const descriptor = entry.second->getClass();
        out += "  named " + quoted(entry.first) + " " + (descriptor ? std::string(descriptor->getName()) : "?") + "\n";
    }
    if (const Core::Node* const node = wrapper.getWrapperNode())
        PrintObjectTree(*node, out, 1);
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
    printRuntimeState(object, out, depth + 1);
    if (auto* const skeleton = dynamic_cast<Core::Skeleton2D*>(mutableObject))
        printSkeletonParts(*skeleton, out, depth);
    if (const auto* const particles = dynamic_cast<const Core::ParticleSystem2D*>(&object))
        printParticleSystem(*particles, out, depth);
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
    if (const auto* sprite = dynamic_cast<const Core::SpriteLoader*>(&loader))
        return printSpriteData(*sprite, out);
    if (const auto* skeleton = dynamic_cast<const Core::Ske2dLoader*>(&loader))
        return printSkeletonData(*skeleton, out);
    if (const auto* particles = dynamic_cast<const Core::ParSys2dLoader*>(&loader))
        return printParticleData(*particles, out);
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
        // The root registers the engine classes; the engine reads files through its file system.
        Core::Root::getInstance()->pFileSystem = Vfs::FileSystem::getInstance();
        Core::RegisterFileHandlers();
        return true;
    }();
    (void)s_bEngineReady;
    Vfs::FileSystem::getInstance()->Mount(Vfs::FolderContainer::Create(Utils::String(bundleFolder)));
}

void PrintClassTable(std::string& out)
{
    const CU::FClass* const* const table = Core::GetClassTable();
    for (u32 i = 0; i < Core::CLASS_TABLE_SIZE; ++i)
        out += std::to_string(i) + " " + (table[i] ? table[i]->getName().c_str() : "(none)") + "\n";
}

namespace {

// The engine's main view for the length of a project dump: a render system
// on the root's render context, bound to the director, which the layout
// choice resizes. The director, the global table, the device type, the
// project and the custom font names are put back afterwards.
class MainViewScope
{
public:
    MainViewScope()
        : m_pSavedCurrent(Core::__PTR_GLOBAL->pCurrentRenderSystem), m_pSavedCamera(Core::__PTR_GLOBAL->pUICamera),
          m_nSavedDeviceType(Utils::SystemInfo::getInstance()->GetDeviceType())
    {
        Rd::RenderContext* const context = Core::Root::getInstance()->pDefaultRenderContext;
        if (!context)
            return;
        m_pSystem = Core::RenderSystem::Create();
        context->AddRef();
        m_pSystem->SetRenderContext(context);
        Core::Director::getInstance()->SetRenderContext(m_pSystem);
    }
    ~MainViewScope()
    {
        Core::GameProjectFile::getInstance()->Clear();
        Core::FontCache::getInstance()->ReleaseAll();
        Core::Director::getInstance()->Unbind();
        Utils::SafeRelease(m_pSystem);
        Core::__PTR_GLOBAL->pCurrentRenderSystem = m_pSavedCurrent;
        Core::__PTR_GLOBAL->pUICamera = m_pSavedCamera;
        Utils::SystemInfo::getInstance()->SetDeviceType(m_nSavedDeviceType);
    }
    MainViewScope(const MainViewScope&) = delete;
    MainViewScope& operator=(const MainViewScope&) = delete;

private:
    Core::RenderSystem* m_pSystem = nullptr;
    Core::RenderSystem* m_pSavedCurrent;
    Core::Camera* m_pSavedCamera;
    u32 m_nSavedDeviceType;
};

void appendColour(std::string& out, const Math::ColourValue& colour)
{
    appendNumbers(out, {colour.r, colour.g, colour.b, colour.a});
}

} // namespace

bool IsProjectFile(const std::string& fileName)
{
    return Utils::String(fileName).Extension() == "proj";
}

bool DumpProject(const std::string& fileName, std::string& out)
{
    const MainViewScope view;
    std::vector<Utils::String> fontsBefore;
    Core::FontCache::getInstance()->GetFontNames(fontsBefore);
    Core::GameProjectFile* const project = Core::GameProjectFile::getInstance();
    const u32 nResult = project->Load(Utils::String(fileName));
    out += "project " + quoted(fileName) + " " + std::to_string(nResult) + "\n";
    if (nResult != 0)
        return false;

    out += "layout " + quoted(project->GetLayoutName()) + "\n";
    out += "device " + std::to_string(Utils::SystemInfo::getInstance()->GetDeviceType()) + "\n";
    const Utils::Dim<int>& size = project->GetViewSize();
    out += "view " + std::to_string(size.width) + " " + std::to_string(size.height) + "\n";
    if (const Rd::RenderContext* const context = Core::Root::getInstance()->pDefaultRenderContext) {
        const Utils::Dim<int>& window = context->GetParameters().WindowSize;
        out += "viewport " + std::to_string(window.width) + " " + std::to_string(window.height) + "\n";
    }
    for (const Core::GameProjectFile::SceneMap::value_type& scene : project->GetScenes()) {
        out += "scene " + quoted(scene.first) + "\n";
        out += "  color ";
        appendColour(out, scene.second->m_Colour);
        out += "\n  level " + quoted(scene.second->m_Level) + "\n";
        for (const std::pair<const Utils::String, Utils::String>& window : scene.second->m_Windows)
            out += "  window " + quoted(window.first) + " " + quoted(window.second) + "\n";
    }
    std::vector<Utils::String> fontsAfter;
    Core::FontCache::getInstance()->GetFontNames(fontsAfter);
    out += "fonts";
    for (const Utils::String& font : fontsAfter)
        if (std::find(fontsBefore.begin(), fontsBefore.end(), font) == fontsBefore.end())
            out += " " + quoted(font);
    out += "\n";
    return true;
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
        else if (const Core::ParSysWrapper* const wrapper = dynamic_cast<Core::ParSysWrapper*>(instance))
            printParticleWrapper(*wrapper, out);
        else if (const Core::SceneManager* const scene = dynamic_cast<Core::SceneManager*>(instance))
            printScene(*scene, out);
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
    if (arguments.size() == 1 && arguments[0] == "--classes") {
        Core::Root::getInstance();
        PrintClassTable(out);
        return 0;
    }
    bool bRecords = false;
    std::string bundle;
    std::string fileName;
    std::string picture;
    std::string project;
    for (size_t i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == "--records") {
            bRecords = true;
        } else if (arguments[i] == "--bundle" && i + 1 < arguments.size()) {
            bundle = arguments[++i];
        } else if (arguments[i] == "--png" && i + 1 < arguments.size()) {
            picture = arguments[++i];
        } else if (arguments[i] == "--project" && i + 1 < arguments.size()) {
            project = arguments[++i];
        } else if (fileName.empty() && !arguments[i].empty() && arguments[i][0] != '-') {
            fileName = arguments[i];
        } else {
            fileName.clear();
            break;
        }
    }
    if (fileName.empty() || (bRecords && !picture.empty())) {
        error += "usage: content_dump [--bundle <folder>] [--records] <file>\n"
                 "       content_dump [--bundle <folder>] --png <picture.png> [--project <file>] <window or map>\n"
                 "       content_dump --classes\n"
                 "  <file> is a name inside the bundle folder (default $ENGINE_BUNDLE_DIR, else .);\n"
                 "  a project file (\".proj\") prints its layout choice, scenes, windows and fonts;\n"
                 "  --png draws a window (\"<scene>~<window>\" or its \".wnd\" file) with its scene's\n"
                 "  layout, or a whole level map (\".tmap\"), into the picture\n";
        return 1;
    }
    if (bundle.empty()) {
        const char* const fromEnvironment = std::getenv("ENGINE_BUNDLE_DIR");
        bundle = fromEnvironment && *fromEnvironment ? fromEnvironment : ".";
    }
    SetUp(bundle);
    if (!picture.empty()) {
        std::string result;
        const bool bDrawn = RenderPicture(bundle, fileName, project, picture, result);
        (bDrawn ? out : error) += result;
        return bDrawn ? 0 : 2;
    }
    std::string dump;
    bool bPrinted = false;
    {
        const DumpEngine engine(bundle);
        bPrinted = IsProjectFile(fileName) ? DumpProject(fileName, dump) : DumpFile(fileName, bRecords, dump);
    }
    (bPrinted ? out : error) += dump;
    return bPrinted ? 0 : 2;
}

} // namespace ContentDump
