/*
 * Master-detail window with the benefit kinds (EllForma) as master, their legal titles (EllJogcim)
 * as detail and the title's amounts in an embedded frame. The constructor builds datasets,
 * bindings and actions; FormCreate adapts them to the program type in Modul, opens the lookups and
 * then the lists. After that scrolling drives the window: kindBecameCurrent and titleBecameCurrent
 * set lookups, visibility and rights for the current row, and titleEditState follows the dataset
 * state. A save is checked in ListBeforePost, and ListAfterPost stores what lies outside the
 * title's own row.
 */
#include "welfare/ui/catalogue/Jogcim2.h"

#include "common/model/base/DBCommFunc.h"
#include "common/model/base/DataModule.h"
#include "common/model/base/ProgramIdentity.h"
#include "common/model/base/UserIds.h"
#include "common/ui/lists/ListWindowSupport.h"
#include "welfare/model/catalogue/JogcimService.h"
#include "welfare/model/catalogue/KedvOsszegService.h"
#include "welfare/ui/catalogue/TamogatasOsszeg.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "ui_Jogcim2.h"
#include "ui_Jogcim2Jogcim.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

namespace {

// A fixed (ID, NEV) list.
void fillFixedList(Dataset &list, const QList<QPair<int, QString>> &rows)
{
    // The list has no SQL and lives in memory, so its fields must be defined before createDataSet
    // builds it. The final first() takes the cursor back from the last row inserted.
    list.addField(QStringLiteral("ID"), FieldKind::Integer);
    list.addField(QStringLiteral("NEV"), FieldKind::String, 60);
    list.createDataSet();
    list.emptyDataSet();
    for (const auto &[id, name] : rows)
        TDataModule1::InsClientDataSet(list, {id, name});
    list.first();
}

void bindLookup(DBLookupComboBox *box, DataSource *list, const QString &keyField, const QString &listField,
                DataSource *source, const QString &field)
{
    box->bindLookup(list, keyField, listField, source, field);
}

// A missing field and a NULL both give nullopt, which keeps "no amount" apart from an amount of 0
// in the limit check and in the amount text.
std::optional<Currency> moneyOf(const Field *f)
{
    if (!f || f->isNull())
        return std::nullopt;
    return f->asCurrency();
}

// Used when no SzazalekPrompt is set. value changes only on OK, so a cancelled dialog returns
// false and leaves the caller's text alone; OK on an empty field returns true with an empty text,
// which is an answer of its own.
bool defaultSzazalekPrompt(QWidget *parent, const QString &title, const QString &label, QString &value)
{
    bool ok = false;
    const QString text = QInputDialog::getText(parent, title, label, QLineEdit::Normal, value, &ok);
    if (ok)
        value = text;
    return ok;
}

} // namespace

// preselected is the EllFormaID to start on, 0 for none. FormCreate needs it after the kinds have
// been read, so it is kept in ElozoEllForma.
TfrmJogcim2::TfrmJogcim2(QObject *AOwner, int nUser, int nType, int nFormStyle, int preselected)
    : TfrmBaseMasterDetailZimra(AOwner, nUser, nType, nFormStyle),
      ElozoEllForma(preselected)
{
    createJogcim2Design();
}

