/*
 * Turns dates, amounts and free text into the forms the OFX writer puts on its lines. Some targets
 * impose their own date pattern or drop the bracketed time-zone suffix. A date that fails to
 * format is replaced by the current time. Element values pass through AddOFXTag, which blanks
 * control characters, trims, escapes markup characters and can append a closing tag.
 * NormalizeASCII separately reduces text when the encoding option is Western.
 */
#include "model/account.h"
#include "ofx/writer/ofx_writer.h"
#include "ofx/writer/ofx_writer_common.h"
#include "ofx/writer/ofx_writer_options.h"
#include "rtl/clock.h"
#include "rtl/format_datetime.h"
#include "rtl/numbers.h"
#include "rtl/safe_text.h"
#include "rtl/text.h"

namespace {
const QString kDefaultDateFormat = QStringLiteral("yyyyMMDDHHNNSS") + QStringLiteral(".000");

// The caller's format, or the default, unless the selected target imposes its own.
QString TargetDateFormat(const QString &ADateFormat)
{
    // PeachTree writes the date only; MS Money 99 and Dominio write the full date and time.
    if (OFXPeachTreeSelected()) return QStringLiteral("yyyyMMDD");
    if (OFXMSMoney99Selected() || OFXDominioSelected()) return QStringLiteral("YYYYMMDDHHNNSS");
    return ADateFormat.isEmpty() ? kDefaultDateFormat : ADateFormat;
}

bool ZoneSuffixWritten() { return !OFXPeachTreeSelected() && !OFXMSMoney99Selected(); }

// Whole hours of the offset now, cut toward zero, at most 12.
QString ZoneSuffix()
{
    int seconds = 0;
    // A failed offset query counts as an offset of zero, giving [0].
    if (!rtl::Clock().UtcOffsetSeconds(seconds)) seconds = 0;
    int hours = seconds / 3600;
    if (hours > 12) hours = 12;
    return u'[' + QString::number(hours) + u']';
}
} // namespace

namespace ofxwriter {

// Two decimals for money and four for quantities.
QString AmountText(double value) { return rtl::FormatFixed(value, 2); }
QString QuantityText(double value) { return rtl::FormatFixed(value, 4); }

QString FormatDateOrNow(const QString &format, rtl::TDateTime d)
{
    QString text;
    // If d can't be formatted, the current time is formatted with the same pattern. If that also
    // fails, the result is empty.
    if (!rtl::TryFormatDateTime(format, d, text)) rtl::TryFormatDateTime(format, rtl::Clock().Now(), text);
    return text;
}

QString StableDateText(rtl::TDateTime d) { return FormatDateOrNow(TargetDateFormat(QString()), d); }

// Zero means no date here and gives an empty text. OFXDateToStr would instead replace zero with
// the current time whenever it writes the zone suffix.
QString TransactionDateText(rtl::TDateTime d) { return d == 0 ? QString() : TOFXWriter::OFXDateToStr(d, QString()); }

uint8_t AccountTypeCode(const TParsedAccount &A)
{
    const uint8_t code = A.AccountType();
    // A zero type on the account is replaced by the type parsed from the DefaultAccountType
    // option.
    return code != 0 ? code : TParsedAccount::GetAccountType(TOFXWriter::GetDefaultAccountType());
}

} // namespace ofxwriter

QString TOFXWriter::OFXDateToStr(rtl::TDateTime d, const QString &ADateFormat)
{
    const QString format = TargetDateFormat(ADateFormat);
    QString suffix;
    if (ZoneSuffixWritten()) {
        // Zero becomes the current time only when the suffix is written. For PeachTree and MS
        // Money 99 it goes to formatting as zero.
        if (d == 0) d = rtl::Clock().Now();
        suffix = ZoneSuffix();
    }
    QString text;
    // The fallback does not follow the caller's or the target's format: a
    // date-only format would make "now" look like a real posting day.
    if (!rtl::TryFormatDateTime(format, d, text)) rtl::TryFormatDateTime(kDefaultDateFormat, rtl::Clock().Now(), text);
    // The suffix is appended even when the fallback time was used.
    return text + suffix;
}

// The short pattern is overridden when PeachTree, MS Money 99 or Dominio is selected.
QString TOFXWriter::OFXDateToStrShort(rtl::TDateTime d) { return OFXDateToStr(d, QStringLiteral("YYYYMMDD")); }

QString TOFXWriter::NormalizeASCII(const QString &s)
{
    // Only the Western encoding is reduced; every other encoding returns the text unchanged.
    if (OFXWriterOptions().OFXEncoding != u"Western") return s;
    QString r;
    r.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        const char16_t u = s[i].unicode();
        // Control characters become spaces, ASCII stays, and everything else becomes "?", so
        // "Café" plus a newline gives "Caf? ".
        if (u < 0x20) r += u' ';
        else if (u < 0x80) r += QChar(u);
        else {
            // One question mark per character, also for a surrogate pair.
            if (QChar::isHighSurrogate(u) && i + 1 < s.size() && s[i + 1].isLowSurrogate()) ++i;
            r += u'?';
        }
    }
    return r;
}

QString EscapeOFXString(const QString &s)
{
    QString r;
    r.reserve(s.size());
    for (QChar c : s) {
        switch (c.unicode()) {
        // Only these three characters are escaped; quotes pass through unchanged.
        case '&': r += QStringLiteral("&amp;"); break;
        case '<': r += QStringLiteral("&lt;"); break;
        case '>': r += QStringLiteral("&gt;"); break;
        default: r += c; break;
        }
    }
    return r;
}

void TOFXWriter::AddOFXTag(QStringList &OFXLines, const QString &OFXTag, const QString &value, bool CloseThisTag)
{
    // Controls are blanked before trimming, so a value of only tabs and newlines counts as empty
    // and writes no line.
    const QString v = rtl::Trim(rtl::BlankControls(value));
    if (v.isEmpty()) return;
    QString line = OFXTag + EscapeOFXString(v);
    // The closing tag drops the tag's first character, so "<NAME>" gives "</NAME>". OFXTag must
    // therefore start with "<".
    if (OFXWriterOptions().CloseAllTags || CloseThisTag) line += QStringLiteral("</") + OFXTag.mid(1);
    OFXLines.append(line);
}

void TOFXWriter::TransactionItemToOFX(QStringList &OFXLines, const QString &OFXType, const QString &OFXValue)
{
    // The tag is passed through whole and the value is trimmed here, before AddOFXTag trims it
    // again.
    AddOFXTag(OFXLines, OFXType, rtl::Trim(OFXValue), false);
}
