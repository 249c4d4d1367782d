#pragma once
// A receiver for the reader callbacks that keeps what it is handed: the
// progress calls, the transactions, the memorized transactions and the
// categories, in order. It owns what it receives and releases it when it is
// destroyed, so it must go before the engine shuts down (declare it after the
// EngineScope).
#include "model/callbacks.h"
#include "model/category.h"
#include "model/transaction.h"

#include <QList>
#include <QPair>
#include <QString>
#include <memory>
#include <vector>

class DeliveryLog {
public:
    TLoadCallback Load();
    TImportItemCallback Items();
    TImportCategoryItemCallback Categories();
    TImportMemorizedItemCallback Memorized();

    QList<QPair<int, int>> progress;
    std::vector<std::unique_ptr<TParsedTransaction>> transactions;
    std::vector<std::unique_ptr<TParsedTransaction>> memorized;
    std::vector<std::unique_ptr<TParsedCategory>> categories;
    // The progress callback answers false from this call of mode 1 on (1 is the first); 0: never.
    int stopAtStep = 0;

private:
    int FSteps = 0;
};
