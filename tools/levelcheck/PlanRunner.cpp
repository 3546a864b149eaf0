/*
 * Plays plans by running the game in forked child processes and reading each verdict from the
 * child's captured output. Play passes the plans to PlayOnce, which keeps up to jobs_ children
 * going; Start launches one in a numbered folder under scratch_, and Collect turns its output and
 * exit status into an Outcome. If the output names an element that was not on screen, Play takes
 * that press out with DropHiddenPress and plays the plan again, so the caller's plans end up as
 * last played.
 */
#include "PlanRunner.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <stdexcept>

#include "app/Game.h"

namespace fs = std::filesystem;

// At least one job is enforced because with zero PlayOnce would wait for a child before starting
// any. mkdtemp fills in the X's of `pattern` in place, so afterwards it holds the real folder
// name.
PlanRunner::PlanRunner(std::string scene, fs::path assetsDir, int jobs,
                       std::optional<float> finishSurface)
    : scene_(std::move(scene)),
      assetsDir_(std::move(assetsDir)),
      jobs_(std::max(1, jobs)),
      finishSurface_(finishSurface) {
    std::string pattern = (fs::temp_directory_path() / "stickfall-levelcheck-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a scratch folder from " + pattern);
    scratch_ = pattern;
}

PlanRunner::~PlanRunner() {
    // Taking an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    fs::remove_all(scratch_, ec);
}

