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
        bOk = CompileRecords(root, RECORDS_WINDOW, out, error);
    else if (kind == "Object")
        bOk = CompileRecords(root, RECORDS_OBJECT, out, error);
    else if (kind == "TiledMap")
        bOk = CompileRecords(root, RECORDS_TILED_MAP, out, error);
    else if (kind == "Material")
        bOk = CompileMaterial(root, out, error);
    else if (kind == "Sprite")
        bOk = CompileSprite(root, out, error);
    else
        error = "the document's root element must be <Window>, <Object>, <TiledMap>, <Material> or <Sprite>";
    Utils::XmlParser::Release(parser);
    if (!bOk)
        out.clear();
    return bOk;
}

} // namespace ObjMake
