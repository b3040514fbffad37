#pragma once
// The compilers of each source kind, given the document's root element.
#include <string>
#include <vector>

namespace Utils {
class XmlNode;
}

namespace ObjMake {

// <Window>: records, values and binds into a "FUIF" window file.
bool CompileWindow(const Utils::XmlNode& root, std::vector<unsigned char>& out, std::string& error);
// <Material>: one material into a "MATF" material file.
bool CompileMaterial(const Utils::XmlNode& root, std::vector<unsigned char>& out, std::string& error);

} // namespace ObjMake
