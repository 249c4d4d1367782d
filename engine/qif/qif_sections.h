#pragma once
// The sections of a QIF text and the account types its headers name.
#include <QString>
#include <QStringView>
#include <cstdint>

enum class TQIFSection : uint8_t {
    None = 0,             // after an account list record or "!Clear:AutoSwitch": lines ignored
    AccountList = 1,      // "!Account"
    Transactions = 2,     // the start of the text; "!Type:" of an account kind
    Categories = 3,       // "!Type:Cat"
    Memorized = 4,        // "!Type:Memorized"
    Classes = 5,          // the sections 5 to 11 are read over
    Tags = 6,
    Prices = 7,
    Budget = 8,
    InvestmentItems = 9,
    Templates = 10,
    AccountSwitching = 11, // "!Option:AutoSwitch"
    Securities = 12,       // "!Type:Security"
    Payees = 13,           // "!Type:Payee": a payee list, read over
};

// The section a "!Type:" header selects, from its ASCII-upper-cased value;
// Transactions for any value that names no list.
TQIFSection SectionOfTypeHeader(const QString &upperValue);

// The section a header line selects, from its ASCII-upper-cased key and
// value: "!Option:AutoSwitch", "!Clear:AutoSwitch", "!Account" and every
// "!Type:" header. False for any other header, which is then an ordinary line.
bool SectionOfHeader(const QString &upperKey, const QString &upperValue, TQIFSection &section);

// The account type code an ASCII-upper-cased header value or account-list
// type names ("BANK" 1, "CCARD" 2, "CASH" 3, "INVST" 4, "OTH A" 5, "OTH L" 6);
// false for any other text.
bool QIFAccountTypeCode(const QString &upperValue, uint8_t &code);

// The sections of a QIF text followed line by line as the reader moves
// through them, for the looks at a whole text taken before it is read.
class TQIFSectionWalk {
public:
    // Takes in the next line of the text and returns the first character of
    // its record code, found as getQIFValue finds it without splitting the
    // line, and its position in at (a null character for a blank line). A
    // header line moves on to its section; a "^" ends an account list record.
    QChar Next(QStringView line, qsizetype &at)
    {
        // Nearly every line starts with its code, which changes no section.
        const QChar first = line.isEmpty() ? QChar() : line[0];
        if (first.unicode() > 0x20 && first != u'"' && first != u'!' && first != u'^') {
            at = 0;
            return first;
        }
        return NextOther(line, at);
    }
    // The section of the line taken in last.
    TQIFSection Section() const { return FSection; }

private:
    QChar NextOther(QStringView line, qsizetype &at);

    TQIFSection FSection = TQIFSection::Transactions;
};
