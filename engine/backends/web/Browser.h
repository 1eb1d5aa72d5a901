#pragma once
// The few facts and services of the page the game runs in, for the browser's platform layer
// (platform/web), which may not call the browser itself.
#include <functional>
#include <string>

namespace engine::web {

// navigator.language, such as "ja-JP" or "en-US" (empty when the browser gives none).
std::string Language();
// navigator.onLine.
bool Online();
// Whether this page holds the data folder's lock, taken while the page loaded: false while
// another tab of the game has it.
bool HoldsDataLock();
// Copies the files of the in-memory data folder to the browser's IndexedDB. Calls made while a
// copy is on its way are folded into one more copy after it, so the last write always lands.
void PersistFiles();
// Opens URL in a new tab.
void OpenInNewTab(const std::string& url);
// performance.now() in seconds.
double Now();

// Calls STEP once a frame, 60 times a second, from the page's display refresh, until it returns
// false; then FINISHED with nothing more to run. Returns at once: the page drives the frames.
void RunFrames(std::function<bool()> step, std::function<void()> finished);
// Runs the line a browser test handed over (WebProbes.cpp), at the start of each frame.
void TickProbes();
// Tells the page that the game stopped with CODE (0: it ended; else it could not run).
void Stopped(int code);

}  // namespace engine::web
