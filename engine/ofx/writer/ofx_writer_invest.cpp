/*
 * Writes the investment parts of an OFX statement: mutual-fund buy and sell records, cash
 * transactions wrapped for an investment account, and the security list. Each record is emitted as
 * a complete, balanced tag block, so callers place it between the investment account's header and
 * footer. Whether a record is a buy or a sell, the signs of its units and total, and any generated
 * reference all follow from the transaction's values and the writer options. RowCounter supplies
 * the growing number used in generated references.
 */
#include "model/transaction.h"
#include "ofx/ofx_security_list.h"
#include "ofx/writer/ofx_writer.h"
#include "ofx/writer/ofx_writer_common.h"
#include "ofx/writer/ofx_writer_options.h"
#include "rtl/safe_text.h"
#include "rtl/text.h"

#include <cmath>

namespace {
void Element(QStringList &lines, const char *tag, const QString &value)
{
    TOFXWriter::AddOFXTag(lines, u'<' + QLatin1StringView(tag) + u'>', value, false);
}

// A security list value: written as it stands (not trimmed, even when empty),
// but never able to break its line or the markup.
QString SafeValue(const QString &s) { return EscapeOFXString(rtl::BlankControls(s)); }
} // namespace

QString TOFXWriter::GetInvestmentAction(const QString &RawAction)
{
    // Upper-cases and then trims, so " buy shares" becomes "BUY SHARES" and maps to BUY. Anything
    // not starting with BUY or SELL comes back upper-cased for the caller to judge.
    const QString action = rtl::Trim(rtl::UpperAscii(RawAction));
    if (action.startsWith(u"BUY")) return QStringLiteral("BUY");
    if (action.startsWith(u"SELL")) return QStringLiteral("SELL");
    return action;
}

void TOFXWriter::AddInvestmentTransaction(QStringList &OFXLines, const TParsedTransaction *T)
{
    if (!T) return;
    QString action = GetInvestmentAction(T->InvestmentAction());
    // Any other action falls back to the sign of the quantity: positive buys, negative sells, and
    // zero writes nothing at all.
    if (action != u"BUY" && action != u"SELL") {
        if (T->Quantity() == 0) return;
        action = T->Quantity() > 0 ? QStringLiteral("BUY") : QStringLiteral("SELL");
    }
    const bool buy = action == u"BUY";
    OFXLines.append(buy ? QStringLiteral("<BUYMF>") : QStringLiteral("<SELLMF>"));
    OFXLines.append(buy ? QStringLiteral("<INVBUY>") : QStringLiteral("<INVSELL>"));
    OFXLines.append(QStringLiteral("<INVTRAN>"));
    QString fitid = T->Reference();
    // A reference is generated when the source one is blank or GenerateUniqueReference is set. It
    // is "R", then fourteen date-and-time digits (the current time if the date can't be
    // formatted), then the next RowCounter value, which advances on every call.
    if (rtl::Trim(fitid).isEmpty() || OFXWriterOptions().GenerateUniqueReference)
        fitid = u'R' + ofxwriter::FormatDateOrNow(QStringLiteral("YYYYMMDDHHNNSS"), T->Date())
                + QString::number(RowCounter());
    Element(OFXLines, "FITID", fitid);
    // Trade and settle dates share one text. A zero date gives an empty text, which AddOFXTag
    // drops, so neither line is written.
    const QString date = ofxwriter::TransactionDateText(T->Date());
    Element(OFXLines, "DTTRADE", date);
    Element(OFXLines, "DTSETTLE", date);
    OFXLines.append(QStringLiteral("</INVTRAN>"));
    OFXLines.append(QStringLiteral("<SECID>"));
    Element(OFXLines, "UNIQUEID", T->SecurityID());
    Element(OFXLines, "UNIQUEIDTYPE", T->SecurityType());
    OFXLines.append(QStringLiteral("</SECID>"));
    // Signs are forced whatever the source used. A buy of 10 units for 500 writes units 10 and
    // total -500, and the same sell writes units -10 and total 500.
    const double total = buy ? -std::fabs(T->Amount()) : std::fabs(T->Amount());
    const double units = buy ? std::fabs(T->Quantity()) : -std::fabs(T->Quantity());
    Element(OFXLines, "UNITS", ofxwriter::QuantityText(units));
    // Price and commission are always written as absolute values.
    Element(OFXLines, "UNITPRICE", ofxwriter::QuantityText(std::fabs(T->Price())));
    Element(OFXLines, "COMMISSION", ofxwriter::AmountText(std::fabs(T->Commission())));
    Element(OFXLines, "TOTAL", ofxwriter::AmountText(total));
    Element(OFXLines, "SUBACCTSEC", QStringLiteral("CASH"));
    Element(OFXLines, "SUBACCTFUND", QStringLiteral("CASH"));
    // The closing lines mirror the opening ones, with BUYTYPE or SELLTYPE between the inner and
    // outer close. These lines carry their closing tags whatever CloseAllTags holds.
    if (buy) {
        OFXLines.append(QStringLiteral("</INVBUY>"));
        OFXLines.append(QStringLiteral("<BUYTYPE>BUY</BUYTYPE>"));
        OFXLines.append(QStringLiteral("</BUYMF>"));
    } else {
        OFXLines.append(QStringLiteral("</INVSELL>"));
        OFXLines.append(QStringLiteral("<SELLTYPE>SELL</SELLTYPE>"));
        OFXLines.append(QStringLiteral("</SELLMF>"));
    }
}

