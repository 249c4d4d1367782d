#pragma once
// Opens a web page in the user's default browser. The address goes to the
// desktop services as a URL; no shell ever sees it, so quotes, "$" or
// backquotes in it are just characters. False when the address is no URL or
// no browser could be started for it.
#include <QString>

bool BrowseURL(const QString &URL);
