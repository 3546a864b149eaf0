#include <SDL_ttf.h>
#include <CLI/CLI.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "ClipPreview.h"
#include "ClipWriter.h"
#include "PoseIcon.h"
#include "StickmanClips.h"
#include "platform/animation/AnimationBindings.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/Component.h"
#include "platform/resources/Assets.h"

namespace fs = std::filesystem;

namespace {

// Stands in for the figure's limb component, so that the joint-strength clips load here
// without the game's code.
class StandInLimb : public Component {
public:
    float spring = 0;
    float damper = 0;
};

void RegisterStandIns() {
    AnimationBindings::RegisterFloat<StandInLimb>("StickmanAnimationLimb.spring",
                                                  &StandInLimb::spring);
    AnimationBindings::RegisterFloat<StandInLimb>("StickmanAnimationLimb.damper",
                                                  &StandInLimb::damper);
}

// One file as it should be on disk. The text is complete, so callers compare it byte for byte with
// what is there.
struct OutputFile {
    fs::path path;
    std::string text;
    // Joint strengths are tuned by hand against the physics once written; clipgen only
    // writes them where they are missing, unless told to.
    bool tuned = false;
};

// Rebuilds everything from the key poses on each call and touches no disk. A motion clip named
// "run" goes to clips/Stickman/run.json, while a joint clip's name is used below clips as it
// stands, with no folder added.
std::vector<OutputFile> Outputs(const fs::path& assets) {
    std::vector<OutputFile> files;
    for (const KeyedClip& clip : StickmanClips::Motions())
        files.push_back({assets / "clips" / "Stickman" / (clip.name + ".json"),
                         ClipWriter::ClipJson(clip), false});
    for (const StickmanClips::JointStrength& j : StickmanClips::JointStrengths())
        files.push_back({assets / "clips" / (j.clip + ".json"),
                         ClipWriter::JointClipJson(j.spring, j.damper), true});
    // Stunts gives back pointers, so the clips stay in a local that outlives the loop; a temporary
    // passed in the loop header could be gone before the body runs.
    const std::vector<KeyedClip> motions = StickmanClips::Motions();
    for (const KeyedClip* stunt : PoseIcon::Stunts(motions))
        files.push_back({assets / "sprites" / ("pose_" + stunt->name + ".json"),
                         PoseIcon::SpriteJson(stunt->name, PoseIcon::KeyPose(*stunt)), false});
    files.push_back(
        {assets / "animators" / "Stickman.json",
         ClipWriter::AnimatorJson(StickmanClips::MotionStates(), StickmanClips::JointStrengths()),
         false});
    return files;
}

// A file that cannot be opened reads as empty text, so Check reports a missing file as differing
// from its expected text. Binary mode keeps line endings as they are, which the exact comparison
// needs.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Goes on after a file that cannot be written, so one run reports each such failure, and returns 1
// if there was at least one.
int Write(const fs::path& assets, bool joints) {
    int failures = 0;
    for (const OutputFile& f : Outputs(assets)) {
        const bool exists = fs::exists(f.path);
        if (f.tuned && exists && !joints) {
            std::cout << "kept      " << f.path.string() << "\n";
            continue;
        }
        // A file that already matches is not opened for writing, which leaves its modification
        // time alone. The test for existence comes first because ReadAll gives empty text for a
        // missing file too.
        if (exists && ReadAll(f.path) == f.text) {
            std::cout << "unchanged " << f.path.string() << "\n";
            continue;
        }
        fs::create_directories(f.path.parent_path());
        std::ofstream out(f.path, std::ios::binary);
        out << f.text;
        if (!out) {
            std::cerr << f.path.string() << ": cannot write\n";
            ++failures;
            continue;
        }
        std::cout << "wrote     " << f.path.string() << "\n";
    }
    return failures == 0 ? 0 : 1;
}

// Prints the reason for a failed load itself, so callers only need to test for null.
std::shared_ptr<AnimatorController> LoadController(const fs::path& assets) {
    RegisterStandIns();
    Assets::setRoot(assets);
    std::string error;
    auto controller = AnimatorController::Load("Stickman", &error);
    if (!controller) std::cerr << error << "\n";
    return controller;
}

// Returns 1 at once when the animator does not load, before any file is compared. Tuned files are
// passed over, since a hand-edited strength is expected to differ from the generated one.
int Check(const fs::path& assets) {
    auto controller = LoadController(assets);
    if (!controller) return 1;
    int stale = 0;
    for (const OutputFile& f : Outputs(assets)) {
        if (f.tuned) continue;
        if (ReadAll(f.path) != f.text) {
            std::cerr << f.path.string() << ": differs from the key poses; run clipgen write\n";
            ++stale;
        }
    }
    std::cout << "animator \"Stickman\": " << controller->layers().size() << " layers, "
              << controller->clips().size() << " clips load";
    std::cout << (stale ? ", " + std::to_string(stale) + " stale\n" : ", all up to date\n");
    return stale == 0 ? 0 : 1;
}

// Chooses a contact sheet by the prefix of the clip's name; an empty result keeps the clip off the
// sheets. "Stickman/enemy_run" gives "enemy", and a name with none of the prefixes gives "base",
// as does stunt_stretch_0 in spite of its prefix.
std::string SheetOf(const std::string& clipName) {
    // Without a slash, find gives npos, and npos + 1 wraps to 0, so the whole name is kept.
    const std::string name = clipName.substr(clipName.find('/') + 1);
    auto starts = [&](const char* prefix) { return name.rfind(prefix, 0) == 0; };
    if (starts("joints_")) return "";
    if (starts("transition_")) return "bridges";
    if (starts("enemy_")) return "enemy";
    if (name == "stunt_stretch_0" || !starts("stunt_")) return "base";
    return "stunts";
}

// `only`: clip names (without "Stickman/") for a single sheet "selection"; empty for all.
int Preview(const fs::path& assets, const fs::path& out, const std::string& fontPath,
            const std::vector<std::string>& only) {
    auto controller = LoadController(assets);
    if (!controller) return 1;
    std::map<std::string, std::vector<std::shared_ptr<AnimationClip>>> sheets;
    // Sheets are drawn in the order their first clip appears; the map alone would sort them by
    // name.
    std::vector<std::string> order;
    int stunts = 0;
    for (const auto& clip : controller->clips()) {
        std::string sheet = SheetOf(clip->name());
        if (!only.empty()) {
            const std::string name = clip->name().substr(clip->name().find('/') + 1);
            // A selection replaces the sheet chosen by prefix altogether, so a joints_ clip asked
            // for by name is kept here.
            sheet = std::find(only.begin(), only.end(), name) != only.end() ? "selection" : "";
        }
        if (sheet.empty()) continue;
        // Nine rows to a sheet keep the figures large enough to judge.
        if (sheet == "stunts") sheet = stunts++ < 9 ? "stunts_1" : "stunts_2";
        if (!sheets.count(sheet)) order.push_back(sheet);
        sheets[sheet].push_back(clip);
    }
    // Stays null when the library or the font does not load, and the sheets are drawn all the
    // same.
    TTF_Font* font = nullptr;
    if (TTF_Init() == 0) {
        font = TTF_OpenFont(fontPath.c_str(), 13);
        if (!font) std::cerr << fontPath << ": cannot open the font; the sheets have no labels\n";
    }
    fs::create_directories(out);
    int failures = 0;
    for (const std::string& name : order) {
        const fs::path file = out / (name + ".png");
        if (ClipPreview::DrawSheet(sheets[name], font).SavePng(file.string()))
            std::cout << file.string() << ": " << sheets[name].size() << " clips\n";
        else
            ++failures;
    }
    // The font must be closed before TTF_Quit shuts down the library it belongs to.
    if (font) TTF_CloseFont(font);
    TTF_Quit();
    return failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Writes, checks and previews the stick figure's animation clips"};
    std::string assets = CLIPGEN_DEFAULT_ASSETS;
    app.add_option("--assets", assets, "the game's assets folder");
    // Exactly one subcommand is required, so once write and preview are ruled out at the end, it
    // must be check.
    app.require_subcommand(1);

    // The parser keeps references to this and the other option variables, so they must live until
    // parsing is done.
    bool joints = false;
    CLI::App* write = app.add_subcommand("write", "write every clip and the animator");
    write->add_flag("--joints", joints,
                    "also overwrite the joint-strength clips (kept once they exist)");

    app.add_subcommand("check", "load the animator and its clips and report stale files");

    std::string out;
    // Where the Debian package fonts-dejavu-core puts the font; without it there are no labels.
    std::string font = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    CLI::App* preview = app.add_subcommand("preview", "draw contact sheets of the clips");
    preview->add_option("out", out, "folder for the PNG sheets")->required();
    preview->add_option("--font", font, "TrueType font for the labels");
    std::vector<std::string> only;
    preview->add_option("--clips", only, "only these clips, on one sheet \"selection\"")
        ->delimiter(',');

    // The macro returns from main by itself on a parse error or a request for help.
    CLI11_PARSE(app, argc, argv);
    if (write->parsed()) return Write(assets, joints);
    if (preview->parsed()) return Preview(assets, out, font, only);
    return Check(assets);
}
