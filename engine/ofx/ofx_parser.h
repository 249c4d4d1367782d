#pragma once
// The OFX-family reader (OFX 1.x SGML and OFX 2.x XML, in .ofx, .qfx, .qbo,
// .ofc and .aso files).
//
// The text is not validated: it is scanned into a flat sequence of
// (tag, value) pairs starting after the first "<OFX>" or "<OFC>" marker
// (in any letter case, as SGML names are), and a fixed set of tag names is
// acted on wherever it occurs (see scanner.h for what is a tag: a "<" that
// opens none is text of the value). Every statement (STMTRS, CCSTMTRS, INVSTMTRS) becomes an account
// in the process-wide registry; every transaction opened and finished inside
// a statement becomes a TParsedTransaction of the current account. After the
// whole text has been read, each account's transactions get their running
// balance, security names and cleaned payee/memo, and are handed to
// ViewCallback account by account, in file order.
//
// Progress: LoadCallback(0, 0) first; (1, transactions read so far) before
// every scanning step (false stops the scan; what was finished is still
// handed out); (1, position in its account) after each hand-out (false stops
// that account's hand-out); (2, 0) last, also when an exception passes
// through. Unassigned callbacks mean "go on" and "leave with the account".
//
// Ownership: accounts belong to the registry; a transaction handed to
// ViewCallback belongs to the receiver, which may delete it at once. The
// lines stay the caller's and are not retained.
//
// Entities: payee, memo, security name and ticker decode "&amp;", "&lt;",
// "&gt;", "&quot;", "&apos;" and character references ("&#233;", "&#xE9;");
// a value that is a CDATA section is its text as written, never decoded.
// Every text value kept (payee, memo, check number, identifiers, account and
// security fields) holds a blank for each control character (tab, escape,
// DEL, U+0080..U+009F) and line or paragraph separator (U+2028, U+2029) the
// file writes there or a reference stands for, and loses the blanks that
// leaves at its ends; a value written over several lines holds one blank for
// each line break; dates and numbers are read as written.
// Not supported: other named entities ("&nbsp;" stays as written), XML
// attributes, and any schema or nesting check.
#include "model/callbacks.h"
#include "ofx/writer/ofx_writer.h"
#include "rtl/datetime.h"

#include <QString>
#include <QStringList>

// The writer's operations are reachable through the reader's class too.
class TOFXParser : public TOFXWriter {
public:
    TOFXParser() = delete;

    // Returns the number of transactions read, which is also the highest Row given.
    static int ParseStrings(const QStringList &list, const QString &filename,
                            const TLoadCallback &LoadCallback, const TImportItemCallback &ViewCallback);

    // The same for a file: its bytes are decoded by byte-order mark, else as
    // strict UTF-8, else as Windows-1252. Throws std::runtime_error when the
    // file cannot be read.
    static int ParseFile(const QString &filename, const TLoadCallback &LoadCallback,
                         const TImportItemCallback &ViewCallback);

    // An OFX date-time "YYYYMMDDHHMMSS.XXX[gmt offset:tz name]" as written,
    // ignoring the time zone; any prefix of at least the date is accepted.
    // Fractions are read with the locale's decimal separator. 0 when the
    // pieces do not form a valid date and time.
    static rtl::TDateTime OFXStrToDate(const QString &s);
};

// Replaces every "&amp;", "&lt;", "&gt;", "&quot;" and "&apos;", in any
// letter case, by the character it names, and every character reference,
// decimal ("&#39;") or hex ("&#x27;", "&#X27;"), by its character (two UTF-16
// units past U+FFFF), in one pass: "&amp;lt;" and "&#38;lt;" give "&lt;".
// References to 128..159 give the Windows-1252 character of that byte
// ("&#146;" an apostrophe, "&#x80;" the euro sign). A reference to a control
// character (tab and line feed among them, DEL, and the five numbers of
// 128..159 that Windows-1252 leaves empty: 129, 141, 143, 144, 157) or to
// the line or paragraph separator (U+2028, U+2029) gives a blank, so the
// text stays on one line.
// Anything else stays exactly as written: other names ("&nbsp;"), a
// reference without its ";", and one to no character a text can hold (0, a
// surrogate, past U+10FFFF).
QString ConvertSpecialCharacters(const QString &s);
