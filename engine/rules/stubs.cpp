// Placeholders for the text rules until they are written; every function
// answers "nothing recognised".
#include "rules/date_helper.h"
#include "rules/payee_memo.h"


int TDateHelper::DefaultYear = 0;
bool TDateHelper::ConvertDate(const QString &, rtl::TDateTime &date, const QString &, int) { date = 0; return false; }
bool TDateHelper::ConvertDate(const QString &, rtl::TDateTime &date, int) { date = 0; return false; }
bool TDateHelper::IsDate(const QString &) { return false; }
void TDateHelper::SetPreferredDateFormat(const QString &) {}
const QStringList &TDateHelper::GetDefaultDateFormats()
{
    static const QStringList formats{"m/d/y", "d/m/y", "y/m/d"};
    return formats;
}
int TDateHelper::GetDateFormatIndex(const QString &) { return 0; }
QString TDateHelper::GetDateFormatByIndex(int, const QStringList *) { return QStringLiteral("m/d/y"); }
QString TDateHelper::GetCurrentDateFormat() { return QStringLiteral("m/d/y"); }
const QStringList &TDateHelper::GetDateSeparators()
{
    static const QStringList separators{"/", "-", ".", "'"};
    return separators;
}
int TDateHelper::LocateMonth(const QString &) { return 0; }
QString TDateHelper::MonthToEnglish(const QString &text) { return text; }
QString myShortDateFormat() { return QStringLiteral("M/D/Y"); }
void DateRulesStartup() {}
void DateRulesShutdown() {}

QString CleanupMemoForPayee(const QString &memo) { return memo; }
void RemapTransaction(TParsedTransaction *, TRemapSource, TRemapSource, TRemapSource, TRemapSource) {}
