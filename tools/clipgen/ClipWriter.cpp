/*
 * Builds the JSON text of clip files, joint-strength clips and the animator by joining strings;
 * nothing here touches the disk. ClipJson regroups key poses into one list of values per limb,
 * CurveLine writes each list as a line, and Tangents supplies the slopes for curves that move.
 * Numbers go through Num, which keeps the text short and stable. Since commas are placed by hand,
 * each list has to know which entry is its last.
 */
#include "ClipWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// A number with at most `decimals` decimals and no trailing zeros ("0.4", "-12", "2.857143").
std::string Num(float x, int decimals) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, static_cast<double>(x));
    std::string s = buffer;
    // Zeros are stripped only after a decimal point, so with no decimals "10" stays "10". "2.50"
    // becomes "2.5" and "3.000" becomes "3".
    if (s.find('.') != std::string::npos) {
        while (s.back() == '0') s.pop_back();
        if (s.back() == '.') s.pop_back();
    }
    // A tiny negative such as -0.0001 at three decimals prints as "-0.000" and is stripped to
    // "-0"; it is written as plain zero.
    if (s == "-0") s = "0";
    return s;
}

// Adds the quotes and nothing else, so the text must not need JSON escaping.
std::string Quote(const std::string& s) {
    return "\"" + s + "\"";
}

std::string CurveLine(const std::string& path, const std::string& property,
                      const std::vector<float>& times, const std::vector<float>& values, bool loop,
                      float length) {
    std::string keys;
    // Values are compared with the first one, not with their neighbours, so a slow drift still
    // counts as movement. A still curve shrinks to a single key at time 0. The list must not be
    // empty, as front() is read either way.
    const bool constant = std::all_of(values.begin(), values.end(), [&](float v) {
        return std::fabs(v - values.front()) < 1e-4f;
    });
    if (constant) {
        keys = "[[0, " + Num(values.front(), 3) + "]]";
    } else {
        const std::vector<float> tangents = ClipWriter::Tangents(times, values, loop, length);
        keys = "[";
        for (std::size_t i = 0; i < times.size(); ++i) {
            if (i > 0) keys += ", ";
            // The same slope is written twice, so the two tangents of a key agree and the curve
            // has no corner there.
            const std::string m = Num(tangents[i], 1);
            keys += "[" + Num(times[i], 3) + ", " + Num(values[i], 3) + ", " + m + ", " + m + "]";
        }
        keys += "]";
    }
    return "    {\"path\": " + Quote(path) + ", \"property\": " + Quote(property) +
           ", \"keys\": " + keys + "}";
}

}  // namespace

// Times must rise strictly, since the slopes divide by their differences. Fewer than two keys give
// zero tangents.
std::vector<float> ClipWriter::Tangents(const std::vector<float>& t, const std::vector<float>& v,
                                        bool loop, float length) {
    const std::size_t n = t.size();
    std::vector<float> out(n, 0.0f);
    if (n < 2) return out;
    for (std::size_t i = 0; i < n; ++i) {
        const bool first = i == 0, last = i + 1 == n;
        // End keys stay flat unless the clip loops and has a key between its ends to take a slope
        // from.
        if ((first || last) && !(loop && n >= 3)) continue;
        // Across the seam the neighbour is the second or the second-last key, because the first
        // and last keys are the same pose. With keys at 0, 0.4 and 1 in a clip of length 1, the
        // first key's predecessor sits at -0.6 and the last key's successor at 1.4.
        const float tp = first ? t[n - 2] - length : t[i - 1];
        const float vp = first ? v[n - 2] : v[i - 1];
        const float tn = last ? t[1] + length : t[i + 1];
        const float vn = last ? v[1] : v[i + 1];
        const float d0 = (v[i] - vp) / (t[i] - tp);
        const float d1 = (vn - v[i]) / (tn - t[i]);
        // Slopes of opposite sign mean a peak or a dip, and a zero slope means a level stretch;
        // both keep the zero tangent so the curve does not swing past the key.
        if (d0 * d1 <= 0) continue;
        const float m = (vn - vp) / (tn - tp);
        // Three times the gentler neighbouring slope is the usual bound for a cubic that must not
        // overshoot. Values 0, 1, 11 at times 0, 1, 2 have slopes 1 and 10; the middle key's slope
        // of 5.5 is cut to 3.
        const float limit = 3 * std::min(std::fabs(d0), std::fabs(d1));
        out[i] = std::clamp(m, -limit, limit);
    }
    return out;
}

