#pragma once
// The one logger. Lines carry one of three levels and go to standard error by default; a test
// opens a LogCapture to collect the lines instead and look at them.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    static void Info(std::string_view t_Text) { Write(LogLevel::Info, t_Text); }
    static void Warning(std::string_view t_Text) { Write(LogLevel::Warning, t_Text); }
    static void Error(std::string_view t_Text) { Write(LogLevel::Error, t_Text); }
    static void Write(LogLevel t_Level, std::string_view t_Text);

    // Lines below this level are dropped (the command line's --quiet raises it).
    static void SetMinimumLevel(LogLevel t_Level);

private:
    friend class LogCapture;
};

// Collects every line written while it lives (nested captures stack; the innermost receives).
// With echo set the lines still reach standard error as well.
class LogCapture {
public:
    explicit LogCapture(bool t_Echo = false);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& Lines() const { return m_Lines; }
    bool contains(std::string_view t_Text) const;
    bool contains(LogLevel t_Level, std::string_view t_Text) const;
    std::size_t Count(std::string_view t_Text) const;
    void clear() { m_Lines.clear(); }

private:
    friend class Log;
    std::vector<LogLine> m_Lines;
    bool m_Echo;
    LogCapture* m_Previous;
};

}  // namespace eng
