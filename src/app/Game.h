#pragma once

// The whole program: flags, data, the first scene and the frame loop. Returns the exit code.
int RunStickfall(int argc, char** argv);
