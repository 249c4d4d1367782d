// Date settings: the date formats tried by conversion, the preferred format,
// the default and current year, and the accepted date separators.
#include "rules/date_helper.h"

#include "rtl/locale.h"
#include "rtl/text.h"
#include "rules/date_state.h"

#include <optional>

int TDateHelper::DefaultYear = 0;

namespace {

struct DateRulesState {
    int CurrentYear = 0;
    QString PreferredDateFormat;
    // Built on first use, kept until the module ends.
    std::optional<QStringList> DateFormats;
    std::optional<QStringList> DateSeparators;
};

DateRulesState &State()
{
    static DateRulesState state;
    return state;
}

} // namespace

int DateRulesCurrentYear() { return State().CurrentYear; }

void DateRulesStartup()
{
    const rtl::TFormatSettings &fs = rtl::FormatSettings();
    DateRulesState &st = State();
    st.CurrentYear = fs.CurrentYear;
    TDateHelper::DefaultYear = st.CurrentYear;
    const QString &system = fs.ShortDateFormat;
    // A year-first system order is not offered as a preferred order.
    st.PreferredDateFormat = (system.startsWith(u'y') || system.startsWith(u'Y')) ? QStringLiteral("M/D/Y") : system;
    st.DateFormats.reset();
    st.DateSeparators.reset();
}

void DateRulesShutdown()
{
    DateRulesState &st = State();
    st.DateFormats.reset();
    st.DateSeparators.reset();
    st.PreferredDateFormat.clear();
}

QString myShortDateFormat() { return State().PreferredDateFormat; }

void TDateHelper::SetPreferredDateFormat(const QString &format) { State().PreferredDateFormat = format; }

const QStringList &TDateHelper::GetDefaultDateFormats()
{
    std::optional<QStringList> &formats = State().DateFormats;
    if (!formats) formats = QStringList{QStringLiteral("m/d/y"), QStringLiteral("d/m/y"), QStringLiteral("y/m/d")};
    return *formats;
}

const QStringList &TDateHelper::GetDateSeparators()
{
    std::optional<QStringList> &separators = State().DateSeparators;
    if (!separators) {
        // The system's separator first; a later change of the system setting
        // is not seen.
        separators = QStringList{QString(rtl::FormatSettings().DateSeparator)};
        for (const char *sep : {"/", "-", ".", "'"}) {
            const QString s = QString::fromLatin1(sep);
            if (!separators->contains(s)) separators->append(s);
        }
    }
    return *separators;
}

int TDateHelper::GetDateFormatIndex(const QString &format)
{
    const QString f = format.isEmpty() ? rtl::Trim(State().PreferredDateFormat) : format;
    if (f.isEmpty()) return -1;
    const QChar first = rtl::LowerAscii(f.left(1)).at(0);
    const QStringList &formats = GetDefaultDateFormats();
    for (qsizetype i = 0; i < formats.size(); ++i)
        if (!formats.at(i).isEmpty() && formats.at(i).at(0) == first) return int(i);
    return -1;
}

QString TDateHelper::GetDateFormatByIndex(int index, const QStringList *list)
{
    if (index < 0) index = 0;
    const QStringList &l = list ? *list : GetDefaultDateFormats();
    return index < l.size() ? l.at(index) : QString();
}

QString TDateHelper::GetCurrentDateFormat() { return GetDateFormatByIndex(GetDateFormatIndex(QString()), nullptr); }