void TfrmJogcim2::createJogcim2Design()
{
    setObjectName(QStringLiteral("frmJogcim2"));
    setWindowTitle(QStringLiteral("Támogatás / jogcím"));
    SetTag(12001);

    // --- the kinds ---
    quMaster->setSql(JogcimService::KindListSql(UserID() == ServiceUserID));
    quMaster->setUpdateTable(QStringLiteral("EllForma"), {QStringLiteral("EllFormaID")});
    quMaster->setKeyFields({QStringLiteral("EllFormaID")});
    quMaster->addField(QStringLiteral("EllForma"), FieldKind::String, 128)
        .setDisplayLabel(QStringLiteral("Ellátás neve"))
        .setRequired(true)
        .setOrigin(QStringLiteral("F.EllForma"));
    // The readable payment mode for the list. The one-letter code behind it, P or T, is the hidden
    // field Fizetes further down.
    quMaster->addField(QStringLiteral("FizetesText"), FieldKind::String, 20)
        .setDisplayLabel(QStringLiteral("Kifizetés módja"))
        .setOrigin(QStringLiteral("F.Fizetes"));
    quMaster->addField(QStringLiteral("Rovidnev"), FieldKind::String, 10)
        .setDisplayLabel(QStringLiteral("Rövidített név"))
        .setOrigin(QStringLiteral("F.Rovidnev"));
    // Fields added through this helper do not appear in the list, but the edit page and the checks
    // before saving work on them. Removing one therefore breaks a binding or a fieldByName call
    // and not just a column.
    const auto hiddenKind = [this](const char *name, FieldKind kind, int size = 0) -> Field & {
        return quMaster->addField(QString::fromLatin1(name), kind, size).setVisible(false);
    };
    hiddenKind("EllFormaID", FieldKind::Integer);
    hiddenKind("Fizetes", FieldKind::String, 1).setDisplayLabel(QStringLiteral("Kifizetés módja"));
    hiddenKind("Aktiv", FieldKind::Boolean).setDisplayLabel(QStringLiteral("Aktív"));
    hiddenKind("DBTipus", FieldKind::Integer);
    hiddenKind("FelvizsgalatIdoszakeve", FieldKind::Integer)
        .setDisplayLabel(QStringLiteral("Felülvizsgálat időszaka (év)"));
    hiddenKind("PTRELLATAS_TIPUS", FieldKind::String, 5).setReadOnly(true);
    hiddenKind("Jogosultsag", FieldKind::Boolean);
    hiddenKind("JovSzamolas", FieldKind::Integer);
    hiddenKind("SzamolasTip", FieldKind::Integer);
    hiddenKind("CsaladKizaras", FieldKind::Boolean);
    hiddenKind("HaztKizaras", FieldKind::Boolean);
    hiddenKind("HaztartasKotelezo", FieldKind::Boolean);
    hiddenKind("FolyositasDisplay", FieldKind::Boolean);
    hiddenKind("Aktivkoruellatas", FieldKind::Boolean);
    hiddenKind("Szuneteltetheto", FieldKind::Boolean);
    hiddenKind("EllFormaTeljesNev", FieldKind::String, 143).setReadOnly(true);
    hiddenKind("ModulID", FieldKind::Integer);

    // --- the titles ---
    const Dialect &dialect = Dialect::of(TDataModule1::adbOmniraName);
    quDetail->setSql(JogcimService::TitleListSql(dialect));
    // The day is set once, when the window is built; later refreshes of the titles in this class
    // reuse it.
    quDetail->setParam(QStringLiteral("MAINAP"), JogcimService::MaiNap(dialect, QDate::currentDate()));
    quDetail->setUpdateTable(QStringLiteral("EllJogcim"), {QStringLiteral("JogcimID")});
    quDetail->setKeyFields({QStringLiteral("JogcimID")});
    quDetail->addField(QStringLiteral("Jogcim"), FieldKind::String, 80)
        .setDisplayLabel(QStringLiteral("Jogcím"))
        .setRequired(true)
        .setOrigin(QStringLiteral("J.Jogcim"));
    quDetail->addField(QStringLiteral("FolyositasText"), FieldKind::String, 20)
        .setDisplayLabel(QStringLiteral("Folyósítás"))
        .setOrigin(QStringLiteral("J.Folyositas"));
    quDetail->addField(QStringLiteral("Aktiv"), FieldKind::Boolean)
        .setDisplayLabel(QStringLiteral("Aktív"))
        .setDisplayValues(QStringLiteral("Igen;Nem"))
        .setOrigin(QStringLiteral("J.Aktiv"));
    quDetail->addCalcField(QStringLiteral("AktualisOsszeg"), FieldKind::String, 40)
        .setDisplayLabel(QStringLiteral("Aktuális összeg"));
    // Worked out in the SQL as 1 when the title has a PTellKodID and 0 when it has none.
    // kindBecameCurrent decides for each kind whether the column is shown.
    quDetail->addField(QStringLiteral("PTellParositva"), FieldKind::Boolean)
        .setDisplayLabel(QStringLiteral("PTEL-el párosítva"))
        .setDisplayValues(QStringLiteral("Igen;Nem"))
        .setOrigin(QStringLiteral("CASE WHEN J.PTellKodID IS NULL THEN 0 ELSE 1 END"));
    const auto hiddenTitle = [this](const char *name, FieldKind kind, int size = 0) -> Field & {
        return quDetail->addField(QString::fromLatin1(name), kind, size).setVisible(false);
    };
    hiddenTitle("JogcimID", FieldKind::Integer);
    hiddenTitle("EllFormaID", FieldKind::Integer);
    hiddenTitle("Folyositas", FieldKind::String, 1).setRequired(true).setDisplayLabel(QStringLiteral("Folyósítás"));
    hiddenTitle("SzamolasModID", FieldKind::Integer).setRequired(true).setDisplayLabel(QStringLiteral("Számolásmód"));
    hiddenTitle("SajatJogcim", FieldKind::Boolean);
    hiddenTitle("Futamido_ev", FieldKind::Integer).setDisplayLabel(QStringLiteral("Lejárat: év hozzáadása"));
    hiddenTitle("Futamido_nap", FieldKind::Integer);
    hiddenTitle("Kerekites", FieldKind::Boolean);
    hiddenTitle("Visszafizetendo", FieldKind::Boolean);
    hiddenTitle("Ellkeres", FieldKind::Boolean);
    hiddenTitle("DBTipus", FieldKind::Integer);
    hiddenTitle("PTellKodID", FieldKind::Integer);
    hiddenTitle("JogcimDetails", FieldKind::String, 8000);
    hiddenTitle("MinOsszeg", FieldKind::Currency)
        .setDisplayLabel(QStringLiteral("Minimum alapösszeg"))
        .setDisplayFormat(QStringLiteral("#,##0.##"))
        .setEditFormat(QStringLiteral("###0.##"));
    hiddenTitle("MaxOsszeg", FieldKind::Currency)
        .setDisplayLabel(QStringLiteral("Maximum alapösszeg"))
        .setDisplayFormat(QStringLiteral("#,##0.##"))
        .setEditFormat(QStringLiteral("###0.##"));
    hiddenTitle("MinSzazalek", FieldKind::Float);
    hiddenTitle("MaxSzazalek", FieldKind::Float);
    hiddenTitle("OktKezdete", FieldKind::Date);
    hiddenTitle("OktVege", FieldKind::Date);
    hiddenTitle("DEC31IG", FieldKind::Boolean);
    hiddenTitle("MaxHonap", FieldKind::Integer);
    hiddenTitle("GenOsszeg12", FieldKind::Boolean);
    hiddenTitle("AktOsszeg", FieldKind::Currency);
    hiddenTitle("AktPenznem", FieldKind::String, 10);
    hiddenTitle("RogzitoID", FieldKind::Integer);
    hiddenTitle("RogzitesDatuma", FieldKind::DateTime);
    // Joins the hidden AktOsszeg and AktPenznem into the text of the AktualisOsszeg column. A NULL
    // amount is passed on as nullopt and a missing currency field as an empty text, so the service
    // decides how a title without an amount looks.
    quDetail->onCalcFields = [](Dataset &ds) {
        const Field *penznem = ds.findField(QStringLiteral("AktPenznem"));
        ds.fieldByName(QStringLiteral("AktualisOsszeg"))
            ->setValue(JogcimService::AktualisOsszegText(moneyOf(ds.findField(QStringLiteral("AktOsszeg"))),
                                                         penznem ? penznem->asString() : QString()));
    };
    quDetailDelete->setSql(QStringLiteral("DELETE FROM EllJogcim WHERE JogcimID=:JogcimID"));

    // --- lists ---
    const auto list = [this](const char *name) {
        // The window is the parent of each helper dataset and frees it on its own destruction.
        auto *ds = new Dataset(this);
        ds->setObjectName(QString::fromLatin1(name));
        return ds;
    };
    qSzamolasMod = list("qSzamolasMod");
    qSzamolasMod->setConnectionName(TDataModule1::adbOmniraName);
    qSzamolasMod->setSql(
        QStringLiteral("SELECT SzamolasModID, SzamolasMod FROM EllSzamolasMod WHERE Aktiv = 1 ORDER BY SzamolasMod"));
    qPTellKod = list("qPTellKod");
    qPTellKod->setConnectionName(TDataModule1::adbOmniraName);
    // The list cannot be opened yet: its SzotarTipus depends on the current kind, and
    // kindBecameCurrent sets it and opens the query.
    qPTellKod->setSql(QStringLiteral("SELECT ID, Ertek FROM PTell_Kodtabla WHERE SzotarTipus = :SzotarTipus "
                                     "ORDER BY Ertek"));
    // This list and the next have no SQL. FormCreate fills them from fixed rows, since the choice
    // of methods depends on the program type.
    qJovSzamolas = list("qJovSzamolas");
    qAlapOsszegMod = list("qAlapOsszegMod");
    auto *dsSzamolasMod = new DataSource(qSzamolasMod, this);
    auto *dsPTellKod = new DataSource(qPTellKod, this);
    auto *dsJovSzamolas = new DataSource(qJovSzamolas, this);
    auto *dsAlapOsszegMod = new DataSource(qAlapOsszegMod, this);

    // --- the kind page ---
    Ui::TfrmJogcim2 kind;
    // The Ui object is only a local helper. setupUi makes the widgets children of pageMaster, so
    // they outlive it, and the pointers copied below are the ones the rest of the class uses. A
    // new control on the form needs its own copy line. The title pages further down work the same
    // way.
    kind.setupUi(pageMaster);
    TSEllatas = kind.TSEllatas;
    edEllForma = kind.edEllForma;
    edRovidnev = kind.edRovidnev;
    edFelvizsgalat = kind.edFelvizsgalat;
    edPTR = kind.edPTR;
    cbFizetes = kind.cbFizetes;
    lbJovSzamolas = kind.lbJovSzamolas;
    lucbJovSzamolas = kind.lucbJovSzamolas;
    lucbSzamolasTip = kind.lucbSzamolasTip;
    cbAktiv = kind.cbAktiv;
    cbJogosultsag = kind.cbJogosultsag;
    cbHaztartasKotelezo = kind.cbHaztartasKotelezo;
    cbHaztKizaras = kind.cbHaztKizaras;
    cbCsaladKizaras = kind.cbCsaladKizaras;
    cbInaktiv = kind.cbInaktiv;
    btnArchival = kind.btnArchival;
    edPTR->setReadOnly(true);
    // The second argument is the code kept in the field, the first only its caption, so a caption
    // can be reworded without touching saved rows.
    cbFizetes->addItem(QStringLiteral("Pénzben"), QStringLiteral("P"));
    cbFizetes->addItem(QStringLiteral("Természetben"), QStringLiteral("T"));
    BindDataFields(pageMaster, dsMaster);
    bindLookup(lucbJovSzamolas, dsJovSzamolas, QStringLiteral("ID"), QStringLiteral("NEV"), dsMaster,
               QStringLiteral("JovSzamolas"));
    bindLookup(lucbSzamolasTip, dsAlapOsszegMod, QStringLiteral("ID"), QStringLiteral("NEV"), dsMaster,
               QStringLiteral("SzamolasTip"));
    plMasterClient->setVisible(true);

    // --- the title pages ---
    Ui::TfrmJogcim2Jogcim title;
    title.setupUi(pageDetail);
    TSJogcim = title.TSJogcim;
    TSOsszeg = title.TSOsszeg;
    TSOktatas = title.TSOktatas;
    lbJogcim = title.lbJogcim;
    lbFolyositas = title.lbFolyositas;
    lbFutamidoEv = title.lbFutamidoEv;
    lbFutamidoNap = title.lbFutamidoNap;
    lbMinOsszeg = title.lbMinOsszeg;
    lbMaxOsszeg = title.lbMaxOsszeg;
    lbPTellKod = title.lbPTellKod;
    lbMaxHonap = title.lbMaxHonap;
    edJogcim = title.edJogcim;
    edFutamidoEv = title.edFutamidoEv;
    edFutamidoNap = title.edFutamidoNap;
    edMinOsszeg = title.edMinOsszeg;
    edMaxOsszeg = title.edMaxOsszeg;
    edMaxHonap = title.edMaxHonap;
    cbFolyositas = title.cbFolyositas;
    lucbSzamolasMod = title.lucbSzamolasMod;
    lucbPTellKod = title.lucbPTellKod;
    btnMinSzazalek = title.btnMinSzazalek;
    btnMaxSzazalek = title.btnMaxSzazalek;
    cbJogcimAktiv = title.cbJogcimAktiv;
    cbKerekites = title.cbKerekites;
    cbVisszafizetendo = title.cbVisszafizetendo;
    cbEllkeres = title.cbEllkeres;
    cbGenOsszeg12 = title.cbGenOsszeg12;
    cbDEC31IG = title.cbDEC31IG;
    cbSzunEtk = title.cbSzunEtk;
    meJogcimDetails = title.meJogcimDetails;
    dtOktKezdete = title.dtOktKezdete;
    dtOktVege = title.dtOktVege;
    cbFolyositas->addItem(QStringLiteral("Egyszeri"), QStringLiteral("E"));
    cbFolyositas->addItem(QStringLiteral("Rendszeres"), QStringLiteral("R"));
    BindDataFields(pageDetail, dsDetail);
    bindLookup(lucbSzamolasMod, dsSzamolasMod, QStringLiteral("SzamolasModID"), QStringLiteral("SzamolasMod"), dsDetail,
               QStringLiteral("SzamolasModID"));
    bindLookup(lucbPTellKod, dsPTellKod, QStringLiteral("ID"), QStringLiteral("Ertek"), dsDetail,
               QStringLiteral("PTellKodID"));
    frameTamogatasOsszeg = new TframeTamogatasOsszeg(TSOsszeg);
    frameTamogatasOsszeg->setObjectName(QStringLiteral("frameTamogatasOsszeg"));
    if (auto *grid = qobject_cast<QGridLayout *>(TSOsszeg->layout())) {
        grid->addWidget(frameTamogatasOsszeg, 0, 0);
        grid->setRowStretch(0, 1);
    }
    plDetailClient->setVisible(true);
    // Key releases in this field go through eventFilter, which cuts a number of years that is too
    // large while the user is still typing.
    edFutamidoEv->installEventFilter(this);

    // --- actions ---
    aArchival = ActionList1->addAction(QStringLiteral("aArchival"), QStringLiteral("Archiválás"));
    aArchival->setToolTip(QStringLiteral("Fizikailag nem törli az adatokat, egy megjelölt helyre teszi az "
                                         "archívumba, így a program ablakaiban már nem jön fel többé."));
    aArchival->setStatusTip(aArchival->toolTip());
    connect(btnArchival, &QPushButton::clicked, aArchival, &QAction::trigger);
    connect(aArchival, &QAction::triggered, this, [this] { ArchivalExecute(); });
    // The action is available only while the kinds are being browsed and only for a kind that
    // Archivalhato accepts. btnArchival is tied to the action just by its clicked signal and does
    // not follow its state, so the handler copies it. The two percentage buttons take their action
    // through setDefaultAction and need no such copy.
    ActionList1->setOnUpdate(aArchival, [this](QAction *a) {
        a->setEnabled(quMaster->state() == DatasetState::Browse && currentKind() > 0
                      && EllFormaSzabaly::Archivalhato(currentKind()));
        btnArchival->setEnabled(a->isEnabled());
    });
    aMinSzazalek = ActionList1->addAction(QStringLiteral("aMinSzazalek"), QStringLiteral("%"));
    aMaxSzazalek = ActionList1->addAction(QStringLiteral("aMaxSzazalek"), QStringLiteral("%"));
    btnMinSzazalek->setDefaultAction(aMinSzazalek);
    btnMaxSzazalek->setDefaultAction(aMaxSzazalek);
    connect(aMinSzazalek, &QAction::triggered, this, [this] { SzazalekExecute(false); });
    connect(aMaxSzazalek, &QAction::triggered, this, [this] { SzazalekExecute(true); });
    for (QAction *a : {aMinSzazalek, aMaxSzazalek})
        ActionList1->setOnUpdate(a, [this](QAction *act) { act->setEnabled(quDetail->isEditing()); });
    aSpecialisAdatok = ActionList1->addAction(QStringLiteral("aSpecialisAdatok"), QStringLiteral("Speciális adatok"));
    popupDetail->addAction(aSpecialisAdatok);
    connect(aSpecialisAdatok, &QAction::triggered, this, [this] {
        // The title list may be closed, so the field is looked up only while the dataset is
        // active; without it the message shows the kind alone.
        const Field *jogcim = quDetail->isActive() ? quDetail->findField(QStringLiteral("JogcimID")) : nullptr;
        ShowInformationMessage(QStringLiteral("ellformaid:") + QString::number(currentKind())
                               + QStringLiteral("  jogcimid:") + (jogcim ? jogcim->asString() : QString()));
    });
    connect(cbInaktiv, &QCheckBox::toggled, this, [this](bool on) {
        quMaster->setParam(QStringLiteral("INAKTIV"), on ? 1 : 0);
        RefreshMaster();
    });
}

