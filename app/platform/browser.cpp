/*
 * Hands the address to Qt's desktop services only when it parses as a valid URL.
 */
#include "platform/browser.h"

#include <QDesktopServices>
#include <QUrl>

bool BrowseURL(const QString &URL)
{
    const QUrl url(URL);
    return url.isValid() && QDesktopServices::openUrl(url);
}
