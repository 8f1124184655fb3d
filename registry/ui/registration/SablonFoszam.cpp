/*
 * Edits main-number templates in a register window that also serves as a modal picker. The
 * constructor defines the master's fields, creates seven lookup lists, binds them to the page and
 * gives five of them a picker button; FormCreate then sets the year and opens the lists before the
 * master is read. After that the work is done in the quMaster handlers: defaults for a new record,
 * a question and a derived value before saving, and a fresh archive item text after scrolling. The
 * year in m_ev ties the archive item list to its picker, so both must use the same one.
 */
#include "registry/ui/registration/SablonFoszam.h"

#include "common/ui/administration/Dolgozo.h"
#include "common/model/base/DBCommFunc.h"
#include "common/ui/base/Wait.h"
#include "common/ui/codetables/KodTablak.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/DBControls.h"
#include "registry/model/base/IktFunc.h"
#include "registry/ui/registration/SablonAblak.h"
#include "registry/model/registration/SablonService.h"
#include "registry/ui/archive/ExpKodTablak.h"
#include "common/ui/lists/ListWindowSupport.h"
#include "registry/ui/archive/Irattarijelagazat.h"
#include "registry/ui/archive/Ugytipus.h"
#include "registry/model/shell/TavrinContext.h"
#include "ui_SablonFoszam.h"

#include <QLabel>
#include <QTabWidget>
#include <QToolButton>