// All curves of a clip share the one list of key times. The clip needs at least one key, because
// CurveLine reads the first value.
std::string ClipWriter::ClipJson(const KeyedClip& clip) {
    std::vector<float> times;
    for (const KeyedClip::Key& k : clip.keys) times.push_back(k.time);
    std::vector<std::string> lines;
    for (int limb = 0; limb < Pose::kLimbCount; ++limb) {
        std::vector<float> values;
        for (const KeyedClip::Key& k : clip.keys) values.push_back(k.pose.angles[limb]);
        lines.push_back(
            CurveLine(Pose::Path(limb), "rotation.z", times, values, clip.loop, clip.length));
    }
    if (clip.movesHips) {
        std::vector<float> xs, ys;
        for (const KeyedClip::Key& k : clip.keys) {
            xs.push_back(k.pose.hipX);
            ys.push_back(k.pose.hipY);
        }
        lines.push_back(CurveLine("spine0", "position.x", times, xs, clip.loop, clip.length));
        lines.push_back(CurveLine("spine0", "position.y", times, ys, clip.loop, clip.length));
    }
    std::string out = "{\n  \"length\": " + Num(clip.length, 3) +
                      ",\n  \"loop\": " + (clip.loop ? "true" : "false") + ",\n";
    if (clip.rootMotionX != 0 || clip.rootMotionY != 0)
        out += "  \"rootMotion\": [" + Num(clip.rootMotionX, 3) + ", " + Num(clip.rootMotionY, 3) +
               "],\n";
    out += "  \"curves\": [\n";
    for (std::size_t i = 0; i < lines.size(); ++i)
        out += lines[i] + (i + 1 < lines.size() ? ",\n" : "\n");
    // No line break yet: the events block, if there is one, has to put its comma directly after
    // this bracket.
    out += "  ]";
    if (!clip.events.empty()) {
        out += ",\n  \"events\": [\n";
        for (std::size_t i = 0; i < clip.events.size(); ++i)
            out += "    {\"time\": " + Num(clip.events[i].time, 3) +
                   ", \"function\": " + Quote(clip.events[i].function) + "}" +
                   (i + 1 < clip.events.size() ? ",\n" : "\n");
        out += "  ]";
    }
    out += "\n}\n";
    return out;
}

// Each limb gets two lines with a single key at time 0. The spring line can always end in a comma
// because its damper line follows; only the last limb's damper line goes without.
std::string ClipWriter::JointClipJson(float spring, float damper) {
    std::string out = "{\n  \"length\": 1,\n  \"loop\": false,\n  \"curves\": [\n";
    for (int limb = 0; limb < Pose::kLimbCount; ++limb) {
        out += "    {\"path\": " + Quote(Pose::Path(limb)) +
               ", \"property\": \"StickmanAnimationLimb.spring\", \"keys\": [[0, " +
               Num(spring, 2) + "]]},\n";
        out += "    {\"path\": " + Quote(Pose::Path(limb)) +
               ", \"property\": \"StickmanAnimationLimb.damper\", \"keys\": [[0, " +
               Num(damper, 2) + "]]}" + (limb + 1 < Pose::kLimbCount ? ",\n" : "\n");
    }
    out += "  ]\n}\n";
    return out;
}

std::string ClipWriter::AnimatorJson(const std::vector<StickmanClips::MotionState>& motion,
                                     const std::vector<StickmanClips::JointStrength>& joints) {
    // The default state names and the parameter names are literals here, not taken from the
    // arguments, so renaming a state or parameter elsewhere means changing this text too. The
    // division is written as 2.857143.
    std::string out =
        "{\n"
        "  \"parameters\": {\"stunt_transition_speed\": " +
        Num(1.0f / 0.35f, 6) +
        ", \"RunSpeed\": 1, \"JumpFromPositionDirection\": 0},\n"
        "  \"layers\": [\n"
        "    {\"name\": \"motion\", \"default\": \"standing_idle\", \"states\": [\n";
    for (std::size_t i = 0; i < motion.size(); ++i) {
        const StickmanClips::MotionState& s = motion[i];
        out += "      {\"name\": " + Quote(s.state);
        // One clip is written as a plain clip, any other number as a blend. Thresholds are the
        // clips' positions in the list, so three clips sit at 0, 1 and 2 and reordering them
        // changes which parameter value selects which.
        if (s.clips.size() == 1) {
            out += ", \"clip\": " + Quote(s.clips[0]);
        } else {
            out += ", \"blend\": {\"parameter\": \"JumpFromPositionDirection\", \"motions\": [";
            for (std::size_t m = 0; m < s.clips.size(); ++m)
                out += std::string(m > 0 ? ", " : "") + "{\"clip\": " + Quote(s.clips[m]) +
                       ", \"threshold\": " + Num(static_cast<float>(m), 0) + "}";
            out += "]}";
        }
        if (!s.speedParameter.empty()) out += ", \"speedParameter\": " + Quote(s.speedParameter);
        out += std::string("}") + (i + 1 < motion.size() ? ",\n" : "\n");
    }
    out +=
        "    ]},\n"
        "    {\"name\": \"joint_strength\", \"default\": \"default_joint\", \"states\": [\n";
    for (std::size_t i = 0; i < joints.size(); ++i)
        out += "      {\"name\": " + Quote(joints[i].state) +
               ", \"clip\": " + Quote(joints[i].clip) + "}" +
               (i + 1 < joints.size() ? ",\n" : "\n");
    out += "    ]}\n  ]\n}\n";
    return out;
}
