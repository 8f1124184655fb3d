/*
 * Maintains the register of legal persons with their sites and bank accounts. The sites and
 * accounts are not edited in their stored tables but in two temporary buffers: Move(id, 1) fills a
 * buffer for a legal person, and Move(id, 2) writes it back in the transaction that saves the
 * master row. While browsing just the visible page's buffer is loaded; before editing both are,
 * because saving checks and writes both. m_saving keeps reloads away from unsaved buffers during a
 * save, and m_syncing keeps the number boxes from answering their own updates.
 */
#include "common/ui/legalpersons/JogiSzemelyekOnk.h"
#include "common/ui/lists/ListWindowSupport.h"
#include "common/ui/legalpersons/JogiSzemelyRpt.h"

#include "common/model/base/DBCommFunc.h"
#include "common/model/base/DataModule.h"
#include "common/model/base/ProgramIdentity.h"
#include "common/ui/addresses/Telepules.h"
#include "common/ui/addresses/Utca.h"
#include "common/ui/codetables/PTELLParosit.h"
#include "common/ui/codetables/TarsasagiFormak.h"
#include "common/model/lib/tsCheck.h"
#include "common/ui/lists/ControlRoutines.h"
#include "platform/core/MessageBox.h"
#include "platform/data/SqlRun.h"
#include "platform/settings/SettingsKey.h"
#include "platform/ui/ActionButton.h"
#include "platform/ui/ActionList.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataAwareControl.h"
#include "platform/ui/RowStyleDelegate.h"
#include "ui_JogiSzemelyekOnk.h"
#include "common/model/base/NamedDataset.h"

#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolButton>

namespace {

const QString CheckSzamlaszamKulcs = QStringLiteral("aCheckSzamlaszam");
const QString MarRogzitve = QStringLiteral("A megadott adat már rögzítve lett!");

Dataset *newLookup(QObject *owner, const char *name, const QString &sql)
{
    Dataset *ds = OldalLista(owner, name, sql);
    DataSource::of(ds);
    return ds;
}

DataSource *sourceOf(Dataset *list)
{
    return DataSource::of(list);
}

void bindLookup(DBLookupComboBox *box, Dataset *list, const QString &key, const QString &shown, DataSource *source,
                const QString &field)
{
    box->bindLookup(sourceOf(list), key, shown, source, field);
}

} // namespace

