/*
 * Builds statement lines as views into the object's own text.
 */
#include "rtl/statement_lines.h"

#include "rtl/lines.h"

TStatementLines TStatementLines::Split(QString text)
{
    TStatementLines out;
    out.FText = std::move(text);
    // The split must run on FText after the move, so the views point into the text the object
    // keeps.
    out.FLines = rtl::SplitLineViews(out.FText);
    return out;
}
