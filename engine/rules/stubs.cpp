// Placeholders for the text rules until they are written; every function
// answers "nothing recognised".
#include "rules/amount.h"
#include "rules/date_helper.h"
#include "rules/match.h"
#include "rules/utils.h"

// Match accepts no text and MatchList finds no entry, whatever the keywords.
bool TMatchHelper::Match(const QString &, const QString &, bool, bool, const QString &) { return false; }
int TMatchHelper::MatchList(const QStringList &, const QString &, bool, bool, const QString &, QStringList *, bool)
{
    return -1;
}
// The out value is zeroed, so a caller reading it after a failure sees 0.
bool TryConvertAmount(const QString &, double &value, bool) { value = 0; return false; }
double ConvertAmount(const QString &) { return 0; }
// The hash is an empty string for every input.
QString FNV1aHash(const QString &) { return QString(); }
// maxint and iif do real work: the larger of two ints, and the text chosen by the condition.
int maxint(int a, int b) { return a > b ? a : b; }
QString iif(bool condition, const QString &a, const QString &b) { return condition ? a : b; }
QString join(const QString &, const QStringList &, const TPrepareFunction &) { return QString(); }

int TDateHelper::DefaultYear = 0;
// Both ConvertDate overloads set the out date to 0 before failing.
bool TDateHelper::ConvertDate(const QString &, rtl::TDateTime &date, const QString &, int) { date = 0; return false; }
bool TDateHelper::ConvertDate(const QString &, rtl::TDateTime &date, int) { date = 0; return false; }
bool TDateHelper::IsDate(const QString &) { return false; }
void TDateHelper::SetPreferredDateFormat(const QString &) {}
const QStringList &TDateHelper::GetDefaultDateFormats()
{
    static const QStringList formats{"m/d/y", "d/m/y", "y/m/d"};
    return formats;
}
// Any format gives index 0, which is m/d/y among the default formats, the same format the
// functions below return.
int TDateHelper::GetDateFormatIndex(const QString &) { return 0; }
QString TDateHelper::GetDateFormatByIndex(int, const QStringList *) { return QStringLiteral("m/d/y"); }
QString TDateHelper::GetCurrentDateFormat() { return QStringLiteral("m/d/y"); }
const QStringList &TDateHelper::GetDateSeparators()
{
    static const QStringList separators{"/", "-", ".", "'"};
    return separators;
}
// No month is located (0), and MonthToEnglish hands its text back unchanged.
int TDateHelper::LocateMonth(const QString &) { return 0; }
QString TDateHelper::MonthToEnglish(const QString &text) { return text; }
QString myShortDateFormat() { return QStringLiteral("M/D/Y"); }
void DateRulesStartup() {}
void DateRulesShutdown() {}
