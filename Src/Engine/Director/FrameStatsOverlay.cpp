#include "Engine/Director/core_FrameStatsOverlay.h"

#include <algorithm>
#include <cstdio>

#include "Engine/Render2D/core_RenderPipeline2D.h"
#include "Engine/Scene/core_Node.h"
#include "Engine/Visual2D/core_CharMap.h"
#include "Engine/Visual2D/core_ColorQuad.h"
#include "Engine/Visual2D/core_SpriteSheet.h"
#include "Tier0/Math/math_ColourValue.h"

namespace Core {

namespace {

const char* const FRAME_FILE = "core/frame0.frm";
const char* const FONT_FILE = "core/fps_images.tex";
const i8 FONT_FIRST = '.';
const i8 FONT_LAST = '~';
const u32 FONT_COLUMNS = 82;
const u32 LINE_LENGTH = 20;
const float LINE_SCALE = 0.7f;
const float LINE_X = 5.0f;

Math::ColourValue Rgb(int r, int g, int b, float a = 1.0f)
{
    return Math::ColourValue(float(r) / 255.0f, float(g) / 255.0f, float(b) / 255.0f, a);
}

// Top to bottom on the panel: this second's figures bright, the summaries dim.
struct LineLayout
{
    u32 m_nLine;
    float m_fY;
    bool m_bBright;
};
const LineLayout LINES[FrameStatsOverlay::LINE_COUNT] = {
    {FrameStatsOverlay::LINE_CURRENT_FPS, 100.0f, true}, {FrameStatsOverlay::LINE_CURRENT_DP, 80.0f, true},
    {FrameStatsOverlay::LINE_AVERAGE_FPS, 60.0f, false}, {FrameStatsOverlay::LINE_FPS_RANGE, 40.0f, false},
    {FrameStatsOverlay::LINE_AVERAGE_DP, 20.0f, false},  {FrameStatsOverlay::LINE_DP_RANGE, 0.0f, false},
};

u32 Lowest(u32 nLowest, u32 nValue)
{
    return nLowest == 0 ? nValue : std::min(nLowest, nValue);
}

} // namespace

void FrameStatsOverlay::Build()
{
    m_pNode = Node::create(nullptr, Utils::String("fps"), Math::Vector3(10.0f, 10.0f, 0.0f));
    m_pNode->setVisible(false);
    if (SpriteSheet* const frame = SpriteSheet::createFrame(Utils::String(FRAME_FILE))) {
        frame->setAnchorPoint(Math::Vector2(0.0f, 0.0f));
        frame->setFrameSize(Math::Vector2(160.0f, 120.0f));
        frame->setColor(Rgb(46, 79, 52, 0.9f));
        m_pNode->attachObject(frame);
    }
    Node* const separator = m_pNode->createChild(Utils::String("#"), Math::Vector3(LINE_X, 79.0f, 0.0f));
    separator->attachObject(ColorQuad::create(Rgb(213, 220, 215), 150.0f, 1.0f));

    for (const LineLayout& layout : LINES) {
        char szName[4];
        std::snprintf(szName, sizeof(szName), "%u", layout.m_nLine);
        Node* const child = m_pNode->createChild(Utils::String(szName), Math::Vector3(LINE_X, layout.m_fY, 0.0f),
                                                 Math::Quaternion::IDENTITY,
                                                 Math::Vector3(LINE_SCALE, LINE_SCALE, LINE_SCALE));
        CharMap* const text =
            CharMap::create(Utils::String(FONT_FILE), FONT_FIRST, FONT_LAST, FONT_COLUMNS, 1, LINE_LENGTH);
        if (!text)
            continue;
        text->setColor(layout.m_bBright ? Rgb(238, 240, 168) : Rgb(92, 140, 94));
        child->attachObject(text);
        m_apLines[layout.m_nLine] = text;
    }
}

void FrameStatsOverlay::Destroy()
{
    m_Record = Record();
    Utils::SafeRelease(m_pNode);
    for (CharMap*& line : m_apLines)
        line = nullptr;
}

void FrameStatsOverlay::Write(u32 nLine, const char* szFormat, u32 nFirst, u32 nSecond)
{
    char szText[64];
    std::snprintf(szText, sizeof(szText), szFormat, int(nFirst), int(nSecond));
    m_aText[nLine].assign(szText);
    if (m_apLines[nLine])
        m_apLines[nLine]->setString(m_aText[nLine]);
}

void FrameStatsOverlay::Refresh(u32 nDrawCalls)
{
    Record& r = m_Record;
    const u32 nRate = r.m_nFrames;
    r.m_nFrameRateSum += nRate;
    r.m_nHighestRate = std::max(r.m_nHighestRate, nRate);
    r.m_nLowestRate = Lowest(r.m_nLowestRate, nRate);
    Write(LINE_CURRENT_FPS, "CurrentFPS: %d", nRate);
    Write(LINE_AVERAGE_FPS, "AverageFPS: %d", r.m_nFrameRateSum / (r.m_nSeconds + 1));
    Write(LINE_FPS_RANGE, "{FPS}Range: [%d~%d]", r.m_nLowestRate, r.m_nHighestRate);

    const u32 nPeak = std::max(r.m_nDrawCallPeak, nDrawCalls);
    r.m_nDrawCallSum += nPeak;
    r.m_nHighestPeak = std::max(r.m_nHighestPeak, nPeak);
    r.m_nLowestPeak = Lowest(r.m_nLowestPeak, nPeak);
    Write(LINE_CURRENT_DP, "CurrentDP: %d", nPeak);
    Write(LINE_AVERAGE_DP, "AverageDP: %d", r.m_nDrawCallSum / (r.m_nSeconds + 1));
    Write(LINE_DP_RANGE, "{DP}Range: [%d~%d]", r.m_nLowestPeak, r.m_nHighestPeak);

    r.m_fAccumulated = 0.0f;
    r.m_nFrames = 0;
    r.m_nDrawCallPeak = 0;
    ++r.m_nSeconds;
    m_pNode->setVisible(true);
}

void FrameStatsOverlay::Step(float fFrameTime, float fTimeScale, u32 nDrawCalls)
{
    if (!m_pNode)
        Build();
    if (!(fTimeScale > 0.0f))
        return;
    Record& r = m_Record;
    if (r.m_fAccumulated < 1.0f) {
        r.m_nDrawCallPeak = std::max(r.m_nDrawCallPeak, nDrawCalls);
        r.m_fAccumulated += fFrameTime / fTimeScale;
        ++r.m_nFrames;
    } else {
        Refresh(nDrawCalls);
    }
    RenderPipeline2D::getInstance()->DrawChildren(m_pNode, RenderPipeline2D::SORT_NONE);
}

} // namespace Core
