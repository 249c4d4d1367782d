#pragma once
// The process-wide snapshot of the locale settings the rules depend on.
// Taken once at start from the machine's locale (LoadFormatSettingsFromSystem:
// numbers from QLocale::system(), dates from DateLocaleName);
// tests replace it with SetFormatSettings. Conversions read it per call, so it
// holds ready-made values and never builds a QLocale or a month list.
#include <QChar>
#include <QString>
#include <array>

class QLocale;

namespace rtl {

struct TFormatSettings {
    QChar DecimalSeparator = u'.';
    // Thousands grouping, for number patterns that ask for it.
    QChar ThousandSeparator = u',';
    // The character the statement writers' patterns write for "/", and the
    // first separator that date conversion accepts.
    QChar DateSeparator = u'/';
    // The short date format as the locale gives it, literal text and all
    // ("M/d/yy", "d. M. yyyy", "d.MM.yy 'г'."); see rtl/short_date.h.
    QString ShortDateFormat = QStringLiteral("M/d/yyyy");
    std::array<QString, 12> ShortMonthNames;
    std::array<QString, 12> LongMonthNames;
    int CurrentYear = 2000;
};

// Fixed settings, the same on every machine: "." decimals, "/" dates,
// "M/d/yyyy", English month names and the current year of the clock.
TFormatSettings DefaultFormatSettings();
// The settings of a locale: its separators, short date format and month names.
// The C locale (C, C.UTF-8, POSIX, or none set) has the POSIX short date
// "MM/dd/yy", month first.
TFormatSettings FormatSettingsOf(const QLocale &locale);

// The locale variables of an environment that decide how dates are written.
struct TLocaleVariables {
    QString All;  // LC_ALL
    QString Time; // LC_TIME
    QString Lang; // LANG
    static TLocaleVariables FromEnvironment();
};
// The name of the locale that gives the short date format and the month
// names: LC_ALL, else LC_TIME, else LANG, the first that is set, else "C".
// LANG and LC_MESSAGES, which QLocale::system() takes its language from, do
// not decide it when LC_TIME is set.
QString DateLocaleName(const TLocaleVariables &variables);
// The machine's settings: numbers as `numbers` writes them (QLocale::system()
// follows LC_NUMERIC), dates and month names as the locale DateLocaleName
// names, so a C locale there means month first whatever LANG says.
TFormatSettings SystemFormatSettings(const QLocale &numbers, const TLocaleVariables &variables);
// The same for this process: QLocale::system() and its environment.
TFormatSettings SystemFormatSettings();

const TFormatSettings &FormatSettings();
void SetFormatSettings(const TFormatSettings &settings);
void LoadFormatSettingsFromSystem();

} // namespace rtl