// Prepares fields, lists and bindings; opening the lists is left to FormCreate, because the
// archive item query still lacks its year here.
TfrmSablonFoszam::TfrmSablonFoszam(QObject *AOwner, int nUser, int nType, int nFormStyle, int ev)
    : TfrmBaseZimraIkt(AOwner, nUser, nType, nFormStyle),
      m_ev(ev)
{
    setObjectName(QStringLiteral("frmSablonFoszam"));
    setWindowTitle(QStringLiteral("Főszám Sablonok"));
    // as a picker: its own title, the key it returns
    if (nFormStyle == FormStyleModal)
        setWindowTitle(QStringLiteral("Főszám sablon választása"));
    SetTableIDName(QStringLiteral("IktSablonFoszamID"));
    quMaster->setSql(SablonService::FoszamListSql());
    // The same column identifies the row in the dataset and in the updated table, so the two calls
    // below must name the same key.
    quMaster->setUpdateTable(QStringLiteral("IktSablonFoszam"), {QStringLiteral("IktSablonFoszamID")});
    quMaster->setKeyFields({QStringLiteral("IktSablonFoszamID")});
    quMaster->addField(QStringLiteral("IktSablonFoszamNev"), FieldKind::String, 150)
        .setDisplayLabel(QStringLiteral("Sablon neve"))
        .setOrigin(QStringLiteral("IktSablonFoszamNev"))
        .setRequired(true);
    quMaster->addField(QStringLiteral("IFTargy"), FieldKind::String, 150)
        .setDisplayLabel(QStringLiteral("Tárgy"))
        .setOrigin(QStringLiteral("IFTargy"));
    // Adds a field that the grid does not show and whose origin is the column of the same name.
    // The reference returned lets a caller chain further settings, as the key does with
    // setAutoIncrement.
    const auto rejtett = [this](const char *name, FieldKind kind, int size = 0) -> Field & {
        return quMaster->addField(QString::fromLatin1(name), kind, size)
            .setOrigin(QString::fromLatin1(name))
            .setVisible(false);
    };
    rejtett("IktSablonFoszamID", FieldKind::Integer).setAutoIncrement(true);
    // IFAgazatID is bound to no control below; quMasterBeforePost fills it from the archive item.
    for (const char *kod : {"IFUgyTipus", "IFIrattariJel", "IFAgazatID", "IFSzervEgysegID", "IFUgyiratHelye",
                            "IFEloado", "IFEljarastInditotta", "IFEljarasJellege", "IFIktatoKonyvID"})
        rejtett(kod, FieldKind::Integer);
    rejtett("IFEloirat", FieldKind::String, 30);
    rejtett("IFUtoirat", FieldKind::String, 30);
    rejtett("IFMegjegyzes", FieldKind::Memo);
    rejtett("Aktiv", FieldKind::Boolean);
    quMasterDelete->setSql(QStringLiteral("DELETE FROM IktSablonFoszam WHERE IktSablonFoszamID=:IKTSABLONFOSZAMID"));

    // --- the lists ---
    const SablonService sv(quMaster->database());
    // Two results are needed for each list: the dataset, which FormCreate opens, and its data
    // source, which comes back through the reference and is bound to the lookup box further down.
    const auto lista = [this](const char *name, const QString &sql, DataSource *&source) {
        return SablonAblak::Lista(this, quMaster, name, sql, source);
    };
    DataSource *dsUgytipus, *dsIrattariJel, *dsSzervEgyseg, *dsUgyiratHelye, *dsEloado, *dsEljarastInditotta,
        *dsEljarasJellege;
    quEljarasJellege = lista("quEljarasJellege", sv.KodosListaSql(QStringLiteral("IktEljarasJellege")),
                             dsEljarasJellege);
    quEljarastInditotta = lista("quEljarastInditotta", sv.KodListaSql(QStringLiteral("IktEljarastInditotta")),
                                dsEljarastInditotta);
    quUgytipus = lista("quUgytipus", sv.UgytipusSql(), dsUgytipus);
    quEloado = lista("quEloado", sv.DolgozoSql(), dsEloado);
    quUgyiratHelye = lista("quUgyiratHelye", sv.UgyiratHelyeSql(tavrinContext().IntezmenyiIktato()), dsUgyiratHelye);
    // This query has an EV parameter, which FormCreate sets from m_ev before opening it.
    quIrattariJel = lista("quIrattariJel", sv.IrattariJelSql(), dsIrattariJel);
    quSzervEgyseg = lista("quSzervEgyseg", sv.SzervEgysegSql(), dsSzervEgyseg);

    // --- the page ---
    Ui::TfrmSablonFoszam::setupUi(pageMaster);
    // The controls exist only once setupUi has run, so every binding stands after it.
    DBENev->setDataSource(dsMaster);
    DBENev->setDataField(QStringLiteral("IktSablonFoszamNev"));
    DBETargy->setDataSource(dsMaster);
    DBETargy->setDataField(QStringLiteral("IFTargy"));
    DBMMegjegyzes->setDataSource(dsMaster);
    DBMMegjegyzes->setDataField(QStringLiteral("IFMegjegyzes"));
    DBCBAktiv->setDataSource(dsMaster);
    DBCBAktiv->setDataField(QStringLiteral("Aktiv"));
    SablonAblak::Kot(dblcUgytipus, dsUgytipus, dsMaster, "IFUgyTipus");
    SablonAblak::Kot(dblcIrattariJel, dsIrattariJel, dsMaster, "IFIrattariJel");
    // The unit and staff lists have key and name columns of their own and must name them; the
    // other lists rely on the defaults of Kot.
    SablonAblak::Kot(dblcSzervEgyseg, dsSzervEgyseg, dsMaster, "IFSzervEgysegID", "SzervID", "SzervNev");
    SablonAblak::Kot(dblcUgyiratHelye, dsUgyiratHelye, dsMaster, "IFUgyiratHelye");
    SablonAblak::Kot(dblcEloado, dsEloado, dsMaster, "IFEloado", "DolgozoID", "DolgozoNev");
    SablonAblak::Kot(dblcEljarastInditotta, dsEljarastInditotta, dsMaster, "IFEljarastInditotta");
    SablonAblak::Kot(dblcEljarasJellege, dsEljarasJellege, dsMaster, "IFEljarasJellege");
    plMasterClient->setVisible(true);

    // --- the pickers: enabled while the template is edited; silent otherwise ---
    const auto valaszto = [this](const char *name, QToolButton *button, const char *field, Dataset *list,
                                 SablonAblak::Valaszto picker) {
        QAction *a = ActionList1->addAction(QString::fromLatin1(name), QStringLiteral("..."));
        button->setDefaultAction(a);
        ActionList1->setOnUpdate(a, [this](QAction *act) { actMasteractionUpdate(act); });
        // The captures are copies, because the parameters of valaszto are gone by the time the
        // button is pressed. The field name may stay a bare pointer as long as the callers pass
        // string literals.
        connect(a, &QAction::triggered, this,
                [this, field, list, picker] { SablonAblak::Valasztas(quMaster, field, list, picker); });
        return a;
    };
    actEloado = valaszto("actEloado", btnEloado, "IFEloado", quEloado,
                         [this](QVariant &v) { return ShowDolgozoDlg(this, UserID(), 1, v); });
    actEljarastinditotta = valaszto(
        "actEljarastinditotta", btnEljarastInditotta, "IFEljarastInditotta", quEljarastInditotta,
        [this](QVariant &v) { return ShowKodTablakDlg(this, 0, QStringLiteral("IktEljarastInditotta"), v, UserID()); });
    actEljarasJellege = valaszto("actEljarasJellege", btnEljarasJellege, "IFEljarasJellege", quEljarasJellege,
                                 [this](QVariant &v) {
                                     // The label is read at the moment of the click, so the dialog
                                     // gets the caption FormCreate may have loaded in the
                                     // meantime.
                                     return ShowExpKodTablakDlg(this, 0, QStringLiteral("IktEljarasJellege"),
                                                                lbEljarasJellege->text(), UserID(), v);
                                 });
    // Passes the window's year, so the picker offers items for the same year as quIrattariJel.
    actIrattariJel = valaszto("actIrattariJel", btnIrattariJel, "IFIrattariJel", quIrattariJel,
                              [this](QVariant &v) { return ShowIrattarijelagazatDlg(this, UserID(), v, m_ev); });
    actUgytipus = valaszto("actUgytipus", btnUgytipus, "IFUgyTipus", quUgytipus,
                           [this](QVariant &v) { return ShowUgytipusDlg(this, UserID(), v); });

    ActionList1->addActions({Actmakrocombo});
    connect(Actmakrocombo, &QAction::triggered, this, [this] { ActmakrocomboExecute(); });
    // The menu item disappears outside editing, when the subject field could not take a macro.
    ActionList1->setOnUpdate(Actmakrocombo, [this](QAction *a) { a->setVisible(quMaster->isEditing()); });
    SablonAblak::TargyMenu(DBETargy, Actmakrocombo);
}

