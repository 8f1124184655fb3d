/*
 * Shows the archive-transfer codes as an edit-only register, either as a window of its own or as a
 * modal picker. Description() gives the generic register its table, list and columns, and the
 * class adds what is special here: no inserting, a duplicate check before posting and a key filter
 * on the code's edit box. The picker passes keyField down to the constructor, which decides the
 * column whose value is handed back.
 */
#include "registry/ui/archive/Leveltarikod.h"

#include "common/model/base/DBCommFunc.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/DBControls.h"
#include "registry/model/archive/LeveltarikodService.h"
#include "registry/ui/lists/IktKeys.h"
#include "common/ui/lists/ListWindowSupport.h"
#include "ui_Leveltarikod.h"

#include <QKeyEvent>
#include <QTabWidget>

const RegisterDescription &TfrmLeveltarikod::Description()
{
    using S = LeveltarikodService;
    // Built on the first call and kept for the whole run, so the reference handed to the base
    // constructor stays valid.
    static const RegisterDescription s{
        .name = "frmLeveltarikod",
        .caption = S::Cim,
        .right = S::Jog,
        .table = QStringLiteral("IKTkLevido"),
        .listSql = S::ListSql(),
        .columns = {{.name = "ID", .kind = FieldKind::Integer, .visible = false, .autoIncrement = true},
                    {.name = "kod", .size = 1, .label = QStringLiteral("Kód")},
                    {.name = "ev", .kind = FieldKind::Integer, .label = QStringLiteral("Év")},
                    {.name = "Megnevezes", .size = 150, .label = QStringLiteral("Megnevezés"), .readOnly = true},
                    {.name = "honap", .kind = FieldKind::Integer, .label = QStringLiteral("Hónap")},
                    {.name = "nap", .kind = FieldKind::Integer, .label = QStringLiteral("Nap")}},
        .autoSort = false,
        .sortColumn = 1,
        .deleting = RegisterDeleting::Never,
    };
    return s;
}

TfrmLeveltarikod::TfrmLeveltarikod(QObject *AOwner, int nUser, int nType, int nFormStyle, const QString &keyField)
    : TfrmRegisterIkt(AOwner, nUser, nType, nFormStyle, Description())
{
    SetTableIDName(keyField);
    setupEditArea<Ui::TfrmLeveltarikod>(*this);
    DBE_Megnevezes->setReadOnly(true);
    DBE_kod->installEventFilter(this);
}

void TfrmLeveltarikod::RegisterCreate()
{
    SetCanInsert(false);
}

void TfrmLeveltarikod::FormCreate(QObject *Sender)
{
    TfrmRegisterIkt::FormCreate(Sender);
    // An empty list is reported only when the query did open; after a failed open, emptiness would
    // say nothing about the codes.
    if (quMaster->isActive() && quMaster->isEmpty())
        ShowInformationMessage(LeveltarikodService::NincsKod);
}

void TfrmLeveltarikod::quMasterBeforePost(Dataset &DataSet)
{
    // The row's id goes to VanKod together with the code, so the row being edited can be told
    // apart from another one holding the same code. This stands before the base handler, which is
    // to see a code already checked.
    RefuseDuplicate(*this, quMaster->fieldByName(QStringLiteral("kod")),
                    [this](const QString &kod, const QVariant &id) {
                        return LeveltarikodService(quMaster->database()).VanKod(kod, id);
                    });
    TfrmRegisterIkt::quMasterBeforePost(DataSet);
}

bool TfrmLeveltarikod::eventFilter(QObject *watched, QEvent *event)
{
    // Typed characters other than the code's are swallowed; moving, Delete and shortcuts pass.
    if (watched == DBE_kod && event->type() == QEvent::KeyPress) {
        // Returning true ends the key event here, so the edit box does not get it. The test looks
        // at the first character only and needs a non-empty text.
        if (IktSwallowedKey(*static_cast<QKeyEvent *>(event),
                            [](const QString &text) { return LeveltarikodService::KodKarakter(text.at(0)); }))
            return true;
    }
    return TfrmRegisterIkt::eventFilter(watched, event);
}

TfrmLeveltarikod *ShowLeveltarikodFrm(QObject *pOwner, int nUser, bool bOneFrm)
{
    return openRegister<TfrmLeveltarikod>(pOwner, nUser, bOneFrm);
}

int ShowLeveltarikodDlg(QObject *pOwner, int nUser, const QString &keyField, QVariant &value)
{
    return pickFromRegister<TfrmLeveltarikod>(pOwner, nUser, value, QString(), LeveltarikodService::FormTypeValaszto,
                                              keyField);
}