void TfrmJogcim2::FormCreate(QObject *Sender)
{
    TfrmBaseMasterDetailZimra::FormCreate(Sender);
    Modul = programIdentity().ProgramType;
    // 1. The base-amount methods (the formula only in the welfare program) and the bases.
    QList<QPair<int, QString>> methods{{0, QStringLiteral("Kézzel beírt fix alapösszeg")}};
    // Program type 14 gets the methods 0, 1 and 2, any other type 0 and 2. The number is what is
    // stored in SzamolasTip, so 2 must keep its value even where 1 is not offered.
    if (Modul == 14)
        methods << qMakePair(1, QStringLiteral("Alapösszeg meghatározása képlettel"));
    methods << qMakePair(2, QStringLiteral("Alapösszeg meghatározása jövedelem sávoknak megfelelően"));
    fillFixedList(*qAlapOsszegMod, methods);
    fillFixedList(*qJovSzamolas,
                  {{0, QStringLiteral("Egy főre eső jövedelem")},
                   {1, QStringLiteral("Fogy. egységre jutó jövedelem")},
                   {2, QStringLiteral("Egyéb alapon")}});
    // The boxes were bound in the constructor, when these lists were still empty, and have to read
    // them again now.
    lucbSzamolasTip->refreshList();
    lucbJovSzamolas->refreshList();
    // 2. Options by program type.
    cbSzunEtk->setVisible(Modul == 13);
    cbVisszafizetendo->setVisible(Modul == 14);
    cbHaztartasKotelezo->setVisible(Modul == 14);
    cbHaztKizaras->setVisible(Modul == 14);
    cbCsaladKizaras->setVisible(false);
    // 3. The first title page.
    pageDetail->setCurrentWidget(TSJogcim);
    // 4. As a dialog: the minimum size, the lists at half height each.
    if (GetFormStyle() == FormStyleModal) {
        setMinimumSize(980, 690);
        resize(980, 690);
        setDialogMaxWin();
    }
    // 5. Titles may be deleted (own ones, below); kinds are not inserted.
    SetCanInsert(false);
    SetCanDelete(false);
    // Only a starting value: titleBecameCurrent sets this right again for each title that becomes
    // current.
    SetCanDeleteDetail(CanModifyDetail());
    SetColumnsAutoSort(true);
    SetMasterSort(1);
    SetDetailSort(1);
    // 6.-7. The lists and the amounts frame over the titles, then the kinds of the program and
    // the user.
    openLists();
    // The frame is opened before the lists are refreshed, because titleBecameCurrent, which
    // scrolling triggers, already loads amounts through it.
    frameTamogatasOsszeg->Open(UserID(), quDetail);
    quMaster->setParam(QStringLiteral("MODULID"), Modul);
    quMaster->setParam(QStringLiteral("INAKTIV"), 0);
    // The same test chose the list SQL in createJogcim2Design. The two must agree, since USERID
    // gets a value only for users other than the service user.
    if (UserID() != ServiceUserID) {
        quMaster->setParam(QStringLiteral("USERID"), UserID());
        // Only the kinds linked to the user are listed; an empty list says where they are linked.
        plemptyMaster->setText(QStringLiteral("<Nincs adat ami megjeleníthető>\nA támogatásokat a Felhasználó / "
                                              "Támogatás ablakban lehet a felhasználóhoz rendelni."));
    }
    RefreshMaster();
    if (ElozoEllForma > 0)
        quMaster->locate(QStringLiteral("EllFormaID"), ElozoEllForma);
    // With no kind in the list, the titles are refreshed here explicitly. The two calls below then
    // set the controls once in any case, and for an empty list they work with kind 0 and title 0.
    if (!quMaster->isActive() || quMaster->isEmpty())
        RefreshDetail();
    kindBecameCurrent();
    titleBecameCurrent();
}

