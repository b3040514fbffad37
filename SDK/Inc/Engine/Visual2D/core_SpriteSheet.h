#pragma once
// Many quads over one image: laid out by its users in grid mode (tile layers
// add one quad per tile), or as a nine-slice frame read from a ".frm" file
// that stretches to any size without distorting its corners.
#include <memory>

#include "Engine/Render2D/core_Simple2D.h"
#include "Tier0/Math/math_Vector2.h"

namespace Core {

class SpriteSheet : public Simple2D
{
public:
    enum Mode : u32 { MODE_GRID = 0, MODE_FRAME = 1 };

    // The ten pieces of a frame file; add1 is read and never laid out.
    enum Piece : u32
    {
        TOP_LEFT, TOP_MIDDLE, TOP_RIGHT,
        MIDDLE_LEFT, MIDDLE_MIDDLE, MIDDLE_RIGHT,
        BOTTOM_LEFT, BOTTOM_MIDDLE, BOTTOM_RIGHT,
        ADD1,
        PIECE_COUNT
    };

    struct SGridInfo
    {
        u32 m_nColumns = 1;
        u32 m_nRows = 1;
        i32 m_nCellWidth = 0;  // pixels
        i32 m_nCellHeight = 0; // pixels
    };

    struct SFrameInfo
    {
        Math::Vector2 m_PieceSize[PIECE_COUNT];        // pixels
        float m_PieceRect[PIECE_COUNT][4] = {};         // left, top, right, bottom as fractions of the image
        Math::Vector2 m_FrameSize;                      // (0, 0) until set
    };

    // Grid mode over the image (whole); null when the image cannot be had.
    static SpriteSheet* create(const Utils::String& imageFile);
    // Frame mode from a ".frm" file; null (and a message) when the file or its
    // image cannot be had.
    static SpriteSheet* createFrame(const Utils::String& frameFile);
    // Names a piece ("top_left" ... "add1"); PIECE_COUNT for any other.
    static u32 PieceOfName(const Utils::String& name);

    u32 getMode() const { return m_nMode; }
    void setSheetSize(u32 columns, u32 rows);
    const SGridInfo* getGridInfo() const { return m_pGrid.get(); }
    void setImage(const Utils::String& fileName);
    bool loadFrameFile(const Utils::String& fileName);
    const SFrameInfo* getFrameInfo() const { return m_pFrame.get(); }
    void setFrameSize(const Math::Vector2& size);
    Math::Vector2 getFrameSize() const;
    // "FileName": the image of a grid sheet, the frame file of a frame sheet.
    void setSheetFile(const Utils::String& fileName);

    void clearQuads(bool clear);
    // Rectangle as left, bottom, right, top; piece as left, top, right, bottom
    // fractions of the image.
    void addQuad(const float rect[4], const float piece[4], u32 vertexColour);
    void commitQuads();

protected:
    SpriteSheet();
    ~SpriteSheet() override;

private:
    void layoutFrame();

    u32 m_nMode = MODE_GRID;
    std::unique_ptr<SGridInfo> m_pGrid;   // grid mode
    std::unique_ptr<SFrameInfo> m_pFrame; // frame mode
};

} // namespace Core
