#include "registry/ui/archive/Leveltarikod.h"

#include "common/model/base/DBCommFunc.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/DBControls.h"
#include "registry/model/archive/LeveltarikodService.h"
#include "registry/ui/archive/ListaAblak.h"
#include "ui_Leveltarikod.h"

#include <QKeyEvent>
#include <QTabWidget>

TfrmLeveltarikod::TfrmLeveltarikod(QObject *AOwner, int nUser, int nType, int nFormStyle, const QString &keyField)
    : TfrmBaseZimraIkt(AOwner, nUser, nType, nFormStyle)
{
    using S = LeveltarikodService;
    listaablak::Alap(*this, "frmLeveltarikod", S::Cim, S::Jog, S::ListSql(), "IKTkLevido", keyField);
    listaablak::Mezo(quMaster, "kod", FieldKind::String, 1, "Kód");
    listaablak::Mezo(quMaster, "ev", FieldKind::Integer, 0, "Év");
    listaablak::Mezo(quMaster, "Megnevezes", FieldKind::String, 150, "Megnevezés").setReadOnly(true);
    listaablak::Mezo(quMaster, "honap", FieldKind::Integer, 0, "Hónap");
    listaablak::Mezo(quMaster, "nap", FieldKind::Integer, 0, "Nap");

    Ui::TfrmLeveltarikod ui;
    ui.setupUi(pageMaster);
    TSAdatok = ui.TSAdatok;
    DBE_kod = ui.DBE_kod;
    DBE_Megnevezes = ui.DBE_Megnevezes;
    listaablak::Kot(DBE_kod, dsMaster, "kod");
    listaablak::Kot(DBE_Megnevezes, dsMaster, "Megnevezes");
    DBE_Megnevezes->setReadOnly(true);
    DBE_kod->installEventFilter(this);
    plMasterClient->setVisible(true);
}

void TfrmLeveltarikod::FormCreate(QObject *Sender)
{
    TfrmBaseZimraIkt::FormCreate(Sender);
    SetCanInsert(false);
    SetCanDelete(false);
    SetMasterSort(1);
    pageMaster->setCurrentWidget(TSAdatok);
    RefreshMaster();
    if (quMaster->isActive() && quMaster->isEmpty())
        ShowInformationMessage(LeveltarikodService::NincsKod);
}

void TfrmLeveltarikod::quMasterBeforePost(Dataset &DataSet)
{
    listaablak::Egyedi(*this, quMaster->fieldByName(QStringLiteral("kod")), [this](const QString &kod, const QVariant &id) {
        return LeveltarikodService(quMaster->database()).VanKod(kod, id);
    });
    TfrmBaseZimraIkt::quMasterBeforePost(DataSet);
}

bool TfrmLeveltarikod::eventFilter(QObject *watched, QEvent *event)
{
    // Typed characters other than the code's are swallowed; moving, Delete and shortcuts pass.
    if (watched == DBE_kod && event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        const QString text = k->text();
        const bool karakter = !text.isEmpty() && k->key() != Qt::Key_Tab && k->key() != Qt::Key_Backtab
            && k->key() != Qt::Key_Delete && k->key() != Qt::Key_Escape
            && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        if (karakter && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || !LeveltarikodService::KodKarakter(text.at(0))))
            return true;
    }
    return TfrmBaseZimraIkt::eventFilter(watched, event);
}

TfrmLeveltarikod *ShowLeveltarikodFrm(QObject *pOwner, int nUser, bool bOneFrm)
{
    return listaablak::MegnyitFrm<TfrmLeveltarikod>(pOwner, nUser, bOneFrm);
}

int ShowLeveltarikodDlg(QObject *pOwner, int nUser, const QString &keyField, QVariant &value)
{
    return listaablak::ValasztDlg<TfrmLeveltarikod>(pOwner, nUser, LeveltarikodService::FormTypeValaszto, value,
                                                    keyField);
}
