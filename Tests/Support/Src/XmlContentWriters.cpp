#include "TestSupport/XmlContentWriters.h"

namespace TestSupport {

namespace {

std::string Escape(const std::string& text)
{
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

void AppendAttributes(std::string& xml, const XmlAttributes& attributes)
{
    for (const auto& attribute : attributes)
        if (!attribute.second.empty())
            xml += " " + attribute.first + "=\"" + Escape(attribute.second) + "\"";
}

void AppendElement(std::string& xml, const std::string& tag, const std::string& text)
{
    if (!text.empty())
        xml += "<" + tag + ">" + Escape(text) + "</" + tag + ">";
}

void AppendSection(std::string& xml, const char* section, const char* item, const std::vector<XmlAttributes>& items)
{
    if (items.empty())
        return;
    xml += std::string("  <") + section + ">\n";
    for (const XmlAttributes& attributes : items) {
        xml += std::string("    <") + item;
        AppendAttributes(xml, attributes);
        xml += "/>\n";
    }
    xml += std::string("  </") + section + ">\n";
}

std::vector<unsigned char> Bytes(const std::string& text)
{
    return std::vector<unsigned char>(text.begin(), text.end());
}

} // namespace

std::vector<unsigned char> WriteSke2(const Ske2File& file)
{
    std::string xml = "<?xml version=\"1.0\"?>\n<Skeleton";
    AppendAttributes(xml, {{"AnmFile", file.anmFile}});
    xml += ">\n";
    if (!file.bones.empty()) {
        xml += "  <Bones>\n";
        for (const Ske2Bone& bone : file.bones) {
            xml += "    <Bone>";
            AppendElement(xml, "Name", bone.name);
            AppendElement(xml, "Layer", bone.layer);
            AppendElement(xml, "Length", bone.length);
            AppendElement(xml, "Position", bone.position);
            AppendElement(xml, "Orientation", bone.orientation);
            AppendElement(xml, "AnchorPoint", bone.anchorPoint);
            AppendElement(xml, "Parent", bone.parent);
            AppendElement(xml, "Attachment", bone.attachment);
            xml += "</Bone>\n";
        }
        xml += "  </Bones>\n";
    }
    AppendSection(xml, "Animations", "Animation", file.anims);
    AppendSection(xml, "Notifies", "Notify", file.notifies);
    xml += "</Skeleton>\n";
    return Bytes(xml);
}

std::vector<unsigned char> WritePtl2(const Ptl2File& file)
{
    std::string xml = "<?xml version=\"1.0\"?>\n<ParticleSystem";
    AppendAttributes(xml, {{"Quota", file.quota}, {"Texture", file.texture}});
    xml += ">\n";
    for (const auto& element : file.elements) {
        xml += "  ";
        AppendElement(xml, element.first, element.second);
        xml += "\n";
    }
    xml += "</ParticleSystem>\n";
    return Bytes(xml);
}

Ske2File SampleSke2()
{
    Ske2File file;
    file.bones = {{"Root", "1", "10", "0,0,0", "1,0,0,0", "0,0.5", "", ""},
                  {"arm", "2", "8", "10,0,0", "0.7071,0,0,0.7071", "0.5,0.5", "Root", "arm.tex"},
                  {"hand", "3", "4", "8,0,0", "", "", "arm", "hand.sprt"}};
    file.anims = {{{"Name", "walk"}, {"Start", "0"}, {"End", "2"}, {"Speed", "1"}},
                  {{"Name", "idle"}, {"Start", "2"}, {"End", "3"}}};
    file.notifies = {{{"Type", "1"}, {"Time", "0.5"}, {"Animation", "walk"}, {"File", "step.wav"}, {"Volume", "0.5"}},
                     {{"Type", "2"}, {"Time", "1"}, {"Animation", "walk"}},
                     {{"Type", "31"}, {"Time", "1.5"}, {"Animation", "walk"}, {"Bone", "hand"}, {"File", "dust.ptl2"},
                      {"Name", "dust"}, {"Layer", "4"}, {"Reset", "1"}},
                     {{"Type", "32"}, {"Time", "2"}, {"Animation", "walk"}, {"Name", "dust"}},
                     {{"Type", "33"}, {"Time", "2.5"}, {"Animation", "idle"}, {"Bone", "arm"}, {"File", "arm2.tex"}}};
    return file;
}

Ptl2File SamplePtl2()
{
    Ptl2File file;
    file.quota = "50";
    file.texture = "fx/spark.tex";
    file.elements = {{"Angle", "90"},           {"AngleVar", "10"},         {"Duration", "-1"},
                     {"IsAdditive", "1"},       {"StartColor", "1,0.5,0,1"}, {"StartColorVar", "0,0,0,0"},
                     {"EndColor", "1,1,1,0"},   {"EndColorVar", "0,0,0,0"},  {"StartSize", "16"},
                     {"StartSizeVar", "2"},     {"EndSize", "-1"},          {"EndSizeVar", "0"},
                     {"SourcePos", "0,4"},      {"PosVar", "2,2"},          {"EmitterMode", "0"},
                     {"Gravity", "0,-30"},      {"Speed", "40"},            {"SpeedVar", "5"},
                     {"RadialAccel", "1"},      {"RadialAccelVar", "0"},    {"TangentialAccel", "2"},
                     {"TangentialAccelVar", "0"}, {"StartRadius", "8"},     {"StartRadiusVar", "1"},
                     {"EndRadius", "-1"},       {"EndRadiusVar", "0"},      {"RotatePerSecond", "45"},
                     {"RotatePerSecondVar", "5"}, {"Life", "1.5"},          {"LifeVar", "0.25"},
                     {"EmissionRate", "20"},    {"RotationStart", "0"},     {"RotationStartVar", "10"},
                     {"RotationEnd", "180"},    {"RotationEndVar", "0"},    {"PositionType", "1"},
                     {"IsGrouped", "0"},        {"AutoRemove", "1"}};
    return file;
}

} // namespace TestSupport
