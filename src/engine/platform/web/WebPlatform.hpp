#pragma once
// The browser platform: the game in a web page, built with emscripten on the browser's own
// facilities only (an HTML5 canvas, DOM events, the Gamepad API, Web Audio, IndexedDB). This
// header names its entry points without including emscripten, so main can pick the
// platform without seeing the browser.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Application.hpp"
#include "engine/platform/Platform.hpp"

namespace eng {

// The page's platform; null with t_Error set when the page has no canvas to draw on.
std::unique_ptr<Platform> OpenWebPlatform(const WindowOptions& t_Options, std::string& t_Error);

// Steps the application from the browser's animation callback, one frame each time, handing
// control back in between. Returns at once (0). Without t_Ended the application is kept for the
// page's lifetime; with it, once the loop has ended, the application and its exit status are
// handed there, from a callback of its own (a later replay segment may start its loop there). A
// page whose game nothing goes on with ends as a kept one does.
int RunWebLoop(std::unique_ptr<Application> t_Application,
               std::function<void(std::unique_ptr<Application>, int)> t_Ended);

// The game's command line for this page: the allowed settings of the page's address
// (PageQuery.hpp), then the data folder kept in the browser's storage. When the page holds a
// recording to watch (and t_PlayRecording), the replay of it instead, on a scratch folder.
std::vector<std::string> WebPageArguments(bool t_PlayRecording = true);

// Hands a recording the game chose (its Replays list, Watch) to the page, which starts afresh to
// play it in the viewer, as it plays a picked file; false when the page cannot keep it.
bool WatchInWebPage(const std::string& t_Recording);

// Says on the page itself (and in its console) why the game refused the recording the page held,
// from the game's message t_Why.
void RefuseWebReplay(const std::string& t_Why);

}  // namespace eng
