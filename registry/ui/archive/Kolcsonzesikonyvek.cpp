#include "registry/ui/archive/Kolcsonzesikonyvek.h"

#include "common/model/base/ProgramIdentity.h"
#include "platform/core/MessageBox.h"
#include "platform/data/DataSource.h"
#include "platform/data/Dataset.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "registry/model/archive/KolcsonzesService.h"
#include "common/ui/lists/ListWindowSupport.h"
#include "registry/model/shell/TavrinContext.h"
#include "ui_Kolcsonzesikonyvek.h"
#include "ui_KolcsonzesikonyvekFelso.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QTabWidget>

namespace {

QVariant konyvMezo(const Dataset *ds, const char *name)
{
    return ds->fieldByName(QString::fromLatin1(name))->value();
}

} // namespace

TfrmKolcsonzesikonyvek::TfrmKolcsonzesikonyvek(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmBaseZimra(AOwner, nUser, nType, nFormStyle)
{
    const auto Mezo = [](Dataset *ds, const char *name, FieldKind kind, int size = 0,
                         const char *label = "") -> Field & { return ListaMezo(*ds, name, kind, label, name, size); };
    setObjectName(QStringLiteral("frmKolcsonzesikonyvek"));
    setWindowTitle(KolcsonzesSzoveg::KonyvekCim);
    SetTableIDName(QStringLiteral("KolcsonzesikonyvID"));
    const QString id = QStringLiteral("KolcsonzesikonyvID");
    quMaster->setSql(QStringLiteral("SELECT KolcsonzesikonyvID, Megnevezes, Megnyitasdatuma, Zarasdatuma, Sorszam, "
                                    "FLEv, Aktiv, RogzitoID, RogzitesDatuma FROM IktKolcsonzesikonyvek "
                                    "WHERE FLEv = :Ev"));
    quMaster->setUpdateTable(QStringLiteral("IktKolcsonzesikonyvek"), {id});
    quMaster->setKeyFields({id});
    quMaster->setParam(QStringLiteral("Ev"), tavrinContext().IktatasEve());
    Mezo(quMaster, "KolcsonzesikonyvID", FieldKind::Integer).setAutoIncrement(true).setVisible(false);
    Mezo(quMaster, "Megnevezes", FieldKind::String, 50, "Kölcsönzési könyv megnevezése").setRequired(true);
    Mezo(quMaster, "Megnyitasdatuma", FieldKind::DateTime, 0, "Megnyitás dátuma").setRequired(true);
    Mezo(quMaster, "Zarasdatuma", FieldKind::DateTime, 0, "Zárás dátuma");
    Mezo(quMaster, "Sorszam", FieldKind::Integer, 0, "Következő sorszám").setVisible(false);
    Mezo(quMaster, "FLEv", FieldKind::Integer).setVisible(false);
    Mezo(quMaster, "Aktiv", FieldKind::Boolean).setVisible(false);
    Mezo(quMaster, "RogzitoID", FieldKind::Integer).setVisible(false);
    Mezo(quMaster, "RogzitesDatuma", FieldKind::DateTime).setVisible(false);

    Ui::TfrmKolcsonzesikonyvek ui;
    ui.setupUi(pageMaster);
    DBEMegnevezes = ui.DBEMegnevezes;
    DBESorszam = ui.DBESorszam;
    DBDMegnyitas = ui.DBDMegnyitas;
    DBDZaras = ui.DBDZaras;
    DBEMegnevezes->bindField(dsMaster, QStringLiteral("Megnevezes"));
    DBESorszam->bindField(dsMaster, QStringLiteral("Sorszam"));
    DBDMegnyitas->bindField(dsMaster, QStringLiteral("Megnyitasdatuma"));
    DBDZaras->bindField(dsMaster, QStringLiteral("Zarasdatuma"));
    plMasterClient->setVisible(true);

    // "Év:" above the list.
    Ui::TfrmKolcsonzesikonyvekFelso felso;
    auto *sor = new QWidget(plMasterTopGrid);
    felso.setupUi(sor);
    lbEv = felso.lbEv;
    cbEv = felso.cbEv;
    if (auto *top = qobject_cast<QBoxLayout *>(plMasterTopGrid->layout()))
        top->insertWidget(0, sor);
    cbEv->lineEdit()->installEventFilter(this);
    connect(cbEv, &QComboBox::editTextChanged, this, [this] { cbEvChange(); });
}

void TfrmKolcsonzesikonyvek::FormCreate(QObject *Sender)
{
    TfrmBaseZimra::FormCreate(Sender);
    try {
        ElsoEv = KolcsonzesService(quMaster->database(), windowTitle(), UserID(), programIdentity().ProgramType)
                     .elsoEv();
    } catch (const DatasetError &e) {
        ElsoEv = tavrinContext().IktatasEve();
        HandleDatabaseErrors(e.code(), e.message());
    }
    {
        const QSignalBlocker block(cbEv);
        cbEv->clear();
        for (int ev = tavrinContext().IktatasEve(); ev >= ElsoEv; --ev)
            cbEv->addItem(QString::number(ev), ev);
        cbEv->setCurrentIndex(0);
    }
    SetColumnsAutoSort(true);
    quMaster->setParam(QStringLiteral("Ev"), Ev());
    RefreshMaster();
    cbEvChange();
}

int TfrmKolcsonzesikonyvek::Ev() const
{
    return cbEv->currentText().trimmed().toInt();
}

bool TfrmKolcsonzesikonyvek::eventFilter(QObject *watched, QEvent *event)
{
    if (cbEv && watched == cbEv->lineEdit() && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const QString t = key->text();
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        const bool vezerlo = t.isEmpty() || t.at(0).isNull() || t.at(0).category() == QChar::Other_Control;
        // Digits and control keys only; Enter is swallowed too.
        if (enter || (!vezerlo && !(t.size() == 1 && t.at(0).isDigit())))
            return true;
    }
    return TfrmBaseZimra::eventFilter(watched, event);
}

void TfrmKolcsonzesikonyvek::cbEvChange()
{
    if (m_evValtas || !IsCreated())
        return;
    const QScopedValueRollback<bool> guard(m_evValtas, true);
    const KonyvEvValasztas v = konyvEvValasztas(cbEv->currentText(), tavrinContext().IktatasEve(), ElsoEv);
    if (v.csere)
        cbEv->setEditText(QString::number(v.ev));
    if (v.megall)
        return;
    SetCanInsert(true);
    SetCanModify(true);
    quMaster->setParam(QStringLiteral("Ev"), v.ev);
    RefreshMaster();
    try {
        if (KolcsonzesService(quMaster->database(), windowTitle(), UserID(), programIdentity().ProgramType)
                .lezartEv(v.ev)) {
            SetCanInsert(false);
            SetCanModify(false);
        }
    } catch (const DatasetError &e) {
        HandleDatabaseErrors(e.code(), e.message());
    }
}

void TfrmKolcsonzesikonyvek::quMasterNewRecord(Dataset &DataSet)
{
    TfrmBaseZimra::quMasterNewRecord(DataSet);
    DataSet.fieldByName(QStringLiteral("FLEv"))->setValue(Ev());
    DataSet.fieldByName(QStringLiteral("Aktiv"))->setValue(true);
    DataSet.fieldByName(QStringLiteral("Megnyitasdatuma"))->setValue(QDate::currentDate().startOfDay());
    DataSet.fieldByName(QStringLiteral("Sorszam"))->setValue(1);
}

void TfrmKolcsonzesikonyvek::quMasterAfterScroll(Dataset &DataSet)
{
    TfrmBaseZimra::quMasterAfterScroll(DataSet);
    sorszamEngedes();
}

void TfrmKolcsonzesikonyvek::sorszamEngedes()
{
    bool engedve = true;
    if (quMaster->state() == DatasetState::Browse && !quMaster->isEmpty()) {
        try {
            engedve = !KolcsonzesService(quMaster->database(), windowTitle(), UserID(), programIdentity().ProgramType)
                           .vanTetel(konyvMezo(quMaster, "KolcsonzesikonyvID").toLongLong());
        } catch (const DatasetError &e) {
            engedve = false;
            HandleDatabaseErrors(e.code(), e.message());
        }
    }
    DBESorszam->setEnabled(engedve);
}

void TfrmKolcsonzesikonyvek::quMasterStateChange(Dataset &DataSet)
{
    TfrmBaseZimra::quMasterStateChange(DataSet);
    // The closing date is not given to a book being made.
    DBDZaras->setEnabled(DataSet.state() != DatasetState::Insert);
    cbEv->setEnabled(DataSet.state() == DatasetState::Browse);
}

void TfrmKolcsonzesikonyvek::quMasterBeforePost(Dataset &DataSet)
{
    TfrmBaseZimra::quMasterBeforePost(DataSet);
    const bool uj = DataSet.state() == DatasetState::Insert
        || DataSet.fieldByName(QStringLiteral("KolcsonzesikonyvID"))->isNull();
    const QDateTime zaras = DataSet.fieldByName(QStringLiteral("Zarasdatuma"))->asDateTime();
    int nyitott = 0;
    if (!uj && zaras.isValid()) {
        try {
            nyitott = KolcsonzesService(quMaster->database(), windowTitle(), UserID(), programIdentity().ProgramType)
                          .nyitottTetelek(konyvMezo(&DataSet, "KolcsonzesikonyvID").toLongLong());
        } catch (const DatasetError &e) {
            HandleDatabaseErrors(e.code(), e.message());
            Abort();
        }
    }
    const KonyvMentesEredmeny e = konyvMentesSzabaly(
        uj, DataSet.fieldByName(QStringLiteral("Megnyitasdatuma"))->asDateTime(), zaras, nyitott,
        QDateTime::currentDateTime());
    switch (e.fajta) {
    case KonyvMentesEredmeny::Fajta::Hiba: ShowErrorMessage(e.szoveg); Abort();
    case KonyvMentesEredmeny::Fajta::Kerdes:
        if (ShowConfirmationMessage(e.szoveg, MB_YESNO) != IDYES)
            Abort();
        break;
    case KonyvMentesEredmeny::Fajta::Rendben: break;
    }
    if (e.inaktiv)
        DataSet.fieldByName(QStringLiteral("Aktiv"))->setValue(false);
}

TfrmKolcsonzesikonyvek *ShowKolcsonzesikonyvekFrm(QObject *pOwner, int nUser, bool bOneFrm)
{
    return openRegister<TfrmKolcsonzesikonyvek>(pOwner, nUser, bOneFrm);
}
