// The conversion of the older game-object records into current ones: visual
// objects placed directly in a game object get nodes of their own, old user-
// interface objects become their current classes, render types, text effects
// and hit areas become components, and cutscene commands get one class each.
// Files of these versions always carry the values read here; a record that
// lacks one (or holds it in another type) is left unconverted with a logged
// line, and the rest of the file is converted as usual.
#include <algorithm>
#include <climits>
#include <cmath>
#include <set>

#include "Component/cu_Class.h"
#include "Component/cu_ComponentService.h"
#include "Component/cu_ValueSet.h"
#include "Engine/RenderResources/core_RenderResources.h"
#include "Engine/Serializer/core_GameObjLoader.h"
#include "Engine/Serializer/core_LegacyCategoryClasses.h"
#include "Engine/Serializer/core_NameToObjId.h"
#include "RenderDevice/rd_Texture.h"
#include "Tier0/Math/math_ColourValue.h"
#include "Tier0/Math/math_Quaternion.h"
#include "Tier0/Math/math_Vector4.h"
#include "Tier0/Utils/util_Debug.h"
#include "Tier0/Utils/util_Rect.h"

namespace Core {

namespace {

typedef CU::Component::CreateData Record;

const float DEGREES_TO_RADIANS = 0.017453292f;
const u32 CATEGORY_PLAY_SOUND = 0;
const u32 CATEGORY_STOP_SOUND = 1;
const u32 CATEGORY_VISIBLE = 2;

const char* const NODE = "Core.Node";
const char* const SPRITE = "Core.Sprite";
const char* const TEXT_LABEL = "Core.TextLabel";
const char* const SEQUENCE = "Core.CutSceneSequence";
const char* const TRACK = "Core.CutSceneTrack";
const char* const COMMAND = "Core.CsCommandArgs";
const char* const RESPONDER = "Core.FuiResponder";
const char* const OLD_IMAGE = "Core.FuiImage";
const char* const OLD_PROGRESS_BAR = "Core.FuiProgressBar";
const char* const OLD_TEXT_LABEL = "Core.FuiTextLabel";

// Old classes no longer registered, by the hash of their names.
struct RetiredClass
{
    const char* m_szIdName; // the name its stored class id hashes
    const char* m_szClass;  // the class name the record gets
};
const RetiredClass RETIRED_CLASSES[] = {
    {"Core.FuiImage", "Core.FuiImage"},
    {"Core.FuiProgressBar", "Core.FuiProgressBar"},
    {"Core.FuiRenderToTexture", "Core.FuiRenderToTexture"},
    {"Core.FuiTextLabel", "Core.FuiTextLabel"},
    {"Core.ISkeleton2D", "Core.Skeleton2D"},
};

const char* TypeName(const u32*) { return "u32"; }
const char* TypeName(const float*) { return "float"; }
const char* TypeName(const Utils::String*) { return "String"; }
const char* TypeName(const Math::Vector2*) { return "Vector2"; }
const char* TypeName(const Math::ColourValue*) { return "ColourValue"; }
const char* TypeName(const Utils::URect<int>*) { return "URect"; }

class LegacyConversion
{
public:
    LegacyConversion(GameObjLoader& loader, NameToObjId& names) : m_Loader(loader), m_Names(names) {}

    void nameClasses();
    void markTextureAreas();
    void gatherSoundCommands();
    void setTrackTargets();
    void putEntitiesUnderNodes();
    void addMaterialsOfSpritesAndLabels();
    void convertImages();
    void convertProgressBars();
    void addEffectsOf(const char* className);
    void convertTextLabels();
    void convertButtons();
    void nameCommandClasses();

private:
    enum NodeKind
    {
        ENTITY_NODE, // an entity placed in the game object by itself
        OLD_KIND_NODE // an image, progress bar or text label of the user-interface kind
    };

