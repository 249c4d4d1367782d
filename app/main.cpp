// The program: module start-up, the one window and its event loop, then the
// window destroyed before the modules shut down in reverse order.
#include "app_modules.h"
#include "mainwindow.h"
#include "ui/services.h"

#include <QApplication>
#include <memory>

int main(int argc, char *argv[])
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
        exitCode = QApplication::exec();
        fmMain = nullptr;
        services.SetParentWindow(nullptr);
        window.reset();
    }
    ProgramShutdown();
    return exitCode;
}
