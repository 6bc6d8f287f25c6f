/*
 * Builds the leaderboard page as one string, with no state kept between calls. BoardPageHtml walks
 * the sections in the order given and writes a heading and a table for each, passing the text
 * fields through EscapeHtml on their way in. Numbers go in as std::to_string gives them, since
 * digits and a minus sign mean nothing to HTML.
 */
#include "board/BoardPage.hpp"

#include "board/Boards.hpp"

namespace qm::board {

// Replaces each special character in a single pass over the input, so the ampersands it adds are
// not escaped again: a<b becomes a&lt;b. Both kinds of quote are covered, which lets the result
// stand inside an attribute as well as between tags.
std::string EscapeHtml(std::string_view t_Text) {
    std::string out;
    out.reserve(t_Text.size());
    for (const char c : t_Text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&#39;"; break;
            default: out += c;
        }
    }
    return out;
}

std::string BoardPageHtml(const std::vector<BoardSection>& t_Sections, const std::string& t_WebPath) {
    std::string html =
        "<!doctype html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><title>Quellmoor leaderboards</title>\n"
        "<style>body{background:#000;color:#fff;font-family:monospace;margin:2em}"
        "table{border-collapse:collapse;margin-bottom:2em}td,th{border:1px solid #fff;padding:2px 8px}"
        "a{color:#fff}</style></head><body>\n<h1>Quellmoor leaderboards</h1>\n";
    for (const BoardSection& section : t_Sections) {
        html += "<h2>" + EscapeHtml(section.title) + "</h2>\n";
        if (section.entries.empty()) {
            html += "<p>No runs yet.</p>\n";
            // An empty board keeps its heading but gets no table, so the closing table tag below
            // must be skipped too.
            continue;
        }
        html +=
            "<table><tr><th>#</th><th>name</th><th>class</th><th>result</th><th>days</th><th>rank</th>"
            "<th>time</th><th>value</th><th></th></tr>\n";
        for (const BoardEntry& entry : section.entries) {
            const std::string id = std::to_string(entry.id);
            html += "<tr><td>" + std::to_string(entry.pos) + "</td><td>" + EscapeHtml(entry.name) + "</td><td>" +
                    EscapeHtml(entry.playerClass) + "</td><td>" + EscapeHtml(entry.result) + "</td><td>" +
                    std::to_string(entry.days) + "</td><td>" + EscapeHtml(entry.rank) + "</td><td>" +
                    ClockText(entry.gameSeconds) + "</td><td>" + std::to_string(entry.value) + "</td><td>";
            // t_WebPath has to end in a slash, because index.html is joined straight on: "/play/"
            // and run 7 give /play/index.html?replay=/api/runs/7/recording. The recording link
            // below does not depend on the web build and is written either way.
            if (!t_WebPath.empty())
                html += "<a class=\"watch\" href=\"" + EscapeHtml(t_WebPath) + "index.html?replay=/api/runs/" + id +
                        "/recording\">watch</a> ";
            html += "<a href=\"/api/runs/" + id + "/recording\">recording</a></td></tr>\n";
        }
        html += "</table>\n";
    }
    return html + "</body></html>\n";
}

}  // namespace qm::board
