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

// Any text: Qt's case-insensitive search and full upper-casing.
QString NormaliseAnyText(QStringView s)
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

constexpr char16_t kPaymentS[] = u"payment s";
constexpr qsizetype kPaymentSLength = 9;

char16_t LowerAsciiChar(char16_t u) { return u >= 'A' && u <= 'Z' ? char16_t(u + ('a' - 'A')) : u; }
char16_t UpperAsciiChar(char16_t u) { return u >= 'a' && u <= 'z' ? char16_t(u - ('a' - 'A')) : u; }

bool PaymentSAt(const char16_t *t, qsizetype at, qsizetype size)
{
    if (size - at < kPaymentSLength) return false;
    for (qsizetype k = 0; k < kPaymentSLength; ++k)
        if (LowerAsciiChar(t[at + k]) != kPaymentS[k]) return false;
    return true;
}

// The same steps as NormaliseAnyText for a text of ASCII characters only,
// where case-insensitive matching and upper-casing are plain ASCII ones.
// False, with out unspecified, when the text has any other character.
template <qsizetype N>
bool NormaliseAscii(QStringView s, QVarLengthArray<char16_t, N> &out)
{
    out.resize(s.size());
    char16_t *t = out.data();
    qsizetype kept = 0;
    for (const QChar c : s) {
        const char16_t u = c.unicode();
        if (u >= 0x80) return false;
        if (!IsDroppedForMatch(u)) t[kept++] = u;
    }
    // Occurrences of "payment s" cannot overlap, so one left-to-right scan
    // finds the same ones as searching again after each replacement.
    qsizetype w = 0;
    for (qsizetype r = 0; r < kept;) {
        if (PaymentSAt(t, r, kept)) {
            for (const char16_t u : u"PAYMENT_S") if (u) t[w++] = u;
            r += kPaymentSLength;
        } else if (t[r] == u' ') {
            ++r;
        } else {
            t[w++] = UpperAsciiChar(t[r++]);
        }
    }
    out.resize(w);
    return true;
}

} // namespace

QString NormaliseForMatch(const QString &s)
{
    return NormalisedForMatch(s).View().toString();
}

NormalisedForMatch::NormalisedForMatch(QStringView s)
{
    FIsAscii = NormaliseAscii(s, FAscii);
    if (!FIsAscii) FOther = NormaliseAnyText(s);
}

QStringView NormalisedForMatch::View() const
{
    return FIsAscii ? QStringView(FAscii.constData(), FAscii.size()) : QStringView(FOther);
}

KeywordList::KeywordList(const QString &MatchesAsString, const QString &ExtraValue)
{
    QString text = rtl::UpperLocale(MatchesAsString);
    RemoveEvery(text, u' ');
    FKeywords = SplitCommaText(text);
    const QString extra = rtl::UpperLocale(ExtraValue);
    if (!extra.isEmpty() && !FKeywords.contains(extra, Qt::CaseInsensitive)) FKeywords.append(extra);
    for (const QString &keyword : FKeywords)
        if (!keyword.isEmpty() && keyword.at(0).unicode() < 0x80) FFirstAscii[keyword.at(0).unicode()] = true;
}

bool KeywordList::NoneCanStart(QStringView s) const
{
    // Normalising drops characters and spaces and upper-cases the rest; the
    // "payment s" rewrite keeps its first letter. So an ASCII first kept
    // character becomes the normalised text's first character as it is,
    // upper-cased.
    for (const QChar c : s) {
        const char16_t u = c.unicode();
        if (u == u' ' || IsDroppedForMatch(u)) continue;
        if (u >= 0x80) return false;
        return !FFirstAscii[UpperAsciiChar(u)];
    }
    return false;
}

bool KeywordList::Passes(QStringView keyword, QStringView text, bool HasToBeExact, bool HastoStartWith)
{
    if (HasToBeExact) return keyword == text;
    if (keyword.isEmpty()) return false;
    return HastoStartWith ? text.startsWith(keyword) : text.contains(keyword);
}

bool KeywordList::MatchesNormalised(QStringView normalised, bool HasToBeExact, bool HastoStartWith) const
{
    // Exact or at the start: a keyword whose first character differs cannot
    // pass, and that is told without a call.
    const bool atStart = (HasToBeExact || HastoStartWith) && !normalised.isEmpty();
    for (const QString &keyword : FKeywords) {
        if (atStart && !keyword.isEmpty() && keyword.at(0) != normalised.at(0)) continue;
        if (Passes(keyword, normalised, HasToBeExact, HastoStartWith)) return true;
    }
    return false;
}

bool KeywordList::Matches(const QString &s, bool HasToBeExact, bool HastoStartWith) const
{
    if (FKeywords.isEmpty()) return false;
    if ((HasToBeExact || HastoStartWith) && NoneCanStart(s)) return false;
    return MatchesNormalised(NormalisedForMatch(s).View(), HasToBeExact, HastoStartWith);
}
