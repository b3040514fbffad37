#include "ObjMake.h"

#include "Sources.h"
#include "Tier0/Utils/util_Xml.h"

namespace ObjMake {

bool Compile(const std::string& xml, const std::string& sourceName, std::vector<unsigned char>& out,
             std::string& error)
{
    Utils::XmlParser* const parser =
        Utils::XmlParser::CreateFromBuffer(xml.data(), u32(xml.size()), Utils::String(sourceName));
    const Utils::XmlNode root = parser ? parser->GetRoot() : Utils::XmlNode();
    const std::string kind = root.IsEmpty() ? std::string() : std::string(root.GetName().c_str());
    bool bOk = false;
    if (kind == "Window")
        bOk = CompileWindow(root, out, error);
    else if (kind == "Material")
        bOk = CompileMaterial(root, out, error);
    else
        error = "the document's root element must be <Window> or <Material>";
    Utils::XmlParser::Release(parser);
    if (!bOk)
        out.clear();
    return bOk;
}

} // namespace ObjMake
