/*
 * Routes each pair to the security handler first, then by tag kind. Statement start may ask for a
 * repeat, and statement end closes only an open statement. Other tags count only inside a
 * statement.
 */
#include "ofx/handler.h"

namespace ofx {

bool HandlePair(TReadState &s, const TTagInfo &info, QStringView value)
{
    HandleSecurityTag(s, info, value);

    bool again = false;
    switch (info.Kind) {
    case TTagKind::StatementStart:
        again = StartStatement(s, TStatementKind(info.Arg));
        break;
    case TTagKind::StatementEnd:
        if (s.InStatement) CloseStatement(s);
        break;
    default:
        if (!s.InStatement) break;
        if (info.IsAccountTag())
            HandleAccountTag(s, info, value);
        else
            again = HandleTransactionTag(s, info, value);
        break;
    }
    if (!s.InStatement) DiscardEmptyCurrent(s);
    return again;
}

} // namespace ofx
