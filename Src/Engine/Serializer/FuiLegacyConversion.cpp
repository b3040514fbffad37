// The conversion of legacy window records into current ones. The legacy
// readers leave every record with its stored values and a numeric "ClassID";
// the steps below name the classes, wrap the old image, bar and label controls
// in nodes that keep their ids, split buttons, text effects and materials into
// records of their own and give every cutscene command its class.
#include "Engine/Serializer/core_FuiLoader.h"

#include <algorithm>

#include "Component/cu_ComponentService.h"
#include "Component/cu_ValueSet.h"
#include "Engine/Serializer/core_LegacyCategoryClasses.h"
#include "Engine/Serializer/core_NameToObjId.h"
#include "Serializer/LegacyValues.h"
#include "Tier0/Utils/util_Debug.h"

namespace Core {

namespace {

typedef CU::Component::CreateData Record;
typedef std::vector<Record*> Records;

// Retired names: no class is registered under them.
const char* const IMAGE_CLASS = "Core.FuiImage";
const char* const PROGRESS_BAR_CLASS = "Core.FuiProgressBar";
const char* const RENDER_TO_TEXTURE_CLASS = "Core.FuiRenderToTexture";
const char* const TEXT_LABEL_CLASS = "Core.FuiTextLabel";
const char* const LEVEL_OBJECT_CLASS = "Core.LevelObj";

const char* const RETIRED_CLASSES[] = {IMAGE_CLASS, PROGRESS_BAR_CLASS, RENDER_TO_TEXTURE_CLASS, TEXT_LABEL_CLASS,
                                       LEVEL_OBJECT_CLASS};

const char* const NODE_CLASS = "Core.Node";
const char* const ENTITY_2D_CLASS = "Core.Entity2D";
const char* const COMMAND_CLASS = "Core.CsCommandArgs";
const char* const SEQUENCE_CLASS = "Core.CutSceneSequence";
const char* const TRACK_CLASS = "Core.CutSceneTrack";
const char* const BUTTON_CLASS = "Core.FuiButton";
const char* const TEXT_FIELD_CLASS = "Core.FuiTextField";
const char* const RESPONDER_CLASS = "Core.FuiResponder";
const char* const MATERIAL_CLASS = "Core.Material2D";
const char* const AD_INFLUENCE_CLASS = "Aux.AdInfluence";

// Image types 1 to 5.
const char* const IMAGE_ENTITY_CLASSES[] = {"Core.Sprite", "Core.Sprite", "Core.ColorQuad", "Core.Skeleton2D",
                                            "Core.ParticleSystem2D"};
// Button types 0 to 2.
const char* const BUTTON_CLASSES[] = {"Core.FuiSimpleButton", "Core.FuiSpriteButton", "Core.FuiObjButton"};
constexpr u32 OBJECT_BUTTON_TYPE = 2;

constexpr u32 PLAY_SOUND_CATEGORY = 0;
constexpr u32 STOP_SOUND_CATEGORY = 1;
constexpr u32 TARGETLESS_TRACK_TYPE = 1;
constexpr float DEGREES_TO_RADIANS = 0.017453292f;

enum RenderType : u32
{
    RENDER_NORMAL = 0,
    RENDER_MASK = 1,
    RENDER_GRAY_SCALE = 2,
    RENDER_EMBOSSED = 3,
    RENDER_UV_NOISE = 4
};

enum EffectType : u32
{
    EFFECT_NONE = 0,
    EFFECT_SHADOW = 1,
    EFFECT_OUTLINE = 2
};

u32 ClassIdOf(const char* szName)
{
    return CU::FClass::hashName(Utils::String(szName));
}

template <class T> void Append(Record& record, const char* szKey, const T& value)
{
    if (!record.m_pValues)
        record.m_pValues = new CU::IValueSet();
    record.m_pValues->add(Utils::String(szKey), value);
}

// What procedure A puts on the node that takes an old control's place.
struct NodeValues
{
    Utils::String m_Name;
    Math::Vector2 m_Position;
    float m_fRotation = 0.0f; // degrees
    Math::Vector2 m_Scale;
};

// What procedure B makes a material of; RENDER_NORMAL makes none.
struct MaterialValues
{
    u32 m_nRenderType = RENDER_NORMAL;
    Utils::String m_Map;         // mask or noise picture
    Math::Vector2 m_NoiseSpeed;
    Math::Vector2 m_NoisePower;
};

// What procedure C makes a text effect of; EFFECT_NONE makes none.
struct EffectValues
{
    u32 m_nType = EFFECT_NONE;
    bool m_bHasColour = false;
    bool m_bHasDetail = false; // the outline's thickness or the shadow's offset
    Math::ColourValue m_Colour;
    i32 m_nThickness = 0;
    Math::Vector2 m_Offset;
};

// The text of a simple or sprite button, which moves to a text label of its own.
struct ButtonText
{
    Math::Vector2 m_Anchor;
    Math::ColourValue m_Colour;
    Utils::String m_FontName;
    u32 m_nFontSize = 0;
    Utils::String m_Label;
    Utils::String m_LangTag;
    EffectValues m_Effect;
};

class LegacyConversion
{
public:
    LegacyConversion(FuiLoader& loader, NameToObjId& names) : m_Loader(loader), m_Names(names) {}