// The function captures this before the object is built, which is allowed because it is not called
// until the body of the constructor below, when the base part and quMaster exist.
TfrmJogiSzemelyekOnk::TfrmJogiSzemelyekOnk(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmJogiSzemelyekOnk(AOwner, nUser, nType, nFormStyle,
                           Lista{JogiSzemelyService::ListSql, [this](Dataset &) { declareFields(); }})
{
}

// Takes the list's statement and its fields from the caller, so another register can reuse the
// window with its own. The fields are declared after the statement and the AKTIV parameter are
// set, and before the controls that bind to them by name.
TfrmJogiSzemelyekOnk::TfrmJogiSzemelyekOnk(QObject *AOwner, int nUser, int nType, int nFormStyle, const Lista &lista)
    : TfrmBaseZimra(AOwner, nUser, nType, nFormStyle),
      m_szamlaMarVan(MarRogzitve)
{
    setWindowTitle(QStringLiteral("Jogi személyek"));
    SetTag(4010);
    quMaster->setSql(lista.sql(quMaster->database()));
    quMaster->setUpdateTable(QStringLiteral("JogiSzemely"), {QStringLiteral("JogiSzemelyID")});
    quMaster->setParam(QStringLiteral("AKTIV"), 1);
    quMasterDelete->setSql(QStringLiteral("DELETE FROM JogiSzemely WHERE JogiSzemelyID =:JogiSzemelyID"));
    lista.mezok(*quMaster);

    Ui::TfrmJogiSzemelyekOnk::setupUi(pageMaster);
    plMasterClient->setVisible(true);

    // The order matters: bindControls needs the lookup lists and the two sub-datasets, and
    // createActions wires handlers that use them as well.
    createSubLists();
    bindControls();
    createActions();

    // "Listázás": the active or the inactive legal persons.
    lListazas = new QLabel(QStringLiteral("Listázás"), plMasterBottom);
    lListazas->setObjectName(QStringLiteral("lListazas"));
    cbListazas = new QComboBox(plMasterBottom);
    cbListazas->setObjectName(QStringLiteral("cbListazas"));
    cbListazas->addItems({QStringLiteral("Aktív"), QStringLiteral("Inaktív")});
    if (auto *box = qobject_cast<QBoxLayout *>(plMasterBottom->layout())) {
        // Both go in at position 0, the label second, so the label ends up to the left of its box.
        box->insertWidget(0, cbListazas);
        box->insertWidget(0, lListazas);
    }
    // activated is sent for the user's choice alone, so SetListazasAktiv can set the index itself
    // without being called again.
    connect(cbListazas, &QComboBox::activated, this, [this](int index) { SetListazasAktiv(index == 0); });

    // The buffers are made last and their tables not before FormCreate. Until then the pointers
    // are null, which loadPuffer tolerates.
    m_telephely = std::make_unique<JSzPuffer>(JSzPuffer::Telephely, TDataModule1::adbOmniraName,
                                              TempTablaNev(QStringLiteral("#JSzTelephely")));
    m_bankszamla = std::make_unique<JSzPuffer>(JSzPuffer::Bankszamla, TDataModule1::adbOmniraName,
                                               TempTablaNev(QStringLiteral("#JSzBszla")));
}

TfrmJogiSzemelyekOnk::~TfrmJogiSzemelyekOnk() = default;

int TfrmJogiSzemelyekOnk::programType() const
{
    return programIdentity().ProgramType;
}

// The origins name the table aliases of JogiSzemelyService::ListSql, so an alias changed there has
// to be changed here too. Hidden fields are still needed, by the controls bound to them and by
// code that asks for them by name.
void TfrmJogiSzemelyekOnk::declareFields()
{
    quMaster->addField(QStringLiteral("Nev"), FieldKind::String, 100)
        .setDisplayLabel(QStringLiteral("Név"))
        .setRequired(true)
        .setOrigin(QStringLiteral("J.Nev"));
    quMaster->addField(QStringLiteral("tfnev"), FieldKind::String, 50)
        .setDisplayLabel(QStringLiteral("Szervezeti forma"))
        .setOrigin(QStringLiteral("TF.Nev"));
    quMaster->addField(QStringLiteral("IrSzam"), FieldKind::String, 10)
        .setDisplayLabel(QStringLiteral("Ir.szám"))
        .setOrigin(QStringLiteral("T.IrSzam"));
    quMaster->addField(QStringLiteral("TelepulesNev"), FieldKind::String, 50)
        .setDisplayLabel(QStringLiteral("Település neve"))
        .setOrigin(QStringLiteral("T.TelepulesNev"));
    quMaster->addField(QStringLiteral("UtcaNev"), FieldKind::String, 50)
        .setDisplayLabel(QStringLiteral("Közterület neve"))
        .setOrigin(QStringLiteral("U.UtcaNev"));
    quMaster->addField(QStringLiteral("Hazszam"), FieldKind::String, 40)
        .setDisplayLabel(QStringLiteral("Hsz./Hrsz."))
        .setOrigin(QStringLiteral("S.Hazszam"));
    // A computed yes or no for the list; the editable key behind it is the separate field
    // PTellKodID.
    quMaster->addField(QStringLiteral("CHPTellKodID"), FieldKind::Boolean)
        .setDisplayLabel(QStringLiteral("PTELL azonosítása"))
        .setOrigin(QStringLiteral("CASE WHEN J.PTellKodID IS NULL THEN 0 ELSE 1 END"));
    quMaster->addField(QStringLiteral("JogiSzemelyID"), FieldKind::Integer)
        .setOrigin(QStringLiteral("J.JogiSzemelyID"))
        .setVisible(false);
    quMaster->addField(QStringLiteral("TarsasagiFormaID"), FieldKind::Integer)
        .setDisplayLabel(QStringLiteral("Szervezeti forma"))
        .setRequired(true)
        .setOrigin(QStringLiteral("J.TarsasagiFormaID"))
        .setVisible(false);
    quMaster->addField(QStringLiteral("Adoszam"), FieldKind::String, 30)
        .setDisplayLabel(QStringLiteral("Adószám"))
        .setOrigin(QStringLiteral("J.Adoszam"))
        .setVisible(false);
    quMaster->addField(QStringLiteral("Aktiv"), FieldKind::Boolean)
        .setDisplayLabel(QStringLiteral("Aktív"))
        .setOrigin(QStringLiteral("J.Aktiv"))
        .setVisible(false);
    // The column takes 200 characters: the memo no more.
    quMaster->addField(QStringLiteral("Megjegyzes"), FieldKind::String, 200)
        .setDisplayLabel(QStringLiteral("Megjegyzés"))
        .setOrigin(QStringLiteral("J.Megjegyzes"))
        .setVisible(false);
    for (const char *name : {"PugyUtalasTipusID", "PTellKodID", "RogzitoID"})
        quMaster->addField(QString::fromLatin1(name), FieldKind::Integer)
            .setOrigin(QStringLiteral("J.") + QString::fromLatin1(name))
            .setVisible(false);
    for (const char *name : {"ListaRovidNev", "KontaktSzemelyNeve", "KontaktSzemelyTelSzam", "KontaktSzemelyEmail"})
        quMaster->addField(QString::fromLatin1(name), FieldKind::String, 100)
            .setOrigin(QStringLiteral("J.") + QString::fromLatin1(name))
            .setVisible(false);
    quMaster->addField(QStringLiteral("RogzitesDatuma"), FieldKind::DateTime)
        .setOrigin(QStringLiteral("J.RogzitesDatuma"))
        .setVisible(false);
}

// Creates the lookup lists and the two datasets that show the buffers. The sub-datasets get their
// fields and hooks here but no statement, since the buffer tables do not exist yet; FormCreate
// supplies it.
void TfrmJogiSzemelyekOnk::createSubLists()
{
    qTarsasagiForma = newLookup(this, "qTarsasagiForma", JogiSzemelyService::TarsasagiFormaSql());
    qTelepules = newLookup(this, "qTelepules", JogiSzemelyService::TelepulesSql());
    qUtca = newLookup(this, "qUtca", JogiSzemelyService::UtcaSql());
    qUtalasTipus = newLookup(this, "qUtalasTipus", JogiSzemelyService::UtalasTipusSql());
    qPTell = newLookup(this, "qPTell", JogiSzemelyService::PTellSzolgaltatoSql());

    quTelephely = NewNamedDataset(this, TDataModule1::adbOmniraName, "quTelephely");
    dsTelephely = new DataSource(quTelephely, this);
    dsTelephely->setObjectName(QStringLiteral("dsTelephely"));
    // Typing in a bound control must not start an edit: that is left to the buttons, which
    // UpdateSubButtons enables just while the legal person is being edited.
    dsTelephely->setAutoEdit(false);
    quTelephely->addField(QStringLiteral("Cim"), FieldKind::String)
        .setDisplayLabel(QStringLiteral("Cím"))
        .setDisplayWidth(60);
    quTelephely->addField(QStringLiteral("TelephelyID"), FieldKind::Integer).setVisible(false);
    quTelephely->addField(QStringLiteral("TelephelyNev"), FieldKind::String, 50)
        .setDisplayLabel(QStringLiteral("Telephely neve"))
        .setRequired(true)
        .setVisible(false);
    quTelephely->addField(QStringLiteral("TelepulesID"), FieldKind::Integer)
        .setDisplayLabel(QStringLiteral("Település"))
        .setRequired(true)
        .setVisible(false);
    quTelephely->addField(QStringLiteral("UtcaID"), FieldKind::Integer)
        .setDisplayLabel(QStringLiteral("Közterület neve"))
        .setVisible(false);
    quTelephely->addField(QStringLiteral("Hazszam"), FieldKind::String, 20)
        .setDisplayLabel(QStringLiteral("Házszám"))
        .setVisible(false);
    quTelephely->addField(QStringLiteral("Hrsz"), FieldKind::String, 30)
        .setDisplayLabel(QStringLiteral("Helyrajzi szám"))
        .setVisible(false);
    quTelephely->addField(QStringLiteral("Telefon"), FieldKind::String, 20).setVisible(false);
    quTelephely->addField(QStringLiteral("EMail"), FieldKind::String, 50).setVisible(false);
    quTelephely->addField(QStringLiteral("Elsodleges"), FieldKind::Boolean).setVisible(false);
    quTelephely->addField(QStringLiteral("SzamlazasiCim"), FieldKind::Boolean).setVisible(false);
    quTelephely->addField(QStringLiteral("CimBeallitas"), FieldKind::Integer)
        .setDisplayLabel(QStringLiteral("Cím megadása"))
        .setVisible(false);
    // Filled from qTelepules through TelepulesID, so the postal code follows the chosen settlement
    // and is not stored with the site.
    quTelephely
        ->addLookupField(QStringLiteral("TelepulesIrSzam"), FieldKind::String, qTelepules,
                         QStringLiteral("TelepulesID"), QStringLiteral("TelepulesID"), QStringLiteral("IrSzam"), 10)
        .setVisible(false);
    quTelephely->onNewRecord = [this](Dataset &ds) { telephelyNewRecord(ds); };
    quTelephely->beforePost = [this](Dataset &ds) { telephelyBeforePost(ds); };
    quTelephely->afterScroll = [this](Dataset &) { CimMezokMegjelenites(); };
    quTelephely->afterOpen = [this](Dataset &) { CimMezokMegjelenites(); };
    // Entering an edit moves the focus to the first control, but just when the page is in front,
    // since a hidden page's control cannot usefully take it.
    quTelephely->onStateChange = [this](Dataset &) {
        UpdateSubButtons();
        if (quTelephely->isEditing() && pageMaster->currentWidget() == tsTelephely)
            cbCimBeallitas->setFocus();
    };
    // Choosing another address mode during an edit swaps the visible address controls at once.
    // Neither scrolling nor opening happens then, so the two hooks above would miss it.
    connect(quTelephely, &Dataset::fieldChanged, this, [this](Field *field) {
        if (field && field->fieldName().compare(QLatin1String("CimBeallitas"), Qt::CaseInsensitive) == 0)
            CimMezokMegjelenites();
    });

    quBankszamla = NewNamedDataset(this, TDataModule1::adbOmniraName, "quBankszamla");
    dsBankszamla = new DataSource(quBankszamla, this);
    dsBankszamla->setObjectName(QStringLiteral("dsBankszamla"));
    dsBankszamla->setAutoEdit(false);
    quBankszamla->addField(QStringLiteral("SzamlaSzam"), FieldKind::String, 40)
        .setDisplayLabel(QStringLiteral("Számlaszám"))
        .setRequired(true)
        .setDisplayWidth(28)
        .setOnGetText([](const Field &, const QVariant &v) { return SzamlaszamMegjelenites(v.toString()); });
    quBankszamla->addField(QStringLiteral("Elsodleges"), FieldKind::Boolean)
        .setDisplayLabel(QStringLiteral("Elsődleges"));
    quBankszamla->addField(QStringLiteral("SzamlaszamID"), FieldKind::Integer).setVisible(false);
    quBankszamla->onNewRecord = [this](Dataset &ds) { bszlaNewRecord(ds); };
    quBankszamla->beforePost = [this](Dataset &ds) { bszlaBeforePost(ds); };
    quBankszamla->afterScroll = [this](Dataset &) { showSzamlaSzam(); };
    quBankszamla->afterOpen = [this](Dataset &) { showSzamlaSzam(); };
    // A change of state also decides whether the number box is writable, hence showSzamlaSzam here
    // as well as on scroll and open.
    quBankszamla->onStateChange = [this](Dataset &) {
        UpdateSubButtons();
        showSzamlaSzam();
        if (quBankszamla->isEditing() && pageMaster->currentWidget() == tsBankszamla)
            edSzamlaSzam->setFocus();
    };
}

// Ties the controls to their datasets. The tax number and account number boxes are not bound but
// kept in step by hand, because the text shown differs from the value stored: textEdited carries
// the user's typing into the field, while showAdoszam and showSzamlaSzam carry the field into the
// box.
void TfrmJogiSzemelyekOnk::bindControls()
{
    const auto bind = [](auto *control, DataSource *source, const char *field) {
        control->setDataSource(source);
        control->setDataField(QString::fromLatin1(field));
    };
    bind(edNev, dsMaster, "Nev");
    bind(cbAktiv, dsMaster, "Aktiv");
    bind(memoMegjegyzes, dsMaster, "Megjegyzes");
    bindLookup(lucbTarsasagiForma, qTarsasagiForma, QStringLiteral("TarsasagiFormaID"), QStringLiteral("Nev"), dsMaster,
               QStringLiteral("TarsasagiFormaID"));
    bindLookup(lucbUtalasTipus, qUtalasTipus, QStringLiteral("PugyUtalasTipusID"), QStringLiteral("PugyUtalasTipus"),
               dsMaster, QStringLiteral("PugyUtalasTipusID"));
    bindLookup(lucbPTell, qPTell, QStringLiteral("ID"), QStringLiteral("Ertek"), dsMaster,
               QStringLiteral("PTellKodID"));

    dbgTelephely->setDataSource(dsTelephely);
    // The seat is drawn in bold in the site list.
    dbgTelephely->setItemDelegate(
        new RowStyleDelegate(dbgTelephely, [this](QStyleOptionViewItem *option, const QModelIndex &index) {
            // Drawn from the row's own value, not the current record, because the grid paints many
            // rows. Null counts as not the seat.
            if (const Field *f = quTelephely->findField(QStringLiteral("Elsodleges"))) {
                const QVariant v = f->valueAt(index.row());
                if (!v.isNull() && v.toBool())
                    option->font.setBold(true);
            }
        }));
    cbCimBeallitas->addItem(QStringLiteral("Közterülettel"), int(TelephelyCimMod::Kozterulettel));
    cbCimBeallitas->addItem(QStringLiteral("Helyrajzi számmal"), int(TelephelyCimMod::HelyrajziSzammal));
    bind(cbCimBeallitas, dsTelephely, "CimBeallitas");
    bind(cbSzekhely, dsTelephely, "Elsodleges");
    bind(cbSzamlazasiCim, dsTelephely, "SzamlazasiCim");
    bind(edIrSzam, dsTelephely, "TelepulesIrSzam");
    bindLookup(lucbTelepules, qTelepules, QStringLiteral("TelepulesID"), QStringLiteral("TelepulesNev"), dsTelephely,
               QStringLiteral("TelepulesID"));
    bindLookup(lucbUtca, qUtca, QStringLiteral("UtcaID"), QStringLiteral("UtcaNev"), dsTelephely,
               QStringLiteral("UtcaID"));
    bind(edHazszam, dsTelephely, "Hazszam");
    bind(edHrsz, dsTelephely, "Hrsz");
    bind(edTelefon, dsTelephely, "Telefon");
    bind(edEMail, dsTelephely, "EMail");

    dbgBankszamla->setDataSource(dsBankszamla);
    bind(cbBszlaElsodleges, dsBankszamla, "Elsodleges");

    // The tax and account numbers: typed through their masks, stored as digits.
    edAdoszam->setReadOnly(true);
    edSzamlaSzam->setReadOnly(true);
    // textEdited is sent for typing and not for setText, so refreshing the box does not write to
    // the field. An emptied box stores a null string, not an empty one.
    connect(edAdoszam, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (m_syncing || !quMaster->isEditing())
            return;
        const QString digits = CsakSzamjegyek(text);
        quMaster->fieldByName(QStringLiteral("Adoszam"))
            ->setValue(digits.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(digits));
    });
    // textChanged, unlike textEdited, also fires when code sets the text, so the colour is right
    // after a scroll too.
    connect(edAdoszam, &QLineEdit::textChanged, this, [this] { colourAdoszam(); });
    connect(edSzamlaSzam, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (m_syncing || !quBankszamla->isEditing())
            return;
        quBankszamla->fieldByName(QStringLiteral("SzamlaSzam"))->setValue(CsakSzamjegyek(text));
    });
    edAdoszam->installEventFilter(this);
    edNev->installEventFilter(this);
}

