/*
 * Small text helpers for the writer: character cleanup for payee and memo, investment-action
 * normalizing, account-type words, and appending one value line with its control characters
 * blanked.
 */
#include "model/account.h"
#include "qif/writer/qif_writer.h"
#include "rtl/safe_text.h"
#include "rtl/text.h"

QString TQIFWriter::Cleanup(const QString &s)
{
    QString r = s;
    // Replaces characters one for one in a copy, so the length stays the same.
    for (QChar &c : r) {
        if (c == u'*') c = u'-';
        else if (c == u'!') c = u'.';
        else if (c == u'\'') c = u' ';
    }
    return r;
}

QString TQIFWriter::GetInvestmentAction(const QString &RawAction)
{
    const QString action = rtl::UpperAscii(rtl::Trim(RawAction));
    // For example, " buyshares " trims and upper-cases to BUYSHARES and returns BUY, while BUYX
    // comes back as BUYX.
    if (action.startsWith(u"BUY") && action != u"BUYX") return QStringLiteral("BUY");
    if (action.startsWith(u"SELL") && action != u"SELLX") return QStringLiteral("SELL");
    return action;
}

QString TQIFWriter::QIFAccountType(const QString &RawAccountType, const QString &DefaultAccountType)
{
    // GetAccountType classifies the text; code 1 and any code outside 2 to 6 write Bank.
    switch (TParsedAccount::GetAccountType(RawAccountType.isEmpty() ? DefaultAccountType : RawAccountType)) {
    case 2: return QStringLiteral("CCard");
    case 3: return QStringLiteral("Cash");
    case 4: return QStringLiteral("Invst");
    // The classification never gives these two; kept with their words.
    case 5: return QStringLiteral("Oth A");
    case 6: return QStringLiteral("Oth L");
    default: return QStringLiteral("Bank");
    }
}

void TQIFWriter::TransactionItemToQIF(QStringList &QIFLines, const QString &QIFType, const QString &QIFValue)
{
    // An empty value writes no line at all, so optional fields are left out of the record.
    if (QIFValue.isEmpty()) return;
    QIFLines.append(QIFType + rtl::BlankControls(QIFValue));
}
