#pragma once
// The program's version text: "3.0.0.1", or "3.0.0.1-<tag>" when the version
// file beside the program names a tag. The version file is
// <folder of the executable>/../Resources/origin.txt; its first line, cut to
// 50 characters and trimmed of blanks and control characters, is the tag.
// A missing, empty or unreadable file, or a blank first line, gives no tag.
#include <QString>

inline constexpr char kBaseVersion[] = "3.0.0.1";

// The version text for the given version file, read now.
QString VersionFromFile(const QString &path);
// The version text of this program; the file is read at most once per process.
QString CachedVersion();
// Module end: forgets the cached text.
void ClearVersionCache();
