#include "Engine/Serializer/core_SpriteLoader.h"

#include "Engine/Animation/core_AnimNotifyData.h"
#include "Engine/Render2D/core_TextureAtlas.h"
#include "Engine/Scene/core_AnimationNotify.h"
#include "Engine/Serializer/core_ObjectFileChunks.h"
#include "Engine/Visual2D/core_Sprite.h"
#include "Engine/Visual2D/core_SpriteAnim.h"
#include "Serializer/LoadGuard.h"
#include "Serializer/NotifyRecords.h"
#include "Serializer/XmlStreamDocument.h"
#include "Tier0/FileSystem/vfs_DataStream.h"
#include "Tier0/Math/math_ColourValue.h"
#include "Tier0/Utils/util_Debug.h"
#include "Tier0/Utils/util_Xml.h"

namespace Core {

namespace {

const char* const SPRITE_FORMAT_NAME = "Sprite";

constexpr u32 CHUNK_BASE = MakeChunkTag('B', 'A', 'S', 'E');
constexpr u32 CHUNK_ANMS = MakeChunkTag('A', 'N', 'M', 'S');

// Smallest stored items, for checking counts against the bytes left.
constexpr u32 MIN_ANIM_BYTES = 4 + 4 + 4;   // an empty name, the interval, a frame count
constexpr u32 MIN_FRAME_BYTES = 4 + 4 + 4;  // an empty name, anchor x, y

const Utils::URect<int> WHOLE_IMAGE;

bool ReadAnchor(Vfs::DataStream& stream, Math::Vector2& anchor)
{
    if (!HasBytes(stream, 8))
        return false;
    anchor.x = stream.ReadFloat();
    anchor.y = stream.ReadFloat();
    return true;
}

bool ReadAnimRecord(Vfs::DataStream& stream, SpriteLoader::SAnimInfo& anim)
{
    u32 nFrames = 0;
    if (!ReadStoredString(stream, anim.m_Name) || !HasBytes(stream, 4))
        return false;
    anim.m_fInterval = stream.ReadFloat();
    if (!ReadCount(stream, nFrames) || !IsCountPlausible(stream, nFrames, MIN_FRAME_BYTES, "frame"))
        return false;
    anim.m_bHasAnchors = true;
    anim.m_FrameImages.resize(nFrames);
    anim.m_FrameAnchors.resize(nFrames);
    for (u32 i = 0; i < nFrames; ++i)
        if (!ReadStoredString(stream, anim.m_FrameImages[i]) || !ReadAnchor(stream, anim.m_FrameAnchors[i]))
            return false;
    return true;
}

} // namespace

SpriteLoader::SpriteLoader() : CU::IObjectLoader("sprite")
{
}

SpriteLoader::~SpriteLoader() = default;

bool SpriteLoader::read(Vfs::DataStream& stream)
{
    const ScopedLoadGuard reading(LOAD_READING, getFileName());
    // Too short for a magic and a version: only a tiny XML document fits.
    const u32 nMagic = HasBytes(stream, 8) ? stream.ReadUInt() : 0;
    if (nMagic != MAGIC)
        return readXml(stream);
    if (stream.ReadUInt() != VERSION_CHUNKED) {
        Utils::LogError("Loading Sprite file [%s] failed, not a valid Sprite file.", stream.GetName().c_str());
        return false;
    }
    const ChunkFilter known = [](u32 nTag) { return nTag == CHUNK_BASE || nTag == CHUNK_ANMS || nTag == CHUNK_NOT2; };
    return ReadChunks(stream, SPRITE_FORMAT_NAME, known, [this](u32 nTag, Vfs::DataStream& s) { return readChunk(nTag, s); });
}

bool SpriteLoader::readChunk(u32 nTag, Vfs::DataStream& stream)
{
    switch (nTag) {
    case CHUNK_BASE:
        return readBase(stream);
    case CHUNK_ANMS:
        return readAnimations(stream);
    case CHUNK_NOT2:
        return readNotifies(stream);
    default:
        return true;
    }
}

bool SpriteLoader::readBase(Vfs::DataStream& stream)
{
    Utils::String image;
    Math::Vector2 anchor;
    if (!ReadStoredString(stream, image) || !ReadAnchor(stream, anchor))
        return false;
    m_BaseImage = image;
    m_BaseAnchor = anchor;
    return true;
}

bool SpriteLoader::readAnimations(Vfs::DataStream& stream)
{
    u32 nCount = 0;
    if (!ReadCount(stream, nCount) || !IsCountPlausible(stream, nCount, MIN_ANIM_BYTES, "animation"))
        return false;
    std::vector<std::unique_ptr<SAnimInfo>> anims(nCount);
    for (std::unique_ptr<SAnimInfo>& anim : anims) {
        anim.reset(new SAnimInfo());
        if (!ReadAnimRecord(stream, *anim))
            return false;
    }
    // The entries of an earlier list go with it.
    m_Anims.swap(anims);
    return true;
}

bool SpriteLoader::readNotifies(Vfs::DataStream& stream)
{
    return ReadNotifyRecords(stream, true, [this](std::unique_ptr<SAnimNotifyData> record) {
        m_Notifies.push_back(std::move(record));
    });
}

bool SpriteLoader::readXml(Vfs::DataStream& stream)
{
    stream.Seek(0, 0);
    const XmlStreamDocument document(stream);
    const Utils::XmlNode& root = document.GetRoot();
    const bool bDocument = !root.IsEmpty();
    if (!bDocument) {
        Utils::LogError("Loading sprite file [%s] failed, not a valid sprite file.", stream.GetName().c_str());
    } else {
        const u32 nVersion = u32(root.GetAttributeInt("Version", 0));
        // Any other version is left unread, as the files of that age were.
        if (nVersion == VERSION_XML_1 || nVersion == VERSION_XML_2) {
            for (Utils::XmlNode node = root.GetFirstChild(); !node.IsEmpty(); node.Next()) {
                const std::string tag = node.GetTagName();
                if (tag == "Base")
                    readXmlBase(node);
                else if (tag == "Animation")
                    readXmlAnimation(node);
            }
        }
    }
    return bDocument;
}

void SpriteLoader::readXmlBase(const Utils::XmlNode& base)
{
    m_BaseImage = Utils::String();
    for (Utils::XmlNode node = base.GetFirstChild(); !node.IsEmpty(); node.Next()) {
        const std::string tag = node.GetTagName();
        if (tag == "File") {
            node.GetText(m_BaseImage, Utils::String());
        } else if (tag == "Anchor") {
            float anchor[2] = {m_BaseAnchor.x, m_BaseAnchor.y};
            node.GetTextFloat2(anchor);
            m_BaseAnchor = Math::Vector2(anchor[0], anchor[1]);
        }
    }
}

void SpriteLoader::readXmlAnimation(const Utils::XmlNode& animation)
{
    std::unique_ptr<SAnimInfo> anim(new SAnimInfo());
    anim->m_Name = animation.GetAttribute("Name", Utils::String());
    anim->m_fInterval = animation.GetAttributeFloat("FPS", 1.0f);
    for (Utils::XmlNode node = animation.GetFirstChild(); !node.IsEmpty(); node.Next())
        if (node.GetTagName() == "Frame")
            anim->m_FrameImages.push_back(node.GetAttribute("File", Utils::String()));
    m_Anims.push_back(std::move(anim));
}

CU::Component* SpriteLoader::createInstance()
{
    const ScopedLoadGuard instantiating(LOAD_INSTANTIATING, getFileName());
    if (!instantiating.entered()) {
        Utils::LogError("Sprite file [%s] leads back to itself while it is instantiated; nothing made.",
                        getFileName().c_str());
        return nullptr;
    }
    Sprite* const sprite = Sprite::create();
    if (sprite)
        buildInstance(sprite);
    return sprite;
}

void SpriteLoader::buildInstance(CU::Component* target)
{
    Sprite* const sprite = dynamic_cast<Sprite*>(target);
    if (!sprite) {
        if (target)
            Utils::LogError("Sprite file [%s] builds sprites only; the object is left as it was.", getFileName().c_str());
        return;
    }
    sprite->setBaseImage(m_BaseImage, WHOLE_IMAGE);
    sprite->setBaseAnchorPoint(m_BaseAnchor);
    buildAnimations(*sprite);
    attachNotifies(*sprite);
    sprite->setColor(Math::ColourValue::White);
    sprite->onLoadedFrom(this);
}

void SpriteLoader::buildAnimations(Sprite& sprite) const
{
    TextureAtlas* const atlas = TextureAtlas::getInstance();
    for (const std::unique_ptr<SAnimInfo>& info : m_Anims) {
        std::vector<SpriteAnim::FRAME> frames(info->m_FrameImages.size());
        for (size_t i = 0; i < frames.size(); ++i) {
            frames[i].m_pImage = atlas->GetImage(info->m_FrameImages[i], WHOLE_IMAGE);
            frames[i].m_AnchorPoint = info->m_bHasAnchors ? info->m_FrameAnchors[i] : m_BaseAnchor;
        }
        SpriteAnim* const animation = SpriteAnim::alloc(frames, info->m_fInterval);
        if (!animation)
            continue; // no frames: nothing to show, nothing was taken
        animation->setName(info->m_Name);
        if (!sprite.addAnimation(animation))
            animation->Release(); // a second animation of that name
    }
}

void SpriteLoader::attachNotifies(Sprite& sprite) const
{
    for (const std::unique_ptr<SAnimNotifyData>& record : m_Notifies) {
        AnimationNotify* const notify = CreateAnimationNotify(*record, &sprite);
        if (!notify)
            continue;
        if (Animation* const animation = sprite.getAnimation(record->m_AnimName))
            animation->addNotify(notify);
        else
            notify->Release();
    }
}

} // namespace Core