// Returns the child's process number, or a negative one when the fork fails. Only the parent
// returns from here; the child ends in _exit.
int PlanRunner::Start(const Plan& plan, const fs::path& folder) {
    fs::create_directories(folder / "data");
    const fs::path replay = folder / "replay.json";
    std::ofstream(replay) << plan.ReplayText("levelcheck plan");
    // Text still buffered at the fork would be copied into the child and come out a second time,
    // in its out.txt.
    std::cout.flush();
    std::fflush(nullptr);
    const int pid = fork();
    if (pid != 0) return pid;
    // The child is a whole game run of its own, as `stickfall --headless --replay` is.
    const int out = open((folder / "out.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // No output file exists in this case, so Collect reports "no verdict" with exit 3.
    if (out < 0) _exit(3);
    dup2(out, STDOUT_FILENO);
    dup2(out, STDERR_FILENO);
    std::vector<std::string> args = {
        "stickfall",    "--headless",        "--data-dir", (folder / "data").string(),
        "--assets-dir", assetsDir_.string(), "--scene",    scene_,
        "--replay",     replay.string()};
    // The pointers lead into the strings of `args`, which must stay unchanged while the game runs.
    // The closing null follows the convention for argv.
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    const int code = RunStickfall(static_cast<int>(args.size()), argv.data());
    std::cout.flush();
    std::fflush(nullptr);
    // Ends the child without the exit handlers and static destructors it inherited from the
    // parent. _exit does not flush the standard streams either, hence the flushes just before.
    _exit(code);
}

// The verdict counts only if it is the last line that is not empty; a run that stops early is
// described by its exit code or signal instead. Of several figure or missing-element lines, the
// last one is used.
PlanRunner::Outcome PlanRunner::Collect(const fs::path& folder, int status) const {
    Outcome outcome;
    std::ifstream in(folder / "out.txt");
    const std::string marker = ": no user-interface element \"";
    std::string line, last, hidden;
    while (std::getline(in, line)) {
        if (line.find(marker) != std::string::npos) hidden = line;
        if (line.find("Figure at (") != std::string::npos)
            outcome.figure = line.substr(line.find("Figure at ("));
        if (!line.empty()) last = line;
    }
    const std::string prefix = "result: ";
    if (last.rfind(prefix, 0) == 0)
        outcome.result = last.substr(prefix.size());
    else if (WIFEXITED(status))
        outcome.result =
            "no verdict (exit " + std::to_string(WEXITSTATUS(status)) + ": " + last + ")";
    else
        outcome.result = "no verdict (killed by signal " + std::to_string(WTERMSIG(status)) + ")";
    outcome.won = outcome.result == "win";
    // "Figure at (x, y), ..."; the hips ride about 0.1 above the ground the figure lies on.
    float x = 0, y = 0;
    // With the finish at 2.0, a figure at 1.4 has fallen and loses the win, while one at 1.6 keeps
    // it. If the figure's line cannot be read, the win stands.
    if (outcome.won && finishSurface_ &&
        std::sscanf(outcome.figure.c_str(), "Figure at (%f, %f)", &x, &y) == 2 &&
        y < *finishSurface_ - 0.5f) {
        outcome.won = false;
        outcome.result = "win, then fell below the finish's surface";
    }
    // The replay's own words: "frame N: no user-interface element "X" on screen".
    if (const auto at = hidden.find(marker); at != std::string::npos) {
        // Searches backwards from the marker for the nearest "frame ", whose six characters are
        // then skipped to reach the number.
        const auto frameAt = hidden.rfind("frame ", at);
        const auto nameEnd = hidden.find('"', at + marker.size());
        if (frameAt != std::string::npos && nameEnd != std::string::npos) {
            outcome.missingFrame = std::atoi(hidden.c_str() + frameAt + 6);
            outcome.missingElement =
                hidden.substr(at + marker.size(), nameEnd - at - marker.size());
        }
    }
    return outcome;
}

// A press whose down was missed goes entirely; one whose release was missed is let go a frame
// earlier, so 80-95 missed at 95 becomes 80-94. False means nothing matched, and Play then stops
// replaying that plan.
bool PlanRunner::DropHiddenPress(Plan& plan, const std::string& element, int frame) {
    for (auto it = plan.presses.begin(); it != plan.presses.end(); ++it) {
        if (it->element != element) continue;
        if (it->down == frame) {
            plan.presses.erase(it);
            return true;
        }
        if (it->up == frame) {
            it->up = std::max(it->down, frame - 1);
            if (it->up == frame) plan.presses.erase(it);
            return true;
        }
    }
    return false;
}

// Changes `plans` in place. The rounds come to an end because each replayed plan has lost a press
// or had a release moved earlier.
std::vector<PlanRunner::Outcome> PlanRunner::Play(std::vector<Plan>& plans) {
    std::vector<Outcome> outcomes = PlayOnce(plans);
    while (true) {
        std::vector<std::size_t> again;
        for (std::size_t i = 0; i < plans.size(); ++i)
            if (!outcomes[i].missingElement.empty() &&
                DropHiddenPress(plans[i], outcomes[i].missingElement, outcomes[i].missingFrame))
                again.push_back(i);
        if (again.empty()) return outcomes;
        std::vector<Plan> replayed;
        for (std::size_t i : again) replayed.push_back(plans[i]);
        const std::vector<Outcome> results = PlayOnce(replayed);
        // Results come back in the order of `again`, so entry k belongs to plan again[k].
        for (std::size_t k = 0; k < again.size(); ++k) outcomes[again[k]] = results[k];
    }
}

// Outcomes are stored by plan index, whatever order the children finish in.
std::vector<PlanRunner::Outcome> PlanRunner::PlayOnce(const std::vector<Plan>& plans) {
    std::vector<Outcome> outcomes(plans.size());
    std::map<int, std::size_t> running;  // child process -> plan
    // Folder numbers start from 0 in each round, so a folder is removed once its outcome has been
    // read.
    auto folderOf = [this](std::size_t plan) { return scratch_ / std::to_string(plan); };
    auto collectOne = [&] {
        int status = 0;
        // Waits for whichever child ends first; one that is not in `running` is ignored, and the
        // callers' loops simply wait again.
        const int pid = wait(&status);
        if (pid < 0) throw std::runtime_error("lost track of the plans' processes");
        auto it = running.find(pid);
        if (it == running.end()) return;
        outcomes[it->second] = Collect(folderOf(it->second), status);
        std::error_code ec;
        fs::remove_all(folderOf(it->second), ec);
        running.erase(it);
    };
    for (std::size_t i = 0; i < plans.size(); ++i) {
        while (static_cast<int>(running.size()) >= jobs_) collectOne();
        const int pid = Start(plans[i], folderOf(i));
        if (pid < 0) throw std::runtime_error("cannot start a process for a plan");
        running[pid] = i;
    }
    while (!running.empty()) collectOne();
    return outcomes;
}
