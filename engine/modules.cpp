#include "modules.h"

#include "model/account.h"
#include "rules/date_helper.h"

void EngineStartup()
{
    // 1. date rules
    DateRulesStartup();
    // 2. transaction model
    TransactionModelStartup();
    // 3. OFX writer options
    // 4. QIF writer targets
}

void EngineShutdown()
{
    // 4. QIF writer targets
    // 3. OFX writer options
    // 2. transaction model
    TransactionModelShutdown();
    // 1. date rules
    DateRulesShutdown();
}
