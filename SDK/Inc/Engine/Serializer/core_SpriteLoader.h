#pragma once
// Sprite files ("sprt"): one sprite's base image and anchor, its named frame
// animations and, in the chunked form, its animation notifies. The loader
// keeps what it read and builds any number of sprites from it.
//
// Chunked form: magic "SPRT", version 0x10000003, then chunks "BASE" (base
// image name, anchor x, y), "ANMS" (count; per animation a name, the seconds
// a frame, a frame count and per frame an image name and its anchor x, y) and
// "NOT2" (count; per notify a type, an animation name, a time and, for type 1,
// a sound file, volume and pitch). An "ANMS" that comes again replaces the
// list; "NOT2" appends; other tags are skipped.
//
// XML forms: a root of any name whose "Version" is 268435457 or 268435458,
// with "Base" (children "File" and "Anchor" "x,y") and "Animation" elements
// ("Name", "FPS" in seconds a frame, "Frame" children with "File"). Their
// frames take the base anchor, wherever "Base" stands in the file.
#include <memory>
#include <vector>

#include "Component/cu_ObjectLoader.h"
#include "Tier0/Math/math_Vector2.h"

namespace Utils {
class XmlNode;
}

namespace Core {

class Sprite;
struct SAnimNotifyData;

class SpriteLoader : public CU::IObjectLoader
{
public:
    static constexpr u32 MAGIC = 0x54525053; // "SPRT"
    enum Version : u32
    {
        VERSION_XML_1 = 0x10000001,
        VERSION_XML_2 = 0x10000002,
        VERSION_CHUNKED = 0x10000003
    };

    // One frame animation as read.
    struct SAnimInfo
    {
        Utils::String m_Name;                       // registration name on the sprite
        float m_fInterval = 1.0f;                   // seconds a frame (the file's "FPS")
        bool m_bHasAnchors = false;                 // chunked form: each frame has its own anchor
        std::vector<Utils::String> m_FrameImages;   // image name per frame
        std::vector<Math::Vector2> m_FrameAnchors;  // per frame, only with m_bHasAnchors
    };

    SpriteLoader();

    // A file of another chunked version or no XML document is logged and
    // read as empty; an XML document of another version reads nothing,
    // quietly. A damaged chunk stops reading with a logged line; what came
    // before it stays.
    bool read(Vfs::DataStream& stream) override;
    // A new sprite (one reference for the caller) built from what was read.
    CU::Component* createInstance() override;
    // Fills a sprite; any other object is left alone with a logged line.
    void buildInstance(CU::Component* target) override;

    const Utils::String& getBaseImage() const { return m_BaseImage; }
    const Math::Vector2& getBaseAnchorPoint() const { return m_BaseAnchor; }
    const std::vector<std::unique_ptr<SAnimInfo>>& getAnimations() const { return m_Anims; }
    const std::vector<std::unique_ptr<SAnimNotifyData>>& getNotifies() const { return m_Notifies; }

protected:
    ~SpriteLoader() override;

private:
    bool readChunk(u32 nTag, Vfs::DataStream& stream);
    bool readBase(Vfs::DataStream& stream);
    // The whole list is read before it replaces the one held.
    bool readAnimations(Vfs::DataStream& stream);
    bool readNotifies(Vfs::DataStream& stream);
    // False when the bytes hold no XML document.
    bool readXml(Vfs::DataStream& stream);
    void readXmlBase(const Utils::XmlNode& base);
    void readXmlAnimation(const Utils::XmlNode& animation);
    void buildAnimations(Sprite& sprite) const;
    void attachNotifies(Sprite& sprite) const;

    Utils::String m_BaseImage;                  // texture file or atlas image
    Math::Vector2 m_BaseAnchor{0.5f, 0.5f};     // fraction of the image size
    std::vector<std::unique_ptr<SAnimInfo>> m_Anims;
    std::vector<std::unique_ptr<SAnimNotifyData>> m_Notifies;
};

} // namespace Core