    void nameClasses();
    void gatherSoundCommands();
    void targetTracks();
    void convertImages();
    void convertProgressBars();
    void convertTextLabels();
    void convertTextFields();
    void convertButtons();
    void convertLevelObjects();
    void markAdInfluence();
    void classifyCommands();

private:
    Records recordsOf(const char* szClassName) const
    {
        Records records;
        m_Loader.findRecordsByClass(Utils::String(szClassName), records);
        return records;
    }
    // A present and usable value, or a logged refusal of the record.
    bool require(const Record& record, bool bPresent, const char* szKey) const;
    u32 nextFreeId();
    Record* makeRecord(const char* szClassName);
    void bindComponent(u32 nObjectId, u32 nHolderId) { m_Loader.setBind(nObjectId, nHolderId, CU::IObjectLoader::BIND_COMPONENT); }

    bool readNodeValues(const Record& control, NodeValues& out) const;
    bool readMaterialValues(const Record& entity, MaterialValues& out) const;
    bool readEffectValues(const Record& holder, bool bRequired, EffectValues& out) const;
    bool readButtonText(const Record& button, ButtonText& out) const;

    // Procedure A: a node takes the control's id; the control becomes its
    // component under a new id and the given class. Returns the node's id.
    u32 wrapInNode(Record& control, const NodeValues& values, const char* szEntityClass);
    // Procedure B.
    void addMaterial(u32 nEntityId, const MaterialValues& values);
    // Procedure C.
    void addTextEffect(u32 nHolderId, const EffectValues& values);
    void addButtonResponder(const Record& button, const Utils::String& soundFile);

