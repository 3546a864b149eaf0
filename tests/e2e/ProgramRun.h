#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// The built game as a player's script runs it: headless, on the test assets, with its own
// data folder `folder`/data, and standard output and the log kept apart.
struct ProgramRun {
    int exitCode = -1;
    std::string out;  // standard output
    std::string err;  // standard error: the log
};

inline std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// `arguments` follow the fixed flags as they are, so quote paths in them.
inline ProgramRun RunProgram(const std::filesystem::path& folder, const std::string& arguments) {
    const std::string outFile = (folder / "stdout.txt").string();
    const std::string errFile = (folder / "stderr.txt").string();
    const std::string command = "timeout 120 '" + std::string(STICKFALL_BINARY) +
                                "' --headless --assets-dir '" + STICKFALL_TEST_ASSETS +
                                "' --data-dir '" + (folder / "data").string() + "' " +
                                arguments + " > '" + outFile + "' 2> '" + errFile + "'";
    const int status = std::system(command.c_str());
    ProgramRun run;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = ReadText(outFile);
    run.err = ReadText(errFile);
    return run;
}
