#pragma once
// The program's module start-up and shut-down steps, in one explicit order.
// Start: the locale snapshot, then the engine (date rules, transaction
// model, writers); the settings store starts empty and is created on first
// use. Shut-down runs in reverse: the window module's cached texts, the
// settings store (flushed, then freed), then the engine. Shut-down must run
// only after the main window has been destroyed.

void ProgramStartup();
void ProgramShutdown();