void TfrmJogcim2::FormDestroy(QObject *Sender)
{
    // The frame was opened on quDetail, so it is closed first, while the base class has not yet
    // begun its own teardown.
    frameTamogatasOsszeg->Close();
    qSzamolasMod->close();
    qPTellKod->close();
    TfrmBaseMasterDetailZimra::FormDestroy(Sender);
}

void TfrmJogcim2::openLists()
{
    // Closing first makes open() read the table anew. qPTellKod is left out because it depends on
    // the current kind.
    TryDatabase([&] {
        qSzamolasMod->close();
        qSzamolasMod->open();
    });
    lucbSzamolasMod->refreshList();
}

// Returns 0 when there is no kind: the list is closed or empty, the field is missing or its value
// is NULL. Callers test for a value above 0 or hand the 0 on to the rules in EllFormaSzabaly.
int TfrmJogcim2::currentKind() const
{
    if (!quMaster->isActive() || quMaster->isEmpty())
        return 0;
    const Field *f = quMaster->findField(QStringLiteral("EllFormaID"));
    return f && !f->isNull() ? f->asInteger() : 0;
}

void TfrmJogcim2::kindBecameCurrent()
{
    const int id = currentKind();
    // 1. The register's purposes of use, for the register's kinds only.
    const bool ptell = EllFormaSzabaly::PTellFelhasznalasiCel(id);
    qPTellKod->setParam(QStringLiteral("SzotarTipus"), ptell ? QStringLiteral("FELHASZNALASI_CEL") : QString());
    TryDatabase([&] {
        // A new parameter value takes effect only when the query is opened again, and the box must
        // reload after that, or it would go on offering the previous kind's entries.
        qPTellKod->close();
        qPTellKod->open();
    });
    lucbPTellKod->refreshList();
    lbPTellKod->setEnabled(ptell);
    lucbPTellKod->setEnabled(ptell);
    quDetail->fieldByName(QStringLiteral("PTellParositva"))->setVisible(ptell);
    // 2. The means-test basis of the housing supports and 2223 only.
    const bool jov = EllFormaSzabaly::JovSzamolasModosithato(id);
    lbJovSzamolas->setEnabled(jov);
    lucbJovSzamolas->setEnabled(jov);
    // 3. "Archiválás" follows the kind (its update handler).
    UpdateActions();
}

