/*
 * Runs module start-up and shut-down, each as a fixed sequence of calls.
 */
#include "app_modules.h"

#include "modules.h"
#include "platform/storage.h"
#include "rtl/locale.h"
#include "version.h"

void ProgramStartup()
{
    rtl::LoadFormatSettingsFromSystem();
    EngineStartup();
}

void ProgramShutdown()
{
    ClearVersionCache();
    StorageShutdown();
    EngineShutdown();
}