// Connects buttons and menu entries to the methods that do the work. Deleting a site has no button
// in this table; it is reached through the context menu, while the account delete has one.
void TfrmJogiSzemelyekOnk::createActions()
{
    const std::pair<ActionButton *, QAction *> buttons[] = {{btnTelephelyUj, aTelephelyUj},
                                                            {btnTelephelyModosit, aTelephelyModosit},
                                                            {btnTelephelyMent, aTelephelyMent},
                                                            {btnTelephelyEldob, aTelephelyEldob},
                                                            {btnBszlaUj, aBszlaUj},
                                                            {btnBszlaModosit, aBszlaModosit},
                                                            {btnBszlaTorles, aBszlaTorles},
                                                            {btnBszlaMent, aBszlaMent},
                                                            {btnBszlaEldob, aBszlaEldob}};
    for (const auto &[button, action] : buttons)
        button->setAction(action);
    connect(aTelephelyUj, &QAction::triggered, this, [this] { TelephelyUj(); });
    connect(aTelephelyModosit, &QAction::triggered, this, [this] { TelephelyModositas(); });
    connect(aTelephelyTorles, &QAction::triggered, this, [this] { TelephelyTorles(); });
    connect(aTelephelyMent, &QAction::triggered, this, [this] { TelephelyMent(); });
    connect(aTelephelyEldob, &QAction::triggered, this, [this] { TelephelyEldob(); });
    connect(aBszlaUj, &QAction::triggered, this, [this] { BszlaUj(); });
    connect(aBszlaModosit, &QAction::triggered, this, [this] { BszlaModosit(); });
    connect(aBszlaTorles, &QAction::triggered, this, [this] { BszlaTorles(); });
    connect(aBszlaMent, &QAction::triggered, this, [this] { BszlaMent(); });
    connect(aBszlaEldob, &QAction::triggered, this, [this] { BszlaEldob(); });
    connect(btnTelepules, &QToolButton::clicked, this, [this] {
        if (!quTelephely->isEditing())
            return;
        // The settlement picker gets the field itself and can set it. The list is read again
        // whatever the result, since codes may have been edited in that window without one being
        // picked.
        ShowTelepulesDlg(this, UserID(), QStringLiteral("TelepulesID"),
                         quTelephely->fieldByName(QStringLiteral("TelepulesID")));
        reopen(qTelepules);
    });
    connect(btnUtca, &QToolButton::clicked, this, [this] {
        if (!quTelephely->isEditing())
            return;
        // The street picker works on a copy, so the field is written here, after OK. The edit
        // state is tested once more because it may have ended while the window was open.
        QVariant value = quTelephely->fieldByName(QStringLiteral("UtcaID"))->value();
        const int result = ShowUtcaDlg(this, UserID(), QStringLiteral("UtcaID"), value);
        if (result == IDOK) {
            reopen(qUtca);
            if (quTelephely->isEditing())
                quTelephely->fieldByName(QStringLiteral("UtcaID"))->setValue(value);
        }
    });
    connect(btnTarsasagiForma, &QToolButton::clicked, this, [this] { TarsasagiFormaBrowse(); });
    connect(btnPTell, &QToolButton::clicked, this, [this] { PTellParosit(); });

    popupTelephely = new QMenu(this);
    popupTelephely->setObjectName(QStringLiteral("popupTelephely"));
    popupTelephely->addAction(aTelephelyUj);
    popupTelephely->addAction(aTelephelyModosit);
    popupTelephely->addAction(aTelephelyTorles);
    connect(dbgTelephely, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        // The entries are brought up to date before the menu opens, so it never offers an action
        // the present state forbids.
        UpdateSubButtons();
        popupTelephely->popup(dbgTelephely->viewport()->mapToGlobal(pos));
    });

    ActionList1->addActions({aCheckSzamlaszam, aUtalasTipusAlkalmaz});
    connect(aUtalasTipusAlkalmaz, &QAction::triggered, this, [this] { UtalasTipusAlkalmazasa(); });
    popupMaster->addSeparator();
    popupMaster->addAction(aCheckSzamlaszam);
    popupMaster->addAction(aUtalasTipusAlkalmaz);

    // The print menu: the data sheet of the current legal person and the list as it stands.
    mNyomtat->menuAction()->setVisible(true);
    // The sheet is read from the stored tables by key, so it shows the last saved state and not an
    // edit in progress.
    connect(actElemNyomtat, &QAction::triggered, this, [this] {
        if (quMaster->isActive() && !quMaster->isEmpty())
            PreviewJogiSzemelyElemRpt(this, quMaster->fieldByName(QStringLiteral("JogiSzemelyID"))->value().toInt());
    });
    connect(actListaNyomtat, &QAction::triggered, this, [this] {
        if (quMaster->isActive())
            PreviewJogiSzemelyListaRpt(this, quMaster);
    });

    // While browsing, a page's buffer is loaded when the page comes to the front. During an edit
    // both are loaded already and may hold unsaved rows, which another load would wipe out.
    connect(pageMaster, &QTabWidget::currentChanged, this, [this] {
        if (!quMaster->isEditing())
            loadVisiblePage();
    });
}

