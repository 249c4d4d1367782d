/*
 * Drives one read of an OFX-family text, whose pairs update one shared TReadState. The scanner
 * yields (tag, value) pairs, and each is handed to HandlePair with its looked-up tag info. After
 * the scan, RunEndPass hands out the accounts' transactions. FinalStep then drops an empty current
 * account and reports the end. ParseFile decodes the file into lines and passes them on.
 */
#include "ofx/ofx_parser.h"

#include "model/account.h"
#include "ofx/end_pass.h"
#include "ofx/handler.h"
#include "ofx/scanner.h"
#include "rtl/statement_lines.h"
#include "rtl/statement_text.h"

#include <QFile>
#include <stdexcept>

namespace {

// An account left current without transactions is not kept; the reader
// always reports its end, also when an exception passes through.
int FinalStep(ofx::TReadState &s, const TLoadCallback &LoadCallback)
{
    ofx::DiscardEmptyCurrent(s);
    ReportProgress(LoadCallback, 2, 0);
    return s.Count;
}

} // namespace

int TOFXParser::ParseStrings(const QStringList &list, const QString &filename,
                             const TLoadCallback &LoadCallback, const TImportItemCallback &ViewCallback)
{
    // The part after the last "/"; a name without one is kept whole, since lastIndexOf gives -1.
    ofx::TReadState s(filename.mid(filename.lastIndexOf(u'/') + 1));
    ReportProgress(LoadCallback, 0, 0);
    try {
        ofx::TScanner scanner(list);
        bool again = false;
        // A true return from HandlePair makes the same pair be handled again without a step, even
        // when no input is left.
        while (again || scanner.HasInput()) {
            if (!ReportProgress(LoadCallback, 1, s.Count)) break;
            // Step is false when it only found a tag, so only complete pairs are handled.
            if (again || scanner.Step()) {
                s.ValueIsCData = scanner.ValueIsCData();
                again = ofx::HandlePair(s, ofx::LookupTag(scanner.Tag(), scanner.TagHash()), scanner.Value());
            }
        }
        ofx::RunEndPass(s, LoadCallback, ViewCallback);
    } catch (...) {
        // The end is reported before the exception goes on.
        FinalStep(s, LoadCallback);
        throw;
    }
    return FinalStep(s, LoadCallback);
}

int TOFXParser::ParseFile(const QString &filename, const TLoadCallback &LoadCallback,
                          const TImportItemCallback &ViewCallback)
{
    QFile f(filename);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("Cannot open " + filename.toStdString() + ": " + f.errorString().toStdString());
    // The lines are views into the text, which outlives them here.
    const TStatementLines lines = TStatementLines::Split(rtl::DecodeStatementText(f.readAll()).Text);
    return ParseStrings(lines.Lines(), filename, LoadCallback, ViewCallback);
}
