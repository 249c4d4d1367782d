#pragma once
// Where the program reaches its maker on the web.
#include <QString>

namespace siteconfig {

// Receives the one-time install notice (an HTTP form post).
inline const QString kInstallNoticeURL = QStringLiteral("http://www.quillmarsh.example/corvanet/installed");
// The online help page.
inline const QString kHelpHost = QStringLiteral("https://www.quillmarsh.example");
inline const QString kHelpPath = QStringLiteral("/corvanet/help");
inline QString HelpURL() { return kHelpHost + kHelpPath; }

// How long the install notice may hold up the start.
constexpr int kInstallNoticeTimeoutMs = 10000;

} // namespace siteconfig