// Finishes the window in an order that has to be kept: settings of the base, buffer tables,
// statements on those tables, controls by program, lookup lists, and last the master list. Opening
// the master list can load a buffer straight away, so the tables must exist by then.
void TfrmJogiSzemelyekOnk::FormCreate(QObject *Sender)
{
    TfrmBaseZimra::FormCreate(Sender);
    // Whoever may insert or modify may also delete; there is no separate right.
    SetCanDelete(CanInsert() || CanModify());
    // The sites' and accounts' controls have buttons of their own: the dataset actions are the
    // legal person's.
    SetDataSetActionSource(dsMaster);
    SetColumnsAutoSort(true);
    SetMasterSort(1);
    SetCanDropDownInBrowseMode(false);
    TryDatabase([&] {
        m_telephely->CreateTable();
        m_bankszamla->CreateTable();
        quTelephely->setSql(m_telephely->ListSql());
        // Edits go to the buffer table under its key. The stored site is not touched until the
        // legal person is saved.
        quTelephely->setUpdateTable(m_telephely->tableName(), {QStringLiteral("TelephelyID")});
        quBankszamla->setSql(m_bankszamla->ListSql());
        quBankszamla->setUpdateTable(m_bankszamla->tableName(), {QStringLiteral("SzamlaszamID")});
    });
    applyProgramType();
    openLookups();
    RefreshMaster();
    if (plMasterFilter)
        SetFilterControlFocus();
    pageMaster->setCurrentWidget(tsAdatok);
    UpdateSubButtons();
}

// Adapts the window to the program. Types 13, 14 and 15 show the PTELL and transfer type controls,
// type 12 shows the button for company forms and hides the account page, and other types get
// neither set of controls but keep the accounts.
void TfrmJogiSzemelyekOnk::applyProgramType()
{
    const int tipus = programType();
    const bool ptell = tipus == 13 || tipus == 14 || tipus == 15;
    quMaster->fieldByName(QStringLiteral("CHPTellKodID"))->setVisible(ptell);
    for (QWidget *w :
         {static_cast<QWidget *>(lPTell), static_cast<QWidget *>(lucbPTell), static_cast<QWidget *>(btnPTell),
          static_cast<QWidget *>(lUtalasTipus), static_cast<QWidget *>(lucbUtalasTipus)})
        w->setVisible(ptell);
    btnTarsasagiForma->setVisible(tipus == 12);
    pageMaster->setTabVisible(pageMaster->indexOf(tsBankszamla), tipus != 12);
}

void TfrmJogiSzemelyekOnk::openLookups()
{
    qPTell->setParam(QStringLiteral("SZOTARTIPUS"), JogiSzemelyService::SzolgaltatoSzotarTipus);
    for (Dataset *list : {qTarsasagiForma, qTelepules, qUtca, qUtalasTipus, qPTell}) {
        // One call for each list, so an error in one does not keep the others from opening.
        TryDatabase([&] { list->open(); });
    }
}

// Shows what has changed in a list's table. Database errors are reported here and not passed on,
// so callers go on after a failure, possibly with the list closed.
void TfrmJogiSzemelyekOnk::reopen(Dataset *list)
{
    try {
        if (list->isActive())
            list->refresh();
        else
            list->open();
    } catch (const DatasetError &e) {
        ReportDatabaseError(e.message());
    }
}

// The lists are closed before the buffer tables they read are dropped. The pointer tests cover a
// window whose buffers were never made.
void TfrmJogiSzemelyekOnk::FormDestroy(QObject *Sender)
{
    TfrmBaseZimra::FormDestroy(Sender);
    for (Dataset *list : {quTelephely, quBankszamla, qTarsasagiForma, qTelepules, qUtca, qUtalasTipus, qPTell})
        list->close();
    // Errors are ignored: the connection drops its temporary tables anyway.
    if (m_telephely)
        m_telephely->DropTable();
    if (m_bankszamla)
        m_bankszamla->DropTable();
}

void TfrmJogiSzemelyekOnk::SerializeRegIniFile(SettingsKey &riName, bool bRead)
{
    TfrmBaseZimra::SerializeRegIniFile(riName, bRead);
    if (bRead)
        aCheckSzamlaszam->setChecked(riName.readBool(GetRegSectionName(), CheckSzamlaszamKulcs, true));
    else
        riName.writeBool(GetRegSectionName(), CheckSzamlaszamKulcs, aCheckSzamlaszam->isChecked());
}

// The box is set as well as the parameter, so the two agree when the call comes from code and not
// from the box. The list itself changes with RefreshMaster.
void TfrmJogiSzemelyekOnk::SetListazasAktiv(bool aktiv)
{
    cbListazas->setCurrentIndex(aktiv ? 0 : 1);
    quMaster->setParam(QStringLiteral("AKTIV"), aktiv ? 1 : 0);
    RefreshMaster();
}

// ---------------------------------------------------------------------------
// The buffers

QVariant TfrmJogiSzemelyekOnk::currentID() const
{
    // 0 stands for "no stored legal person": list closed, list empty, or a new row that has no
    // saved key yet. Passing it on makes the buffers load for no one in particular.
    if (!quMaster->isActive() || quMaster->state() == DatasetState::Insert || quMaster->isEmpty())
        return 0;
    const QVariant id = quMaster->fieldByName(QStringLiteral("JogiSzemelyID"))->value();
    return id.isNull() ? QVariant(0) : id;
}

// Replaces a buffer's content with the rows of one legal person and reads its list again. An open
// edit is cancelled first, because its row belongs to the content being replaced. This discards
// unsaved buffer rows, so callers must make sure none are worth keeping.
void TfrmJogiSzemelyekOnk::loadPuffer(JSzPuffer *puffer, Dataset *list, const QVariant &id)
{
    if (!puffer)
        return;
    if (list->isEditing())
        list->cancel();
    TryShowingError([&] {
        // A non-zero code is a failure reported by the routine itself; exceptions are left to
        // TryShowingError. Either way the list is reopened below.
        const int code = puffer->Move(id, 1);
        if (code != 0)
            ShowErrorMessage(QStringLiteral("Hibás adatbázis művelet.\rHibaszám: %1.").arg(code));
    });
    reopen(list);
    UpdateSubButtons();
}

// Needed wherever an edit begins, ends or is undone: saving counts and writes both buffers, so one
// left over from another legal person would be checked and stored under this one.
void TfrmJogiSzemelyekOnk::loadBoth(const QVariant &id)
{
    loadPuffer(m_telephely.get(), quTelephely, id);
    loadPuffer(m_bankszamla.get(), quBankszamla, id);
}

