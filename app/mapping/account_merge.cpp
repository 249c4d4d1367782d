/*
 * Gives every transaction the account first seen under its label, comparing labels after case
 * folding. A hash maps each folded label to its first account, so later transactions are switched
 * to it: labels "Chk", "CHK", "Sav" give two accounts, "Chk" and "Sav".
 */
#include "mapping/account_merge.h"

#include "model/account.h"
#include "model/transaction.h"

#include <QHash>

std::vector<TParsedAccount *> MergeAccountsByLabel(const std::vector<std::unique_ptr<TParsedTransaction>> &transactions)
{
    std::vector<TParsedAccount *> firstAccounts;
    QHash<QString, TParsedAccount *> byLabel; // case-folded label -> first account
    for (const auto &T : transactions) {
        TParsedAccount *A = T ? T->Account() : nullptr;
        if (!A) continue;
        const QString key = A->AccountLabel().toCaseFolded();
        const auto found = byLabel.constFind(key);
        if (found == byLabel.constEnd()) {
            byLabel.insert(key, A);
            firstAccounts.push_back(A);
        } else {
            T->SwitchAccount(found.value());
        }
    }
    return firstAccounts;
}
