/*
 * Sends log lines to standard error, to the innermost live capture, or to both. Write looks at the
 * global capture pointer first and at the minimum level second. Each capture remembers the one it
 * replaced and puts it back when destroyed, so captures must end in the reverse order of their
 * creation.
 */
#include "engine/base/Log.hpp"

#include <cstdio>

namespace eng {

namespace {
LogCapture* g_Capture = nullptr;
LogLevel g_Minimum = LogLevel::Info;

const char* Prefix(LogLevel l) {
    switch (l) {
        case LogLevel::Info: return "";
        case LogLevel::Warning: return "warning: ";
        case LogLevel::Error: return "error: ";
    }
    return "";
}
}  // namespace

void Log::SetMinimumLevel(LogLevel t_Level) { g_Minimum = t_Level; }

void Log::Write(LogLevel t_Level, std::string_view t_Text) {
    // The capture is served before the level check, so it also records lines below the minimum;
    // echoed lines still have to pass that check.
    if (g_Capture) {
        g_Capture->m_Lines.push_back({t_Level, std::string(t_Text)});
        if (!g_Capture->m_Echo) return;
    }
    if (static_cast<int>(t_Level) < static_cast<int>(g_Minimum)) return;
    // A string_view need not end in a null byte, so its length goes along as the precision.
    std::fprintf(stderr, "%s%.*s\n", Prefix(t_Level), static_cast<int>(t_Text.size()), t_Text.data());
}

LogCapture::LogCapture(bool t_Echo) : m_Echo(t_Echo), m_Previous(g_Capture) { g_Capture = this; }
LogCapture::~LogCapture() { g_Capture = m_Previous; }

bool LogCapture::contains(std::string_view t_Text) const { return Count(t_Text) > 0; }

bool LogCapture::contains(LogLevel t_Level, std::string_view t_Text) const {
    for (const auto& l : m_Lines)
        if (l.level == t_Level && l.text.find(t_Text) != std::string::npos) return true;
    return false;
}

std::size_t LogCapture::Count(std::string_view t_Text) const {
    std::size_t n = 0;
    for (const auto& l : m_Lines)
        if (l.text.find(t_Text) != std::string::npos) ++n;
    return n;
}

}  // namespace eng
