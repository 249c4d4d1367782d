#include "rtl/locale.h"

#include <QDate>
#include <QLocale>

namespace rtl {

namespace {
TFormatSettings &Snapshot()
{
    static TFormatSettings settings = DefaultFormatSettings();
    return settings;
}

// Qt's date pattern ("M/d/yy", "dd.MM.yyyy") in the run-time notation, where
// months are "m" and "/" stands for the date separator.
QString ToRuntimeDateFormat(const QString &qt, QChar &separator)
{
    QString r;
    bool haveSep = false;
    for (QChar c : qt) {
        const char16_t u = c.unicode();
        if (u == 'd' || u == 'M' || u == 'y') {
            r += (u == 'M') ? QChar(u'm') : c;
        } else if (u == '\'' || u == ' ' || u == 'g' || u == 'G') {
            continue;
        } else {
            if (!haveSep) { separator = c; haveSep = true; }
            r += u'/';
        }
    }
    return r;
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
    s.ShortDateFormat = QStringLiteral("m/d/yyyy");
    s.CurrentYear = QDate::currentDate().year();
    return s;
}

TFormatSettings SystemFormatSettings()
{
    const QLocale loc = QLocale::system();
    TFormatSettings s = DefaultFormatSettings();
    const QString dec = loc.decimalPoint();
    if (dec.size() == 1) s.DecimalSeparator = dec.at(0);
    const QString group = loc.groupSeparator();
    if (group.size() == 1) s.ThousandSeparator = group.at(0);
    QChar sep = u'/';
    s.ShortDateFormat = ToRuntimeDateFormat(loc.dateFormat(QLocale::ShortFormat), sep);
    s.DateSeparator = sep;
    for (int m = 1; m <= 12; ++m) {
        s.ShortMonthNames[m - 1] = loc.monthName(m, QLocale::ShortFormat);
        s.LongMonthNames[m - 1] = loc.monthName(m, QLocale::LongFormat);
    }
    return s;
}

const TFormatSettings &FormatSettings() { return Snapshot(); }
void SetFormatSettings(const TFormatSettings &settings) { Snapshot() = settings; }
void LoadFormatSettingsFromSystem() { Snapshot() = SystemFormatSettings(); }

} // namespace rtl
