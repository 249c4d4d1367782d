// Arbitrary bytes through the reader entry as an OFX-family file: decoded and
// split as the program does, read, and every delivered transaction and
// registered account released again, so a leak shows at once.
#include "model/account.h"
#include "model/transaction.h"
#include "modules.h"
#include "reader/parser_helper.h"
#include "rtl/statement_lines.h"
#include "rtl/statement_text.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const bool started = [] {
        EngineStartup();
        return true;
    }();
    (void)started;

    const TStatementLines lines =
        TStatementLines::Split(rtl::DecodeStatementText(QByteArrayView(data, qsizetype(size))).Text);
    std::vector<std::unique_ptr<TParsedTransaction>> delivered;
    TParserHelper::GetImportTransactions(
        lines.Lines(), QStringLiteral("input.ofx"), QStringLiteral("m/d/y"), [](int, int) { return true; },
        [&delivered](TParsedTransaction *t) { delivered.emplace_back(t); }, {}, {}, {}, QString());
    delivered.clear();
    // A fresh model per input: accounts and securities go with it.
    EngineShutdown();
    EngineStartup();
    return 0;
}
