#pragma once
// Date orders, month names and date text conversion.
#include "rtl/datetime.h"

#include <QString>
#include <QStringList>

class TDateHelper {
public:
    TDateHelper() = delete;

    // Year given to a date text with only a day and a month (default year 0).
    static int DefaultYear;

    static bool ConvertDate(const QString &text, rtl::TDateTime &date, const QString &dateFormat, int defaultYear);
    static bool ConvertDate(const QString &text, rtl::TDateTime &date, int defaultYear);
    static bool IsDate(const QString &text);
    // ConvertDate that tries the date format itself only (the list's first
    // entry when the format is not in the list), without going on to the
    // other formats.
    static bool ConvertDateInFormat(const QString &text, rtl::TDateTime &date, const QString &dateFormat,
                                    int defaultYear);

    static void SetPreferredDateFormat(const QString &format);
    static const QStringList &GetDefaultDateFormats();
    static int GetDateFormatIndex(const QString &format);
    static QString GetDateFormatByIndex(int index, const QStringList *list = nullptr);
    static QString GetCurrentDateFormat();
    static const QStringList &GetDateSeparators();
    static int LocateMonth(const QString &text);
    static QString MonthToEnglish(const QString &text);
};

QString myShortDateFormat();

// Module start-up: DefaultYear and CurrentYear from the clock (through the
// locale snapshot), PreferredDateFormat from the short date format.
void DateRulesStartup();
// Module end: releases the shared lists.
void DateRulesShutdown();
