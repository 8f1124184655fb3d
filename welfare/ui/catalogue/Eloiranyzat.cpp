/*
 * Keeps yearly budgets per benefit kind and splits each into items per title, with a total of the
 * items. The current master row drives the rest: its kind selects the titles on offer, its key the
 * total, and its currency and own part are the defaults of a new item. Only the own part is
 * stored; the financed part in the spin boxes is computed from it and converted back when stepped,
 * with signals blocked to stop a loop. Checks run in ListBeforePost, and the budget's currency is
 * pushed on inside the transaction of the master's post.
 */
#include "welfare/ui/catalogue/Eloiranyzat.h"

#include "common/model/base/DBCommFunc.h"
#include "common/model/base/DataModule.h"
#include "common/model/base/NamedDataset.h"
#include "common/model/base/ProgramIdentity.h"
#include "common/ui/lists/ListWindowSupport.h"
#include "welfare/model/catalogue/EloiranyzatService.h"
#include "welfare/ui/catalogue/Jogcim2.h"
#include "platform/settings/SettingsKey.h"
#include "platform/ui/DBControls.h"
#include "ui_Eloiranyzat.h"
#include "ui_EloiranyzatTetel.h"

#include <QDate>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>

namespace {

const QString EloiranyzatPenznemKulcs = QStringLiteral("PenznemID");

} // namespace