// Finds the object that holds the GyermekSzunEtk property. The walk starts at the owner and goes
// up, through Owner() for a TfrmBase that has one and through the QObject parent otherwise, so a
// dialog opened from another window still reaches the main window. If the chain ends without a
// hit, the top-level widgets are searched. The test is whether the property exists, so an empty
// text in it counts as found.
QObject *TfrmJogcim2::mainWindowWithTokens() const
{
    const char *name = "GyermekSzunEtk";
    for (QObject *o = Owner(); o;) {
        if (o->property(name).isValid())
            return o;
        auto *form = qobject_cast<TfrmBase *>(o);
        o = form && form->Owner() ? form->Owner() : o->parent();
    }
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->property(name).isValid())
            return w;
    return nullptr;
}

// Without a window that holds the property the tokens read as an empty text, and SetGyermekSzunEtk
// does nothing.
QString TfrmJogcim2::GyermekSzunEtk() const
{
    QObject *main = mainWindowWithTokens();
    return main ? main->property("GyermekSzunEtk").toString() : QString();
}

void TfrmJogcim2::SetGyermekSzunEtk(const QString &tokens)
{
    if (QObject *main = mainWindowWithTokens())
        main->setProperty("GyermekSzunEtk", tokens);
}

void TfrmJogcim2::titleBecameCurrent()
{
    const int kind = currentKind();
    const bool rows = quDetail->isActive() && !quDetail->isEmpty();
    const Field *jogcimID = quDetail->isActive() ? quDetail->findField(QStringLiteral("JogcimID")) : nullptr;
    // id stays 0 for an empty list or a row whose key is NULL; the school-holiday box is then
    // unchecked.
    const int id = rows && jogcimID && !jogcimID->isNull() ? jogcimID->asInteger() : 0;
    // 1. Only an own title may be deleted and renamed.
    const bool sajat = quDetail->state() == DatasetState::Insert
        || (rows && quDetail->fieldByName(QStringLiteral("SajatJogcim"))->asBoolean());
    // A title being inserted counts as own whatever its field holds, so its name can be typed.
    // Deleting asks for more: a row in the list, an own title and the user's right.
    SetCanDeleteDetail(rows && sajat && CanModifyDetailJog());
    edJogcim->setReadOnly(!sajat);
    lbJogcim->setEnabled(sajat);
    // 2. and 5. The amounts frame loads the title's rows, in fee mode for the meal kinds.
    if (EllFormaSzabaly::TeritesiDijas(kind))
        frameTamogatasOsszeg->setTerDijCalcVisible();
    else
        frameTamogatasOsszeg->setONYMCalcVisible();
    // An empty table name means that the frame has nothing to load into. The call with 1 loads the
    // title's amounts, the one with 2 in ListAfterPost hands them to the saved title. The fee or
    // pension mode is set above, before the rows arrive.
    if (!frameTamogatasOsszeg->TableName().isEmpty())
        frameTamogatasOsszeg->RefreshTable(1, true);
    // 3. The school-holiday box of the child-protection program.
    if (Modul == 13)
        cbSzunEtk->setChecked(id > 0 && JogcimService::HasToken(GyermekSzunEtk(), id));
    // 4. Limits, expiry and the repayable box by kind.
    const bool limits = !EllFormaSzabaly::NincsErtekhatar(kind);
    for (QWidget *w : std::initializer_list<QWidget *>{lbMinOsszeg, edMinOsszeg, btnMinSzazalek, lbMaxOsszeg,
                                                       edMaxOsszeg, btnMaxSzazalek})
        w->setVisible(limits);
    const bool expiry = !EllFormaSzabaly::NincsLejarat(kind);
    for (QWidget *w : std::initializer_list<QWidget *>{lbFutamidoEv, edFutamidoEv, lbFutamidoNap, edFutamidoNap})
        w->setVisible(expiry);
    // FormCreate showed this box by program type alone; here it also depends on the kind, so it
    // disappears for kinds without an expiry.
    cbVisszafizetendo->setVisible(Modul == 14 && expiry);
    // 6. The education period of the child-protection program's kindergarten and school meals.
    const QString name = rows ? quDetail->fieldByName(QStringLiteral("Jogcim"))->asString().toLower() : QString();
    // The title's kind of institution is read from its name, in lower case: "Óvodai étkezés"
    // contains "óvoda" and gets the month limit, a name with "iskola" gets the box cbDEC31IG. A
    // name with both words is treated as kindergarten. Renaming such a title therefore changes
    // which fields its education page offers.
    const bool ovoda = name.contains(QStringLiteral("óvoda"));
    const bool okt = Modul == 13 && EllFormaSzabaly::TeritesiDijas(kind)
        && (ovoda || name.contains(QStringLiteral("iskola")));
    pageDetail->setTabVisible(pageDetail->indexOf(TSOktatas), okt);
    cbDEC31IG->setVisible(okt && !ovoda);
    lbMaxHonap->setVisible(okt && ovoda);
    edMaxHonap->setVisible(okt && ovoda);
    // 7. The amounts' generation of the housing supports in the welfare program.
    cbGenOsszeg12->setVisible(EllFormaSzabaly::GenOsszeg12Lathato(kind, Modul));
    titleEditState();
}

