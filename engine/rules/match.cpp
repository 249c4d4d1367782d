/*
 * Tests texts against comma-separated keywords through a KeywordList built on each call; MatchList
 * also prepares every entry once and may record the entry found in ExcludeList.
 */
#include "rules/match.h"

#include "rules/keyword_list.h"
#include "rtl/text.h"

bool TMatchHelper::Match(const QString &s, const QString &MatchesAsString, bool HasToBeExact, bool HastoStartWith,
                         const QString &ExtraValue)
{
    return KeywordList(MatchesAsString, ExtraValue).Matches(s, HasToBeExact, HastoStartWith);
}

int TMatchHelper::MatchList(const QStringList &list, const QString &MatchesAsString, bool HasToBeExact,
                            bool HastoStartWith, const QString &ExtraValue, QStringList *ExcludeList, bool dry)
{
    const KeywordList keywords(MatchesAsString, ExtraValue);
    // No keywords or no entries gives -1 without touching ExcludeList.
    if (keywords.Keywords().isEmpty() || list.isEmpty()) return -1;

    // Entries are brought to their form once; the keyword order still decides
    // before the entry order.
    QStringList upper, squeezed;
    upper.reserve(list.size());
    squeezed.reserve(list.size());
    for (const QString &entry : list) {
        // Entries only go through rtl::UpperLocale and lose their spaces; the punctuation
        // NormaliseForMatch would drop stays and takes part in the comparison.
        upper.append(rtl::UpperLocale(entry));
        QString n = upper.last();
        n.remove(u' ');
        squeezed.append(n);
    }

    // Keywords lead: for keywords "A,B" and entries "xb","xa" (not exact), A is tried on both
    // entries first, so 1 is returned although entry 0 holds B.
    for (const QString &keyword : keywords.Keywords()) {
        for (qsizetype i = 0; i < list.size(); ++i) {
            const QString &e = upper.at(i);
            if (ExcludeList && ExcludeList->contains(e, Qt::CaseInsensitive)) continue;
            if (!KeywordList::Passes(keyword, squeezed.at(i), HasToBeExact, HastoStartWith)) continue;
            // Dry mode reports the match without recording it.
            if (ExcludeList && !e.isEmpty() && !dry) ExcludeList->append(e);
            return int(i);
        }
    }
    return -1;
}
