#pragma once
// The frame-rate and draw-call overlay the director can draw over everything:
// it counts the frames and the draw calls of the busiest frame, and once a
// second of real time shows the last second's frame rate and draw-call peak,
// their averages and their ranges. Hidden during its first second; a time
// scale of 0 freezes it and hides it.
//
// A node "fps" at (10, 10) with a nine-slice frame ("core/frame0.frm") and
// six text lines in the bitmap font "core/fps_images.tex" (the characters "."
// to "~" in one row of 82 cells), "0" to "5", under a separator line "#".
#include "Tier0/Utils/util_String.h"
#include "Tier0/Utils/util_Types.h"

namespace Core {

class CharMap;
class Node;

class FrameStatsOverlay
{
public:
    static constexpr u32 LINE_COUNT = 6;
    enum Line : u32
    {
        LINE_CURRENT_FPS = 0,
        LINE_AVERAGE_FPS = 1,
        LINE_FPS_RANGE = 2,
        LINE_CURRENT_DP = 3,
        LINE_AVERAGE_DP = 4,
        LINE_DP_RANGE = 5,
    };

    struct Record
    {
        float m_fAccumulated = 0.0f; // real seconds since the last refresh
        u32 m_nSeconds = 0;          // refreshes so far
        u32 m_nFrameRateSum = 0;     // every second's frame count, summed
        u32 m_nFrames = 0;           // frames since the last refresh
        u32 m_nHighestRate = 0;
        u32 m_nLowestRate = 0;       // 0: none yet
        u32 m_nDrawCallSum = 0;      // every second's draw-call peak, summed
        u32 m_nDrawCallPeak = 0;     // the busiest frame since the last refresh
        u32 m_nHighestPeak = 0;
        u32 m_nLowestPeak = 0;       // 0: none yet
    };

    FrameStatsOverlay() = default;
    ~FrameStatsOverlay() = default;
    FrameStatsOverlay(const FrameStatsOverlay&) = delete;
    FrameStatsOverlay& operator=(const FrameStatsOverlay&) = delete;

    // One frame, into the current 2D frame with the camera set: builds the
    // node on first use, counts the frame (dt scaled back by the time scale)
    // or refreshes the lines, and draws the node.
    void Step(float fFrameTime, float fTimeScale, u32 nDrawCalls);
    // The record back to zero; the node stays.
    void ClearRecord() { m_Record = Record(); }
    // Releases the node and its lines; the record starts over.
    void Destroy();

    Node* GetNode() const { return m_pNode; }
    const Record& GetRecord() const { return m_Record; }
    // The text last written into the line (its bitmap shows the characters
    // the font has: no spaces).
    const Utils::String& GetText(u32 nLine) const { return m_aText[nLine < LINE_COUNT ? nLine : 0]; }

private:
    void Build();
    void Refresh(u32 nDrawCalls);
    void Write(u32 nLine, const char* szFormat, u32 nFirst, u32 nSecond = 0);

    Record m_Record;
    Node* m_pNode = nullptr;                  // one reference
    CharMap* m_apLines[LINE_COUNT] = {};      // attached to the node's children
    Utils::String m_aText[LINE_COUNT];        // kept to spare allocations
};

} // namespace Core