void TfrmJogiSzemelyekOnk::loadVisiblePage()
{
    // A save moves and reopens the master row; loading now would throw away the rows it is about
    // to write.
    if (m_saving)
        return;
    if (pageMaster->currentWidget() == tsTelephely)
        loadPuffer(m_telephely.get(), quTelephely, currentID());
    else if (pageMaster->currentWidget() == tsBankszamla)
        loadPuffer(m_bankszamla.get(), quBankszamla, currentID());
}

// Throws where loadPuffer shows a message, because it runs inside the save's transaction: the
// exception stops the save, so the master row is not kept without its sites and accounts.
void TfrmJogiSzemelyekOnk::writeBack(JSzPuffer *puffer, const QVariant &id)
{
    const int code = puffer->Move(id, 2);
    if (code != 0)
        throw DatasetError(QStringLiteral("Hibás adatbázis művelet.\rHibaszám: %1.").arg(code), code);
}

// ---------------------------------------------------------------------------
// The legal person

void TfrmJogiSzemelyekOnk::ListAfterOpen(ListPane &pane)
{
    TfrmBaseZimra::ListAfterOpen(pane);
    // A filter or a refresh can put another legal person on the current row without a scroll, so
    // the visible buffer is loaded here too.
    if (&pane == m_master && !quMaster->isEditing())
        loadVisiblePage();
    if (&pane == m_master)
        showAdoszam();
}

void TfrmJogiSzemelyekOnk::quMasterAfterScroll(Dataset &DataSet)
{
    TfrmBaseZimra::quMasterAfterScroll(DataSet);
    showAdoszam();
    // During a refresh the rows pass by without interest; ListAfterOpen loads the page once the
    // list is open. During an edit the buffers belong to the edited row.
    if (quMaster->isEditing() || InRefreshMaster())
        return;
    loadVisiblePage();
}

void TfrmJogiSzemelyekOnk::dsMasterDataChange(Field *field)
{
    TfrmBaseZimra::dsMasterDataChange(field);
    // A null field means that the whole row may have changed, so the box is refreshed for that as
    // well as for the tax number itself.
    if (!field || field->fieldName().compare(QLatin1String("Adoszam"), Qt::CaseInsensitive) == 0)
        showAdoszam();
}

// Copies the stored tax number into its box. m_syncing stops a second entry while the text is
// being set.
void TfrmJogiSzemelyekOnk::showAdoszam()
{
    if (m_syncing)
        return;
    m_syncing = true;
    const QString stored = quMaster->isActive() && (quMaster->isEditing() || !quMaster->isEmpty())
        ? quMaster->fieldByName(QStringLiteral("Adoszam"))->asString()
        : QString();
    const QString shown = AdoszamMegjelenites(stored);
    // While the user types, the field already equals the digits in the box, so the text is left
    // alone and the caret stays put. If 12345678 is stored and the box reads the same digits with
    // separators, nothing is written. An empty value is set each time, which also clears leftover
    // separators.
    if (CsakSzamjegyek(edAdoszam->text()) != stored || stored.isEmpty())
        edAdoszam->setText(shown);
    m_syncing = false;
    colourAdoszam();
}

void TfrmJogiSzemelyekOnk::colourAdoszam()
{
    // The check gets the digits put back into display form, so the result does not depend on how
    // the user typed separators. The box turns red on a non-zero result; typing is not hindered.
    setTextRed(edAdoszam, CHECK_cegADOszam(AdoszamMegjelenites(CsakSzamjegyek(edAdoszam->text())), false) != 0);
}

// The account counterpart of showAdoszam, with the same comparison to protect the caret. It also
// sets read-only, since the box has no data binding to do that.
void TfrmJogiSzemelyekOnk::showSzamlaSzam()
{
    if (m_syncing)
        return;
    m_syncing = true;
    const QString stored = quBankszamla->isActive() && (quBankszamla->isEditing() || !quBankszamla->isEmpty())
        ? quBankszamla->fieldByName(QStringLiteral("SzamlaSzam"))->asString()
        : QString();
    if (CsakSzamjegyek(edSzamlaSzam->text()) != stored || stored.isEmpty())
        edSzamlaSzam->setText(SzamlaszamMegjelenites(stored));
    edSzamlaSzam->setReadOnly(!quBankszamla->isEditing());
    m_syncing = false;
}

void TfrmJogiSzemelyekOnk::quMasterStateChange(Dataset &DataSet)
{
    TfrmBaseZimra::quMasterStateChange(DataSet);
    // Before an existing legal person is edited both buffers are read again.
    if (quMaster->state() == DatasetState::Edit && !m_saving)
        loadBoth(quMaster->fieldByName(QStringLiteral("JogiSzemelyID"))->value());
    edAdoszam->setReadOnly(!quMaster->isEditing());
    showAdoszam();
    UpdateSubButtons();
}

// Prepares a new legal person: first page in front, active, the name taken from the incoming post
// when one was given, and both buffers emptied of the previous person's rows.
void TfrmJogiSzemelyekOnk::quMasterNewRecord(Dataset &DataSet)
{
    TfrmBaseZimra::quMasterNewRecord(DataSet);
    pageMaster->setCurrentWidget(tsAdatok);
    quMaster->fieldByName(QStringLiteral("Aktiv"))->setValue(true);
    // The name is just a convenience, so a failed query is reported and the new row stays open.
    if (m_postazoID > 0) {
        try {
            const QString nev = JogiSzemelyService::PostazoUgyfelNev(quMaster->database(), m_postazoID);
            if (!nev.isEmpty())
                quMaster->fieldByName(QStringLiteral("Nev"))->setValue(nev);
        } catch (const DatasetError &e) {
            ReportDatabaseError(e.message());
        }
    }
    if (!m_saving)
        loadBoth(0);
}

bool TfrmJogiSzemelyekOnk::subEditing() const
{
    return quTelephely->isEditing() || quBankszamla->isEditing();
}

// Runs the base's action with m_saving set for a post, which silences the reloads in
// loadVisiblePage, quMasterStateChange and quMasterNewRecord. If a pending account or site is
// refused, the save does not start and that row stays as postSub left it.
void TfrmJogiSzemelyekOnk::executeDataSetAction(QAction *action)
{
    const bool post = action->property(DataSetRoleProperty).toString() == QLatin1String("post");
    // 1. A pending account and site are saved first, with their checks, outside the save's
    // transaction.
    if (post && quMaster->isEditing()) {
        if (quBankszamla->isEditing() && !BszlaMent())
            return;
        if (quTelephely->isEditing() && !TelephelyMent())
            return;
    }
    if (post)
        m_saving = true;
    try {
        TfrmBaseZimra::executeDataSetAction(action);
    } catch (...) {
        // Also cleared on an exception, such as the abort of a failed check; left set, it would
        // stop the pages from loading for good.
        m_saving = false;
        throw;
    }
    m_saving = false;
}

void TfrmJogiSzemelyekOnk::updateDataSetAction(QAction *action)
{
    // The base decides first; this can switch the two actions off but not on.
    TfrmBaseZimra::updateDataSetAction(action);
    // While a site or an account is open the legal person is neither saved nor cancelled.
    if ((action == aPostDS || action == aCancelDS) && subEditing())
        action->setEnabled(false);
}

// Shows a failed check where it can be mended: page in front, message, focus, then Abort. Abort
// throws, so the call does not return and code after it may rely on the check having passed. focus
// may be null, and a control that is not visible is passed over.
void TfrmJogiSzemelyekOnk::pageError(QWidget *page, const QString &message, QWidget *focus, bool warning)
{
    pageMaster->setCurrentWidget(page);
    if (warning)
        ShowWarningMessage(message);
    else
        ShowErrorMessage(message);
    if (focus && focus->isVisible())
        focus->setFocus();
    Abort();
}

