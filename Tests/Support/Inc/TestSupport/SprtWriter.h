#pragma once
// Builds sprite files ("sprt") for tests, written from the format and not from
// the engine's reader: the chunked form ("SPRT", a version, chunks in the
// order the test lists them) and the XML forms (elements in the order given).
#include <cstdint>
#include <string>
#include <vector>

namespace TestSupport {

struct SprtFrame
{
    std::string image;
    float anchor[2] = {0.5f, 0.5f}; // chunked form only
};

struct SprtAnim
{
    std::string name;
    float interval = 0.1f; // seconds a frame (the XML "FPS")
    bool writeInterval = true; // XML: false leaves "FPS" out
    std::vector<SprtFrame> frames;
};

struct SprtNotify
{
    uint32_t type = 1;
    std::string anim;
    float time = 0.0f;
    std::string sound;  // type 1 only
    float volume = 1.0f;
    float pitch = 1.0f;
};

struct SprtChunk
{
    std::string tag; // four characters
    std::vector<unsigned char> content;
};

// Chunk contents in their format.
std::vector<unsigned char> SprtBase(const std::string& image, float anchorX, float anchorY);
std::vector<unsigned char> SprtAnims(const std::vector<SprtAnim>& anims);
// Types 1 carry their sound fields; every other type stores only the three common fields.
std::vector<unsigned char> SprtNotifies(const std::vector<SprtNotify>& notifies);

std::vector<unsigned char> WriteSprt(uint32_t version, const std::vector<SprtChunk>& chunks);

// One element of an XML sprite file.
struct SprtXmlItem
{
    enum Kind
    {
        BASE,
        ANIMATION
    } kind = BASE;
    std::string baseImage;          // BASE: the "File" text; no "File" child when writeFile is false
    bool writeFile = true;
    std::string anchorText = "0.5,0.5"; // BASE: the "Anchor" text; none when empty
    SprtAnim anim;                  // ANIMATION
};

// The root element "Sprite" with the "Version" text as given ("268435458").
std::vector<unsigned char> WriteSprtXml(const std::string& version, const std::vector<SprtXmlItem>& items);

} // namespace TestSupport