void TfrmJogcim2::titleEditState()
{
    // Folyositas can be chosen only for a new title, so the box is enabled in Insert alone. The
    // label is greyed only in Edit and looks normal while browsing. The school-holiday box is
    // usable in both editing states.
    const DatasetState state = quDetail->state();
    cbFolyositas->setEnabled(state == DatasetState::Insert);
    lbFolyositas->setEnabled(state != DatasetState::Edit);
    cbSzunEtk->setEnabled(state == DatasetState::Edit || state == DatasetState::Insert);
}

void TfrmJogcim2::ListAfterScroll(ListPane &pane)
{
    // A master scroll handles only what depends on the kind. titleBecameCurrent, which looks at
    // the kind too, is run by the scroll of the detail list.
    TfrmBaseMasterDetailZimra::ListAfterScroll(pane);
    if (&pane == masterPane())
        kindBecameCurrent();
    else if (&pane == detailPane())
        titleBecameCurrent();
}

void TfrmJogcim2::ListStateChange(ListPane &pane)
{
    TfrmBaseMasterDetailZimra::ListStateChange(pane);
    if (&pane == masterPane() && quMaster->state() == DatasetState::Edit) {
        // The kind's rule is applied again after the base handler, so that it has the last word
        // when editing of a kind begins.
        const bool jov = EllFormaSzabaly::JovSzamolasModosithato(currentKind());
        lbJovSzamolas->setEnabled(jov);
        lucbJovSzamolas->setEnabled(jov);
    } else if (&pane == detailPane()) {
        titleEditState();
    }
}

