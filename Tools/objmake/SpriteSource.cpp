// Sprite sources: the base image, frame animations with per-frame anchors and
// the animation notifies, into a chunked sprite file ("SPRT", 0x10000003).
#include "Sources.h"

#include "SourceText.h"
#include "TestSupport/SprtWriter.h"
#include "Tier0/Utils/util_Xml.h"

namespace ObjMake {

namespace {

constexpr uint32_t SPRT_VERSION = 0x10000003;
constexpr uint32_t NOTIFY_SOUND = 1;
constexpr uint32_t NOTIFY_CODE = 2;

// Exactly count finite numbers from an attribute.
bool ReadAttributeNumbers(const Utils::XmlNode& node, const char* name, size_t count, const std::string& where,
                          float* values, std::string& error)
{
    return ParseNumbers(node.GetAttribute(name, std::string()), count, values, where + ": \"" + name + "\"", where,
                        error);
}

// An image name: one word, required.
bool ReadImage(const Utils::XmlNode& node, const std::string& where, std::string& image, std::string& error)
{
    const std::vector<std::string> words = Words(node.GetAttribute("image", std::string()));
    if (words.size() != 1) {
        error = where + ": needs one image name";
        return false;
    }
    image = words[0];
    return true;
}

// A frame's anchor defaults to the sprite's: the chunked form stores one per frame.
bool ReadAnimation(const Utils::XmlNode& node, const float* baseAnchor, TestSupport::SprtAnim& anim, std::string& error)
{
    anim.name = node.GetAttribute("name", std::string());
    const std::string where = "animation \"" + anim.name + "\"";
    if (Words(anim.name).size() != 1 || Words(anim.name)[0] != anim.name) {
        error = "an animation needs a name of one word";
        return false;
    }
    if (!ReadAttributeNumbers(node, "interval", 1, where, &anim.interval, error))
        return false;
    if (anim.interval <= 0.0f) {
        error = where + ": the frame interval must be above 0 seconds";
        return false;
    }
    for (Utils::XmlNode frameNode = node.GetFirstChild(); !frameNode.IsEmpty(); frameNode.Next()) {
        if (frameNode.GetName() != "Frame") {
            error = where + ": unknown element <" + std::string(frameNode.GetName()) + ">";
            return false;
        }
        TestSupport::SprtFrame frame;
        const std::string frameWhere = where + " frame " + std::to_string(anim.frames.size() + 1);
        if (!ReadImage(frameNode, frameWhere, frame.image, error))
            return false;
        frame.anchor[0] = baseAnchor[0];
        frame.anchor[1] = baseAnchor[1];
        if (!frameNode.GetAttribute("anchor", std::string()).empty() &&
            !ReadAttributeNumbers(frameNode, "anchor", 2, frameWhere, frame.anchor, error))
            return false;
        anim.frames.push_back(frame);
    }
    if (anim.frames.empty()) {
        error = where + ": has no frames";
        return false;
    }
    return true;
}

bool ReadNotify(const Utils::XmlNode& node, const std::vector<TestSupport::SprtAnim>& anims,
                TestSupport::SprtNotify& notify, std::string& error)
{
    notify.anim = node.GetAttribute("animation", std::string());
    const std::string where = "notify of \"" + notify.anim + "\"";
    bool bKnown = false;
    for (const TestSupport::SprtAnim& anim : anims)
        bKnown = bKnown || anim.name == notify.anim;
    if (!bKnown) {
        error = where + ": names no animation of the sprite (animations come first)";
        return false;
    }
    if (!ReadAttributeNumbers(node, "time", 1, where, &notify.time, error))
        return false;
    const std::string kind = node.GetAttribute("kind", std::string());
    if (kind == "code") {
        notify.type = NOTIFY_CODE;
        return true;
    }
    if (kind != "sound") {
        error = where + ": kind \"" + kind + "\" is not sound or code";
        return false;
    }
    notify.type = NOTIFY_SOUND;
    const std::vector<std::string> sound = Words(node.GetAttribute("sound", std::string()));
    if (sound.size() != 1) {
        error = where + ": a sound notify needs one sound file";
        return false;
    }
    notify.sound = sound[0];
    if (!node.GetAttribute("volume", std::string()).empty() &&
        !ReadAttributeNumbers(node, "volume", 1, where, &notify.volume, error))
        return false;
    if (!node.GetAttribute("pitch", std::string()).empty() &&
        !ReadAttributeNumbers(node, "pitch", 1, where, &notify.pitch, error))
        return false;
    return true;
}

} // namespace

bool CompileSprite(const Utils::XmlNode& root, std::vector<unsigned char>& out, std::string& error)
{
    std::string image;
    float anchor[2] = {0.5f, 0.5f};
    if (!ReadImage(root, "the sprite", image, error))
        return false;
    if (!root.GetAttribute("anchor", std::string()).empty() &&
        !ReadAttributeNumbers(root, "anchor", 2, "the sprite", anchor, error))
        return false;

    std::vector<TestSupport::SprtAnim> anims;
    std::vector<TestSupport::SprtNotify> notifies;
    for (Utils::XmlNode node = root.GetFirstChild(); !node.IsEmpty(); node.Next()) {
        const std::string kind = node.GetName();
        if (kind == "Animation") {
            TestSupport::SprtAnim anim;
            if (!ReadAnimation(node, anchor, anim, error))
                return false;
            for (const TestSupport::SprtAnim& other : anims) {
                if (other.name == anim.name) {
                    error = "animation \"" + anim.name + "\" is given twice";
                    return false;
                }
            }
            anims.push_back(anim);
        } else if (kind == "Notify") {
            TestSupport::SprtNotify notify;
            if (!ReadNotify(node, anims, notify, error))
                return false;
            notifies.push_back(notify);
        } else {
            error = "unknown element <" + kind + ">";
            return false;
        }
    }

    std::vector<TestSupport::SprtChunk> chunks = {{"BASE", TestSupport::SprtBase(image, anchor[0], anchor[1])},
                                                  {"ANMS", TestSupport::SprtAnims(anims)}};
    if (!notifies.empty())
        chunks.push_back({"NOT2", TestSupport::SprtNotifies(notifies)});
    out = TestSupport::WriteSprt(SPRT_VERSION, chunks);
    return true;
}

} // namespace ObjMake