    FuiLoader& m_Loader;
    NameToObjId& m_Names;
};

bool LegacyConversion::require(const Record& record, bool bPresent, const char* szKey) const
{
    if (!bPresent)
        Utils::LogError("FuiWindow file [%s]: legacy object [%u] of class [%s] has no usable [%s] value; not converted.",
                        m_Loader.getFileName().c_str(), record.m_nObjectId, record.m_ClassName.c_str(), szKey);
    return bPresent;
}

u32 LegacyConversion::nextFreeId()
{
    // The counter only grows and every id of the file came from it; the test
    // keeps a damaged file from ever handing out a filed id.
    while (m_Loader.findRecord(m_Names.m_nNextId) || m_Names.m_nNextId == NameToObjId::NO_OBJECT)
        ++m_Names.m_nNextId;
    return m_Names.m_nNextId++;
}

Record* LegacyConversion::makeRecord(const char* szClassName)
{
    return m_Loader.addRecord(nextFreeId(), Utils::String(szClassName), new CU::IValueSet());
}

bool LegacyConversion::readNodeValues(const Record& control, NodeValues& out) const
{
    const CU::IValueSet* const values = control.m_pValues;
    return require(control, ReadLegacyValue(values, "Name", out.m_Name), "Name") &&
           require(control, ReadLegacyValue(values, "Pos", out.m_Position), "Pos") &&
           require(control, ReadLegacyValue(values, "Rot", out.m_fRotation), "Rot") &&
           require(control, ReadLegacyValue(values, "Scl", out.m_Scale), "Scl");
}

bool LegacyConversion::readMaterialValues(const Record& entity, MaterialValues& out) const
{
    const CU::IValueSet* const values = entity.m_pValues;
    if (!ReadLegacyValue(values, "RenderType", out.m_nRenderType))
        out.m_nRenderType = RENDER_NORMAL;
    if (out.m_nRenderType == RENDER_MASK)
        return require(entity, ReadLegacyValue(values, "MaskMap", out.m_Map), "MaskMap");
    if (out.m_nRenderType == RENDER_UV_NOISE)
        return require(entity, ReadLegacyValue(values, "UVNoiseMap", out.m_Map), "UVNoiseMap") &&
               require(entity, ReadLegacyValue(values, "UVNoiseSpeed", out.m_NoiseSpeed), "UVNoiseSpeed") &&
               require(entity, ReadLegacyValue(values, "UVNoisePower", out.m_NoisePower), "UVNoisePower");
    return true;
}

bool LegacyConversion::readEffectValues(const Record& holder, bool bRequired, EffectValues& out) const
{
    const CU::IValueSet* const values = holder.m_pValues;
    if (!ReadLegacyValue(values, "EffectType", out.m_nType) || (out.m_nType != EFFECT_SHADOW && out.m_nType != EFFECT_OUTLINE)) {
        out.m_nType = EFFECT_NONE;
        return true;
    }
    const bool bOutline = out.m_nType == EFFECT_OUTLINE;
    const char* const szColourKey = bOutline ? "OutlineColor" : "ShadowColor";
    const char* const szDetailKey = bOutline ? "OutlineThickness" : "ShadowOffset";
    out.m_bHasColour = ReadLegacyValue(values, szColourKey, out.m_Colour);
    out.m_bHasDetail = bOutline ? ReadLegacyValue(values, szDetailKey, out.m_nThickness)
                                : ReadLegacyValue(values, szDetailKey, out.m_Offset);
    return !bRequired || (require(holder, out.m_bHasColour, szColourKey) && require(holder, out.m_bHasDetail, szDetailKey));
}

bool LegacyConversion::readButtonText(const Record& button, ButtonText& out) const
{
    const CU::IValueSet* const values = button.m_pValues;
    return require(button, ReadLegacyValue(values, "AnchorPoint", out.m_Anchor), "AnchorPoint") &&
           require(button, ReadLegacyValue(values, "Color", out.m_Colour), "Color") &&
           require(button, ReadLegacyValue(values, "FontName", out.m_FontName), "FontName") &&
           require(button, ReadLegacyValue(values, "FontSize", out.m_nFontSize), "FontSize") &&
           require(button, ReadLegacyValue(values, "Label", out.m_Label), "Label") &&
           require(button, ReadLegacyValue(values, "LangTag", out.m_LangTag), "LangTag") &&
           readEffectValues(button, true, out.m_Effect);
}

u32 LegacyConversion::wrapInNode(Record& control, const NodeValues& values, const char* szEntityClass)
{
    const u32 nNodeId = control.m_nObjectId;
    bool bInitVisible = true;
    CU::IValue* const storedVisible = control.m_pValues ? control.m_pValues->findValue(Utils::String("InitVisible")) : nullptr;
    bool* const visible = storedVisible ? storedVisible->as<bool>() : nullptr;
    if (visible)
        bInitVisible = *visible;

    m_Loader.takeRecord(nNodeId);
    CU::IValueSet* const nodeValues = new CU::IValueSet();
    nodeValues->add(Utils::String("Name"), values.m_Name);
    nodeValues->add(Utils::String("Layer"), u32(0));
    nodeValues->add(Utils::String("InitVisible"), bInitVisible);
    nodeValues->add(Utils::String("Position"), Math::Vector3(values.m_Position.x, values.m_Position.y, 0.0f));
    Math::Quaternion orientation;
    orientation.fromAngleAxis(values.m_fRotation * DEGREES_TO_RADIANS, Math::Vector3(0.0f, 0.0f, 1.0f));
    nodeValues->add(Utils::String("Orientation"), orientation);
    nodeValues->add(Utils::String("Scale"), Math::Vector3(values.m_Scale.x, values.m_Scale.y, 1.0f));
    m_Loader.addRecord(nNodeId, Utils::String(NODE_CLASS), nodeValues);

    // The node carries the old visibility; the entity inside is always shown.
    control.m_nObjectId = nextFreeId();
    control.m_ClassName = Utils::String(szEntityClass);
    m_Loader.addRecord(&control);
    bindComponent(control.m_nObjectId, nNodeId);
    if (visible)
        *visible = true;
    return nNodeId;
}

void LegacyConversion::addMaterial(u32 nEntityId, const MaterialValues& values)
{
    if (values.m_nRenderType == RENDER_NORMAL)
        return;
    Record* const material = makeRecord(MATERIAL_CLASS);
    // The material's name comes first: the values after it are its parameters.
    switch (values.m_nRenderType) {
    case RENDER_MASK:
        Append(*material, "MaterialName", Utils::String("Mask"));
        Append(*material, "MaskMap", values.m_Map);
        break;
    case RENDER_GRAY_SCALE:
        Append(*material, "MaterialName", Utils::String("GrayScale"));
        break;
    case RENDER_EMBOSSED:
        Append(*material, "MaterialName", Utils::String("Embossed"));
        break;
    case RENDER_UV_NOISE:
        Append(*material, "MaterialName", Utils::String("UVNoise"));
        Append(*material, "NoiseMap", values.m_Map);
        Append(*material, "Param", Math::Vector4(values.m_NoiseSpeed.x, values.m_NoiseSpeed.y, values.m_NoisePower.x,
                                                 values.m_NoisePower.y));
        break;
    default:
        break; // a render type of no known material: a material without values
    }
    bindComponent(material->m_nObjectId, nEntityId);
}

void LegacyConversion::addTextEffect(u32 nHolderId, const EffectValues& values)
{
    if (values.m_nType == EFFECT_NONE)
        return;
    const bool bOutline = values.m_nType == EFFECT_OUTLINE;
    Record* const effect = makeRecord(bOutline ? "Core.OutlinedTE" : "Core.ShadowedTE");
    if (values.m_bHasColour)
        Append(*effect, "Color", values.m_Colour);
    if (values.m_bHasDetail && bOutline)
        Append(*effect, "Thickness", values.m_nThickness);
    if (values.m_bHasDetail && !bOutline)
        Append(*effect, "Offset", values.m_Offset);
    bindComponent(effect->m_nObjectId, nHolderId);
}

void LegacyConversion::addButtonResponder(const Record& button, const Utils::String& soundFile)
{
    bool bAccurateHit = false;
    ReadLegacyValue(button.m_pValues, "AccurateHit", bAccurateHit);
    Record* const responder = makeRecord(RESPONDER_CLASS);
    Append(*responder, "ResponderType", u32(0));
    Append(*responder, "AccurateHit", bAccurateHit);
    Append(*responder, "SoundFile", soundFile);
    bindComponent(responder->m_nObjectId, button.m_nObjectId);
}

// ---- the steps ----------------------------------------------------------------------------

void LegacyConversion::nameClasses()
{
    const CU::ComponentService* const service = CU::ComponentService::getInstance();
    for (const CU::IObjectLoader::RecordMap::value_type& entry : m_Loader.getRecords()) {
        Record& record = *entry.second;
        u32 nClassId = 0;
        if (!require(record, ReadLegacyValue(record.m_pValues, "ClassID", nClassId), "ClassID"))
            continue;
        if (const CU::FClass* const descriptor = service->FindClass(nClassId)) {
            record.m_ClassName = descriptor->getName();
            continue;
        }
        for (const char* const szRetired : RETIRED_CLASSES) {
            if (ClassIdOf(szRetired) == nClassId) {
                record.m_ClassName = Utils::String(szRetired);
                break;
            }
        }
    }
}

void LegacyConversion::gatherSoundCommands()
{
    const u32 nCommandClassId = ClassIdOf(COMMAND_CLASS);
    const auto isSoundCommand = [nCommandClassId](const Record& record) {
        u32 nClassId = 0;
        u32 nCategory = 0;
        return ReadLegacyValue(record.m_pValues, "ClassID", nClassId) && nClassId == nCommandClassId &&
               ReadLegacyValue(record.m_pValues, "CmdCategory", nCategory) &&
               (nCategory == PLAY_SOUND_CATEGORY || nCategory == STOP_SOUND_CATEGORY);
    };
    // By id: a sequence bound under another one may be removed before its turn.
    std::vector<u32> sequenceIds;
    for (const Record* const sequence : recordsOf(SEQUENCE_CLASS))
        sequenceIds.push_back(sequence->m_nObjectId);

    Records tracks;
    Records commands;
    for (const u32 nSequenceId : sequenceIds) {
        if (!m_Loader.findRecord(nSequenceId))
            continue;
        std::vector<u32> moved;
        std::vector<u32> removed;
        m_Loader.getChildRecords(nSequenceId, tracks);
        for (const Record* const track : tracks) {
            m_Loader.getChildRecords(track->m_nObjectId, commands);
            bool bOnlySounds = true;
            for (const Record* const command : commands) {
                if (isSoundCommand(*command))
                    moved.push_back(command->m_nObjectId);
                else
                    bOnlySounds = false;
            }
            if (bOnlySounds)
                removed.push_back(track->m_nObjectId);
        }
        if (!moved.empty()) {
            Record* const soundTrack = makeRecord(TRACK_CLASS);
            Append(*soundTrack, "Type", TARGETLESS_TRACK_TYPE);
            Append(*soundTrack, "TargetName", Utils::String());
            m_Loader.setBind(soundTrack->m_nObjectId, nSequenceId, CU::IObjectLoader::BIND_CHILD);
            for (const u32 nCommandId : moved)
                m_Loader.setBind(nCommandId, soundTrack->m_nObjectId, CU::IObjectLoader::BIND_CHILD);
        }
        // Their binds stay in the list and attach nothing.
        for (const u32 nTrackId : removed)
            delete m_Loader.takeRecord(nTrackId);
    }
}

void LegacyConversion::targetTracks()
{
    for (Record* const track : recordsOf(TRACK_CLASS)) {
        Utils::String targetName;
        if (!require(*track, ReadLegacyValue(track->m_pValues, "TargetName", targetName), "TargetName"))
            continue;
        // A name no object carries takes a new id, which targets nothing.
        Append(*track, "TargetId", FindObjectIdByName(m_Names, targetName));
    }
}

void LegacyConversion::convertImages()
{
    for (Record* const image : recordsOf(IMAGE_CLASS)) {
        NodeValues node;
        u32 nImageType = 0;
        MaterialValues material;
        if (!readNodeValues(*image, node) ||
            !require(*image, ReadLegacyValue(image->m_pValues, "ImageType", nImageType), "ImageType") ||
            !readMaterialValues(*image, material))
            continue;
        // An unknown image type keeps the retired name: the node is made, the image is not.
        const bool bKnownType = nImageType >= 1 && nImageType <= 5;
        const char* const szClass = bKnownType ? IMAGE_ENTITY_CLASSES[nImageType - 1] : IMAGE_CLASS;
        const u32 nNodeId = wrapInNode(*image, node, szClass);
        addMaterial(image->m_nObjectId, material);
        bool bAccurateHit = false;
        if (ReadLegacyValue(image->m_pValues, "AccurateHit", bAccurateHit) && bAccurateHit) {
            Record* const responder = makeRecord(RESPONDER_CLASS);
            Append(*responder, "AccurateHit", true);
            bindComponent(responder->m_nObjectId, nNodeId);
        }
    }
}

void LegacyConversion::convertProgressBars()
{
    for (Record* const bar : recordsOf(PROGRESS_BAR_CLASS)) {
        NodeValues node;
        u32 nBarType = 0;
        Utils::String barImage;
        if (!readNodeValues(*bar, node) || !require(*bar, ReadLegacyValue(bar->m_pValues, "BarType", nBarType), "BarType") ||
            !require(*bar, ReadLegacyValue(bar->m_pValues, "BarImage", barImage), "BarImage"))
            continue;
        wrapInNode(*bar, node, "Core.ProgressTimer");
        Append(*bar, "TimerType", nBarType);
        Append(*bar, "FileName", barImage);
    }
}

void LegacyConversion::convertTextLabels()
{
    for (Record* const label : recordsOf(TEXT_LABEL_CLASS)) {
        NodeValues node;
        EffectValues effect;
        MaterialValues material;
        if (!readNodeValues(*label, node) || !readEffectValues(*label, false, effect) || !readMaterialValues(*label, material))
            continue;
        wrapInNode(*label, node, "Core.TextLabel");
        addTextEffect(label->m_nObjectId, effect);
        addMaterial(label->m_nObjectId, material);
    }
}

void LegacyConversion::convertTextFields()
{
    for (const Record* const field : recordsOf(TEXT_FIELD_CLASS)) {
        EffectValues effect;
        readEffectValues(*field, false, effect);
        addTextEffect(field->m_nObjectId, effect);
    }
}

void LegacyConversion::convertButtons()
{
    for (Record* const button : recordsOf(BUTTON_CLASS)) {
        u32 nButtonType = 0;
        Utils::String soundFile;
        ButtonText text;
        if (!require(*button, ReadLegacyValue(button->m_pValues, "ButtonType", nButtonType), "ButtonType") ||
            !require(*button, ReadLegacyValue(button->m_pValues, "CustomSnd", soundFile), "CustomSnd"))
            continue;
        const bool bHasText = nButtonType < OBJECT_BUTTON_TYPE;
        if (bHasText && !readButtonText(*button, text))
            continue;
        if (nButtonType <= OBJECT_BUTTON_TYPE)
            button->m_ClassName = Utils::String(BUTTON_CLASSES[nButtonType]);
        if (bHasText) {
            CU::IValueSet* const values = button->m_pValues;
            SetLegacyPair(values->findValue(Utils::String("AnchorPoint")), Math::Vector2(0.5f, 0.5f));
            values->add(Utils::String("TextAnchor"), text.m_Anchor);
            values->add(Utils::String("TextColor"), text.m_Colour);
            // First-of-name reads: a text anchor or colour the old record
            // carried already wins over the ones just appended.
            Math::Vector2 textAnchor = text.m_Anchor;
            Math::ColourValue textColour = text.m_Colour;
            ReadLegacyValue(values, "TextAnchor", textAnchor);
            ReadLegacyValue(values, "TextColor", textColour);
            Record* const label = makeRecord("Core.TextLabel");
            Append(*label, "FontName", text.m_FontName);
            Append(*label, "FontSize", text.m_nFontSize);
            Append(*label, "Label", text.m_Label);
            Append(*label, "LangTag", text.m_LangTag);
            Append(*label, "AnchorPoint", textAnchor);
            Append(*label, "Color", textColour);
            bindComponent(label->m_nObjectId, button->m_nObjectId);
            // The effect belongs to the button's text.
            addTextEffect(label->m_nObjectId, text.m_Effect);
        }
        addButtonResponder(*button, soundFile);
    }
}

void LegacyConversion::convertLevelObjects()
{
    for (Record* const object : recordsOf(LEVEL_OBJECT_CLASS)) {
        Utils::String fileName;
        if (ReadLegacyValue(object->m_pValues, "FileName", fileName) && fileName.Extension() == "obj")
            object->m_ClassName = Utils::String("Core.GameObject");
    }
}

void LegacyConversion::markAdInfluence()
{
    const CU::ComponentService* const service = CU::ComponentService::getInstance();
    const Utils::String nodeClass(NODE_CLASS);
    const Utils::String entityClass(ENTITY_2D_CLASS);
    // A copy: the records made here have no "InfluencedByAd" and need no visit.
    Records records;
    for (const CU::IObjectLoader::RecordMap::value_type& entry : m_Loader.getRecords())
        records.push_back(entry.second);
    for (const Record* const record : records) {
        bool bInfluenced = false;
        const CU::FClass* const descriptor = service->FindClass(record->m_ClassName);
        if (!ReadLegacyValue(record->m_pValues, "InfluencedByAd", bInfluenced) || !bInfluenced || !descriptor)
            continue;
        u32 nHolderId = CU::IObjectLoader::NO_OBJECT;
        if (descriptor->isKindOf(nodeClass)) {
            nHolderId = record->m_nObjectId;
        } else if (descriptor->isKindOf(entityClass)) {
            const std::vector<CU::IObjectLoader::ObjectBind>& binds = m_Loader.getBinds();
            const auto holder = std::find_if(binds.begin(), binds.end(), [record](const CU::IObjectLoader::ObjectBind& bind) {
                return bind.m_nObjectId == record->m_nObjectId;
            });
            if (holder == binds.end()) {
                Utils::LogError("FuiWindow file [%s]: legacy entity [%u] is shifted by ads but held by nothing; no ad influence.",
                                m_Loader.getFileName().c_str(), record->m_nObjectId);
                continue;
            }
            nHolderId = holder->m_nParentId;
        } else {
            continue;
        }
        bindComponent(makeRecord(AD_INFLUENCE_CLASS)->m_nObjectId, nHolderId);
    }
}

void LegacyConversion::classifyCommands()
{
    for (Record* const command : recordsOf(COMMAND_CLASS)) {
        u32 nCategory = 0;
        if (!require(*command, ReadLegacyValue(command->m_pValues, "CmdCategory", nCategory), "CmdCategory"))
            continue;
        // A category of no command class keeps the abstract class: no object.
        if (const char* const szClass = LegacyCategoryClassName(nCategory))
            command->m_ClassName = Utils::String(szClass);
    }
}

} // namespace

void FuiLoader::ConvertLegacyObjects(FuiLoader& loader, bool bCutScenes, NameToObjId& names)
{
    LegacyConversion conversion(loader, names);
    conversion.nameClasses();
    if (bCutScenes)
        conversion.gatherSoundCommands();
    conversion.targetTracks();
    conversion.convertImages();
    conversion.convertProgressBars();
    conversion.convertTextLabels();
    conversion.convertTextFields();
    conversion.convertButtons();
    conversion.convertLevelObjects();
    conversion.markAdInfluence();
    conversion.classifyCommands();
}

} // namespace Core