TfrmEloiranyzat::TfrmEloiranyzat(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmBaseMasterDetailZimra(AOwner, nUser, nType, nFormStyle)
{
    setObjectName(QStringLiteral("frmEloiranyzat"));
    setWindowTitle(QStringLiteral("Éves keret rögzítése"));
    SetTag(12004);

    // --- appropriations ---
    quMaster->setSql(EloiranyzatService::MasterSql());
    quMaster->setUpdateTable(QStringLiteral("EllEloiranyzat"), {QStringLiteral("EloiranyzatID")});
    quMaster->setKeyFields({QStringLiteral("EloiranyzatID")});
    quMaster->addField(QStringLiteral("Ev"), FieldKind::Integer)
        .setDisplayLabel(QStringLiteral("Év"))
        .setRequired(true)
        .setOrigin(QStringLiteral("E.Ev"));
    quMaster->addField(QStringLiteral("EllFormaTeljesNev"), FieldKind::String, 143)
        .setDisplayLabel(QStringLiteral("Támogatás"))
        .setReadOnly(true)
        .setOrigin(QStringLiteral("F.EllFormaTeljesNev"));
    quMaster->addField(QStringLiteral("Osszeg"), FieldKind::Currency)
        .setDisplayLabel(QStringLiteral("Összeg"))
        .setRequired(true)
        .setDisplayFormat(QStringLiteral("#,##0.##"))
        .setEditFormat(QStringLiteral("###0.##"))
        .setOrigin(QStringLiteral("E.Osszeg"));
    quMaster->addField(QStringLiteral("RovidNev"), FieldKind::String, 10)
        .setDisplayLabel(QStringLiteral("Pénznem"))
        .setReadOnly(true)
        .setOrigin(QStringLiteral("P.RovidNev"));
    // Returns the field by reference so that a call can go on adding settings, as for EllFormaID.
    // The fields have no visible column but carry the keys and values that the lookups and the
    // code below read and write.
    const auto hiddenMaster = [this](const char *name, FieldKind kind, int size = 0) -> Field & {
        return quMaster->addField(QString::fromLatin1(name), kind, size).setVisible(false);
    };
    hiddenMaster("EloiranyzatID", FieldKind::Integer);
    hiddenMaster("EllFormaID", FieldKind::Integer).setRequired(true).setDisplayLabel(QStringLiteral("Támogatás"));
    hiddenMaster("PenznemID", FieldKind::Integer).setRequired(true).setDisplayLabel(QStringLiteral("Pénznem"));
    hiddenMaster("onresz", FieldKind::Float)
        .setRequired(true)
        .setDisplayLabel(QStringLiteral("Önrész"))
        .setDisplayFormat(QStringLiteral("# ##0.## %"));
    hiddenMaster("ModulID", FieldKind::Integer);
    hiddenMaster("RogzitoID", FieldKind::Integer);
    hiddenMaster("RogzitesDatuma", FieldKind::DateTime);
    quMasterDelete->setSql(QStringLiteral("DELETE FROM EllEloiranyzat WHERE EloiranyzatID=:EloiranyzatID"));

    // --- items ---
    const Dialect &dialect = Dialect::of(TDataModule1::adbOmniraName);
    quDetail->setSql(EloiranyzatService::DetailSql(dialect));
    quDetail->setUpdateTable(QStringLiteral("EllEloiranyzatTetel"), {QStringLiteral("TetelID")});
    quDetail->setKeyFields({QStringLiteral("TetelID")});
    // Folyositas 'R' gives 'Rendszeres' and any other value, NULL included, 'Egyszeri': a title X
    // with 'R' reads X / Rendszeres.
    quDetail->addField(QStringLiteral("JogcimTeljesNev"), FieldKind::String, 100)
        .setDisplayLabel(QStringLiteral("Jogcím"))
        .setReadOnly(true)
        .setOrigin(
            dialect.concat({QStringLiteral("J.Jogcim"), QStringLiteral("' / '"),
                            QStringLiteral("CASE J.Folyositas WHEN 'R' THEN 'Rendszeres' ELSE 'Egyszeri' END")}));
    quDetail->addField(QStringLiteral("Osszeg"), FieldKind::Currency)
        .setDisplayLabel(QStringLiteral("Összeg"))
        .setRequired(true)
        .setDisplayFormat(QStringLiteral("#,##0.##"))
        .setEditFormat(QStringLiteral("###0.##"))
        .setOrigin(QStringLiteral("T.Osszeg"));
    quDetail->addField(QStringLiteral("RovidNev"), FieldKind::String, 10)
        .setDisplayLabel(QStringLiteral("Pénznem"))
        .setReadOnly(true)
        .setOrigin(QStringLiteral("P.RovidNev"));
    const auto hiddenDetail = [this](const char *name, FieldKind kind, int size = 0) -> Field & {
        return quDetail->addField(QString::fromLatin1(name), kind, size).setVisible(false);
    };
    hiddenDetail("TetelID", FieldKind::Integer);
    hiddenDetail("EloiranyzatID", FieldKind::Integer);
    hiddenDetail("JogcimID", FieldKind::Integer).setRequired(true).setDisplayLabel(QStringLiteral("Jogcím"));
    hiddenDetail("PenznemID", FieldKind::Integer).setRequired(true).setDisplayLabel(QStringLiteral("Pénznem"));
    hiddenDetail("OnREsz", FieldKind::Float).setRequired(true).setDisplayLabel(QStringLiteral("Önrész"));
    hiddenDetail("RogzitoID", FieldKind::Integer);
    hiddenDetail("RogzitesDatuma", FieldKind::DateTime);
    quDetailDelete->setSql(QStringLiteral("DELETE FROM EllEloiranyzatTetel WHERE TetelID=:TetelID"));

    // --- lists ---
    const auto list = [this](const char *name, const QString &sql) {
        return NewNamedDataset(this, TDataModule1::adbOmniraName, name, sql);
    };
    qEllForma = list("qEllForma", EloiranyzatService::KindsSql());
    qJogcim = list("qJogcim", EloiranyzatService::TitlesSql(dialect));
    qPenznem = list("qPenznem", EloiranyzatService::CurrenciesSql());
    auto *dsEllForma = new DataSource(qEllForma, this);
    auto *dsJogcim = new DataSource(qJogcim, this);
    auto *dsPenznem = new DataSource(qPenznem, this);

    // The generated struct only gives access to the widgets. They belong to the page, so the
    // pointers copied to the members stay valid after this local struct is gone.
    Ui::TfrmEloiranyzat master;
    master.setupUi(pageMaster);
    TSEloiranyzat = master.TSEloiranyzat;
    edEv = master.edEv;
    edOsszeg = master.edOsszeg;
    edOnresz = master.edOnresz;
    lucbEllForma = master.lucbEllForma;
    lucbPenznem = master.lucbPenznem;
    udFinanszirozott = master.udFinanszirozott;
    bindControl(edEv, dsMaster, "Ev");
    bindControl(edOsszeg, dsMaster, "Osszeg");
    bindControl(edOnresz, dsMaster, "onresz");
    lucbEllForma->bindLookup(dsEllForma, QStringLiteral("EllFormaID"), QStringLiteral("EllFormaTeljesNev"), dsMaster,
                             QStringLiteral("EllFormaID"));
    lucbPenznem->bindLookup(dsPenznem, QStringLiteral("PenznemID"), QStringLiteral("RovidNev"), dsMaster,
                            QStringLiteral("PenznemID"));
    plMasterClient->setVisible(true);

    Ui::TfrmEloiranyzatTetel detail;
    detail.setupUi(pageDetail);
    TSTetel = detail.TSTetel;
    lucbJogcim = detail.lucbJogcim;
    lucbTetelPenznem = detail.lucbTetelPenznem;
    edTetelOsszeg = detail.edTetelOsszeg;
    edTetelOnresz = detail.edTetelOnresz;
    udTetelFinanszirozott = detail.udTetelFinanszirozott;
    btnJogcim = detail.btnJogcim;
    lbOsszesen = detail.lbOsszesen;
    bindControl(edTetelOsszeg, dsDetail, "Osszeg");
    bindControl(edTetelOnresz, dsDetail, "OnREsz");
    lucbJogcim->bindLookup(dsJogcim, QStringLiteral("JogcimID"), QStringLiteral("JogcimTeljesNev"), dsDetail,
                           QStringLiteral("JogcimID"));
    lucbTetelPenznem->bindLookup(dsPenznem, QStringLiteral("PenznemID"), QStringLiteral("RovidNev"), dsDetail,
                                 QStringLiteral("PenznemID"));
    // An item's currency is not a choice: ListNewRecord takes it from the budget.
    lucbTetelPenznem->setEnabled(false);
    plDetailClient->setVisible(true);

    // The financed parts: read-only numbers stepped by their arrows.
    for (QSpinBox *box : {udFinanszirozott, udTetelFinanszirozott}) {
        // The inner line edit is locked rather than the box, because a read-only QSpinBox would
        // not step by its arrows either. The boxes start disabled; updateEditControls enables each
        // while its dataset is being edited.
        box->findChild<QLineEdit *>()->setReadOnly(true);
        box->setEnabled(false);
    }
    // Two directions meet here: a changed own part refreshes the financed number, and a stepped
    // number writes the own part back. showFinanszirozott blocks the box's signals so that the
    // first does not set off the second.
    connect(edOnresz, &QLineEdit::textChanged, this, [this] { showFinanszirozott(quMaster, udFinanszirozott); });
    connect(edTetelOnresz, &QLineEdit::textChanged, this,
            [this] { showFinanszirozott(quDetail, udTetelFinanszirozott); });
    connect(udFinanszirozott, &QSpinBox::valueChanged, this,
            [this](int v) { finanszirozottStepped(quMaster, udFinanszirozott, v); });
    connect(udTetelFinanszirozott, &QSpinBox::valueChanged, this,
            [this](int v) { finanszirozottStepped(quDetail, udTetelFinanszirozott, v); });
    edOnresz->installEventFilter(this);
    edTetelOnresz->installEventFilter(this);

    aJogcim = ActionList1->addAction(QStringLiteral("aJogcim"), QStringLiteral("..."));
    aJogcim->setToolTip(QStringLiteral("Jogcím kiválasztás"));
    btnJogcim->setDefaultAction(aJogcim);
    connect(aJogcim, &QAction::triggered, this, [this] { JogcimExecute(); });
    ActionList1->setOnUpdate(aJogcim, [this](QAction *a) { a->setEnabled(quDetail->isEditing()); });
}

void TfrmEloiranyzat::FormCreate(QObject *Sender)
{
    TfrmBaseMasterDetailZimra::FormCreate(Sender);
    Modul = programIdentity().ProgramType;
    SetCanDeleteDetail(CanModifyDetail());
    SetColumnsAutoSort(true);
    SetMasterSort(1);
    SetDetailSort(1);
    // Each parameter is set before its query opens: first the kinds and currencies, so the combos
    // have rows to show, then the budgets themselves.
    qEllForma->setParam(QStringLiteral("MODULID"), Modul);
    openList(qEllForma);
    openList(qPenznem);
    lucbEllForma->refreshList();
    lucbPenznem->refreshList();
    lucbTetelPenznem->refreshList();
    quMaster->setParam(QStringLiteral("MODULID"), Modul);
    RefreshMasterAndDetail();
    // Titles and total depend on the current budget, so they follow the refresh that loads it.
    refreshJogcimList();
    RefreshOsszesen();
    updateEditControls();
}

void TfrmEloiranyzat::openList(Dataset *list)
{
    ListaUjraolvasas(*this, list);
}

int TfrmEloiranyzat::currentEloiranyzat() const
{
    // Gives 0 when there is no current budget or its key is null; RefreshOsszesen asks the
    // database only for a key above 0.
    if (!quMaster->isActive() || quMaster->isEmpty())
        return 0;
    const Field *f = quMaster->findField(QStringLiteral("EloiranyzatID"));
    return f && !f->isNull() ? f->asInteger() : 0;
}

void TfrmEloiranyzat::refreshJogcimList()
{
    // A closed list or a null kind sends -1, so the kind of the previous budget does not stay in
    // the parameter. The combo is refreshed after the query, since its rows come from there.
    const Field *kind = quMaster->isActive() ? quMaster->findField(QStringLiteral("EllFormaID")) : nullptr;
    qJogcim->setParam(QStringLiteral("EllFormaID"), kind && !kind->isNull() ? kind->asInteger() : -1);
    openList(qJogcim);
    lucbJogcim->refreshList();
}

void TfrmEloiranyzat::RefreshOsszesen()
{
    const int id = currentEloiranyzat();
    // The sum keeps its starting value when there is no budget, and the label is written either
    // way, so an old total does not remain.
    Currency sum;
    if (id > 0) {
        TryDatabase([&] { sum = EloiranyzatService(quMaster->database()).ItemsSum(id); });
    }
    lbOsszesen->setText(EloiranyzatService::OsszesenText(sum));
}

void TfrmEloiranyzat::RefreshAfterDeleteDetail()
{
    TfrmBaseMasterDetailZimra::RefreshAfterDeleteDetail();
    RefreshOsszesen();
}

void TfrmEloiranyzat::ListAfterScroll(ListPane &pane)
{
    TfrmBaseMasterDetailZimra::ListAfterScroll(pane);
    if (&pane == masterPane()) {
        refreshJogcimList();
        RefreshOsszesen();
    }
    // Both boxes are updated whichever list moved, because another budget also brings other items.
    showFinanszirozott(quMaster, udFinanszirozott);
    showFinanszirozott(quDetail, udTetelFinanszirozott);
}

int TfrmEloiranyzat::rememberedPenznem() const
{
    // Falls back to 1 when no currency has been stored yet.
    return SettingsKey::program(programRegistryKeyName()).readInteger(GetRegSectionName(), EloiranyzatPenznemKulcs, 1);
}

void TfrmEloiranyzat::rememberPenznem(int penznemID) const
{
    SettingsKey key = SettingsKey::program(programRegistryKeyName());
    key.writeInteger(GetRegSectionName(), EloiranyzatPenznemKulcs, penznemID);
    key.sync();
}

void TfrmEloiranyzat::ListNewRecord(ListPane &pane)
{
    TfrmBaseMasterDetailZimra::ListNewRecord(pane);
    if (&pane == masterPane()) {
        // A new budget starts with the current year, the last posted currency and an own part of
        // 100.
        quMaster->fieldByName(QStringLiteral("Ev"))->setValue(QDate::currentDate().year());
        quMaster->fieldByName(QStringLiteral("PenznemID"))->setValue(rememberedPenznem());
        quMaster->fieldByName(QStringLiteral("onresz"))->setValue(100);
        // The list shows the rows of the program type: a new row gets it.
        quMaster->fieldByName(QStringLiteral("ModulID"))->setValue(Modul);
        showFinanszirozott(quMaster, udFinanszirozott);
        return;
    }
    if (&pane != detailPane())
        return;
    // The item is bound to the current budget and starts with its currency and own part: an onresz
    // of 80 gives OnREsz 80. The copy is made once, when the row is added.
    quDetail->fieldByName(QStringLiteral("EloiranyzatID"))->setValue(currentEloiranyzat());
    quDetail->fieldByName(QStringLiteral("PenznemID"))
        ->setValue(quMaster->fieldByName(QStringLiteral("PenznemID"))->value());
    quDetail->fieldByName(QStringLiteral("OnREsz"))->setValue(quMaster->fieldByName(QStringLiteral("onresz"))->value());
    showFinanszirozott(quDetail, udTetelFinanszirozott);
}

void TfrmEloiranyzat::ListBeforePost(ListPane &pane)
{
    TfrmBaseMasterDetailZimra::ListBeforePost(pane);
    if (&pane == masterPane()) {
        const EloiranyzatService service(quMaster->database());
        // A new row passes a null key and an edited row its own, which lets the check leave the
        // edited row out.
        const QVariant key = quMaster->state() == DatasetState::Insert
            ? QVariant()
            : quMaster->fieldByName(QStringLiteral("EloiranyzatID"))->value();
        // Year and kind identify a budget: a second one for 2024 and the same kind is refused even
        // in another currency, as the currency is not part of the check.
        if (service.EloiranyzatExists(key, quMaster->fieldByName(QStringLiteral("Ev"))->asInteger(),
                                      quMaster->fieldByName(QStringLiteral("EllFormaID"))->asInteger())) {
            ShowWarningMessage(QStringLiteral("A megadott adat már rögzítve lett!"));
            Abort();
        }
        return;
    }
    if (&pane != detailPane())
        return;
    Field *osszeg = quDetail->fieldByName(QStringLiteral("Osszeg"));
    // Zero passes; only an amount below it is refused.
    if (osszeg->asCurrency() < Currency()) {
        ShowErrorMessage(QStringLiteral("A(z) \"%1\" mező tartalma érvénytelen!\r\rAz érték nem lehet kisebb, mint %2.")
                             .arg(osszeg->displayLabel(), QStringLiteral("0")));
        FocusField(osszeg);
        Abort();
    }
    const EloiranyzatService service(quDetail->database());
    const int eloiranyzat = currentEloiranyzat();
    const QVariant key = quDetail->state() == DatasetState::Insert
        ? QVariant()
        : quDetail->fieldByName(QStringLiteral("TetelID"))->value();
    // A title may occur once in a budget; the key again keeps an edited item from clashing with
    // itself.
    if (service.TetelExists(key, eloiranyzat, quDetail->fieldByName(QStringLiteral("JogcimID"))->asInteger())) {
        ShowWarningMessage(QStringLiteral("A megadott adat már rögzítve lett!"));
        Abort();
    }
    // The item's amount comes from the edit, and the key keeps its saved amount out of the others'
    // sum. With 60 in other items and a budget of 100, raising an item from 30 to 50 makes 110 and
    // is refused. Counting the saved 30 as well would refuse even a cut to 20.
    if (EloiranyzatService::Tulosztott(service.OtherItemsSum(eloiranyzat, key), osszeg->asCurrency(),
                                       quMaster->fieldByName(QStringLiteral("Osszeg"))->asCurrency())) {
        ShowErrorMessage(QStringLiteral("A jogcimek összege több mint, az ellátás összege!"));
        Abort();
    }
}

// The currency of an item cannot be edited in this window, so a changed budget currency is handed
// on by PushCurrency, in the same transaction as the post. A null key is skipped.
void TfrmEloiranyzat::MasterPostInTransaction()
{
    TfrmBaseMasterDetailZimra::MasterPostInTransaction();
    const Field *key = quMaster->findField(QStringLiteral("EloiranyzatID"));
    if (key && !key->isNull())
        EloiranyzatService(quMaster->database())
            .PushCurrency(key->asInteger(), quMaster->fieldByName(QStringLiteral("PenznemID"))->asInteger());
}

void TfrmEloiranyzat::ListAfterPost(ListPane &pane)
{
    const bool master = &pane == masterPane();
    // Read before the base handler runs, so the remembered currency is that of the posted row even
    // if the handler moves or reloads the list.
    const int penznem = master ? quMaster->fieldByName(QStringLiteral("PenznemID"))->asInteger() : 0;
    TfrmBaseMasterDetailZimra::ListAfterPost(pane);
    if (master) {
        rememberPenznem(penznem);
        // The post may have changed the kind, and with it the titles on offer.
        refreshJogcimList();
    }
    RefreshOsszesen();
}

void TfrmEloiranyzat::ListStateChange(ListPane &pane)
{
    TfrmBaseMasterDetailZimra::ListStateChange(pane);
    updateEditControls();
}

void TfrmEloiranyzat::updateEditControls()
{
    udFinanszirozott->setEnabled(quMaster->isEditing());
    udTetelFinanszirozott->setEnabled(quDetail->isEditing());
    lucbTetelPenznem->setEnabled(false);
    aJogcim->setEnabled(quDetail->isEditing());
}

void TfrmEloiranyzat::showFinanszirozott(Dataset *ds, QSpinBox *box)
{
    // The field is spelt differently in the two datasets, so the dataset decides the name. An
    // empty dataset still counts while its first row is being added; without any row,
    // FinanszirozottResz gets an empty variant.
    const Field *f = ds->isActive() && (ds->isEditing() || !ds->isEmpty())
        ? ds->findField(ds == quMaster ? QStringLiteral("onresz") : QStringLiteral("OnREsz"))
        : nullptr;
    const double value = EloiranyzatService::FinanszirozottResz(f && !f->isNull() ? f->value() : QVariant());
    // Without the blocker, setting the box would call finanszirozottStepped, and during editing
    // the rounded number would overwrite the own part: a financed part of 33.4 shows as 33, and
    // the .4 would be lost just by displaying it.
    const QSignalBlocker block(box);
    box->setValue(qRound(value));
}

void TfrmEloiranyzat::finanszirozottStepped(Dataset *ds, QSpinBox *box, int value)
{
    if (!ds->isEditing())
        return;
    Field *f = ds->fieldByName(ds == quMaster ? QStringLiteral("onresz") : QStringLiteral("OnREsz"));
    // The number is stored as an own part, then the box is set again from the field, so it shows
    // what the field really holds.
    f->setValue(EloiranyzatService::OnreszFinanszirozottbol(value));
    showFinanszirozott(ds, box);
}

bool TfrmEloiranyzat::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == edOnresz || watched == edTetelOnresz) && event->type() == QEvent::FocusIn) {
        auto *edit = static_cast<QLineEdit *>(watched);
        // Selecting at once could be undone by the mouse press that brought the focus; the zero
        // timer runs after that event has been handled. With edit as its context, the call is
        // dropped if the edit is destroyed first.
        QTimer::singleShot(0, edit, [edit] { edit->selectAll(); });
    }
    return TfrmBaseMasterDetailZimra::eventFilter(watched, event);
}

void TfrmEloiranyzat::JogcimExecute()
{
    if (!quDetail->isEditing())
        return;
    const Field *kind = quMaster->fieldByName(QStringLiteral("EllFormaID"));
    const Field *title = quDetail->fieldByName(QStringLiteral("JogcimID"));
    // A kind or title not yet chosen is passed as 0. Of the two variables only the title is taken
    // over afterwards.
    QVariant ellForma = kind->isNull() ? QVariant(0) : QVariant(kind->asInteger());
    QVariant jogcim = title->isNull() ? QVariant(0) : QVariant(title->asInteger());
    // Editing is tested again because the item's state may have changed while the dialog was open.
    if (ShowJogcim2Dlg(this, UserID(), ellForma, jogcim) == IDOK && quDetail->isEditing())
        quDetail->fieldByName(QStringLiteral("JogcimID"))->setValue(jogcim);
    // The list is reloaded after a cancel too, so titles changed in the meantime appear in the
    // combo.
    refreshJogcimList();
}

TfrmEloiranyzat *ShowEloiranyzatFrm(QObject *pOwner, int nUser, bool bOneFrm)
{
    return openRegister<TfrmEloiranyzat>(pOwner, nUser, bOneFrm);
}
