#pragma once
// Builds the XML content files of 2D skeletons ("ske2") and 2D particle
// systems ("ptl2") for tests, written from the formats and not from the
// engine's readers. Every text given is written as it stands (escaped for
// XML); an empty text leaves its element or attribute out.
#include <string>
#include <utility>
#include <vector>

namespace TestSupport {

typedef std::vector<std::pair<std::string, std::string>> XmlAttributes;

// One bone element; each field is the text of the child element of its name.
struct Ske2Bone
{
    std::string name;        // "Name"
    std::string layer;       // "Layer": decimal
    std::string length;      // "Length": float
    std::string position;    // "Position": "x,y,z"
    std::string orientation; // "Orientation": "w,x,y,z"
    std::string anchorPoint; // "AnchorPoint": "x,y"
    std::string parent;      // "Parent": bone name
    std::string attachment;  // "Attachment": file name
};

struct Ske2File
{
    std::string anmFile;                // root attribute "AnmFile"
    std::vector<Ske2Bone> bones;        // one "Bones" section
    std::vector<XmlAttributes> anims;   // one "Animations" section: "Name", "Start", "End", "Speed"
    std::vector<XmlAttributes> notifies; // one "Notifies" section: "Type", "Time", "Animation", ...
};

std::vector<unsigned char> WriteSke2(const Ske2File& file);

struct Ptl2File
{
    std::string quota;     // root attribute "Quota"
    std::string texture;   // root attribute "Texture"
    XmlAttributes elements; // child elements in order: tag, text
};

std::vector<unsigned char> WritePtl2(const Ptl2File& file);

// A skeleton and a particle system using most of their format, for seeds.
Ske2File SampleSke2();
Ptl2File SamplePtl2();

} // namespace TestSupport
