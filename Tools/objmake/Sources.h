#pragma once
// The compilers of each source kind, given the document's root element.
#include <string>
#include <vector>

namespace Utils {
class XmlNode;
}

namespace ObjMake {

// The files written from records: each its magic, all version 0x20001.
enum RecordKind
{
    RECORDS_WINDOW,    // <Window>: "FUIF"
    RECORDS_OBJECT,    // <Object>: "GOBF"
    RECORDS_TILED_MAP, // <TiledMap>: "TILF", the only kind with <Extra>
};

// Records, values, binds (and a map's extra data) into the kind's file.
bool CompileRecords(const Utils::XmlNode& root, RecordKind kind, std::vector<unsigned char>& out, std::string& error);
// <Material>: one material into a "MATF" material file.
bool CompileMaterial(const Utils::XmlNode& root, std::vector<unsigned char>& out, std::string& error);
// <Sprite>: a base image, frame animations and notifies into a chunked "SPRT" file.
bool CompileSprite(const Utils::XmlNode& root, std::vector<unsigned char>& out, std::string& error);

} // namespace ObjMake
