#include "ofx/end_pass.h"

#include "model/account.h"
#include "model/enhance_memo_cache.h"
#include "model/transaction.h"

namespace ofx {

void RunEndPass(TReadState &s, const TLoadCallback &LoadCallback, const TImportItemCallback &ViewCallback)
{
    TEnhanceMemoCache memos(size_t(s.Count) / 4);
    for (TParsedAccount *a : s.Accounts) {
        const TTransactionList &list = a->Transactions();
        const int n = list.Count();
        const bool newestFirst = n > 1 && list.Item(0)->Date() > list.Last()->Date();
        a->ApplyBalance(newestFirst, newestFirst);
        a->PopulateSecurities();

        // The receiver may delete each transaction as soon as it gets it,
        // which takes it out of the list: walk a copy.
        const std::vector<TParsedTransaction *> items = list.Snapshot();
        for (size_t j = 0; j < items.size(); ++j) {
            // Records of a large statement are long out of the cache: ask for
            // the payee and memo of one a few steps ahead.
            if (j + 8 < items.size()) __builtin_prefetch(reinterpret_cast<const char *>(items[j + 8]) + 64);
            TParsedTransaction *t = items[j];
            memos.Apply(*t);
            Deliver(ViewCallback, t);
            if (!ReportProgress(LoadCallback, 1, int(j))) break;
        }
    }
}

} // namespace ofx
