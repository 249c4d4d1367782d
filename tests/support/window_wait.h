#pragma once
// How long a window test waits for a window to be shown, or for what its
// event loop is to bring about: long enough for a machine busy with other
// work, and well below a test program's own time limit (tests/CMakeLists.txt).
inline constexpr int kWindowWaitMs = 30000;
