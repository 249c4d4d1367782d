#include "rtl/locale.h"

#include "rtl/short_date.h"

#include <QDate>
#include <QLocale>

namespace rtl {

namespace {
TFormatSettings &Snapshot()
{
    static TFormatSettings settings = DefaultFormatSettings();
    return settings;
}
// Qt's C-locale data writes "d MMM yyyy", day first; the system itself
// writes its short date month first under C and POSIX (and with no locale
// set at all, which Qt also reports as C), and so do we.
QString ShortDateFormatOf(const QLocale &loc)
{
    if (loc.language() == QLocale::C) return QStringLiteral("MM/dd/yy");
    return loc.dateFormat(QLocale::ShortFormat);
}
} // namespace

TFormatSettings DefaultFormatSettings()
{
    TFormatSettings s;
    static const char *shortNames[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    static const char *longNames[12] = {"January", "February", "March", "April", "May", "June",
                                        "July", "August", "September", "October", "November", "December"};
    for (int i = 0; i < 12; ++i) {
        s.ShortMonthNames[i] = QString::fromLatin1(shortNames[i]);
        s.LongMonthNames[i] = QString::fromLatin1(longNames[i]);
    }
    s.ShortDateFormat = QStringLiteral("M/d/yyyy");
    s.CurrentYear = QDate::currentDate().year();
    return s;
}

namespace {
TFormatSettings SettingsOf(const QLocale &numbers, const QLocale &dates)
{
    TFormatSettings s = DefaultFormatSettings();
    const QString dec = numbers.decimalPoint();
    if (dec.size() == 1) s.DecimalSeparator = dec.at(0);
    const QString group = numbers.groupSeparator();
    if (group.size() == 1) s.ThousandSeparator = group.at(0);
    s.ShortDateFormat = ShortDateFormatOf(dates);
    s.DateSeparator = DateSeparatorOf(s.ShortDateFormat);
    for (int m = 1; m <= 12; ++m) {
        s.ShortMonthNames[m - 1] = dates.monthName(m, QLocale::ShortFormat);
        s.LongMonthNames[m - 1] = dates.monthName(m, QLocale::LongFormat);
    }
    return s;
}
} // namespace

TFormatSettings FormatSettingsOf(const QLocale &loc) { return SettingsOf(loc, loc); }

TLocaleVariables TLocaleVariables::FromEnvironment()
{
    return {qEnvironmentVariable("LC_ALL"), qEnvironmentVariable("LC_TIME"), qEnvironmentVariable("LANG")};
}

QString DateLocaleName(const TLocaleVariables &variables)
{
    // The order the C library and Qt's system locale take them in; a
    // variable set to the empty text counts as not set.
    for (const QString *name : {&variables.All, &variables.Time, &variables.Lang})
        if (!name->isEmpty()) return *name;
    return QStringLiteral("C");
}

TFormatSettings SystemFormatSettings(const QLocale &numbers, const TLocaleVariables &variables)
{
    return SettingsOf(numbers, QLocale(DateLocaleName(variables)));
}

TFormatSettings SystemFormatSettings()
{
    return SystemFormatSettings(QLocale::system(), TLocaleVariables::FromEnvironment());
}

const TFormatSettings &FormatSettings() { return Snapshot(); }
void SetFormatSettings(const TFormatSettings &settings) { Snapshot() = settings; }
void LoadFormatSettingsFromSystem() { Snapshot() = SystemFormatSettings(); }

} // namespace rtl
