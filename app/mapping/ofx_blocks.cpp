/*
 * Writes the OFX message-set block in one pass over the transactions. Each transaction is
 * filtered, its account is remapped, and account headers and footers are written wherever the
 * account changes, tracked through openAccount. firstBlock decides when the message-set header is
 * written. Securities from investment transactions are gathered in a local list and written after
 * the message-set footer.
 */
#include "mapping/ofx_blocks.h"

#include "model/account.h"
#include "model/securities.h"
#include "model/transaction.h"
#include "ofx/ofx_security_list.h"
#include "ofx/writer/ofx_writer.h"

#include <algorithm>

namespace {
// Type code compared with the account's AccountType; transactions of accounts with this code are
// written as investment records, and their securities are gathered.
constexpr uint8_t kInvestment = 4;

// The account's export target, when one was chosen, replaces its own values.
void ApplyMapping(TParsedAccount &A)
{
    // Runs before the type filter, so accounts of filtered-out types are also changed.
    if (!A.TargetAccountRawType().isEmpty()) A.SetAccountType(TParsedAccount::GetAccountType(A.TargetAccountRawType()));
    if (!A.TargetAccountID().isEmpty()) A.SetAccountID(A.TargetAccountID());
}

void NoteSecurity(TOFXSecurityList &securities, const TParsedTransaction &T)
{
    // The key joins type and ID with ":", for example type "CUSIP" and ID "123" give "CUSIP:123",
    // so a security used by many transactions is added once.
    const QString key = T.SecurityType() + u':' + T.SecurityID();
    if (securities.Contains(key)) return;
    auto security = std::make_unique<TSecurity>();
    security->ID = T.SecurityID();
    security->TypeID = T.SecurityType();
    security->Name = T.SecurityName();
    security->Ticker = T.Ticker();
    securities.Add(key, std::move(security));
}
} // namespace

void PrepareOFXAccountTypeBlocks(const std::vector<std::unique_ptr<TParsedTransaction>> &transactions,
                                 QStringList &OFXLines, const std::vector<uint8_t> &ATypes, int TransactionLimit,
                                 int &TransactionCounter)
{
    TOFXSecurityList securities;
    bool firstBlock = true;
    TParsedAccount *openAccount = nullptr;

    for (const auto &owned : transactions) {
        TParsedTransaction *T = owned.get();
        if (!T || (T->AmountIn() == 0 && T->AmountOut() == 0)) continue;
        TParsedAccount *A = T->Account();
        if (!A) continue;
        ApplyMapping(*A);
        const uint8_t typeCode = A->AccountType();
        if (std::find(ATypes.begin(), ATypes.end(), typeCode) == ATypes.end()) continue;

        ++TransactionCounter;
        // The counter is raised before the test: with a limit of 2, the third eligible transaction
        // makes it 3 and ends the walk unwritten.
        if (TransactionLimit > 0 && TransactionCounter > TransactionLimit) break;

        if (firstBlock) {
            firstBlock = false;
            TOFXWriter::AddAccountTypeHeader(OFXLines, A);
        }
        // Account changes are found by pointer, so one account's transactions interrupted by
        // another's give two header-and-footer runs for it.
        if (A != openAccount) {
            if (openAccount) TOFXWriter::AddAccountFooter(OFXLines, openAccount);
            openAccount = A;
            TOFXWriter::AddAccountHeader(OFXLines, A);
        }
        if (typeCode == kInvestment) {
            TOFXWriter::AddInvestmentTransaction(OFXLines, T);
            NoteSecurity(securities, *T);
        } else {
            TOFXWriter::AddTransaction(OFXLines, T);
        }
    }

    if (openAccount) TOFXWriter::AddAccountFooter(OFXLines, openAccount);
    // firstBlock still set means no transaction was written, so neither the message-set footer nor
    // securities follow.
    if (firstBlock) return;
    // The message-set footer is given the last account written.
    TOFXWriter::AddAccountTypeFooter(OFXLines, openAccount);
    // Decided by what was gathered rather than by the type of the last
    // transaction seen, so a bank transaction listed after the investment
    // ones cannot drop the block the investment records refer to.
    if (securities.Count() > 0) TOFXWriter::OFXSecurities(OFXLines, securities);
}