void TfrmJogcim2::ListNewRecord(ListPane &pane)
{
    TfrmBaseMasterDetailZimra::ListNewRecord(pane);
    if (&pane != detailPane())
        return;
    quDetail->fieldByName(QStringLiteral("EllFormaID"))->setValue(ElozoEllForma > 0 ? ElozoEllForma : currentKind());
    // Marks the title as an own one, which is what later allows it to be renamed and deleted.
    quDetail->fieldByName(QStringLiteral("SajatJogcim"))->setValue(true);
    quDetail->fieldByName(QStringLiteral("Aktiv"))->setValue(true);
    quDetail->fieldByName(QStringLiteral("Ellkeres"))->setValue(false);
    quDetail->fieldByName(QStringLiteral("GenOsszeg12"))->setValue(false);
    quDetail->fieldByName(QStringLiteral("DBTipus"))->setValue(0);
    // Comes last because it reads the values set above: the controls are then arranged for an own,
    // still unsaved title.
    titleBecameCurrent();
}

void TfrmJogcim2::ListBeforePost(ListPane &pane)
{
    TfrmBaseMasterDetailZimra::ListBeforePost(pane);
    if (&pane == masterPane()) {
        // An empty message means that the kind may be saved; any other text is shown and the save
        // is aborted. The branch ends with its own return, since the checks below concern the
        // title only.
        const QString message = JogcimService::KindCheck(currentKind(),
                                                         quMaster->fieldByName(QStringLiteral("JovSzamolas"))->value(),
                                                         quMaster->fieldByName(QStringLiteral("SzamolasTip"))->value());
        if (!message.isEmpty()) {
            ShowWarningMessage(message);
            Abort();
        }
        return;
    }
    if (&pane != detailPane())
        return;
    const JogcimService service(quDetail->database());
    Field *jogcim = quDetail->fieldByName(QStringLiteral("Jogcim"));
    // A new title has no key and passes a null one. An existing title passes its JogcimID, so that
    // the duplicate check can tell it from the others and does not refuse it because of itself.
    const QVariant key = quDetail->state() == DatasetState::Insert
        ? QVariant()
        : quDetail->fieldByName(QStringLiteral("JogcimID"))->value();
    // Name, Folyositas and kind are compared together. After the warning the focus goes to the
    // name, and Abort() keeps the row in editing.
    if (service.TitleExists(key, jogcim->asString(), quDetail->fieldByName(QStringLiteral("Folyositas"))->asString(),
                            quDetail->fieldByName(QStringLiteral("EllFormaID"))->asInteger())) {
        ShowWarningMessage(QStringLiteral("A megadott adat már rögzítve lett!"));
        FocusField(jogcim);
        Abort();
    }
    {
        // While the frame has a working table, the newest amount comes from there, since changes
        // made in it reach the title only in ListAfterPost. Without that table the stored amounts
        // count, and a new title has none, which gives nullopt.
        const std::optional<Currency> latest = frameTamogatasOsszeg->TableName().isEmpty()
            ? (key.isNull() ? std::nullopt : service.LatestAmount(key.toInt()))
            : service.LatestAmountIn(frameTamogatasOsszeg->TableName());
        Field *min = quDetail->fieldByName(QStringLiteral("MinOsszeg"));
        Field *max = quDetail->fieldByName(QStringLiteral("MaxOsszeg"));
        // Without any amount there is nothing to compare, and the limits are not checked. The
        // limits are passed as optional values, so an empty limit is not mistaken for 0.
        if (latest && JogcimService::OutsideLimits(moneyOf(min), moneyOf(max), *latest)) {
            ShowWarningMessage(JogcimService::LimitMessage(min->displayText(), max->displayText()));
            Abort();
        }
    }
}

void TfrmJogcim2::ListAfterPost(ListPane &pane)
{
    const bool detail = &pane == detailPane();
    const Field *key = detail ? quDetail->findField(QStringLiteral("JogcimID")) : nullptr;
    const int id = key && !key->isNull() ? key->asInteger() : 0;
    // Key and box are read before the base handler runs. It reads the list again, and
    // titleBecameCurrent may then set the box from the old tokens or for another row, so reading
    // it later could store the wrong choice.
    const bool szunEtk = cbSzunEtk->isChecked();
    // The amount rows go to the saved title before the list is read again.
    if (detail && id > 0 && !frameTamogatasOsszeg->TableName().isEmpty())
        frameTamogatasOsszeg->RefreshTable(2, true);
    TfrmBaseMasterDetailZimra::ListAfterPost(pane);
    if (!detail || id <= 0 || Modul != 13)
        return;
    // The school-holiday box goes into the table and the main window's tokens.
    TryDatabase([&] {
        // The table is written first. If that throws, the tokens stay as they were and still agree
        // with the table. They must be updated after a successful write, because
        // titleBecameCurrent sets the box from them and not from the table.
        JogcimService(quDetail->database()).SetSzunEtkJogcim(id, szunEtk);
        SetGyermekSzunEtk(szunEtk ? JogcimService::AddToken(GyermekSzunEtk(), id)
                                  : JogcimService::RemoveToken(GyermekSzunEtk(), id));
    });
}

void TfrmJogcim2::ListAfterCancel(ListPane &pane)
{
    TfrmBaseMasterDetailZimra::ListAfterCancel(pane);
    // Cancelling restores the fields, but the school-holiday box takes its state from the tokens
    // and the name's read-only state was set for the edited row, so both are worked out again.
    if (&pane == detailPane())
        titleBecameCurrent();
}

