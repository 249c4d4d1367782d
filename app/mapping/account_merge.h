#pragma once
// Accounts that carry the same label are one account: a statement downloaded
// twice, or one account split over several files.
#include <QString>
#include <memory>
#include <vector>

class TParsedAccount;
class TParsedTransaction;

// Walks the transactions in order and moves each one into the first account
// seen under its account's label (labels compared without regard to letter
// case). Returns those first accounts in the order their labels first
// appeared. Transactions without an account are left alone. Work grows
// linearly with the list.
std::vector<TParsedAccount *> MergeAccountsByLabel(const std::vector<std::unique_ptr<TParsedTransaction>> &transactions);
