#include "Engine/Visual2D/core_SpriteSheet.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "Engine/Runtime/core_EngineFileSystem.h"
#include "Engine/Visual2D/core_SpriteClasses.h"
#include "Tier0/FileSystem/vfs_DataStream.h"
#include "Tier0/FileSystem/vfs_FileSystem.h"
#include "Tier0/Utils/util_DataBlob.h"
#include "Tier0/Utils/util_Debug.h"
#include "Tier0/Utils/util_Xml.h"

namespace Core {

namespace {

const char* const PIECE_NAMES[SpriteSheet::PIECE_COUNT] = {
    "top_left",    "top_middle",    "top_right",    "middle_left",   "middle_middle",
    "middle_right", "bottom_left",  "bottom_middle", "bottom_right", "add1",
};

// "left,top,right,bottom" in whole pixels; false unless all four are there.
bool ReadArea(const Utils::String& text, int area[4])
{
    return std::sscanf(text.c_str(), "%d , %d , %d , %d", &area[0], &area[1], &area[2], &area[3]) == 4;
}

} // namespace

SpriteSheet::SpriteSheet()
{
    setClass(GetEngineClass<SpriteSheet>());
    storeAnchorPoint(Math::Vector2(0.0f, 0.0f));
}

SpriteSheet::~SpriteSheet() = default;

u32 SpriteSheet::PieceOfName(const Utils::String& name)
{
    for (u32 i = 0; i < PIECE_COUNT; ++i)
        if (name == PIECE_NAMES[i])
            return i;
    return PIECE_COUNT;
}

SpriteSheet* SpriteSheet::create(const Utils::String& imageFile)
{
    TextureAtlas::IMAGE* image = TextureAtlas::getInstance()->GetImage(imageFile, Utils::URect<int>());
    if (!image)
        return nullptr;
    SpriteSheet* sheet = new SpriteSheet();
    sheet->Entity::setFileName(imageFile);
    sheet->Simple2D::setImage(image, true);
    sheet->updateBlendFunc();
    sheet->m_pGrid.reset(new SGridInfo());
    sheet->setSheetSize(1, 1);
    return sheet;
}

SpriteSheet* SpriteSheet::createFrame(const Utils::String& frameFile)
{
    SpriteSheet* sheet = new SpriteSheet();
    sheet->m_nMode = MODE_FRAME;
    // Without its file or picture there is no frame to lay out.
    if (!sheet->loadFrameFile(frameFile)) {
        sheet->Release();
        return nullptr;
    }
    sheet->updateBlendFunc();
    return sheet;
}

void SpriteSheet::setSheetSize(u32 columns, u32 rows)
{
    if (m_nMode != MODE_GRID || !m_pGrid)
        return;
    m_pGrid->m_nColumns = columns;
    m_pGrid->m_nRows = rows;
    const TextureAtlas::IMAGE* image = getImage();
    const i32 width = image ? image->m_Area.right - image->m_Area.left : 0;
    const i32 height = image ? image->m_Area.bottom - image->m_Area.top : 0;
    m_pGrid->m_nCellWidth = columns ? width / i32(columns) : 0;
    m_pGrid->m_nCellHeight = rows ? height / i32(rows) : 0;
}

void SpriteSheet::setImage(const Utils::String& fileName)
{
    if (m_nMode != MODE_GRID || fileName == getFileName())
        return;
    TextureAtlas::IMAGE* image = TextureAtlas::getInstance()->GetImage(fileName, Utils::URect<int>());
    if (!image)
        return; // the old image stays
    Simple2D::setImage(image, true);
    updateBlendFunc();
    Entity::setFileName(fileName);
}

void SpriteSheet::setSheetFile(const Utils::String& fileName)
{
    if (m_nMode == MODE_FRAME)
        loadFrameFile(fileName);
    else
        setImage(fileName);
}

bool SpriteSheet::loadFrameFile(const Utils::String& fileName)
{
    if (m_nMode != MODE_FRAME || fileName == getFileName())
        return false;
    Vfs::FileSystem* fileSystem = GetFileSystem();
    Vfs::DataStream* stream = fileSystem ? fileSystem->CreateDataReader(fileName) : nullptr;
    if (!stream) {
        Utils::LogError("SpriteSheet: frame file [%s] cannot be opened.", fileName.c_str());
        return false;
    }
    Utils::DataBlob* blob = stream->GetDataBlob(0, 0, false);
    Utils::XmlParser* parser = blob ? Utils::XmlParser::Create(blob, fileName) : nullptr;
    const Utils::XmlNode root = parser ? parser->GetRoot() : Utils::XmlNode();
    bool loaded = false;
    if (root.IsEmpty()) {
        Utils::LogError("SpriteSheet: frame file [%s] is not a valid xml file.", fileName.c_str());
    } else {
        const Utils::String imageName = root.GetAttribute("image", Utils::String());
        TextureAtlas::IMAGE* image = TextureAtlas::getInstance()->GetImage(imageName, Utils::URect<int>());
        if (!image) {
            // Without the image there is no pixel size to lay the pieces out by:
            // the sheet keeps what it had.
            Utils::LogError("SpriteSheet: frame file [%s] names image [%s], which cannot be had.", fileName.c_str(),
                            imageName.c_str());
        } else {
            if (!m_pFrame)
                m_pFrame.reset(new SFrameInfo());
            Simple2D::setImage(image, true);
            const float W = float(image->m_nImageRect[2] - image->m_nImageRect[0]);
            const float H = float(image->m_nImageRect[3] - image->m_nImageRect[1]);
            for (Utils::XmlNode node = root.GetFirstChild(); !node.IsEmpty(); node.Next()) {
                const u32 piece = PieceOfName(node.GetName());
                if (piece == PIECE_COUNT)
                    continue;
                int area[4] = {0, 0, 0, 0};
                if (!ReadArea(node.GetAttribute("txarea", Utils::String()), area))
                    std::memset(area, 0, sizeof(area)); // no or a damaged area: an empty piece
                m_pFrame->m_PieceSize[piece] = Math::Vector2(float(area[2] - area[0]), float(area[3] - area[1]));
                float* rect = m_pFrame->m_PieceRect[piece];
                rect[0] = W > 0.0f ? float(area[0]) / W : 0.0f;
                rect[1] = H > 0.0f ? float(area[1]) / H : 0.0f;
                rect[2] = W > 0.0f ? float(area[2]) / W : 0.0f;
                rect[3] = H > 0.0f ? float(area[3]) / H : 0.0f;
            }
            Entity::setFileName(fileName);
            updateBlendFunc();
            if (m_pFrame->m_FrameSize != Math::Vector2(0.0f, 0.0f))
                layoutFrame();
            loaded = true;
        }
    }
    Utils::XmlParser::Release(parser);
    Utils::SafeRelease(blob);
    fileSystem->CloseDataReader(stream);
    return loaded;
}

void SpriteSheet::setFrameSize(const Math::Vector2& size)
{
    if (m_nMode != MODE_FRAME || !m_pFrame)
        return;
    m_pFrame->m_FrameSize = size;
    layoutFrame();
}

Math::Vector2 SpriteSheet::getFrameSize() const
{
    return m_pFrame ? m_pFrame->m_FrameSize : Math::Vector2(0.0f, 0.0f);
}

void SpriteSheet::layoutFrame()
{
    const Math::Vector2* S = m_pFrame->m_PieceSize;
    const float sx = m_pFrame->m_FrameSize.x - (S[BOTTOM_LEFT].x + S[BOTTOM_RIGHT].x);
    const float sy = m_pFrame->m_FrameSize.y - (S[BOTTOM_LEFT].y + S[TOP_LEFT].y);
    const float midY = S[BOTTOM_LEFT].y;
    const float topY = S[BOTTOM_LEFT].y + sy;
    struct Placed
    {
        u32 piece;
        float rect[4]; // left, bottom, right, top
    };
    const Placed placed[9] = {
        {BOTTOM_LEFT, {0.0f, 0.0f, S[BOTTOM_LEFT].x, S[BOTTOM_LEFT].y}},
        {BOTTOM_MIDDLE, {S[BOTTOM_LEFT].x, 0.0f, S[BOTTOM_LEFT].x + sx, S[BOTTOM_MIDDLE].y}},
        {BOTTOM_RIGHT, {S[BOTTOM_LEFT].x + sx, 0.0f, S[BOTTOM_LEFT].x + sx + S[BOTTOM_RIGHT].x, S[BOTTOM_RIGHT].y}},
        {MIDDLE_LEFT, {0.0f, midY, S[MIDDLE_LEFT].x, midY + sy}},
        {MIDDLE_MIDDLE, {S[MIDDLE_LEFT].x, midY, S[MIDDLE_LEFT].x + sx, midY + sy}},
        {MIDDLE_RIGHT, {S[MIDDLE_LEFT].x + sx, midY, S[MIDDLE_LEFT].x + sx + S[MIDDLE_RIGHT].x, midY + sy}},
        {TOP_LEFT, {0.0f, topY, S[TOP_LEFT].x, topY + S[TOP_LEFT].y}},
        {TOP_MIDDLE, {S[TOP_LEFT].x, topY, S[TOP_LEFT].x + sx, topY + S[TOP_MIDDLE].y}},
        {TOP_RIGHT, {S[TOP_LEFT].x + sx, topY, S[TOP_LEFT].x + sx + S[TOP_RIGHT].x, topY + S[TOP_RIGHT].y}},
    };
    clearQuads(true);
    for (const Placed& quad : placed)
        addQuad(quad.rect, m_pFrame->m_PieceRect[quad.piece], 0xFFFFFFFFu);
    commitQuads();
}

void SpriteSheet::clearQuads(bool clear)
{
    if (!clear)
        return;
    m_Vertices.clear();
    m_LocalBox.setNull();
}

void SpriteSheet::addQuad(const float rect[4], const float piece[4], u32 vertexColour)
{
    const float l = rect[0], b = rect[1], r = rect[2], t = rect[3];
    Vertex vertex = {};
    vertex.vertexColour = vertexColour;
    const float xs[4] = {l, r, l, r};
    const float ys[4] = {b, b, t, t};
    for (int i = 0; i < 4; ++i) {
        vertex.x = xs[i];
        vertex.y = ys[i];
        m_Vertices.push_back(vertex);
    }
    const u32 quad = u32(m_Vertices.size() / 4 - 1);
    if (const TextureAtlas::IMAGE* image = getImage()) {
        const float L = image->m_UV[0], T = image->m_UV[1], R = image->m_UV[2], B = image->m_UV[3];
        const float u0 = L + (R - L) * piece[0];
        const float v0 = T + (B - T) * piece[1];
        // The piece's bottom edge is at the larger v: the quad's bottom-left
        // corner samples the piece's bottom-left.
        const float uv[4] = {u0, v0, u0 + (R - L) * (piece[2] - piece[0]), v0 + (B - T) * (piece[3] - piece[1])};
        setQuadTexCoords(quad, uv, image->m_bRotated, false, false);
    }
    // An inverted rectangle (a negative stretch) still grows an ordered box.
    const Math::Vector3 a(std::min(l, r), std::min(b, t), 0.0f), c(std::max(l, r), std::max(b, t), 0.0f);
    if (m_LocalBox.isNull())
        m_LocalBox.setExtents(a, c);
    else {
        m_LocalBox.merge(a);
        m_LocalBox.merge(c);
    }
}

void SpriteSheet::commitQuads()
{
    notifyMoved();
    setDirtyBits(DIRTY_POSITIONS | DIRTY_COLOURS);
    const Math::Vector2 anchor = getAnchorPoint();
    if (anchor != Math::Vector2(0.0f, 0.0f)) {
        storeAnchorPoint(Math::Vector2(0.0f, 0.0f));
        setAnchorPoint(anchor);
    }
}

} // namespace Core
