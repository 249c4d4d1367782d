/*
 * Holds the OFX writer's settings, the target-list row numbers and a row counter as function-local
 * statics shared by the whole process. Other writer files read them through const accessors, while
 * TOFXWriter's static setters write them. The Fill operations populate a list for display and
 * record the index where each target landed. The Selected checks then compare the chosen row with
 * those recorded indexes. OFXWriterStartup resets everything, and RowCounter hands out increasing
 * numbers from the counter.
 */
#include "ofx/writer/ofx_writer.h"
#include "ofx/writer/ofx_writer_options.h"
#include "rtl/text.h"

namespace {
TOFXWriterOptions &Options()
{
    // Function-local statics are built on first use, so start-up code in other files can reach
    // them in any order.
    static TOFXWriterOptions options;
    return options;
}

TOFXTargetRows &Rows()
{
    static TOFXTargetRows rows;
    return rows;
}

int &Counter()
{
    static int counter = 0;
    return counter;
}

// Used for the default account and bank IDs: " 42 " becomes "42", and a blank text becomes "1", so
// those setters never store an empty ID.
QString TrimmedOrOne(const QString &s)
{
    const QString t = rtl::Trim(s);
    return t.isEmpty() ? QStringLiteral("1") : t;
}

// Clears the list, adds the texts in order and stores each text's index in
// its row variable.
void Fill(QStringList &list, std::initializer_list<std::pair<const char16_t *, int TOFXTargetRows::*>> rows)
{
    list.clear();
    for (const auto &[text, row] : rows) {
        list.append(QString::fromUtf16(text));
        // The pointer-to-member writes the new index straight into the shared row variable. In
        // FillQFXVersions, YNAB is fifth, so QFXRowYNAB becomes 4. A target absent from the list
        // keeps its previous row value.
        Rows().*row = int(list.size()) - 1;
    }
}
} // namespace

const TOFXWriterOptions &OFXWriterOptions() { return Options(); }
const TOFXTargetRows &OFXTargetRows() { return Rows(); }

// Each check compares the stored selection with the row recorded by the fill. Before the fill,
// those rows hold -2, which no list index equals.
bool OFXPeachTreeSelected() { return Options().OFXVersion == Rows().OFXRowPeachTree; }
bool OFXMSMoney99Selected() { return Options().OFXVersion == Rows().OFXRowMSMoney99; }
bool OFXDominioSelected() { return Options().OFXVersion == Rows().OFXRowDominio; }
bool OFXXeroSelected() { return Options().OFXVersion == Rows().OFXRowXero; }
bool OFXYNABSelected()
{
    // YNAB counts as selected from either the OFX list or the QFX list.
    return Options().OFXVersion == Rows().OFXRowYNAB || Options().QFXVersion == Rows().QFXRowYNAB;
}

void OFXWriterStartup()
{
    // Assigning default-constructed structs restores every start value, including OFXRowRegular 0,
    // which matches the start OFXVersion 0.
    Options() = TOFXWriterOptions();
    Rows() = TOFXTargetRows();
    Counter() = 0;
    // Must follow the reset, so that the limit it passes is the start value.
    TOFXWriter::SetLimitMemo(true, Options().MemoLimit);
}

void OFXWriterShutdown()
{
    // Only the string options are cleared. Numbers, flags, row variables and the counter keep
    // their values until the next OFXWriterStartup.
    TOFXWriterOptions &o = Options();
    o.OFXEncoding.clear();
    o.DefaultAccountID.clear();
    o.DefaultBankID.clear();
    o.DefaultCurrency.clear();
    o.DefaultAccountType.clear();
    o.OFXBranchID.clear();
}

// Pre-increment: the first call after start-up returns 1, and each later call returns one more.
int RowCounter() { return ++Counter(); }