// The checks count rows in the buffer tables, not in the grids, so pending edits have to be posted
// before anything is counted. The first failure ends the save, and the order below is the order in
// which the user meets the messages.
void TfrmJogiSzemelyekOnk::quMasterBeforePost(Dataset &DataSet)
{
    // 1. The pending rows (when the save did not come through the window's action).
    if (quBankszamla->isEditing() && !BszlaMent())
        Abort();
    if (quTelephely->isEditing() && !TelephelyMent())
        Abort();
    // 2. Required fields, audit columns, remembered defaults.
    TfrmBaseZimra::quMasterBeforePost(DataSet);
    // 3.-8. Sites and accounts.
    if (m_telephely->RowCount() == 0)
        pageError(tsTelephely, QStringLiteral("Hiba! Nem adott meg telephelyet a jogi személynek!"), dbgTelephely,
                  true);
    // Together with the later test for more than one, this leaves exactly one seat. postSub
    // normally keeps it so, but deleting the seat's row can leave none.
    if (m_telephely->FlagCount(QStringLiteral("Elsodleges")) == 0)
        pageError(tsTelephely, QStringLiteral("Nincs kiválasztva székhely a rögzített címek között!"), dbgTelephely);
    const bool szamlak = ProgramIdentity::ofType(programType()).KeepsBankAccounts();
    // Having no accounts is allowed, which is why the missing primary is an error just when rows
    // exist. With 2 accounts and 0 flags the save stops; with 0 accounts it goes on.
    if (szamlak && m_bankszamla->FlagCount(QStringLiteral("Elsodleges")) == 0 && m_bankszamla->RowCount() > 0)
        pageError(tsBankszamla,
                  QStringLiteral("Nincs kiválasztva elsődleges bankszámla a rögzített bankszámlák közül!"),
                  dbgBankszamla);
    if (m_telephely->FlagCount(QStringLiteral("Elsodleges")) > 1)
        pageError(tsTelephely, QStringLiteral("Nem lehet egynél több székhely a rögzített címek között!"),
                  dbgTelephely);
    if (szamlak && m_bankszamla->FlagCount(QStringLiteral("Elsodleges")) > 1)
        pageError(tsBankszamla,
                  QStringLiteral("Hiba! Nem lehet egynél több elsődleges bankszámla a rögzített bankszámlák közül!"),
                  dbgBankszamla);
    // Unlike the seat, the billing address may be missing; just a second one is refused.
    if (m_telephely->FlagCount(QStringLiteral("SzamlazasiCim")) > 1)
        pageError(tsTelephely,
                  QStringLiteral("Nem lehet egynél több cím beállítva számlázási címnek a rögzített címek között!"),
                  dbgTelephely);
}

// Runs after the master row is written, so a new legal person has its key by now and the buffers
// can be stored under it.
void TfrmJogiSzemelyekOnk::MasterPostInTransaction()
{
    // The row is written: its sites and accounts in the same transaction.
    const QVariant id = quMaster->fieldByName(QStringLiteral("JogiSzemelyID"))->value();
    writeBack(m_telephely.get(), id);
    // The same test as in quMasterBeforePost: accounts that were not checked are not written
    // either.
    if (ProgramIdentity::ofType(programType()).KeepsBankAccounts())
        writeBack(m_bankszamla.get(), id);
}

void TfrmJogiSzemelyekOnk::ListSaved(ListPane &pane)
{
    TfrmBaseZimra::ListSaved(pane);
    // Writing back can replace provisional keys with stored ones, so the buffers are read again to
    // show the latter.
    if (&pane == m_master && !quMaster->isEditing())
        loadBoth(currentID());
}

void TfrmJogiSzemelyekOnk::quMasterAfterCancel(Dataset &DataSet)
{
    TfrmBaseZimra::quMasterAfterCancel(DataSet);
    // The edits of the sites and accounts are discarded with the legal person's.
    loadBoth(currentID());
}

// Applies the row's default transfer type through the service. It takes the type from the field of
// the current row and stops with a message when there is none. The success message appears just
// when the call raised no error.
void TfrmJogiSzemelyekOnk::UtalasTipusAlkalmazasa()
{
    if (!quMaster->isActive() || quMaster->isEmpty())
        return;
    const QVariant tipus = quMaster->fieldByName(QStringLiteral("PugyUtalasTipusID"))->value();
    if (tipus.isNull()) {
        ShowMessageBox(QStringLiteral("Nincs beállítva alapértelmezett utalás típus"), QStringLiteral("Hiba"),
                       MB_ICONHAND, MB_OK);
        return;
    }
    if (!TryShowingError([&] {
            JogiSzemelyService::UtalasTipusAlkalmaz(
                quMaster->database(), quMaster->fieldByName(QStringLiteral("JogiSzemelyID"))->value(), tipus);
        }))
        return;
    ShowInformationMessage(QStringLiteral("A beállítás alkalmazásra került"));
}

// The list is read again even after Cancel, because the code table may have been edited there. The
// choice is taken over just during an edit, as the field could not be set otherwise.
void TfrmJogiSzemelyekOnk::TarsasagiFormaBrowse()
{
    QVariant value = quMaster->fieldByName(QStringLiteral("TarsasagiFormaID"))->value();
    const int result = ShowTarsasagiFormakDlg(this, UserID(), value);
    reopen(qTarsasagiForma);
    if (result == IDOK && quMaster->isEditing())
        quMaster->fieldByName(QStringLiteral("TarsasagiFormaID"))->setValue(value);
}

void TfrmJogiSzemelyekOnk::PTellParosit()
{
    if (!quMaster->isEditing())
        return;
    if (ShowPTELLParositDlg(this, UserID(), JogiSzemelyService::SzolgaltatoSzotarTipus,
                            quMaster->fieldByName(QStringLiteral("PTellKodID")))
        == IDOK)
        reopen(qPTell);
}

// Handles two input details: the caret in an empty tax number and the capital at the start of a
// name. Returning true swallows the event; everything else goes on to the base.
bool TfrmJogiSzemelyekOnk::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == edAdoszam && event->type() == QEvent::MouseButtonRelease && quMaster->state() == DatasetState::Insert
        && CsakSzamjegyek(edAdoszam->text()).isEmpty()) {
        // The empty mask: the caret to its start.
        edAdoszam->setCursorPosition(0);
        return true;
    }
    if (watched == edNev && event->type() == QEvent::KeyPress && quMaster->isEditing()) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->text().size() == 1 && key->text().at(0).isLetter()) {
            // Just single letters are looked at, so shortcuts, digits and control keys pass
            // untouched. If "k" has to become "K", the original event is dropped and a copy with
            // the capital is sent in its place. The copy comes through this filter too and is let
            // through when its letter needs no further change.
            const QChar c = CapitalizeFirstCharTextBox(edNev, key->text().at(0));
            if (c != key->text().at(0)) {
                QKeyEvent upper(QEvent::KeyPress, key->key(), key->modifiers(), QString(c));
                QApplication::sendEvent(edNev, &upper);
                return true;
            }
        }
    }
    return TfrmBaseZimra::eventFilter(watched, event);
}

// These labels belong to fields that are required in one address mode or the other, decided in
// telephelyBeforePost, so they are coloured here by hand. Without red they take the window's own
// text colour back.
void TfrmJogiSzemelyekOnk::markRequired(bool red)
{
    TfrmBaseZimra::markRequired(red);
    for (QLabel *label : {lUtca, lHazszam, lHrsz}) {
        QPalette p = label->palette();
        p.setColor(QPalette::WindowText, red ? QColor(Qt::red) : palette().color(QPalette::WindowText));
        label->setPalette(p);
    }
}

// ---------------------------------------------------------------------------
// Sites and accounts

