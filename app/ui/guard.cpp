#include "ui/guard.h"

#include "ui/services.h"

#include <QString>
#include <exception>

namespace {
void Show(TWindowServices &services, const QString &text) noexcept
{
    try {
        services.ShowMessage(text);
    } catch (...) {
        // Showing the error failed as well; there is nobody left to tell.
    }
}
} // namespace

void RunGuarded(TWindowServices &services, const std::function<void()> &handler) noexcept
{
    try {
        handler();
    } catch (const std::exception &e) {
        Show(services, QString::fromUtf8(e.what()));
    } catch (...) {
        Show(services, QStringLiteral("An unexpected error occurred."));
    }
}
