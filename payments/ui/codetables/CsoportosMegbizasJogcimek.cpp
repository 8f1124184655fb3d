/*
 * Sets up the register window for the legal titles of group orders. The description supplies the
 * list, the columns and the delete statement, and TfrmRegister runs the window from it; this class
 * adds only the handling of the code. The code is converted twice by the same Kod function, once
 * while it is typed and once before the row is posted, so what the user sees matches what is
 * stored.
 */
#include "payments/ui/codetables/CsoportosMegbizasJogcimek.h"

#include "common/model/base/DBCommFunc.h"
#include "payments/model/codetables/PugyCsoportosMegbizasJogcimeService.h"
#include "platform/ui/DBControls.h"
#include "ui_CsoportosMegbizasJogcimek.h"

#include <QValidator>

namespace {

constexpr int JogCsoportosMegbizasJogcimei = 14016;

// The code shows in upper case as it is typed.
class NagybetusValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString &input, int &) const override
    {
        // Rewrites the text in place and accepts whatever results, so it never blocks typing;
        // length and required checks have to come from elsewhere.
        input = PugyCsoportosMegbizasJogcime::Kod(input);
        return Acceptable;
    }
};

} // namespace

const RegisterDescription &TfrmCsoportosMegbizasJogcimek::Description()
{
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid. The constructor calls this before its base is built, so it must not use members
    // of the form.
    static const RegisterDescription s{
        .caption = QStringLiteral("Csoportos megbízás jogcímei"),
        .right = JogCsoportosMegbizasJogcimei,
        .table = PugyCsoportosMegbizasJogcime::Table,
        .key = PugyCsoportosMegbizasJogcime::Key,
        .listSql = PugyCsoportosMegbizasJogcime::ListSql(),
        .columns
        = {{.name = "JogcimKod", .size = 3, .label = QStringLiteral("Kód"), .required = true},
           {.name = "Jogcim", .size = 70, .label = QStringLiteral("Megnevezés"), .required = true},
           {.name = "PostaBank", .kind = FieldKind::Boolean, .label = QStringLiteral("PostaBankos"), .visible = false},
           {.name = "JogcimID", .kind = FieldKind::Integer, .visible = false, .autoIncrement = true}},
        .deleteSql = PugyCsoportosMegbizasJogcime::DeleteSql(),
        .sortColumn = 1,
        .newRow = {{"PostaBank", false}},
        .unique = {QStringLiteral("JogcimKod"), QStringLiteral("Jogcim")},
        .uniqueAny = true,
        .deleting = RegisterDeleting::WithInsert,
    };
    return s;
}

TfrmCsoportosMegbizasJogcimek::TfrmCsoportosMegbizasJogcimek(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmRegister(AOwner, nUser, nType, nFormStyle, Description())
{
    setupEditArea<Ui::TfrmCsoportosMegbizasJogcimek>(*this);
    // Has to follow setupEditArea, as the edit must exist first. The edit is the validator's
    // parent and deletes it.
    edJogcimKod->setValidator(new NagybetusValidator(edJogcimKod));
}

void TfrmCsoportosMegbizasJogcimek::quMasterBeforePost(Dataset &DataSet)
{
    // Catches codes that reached the field without passing the edit's validator. A null code is
    // left null, not turned into a text.
    Field *kod = quMaster->fieldByName(QStringLiteral("JogcimKod"));
    if (!kod->isNull())
        kod->setValue(PugyCsoportosMegbizasJogcime::Kod(kod->asString()));
    // Called last, so the base class works on the converted code.
    TfrmRegister::quMasterBeforePost(DataSet);
}

// ---------------------------------------------------------------------------

TfrmCsoportosMegbizasJogcimek *ShowCsoportosMegbizasJogcimekFrm(QObject *pOwner, int nUser, bool bOneFrm)
{
    return openRegister<TfrmCsoportosMegbizasJogcimek>(pOwner, nUser, bOneFrm);
}