void TOFXWriter::SetOFXVersion(int OFXVersion) { Options().OFXVersion = OFXVersion; }
void TOFXWriter::SetQFXVersion(int QFXVersion) { Options().QFXVersion = QFXVersion; }
void TOFXWriter::SetEncoding(const QString &encoding) { Options().OFXEncoding = encoding; }
void TOFXWriter::SetDefaultAccountID(const QString &s) { Options().DefaultAccountID = TrimmedOrOne(s); }
void TOFXWriter::SetDefaultBankID(const QString &s) { Options().DefaultBankID = TrimmedOrOne(s); }
// The currency and account type are stored as given, untrimmed and possibly empty.
void TOFXWriter::SetDefaultCurrency(const QString &s) { Options().DefaultCurrency = s; }
void TOFXWriter::SetDefaultAccountType(const QString &s) { Options().DefaultAccountType = s; }
// The branch ID is trimmed and may end up empty, in which case no BRANCHID line is written.
void TOFXWriter::SetBranchID(const QString &value) { Options().OFXBranchID = rtl::Trim(value); }
void TOFXWriter::SetLimitMemo(bool value, int limit)
{
    Options().LimitMemo = value;
    Options().MemoLimit = limit;
}
void TOFXWriter::SetNonNumericChecks(bool value) { Options().NonNumericChecks = value; }
void TOFXWriter::SetCloseAllTags(bool value) { Options().CloseAllTags = value; }
void TOFXWriter::SetGenerateUniqueReference(bool value) { Options().GenerateUniqueReference = value; }
void TOFXWriter::SetSwitchPayeeDescription(bool value) { Options().SwitchPayeeDescription = value; }
void TOFXWriter::SetAddDescriptionToPayee(bool value) { Options().AddDescriptionToPayee = value; }
void TOFXWriter::SetKeepAsInSource(bool value) { Options().KeepAsInSource = value; }
void TOFXWriter::SetForceCurrency(bool Force, const QString &Currency)
{
    Options().ForceCurrency = Force;
    // The currency replaces the default currency even when Force is false.
    Options().DefaultCurrency = Currency;
}
void TOFXWriter::SetDeterministicReference(bool value) { Options().DeterministicReference = value; }
void TOFXWriter::SetPayeeMemoDuplicate(bool Value) { Options().PayeeMemoDuplicate = Value; }
void TOFXWriter::MakeSplitTransactionsSeparate(bool value) { Options().SplitTransactionsSeparate = value; }

QString TOFXWriter::GetDefaultAccountID() { return Options().DefaultAccountID; }
QString TOFXWriter::GetDefaultBankID() { return Options().DefaultBankID; }
QString TOFXWriter::GetDefaultCurrency() { return Options().DefaultCurrency; }
QString TOFXWriter::GetDefaultAccountType() { return Options().DefaultAccountType; }

void TOFXWriter::FillOFXVersions(QStringList &list)
{
    using R = TOFXTargetRows;
    // The order here fixes the row numbers: Regular OFX gets 0, QB Online 1, and so on up to
    // Simply Accounting at 10.
    Fill(list, {{u"Regular OFX", &R::OFXRowRegular},
                {u"QB Online", &R::OFXRowQBOnline},
                {u"YNAB", &R::OFXRowYNAB},
                {u"iBank", &R::OFXRowIBank},
                {u"Ariett", &R::OFXRowAriett},
                {u"MS Money 99", &R::OFXRowMSMoney99},
                {u"GoDaddy Outright", &R::OFXRowGoDaddyOutright},
                {u"PeachTree", &R::OFXRowPeachTree},
                {u"Domínio Contábil", &R::OFXRowDominio},
                {u"Xero", &R::OFXRowXero},
                {u"Simply Accounting", &R::OFXRowSimplyAccounting}});
}

void TOFXWriter::FillQFXVersions(QStringList &list)
{
    using R = TOFXTargetRows;
    // Quicken 2017 gets row 0 and As regular QFX gets row 5.
    Fill(list, {{u"Quicken 2017", &R::QFXRowQuicken2017},
                {u"Quicken 2016", &R::QFXRowQuicken2016},
                {u"Quicken 2015", &R::QFXRowQuicken2015},
                {u"Quicken 2014", &R::QFXRowQuicken2014},
                {u"YNAB", &R::QFXRowYNAB},
                {u"As regular QFX", &R::QFXRowRegular}});
}

void TOFXWriter::FillOFXEncoding(QStringList &list)
{
    // Fills the list but records no rows, since the encoding option is matched by its text. Polish
    // and Western both produce the USASCII/1252 header.
    list = QStringList{QStringLiteral("Western"), QStringLiteral("UTF8"), QStringLiteral("Polish"),
                       QStringLiteral("Hebrew"), QStringLiteral("Japanese")};
}
