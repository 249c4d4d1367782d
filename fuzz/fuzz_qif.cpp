// libFuzzer target: arbitrary bytes through the reader entry as a QIF file.
// Each input is decoded and split as the program does it; whatever the reader
// hands out is released, and every account and security it left behind is
// released before the next input, so a leak or a use after free shows up.
#include "model/account.h"
#include "model/category.h"
#include "model/securities.h"
#include "model/transaction.h"
#include "modules.h"
#include "reader/parser_helper.h"
#include "rtl/statement_lines.h"
#include "rtl/statement_text.h"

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

    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const TStatementLines lines = TStatementLines::Split(rtl::DecodeStatementText(bytes).Text);

    std::vector<std::unique_ptr<TParsedTransaction>> delivered;
    std::vector<std::unique_ptr<TParsedCategory>> categories;
    auto keep = [&](TParsedTransaction *t) { delivered.emplace_back(t); };
    TParserHelper::GetImportTransactions(
        lines.Lines(), QStringLiteral("fuzz.qif"), QStringLiteral("m/d/y"), [](int, int) { return true; }, keep,
        [&](TParsedCategory *c) { categories.emplace_back(c); }, keep, [] {}, QStringLiteral("USD"));

    // Touch what was handed out, as a receiver would, before releasing it.
    for (const auto &t : delivered) (void)t->AccountName();
    delivered.clear();
    categories.clear();
    if (auto *registry = AccountRegistry())
        while (!registry->empty()) delete registry->back();
    ReleaseSecurityList();
    return 0;
}
