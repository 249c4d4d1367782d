/*
 * Holds the writer's process-wide state in function-local statics: the options, the row indices
 * and the target list. BuildTargets fills the list and records each row's index through member
 * pointers. AddQIFTargets builds the list on first use; QIFWriterStartup resets the options and
 * builds it, and QIFWriterShutdown frees it and puts every row back to -1. The setters write
 * straight into the shared options, so a change affects every later writer call.
 */
#include "qif/writer/qif_writer.h"
#include "qif/writer/qif_writer_options.h"

#include <memory>

namespace {
TQIFWriterOptions &Options()
{
    // Constructed on the first call, so its use does not depend on static initialization order
    // across files.
    static TQIFWriterOptions options;
    return options;
}

TQIFTargetRows &Rows()
{
    static TQIFTargetRows rows;
    return rows;
}

std::unique_ptr<QStringList> &Targets()
{
    // Empty until BuildTargets runs; QIFTargets returns nullptr while it is empty.
    static std::unique_ptr<QStringList> targets;
    return targets;
}

void BuildTargets()
{
    using R = TQIFTargetRows;
    // Row 9 repeats "YNAB"; it leaves QIFRowYNAB at 9, which no writer call reads.
    static const std::pair<const char16_t *, int R::*> rows[] = {
        {u"Quicken 2017 for PC", &R::QIFRowQuicken2017PC},
        {u"Quicken 2015-16 for PC", &R::QIFRowQuicken2015PC},
        {u"Quicken 2014 or earlier", &R::QIFRowQuicken2014},
        {u"Quicken 2007 for Mac", &R::QIFRowQuicken2007Mac},
        {u"YNAB", &R::QIFRowYNAB},
        {u"MS Money or other", &R::QIFRowMSMoney},
        {u"NetSuite", &R::QIFRowNetSuite},
        {u"MYOB", &R::QIFRowMYOB},
        {u"AccountEdge", &R::QIFRowAccountEdge},
        {u"YNAB", &R::QIFRowYNAB},
        {u"old MS Money non US", &R::QIFRowOldMSMoneyNonUS},
        {u"Quicken French 2015-16", &R::QIFRowQuickenFrench2015},
        {u"Quicken French before 2015-16", &R::QIFRowQuickenFrenchBefore2015},
    };
    auto list = std::make_unique<QStringList>();
    for (const auto &[text, row] : rows) {
        list->append(QString::fromUtf16(text));
        // The index is the size after the append minus one: the first row gets 0, the sixth 5.
        Rows().*row = int(list->size()) - 1;
    }
    // The list is published only after every row index has been set.
    Targets() = std::move(list);
}
} // namespace

const TQIFWriterOptions &QIFWriterOptions() { return Options(); }
const TQIFTargetRows &QIFTargetRows() { return Rows(); }
const QStringList *QIFTargets() { return Targets().get(); }

void AddQIFTargets(QStringList *list)
{
    // Built once; later calls keep the existing list and its indices.
    if (!Targets()) BuildTargets();
    if (list) *list = *Targets();
}

void QIFWriterStartup()
{
    Options() = TQIFWriterOptions();
    // nullptr builds the list and copies nothing.
    AddQIFTargets(nullptr);
}

void QIFWriterShutdown()
{
    // After this QIFTargets returns nullptr, and a later AddQIFTargets builds the list again.
    Targets().reset();
    Rows() = TQIFTargetRows();
    Options() = TQIFWriterOptions();
}

void TQIFWriter::SetDateFormat(const QString &s) { Options().QIFDateFormat = s; }
void TQIFWriter::SetLimitMemo(bool value) { Options().QIFLimitMemo = value; }
void TQIFWriter::SetLimitCategory(bool value) { Options().QIFLimitCategory = value; }
void TQIFWriter::SetPassTransactionID(bool value) { Options().QIFPassTransactionID = value; }
void TQIFWriter::SetBuyChangeToReinvDiv(bool value) { Options().QIFBuyChangeToReinvDiv = value; }
void TQIFWriter::SetDuplicatePayeeMemo(bool value) { Options().QIFDuplicatePayeeMemo = value; }
void TQIFWriter::SetUseMemoForPayee(bool value) { Options().QIFUseMemoForPayee = value; }