    // The stored values a node split takes from the record it splits.
    struct NodeValues
    {
        Utils::String m_Name;
        bool m_bInitVisible = true;
        Math::Vector3 m_Position = Math::Vector3::ZERO;
        Math::Quaternion m_Orientation = Math::Quaternion::IDENTITY;
        Math::Vector3 m_Scale = Math::Vector3::UNIT_SCALE;
    };

    // The value of that key when it is there with type T; otherwise a logged
    // line and false (the caller leaves the record unconverted).
    template <class T> bool required(const Record& record, const char* key, T& out) const
    {
        const CU::IValue* const stored = record.m_pValues ? record.m_pValues->findValue(key) : nullptr;
        const T* const typed = stored ? stored->as<T>() : nullptr;
        if (typed) {
            out = *typed;
            return true;
        }
        Utils::LogError("Converting GameObj file [%s]: object %u (%s) %s \"%s\" (a %s); left unconverted.",
                        m_Loader.getFileName().c_str(), record.m_nObjectId, record.m_ClassName.c_str(),
                        stored ? "holds another type in" : "lacks the value", key, TypeName(typed));
        return false;
    }
    // The value when it is there with type T; absent or of another type: null.
    template <class T> static const T* optional(const Record& record, const char* key)
    {
        return record.m_pValues ? record.m_pValues->find<T>(key) : nullptr;
    }
    template <class T> static void append(Record& record, const char* key, const T& value)
    {
        if (!record.m_pValues)
            record.m_pValues = new CU::IValueSet();
        record.m_pValues->add<T>(Utils::String(key), value);
    }

    u32 drawId() { return m_Names.m_nNextId++; }
    // A new record with an id from the counter; null (logged) when the id is
    // filed already, which the readers' name map never allows.
    Record* newRecord(const char* className);
    void bind(u32 objectId, u32 parentId, u32 kind) { m_Loader.setBind(objectId, parentId, kind); }
    std::vector<Record*> recordsOf(const char* className) const;
    std::vector<Record*> childrenOf(u32 objectId) const;

    bool readNodeValues(const Record& record, NodeKind kind, NodeValues& values) const;
    // Gives the record a node under its id; what the record held moves to a
    // new id as the node's component, and record then points at it. False
    // (nothing changed) only when the new id is taken, which the readers'
    // name map never allows.
    bool splitNode(Record*& record, const NodeValues& values, u32& nodeId);
    bool readSplitOrSkip(Record*& record, NodeKind kind, u32& nodeId);
    static void setInitVisible(Record& record);
    void addRenderMaterial(Record& record);
    void addTextEffect(const Record& source, u32 targetId);
    void markVisibilityCommands(const Utils::String& entityName);

