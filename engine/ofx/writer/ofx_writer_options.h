#pragma once
// The OFX writer's process-wide options and target rows.
//
// The options are read afresh by every writer call; their setters are the
// static methods of TOFXWriter (ofx_writer.h). A target counts as selected
// when the selected-row option equals that target's row variable; a row
// variable holds its start value until a fill operation (FillOFXVersions,
// FillQFXVersions) stores the index its list gave the target's text.
#include <QString>

struct TOFXWriterOptions {
    int OFXVersion = 0;
    int QFXVersion = -3;
    QString OFXEncoding = QStringLiteral("Western");
    QString DefaultAccountID = QStringLiteral("1");
    QString DefaultBankID = QStringLiteral("1");
    QString DefaultCurrency = QStringLiteral("USD");
    QString DefaultAccountType = QStringLiteral("CHECKING");
    QString OFXBranchID;
    int MemoLimit = 255;
    // Stored only: the memo is cut to MemoLimit whatever this holds.
    bool LimitMemo = false;
    bool NonNumericChecks = true;
    bool CloseAllTags = false;
    bool GenerateUniqueReference = false;
    bool SwitchPayeeDescription = false;
    bool AddDescriptionToPayee = false;
    bool KeepAsInSource = false;
    bool ForceCurrency = false;
    bool DeterministicReference = false;
    bool PayeeMemoDuplicate = true;
    bool SplitTransactionsSeparate = true;
};

struct TOFXTargetRows {
    // OFX target list (FillOFXVersions), compared with OFXVersion.
    int OFXRowRegular = 0;
    int OFXRowQBOnline = -2;
    int OFXRowYNAB = -2;
    int OFXRowIBank = -2;
    int OFXRowAriett = -2;
    int OFXRowMSMoney99 = -2;
    int OFXRowGoDaddyOutright = -2;
    int OFXRowPeachTree = -2;
    int OFXRowDominio = -2;
    int OFXRowXero = -2;
    int OFXRowSimplyAccounting = -2;
    // QFX target list (FillQFXVersions), compared with QFXVersion.
    int QFXRowQuicken2017 = -2;
    int QFXRowQuicken2016 = -2;
    int QFXRowQuicken2015 = -2;
    int QFXRowQuicken2014 = -2;
    int QFXRowYNAB = -2;
    int QFXRowRegular = -2;
};

const TOFXWriterOptions &OFXWriterOptions();
const TOFXTargetRows &OFXTargetRows();

// The targets that change the output.
bool OFXPeachTreeSelected();
bool OFXMSMoney99Selected();
bool OFXDominioSelected();
bool OFXXeroSelected();
// Either YNAB row (OFX or QFX).
bool OFXYNABSelected();

// Module start-up: every option and row variable back to its start value,
// the row counter to 0, then the memo limit switched on at 255.
void OFXWriterStartup();
// Module end: releases the string options.
void OFXWriterShutdown();
