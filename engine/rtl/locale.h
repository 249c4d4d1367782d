#pragma once
// The process-wide snapshot of the locale settings the rules depend on.
// Taken once at start from QLocale::system() (LoadFormatSettingsFromSystem);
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
// The machine's settings through QLocale::system().
TFormatSettings SystemFormatSettings();

const TFormatSettings &FormatSettings();
void SetFormatSettings(const TFormatSettings &settings);
void LoadFormatSettingsFromSystem();

} // namespace rtl
