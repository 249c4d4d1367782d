#pragma once
// Keyword matching that ignores case, spaces and a fixed set of punctuation
// and currency characters.
#include <QString>
#include <QStringList>

class TMatchHelper {
public:
    TMatchHelper() = delete;
    static bool Match(const QString &s, const QString &MatchesAsString, bool HasToBeExact, bool HastoStartWith,
                      const QString &ExtraValue = QString());
    // 0-based index of the entry of list found, or -1; may append to ExcludeList.
    static int MatchList(const QStringList &list, const QString &MatchesAsString, bool HasToBeExact,
                         bool HastoStartWith, const QString &ExtraValue, QStringList *ExcludeList, bool dry);
};
