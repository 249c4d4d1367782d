/*
 * Builds a synthetic OFX bank statement in one byte array: a fixed header and sign-on block, one
 * STMTTRN element per transaction, then the ledger balance. Three local lambdas write every
 * element. In the ManyLines form each element ends with CRLF and leaf values stay unclosed, as
 * SGML allows. In the OneLine form no line ends are written and each leaf gets its closing tag.
 * Every transaction field is derived from its index i alone, so equal arguments always give
 * identical bytes.
 */
#include "ofx_generator.h"

#include <QDate>
#include <cstdio>

namespace {

// Pools picked by i modulo their size (10 shops, 8 memos, 6 types), so the same wording recurs
// with a fixed period.
const char *const kShops[] = {"COFFEE CORNER", "GROCERY MART", "CITY PARKING", "FUEL STOP", "BOOK NOOK",
                              "PHARMACY PLUS", "HARDWARE HUB", "PIZZA PLACE", "TRAIN TICKETS", "CINEMA TEN"};
const char *const kMemos[] = {"POS PURCHASE", "CARD PAYMENT", "DIRECT DEBIT", "ONLINE TRANSFER", "ATM WITHDRAWAL",
                              "STANDING ORDER", "CONTACTLESS", "REFUND"};
const char *const kTypes[] = {"DEBIT", "POS", "ATM", "CREDIT", "XFER", "CHECK"};

struct Element {
    const char *tag;
    QByteArray value; // empty: an aggregate tag
};

} // namespace

QByteArray GenerateOfx(int transactions, OfxForm form)
{
    QByteArray out;
    // Rough size guess of 230 bytes per transaction plus 2048 for the fixed parts; 1000
    // transactions reserve 232048 bytes. A short guess only costs reallocations.
    out.reserve(qsizetype(transactions) * 230 + 2048);
    // OneLine is the XML form; ManyLines is the SGML form.
    const bool xml = form == OfxForm::OneLine;
    const char *eol = xml ? "" : "\r\n";

    auto open = [&](const char *tag) { out += '<'; out += tag; out += '>'; out += eol; };
    auto close = [&](const char *tag) { out += "</"; out += tag; out += '>'; out += eol; };
    auto leaf = [&](const char *tag, const QByteArray &value) {
        out += '<'; out += tag; out += '>'; out += value;
        if (xml) { out += "</"; out += tag; out += '>'; }
        out += eol;
    };

    if (xml)
        out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<?OFX OFXHEADER=\"200\" VERSION=\"211\" "
               "SECURITY=\"NONE\" OLDFILEUID=\"NONE\" NEWFILEUID=\"NONE\"?>\n";
    else
        out += "OFXHEADER:100\r\nDATA:OFXSGML\r\nVERSION:102\r\nSECURITY:NONE\r\nENCODING:USASCII\r\n"
               "CHARSET:1252\r\nCOMPRESSION:NONE\r\nOLDFILEUID:NONE\r\nNEWFILEUID:NONE\r\n\r\n";
    open("OFX");
    open("SIGNONMSGSRSV1"); open("SONRS"); open("STATUS"); leaf("CODE", "0"); leaf("SEVERITY", "INFO");
    close("STATUS"); leaf("DTSERVER", "20240131120000[-5:EST]"); leaf("LANGUAGE", "ENG");
    close("SONRS"); close("SIGNONMSGSRSV1");
    open("BANKMSGSRSV1"); open("STMTTRNRS"); leaf("TRNUID", "1");
    open("STATUS"); leaf("CODE", "0"); leaf("SEVERITY", "INFO"); close("STATUS");
    open("STMTRS"); leaf("CURDEF", "USD");
    open("BANKACCTFROM"); leaf("BANKID", "121000248"); leaf("ACCTID", "000123456789");
    leaf("ACCTTYPE", "CHECKING"); close("BANKACCTFROM");
    open("BANKTRANLIST"); leaf("DTSTART", "20000101"); leaf("DTEND", "20240131");

    const QDate start(2000, 1, 1);
    char buf[64];
    double balance = 0;
    for (int i = 0; i < transactions; ++i) {
        // Forty transactions share each day: i = 0..39 post on 2000-01-01 and i = 40 posts on
        // 2000-01-02.
        const QDate d = start.addDays(i / 40);
        const bool credit = i % 7 == 0;
        // Every seventh transaction (i = 0, 7, 14, ...) is a credit of 1000 + i % 500, so i = 7
        // gives 1007. The others are debits: i = 1 gives -(1 + 37/100) = -1.37, and i = 3 gives
        // -(1 + 111/100) = -2.11.
        const double amount = credit ? 1000 + (i % 500) : -(1 + (i * 37 % 20000) / 100.0);
        balance += amount;
        open("STMTTRN");
        // Debits take their type from the pool by i % 6, so only credits are sure to read CREDIT.
        leaf("TRNTYPE", credit ? "CREDIT" : kTypes[i % 6]);
        // Banks post at a fixed time of day; only the day varies.
        std::snprintf(buf, sizeof buf, "%04d%02d%02d120000.000[-5:EST]", d.year(), d.month(), d.day());
        leaf("DTPOSTED", buf);
        std::snprintf(buf, sizeof buf, "%.2f", amount);
        leaf("TRNAMT", buf);
        // FITID is the date plus the index zero-padded to 8 digits, so it is unique within one
        // call.
        std::snprintf(buf, sizeof buf, "%04d%02d%02d%08d", d.year(), d.month(), d.day(), i);
        leaf("FITID", buf);
        // The check number appears on i % 6 == 5, the same step at which kTypes yields CHECK for a
        // debit; i = 5 gives 1005.
        if (i % 6 == 5) {
            std::snprintf(buf, sizeof buf, "%d", 1000 + i);
            leaf("CHECKNUM", buf);
        }
        // Shop i % 10 with a branch number (i / 10) % 30, so i = 23 gives "FUEL STOP #2".
        std::snprintf(buf, sizeof buf, "%s #%d", kShops[i % 10], (i / 10) % 30);
        leaf("NAME", buf);
        leaf("MEMO", kMemos[i % 8]);
        close("STMTTRN");
    }
    close("BANKTRANLIST");
    // The closing balance is the sum of every amount, starting from zero, printed with two
    // decimals.
    std::snprintf(buf, sizeof buf, "%.2f", balance);
    open("LEDGERBAL"); leaf("BALAMT", buf); leaf("DTASOF", "20240131"); close("LEDGERBAL");
    close("STMTRS"); close("STMTTRNRS"); close("BANKMSGSRSV1");
    close("OFX");
    // Only the XML form ends with a newline after the body.
    if (xml) out += '\n';
    return out;
}
