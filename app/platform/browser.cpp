#include "platform/browser.h"

#include <QDesktopServices>
#include <QUrl>

void BrowseURL(const QString &URL)
{
    const QUrl url(URL);
    if (url.isValid()) QDesktopServices::openUrl(url);
}
