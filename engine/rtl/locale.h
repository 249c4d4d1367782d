#pragma once
// The process-wide snapshot of the locale settings the rules depend on.
// Taken once at start from QLocale::system() (LoadFormatSettingsFromSystem);
// tests replace it with SetFormatSettings. Conversions read it per call, so it
// holds ready-made values and never builds a QLocale or a month list.
#include <QChar>
#include <QString>
#include <array>

namespace rtl {

struct TFormatSettings {
    QChar DecimalSeparator = u'.';
    // Thousands grouping, for number patterns that ask for it.
    QChar ThousandSeparator = u',';
    QChar DateSeparator = u'/';
    // Short date format in the run-time notation: d, dd, m, mm, yy, yyyy and
    // the separator "/" standing for DateSeparator (for example "m/d/yyyy").
    QString ShortDateFormat = QStringLiteral("M/d/yyyy");
    std::array<QString, 12> ShortMonthNames;
    std::array<QString, 12> LongMonthNames;
    int CurrentYear = 2000;
};

// Settings of the "C" locale: "." decimals, "/" dates, "M/d/yyyy", English
// month names and the current year of the clock.
TFormatSettings DefaultFormatSettings();
// The machine's settings through QLocale::system().
TFormatSettings SystemFormatSettings();

const TFormatSettings &FormatSettings();
void SetFormatSettings(const TFormatSettings &settings);
void LoadFormatSettingsFromSystem();

} // namespace rtl
