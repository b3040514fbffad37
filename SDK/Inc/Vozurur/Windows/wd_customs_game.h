#pragma once
// The stage heads-up display (window "game" of the stages' scene "customs").
// For now only the end of a won boss stage, which reads no display field, so
// the hero's victory reaches it whether the display is up or closed for the
// pause window.

class wd_customs_game
{
public:
    // The last boss (chapter and stage 6) shows the ending window "end" in the
    // current scene; any other boss leads back to a new "customs" scene.
    static void finishBossStage();
};
