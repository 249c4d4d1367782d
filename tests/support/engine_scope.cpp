/*
 * Implements the test scopes and file helpers. EngineScope brackets EngineStartup and
 * EngineShutdown, and LocaleScope saves the active format settings and restores them. The path
 * helpers join a name onto directories fixed at build time by the CORVANET_FIXTURES_DIR and
 * CORVANET_CORPUS_DIR macros.
 */
#include "engine_scope.h"

#include "modules.h"
#include "rtl/statement_text.h"
#include "rtl/lines.h"

#include <QFile>
#include <QLocale>

EngineScope::EngineScope() { EngineStartup(); }
EngineScope::~EngineScope() { EngineShutdown(); }

// FSaved is taken in the initializer list before the body installs the new settings, so the
// destructor restores what was active before.
LocaleScope::LocaleScope(const rtl::TFormatSettings &settings) : FSaved(rtl::FormatSettings())
{
    rtl::SetFormatSettings(settings);
}

LocaleScope::~LocaleScope() { rtl::SetFormatSettings(FSaved); }

rtl::TFormatSettings LocaleScope::Settings(QChar decimalSeparator, int currentYear)
{
    rtl::TFormatSettings s = rtl::DefaultFormatSettings();
    s.DecimalSeparator = decimalSeparator;
    s.CurrentYear = currentYear;
    return s;
}

rtl::TFormatSettings LocaleScope::SettingsOf(const QString &localeName, int currentYear)
{
    rtl::TFormatSettings s = rtl::FormatSettingsOf(QLocale(localeName));
    s.CurrentYear = currentYear;
    return s;
}

QString FixturePath(const QString &name) { return QStringLiteral(CORVANET_FIXTURES_DIR "/") + name; }
QString CorpusPath(const QString &relative) { return QStringLiteral(CORVANET_CORPUS_DIR "/") + relative; }

QStringList ReadStatementLines(const QString &path, bool *ok)
{
    QFile f(path);
    const bool opened = f.open(QIODevice::ReadOnly);
    // ok reports only whether the file opened; an unopened file gives an empty list.
    if (ok) *ok = opened;
    if (!opened) return {};
    return rtl::SplitLines(rtl::DecodeStatementText(f.readAll()).Text);
}
