#include "rules/keyword_list.h"

#include "rules/comma_text.h"
#include "rtl/text.h"
#include "rules/text_edits.h"

namespace {

bool IsDroppedForMatch(char16_t u)
{
    switch (u) {
    case u'(': case u')': case u':': case u'/': case u'$':
    case u'\u20AC': case u'\u00A3': case u'\u00A5': case u'\u00C2':
    case u'\u2122': case u'\u00AE':
    case u'*': case u'&': case u'\\': case u'|': case u'.':
        return true;
    default:
        return false;
    }
}

} // namespace

QString NormaliseForMatch(const QString &s)
{
    QString t;
    t.reserve(s.size());
    for (const QChar c : s)
        if (!IsDroppedForMatch(c.unicode())) t += c;

    // "Payment s" is kept apart from "Payments"; the dropped "." above lets
    // "PAYMENT. S" take this form too.
    constexpr QStringView kPaymentS = u"payment s";
    qsizetype hit = t.indexOf(kPaymentS, 0, Qt::CaseInsensitive);
    while (hit >= 0) {
        t.replace(hit, kPaymentS.size(), QStringLiteral("payment_s"));
        hit = t.indexOf(kPaymentS, hit + kPaymentS.size(), Qt::CaseInsensitive);
    }
    RemoveEvery(t, u' ');
    return rtl::UpperLocale(t);
}

KeywordList::KeywordList(const QString &MatchesAsString, const QString &ExtraValue)
{
    QString text = rtl::UpperLocale(MatchesAsString);
    RemoveEvery(text, u' ');
    FKeywords = SplitCommaText(text);
    const QString extra = rtl::UpperLocale(ExtraValue);
    if (!extra.isEmpty() && !FKeywords.contains(extra, Qt::CaseInsensitive)) FKeywords.append(extra);
}

bool KeywordList::Passes(const QString &keyword, const QString &text, bool HasToBeExact, bool HastoStartWith)
{
    if (HasToBeExact) return keyword == text;
    if (keyword.isEmpty()) return false;
    return HastoStartWith ? text.startsWith(keyword) : text.contains(keyword);
}

bool KeywordList::MatchesNormalised(const QString &normalised, bool HasToBeExact, bool HastoStartWith) const
{
    for (const QString &keyword : FKeywords)
        if (Passes(keyword, normalised, HasToBeExact, HastoStartWith)) return true;
    return false;
}

bool KeywordList::Matches(const QString &s, bool HasToBeExact, bool HastoStartWith) const
{
    if (FKeywords.isEmpty()) return false;
    return MatchesNormalised(NormaliseForMatch(s), HasToBeExact, HastoStartWith);
}