void TOFXWriter::AddInvestmentBankTransaction(QStringList &OFXLines, TParsedTransaction *T)
{
    // A null or zero-amount transaction writes nothing. Otherwise the regular bank-transaction
    // lines from AddTransaction are wrapped with a CASH fund.
    if (!T || T->Amount() == 0) return;
    OFXLines.append(QStringLiteral("<INVBANKTRAN>"));
    AddTransaction(OFXLines, T);
    OFXLines.append(QStringLiteral("<SUBACCTFUND>CASH</SUBACCTFUND>"));
    OFXLines.append(QStringLiteral("</INVBANKTRAN>"));
}

void TOFXWriter::OFXSecurities(QStringList &OFXLines, const TOFXSecurityList &LSecurities)
{
    OFXLines.append(QStringLiteral("<SECLISTMSGSRSV1>"));
    OFXLines.append(QStringLiteral("<SECLIST>"));
    // One MFINFO block per security, in list order. An empty list still writes the SECLIST pair.
    for (int i = 0; i < LSecurities.Count(); ++i) {
        const TSecurity &S = LSecurities.Item(i);
        OFXLines.append(QStringLiteral("<MFINFO>"));
        OFXLines.append(QStringLiteral("<SECINFO>"));
        OFXLines.append(QStringLiteral("<SECID>"));
        // These lines bypass AddOFXTag, so they never get a closing tag, whatever CloseAllTags
        // holds.
        OFXLines.append(QStringLiteral("<UNIQUEID>") + SafeValue(S.ID));
        OFXLines.append(QStringLiteral("<UNIQUEIDTYPE>") + SafeValue(S.TypeID));
        OFXLines.append(QStringLiteral("</SECID>"));
        // The name is limited with CutChars to 255 before escaping, so an ampersand turned into
        // &amp; can push the written value past that length.
        OFXLines.append(QStringLiteral("<SECNAME>") + SafeValue(rtl::CutChars(S.Name, 255)));
        // TICKER appears only for a non-empty ticker; a ticker of only spaces is still written.
        if (!S.Ticker.isEmpty()) OFXLines.append(QStringLiteral("<TICKER>") + SafeValue(S.Ticker));
        OFXLines.append(QStringLiteral("</SECINFO>"));
        // Every security is typed OTHER, on an unclosed line.
        OFXLines.append(QStringLiteral("<MFTYPE>OTHER"));
        OFXLines.append(QStringLiteral("</MFINFO>"));
    }
    OFXLines.append(QStringLiteral("</SECLIST>"));
    OFXLines.append(QStringLiteral("</SECLISTMSGSRSV1>"));
}
