// Material sources: one material's settings, parameters and texture
// animations into a "MATF" file of the current version.
#include "Sources.h"

#include "SourceText.h"
#include "TestSupport/MatfWriter.h"
#include "Tier0/Utils/util_Xml.h"

namespace ObjMake {

namespace {

// Stored parameter and animation types.
enum : uint32_t { PARAM_FLOAT = 0, PARAM_VECTOR4 = 3, PARAM_COLOUR = 4, PARAM_TEXTURE = 5 };
enum : uint32_t { ANIM_PANNER = 1, ANIM_ROTATOR = 2 };
constexpr uint32_t ADDRESS_REPEAT = 0x1;

const char* const BLEND_MODES[] = {"opaque", "alphatest", "alpha", "add", "modulate"};

bool ReadSettings(const Utils::XmlNode& root, TestSupport::MatfFile& file, std::string& error)
{
    file.effect = root.GetAttribute("effect", std::string());
    if (Words(file.effect).size() != 1 || file.effect != Words(file.effect)[0]) {
        error = "the material needs an effect name";
        return false;
    }
    uint64_t flags = 0;
    if (!ParseInteger(root.GetAttribute("flags", std::string("0")), false, 0, 0xFFFFFFFFu, flags)) {
        error = "flags: not a 32-bit effect flag word";
        return false;
    }
    file.flags = uint32_t(flags);
    const std::string blend = root.GetAttribute("blend", std::string("opaque"));
    bool bKnownBlend = false;
    for (uint32_t mode = 0; mode < sizeof(BLEND_MODES) / sizeof(BLEND_MODES[0]); ++mode) {
        if (blend == BLEND_MODES[mode]) {
            file.blendMode = mode;
            bKnownBlend = true;
        }
    }
    if (!bKnownBlend) {
        error = "blend \"" + blend + "\" is not opaque, alphatest, alpha, add or modulate";
        return false;
    }
    bool bRepeat = false;
    if (!ParseBool(root.GetAttribute("twoSided", std::string("false")), file.cull) ||
        !ParseBool(root.GetAttribute("repeat", std::string("false")), bRepeat)) {
        error = "twoSided and repeat are true or false";
        return false;
    }
    file.addressMode = bRepeat ? ADDRESS_REPEAT : 0;
    return true;
}

bool AddParam(const Utils::XmlNode& node, const std::string& kind, TestSupport::MatfFile& file, std::string& error)
{
    TestSupport::MatfParam param;
    param.name = node.GetAttribute("name", std::string());
    if (param.name.empty()) {
        error = "a " + kind + " parameter has no name";
        return false;
    }
    std::string text;
    node.GetText(text, std::string());
    const std::string where = kind + " \"" + param.name + "\"";
    if (kind == "Texture") {
        const std::vector<std::string> words = Words(text);
        if (words.size() != 1) {
            error = where + ": needs one file name";
            return false;
        }
        param.type = PARAM_TEXTURE;
        param.texture = words[0];
    } else {
        param.type = kind == "Float" ? PARAM_FLOAT : kind == "Vector4" ? PARAM_VECTOR4 : PARAM_COLOUR;
        if (!ParseNumbers(text, param.type == PARAM_FLOAT ? 1 : 4, param.values, where + ":", where, error))
            return false;
    }
    file.params.push_back(param);
    return true;
}

bool AddAnim(const Utils::XmlNode& node, const std::string& kind, TestSupport::MatfFile& file, std::string& error)
{
    TestSupport::MatfAnim anim;
    anim.type = kind == "Panner" ? ANIM_PANNER : ANIM_ROTATOR;
    std::string text;
    node.GetText(text, std::string());
    if (!ParseNumbers(text, anim.type == ANIM_PANNER ? 2 : 3, anim.values, kind + ":", kind, error))
        return false;
    file.anims.push_back(anim);
    return true;
}

} // namespace

bool CompileMaterial(const Utils::XmlNode& root, std::vector<unsigned char>& out, std::string& error)
{
    TestSupport::MatfFile file;
    file.version = 0x300004;
    if (!ReadSettings(root, file, error))
        return false;
    for (Utils::XmlNode node = root.GetFirstChild(); !node.IsEmpty(); node.Next()) {
        const std::string kind = node.GetName().c_str();
        bool bOk = false;
        if (kind == "Float" || kind == "Vector4" || kind == "Colour" || kind == "Texture")
            bOk = AddParam(node, kind, file, error);
        else if (kind == "Panner" || kind == "Rotator")
            bOk = AddAnim(node, kind, file, error);
        else
            error = "unknown element <" + kind + ">";
        if (!bOk)
            return false;
    }
    out = TestSupport::WriteMatf(file);
    return true;
}

} // namespace ObjMake