// The lists are opened before RefreshMaster because the scroll handler searches quIrattariJel;
// with that list closed, each template's item would need a query of its own.
void TfrmSablonFoszam::FormCreate(QObject *Sender)
{
    ShowWaitFrm(this, QStringLiteral("Inicializálás..."));
    // Must be a named object: a temporary would end at once instead of lasting through the opening
    // and the refresh below.
    const WaitingScope varakozasVege;
    TfrmBaseZimraIkt::FormCreate(Sender);
    SablonAblak::Megnyitas(this);
    if (tavrinContext().IntezmenyiIktato()) {
        lbEloado->setText(QStringLiteral("Dolgozó"));
        // The casts give the braced list a single element type, which a label, a lookup box and a
        // button would not have by themselves. The controls are only hidden; their list is still
        // opened below.
        for (QWidget *w : {static_cast<QWidget *>(lbEljarasJellege), static_cast<QWidget *>(dblcEljarasJellege),
                           static_cast<QWidget *>(btnEljarasJellege)})
            w->setVisible(false);
    }
    // The result is not checked: after a database error the lists not yet reached stay closed, and
    // the window goes on to show the master.
    TryDatabase([&] {
        // The caption follows the current calendar year, while the archive items follow m_ev. An
        // empty answer keeps the caption of the form design.
        const QString felirat = GetAdatlapSorMegnevezes(quMaster->database(), QStringLiteral("EljarasJellege"),
                                                        QDate::currentDate().year());
        if (!felirat.isEmpty())
            lbEljarasJellege->setText(felirat);
        quIrattariJel->setParam(QStringLiteral("EV"), m_ev);
        for (Dataset *q : {quEljarasJellege, quEljarastInditotta, quUgytipus, quEloado, quUgyiratHelye, quIrattariJel,
                           quSzervEgyseg})
            q->open();
    });
    pageMaster->setCurrentWidget(TSAdatok);
    RefreshMaster();
}

void TfrmSablonFoszam::quMasterNewRecord(Dataset &DataSet)
{
    TfrmBaseZimraIkt::quMasterNewRecord(DataSet);
    SablonAblak::UjSablon(quMaster, "IFTargy");
}

