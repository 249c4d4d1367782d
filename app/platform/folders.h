#pragma once
// The user's standard folders, as paths without a trailing "/".
#include <QString>

// Where downloaded files go (the open dialog's first folder).
QString GetDownloadsFolder();
// The user's configuration folder, where the settings file lives.
QString GetApplicationSupportFolder();
