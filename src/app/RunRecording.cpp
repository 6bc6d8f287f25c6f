#include "app/RunRecording.hpp"

#include <algorithm>
#include <charconv>

#include "app/CommandLine.hpp"
#include "core/SaveVersions.hpp"
#include "doors/GameTypes.hpp"
#include "services/LocalDate.hpp"

namespace qm {

namespace {

constexpr std::string_view kMarker = "quellmoor recording";

std::string_view Trim(std::string_view t_Text) {
    while (!t_Text.empty() && (t_Text.front() == ' ' || t_Text.front() == '\t')) t_Text.remove_prefix(1);
    while (!t_Text.empty() && (t_Text.back() == ' ' || t_Text.back() == '\t' || t_Text.back() == '\r'))
        t_Text.remove_suffix(1);
    return t_Text;
}

template <class T>
bool Number(std::string_view t_Text, T& t_Out) {
    const auto [end, ec] = std::from_chars(t_Text.data(), t_Text.data() + t_Text.size(), t_Out);
    return ec == std::errc() && end == t_Text.data() + t_Text.size();
}

bool Flag(std::string_view t_Text, bool& t_Out) {
    if (t_Text != "true" && t_Text != "false") return false;
    t_Out = t_Text == "true";
    return true;
}

}  // namespace

std::string RecordingHeader::CurrentVersion() {
    return std::string(VersionNumber()) + "+" + std::to_string(static_cast<int>(kCurrentRunSave));
}

std::vector<std::string> RecordingHeader::Lines() const {
    std::vector<std::string> lines{std::string(kMarker), "version " + version, "seed " + std::to_string(seed)};
    if (!playerClass.empty()) lines.push_back("class " + playerClass);
    if (!scene.empty()) lines.push_back("scene " + scene);
    lines.push_back("start-day " + std::to_string(startDay));
    lines.push_back(std::string("touch ") + (touch ? "true" : "false"));
    lines.push_back(std::string("autoplay ") + (autoplay ? "true" : "false"));
    if (!dailyDate.empty()) {
        lines.push_back("daily " + dailyDate);
        lines.push_back(std::string("practice ") + (dailyPractice ? "true" : "false"));
    }
    return lines;
}

std::optional<RecordingHeader> RecordingHeader::Read(std::string_view t_Text, std::string& t_Error) {
    RecordingHeader header;
    bool marked = false, hasVersion = false, hasSeed = false;
    std::size_t pos = 0;
    int lineNumber = 0;
    // The header is the block of comment lines at the top.
    while (pos < t_Text.size()) {
        const std::size_t end = std::min(t_Text.find('\n', pos), t_Text.size());
        const std::string_view line = Trim(t_Text.substr(pos, end - pos));
        pos = end + 1;
        ++lineNumber;
        if (line.empty()) continue;
        if (line.front() != '#') break;
        const std::string_view body = Trim(line.substr(1));
        if (!marked) {
            if (body != kMarker) break;
            marked = true;
            continue;
        }
        const std::size_t space = body.find(' ');
        const std::string_view key = body.substr(0, space);
        const std::string_view value = space == std::string_view::npos ? "" : Trim(body.substr(space + 1));
        bool ok = true;
        if (key == "version") {
            header.version = std::string(value);
            hasVersion = ok = !value.empty();
        } else if (key == "seed") {
            hasSeed = ok = Number(value, header.seed);
        } else if (key == "class") {
            const auto chosen = ParsePlayerClass(value);
            ok = chosen && IsPlayableClass(*chosen);
            header.playerClass = std::string(value);
        } else if (key == "scene") {
            header.scene = std::string(value);
            ok = !value.empty();
        } else if (key == "start-day") {
            ok = Number(value, header.startDay) && header.startDay >= 1 && header.startDay <= 28;
        } else if (key == "touch") {
            ok = Flag(value, header.touch);
        } else if (key == "autoplay") {
            ok = Flag(value, header.autoplay);
        } else if (key == "daily") {
            const auto date = LocalDate::Parse(std::string(value));
            ok = date.has_value();
            if (date) header.dailyDate = date->ToString();
        } else if (key == "practice") {
            ok = Flag(value, header.dailyPractice);
        }  // other comments are the player's own notes
        if (!ok) {
            t_Error = "line " + std::to_string(lineNumber) + " has a bad " + std::string(key) + " \"" +
                      std::string(value) + "\"";
            return std::nullopt;
        }
    }
    if (!marked) {
        t_Error = "it does not begin with \"# " + std::string(kMarker) + "\"";
        return std::nullopt;
    }
    if (!hasVersion || !hasSeed) {
        t_Error = std::string("its header names no ") + (hasVersion ? "seed" : "version");
        return std::nullopt;
    }
    return header;
}

}  // namespace qm
