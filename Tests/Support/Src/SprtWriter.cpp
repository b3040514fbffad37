#include "TestSupport/SprtWriter.h"

#include <cstdio>
#include <cstring>

#include "ByteAppend.h"

namespace TestSupport {

namespace {

const uint32_t MAGIC = 0x54525053; // "SPRT"

std::string Float(float value)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%g", double(value));
    return text;
}

} // namespace

std::vector<unsigned char> SprtBase(const std::string& image, float anchorX, float anchorY)
{
    std::vector<unsigned char> out;
    // Sized up front: GCC's -O3 otherwise warns of a write into the empty vector.
    out.reserve(4 + image.size() + 1 + 8);
    AppendBinaryString(out, image);
    AppendF32(out, anchorX);
    AppendF32(out, anchorY);
    return out;
}

std::vector<unsigned char> SprtAnims(const std::vector<SprtAnim>& anims)
{
    std::vector<unsigned char> out;
    AppendU32(out, static_cast<uint32_t>(anims.size()));
    for (const SprtAnim& anim : anims) {
        AppendBinaryString(out, anim.name);
        AppendF32(out, anim.interval);
        AppendU32(out, static_cast<uint32_t>(anim.frames.size()));
        for (const SprtFrame& frame : anim.frames) {
            AppendBinaryString(out, frame.image);
            AppendF32(out, frame.anchor[0]);
            AppendF32(out, frame.anchor[1]);
        }
    }
    return out;
}

std::vector<unsigned char> SprtNotifies(const std::vector<SprtNotify>& notifies)
{
    std::vector<unsigned char> out;
    AppendU32(out, static_cast<uint32_t>(notifies.size()));
    for (const SprtNotify& notify : notifies) {
        AppendU32(out, notify.type);
        AppendBinaryString(out, notify.anim);
        AppendF32(out, notify.time);
        if (notify.type == 1) {
            AppendBinaryString(out, notify.sound);
            AppendF32(out, notify.volume);
            AppendF32(out, notify.pitch);
        }
    }
    return out;
}

std::vector<unsigned char> WriteSprt(uint32_t version, const std::vector<SprtChunk>& chunks)
{
    return WriteChunkedFile(MAGIC, version, chunks);
}

std::vector<unsigned char> WriteSprtXml(const std::string& version, const std::vector<SprtXmlItem>& items)
{
    std::string text = "<?xml version=\"1.0\"?>\n<Sprite Version=\"" + version + "\">\n";
    for (const SprtXmlItem& item : items) {
        if (item.kind == SprtXmlItem::BASE) {
            text += "  <Base>\n";
            if (item.writeFile)
                text += "    <File>" + item.baseImage + "</File>\n";
            if (!item.anchorText.empty())
                text += "    <Anchor>" + item.anchorText + "</Anchor>\n";
            text += "  </Base>\n";
            continue;
        }
        text += "  <Animation Name=\"" + item.anim.name + "\"";
        if (item.anim.writeInterval)
            text += " FPS=\"" + Float(item.anim.interval) + "\"";
        text += ">\n";
        for (const SprtFrame& frame : item.anim.frames)
            text += "    <Frame File=\"" + frame.image + "\"/>\n";
        text += "  </Animation>\n";
    }
    text += "</Sprite>\n";
    return std::vector<unsigned char>(text.begin(), text.end());
}

} // namespace TestSupport
