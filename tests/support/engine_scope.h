#pragma once
// Test helpers: the engine's modules started for the life of a scope, a fixed
// locale snapshot, and access to the test fixtures and the corpus of real statement files.
#include "rtl/locale.h"

#include <QString>
#include <QStringList>

// Runs EngineStartup on construction and EngineShutdown on destruction.
class EngineScope {
public:
    EngineScope();
    ~EngineScope();
    EngineScope(const EngineScope &) = delete;
    EngineScope &operator=(const EngineScope &) = delete;
};

// Replaces the locale snapshot for the life of a scope.
class LocaleScope {
public:
    explicit LocaleScope(const rtl::TFormatSettings &settings);
    // "C"-like settings with the given decimal separator and current year.
    static rtl::TFormatSettings Settings(QChar decimalSeparator, int currentYear = 2024);
    // The settings of a real locale ("sk_SK", "C") from Qt's own locale data,
    // with the given current year.
    static rtl::TFormatSettings SettingsOf(const QString &localeName, int currentYear = 2024);
    ~LocaleScope();
private:
    rtl::TFormatSettings FSaved;
};

// A pinned locale ("C"-like, with the given decimal separator and current
// year) and the engine's modules started, for the life of one test function.
class EngineTestScope {
public:
    explicit EngineTestScope(QChar decimalSeparator = u'.', int currentYear = 2024)
        : FLocale(LocaleScope::Settings(decimalSeparator, currentYear)) {}
private:
    LocaleScope FLocale; // set before the engine starts, restored after it stops
    EngineScope FEngine;
};

QString FixturePath(const QString &name);
QString CorpusPath(const QString &relative);
// The file's text decoded as the program decodes statement files, split into lines.
QStringList ReadStatementLines(const QString &path, bool *ok = nullptr);