void TfrmJogiSzemelyekOnk::UpdateSubButtons()
{
    // Derives the state of all sub-buttons from three facts: whether the legal person, a site or
    // an account is being edited. A site or account can be started just while the legal person is
    // edited and neither of the two is open. With a site open, its save and discard are on, while
    // new, modify and delete are off on both pages.
    const bool master = quMaster->isEditing();
    const bool telephely = quTelephely->isEditing();
    const bool bszla = quBankszamla->isEditing();
    const bool telephelyRows = quTelephely->isActive() && !quTelephely->isEmpty();
    const bool bszlaRows = quBankszamla->isActive() && !quBankszamla->isEmpty();
    const bool telephelyBrowse = master && !telephely && !bszla;
    aTelephelyUj->setEnabled(telephelyBrowse);
    aTelephelyModosit->setEnabled(telephelyBrowse && telephelyRows);
    aTelephelyTorles->setEnabled(telephelyBrowse && telephelyRows);
    aTelephelyMent->setEnabled(telephely);
    aTelephelyEldob->setEnabled(telephely);
    btnTelephelyMent->setVisible(telephely);
    btnTelephelyEldob->setVisible(telephely);
    btnTelepules->setEnabled(telephely);
    btnUtca->setEnabled(telephely);
    const bool bszlaBrowse = master && !bszla && !telephely;
    aBszlaUj->setEnabled(bszlaBrowse);
    aBszlaModosit->setEnabled(bszlaBrowse && bszlaRows);
    aBszlaTorles->setEnabled(bszlaBrowse && bszlaRows);
    aBszlaMent->setEnabled(bszla);
    aBszlaEldob->setEnabled(bszla);
    for (ActionButton *b : {btnBszlaUj, btnBszlaModosit, btnBszlaTorles})
        b->setVisible(!bszla);
    btnBszlaMent->setVisible(bszla);
    btnBszlaEldob->setVisible(bszla);
    // The grids are locked during an edit below them, so that the user cannot move off the row and
    // so post or lose it unchecked.
    dbgTelephely->setEnabled(!telephely);
    dbgBankszamla->setEnabled(!bszla);
    dbgMaster->setEnabled(!telephely && !bszla);
    btnPTell->setEnabled(master);
    btnTarsasagiForma->setEnabled(master);
    // The base's actions depend on subEditing as well, through updateDataSetAction. They are
    // refreshed just when that answer changes, not on each call.
    if (m_wasSubEditing != (telephely || bszla)) {
        m_wasSubEditing = telephely || bszla;
        UpdateActions();
    }
}

// Shows the controls that fit the row's address mode. A null mode shows the street controls and
// the house number, and lot number controls appear for that mode alone. A row being inserted
// counts as a row even in an empty list.
void TfrmJogiSzemelyekOnk::CimMezokMegjelenites()
{
    const bool row = quTelephely->isActive() && (quTelephely->isEditing() || !quTelephely->isEmpty());
    const QVariant mod = row ? quTelephely->fieldByName(QStringLiteral("CimBeallitas"))->value() : QVariant(0);
    const bool ures = mod.isNull();
    const bool kozterulet = !ures && mod.toInt() == int(TelephelyCimMod::Kozterulettel);
    const bool hrsz = !ures && mod.toInt() == int(TelephelyCimMod::HelyrajziSzammal);
    lUtca->setVisible(kozterulet || ures);
    lucbUtca->setVisible(kozterulet || ures);
    btnUtca->setVisible(kozterulet || ures);
    lHazszam->setVisible(kozterulet);
    edHazszam->setVisible(kozterulet || ures);
    lHrsz->setVisible(hrsz);
    edHrsz->setVisible(hrsz);
}

void TfrmJogiSzemelyekOnk::TelephelyUj()
{
    // The action's state is the guard, so the rules of UpdateSubButtons also hold when the method
    // is called directly.
    if (!aTelephelyUj->isEnabled())
        return;
    try {
        quTelephely->append();
    } catch (const DatasetError &e) {
        ShowErrorMessage(e.message());
    } catch (const EAbort &) {
    }
    CimMezokMegjelenites();
}

// RowCount is taken before the new row is in the table: 0 means this is the first site, which
// becomes seat and billing address. A later one starts without either flag.
void TfrmJogiSzemelyekOnk::telephelyNewRecord(Dataset &ds)
{
    const bool elso = m_telephely->RowCount() == 0;
    ds.fieldByName(QStringLiteral("Elsodleges"))->setValue(elso);
    ds.fieldByName(QStringLiteral("SzamlazasiCim"))->setValue(elso);
    ds.fieldByName(QStringLiteral("CimBeallitas"))->setValue(int(TelephelyCimMod::Kozterulettel));
    // The list shows the address, not the name.
    ds.fieldByName(QStringLiteral("TelephelyNev"))->setValue(QStringLiteral("T"));
}

void TfrmJogiSzemelyekOnk::TelephelyModositas()
{
    if (!aTelephelyModosit->isEnabled())
        return;
    try {
        quTelephely->edit();
    } catch (const DatasetError &e) {
        ShowErrorMessage(e.message());
    } catch (const EAbort &) {
    }
}

// Deletes from the buffer alone. Cancelling the legal person brings the site back, because
// quMasterAfterCancel fills the buffer again from the stored rows.
void TfrmJogiSzemelyekOnk::TelephelyTorles()
{
    if (!aTelephelyTorles->isEnabled() || quTelephely->isEmpty())
        return;
    if (ShowConfirmationMessage(QStringLiteral("Törli a rekordot?"), MB_YESNO) != IDYES)
        return;
    TryShowingError([&] { m_telephely->DeleteRow(quTelephely->fieldByName(QStringLiteral("TelephelyID"))->value()); });
    // The row was deleted past the dataset, so the list has to be read again, after a failure too.
    reopen(quTelephely);
    UpdateSubButtons();
}

// Runs inside postSub's transaction, just before the row is written to the buffer. It fills in
// what the user need not enter, checks the rest and ends with Abort on a failure; postSub then
// returns false with the edit still open for correction.
void TfrmJogiSzemelyekOnk::telephelyBeforePost(Dataset &ds)
{
    auto f = [&ds](const char *name) { return ds.fieldByName(QString::fromLatin1(name)); };
    const QVariant modValue = f("CimBeallitas")->value();
    const bool kozterulet = !modValue.isNull() && modValue.toInt() == int(TelephelyCimMod::Kozterulettel);
    const bool hrsz = !modValue.isNull() && modValue.toInt() == int(TelephelyCimMod::HelyrajziSzammal);
    // 1. Required by the mode.
    f("UtcaID")->setRequired(kozterulet);
    // Set anew for each row, since the fields are shared by all rows and would otherwise keep the
    // demands of the last one.
    f("Hazszam")->setRequired(kozterulet);
    f("Hrsz")->setRequired(hrsz);
    const bool inserting = ds.state() == DatasetState::Insert;
    // 2. A provisional key; the move routine gives the stored one.
    if (inserting)
        f("TelephelyID")->setValue(m_telephely->UjIdeiglenesID());
    // 3. The only site is the seat and the billing address.
    if (m_telephely->RowCount() - (inserting ? 0 : 1) <= 0) {
        // The row itself is left out of the count when it is already in the table. Inserting into
        // an empty list gives 0 - 0 = 0 and editing the one row 1 - 1 = 0, so both flags are
        // forced on. Editing one of two gives 2 - 1 = 1, and the user's choice stands.
        f("Elsodleges")->setValue(true);
        f("SzamlazasiCim")->setValue(true);
    }
    // 4. Required fields.
    if (IsEmptyFields(&ds))
        Abort();
    // 5. The same address twice.
    if (m_telephely->TelephelyMarVan(f("TelephelyNev")->value(), f("TelepulesID")->value(), f("UtcaID")->value(),
                                     f("Hazszam")->value(), f("TelephelyID")->value()))
        pageError(tsTelephely, MarRogzitve, nullptr, true);
    // 6. Every e-mail address of the text.
    if (HibasEmailResz(f("EMail")->asString(), true) >= 0) {
        pageMaster->setCurrentWidget(tsTelephely);
        edEMail->setFocus();
        Abort();
    }
    // 7. What does not belong to the mode.
    if (hrsz) {
        f("UtcaID")->clear();
        f("Hazszam")->clear();
    } else if (kozterulet) {
        f("Hrsz")->clear();
    }
}

