/*
 * Runs the program from module start-up to shutdown around one QApplication and its main window.
 */
#include "program.h"

#include "app_modules.h"
#include "ui/services.h"
#include "window/mainwindow.h"

#include <QApplication>
#include <memory>

int RunProgram(int &argc, char **argv, const std::function<void(TfmMain &)> &started)
{
    ProgramStartup();
    int exitCode = 0;
    {
        QApplication app(argc, argv);
        QApplication::setApplicationName(QStringLiteral("Corvanet"));
        TDesktopServices services;
        auto window = std::make_unique<TfmMain>(services);
        services.SetParentWindow(window.get());
        fmMain = window.get();
        window->show();
        if (started) started(*window);
        exitCode = QApplication::exec();
        // fmMain and the services' parent are cleared before the window is destroyed, and the
        // inner scope ends the QApplication before ProgramShutdown runs.
        fmMain = nullptr;
        services.SetParentWindow(nullptr);
        window.reset();
    }
    ProgramShutdown();
    return exitCode;
}
