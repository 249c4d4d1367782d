#include "qif/qif_reading.h"

#include "model/account.h"
#include "model/category.h"
#include "model/transaction.h"
#include "qif/qif_amounts.h"
#include "qif/qif_line_text.h"
#include "rtl/text.h"

TQIFReading::TQIFReading(const QString &fileName, const TLoadCallback &load, const TImportItemCallback &view,
                         const TImportCategoryItemCallback &viewCategory,
                         const TImportMemorizedItemCallback &viewMemorized, const QString &dateFormat,
                         const QString &currency)
    : FFileName(fileName), FLoad(load), FView(view), FViewCategory(viewCategory), FViewMemorized(viewMemorized),
      FCurrency(currency), FDateFormat(dateFormat)
{
}

TQIFReading::~TQIFReading() = default;

int TQIFReading::Read(const QStringList &lines)
{
    ReportProgress(FLoad, 0, 0);
    try {
        // Decided before any record is handed out, so a file is never
        // delivered twice nor in two date orders or decimal marks.
        FDates = QIFDatesOf(lines, FDateFormat);
        FDecimalMark = QIFDecimalMarkOf(lines);
        for (FLine = 0; FLine < lines.size(); ++FLine) {
            if (!ReportProgress(FLoad, 1, FTransactionCount)) {
                FStopped = true;
                break;
            }
            const QString &line = lines.at(FLine);
            FLineMarks = MarksOfLine(line);
            FJunkSinceRecordEnd = FJunkSinceRecordEnd || FLineMarks.Junk;
            HandleLine(getQIFValue(line));
        }
        EndPass();
    } catch (...) {
        ClosingSteps();
        throw;
    }
    return ClosingSteps();
}

void TQIFReading::HandleLine(const TagValue &tv)
{
    if (tv.Tag == u"!" && HandleHeader(tv)) return;

    if (FSection != TQIFSection::Categories) DeliverCategory();
    switch (FSection) {
    case TQIFSection::Categories: CategoryLine(tv); break;
    case TQIFSection::Securities: SecurityLine(tv); break;
    case TQIFSection::AccountList: AccountListLine(tv); break;
    case TQIFSection::Transactions:
    case TQIFSection::Memorized: TransactionLine(tv); break;
    default: break; // the lists this reader does not take in
    }
}

bool TQIFReading::HandleHeader(const TagValue &tv)
{
    const QString key = rtl::UpperAscii(tv.SubTag);
    TQIFSection section;
    if (!SectionOfHeader(key, rtl::UpperAscii(tv.Value), section)) return false;
    FSection = section;
    if (section == TQIFSection::AccountList) {
        CloseAccount();
        OpenAccount(FFileName);
        return false; // read on as an ordinary line of the account list
    }
    if (key == u"TYPE" && section == TQIFSection::Transactions) {
        if (!FAccount) OpenAccount(FFileName);
        // The first type named for an account is the one it keeps.
        if (FAccount->AccountType() == 0) {
            FAccount->SetAccountRawType(tv.Value);
            uint8_t code;
            if (QIFAccountTypeCode(rtl::UpperAscii(tv.Value), code)) FAccount->SetAccountType(code);
            FAccount->SetAccountName(FAccount->AccountRawType());
        }
    }
    return true;
}

void TQIFReading::EndPass()
{
    DeliverCategory();
    CloseRecord(/*lookUpSecurity=*/true);
}

int TQIFReading::ClosingSteps()
{
    CloseAccount();
    ReportProgress(FLoad, 2, 0);
    return FTransactionCount;
}

void TQIFReading::OpenAccount(const QString &fileName)
{
    FAccount = new TParsedAccount(fileName); // the registry holds it
    FAccount->SetCurrency(FCurrency);
}

void TQIFReading::CloseAccount()
{
    // An account with transactions stays with the registry, keeping the
    // running balances its transactions were given.
    if (FAccount && !FAccount->HasTransactions()) delete FAccount;
    FAccount = nullptr;
}
