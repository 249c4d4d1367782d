#pragma once
// The program's run from start to end: module start-up, the application and
// its one window, the event loop, then the window destroyed before the
// modules shut down in reverse order. main() is this call; the end-to-end
// tests run the same call and look at the window through started.
#include <functional>

class TfmMain;

// started, when given, runs once the window is shown and before the event
// loop starts. Returns the event loop's exit code.
int RunProgram(int &argc, char **argv, const std::function<void(TfmMain &)> &started = {});
