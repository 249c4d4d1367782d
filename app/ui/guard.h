#pragma once
// Every event handler of the window runs through RunGuarded: an error that
// escapes the handler is shown in a message box and goes no further, since
// an exception reaching Qt's event loop ends the program.
#include <functional>

class TWindowServices;

void RunGuarded(TWindowServices &services, const std::function<void()> &handler) noexcept;