    GameObjLoader& m_Loader;
    NameToObjId& m_Names;
    std::set<const Record*> m_Deleted; // emptied tracks: no longer anyone's child
};

Record* LegacyConversion::newRecord(const char* className)
{
    const u32 id = drawId();
    Record* const record = m_Loader.addRecord(id, Utils::String(className), new CU::IValueSet());
    if (!record)
        Utils::LogError("Converting GameObj file [%s]: new object id %u is taken already.", m_Loader.getFileName().c_str(),
                        id);
    return record;
}

std::vector<Record*> LegacyConversion::recordsOf(const char* className) const
{
    std::vector<Record*> records;
    m_Loader.findRecordsByClass(Utils::String(className), records);
    return records;
}

std::vector<Record*> LegacyConversion::childrenOf(u32 objectId) const
{
    std::vector<Record*> children;
    m_Loader.getChildRecords(objectId, children);
    children.erase(std::remove_if(children.begin(), children.end(), [this](Record* child) { return m_Deleted.count(child) != 0; }),
                   children.end());
    return children;
}

// Step: class names from the stored class ids; the file's root is a game object.
void LegacyConversion::nameClasses()
{
    const CU::ComponentService* const service = CU::ComponentService::getInstance();
    for (const GameObjLoader::RecordMap::value_type& entry : m_Loader.getRecords()) {
        Record* const record = entry.second;
        u32 classId = 0;
        if (required(*record, "ClassID", classId)) {
            if (const CU::FClass* const descriptor = service->FindClass(classId)) {
                record->m_ClassName = descriptor->getName();
            } else {
                for (const RetiredClass& retired : RETIRED_CLASSES) {
                    if (CU::FClass::hashName(Utils::String(retired.m_szIdName)) == classId) {
                        record->m_ClassName = retired.m_szClass;
                        break;
                    }
                }
            }
        }
        if (record->m_nObjectId == 0)
            record->m_ClassName = "Core.GameObject";
    }
}

// Step: a "tex" sprite whose area is the whole texture marks the area edited.
void LegacyConversion::markTextureAreas()
{
    for (Record* const sprite : recordsOf(SPRITE)) {
        Utils::String fileName;
        if (!required(*sprite, "FileName", fileName) || fileName.Extension('.') != "tex")
            continue;
        Utils::URect<int> area;
        if (!required(*sprite, "TextureArea", area))
            continue;
        Rd::Texture* const texture = LoadTexture(fileName, true);
        if (!texture)
            continue;
        const bool atOrigin = area.left == 0 && area.top == 0;
        const bool wholeImage = (area.right == 0 && area.bottom == 0) ||
                                (i64(area.right) == i64(texture->GetWidth()) && i64(area.bottom) == i64(texture->GetHeight()));
        if (atOrigin && wholeImage)
            append<bool>(*sprite, "EditTxArea", true);
        texture->Release();
    }
}

// Step: the sound commands of a sequence's tracks move to one new track of
// the sequence; tracks left with nothing go.
void LegacyConversion::gatherSoundCommands()
{
    const u32 commandClassId = CU::FClass::hashName(Utils::String(COMMAND));
    const u32 trackClassId = CU::FClass::hashName(Utils::String(TRACK));
    std::vector<Record*> emptied;
    for (Record* const sequence : recordsOf(SEQUENCE)) {
        std::vector<Record*> gathered;
        for (Record* const track : childrenOf(sequence->m_nObjectId)) {
            const std::vector<Record*> commands = childrenOf(track->m_nObjectId);
            size_t taken = 0;
            for (Record* const command : commands) {
                u32 classId = 0;
                u32 category = 0;
                if (!required(*command, "ClassID", classId) || classId != commandClassId ||
                    !required(*command, "CmdCategory", category))
                    continue;
                if (category == CATEGORY_PLAY_SOUND || category == CATEGORY_STOP_SOUND) {
                    gathered.push_back(command);
                    ++taken;
                }
            }
            if (taken == commands.size())
                emptied.push_back(track);
        }
        if (gathered.empty())
            continue;
        Record* const soundTrack = newRecord(TRACK);
        if (!soundTrack)
            continue;
        append<u32>(*soundTrack, "ClassID", trackClassId);
        append<u32>(*soundTrack, "Type", 1u);
        append<Utils::String>(*soundTrack, "TargetName", Utils::String());
        bind(soundTrack->m_nObjectId, sequence->m_nObjectId, CU::IObjectLoader::BIND_CHILD);
        for (Record* const command : gathered)
            bind(command->m_nObjectId, soundTrack->m_nObjectId, CU::IObjectLoader::BIND_CHILD);
    }
    // An emptied track makes nothing: without a class its record is never
    // instantiated, so its bind attaches nothing.
    for (Record* const track : emptied) {
        track->m_ClassName = Utils::String();
        m_Deleted.insert(track);
    }
}

// Step: every track names its target by id (a name no object bears draws a fresh one).
void LegacyConversion::setTrackTargets()
{
    for (Record* const track : recordsOf(TRACK)) {
        Utils::String targetName;
        if (!required(*track, "TargetName", targetName))
            continue;
        const u32 targetId = targetName.empty() ? NameToObjId::NO_OBJECT : FindObjectIdByName(m_Names, targetName);
        append<u32>(*track, "TargetId", targetId);
    }
}

bool LegacyConversion::readNodeValues(const Record& record, NodeKind kind, NodeValues& values) const
{
    if (!required(record, "Name", values.m_Name))
        return false;
    if (kind == ENTITY_NODE)
        return true;
    Math::Vector2 position;
    float degrees = 0.0f;
    Math::Vector2 scale;
    if (!required(record, "Pos", position) || !required(record, "Rot", degrees) || !required(record, "Scl", scale))
        return false;
    if (const bool* const visible = optional<bool>(record, "InitVisible"))
        values.m_bInitVisible = *visible;
    values.m_Position = Math::Vector3(position.x, position.y, 0.0f);
    values.m_Orientation.fromAngleAxis(degrees * DEGREES_TO_RADIANS, Math::Vector3(0.0f, 0.0f, 1.0f));
    values.m_Scale = Math::Vector3(scale.x, scale.y, 1.0f);
    return true;
}

// The record object under the old id becomes the node (everything bound to
// that id now belongs to it); the object's class, values and extra bytes move
// to a new record under the new id.
bool LegacyConversion::splitNode(Record*& record, const NodeValues& values, u32& nodeId)
{
    nodeId = record->m_nObjectId;
    const u32 movedId = drawId();
    if (m_Loader.findRecord(movedId)) {
        Utils::LogError("Converting GameObj file [%s]: new object id %u is taken already.", m_Loader.getFileName().c_str(),
                        movedId);
        return false;
    }
    Record* const moved = new Record();
    moved->m_nObjectId = movedId;
    moved->m_ClassName = record->m_ClassName;
    moved->m_pValues = record->m_pValues;
    moved->m_pExtraBytes = record->m_pExtraBytes;
    moved->m_nExtraSize = record->m_nExtraSize;
    record->m_pExtraBytes = nullptr;
    record->m_nExtraSize = 0;
    record->m_pValues = new CU::IValueSet();
    record->m_ClassName = NODE;
    append<Utils::String>(*record, "Name", values.m_Name);
    append<u32>(*record, "Layer", 0u);
    append<bool>(*record, "InitVisible", values.m_bInitVisible);
    append<Math::Vector3>(*record, "Position", values.m_Position);
    append<Math::Quaternion>(*record, "Orientation", values.m_Orientation);
    append<Math::Vector3>(*record, "Scale", values.m_Scale);
    m_Loader.addRecord(moved);
    bind(movedId, nodeId, CU::IObjectLoader::BIND_COMPONENT);
    record = moved;
    return true;
}

bool LegacyConversion::readSplitOrSkip(Record*& record, NodeKind kind, u32& nodeId)
{
    NodeValues values;
    if (!readNodeValues(*record, kind, values))
        return false;
    return splitNode(record, values, nodeId);
}

void LegacyConversion::setInitVisible(Record& record)
{
    CU::IValue* const stored = record.m_pValues ? record.m_pValues->findValue("InitVisible") : nullptr;
    if (bool* const visible = stored ? stored->as<bool>() : nullptr)
        *visible = true;
}

// The render type becomes a 2D material component of the record.
void LegacyConversion::addRenderMaterial(Record& record)
{
    const CU::IValue* const stored = record.m_pValues ? record.m_pValues->findValue("RenderType") : nullptr;
    if (!stored)
        return;
    u32 renderType = 0;
    if (!required(record, "RenderType", renderType) || renderType == 0)
        return;
    Utils::String mapName;
    Math::Vector2 speed;
    Math::Vector2 power;
    if (renderType == 1 && !required(record, "MaskMap", mapName))
        return;
    if (renderType == 4 && (!required(record, "UVNoiseMap", mapName) || !required(record, "UVNoiseSpeed", speed) ||
                            !required(record, "UVNoisePower", power)))
        return;
    Record* const material = newRecord("Core.Material2D");
    if (!material)
        return;
    switch (renderType) {
    case 1:
        append<Utils::String>(*material, "MaterialName", Utils::String("Mask"));
        append<Utils::String>(*material, "MaskMap", mapName);
        break;
    case 2:
        append<Utils::String>(*material, "MaterialName", Utils::String("GrayScale"));
        break;
    case 3:
        append<Utils::String>(*material, "MaterialName", Utils::String("Embossed"));
        break;
    case 4:
        append<Utils::String>(*material, "MaterialName", Utils::String("UVNoise"));
        append<Utils::String>(*material, "NoiseMap", mapName);
        append<Math::Vector4>(*material, "Param", Math::Vector4(speed.x, speed.y, power.x, power.y));
        break;
    default:
        break; // later render types carry no values
    }
    bind(material->m_nObjectId, record.m_nObjectId, CU::IObjectLoader::BIND_COMPONENT);
}

// An outline thickness by value, whichever number type the file stored it in.
bool ThicknessOf(const CU::IValue& stored, i32& thickness)
{
    if (const i32* const value = stored.as<i32>()) {
        thickness = *value;
    } else if (const u32* const value = stored.as<u32>()) {
        thickness = *value > u32(INT_MAX) ? INT_MAX : i32(*value);
    } else if (const float* const value = stored.as<float>()) {
        if (!std::isfinite(*value))
            return false;
        thickness = *value >= float(INT_MAX) ? INT_MAX : *value <= float(INT_MIN) ? INT_MIN : i32(std::lround(*value));
    } else {
        return false;
    }
    return true;
}

// The text effect of the source's values, made a component of the target.
void LegacyConversion::addTextEffect(const Record& source, u32 targetId)
{
    const CU::IValue* const stored = source.m_pValues ? source.m_pValues->findValue("EffectType") : nullptr;
    u32 effectType = 0;
    if (!stored || !required(source, "EffectType", effectType) || (effectType != 1 && effectType != 2))
        return;
    Record* const effect = newRecord(effectType == 1 ? "Core.ShadowedTE" : "Core.OutlinedTE");
    if (!effect)
        return;
    if (effectType == 1) {
        if (const Math::ColourValue* const colour = optional<Math::ColourValue>(source, "ShadowColor"))
            append<Math::ColourValue>(*effect, "Color", *colour);
        if (const Math::Vector2* const offset = optional<Math::Vector2>(source, "ShadowOffset"))
            append<Math::Vector2>(*effect, "Offset", *offset);
    } else {
        if (const Math::ColourValue* const colour = optional<Math::ColourValue>(source, "OutlineColor"))
            append<Math::ColourValue>(*effect, "Color", *colour);
        const CU::IValue* const thickness = source.m_pValues->findValue("OutlineThickness");
        i32 value = 0;
        if (thickness && ThicknessOf(*thickness, value))
            append<i32>(*effect, "Thickness", value);
        else if (thickness)
            Utils::LogError("Converting GameObj file [%s]: object %u holds \"OutlineThickness\" in a type that is no number; "
                            "the outline keeps its own.",
                            m_Loader.getFileName().c_str(), source.m_nObjectId);
    }
    bind(effect->m_nObjectId, targetId, CU::IObjectLoader::BIND_COMPONENT);
}

// The visibility commands of the first track of each sequence that targets the entity.
void LegacyConversion::markVisibilityCommands(const Utils::String& entityName)
{
    for (Record* const sequence : recordsOf(SEQUENCE)) {
        for (Record* const track : childrenOf(sequence->m_nObjectId)) {
            Utils::String targetName;
            if (!required(*track, "TargetName", targetName) || targetName != entityName)
                continue;
            for (Record* const command : childrenOf(track->m_nObjectId)) {
                u32 category = 0;
                if (required(*command, "CmdCategory", category) && category == CATEGORY_VISIBLE)
                    command->m_ClassName = "Core.CsCmd_EntityVisible";
            }
            break;
        }
    }
}

// Step: entities placed by themselves go under nodes of their own.
void LegacyConversion::putEntitiesUnderNodes()
{
    const CU::ComponentService* const service = CU::ComponentService::getInstance();
    std::vector<Record*> entities;
    for (const GameObjLoader::RecordMap::value_type& entry : m_Loader.getRecords()) {
        const CU::FClass* const descriptor = service->FindClass(entry.second->m_ClassName);
        if (descriptor && descriptor->isKindOf(Utils::String("Core.Entity")))
            entities.push_back(entry.second);
    }
    for (Record* entity : entities) {
        u32 nodeId = 0;
        // The name is read before the split: the record is moved by it.
        const Utils::String* const name = optional<Utils::String>(*entity, "Name");
        const Utils::String entityName = name ? *name : Utils::String();
        if (!readSplitOrSkip(entity, ENTITY_NODE, nodeId))
            continue;
        markVisibilityCommands(entityName);
    }
}

void LegacyConversion::addMaterialsOfSpritesAndLabels()
{
    for (Record* const sprite : recordsOf(SPRITE))
        addRenderMaterial(*sprite);
    for (Record* const label : recordsOf(TEXT_LABEL))
        addRenderMaterial(*label);
}

// Step: images of the user-interface kind become the entity of their type under a node.
void LegacyConversion::convertImages()
{
    for (Record* image : recordsOf(OLD_IMAGE)) {
        u32 imageType = 0;
        NodeValues values;
        if (!readNodeValues(*image, OLD_KIND_NODE, values) || !required(*image, "ImageType", imageType))
            continue;
        u32 nodeId = 0;
        if (!splitNode(image, values, nodeId))
            continue;
        setInitVisible(*image);
        switch (imageType) {
        case 1:
        case 2:
            image->m_ClassName = SPRITE;
            break;
        case 3:
            image->m_ClassName = "Core.ColorQuad";
            break;
        case 4:
            image->m_ClassName = "Core.Skeleton2D";
            break;
        case 5:
            image->m_ClassName = "Core.ParticleSystem2D";
            break;
        default:
            break; // stays an old image: its node is made, the image is not
        }
        addRenderMaterial(*image);
        const bool* const accurateHit = optional<bool>(*image, "AccurateHit");
        if (accurateHit && *accurateHit) {
            if (Record* const responder = newRecord(RESPONDER)) {
                append<bool>(*responder, "AccurateHit", true);
                bind(responder->m_nObjectId, nodeId, CU::IObjectLoader::BIND_COMPONENT);
            }
        }
    }
}

// Step: progress bars of the user-interface kind become progress timers under a node.
void LegacyConversion::convertProgressBars()
{
    for (Record* bar : recordsOf(OLD_PROGRESS_BAR)) {
        u32 barType = 0;
        Utils::String barImage;
        NodeValues values;
        if (!readNodeValues(*bar, OLD_KIND_NODE, values) || !required(*bar, "BarType", barType) ||
            !required(*bar, "BarImage", barImage))
            continue;
        u32 nodeId = 0;
        if (!splitNode(bar, values, nodeId))
            continue;
        bar->m_ClassName = "Core.ProgressTimer";
        setInitVisible(*bar);
        append<u32>(*bar, "TimerType", barType);
        append<Utils::String>(*bar, "FileName", barImage);
    }
}

void LegacyConversion::addEffectsOf(const char* className)
{
    for (Record* const record : recordsOf(className))
        addTextEffect(*record, record->m_nObjectId);
}

// Step: text labels of the user-interface kind become text labels under a node.
void LegacyConversion::convertTextLabels()
{
    for (Record* label : recordsOf(OLD_TEXT_LABEL)) {
        u32 nodeId = 0;
        if (!readSplitOrSkip(label, OLD_KIND_NODE, nodeId))
            continue;
        label->m_ClassName = TEXT_LABEL;
        setInitVisible(*label);
        addTextEffect(*label, label->m_nObjectId);
        addRenderMaterial(*label);
    }
}

// Step: buttons take their current class, a caption label and a responder.
void LegacyConversion::convertButtons()
{
    for (Record* const button : recordsOf("Core.FuiButton")) {
        u32 buttonType = 0;
        Utils::String soundFile;
        if (!required(*button, "ButtonType", buttonType) || !required(*button, "CustomSnd", soundFile))
            continue;
        const bool hasCaption = buttonType == 0 || buttonType == 1;
        Math::Vector2 anchor;
        Math::ColourValue colour;
        Utils::String fontName;
        u32 fontSize = 0;
        Utils::String label;
        Utils::String langTag;
        if (hasCaption && (!required(*button, "AnchorPoint", anchor) || !required(*button, "Color", colour) ||
                           !required(*button, "FontName", fontName) || !required(*button, "FontSize", fontSize) ||
                           !required(*button, "Label", label) || !required(*button, "LangTag", langTag)))
            continue;
        if (buttonType == 0)
            button->m_ClassName = "Core.FuiSimpleButton";
        else if (buttonType == 1)
            button->m_ClassName = "Core.FuiSpriteButton";
        else if (buttonType == 2)
            button->m_ClassName = "Core.FuiObjButton";

        if (hasCaption) {
            *button->m_pValues->findValue("AnchorPoint")->as<Math::Vector2>() = Math::Vector2(0.5f, 0.5f);
            append<Math::Vector2>(*button, "TextAnchor", anchor);
            append<Math::ColourValue>(*button, "TextColor", colour);
            // A caption anchor or colour the button stored itself comes first.
            const Math::Vector2* const textAnchor = optional<Math::Vector2>(*button, "TextAnchor");
            const Math::ColourValue* const textColour = optional<Math::ColourValue>(*button, "TextColor");
            if (Record* const caption = newRecord(TEXT_LABEL)) {
                append<Utils::String>(*caption, "FontName", fontName);
                append<u32>(*caption, "FontSize", fontSize);
                append<Utils::String>(*caption, "Label", label);
                append<Utils::String>(*caption, "LangTag", langTag);
                append<Math::Vector2>(*caption, "AnchorPoint", textAnchor ? *textAnchor : anchor);
                append<Math::ColourValue>(*caption, "Color", textColour ? *textColour : colour);
                bind(caption->m_nObjectId, button->m_nObjectId, CU::IObjectLoader::BIND_COMPONENT);
                addTextEffect(*button, caption->m_nObjectId);
            }
        }

        if (Record* const responder = newRecord(RESPONDER)) {
            const bool* const accurateHit = optional<bool>(*button, "AccurateHit");
            append<u32>(*responder, "ResponderType", 0u);
            append<bool>(*responder, "AccurateHit", accurateHit ? *accurateHit : false);
            append<Utils::String>(*responder, "SoundFile", soundFile);
            bind(responder->m_nObjectId, button->m_nObjectId, CU::IObjectLoader::BIND_COMPONENT);
        }
    }
}

// Step: each cutscene command takes the class of its category.
void LegacyConversion::nameCommandClasses()
{
    for (Record* const command : recordsOf(COMMAND)) {
        u32 category = 0;
        if (!required(*command, "CmdCategory", category))
            continue;
        if (const char* const className = LegacyCategoryClassName(category))
            command->m_ClassName = className;
    }
}

} // namespace

void GameObjLoader::ConvertLegacyObjects(GameObjLoader& loader, bool bMarkTextureAreas, bool bGatherSoundCommands,
                                         NameToObjId& names)
{
    LegacyConversion conversion(loader, names);
    conversion.nameClasses();
    if (bMarkTextureAreas)
        conversion.markTextureAreas();
    if (bGatherSoundCommands)
        conversion.gatherSoundCommands();
    conversion.setTrackTargets();
    conversion.putEntitiesUnderNodes();
    conversion.addMaterialsOfSpritesAndLabels();
    conversion.convertImages();
    conversion.convertProgressBars();
    conversion.addEffectsOf(TEXT_LABEL);
    conversion.convertTextLabels();
    conversion.addEffectsOf("Core.FuiTextField");
    conversion.convertButtons();
    conversion.nameCommandClasses();
}

} // namespace Core
