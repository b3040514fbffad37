// The scripted probe prints what the input layer sends for fixed scripts;
// these are the numbers the input layer is held to.
#include <gtest/gtest.h>

#include <string>

#include "TestSupport/CommandRun.h"

namespace {

using ProbeRun = TestSupport::CommandRun;

ProbeRun RunProbe(const std::string& arguments)
{
    return TestSupport::RunCommand("'" INPUT_PROBE_PROGRAM "' " + arguments + " 2>/dev/null");
}

// Screen scale 2, view height 320, viewport scale 2: view (100, 50) is engine (100, 270).
TEST(InputProbe, TouchesLongPressesAndPinches)
{
    const ProbeRun run = RunProbe("touch");
    EXPECT_EQ(run.status, 0);
    // 72 frames of 1/60 s sum to just under 1.2 in float32: the hold is
    // recognised in frame 73, its first long press comes in frame 74, the
    // second 0.1 s (6 frames) later.
    EXPECT_EQ(run.out, "== touch (screen scale 2, view height 320, viewport scale 2)\n"
                       "held 80 frames of 1/60 s; the hold reaches 1.2 s (float32) at frame 73\n"
                       "frame 0: touch 0 began at (100, 270) previous (0, 0)\n"
                       "frame 74: long press 0 repeat 0 at (100, 270)\n"
                       "frame 80: long press 0 repeat 1 at (100, 270)\n"
                       "frame 80: touch 0 ended at (100, 270) previous (100, 270)\n"
                       "-- a move under 8 units\n"
                       "touch 0 began at (200, 220) previous (100, 270)\n"
                       "touch 0 ended at (200, 220) previous (200, 220)\n"
                       "-- a cancelled touch (the window loses the focus)\n"
                       "touch 0 began at (300, 120) previous (200, 220)\n"
                       "touch 0 ended at (300, 120) previous (300, 120)\n"
                       "touch 0 down 0\n"
                       "-- a disabled dispatcher\n"
                       "touch 0 down 1 at (50, 260)\n"
                       "touch 0 down 0\n"
                       "-- a pinch of two fingers\n"
                       "touch 0 began at (200, 160) previous (50, 260)\n"
                       "touch 1 began at (300, 160) previous (0, 0)\n"
                       "touch 1 moved at (350, 160) previous (300, 160)\n"
                       "pinch began scale 1.5 at (200, 160) and (350, 160)\n"
                       "pinch ended scale 1.5 at (200, 160) and (350, 160)\n"
                       "gesture active 1\n"
                       "gesture active 0\n");
}

TEST(InputProbe, AccelerometerInLandscapeRight)
{
    const ProbeRun run = RunProbe("accelerometer");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "== accelerometer (interface orientation 3, a reading every 1/30 s)\n"
                       "frame 2: reading (0.1, 0.2, 0.3): acceleration (-0.2, 0.1, 0.3) delta (0, 0, 0)\n"
                       "frame 4: reading (1, 0, 0): acceleration (-0.18, 0.19, 0.27) delta (0.02, 0.09, -0.03)\n");
}

TEST(InputProbe, ControllersThroughAVirtualSdlController)
{
    const ProbeRun run = RunProbe("controllers");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "== controllers\n"
                       "discovery started twice, the controller reported twice: 1 controller(s)\n"
                       "controller \"Probe pad\", extended profile\n"
                       "-- 257 mapped to 36: A pressed, pressed again, released\n"
                       "key 36 down\n"
                       "key 257 down\n"
                       "key 36 up\n"
                       "key 257 up\n"
                       "-- every button and trigger pressed and released\n"
                       "keys sent: 36 257 258 260 261 263 264 265 266 267 268 269 270\n"
                       "-- A, d-pad left and the left stick (axis 0 mapped to 39 and 37 at 0.5) held, then a disconnect\n"
                       "key 37 down\n"
                       "key 36 down\n"
                       "key 257 down\n"
                       "key 263 down\n"
                       "key 257 up\n"
                       "key 36 up\n"
                       "key 263 up\n"
                       "key 37 up\n"
                       "0 controller(s)\n");
}

TEST(InputProbe, TextEntryPlacement)
{
    const ProbeRun run = RunProbe("text");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "== text entry (screen 568 x 320 points, keyboard 216 points high)\n"
                       "box bottom plus margin 100 points above the screen's bottom: view centre y 160 -> 44, up 116 points\n"
                       "16-point-high box from y 134 to 150: field at (100, 130) size 200 x 24, centre y 142\n"
                       "limit 5, text \"ab\xF0\x9F\x98\x80" "c\" (5 units): \"d\" inserted at 4 refused, text \"ab\xF0\x9F\x98\x80" "c\"\n"
                       "-- the return key\n"
                       "callback 7\n"
                       "editing 0, keyboard shown 0, view centre y 160\n");
}

TEST(InputProbe, EverySectionInOrderAndUsage)
{
    const ProbeRun all = RunProbe("");
    EXPECT_EQ(all.status, 0);
    const size_t touch = all.out.find("== touch");
    const size_t accelerometer = all.out.find("== accelerometer");
    const size_t controllers = all.out.find("== controllers");
    const size_t text = all.out.find("== text entry");
    EXPECT_EQ(touch, 0u);
    EXPECT_LT(touch, accelerometer);
    EXPECT_LT(accelerometer, controllers);
    EXPECT_LT(controllers, text);
    EXPECT_NE(text, std::string::npos);
    EXPECT_EQ(RunProbe("mouse").status, 1);
}

} // namespace