// Two ways stop the save: answering the question with anything but yes, or a database failure,
// which makes TryDatabase return false and leads to the second Abort.
void TfrmSablonFoszam::quMasterBeforePost(Dataset &DataSet)
{
    TfrmBaseZimraIkt::quMasterBeforePost(DataSet);
    const QVariant ugytipus = quMaster->fieldByName(QStringLiteral("IFUgyTipus"))->value();
    const QVariant tetel = quMaster->fieldByName(QStringLiteral("IFIrattariJel"))->value();
    // Null and 0 both mean that no case type is chosen; a key such as 7 gives true.
    const bool vanUgytipus = !ugytipus.isNull() && ugytipus.toInt() != 0;
    if (!TryDatabase([&] {
            const SablonService sv(quMaster->database());
            // The order of the conditions matters: without a case type nothing is queried, and the
            // question appears only after a difference has been found.
            if (vanUgytipus
                && SablonService::EljarasJellegEltero(
                    sv.UgytipusEljarasJellege(ugytipus),
                    quMaster->fieldByName(QStringLiteral("IFEljarasJellege"))->value())
                && ShowConfirmationMessage(SablonService::EljarasJellegKerdes) != IDYES)
                Abort();
            // The branch is derived when both a case type and an archive item are given; otherwise
            // IFAgazatID keeps its value.
            if (vanUgytipus && !tetel.isNull() && tetel.toInt() != 0)
                quMaster->fieldByName(QStringLiteral("IFAgazatID"))->setValue(sv.IrattariJelAgazat(tetel));
        }))
        Abort();
}

void TfrmSablonFoszam::quMasterAfterScroll(Dataset &DataSet)
{
    TfrmBaseZimraIkt::quMasterAfterScroll(DataSet);
    irattariJelMutatas();
}

// Looks for the template's item in the open year list first and queries the database only if it is
// not there. With a window for 2024 and an item of 2021, no row matches, evben stays false, and
// the queried text becomes both placeholder and hint.
void TfrmSablonFoszam::irattariJelMutatas()
{
    // Cleared first, or the text of the template shown before would remain in the box.
    dblcIrattariJel->setPlaceholderText(QString());
    // Null when there is no current record; the conditions below test it before using it.
    const Field *tetel = quMaster->isActive() && !quMaster->isEmpty()
        ? quMaster->findField(QStringLiteral("IFIrattariJel"))
        : nullptr;
    QString szoveg;
    bool evben = false; // an item of the window's year: the list shows it
    if (tetel && !tetel->isNull() && quIrattariJel->isActive()) {
        const Field *id = quIrattariJel->fieldByName(QStringLiteral("ID"));
        // Rows are read by index and the loop stops at the first match. Comparing as 64-bit
        // integers makes the keys independent of the variants' own types.
        for (int r = 0, n = quIrattariJel->recordCount(); r < n && !evben; ++r) {
            if (id->valueAt(r).toLongLong() == tetel->value().toLongLong()) {
                szoveg = quIrattariJel->fieldByName(QStringLiteral("Megnevezes"))->valueAt(r).toString();
                evben = true;
            }
        }
    }
    if (tetel && !tetel->isNull() && !evben) {
        // If the query fails, szoveg stays empty and so do placeholder and hint.
        TryDatabase([&] { szoveg = SablonService(quMaster->database()).IrattariJelSzoveg(tetel->value()); });
        // an item of another year: its own text stands in the box
        dblcIrattariJel->setPlaceholderText(szoveg);
    }
    // Set on each path, so an empty text also removes the previous template's hint.
    dblcIrattariJel->setToolTip(szoveg);
}

void TfrmSablonFoszam::ActmakrocomboExecute()
{
    SablonAblak::MakroMezok(this, quMaster, DBETargy, "IFTargy");
}

// Takes the editor for the caret position and the field for the stored subject; both must refer to
// IFTargy.
void TfrmSablonFoszam::MakroBeszuras(const QString &makro)
{
    SablonAblak::MakroBeszuras(DBETargy, quMaster->fieldByName(QStringLiteral("IFTargy")), makro);
}

TfrmSablonFoszam *ShowSablonFoszamFrm(QObject *pOwner, int nUser, int ev, bool bOneFrm)
{
    return openRegister<TfrmSablonFoszam>(pOwner, nUser, bOneFrm, 0, ev);
}

// The year goes through to the constructor's last argument, so the picker's archive items match
// the caller's year.
int ShowSablonFoszamDlg(QObject *pOwner, int nUser, QVariant &value, int ev)
{
    return pickFromRegister<TfrmSablonFoszam>(pOwner, nUser, value, QString(), 0, ev);
}
