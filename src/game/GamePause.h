#pragma once

// Holds the running level still while a menu covers it: game time, physics, animation, the
// timed game moments (slow motion, the result's delays) and the effect sounds that were
// playing. Menus, their fades, the house cards and the music keep running. Any scene change
// resumes.
class GamePause {
public:
    static bool paused();
    static void Pause();
    static void Resume();
};
