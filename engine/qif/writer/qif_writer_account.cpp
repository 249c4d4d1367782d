/*
 * Writes an account's header lines and the account-list block. Both use Label, which picks the
 * target name, then the account name, then the caller's default, and QIFAccountType for the type
 * word. QIFAccountInfo also asks AccountBlockKeyword whether the target wants an account block
 * before its "!Type:" line. That check compares the target index with the row indices that the
 * options module builds.
 */
#include "model/account.h"
#include "qif/writer/qif_writer.h"
#include "qif/writer/qif_writer_options.h"
#include "rtl/safe_text.h"

namespace {
// Row variables stay -1 until the target list is built; a uint8_t target never equals -1, so no
// row matches then.
bool Is(uint8_t target, int row) { return int(target) == row; }

QString Label(const TParsedAccount &A, const QString &DefaultAccountLabel)
{
    if (!A.TargetAccountName().isEmpty()) return A.TargetAccountName();
    if (!A.AccountName().isEmpty()) return A.AccountName();
    return DefaultAccountLabel;
}

// "!ACCOUNT", "!COMPTE" or nothing: the account block the target takes.
QString AccountBlockKeyword(uint8_t t, const QString &typeWord)
{
    const TQIFTargetRows &r = QIFTargetRows();
    if (Is(t, r.QIFRowQuicken2017PC) || Is(t, r.QIFRowQuicken2014) || Is(t, r.QIFRowQuicken2007Mac))
        return QStringLiteral("!ACCOUNT");
    // These two targets take the block only for investment accounts.
    if ((Is(t, r.QIFRowQuicken2015PC) || Is(t, r.QIFRowQuickenFrench2015)) && typeWord == u"Invst")
        return QStringLiteral("!ACCOUNT");
    if (Is(t, r.QIFRowQuickenFrenchBefore2015)) return QStringLiteral("!COMPTE");
    return QString();
}
} // namespace

QStringList &TQIFWriter::QIFAccountInfo(const TParsedAccount *A, QStringList &QIFLines,
                                        const QString &DefaultAccountType, const QString &DefaultAccountLabel,
                                        uint8_t QIFTarget)
{
    QIFLines.clear();
    // A null account gets the default label and, through the empty raw type, the default account
    // type.
    const QString label = A ? Label(*A, DefaultAccountLabel) : DefaultAccountLabel;
    const QString typeWord = QIFAccountType(A ? A->FinalAccountType() : QString(), DefaultAccountType);
    const QString keyword = AccountBlockKeyword(QIFTarget, typeWord);
    if (!keyword.isEmpty()) {
        QIFLines.append(keyword);
        QIFLines.append(u'N' + rtl::BlankControls(label)); // written even when empty
        QIFLines.append(u'T' + typeWord);
        QIFLines.append(QStringLiteral("^"));
    }
    QIFLines.append(QStringLiteral("!Type:") + typeWord);
    return QIFLines;
}

QStringList &TQIFWriter::QIFAccountListInfo(const std::vector<TParsedAccount *> &AccList, QStringList &QIFLines,
                                            const QString &DefaultAccountType, const QString &DefaultAccountLabel)
{
    // Built separately and then prepended, so, unlike QIFAccountInfo, this keeps the lines already
    // in QIFLines and puts them after the block.
    QStringList block{QStringLiteral("!OPTION:AUTOSWITCH")};
    for (const TParsedAccount *A : AccList) {
        if (!A) continue;
        block.append(u'N' + rtl::BlankControls(Label(*A, DefaultAccountLabel)));
        block.append(u'T' + QIFAccountType(A->FinalAccountType(), DefaultAccountType));
        block.append(QStringLiteral("^"));
    }
    // When the reader's SectionOfHeader reads these two lines back, they set None and then
    // AccountSwitching again.
    block.append(QStringLiteral("!CLEAR:AUTOSWITCH"));
    block.append(QStringLiteral("!OPTION:AUTOSWITCH"));
    // The block comes first, then the lines the caller had already collected.
    QIFLines = block + QIFLines;
    return QIFLines;
}
