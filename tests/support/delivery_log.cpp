/*
 * Hands out callbacks that record into the log's public members. Each lambda captures this, so the
 * log must outlive any reader that holds them.
 */
#include "delivery_log.h"

TLoadCallback DeliveryLog::Load()
{
    return [this](int mode, int value) {
        progress.append({mode, value});
        // Only mode 1 calls count as steps; every other mode is recorded and goes on.
        if (mode != 1) return true;
        ++FSteps;
        // With stopAtStep 3, the first two mode-1 calls answer true, and the third answers false
        // because FSteps is 3, not below 3.
        return stopAtStep == 0 || FSteps < stopAtStep;
    };
}

TImportItemCallback DeliveryLog::Items()
{
    return [this](TParsedTransaction *t) { transactions.emplace_back(t); };
}

TImportCategoryItemCallback DeliveryLog::Categories()
{
    return [this](TParsedCategory *c) { categories.emplace_back(c); };
}

TImportMemorizedItemCallback DeliveryLog::Memorized()
{
    return [this](TParsedTransaction *t) { memorized.emplace_back(t); };
}
