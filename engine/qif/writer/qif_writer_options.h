#pragma once
// The QIF writer's process-wide options and its list of target applications.
//
// The options are read afresh by every writer call; their setters are the
// static methods of TQIFWriter (qif_writer.h). The target list is built once
// by AddQIFTargets; each row variable then holds the index of its row, and a
// writer call selects a target by passing that index.
#include <QString>
#include <QStringList>

struct TQIFWriterOptions {
    // Date format for the targets outside both fixed date lists.
    QString QIFDateFormat = QStringLiteral("MM/DD'YYYY");
    // Payee and memo cut to 64 characters instead of 255.
    bool QIFLimitMemo = false;
    // Category cut to 32 characters instead of 255.
    bool QIFLimitCategory = false;
    // An empty check number is replaced by the transaction's reference.
    bool QIFPassTransactionID = false;
    // Stored only; no writer call reads these three.
    bool QIFBuyChangeToReinvDiv = false;
    bool QIFDuplicatePayeeMemo = false;
    bool QIFUseMemoForPayee = false;
};

struct TQIFTargetRows {
    int QIFRowQuicken2017PC = -1;
    int QIFRowQuicken2015PC = -1;
    int QIFRowQuicken2014 = -1;
    int QIFRowQuicken2007Mac = -1;
    int QIFRowYNAB = -1;
    int QIFRowMSMoney = -1;
    int QIFRowNetSuite = -1;
    int QIFRowMYOB = -1;
    int QIFRowAccountEdge = -1;
    int QIFRowOldMSMoneyNonUS = -1;
    int QIFRowQuickenFrench2015 = -1;
    int QIFRowQuickenFrenchBefore2015 = -1;
};

const TQIFWriterOptions &QIFWriterOptions();
const TQIFTargetRows &QIFTargetRows();
// The target list; nullptr before AddQIFTargets and after the module's end.
const QStringList *QIFTargets();

// Builds the target list once (later calls keep it); then, when list is
// given, replaces its content with a copy of the target list.
void AddQIFTargets(QStringList *list);

// Module start-up: options at their defaults, the target list built.
void QIFWriterStartup();
// Module end: the target list freed, row variables and options reset.
void QIFWriterShutdown();