// Saves the open row of either sub-list to its buffer and tells whether the caller may go on. No
// open edit counts as success, so it can be called without a test. After true the list has been
// read again and stands on the saved row.
bool TfrmJogiSzemelyekOnk::postSub(Dataset *list, JSzPuffer *puffer)
{
    if (!list->isEditing())
        return true;
    // Text still in a control has to reach the row before it is posted, or the last entry would be
    // missing.
    if (!controlsIntoRow(list))
        return false;
    const QString kulcs = JSzPuffer::Kulcs(puffer->fajta());
    try {
        // Posting the row and clearing the flags of the others belong together: if the second
        // fails, the first is undone and the buffer never holds two seats.
        runInTransaction(puffer->database(), [&] {
            list->post();
            // One seat, one billing address, one primary account: the saved row keeps its flags.
            const QVariant id = list->fieldByName(kulcs)->value();
            // The newest choice wins. If site 3 was the seat and site 5 is saved with the flag,
            // site 3 loses it.
            if (list->fieldByName(QStringLiteral("Elsodleges"))->asBoolean())
                puffer->ClearOtherFlags(QStringLiteral("Elsodleges"), id);
            // Accounts have no SzamlazasiCim field, so the kind is tested before the field is
            // asked for.
            if (puffer->fajta() == JSzPuffer::Telephely
                && list->fieldByName(QStringLiteral("SzamlazasiCim"))->asBoolean())
                puffer->ClearOtherFlags(QStringLiteral("SzamlazasiCim"), id);
        });
    } catch (const EAbort &) {
        // A check refused the row and has shown its own message, so none is added, and the edit
        // stays open.
        UpdateSubButtons();
        return false;
    } catch (const DatasetError &e) {
        // A row that cannot be written: shown, and its edit given up.
        ShowErrorMessage(e.message());
        if (list->isEditing())
            list->cancel();
        // The transaction may have been undone after the row was posted, so the list is read again
        // to match the table.
        reopen(list);
        UpdateSubButtons();
        return false;
    }
    // Kept before the list is read again, since reopening can move to another row; locate then
    // returns to the saved one.
    const QVariant id = list->fieldByName(kulcs)->value();
    reopen(list);
    list->locate(kulcs, id);
    CimMezokMegjelenites();
    UpdateSubButtons();
    return true;
}

bool TfrmJogiSzemelyekOnk::TelephelyMent()
{
    return postSub(quTelephely, m_telephely.get());
}

void TfrmJogiSzemelyekOnk::TelephelyEldob()
{
    // Cancelling can land on a row with another address mode, so the address controls are set
    // again afterwards.
    if (quTelephely->isEditing())
        quTelephely->cancel();
    CimMezokMegjelenites();
    UpdateSubButtons();
}

void TfrmJogiSzemelyekOnk::BszlaUj()
{
    if (!aBszlaUj->isEnabled())
        return;
    try {
        quBankszamla->append();
    } catch (const DatasetError &e) {
        ShowErrorMessage(e.message());
    } catch (const EAbort &) {
    }
}

// The first account becomes the primary one, by the same count as for a new site.
void TfrmJogiSzemelyekOnk::bszlaNewRecord(Dataset &ds)
{
    ds.fieldByName(QStringLiteral("Elsodleges"))->setValue(m_bankszamla->RowCount() == 0);
}

void TfrmJogiSzemelyekOnk::BszlaModosit()
{
    if (!aBszlaModosit->isEnabled())
        return;
    try {
        quBankszamla->edit();
    } catch (const DatasetError &e) {
        ShowErrorMessage(e.message());
    } catch (const EAbort &) {
    }
}

// Like the site delete, this reaches the buffer alone and becomes final when the legal person is
// saved.
void TfrmJogiSzemelyekOnk::BszlaTorles()
{
    if (!aBszlaTorles->isEnabled() || quBankszamla->isEmpty())
        return;
    if (ShowConfirmationMessage(QStringLiteral("Törli a rekordot?"), MB_YESNO) != IDYES)
        return;
    TryShowingError(
        [&] { m_bankszamla->DeleteRow(quBankszamla->fieldByName(QStringLiteral("SzamlaszamID"))->value()); });
    reopen(quBankszamla);
    UpdateSubButtons();
}

// The account counterpart of telephelyBeforePost, with the same way of refusing a row. The number
// is reduced to digits first, so the required check and the search for duplicates see the form
// that is stored.
void TfrmJogiSzemelyekOnk::bszlaBeforePost(Dataset &ds)
{
    Field *szamla = ds.fieldByName(QStringLiteral("SzamlaSzam"));
    szamla->setValue(CsakSzamjegyek(szamla->asString()));
    // 1. The account check, when it is on.
    if (aCheckSzamlaszam->isChecked() && CHECK_SZLASZ(SzamlaszamMegjelenites(szamla->asString()), true) != 0) {
        pageMaster->setCurrentWidget(tsBankszamla);
        edSzamlaSzam->setFocus();
        Abort();
    }
    const bool inserting = ds.state() == DatasetState::Insert;
    // 2. A provisional key; the move routine gives the stored one.
    if (inserting)
        ds.fieldByName(QStringLiteral("SzamlaszamID"))->setValue(m_bankszamla->UjIdeiglenesID());
    // 3. The only account is the primary one.
    if (m_bankszamla->RowCount() - (inserting ? 0 : 1) <= 0)
        ds.fieldByName(QStringLiteral("Elsodleges"))->setValue(true);
    if (IsEmptyFields(&ds))
        Abort();
    // 4. The same number twice.
    if (m_bankszamla->SzamlaMarVan(szamla->value(), ds.fieldByName(QStringLiteral("SzamlaszamID"))->value()))
        pageError(tsBankszamla, m_szamlaMarVan, edSzamlaSzam, true);
}

bool TfrmJogiSzemelyekOnk::BszlaMent()
{
    return postSub(quBankszamla, m_bankszamla.get());
}

void TfrmJogiSzemelyekOnk::BszlaEldob()
{
    if (quBankszamla->isEditing())
        quBankszamla->cancel();
    UpdateSubButtons();
}

// ---------------------------------------------------------------------------
// Open and pick functions

TfrmJogiSzemelyekOnk *ShowJogiSzemelyOnkFrm(QObject *pOwner, int nUser, bool bOneFrm)
{
    return openRegister<TfrmJogiSzemelyekOnk>(pOwner, nUser, bOneFrm);
}

// Opens the picker on the key field's value and writes the choice back. fdKeyField may be null:
// the window then starts without a value, and just the result tells what happened.
int ShowJogiSzemelyekOnkDlg(QObject *pOwner, int nUser, Field *fdKeyField, int PostazoID)
{
    FormPtr<TfrmJogiSzemelyekOnk> form(CreateExModal<TfrmJogiSzemelyekOnk>(
        pOwner, nUser, QStringLiteral("JogiSzemelyID"), fdKeyField ? fdKeyField->value() : QVariant()));
    // Has to come before ShowModal, because quMasterNewRecord reads the number when the user
    // starts a new legal person.
    form->SetPostazoID(PostazoID);
    const int result = form->ShowModal();
    // The field is written after OK and just while its dataset is being edited; otherwise the
    // choice is dropped, though the result is still IDOK.
    if (result == IDOK && fdKeyField && fdKeyField->dataset() && fdKeyField->dataset()->isEditing())
        fdKeyField->setValue(form->GetSelectedFieldValue());
    return result;
}

int ShowJogiSzemelyekOnkDlg(QObject *pOwner, int nUser, QVariant &Value)
{
    // For callers that do not care whether the register was changed.
    bool changed = false;
    return ShowJogiSzemelyekOnkDlg(pOwner, nUser, Value, changed);
}

int ShowJogiSzemelyekOnkDlg(QObject *pOwner, int nUser, QVariant &Value, bool &Changed)
{
    FormPtr<TfrmJogiSzemelyekOnk> form(
        CreateExModal<TfrmJogiSzemelyekOnk>(pOwner, nUser, QStringLiteral("JogiSzemelyID"), Value));
    const int result = form->ShowModal();
    // Set whatever the result: a legal person may have been saved before the user left with
    // Cancel, and the caller's lists are then out of date. Value, by contrast, changes on OK
    // alone.
    Changed = form->MasterDataChanged();
    if (result == IDOK)
        Value = form->GetSelectedFieldValue();
    return result;
}
