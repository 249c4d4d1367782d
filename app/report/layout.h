#pragma once
// The layout engine: turns a template and its bound datasets into prepared
// pages.
//
// Pagination, per page: the report title (first page only), the page header,
// the column header (first page only, before the first row), data rows while
// they fit above the page footer, and the page footer at the bottom margin.
// A data row grows to its tallest stretching object; the other objects keep
// their place at the top. A row that does not fit goes to the next page; a
// row taller than a whole page is placed alone on a page and cut there, so
// pagination always ends. The footer (totals) prints once after the last row,
// on a new page when it does not fit. Page headers read the row about to be
// printed (the first row of their page; the last row on a page that holds only
// the totals). [TOTALPAGES#] is filled in once the number of pages is known.
// A dataset without rows gives one page with the headers and the totals.
// Texts stay in their objects: a text that does not wrap and is too wide is
// drawn smaller, down to a floor size; beyond it a number or date shows a fill
// mark and any other text is cut in the middle with "…" (TFitMode). A number
// or date is never shown as a part of itself. Lines below an object's bottom
// are left out. Sums are the exact decimal sums of the amounts' digits and are
// written with every digit (TAmountSum).
#include "report/expression.h"
#include "report/prepared.h"
#include "report/template.h"

#include <vector>

struct TLayoutInput {
    const TReportTemplate *Template = nullptr;
    std::vector<TReportBinding> Bindings;
    TGetValueEvent GetValue;
    rtl::TDateTime Now = 0; // the time the report is prepared
};

TPreparedReport PrepareReport(const TLayoutInput &input);
