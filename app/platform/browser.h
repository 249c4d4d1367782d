#pragma once
// Opens a web page in the user's default browser. The address goes to the
// desktop services as a URL; no shell ever sees it, so quotes, "$" or
// backquotes in it are just characters. The outcome is not reported.
#include <QString>

void BrowseURL(const QString &URL);
