#include "modules.h"

#include "model/account.h"
#include "ofx/writer/ofx_writer_options.h"
#include "qif/writer/qif_writer_options.h"
#include "rules/date_helper.h"

void EngineStartup()
{
    // 1. date rules
    DateRulesStartup();
    // 2. transaction model
    TransactionModelStartup();
    // 3. OFX writer options
    OFXWriterStartup();
    // 4. QIF writer targets
    QIFWriterStartup();
}

void EngineShutdown()
{
    // 4. QIF writer targets
    QIFWriterShutdown();
    // 3. OFX writer options
    OFXWriterShutdown();
    // 2. transaction model
    TransactionModelShutdown();
    // 1. date rules
    DateRulesShutdown();
}