bool TfrmJogcim2::eventFilter(QObject *watched, QEvent *event)
{
    // The release is used and not the press because by then the typed digit is in the text. The
    // base class handles the event first, and its result is returned unchanged.
    if (watched == edFutamidoEv && event->type() == QEvent::KeyRelease) {
        const bool handled = TfrmBaseMasterDetailZimra::eventFilter(watched, event);
        lejaratEvKeyReleased();
        return handled;
    }
    return TfrmBaseMasterDetailZimra::eventFilter(watched, event);
}

void TfrmJogcim2::lejaratEvKeyReleased()
{
    // LejaratEvVagas shortens the text in place and returns true only if it had to. The shortened
    // text then goes both to the control and, during editing, to the field, so the two agree
    // before the warning appears; an empty text is stored as NULL and not as 0.
    QString text = edFutamidoEv->text();
    if (!JogcimService::LejaratEvVagas(text))
        return;
    edFutamidoEv->setText(text);
    if (quDetail->isEditing())
        quDetail->fieldByName(QStringLiteral("Futamido_ev"))
            ->setValue(text.isEmpty() ? QVariant() : QVariant(text.toInt()));
    ShowWarningMessage(QStringLiteral("A \"Lejárat: év hozzáadása\" mező értéke nem lehet nagyobb 100-nál!"));
}

Currency TfrmJogcim2::nyugdijMinimum() const
{
    // Nothing is cached: each call asks the service for the amount at the present moment, so a
    // changed amount is used at the next percentage entry.
    return KedvOsszegService(quDetail->database()).JogcimHatarNyugdijminimum(QDateTime::currentDateTime());
}

// One handler for both percentage buttons; maximum selects the pair of fields, the amount limit
// and the percentage it was worked out from. It does nothing outside editing.
void TfrmJogcim2::SzazalekExecute(bool maximum)
{
    if (!quDetail->isEditing())
        return;
    Field *limit = quDetail->fieldByName(maximum ? QStringLiteral("MaxOsszeg") : QStringLiteral("MinOsszeg"));
    Field *szazalek = quDetail->fieldByName(maximum ? QStringLiteral("MaxSzazalek") : QStringLiteral("MinSzazalek"));
    QString value = szazalek->isNull() ? QString() : szazalek->asString();
    // A prompt set in SzazalekPrompt takes the place of the input dialog. If it returns false,
    // both fields keep their values.
    const SzazalekPromptFn prompt = SzazalekPrompt ? SzazalekPrompt : defaultSzazalekPrompt;
    if (!prompt(this,
                maximum ? QStringLiteral("Maximum százelék megadása") : QStringLiteral("Minimum százelék megadása"),
                QStringLiteral("Önym. százaléka:"), value))
        return;
    const SzazalekHatar h = JogcimService::SzazalekValasz(value, nyugdijMinimum());
    // Amount and percentage change only together, cleared by Torol or set by Beallit, so a stored
    // percentage belongs to the limit beside it. For Hibas the user gets a message and neither
    // field is touched.
    switch (h.eredmeny) {
    case SzazalekHatar::Torol:
        limit->clear();
        szazalek->clear();
        break;
    case SzazalekHatar::Beallit:
        limit->setAsCurrency(h.osszeg);
        szazalek->setAsFloat(h.szazalek);
        break;
    case SzazalekHatar::Hibas: ShowWarningMessage(QStringLiteral("Kérem adjon meg számértéket.")); break;
    }
}

void TfrmJogcim2::ArchivalExecute()
{
    const int id = currentKind();
    // Repeats the kind tests of the action's update handler, so a call that does not come through
    // the enabled action ends here without a question.
    if (id <= 0 || !EllFormaSzabaly::Archivalhato(id))
        return;
    if (ShowConfirmationMessage(QStringLiteral("Biztos hogy szeretné archívumba tenni az adott ellátástípust?"))
        != IDYES)
        return;
    TryDatabase([&] { JogcimService(quMaster->database()).Archive(id, Modul); });
    RefreshMaster();
}

TfrmJogcim2 *ShowJogcim2Frm(QObject *pOwner, int nUser, bool bOneFrm)
{
    return openRegister<TfrmJogcim2>(pOwner, nUser, bOneFrm);
}

int ShowJogcim2Dlg(QObject *pOwner, int nUser, QVariant &EllFormaID, QVariant &JogcimID)
{
    // Null and invalid values become 0, which stands for "nothing preselected" both here and in
    // the constructor.
    const int kind = EllFormaID.isNull() || !EllFormaID.isValid() ? 0 : EllFormaID.toInt();
    const int title = JogcimID.isNull() || !JogcimID.isValid() ? 0 : JogcimID.toInt();
    auto *created = new TfrmJogcim2(pOwner, nUser, 0, FormStyleModal, kind);
    created->SetTableIDName(QStringLiteral("EllFormaID"));
    created->AfterConstruction();
    FormPtr<TfrmJogcim2> form(created);
    form->SetDetailTableIDName(QStringLiteral("JogcimID"));
    // The kind is handed over twice: to the constructor, for the positioning in FormCreate, and
    // here as the picker's selected value. Without a kind or a title a null value is passed and
    // not 0.
    form->SetSelectedFieldValue(kind > 0 ? QVariant(kind) : QVariant());
    form->SetSelectedDetailFieldValue(title > 0 ? QVariant(title) : QVariant());
    const int result = form->ShowModal();
    // The caller's two values change only on OK; after a cancel they still hold what was passed
    // in.
    if (result == IDOK) {
        EllFormaID = form->GetSelectedFieldValue();
        JogcimID = form->GetSelectedDetailFieldValue();
    }
    return result;
}
