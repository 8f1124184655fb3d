/*
 * Lets the user put together a new invoice, from the first item to the saved and printed result.
 * The items live in a temporary table that the register base class lists and edits, while the
 * header is held in m_fej and mirrored by the controls above the list. Choices of supplier, buyer
 * and payment mode write m_fej directly; typed values reach it when fejOlvasas() reads the
 * controls, which happens on totalling, on choosing a buyer and on closing. RegisterCreate() must
 * create the table and fill the lists before ujFej() starts a header. lezaras() then checks, saves
 * and prints the invoice and begins the next header in the same window. FormDestroy() closes the
 * datasets and drops the table.
 */
#include "invoicing/ui/invoices/UjSzamla.h"

#include "common/model/base/DataModule.h"
#include "common/model/base/ProgramIdentity.h"
#include "common/ui/addresses/CimLookups.h"
#include "common/ui/codetables/PenzNem.h"
#include "common/ui/legalpersons/JogiSzemelyek.h"
#include "invoicing/model/engine/SzlaDM.h"
#include "invoicing/model/engine/SzlaOsszeg.h"
#include "invoicing/model/settings/SzlaBeallitasok.h"
#include "invoicing/model/settings/SzlaContext.h"
#include "invoicing/ui/catalogue/AfaKulcs.h"
#include "invoicing/ui/catalogue/MennyisegiEgyseg.h"
#include "invoicing/ui/catalogue/SzlaArucikk.h"
#include "invoicing/ui/customers/UgyfelSzamlazo.h"
#include "invoicing/ui/dialogs/SzlaDialogsUi.h"
#include "platform/core/MessageBox.h"
#include "platform/data/DatasetUtils.h"
#include "platform/settings/SettingsKey.h"
#include "platform/ui/ActionList.h"
#include "platform/ui/DBControls.h"
#include "ui_UjSzamla.h"
#include "ui_UjSzamlaFej.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>

using namespace UjSzamla;

namespace {

// The goods catalogue kind of the invoicing program.
constexpr int BillaroArucikkTipus = 6;

// The table name is asked from TetelTabla::UjNev() during this call, so the constructor takes it
// back from description() for m_tabla instead of calling this again. The list and m_tabla thus
// work on the same table even if a second call would give another name.
RegisterDescription leiras()
{
    RegisterDescription s{
        .name = "frmUjSzamla",
        .caption = QStringLiteral("Új számla készítése"),
        .right = 5004,
        .helpContext = 5004,
        .table = TetelTabla::UjNev(),
        .key = QStringLiteral("TetelID"),
        .columns = {{.name = "AruCikkNev",
                     .size = 200,
                     .label = QStringLiteral("Áru\\Szolgáltatás"),
                     .required = true,
                     .width = 200},
                    {.name = "SZJ", .size = 25, .label = QStringLiteral("VTSZ / SZJ / TESZOR")},
                    {.name = "Mennyiseg",
                     .kind = FieldKind::Currency,
                     .label = QStringLiteral("Mennyiség"),
                     .required = true,
                     .displayFormat = QStringLiteral("#,##0.##")},
                    {.name = "MEgyseg", .size = 10, .label = QStringLiteral("Mennyiségi egység")},
                    {.name = "EgysegAr",
                     .kind = FieldKind::Currency,
                     .label = QStringLiteral("Egységár"),
                     .required = true,
                     .displayFormat = QStringLiteral("#,##0.##")},
                    {.name = "Kedvezmeny",
                     .kind = FieldKind::Currency,
                     .label = QStringLiteral("Kedvezmény"),
                     .displayFormat = QStringLiteral("#,##0.##")},
                    // Written by the window from the price, quantity and rate; no control edits them.
                    {.name = "Netto", .kind = FieldKind::Currency, .label = QStringLiteral("Nettó")},
                    {.name = "AfaSzoveg", .size = 20, .label = QStringLiteral("ÁFA")},
                    {.name = "AfaErtek", .kind = FieldKind::Currency, .label = QStringLiteral("Áfa")},
                    {.name = "Brutto", .kind = FieldKind::Currency, .label = QStringLiteral("Bruttó")},
                    {.name = "AfaID",
                     .kind = FieldKind::Integer,
                     .label = QStringLiteral("ÁFA"),
                     .visible = false,
                     .required = true},
                    {.name = "AfaTartalom",
                     .kind = FieldKind::Currency,
                     .label = QStringLiteral("Áfa tartalom"),
                     .visible = false,
                     .required = true},
                    {.name = "AruCikkID", .kind = FieldKind::Integer, .visible = false},
                    {.name = "Penznem", .size = 6, .visible = false},
                    {.name = "TetelID", .kind = FieldKind::Integer, .visible = false, .autoIncrement = true}},
        .autoSort = false,
    };
    // Both statements are built from s.table and so have to follow the initializer, which fixes
    // the name.
    s.listSql = TetelTabla::ListaSql(s.table);
    s.deleteSql = TetelTabla::TorlesSql(s.table);
    return s;
}

// The amount typed in an edit (when typed counts), else the field's value.
Currency beirtOsszeg(const QLineEdit *edit, const Field *field, bool beirt)
{
    // Text that does not parse as an amount falls through to the field, so a half-typed number
    // does not break the preview. With "3" in the edit and 1 in the field the result is 3 when
    // beirt is true and 1 when it is false.
    if (const std::optional<Currency> c = Currency::parse(edit->text().trimmed()); beirt && c)
        return *c;
    // A null field counts as zero, so callers can calculate with the result without testing it.
    return field->isNull() ? Currency() : field->asCurrency();
}

} // namespace

TfrmUjSzamla::TfrmUjSzamla(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmRegister(AOwner, nUser, nType, nFormStyle, leiras())
{
    // The order of these steps matters: m_tabla needs the description the base class has taken
    // over, createItemPanel() binds the VAT lookup to quAfa, and createActions() connects buttons
    // that the two panels before it have created. The table itself does not exist yet;
    // RegisterCreate() makes it.
    m_tabla = std::make_unique<TetelTabla>(quMaster->database(), description().table);
    quAfa = newCimList(this, "quAfa");
    createHeader();
    createItemPanel();
    createActions();
}

// Defined in the source file because deleting through std::unique_ptr needs the complete
// TetelTabla type, which is known here.
TfrmUjSzamla::~TfrmUjSzamla() = default;

void TfrmUjSzamla::createHeader()
{
    // The Ui object is a local that just carries pointers; the widgets belong to plFej and outlive
    // it. The members copied below are what the rest of the window uses.
    plFej = new QWidget(this);
    Ui::UjSzamlaFej ui;
    ui.setupUi(plFej);
    cbSzallito = ui.cbSzallito;
    cbSzamlaszam = ui.cbSzamlaszam;
    lSzallitoCim = ui.lSzallitoCim;
    lbSzallitoCim = ui.lbSzallitoCim;
    btnVevo = ui.btnVevo;
    edVevoNev = ui.edVevoNev;
    lbVevoCim = ui.lbVevoCim;
    cbFizetesiMod = ui.cbFizetesiMod;
    deTeljesites = ui.deTeljesites;
    deKelte = ui.deKelte;
    lNapok = ui.lNapok;
    edNapok = ui.edNapok;
    deHatarido = ui.deHatarido;
    edPenznem = ui.edPenznem;
    btnPenznem = ui.btnPenznem;
    edMegrendeles = ui.edMegrendeles;
    edKerekites = ui.edKerekites;
    edMegjegyzes = ui.edMegjegyzes;
    lbOsszesen = ui.lbOsszesen;
    lbNetto = ui.lbNetto;
    lbAfa = ui.lbAfa;
    lbBrutto = ui.lbBrutto;
    btnLezar = ui.btnLezar;
    if (auto *box = qobject_cast<QBoxLayout *>(layout()))
        box->insertWidget(0, plFej);
    // Delete empties the days.
    edNapok->installEventFilter(this);

    // activated comes from a choice by the user and not from setCurrentIndex(). Code that selects
    // an entry itself therefore has to call the matching handler too, as ujFej() and
    // szallitoValasztas() do.
    connect(cbSzallito, &QComboBox::activated, this, [this](int index) { szallitoValasztas(index); });
    connect(cbSzamlaszam, &QComboBox::activated, this, [this](int index) { szamlaszamValasztas(index); });
    connect(cbFizetesiMod, &QComboBox::activated, this, [this] { fizetesiModValtas(true); });
    // dateChanged is also emitted when code sets the date, so m_betoltes marks the loads that must
    // not set off further changes. In cash mode the issue date follows the completion date, and
    // that change in turn recalculates the due date through the next handler.
    connect(deTeljesites, &QDateEdit::dateChanged, this, [this](const QDate &d) {
        if (m_betoltes)
            return;
        if (m_fej.keszpenz())
            deKelte->setDate(d);
    });
    connect(deKelte, &QDateEdit::dateChanged, this, [this] {
        if (!m_betoltes)
            hataridoSzamitas();
    });
    connect(edNapok, &QLineEdit::textEdited, this, [this] { napokBeiras(); });
    // The due date and the days depend on each other. The days are derived from the date just when
    // the user is in the date edit; a date calculated from the days is left alone, otherwise the
    // two would keep rewriting each other.
    connect(deHatarido, &QDateEdit::dateChanged, this, [this](const QDate &d) {
        if (m_betoltes || !deHatarido->hasFocus())
            return;
        const QSignalBlocker block(edNapok);
        edNapok->setText(NapokHataridobol(deKelte->date(), d));
    });
}

bool TfrmUjSzamla::eventFilter(QObject *watched, QEvent *event)
{
    // Returning true keeps the key from the edit's own Delete handling, which would remove a
    // single character. setText() emits no textEdited, so napokBeiras() does not run and the due
    // date stays as it was until something is typed.
    if (watched == edNapok && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
        // Blank, selected: the next digit typed replaces it.
        edNapok->setText(NapokSzoveg(QString()));
        edNapok->selectAll();
        return true;
    }
    return TfrmRegister::eventFilter(watched, event);
}

void TfrmUjSzamla::createItemPanel()
{
    Ui::TfrmUjSzamla ui;
    setupEditArea(ui);
    edAruCikkNev = ui.edAruCikkNev;
    edSZJ = ui.edSZJ;
    edMennyiseg = ui.edMennyiseg;
    edEgysegAr = ui.edEgysegAr;
    edKedvezmeny = ui.edKedvezmeny;
    cbMEgyseg = ui.cbMEgyseg;
    lucbAfa = ui.lucbAfa;
    edNettoE = ui.edNettoE;
    edAfaE = ui.edAfaE;
    edBruttoE = ui.edBruttoE;
    btnAruCikk = ui.btnAruCikk;
    btnMEgyseg = ui.btnMEgyseg;
    btnAfa = ui.btnAfa;
    btnEloleg = ui.btnEloleg;
    bindCimLookup(lucbAfa, quAfa, QStringLiteral("AfaKulcsID"), QStringLiteral("Kulcs"), dsMaster,
                  QStringLiteral("AfaID"));
    // textEdited reports typing, before the text need have reached the field, so the preview has
    // to work from the edits at this point. Values set by code arrive through dsMasterDataChange()
    // instead.
    for (QLineEdit *e : {static_cast<QLineEdit *>(edMennyiseg), static_cast<QLineEdit *>(edEgysegAr),
                         static_cast<QLineEdit *>(edKedvezmeny)})
        connect(e, &QLineEdit::textEdited, this, [this] { elonezet(); });
}

void TfrmUjSzamla::createActions()
{
    // The action is added to the window as well as to the list. Shortcuts with the context
    // WidgetWithChildrenShortcut work through the widget that holds the action, so F12 and
    // Ctrl+Shift+F5 depend on this addAction().
    auto action = [this](QAction *&a, const char *name, const QString &text) {
        a = ActionList1->addAction(QString::fromLatin1(name), text);
        addAction(a);
    };
    action(aLezar, "aLezar", QStringLiteral("Lezár - F12"));
    aLezar->setShortcut(QKeySequence(Qt::Key_F12));
    aLezar->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(btnLezar, &QPushButton::clicked, aLezar, &QAction::trigger);
    // btnLezar just triggers the action and does not have it as its default action, so its enabled
    // state must be copied here by hand.
    ActionList1->setOnUpdate(aLezar, [this](QAction *a) {
        a->setEnabled(lezarhato());
        btnLezar->setEnabled(a->isEnabled());
    });
    connect(aLezar, &QAction::triggered, this, [this] { lezaras(); });

    action(aVevo, "aVevo", QStringLiteral("Vevő kiválasztása"));
    aVevo->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F5));
    aVevo->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // The buyer is either a natural or a legal person, and the two come from different dialogs;
    // the menu under the button decides which one vevoValasztas() opens.
    auto *vevoMenu = new QMenu(this);
    aTermeszetesSzemely = vevoMenu->addAction(QStringLiteral("Természetes személy"));
    aTermeszetesSzemely->setObjectName(QStringLiteral("aTermeszetesSzemely"));
    aJogiSzemely = vevoMenu->addAction(QStringLiteral("Jogi személy"));
    aJogiSzemely->setObjectName(QStringLiteral("aJogiSzemely"));
    connect(aTermeszetesSzemely, &QAction::triggered, this, [this] { vevoValasztas(false); });
    connect(aJogiSzemely, &QAction::triggered, this, [this] { vevoValasztas(true); });
    connect(aVevo, &QAction::triggered, this,
            [this, vevoMenu] { vevoMenu->popup(btnVevo->mapToGlobal(QPoint(0, btnVevo->height()))); });
    connect(btnVevo, &QToolButton::clicked, aVevo, &QAction::trigger);

    action(aPenznem, "aPenznem", QStringLiteral("..."));
    btnPenznem->setDefaultAction(aPenznem);
    connect(aPenznem, &QAction::triggered, this, [this] { penznemValasztas(); });

    action(aAruCikk, "aAruCikk", QStringLiteral("..."));
    action(aMEgyseg, "aMEgyseg", QStringLiteral("..."));
    action(aAfa, "aAfa", QStringLiteral("..."));
    btnAruCikk->setDefaultAction(aAruCikk);
    btnMEgyseg->setDefaultAction(aMEgyseg);
    btnAfa->setDefaultAction(aAfa);
    // The three choosers write into the current item, so they are available only while it is being
    // edited. Their handlers test this again, before the dialog and after it.
    for (QAction *a : {aAruCikk, aMEgyseg, aAfa})
        ActionList1->setOnUpdate(a, [this](QAction *x) { x->setEnabled(quMaster->isEditing()); });
    connect(aAruCikk, &QAction::triggered, this, [this] { arucikkValasztas(); });
    connect(aMEgyseg, &QAction::triggered, this, [this] { egysegValasztas(); });
    connect(aAfa, &QAction::triggered, this, [this] { afaValasztas(); });

    action(aEloleg, "aEloleg", QStringLiteral("Előleg számlázás"));
    connect(btnEloleg, &QPushButton::clicked, aEloleg, &QAction::trigger);
    // btnEloleg follows the action through its changed signal, so eloleg() and ujFej() need to
    // switch just the action.
    connect(aEloleg, &QAction::changed, this, [this] { btnEloleg->setEnabled(aEloleg->isEnabled()); });
    connect(aEloleg, &QAction::triggered, this, [this] { eloleg(); });
}

void TfrmUjSzamla::readSettings()
{
    using namespace SzlaBeallitasok;
    const SettingsKey &r = *RegIniFile();
    // These settings are read once, when the window is created, and a later change of them does
    // not reach an open window. The general and the cash rounding are kept side by side because
    // fizetesiModValtas() passes both to KerekitesMertek() when the user changes the payment mode.
    m_kerekites = Currency::fromDouble(r.readFloat(ProgramSettingsSection, KerekitesMerteke, AlapKerekitesMertek));
    m_kerekitesKP = Currency::fromDouble(r.readFloat(ProgramSettingsSection, KerekitesMertekeKP, AlapKerekitesMertek));
    m_szjKotelezo = r.readBool(ProgramSettingsSection, SzjKotelezo, false);
    // Chooses the unit a new item starts with: 1, the value without a setting, takes the unit of
    // the item posted last, 2 takes m_egysegAlap, and other values leave the unit empty. See
    // quMasterNewRecord().
    m_egysegKell = r.readInteger(ProgramSettingsSection, DefMennyisegEgysegeKell, 1);
    m_egysegAlap = r.readString(ProgramSettingsSection, DefMennyisegEgysege);
    m_egysegNevvel = r.readInteger(ProgramSettingsSection, MennyisegEgysegeListaNev, 0) == 1;
}

void TfrmUjSzamla::RegisterCreate()
{
    // Comes first because the steps below use the values: egysegLista() needs m_egysegNevvel and
    // ujFej() needs m_kerekites.
    readSettings();
    SetCanDelete(true);
    SetCanInsert(true);
    SetCanModify(true);
    m_osszegFormat = GetSzlaOsszegFormat(quMaster->database());
    plMasterFilter->setVisible(false);
    if (actMasterFilterPanelShow)
        actMasterFilterPanelShow->setVisible(false);
    try {
        // m_tablaKesz turns true only if the creation has not thrown. RefreshMaster(),
        // osszesites(), lezarhato(), FormCloseQuery() and FormDestroy() test it before they touch
        // the table, so after a failure the window opens but cannot close an invoice.
        m_tabla->letrehoz();
        m_tablaKesz = true;
    } catch (const DatasetError &) {
        ShowErrorMessage(
            QStringLiteral("Nem sikerült az ideiglenes tábla létrehozása. (TfrmUjSzamla.FormCreate/CreateTmpTable)"));
    }

    const QSqlDatabase db = quMaster->database();
    m_szallitok = Szallitok(db);
    m_modok = FizetesiModok(db);
    {
        // The suppliers are added in the order of m_szallitok, because szallitoValasztas() uses
        // the index of the combo box directly as the index in that list. Sorting or filtering one
        // of them alone would pick the wrong supplier.
        const QSignalBlocker b1(cbSzallito), b2(cbFizetesiMod);
        for (const Szallito &s : m_szallitok)
            cbSzallito->addItem(s.SzallitoNev, s.SzallitoID);
        for (const FizetesiMod &m : m_modok)
            cbFizetesiMod->addItem(m.Megnevezes, m.ID);
    }
    afaLista();
    egysegLista();
    arucikkValasztoKesz();
    // The account the last invoice proposed (DefSzlaSzamStr) gives way to the supplier's own
    // account, which the new header selects.
    ujFej();
    lbBrutto->setText(QStringLiteral("0 HUF"));
}

void TfrmUjSzamla::RefreshMaster()
{
    // Without its table the window stays open without an item list.
    if (m_tablaKesz)
        TfrmRegister::RefreshMaster();
}

// ---------------------------------------------------------------------------
// The header

const Szallito *TfrmUjSzamla::szallito() const
{
    // The pointer leads into m_szallitok and is valid as long as that list is not assigned again.
    // It is null while the header has no supplier or when the supplier is not in the list.
    for (const Szallito &s : m_szallitok)
        if (m_fej.SzallitoID.isValid() && s.SzallitoID == m_fej.SzallitoID.toInt())
            return &s;
    return nullptr;
}

void TfrmUjSzamla::ujFej()
{
    const SettingsKey &r = *RegIniFile();
    const QString szakasz = GetRegSectionName();
    SzamlaFej f;
    const QDate ma = SzlaContext::Today();
    // lezaras() stores both dates after a successful save, so the next invoice starts with the
    // dates of the last one; today is used when nothing is stored.
    f.SzamlaKelte = r.readDate(ProgramSettingsSection, SzlaBeallitasok::KeltDatuma, ma);
    f.TeljesitesIdeje = r.readDate(ProgramSettingsSection, SzlaBeallitasok::TeljesitesDatuma, ma);
    f.PenzNemRovidNev = r.readString(szakasz, QStringLiteral("PenzNemRovidNev"), QStringLiteral("HUF"));
    f.KerekitesMerteke = m_kerekites;
    f.Megjegyzes.clear();
    // The header is replaced as a whole, which also drops the buyer, the note and the order number
    // of the invoice before.
    m_fej = f;

    bool ok = false;
    // A stored supplier that is not a number or is no longer in the list gives way to the first
    // one. Without suppliers alap is 0, findData() returns -1 for the empty combo box and
    // szallitoValasztas() returns at once.
    int alap = r.readString(ProgramSettingsSection, QStringLiteral("DEFSZALLITOID2"), QStringLiteral("0")).toInt(&ok);
    if (!ok || cbSzallito->findData(alap) < 0)
        alap = m_szallitok.isEmpty() ? 0 : m_szallitok.first().SzallitoID;
    // The controls are filled before the supplier is chosen, because the due date is calculated
    // from the date shown in deKelte. osszesites() comes last: it reads the controls back into
    // m_fej, so with the old texts still on screen it would undo the new header.
    fejKiiras();
    szallitoValasztas(cbSzallito->findData(alap));
    aEloleg->setEnabled(true);
    osszesites();
}

void TfrmUjSzamla::fejKiiras()
{
    // While m_betoltes is set the date handlers do nothing, so setting the dates one after the
    // other does not recalculate a due date from a half-filled header.
    m_betoltes = true;
    deTeljesites->setDate(m_fej.TeljesitesIdeje);
    deKelte->setDate(m_fej.SzamlaKelte);
    if (m_fej.FizetesiHatarido.isValid())
        deHatarido->setDate(m_fej.FizetesiHatarido);
    edPenznem->setText(m_fej.PenzNemRovidNev);
    // raw() counts ten-thousandths: a rounding of 5 is 50000, divisible by 10000, and is shown
    // without decimals, while 0.5 is 5000 and is formatted with four.
    edKerekites->setText(
        m_fej.KerekitesMerteke.toPlainString(m_fej.KerekitesMerteke.raw() % 10000 == 0 ? 0 : 4, QLatin1Char(',')));
    edMegjegyzes->setPlainText(m_fej.Megjegyzes);
    edMegrendeles->setText(m_fej.MegrendelesSzama);
    edVevoNev->setText(m_fej.VevoNev);
    // Without a postcode and a town the label is left empty; otherwise the bare spaces and the
    // comma would show before a buyer is chosen.
    lbVevoCim->setText(m_fej.VevoIrsz.isEmpty() && m_fej.VevoTelepules.isEmpty()
                           ? QString()
                           : m_fej.VevoIrsz + QLatin1Char(' ') + m_fej.VevoTelepules + QStringLiteral(", ")
                               + m_fej.VevoUtca + QLatin1Char(' ') + m_fej.VevoHazszam);
    m_betoltes = false;
}

void TfrmUjSzamla::szallitoValasztas(int index)
{
    // An index of -1 arrives from ujFej() when there is no supplier; the header then stays without
    // one.
    if (index < 0 || index >= m_szallitok.size())
        return;
    const Szallito &s = m_szallitok.at(index);
    cbSzallito->setCurrentIndex(index);
    m_fej.SzallitoID = s.SzallitoID;
    m_fej.SzallitoNev = s.SzallitoNev;
    m_fej.SzallitoIrsz = s.IrSzam;
    m_fej.SzallitoTelepules = s.TelepulesNev;
    m_fej.SzallitoUtca = s.Utcanev;
    m_fej.SzallitoHazszam = s.SzallitoHazszam;
    m_fej.SzallitoHrsz = s.Hrsz;
    m_fej.SzallitoAdoszam = s.SzallitoAdoszam;
    // The header keeps the account in the form Szamjegyek() gives, because findData() below
    // compares it with the item data. The grouped form from SzamlaszamTagolt() is for display and
    // does not get into the header.
    m_fej.SzallitoSzamlaszam = Szamjegyek(s.SzallitoSzamlaszam);
    m_fej.SzallitoBank = s.SzallitoBank;
    m_fej.Peldanyszam = s.Peldanyszam;
    const auto [cimke, cim] = SzallitoCim(s);
    lSzallitoCim->setText(cimke);
    lbSzallitoCim->setText(cim);

    // The supplier's accounts; its own first when it has one.
    cbSzamlaszam->clear();
    for (const QString &szam : SzallitoSzamlaszamok(quMaster->database(), s.SzallitoID))
        cbSzamlaszam->addItem(SzamlaszamTagolt(szam), szam);
    // An account of the supplier that is not in the list is replaced by the first listed one. If
    // the list is empty, the header keeps the account and bank copied from the supplier above.
    int sajat = cbSzamlaszam->findData(m_fej.SzallitoSzamlaszam);
    if (sajat < 0 && cbSzamlaszam->count() > 0)
        sajat = 0;
    if (sajat >= 0) {
        cbSzamlaszam->setCurrentIndex(sajat);
        szamlaszamValasztas(sajat);
    }

    // The supplier's payment mode and deadline.
    const int mod = cbFizetesiMod->findText(s.FizetesiModNev);
    // A payment mode name that is not in the list leaves the present choice standing. The header
    // is therefore filled from the combo box and not from the supplier's record.
    if (mod >= 0)
        cbFizetesiMod->setCurrentIndex(mod);
    // The mode has to be in the header before the days are set, because m_fej.keszpenz() below is
    // asked about it.
    m_fej.FizetesiModID = cbFizetesiMod->currentData();
    m_fej.FizetesiMod = cbFizetesiMod->currentText();
    edNapok->setText(KezdoNapok(m_fej.keszpenz(), s.FizetesiHatarido));
    // With false the rounding stays as the header has it; it is recalculated when the user picks a
    // payment mode.
    fizetesiModValtas(false);
}

void TfrmUjSzamla::szamlaszamValasztas(int index)
{
    if (index < 0 || !m_fej.SzallitoID.isValid())
        return;
    // The item data holds the account number itself, and the bank is looked up again for the
    // supplier and that number, so account and bank in the header change together.
    const QString szam = cbSzamlaszam->itemData(index).toString();
    m_fej.SzallitoSzamlaszam = szam;
    m_fej.SzallitoBank = SzallitoBank(quMaster->database(), m_fej.SzallitoID.toInt(), szam);
}

// Brings the header and the controls into line with the chosen payment mode. It is called with
// true when the user picks a mode and with false when a supplier or the next invoice sets it; the
// flag decides whether the rounding changes too.
void TfrmUjSzamla::fizetesiModValtas(bool kerekites)
{
    m_fej.FizetesiModID = cbFizetesiMod->currentData();
    m_fej.FizetesiMod = cbFizetesiMod->currentText();
    const bool kp = m_fej.keszpenz();
    FizetesRendezese(m_fej);
    if (kp) {
        // In cash mode the issue date equals the completion date and both it and the due date are
        // locked below, so the user sets the completion date alone.
        edNapok->setText(KezdoNapok(true, QVariant()));
        // An empty or "0" text is replaced by the supplier's own days, since it may be left over
        // from cash. Days such as "8" survive a change from one non-cash mode to another.
        deKelte->setDate(deTeljesites->date());
    } else if (edNapok->text().trimmed().isEmpty() || edNapok->text().trimmed() == QLatin1String("0")) {
        const Szallito *s = szallito();
        edNapok->setText(KezdoNapok(false, s ? s->FizetesiHatarido : QVariant()));
    }
    deKelte->setEnabled(!kp);
    deHatarido->setEnabled(!kp);
    edNapok->setVisible(!kp);
    lNapok->setVisible(!kp);
    if (kerekites) {
        m_fej.KerekitesMerteke = KerekitesMertek(m_fej.FizetesiMod, m_kerekites, m_kerekitesKP);
        // The text must be written before osszesites() runs, because that reads the rounding back
        // from edKerekites into m_fej.
        edKerekites->setText(
            m_fej.KerekitesMerteke.toPlainString(m_fej.KerekitesMerteke.raw() % 10000 == 0 ? 0 : 4, QLatin1Char(',')));
        osszesites();
    }
    // Last, because it needs both the issue date and the days as settled above.
    hataridoSzamitas();
}

void TfrmUjSzamla::hataridoSzamitas()
{
    // Days that give no date leave the due date unchanged. m_betoltes keeps the handler of
    // deHatarido from turning the new date back into days. The flag is false afterwards, so a call
    // from inside a load would end that load's protection early.
    if (const std::optional<QDate> d = HataridoNapokbol(deKelte->date(), edNapok->text())) {
        m_betoltes = true;
        deHatarido->setDate(*d);
        m_betoltes = false;
    }
}

void TfrmUjSzamla::napokBeiras()
{
    hataridoSzamitas();
}

void TfrmUjSzamla::vevoValasztas(bool jogi)
{
    const QSqlDatabase db = quMaster->database();
    // The dialog receives the current buyer of the chosen kind in id and gives the selection back
    // in the same variable.
    QVariant id = jogi ? m_fej.JogiszemelyID : m_fej.UgyfelID;
    const int result = jogi ? ShowJogiSzemelyekDlg(this, UserID(), id)
                            : ShowUgyfelSzamlazoDlg(this, UserID(), QStringLiteral("UgyfelID"), id);
    if (result != IDOK || id.isNull())
        return;
    const std::optional<Vevo> v = jogi ? JogiSzemely(db, id.toInt()) : TermeszetesSzemely(db, id.toInt());
    if (!v) {
        if (jogi)
            ShowErrorMessage(QStringLiteral("A jogiszemély nem található"));
        return;
    }
    m_fej.DolgozoID = QVariant();
    // Setting one identifier clears the other, so the header refers to a natural or to a legal
    // person but not to both.
    m_fej.UgyfelID = jogi ? QVariant() : id;
    m_fej.JogiszemelyID = jogi ? id : QVariant();
    m_fej.VevoNev = v->Nev;
    m_fej.VevoIrsz = v->Irsz;
    m_fej.VevoTelepules = v->Telepules;
    m_fej.VevoUtca = v->Utca;
    m_fej.VevoHazszam = v->Hazszam;
    m_fej.VevoHrsz = v->Hrsz;
    m_fej.VevoAdoszam = v->Adoszam;
    m_fej.VevoSzamlaszam = v->Szamlaszam;
    // fejKiiras() rewrites the whole header on screen from m_fej. Reading the controls first saves
    // what has been typed since the last reading, such as the note or the order number, which
    // would otherwise be overwritten with the old values.
    fejOlvasas();
    fejKiiras();
}

void TfrmUjSzamla::penznemValasztas()
{
    const QSqlDatabase db = quMaster->database();
    QVariant id = PenznemID(db, edPenznem->text());
    if (ShowPenzNemDlg(this, UserID(), id) != IDOK || id.isNull())
        return;
    // Only the currency of the header changes here: the items already entered keep their price and
    // their own Penznem. The edit is set before osszesites(), which takes the currency for its
    // format from there.
    m_fej.PenzNemRovidNev = PenznemRovidNev(db, id);
    edPenznem->setText(m_fej.PenzNemRovidNev);
    osszesites();
}

// The supplier, account and buyer are not read here, because their choosers write them into m_fej
// directly.
void TfrmUjSzamla::fejOlvasas()
{
    m_fej.TeljesitesIdeje = deTeljesites->date();
    m_fej.SzamlaKelte = deKelte->date();
    m_fej.FizetesiHatarido = deHatarido->date();
    m_fej.FizetesiModID = cbFizetesiMod->currentData();
    m_fej.FizetesiMod = cbFizetesiMod->currentText();
    m_fej.PenzNemRovidNev = edPenznem->text();
    m_fej.Megjegyzes = edMegjegyzes->toPlainText();
    m_fej.MegrendelesSzama = edMegrendeles->text();
    // A rounding that cannot be read as a number is taken as zero.
    if (const std::optional<double> k = SzlaBeallitasok::Szam(edKerekites->text()))
        m_fej.KerekitesMerteke = Currency::fromDouble(*k);
    else
        m_fej.KerekitesMerteke = Currency();
    // Applied again after the reading, since the dates and the mode have just been overwritten
    // with what the controls show.
    FizetesRendezese(m_fej);
}

// Turns the field name reported by a problem or question of the session into the control to focus.
// Fields of the supplier and the buyer are recognised by their prefix, because the user changes
// them through one chooser and not one by one. An unknown name gives null, and the focus then
// stays where it is.
QWidget *TfrmUjSzamla::mezoVezerlo(const QString &mezo) const
{
    if (mezo.startsWith(QLatin1String("Szallito")))
        return mezo == QLatin1String("SzallitoSzamlaszam") ? static_cast<QWidget *>(cbSzamlaszam) : cbSzallito;
    if (mezo.startsWith(QLatin1String("Vevo")))
        return btnVevo;
    if (mezo == QLatin1String("FizetesiMod"))
        return cbFizetesiMod;
    if (mezo == QLatin1String("SzamlaKelte"))
        return deKelte;
    // In cash mode the due date is disabled and cannot take the focus; the completion date is the
    // one that decides it there.
    if (mezo == QLatin1String("FizetesiHatarido"))
        return deHatarido->isEnabled() ? static_cast<QWidget *>(deHatarido) : deTeljesites;
    if (mezo == QLatin1String("TeljesitesIdeje"))
        return deTeljesites;
    if (mezo == QLatin1String("PenzNemRovidNev"))
        return btnPenznem;
    if (mezo == QLatin1String("KerekitesMerteke"))
        return edKerekites;
    if (mezo == QLatin1String("Megjegyzes"))
        return edMegjegyzes;
    return nullptr;
}

// ---------------------------------------------------------------------------
// The items

void TfrmUjSzamla::egysegLista()
{
    // The blocker keeps clear() and addItems() from reporting a change of unit while the list is
    // being rebuilt.
    const QSignalBlocker block(cbMEgyseg);
    cbMEgyseg->clear();
    cbMEgyseg->addItems(MennyisegiEgysegek(quMaster->database(), m_egysegNevvel));
    cbMEgyseg->refreshValue();
}

void TfrmUjSzamla::afaLista()
{
    openCimList(this, quAfa, {TetelTabla::AfaListaSql()});
    lucbAfa->refreshList();
}

void TfrmUjSzamla::quMasterNewRecord(Dataset &DataSet)
{
    TfrmRegister::quMasterNewRecord(DataSet);
    const SettingsKey &r = *RegIniFile();
    const QString szakasz = GetRegSectionName();
    // A new item starts with quantity 1, the unit chosen by m_egysegKell, the last used VAT rate
    // and the currency of the header. The unit and rate come from what ListAfterPost() stored with
    // the item posted last.
    quMaster->fieldByName(QStringLiteral("Mennyiseg"))->setAsCurrency(Currency::fromInt(1));
    QString egyseg;
    if (m_egysegKell == 1)
        egyseg = r.readString(szakasz, QStringLiteral("MEgyseg"));
    else if (m_egysegKell == 2)
        egyseg = m_egysegAlap;
    if (!egyseg.isEmpty())
        quMaster->fieldByName(QStringLiteral("MEgyseg"))->setValue(egyseg);
    // The VAT rate used last while it is still active.
    const int afa = r.readInteger(szakasz, QStringLiteral("AfaID"), 0);
    if (afa != 0 && quAfa->locate(QStringLiteral("AfaKulcsID"), afa))
        quMaster->fieldByName(QStringLiteral("AfaID"))->setValue(afa);
    quMaster->fieldByName(QStringLiteral("Penznem"))->setValue(edPenznem->text());
    // The edits still show the item before: the new item's own values.
    elonezet(false);
}

void TfrmUjSzamla::dsMasterDataChange(Field *field)
{
    TfrmRegister::dsMasterDataChange(field);
    // Without a field, or when no item is being edited, there is nothing to recalculate.
    if (!field || !quMaster->isEditing())
        return;
    if (field->fieldName() == QLatin1String("AfaID")) {
        const std::optional<Currency> kulcs = AfaKulcs(quMaster->database(), field->value());
        Field *tartalom = quMaster->fieldByName(QStringLiteral("AfaTartalom"));
        // The rate is copied into the item so that the amounts can be calculated without the VAT
        // table. Null is tested separately: a 0 % rate could otherwise pass for equal and leave
        // this required field empty. Writing it may bring the handler here again, but AfaTartalom
        // matches no branch, so there is no loop.
        if (kulcs && (tartalom->isNull() || tartalom->asCurrency() != *kulcs))
            tartalom->setAsCurrency(*kulcs);
        elonezet();
    } else if (field->fieldName() == QLatin1String("Mennyiseg") || field->fieldName() == QLatin1String("EgysegAr")
               || field->fieldName() == QLatin1String("Kedvezmeny")) {
        elonezet();
    }
}

// Shows the net, VAT and gross amounts of the current item without writing its fields. With beirt
// the texts in the edits count, which may be ahead of the fields; without it the fields alone do,
// as needed for a new item.
void TfrmUjSzamla::elonezet(bool beirt)
{
    if (!quMaster->isActive())
        return;
    const Currency ar = beirtOsszeg(edEgysegAr, quMaster->fieldByName(QStringLiteral("EgysegAr")), beirt);
    const Currency mennyiseg = beirtOsszeg(edMennyiseg, quMaster->fieldByName(QStringLiteral("Mennyiseg")), beirt);
    Field *kedvezmenyMezo = quMaster->fieldByName(QStringLiteral("Kedvezmeny"));
    // Spaces are removed so that a grouped discount is compared in its bare form. An empty text or
    // "0" means no discount here; handed to beirtOsszeg(), a cleared edit could bring back the
    // discount still stored in the field.
    const QString kedv = beirt ? edKedvezmeny->text().simplified().remove(QLatin1Char(' '))
                               : kedvezmenyMezo->asString();
    const Currency kedvezmeny = kedv.isEmpty() || kedv == QLatin1String("0")
        ? Currency()
        : beirtOsszeg(edKedvezmeny, kedvezmenyMezo, beirt);
    Field *afa = quMaster->fieldByName(QStringLiteral("AfaTartalom"));
    const Elonezet e = TetelElonezet(ar, mennyiseg, kedvezmeny, afa->isNull() ? Currency() : afa->asCurrency());
    const QString format = MakeOsszegFormat(m_osszegFormat, QString());
    edNettoE->setText(FormatNumber(e.Netto, format));
    edAfaE->setText(FormatNumber(e.AfaErtek, format));
    edBruttoE->setText(FormatNumber(e.Brutto, format));
}

// There is no return after the messages: Abort() leaves the method and stops the post, so the
// amounts at the end are written for an item that has passed the checks.
void TfrmUjSzamla::quMasterBeforePost(Dataset &DataSet)
{
    TfrmRegister::quMasterBeforePost(DataSet);
    if (m_szjKotelezo && quMaster->fieldByName(QStringLiteral("SZJ"))->asString().trimmed().isEmpty()) {
        ShowWarningMessage(QStringLiteral("A(z) \"VTSZ / SZJ / TESZOR\" mező kitöltése kötelező!"));
        edSZJ->setFocus();
        Abort();
    }
    Field *mennyiseg = quMaster->fieldByName(QStringLiteral("Mennyiseg"));
    Field *ar = quMaster->fieldByName(QStringLiteral("EgysegAr"));
    if (mennyiseg->asCurrency().isZero()) {
        ShowErrorMessage(QStringLiteral("A mennyiség nem lehet nulla!"));
        edMennyiseg->setFocus();
        Abort();
    }
    // The unit may be missing only if quantity times price comes to zero. As the quantity is not
    // zero at this point, that means an item without a price: 2 × 0 passes, 2 × 100 is refused.
    if (quMaster->fieldByName(QStringLiteral("MEgyseg"))->asString().trimmed().isEmpty()
        && !mennyiseg->asCurrency().timesHalfEven(ar->asCurrency()).isZero()) {
        ShowErrorMessage(QStringLiteral("Ha nem adja meg a mennyiség egységét, akkor mennyiség, vagy egységár sem "
                                        "szerepelhet a tételben!"));
        Abort();
    }
    // The undiscounted figures the grid shows beside the price.
    const Currency afa = quMaster->fieldByName(QStringLiteral("AfaTartalom"))->asCurrency();
    // The discount is passed as zero, so these three amounts can differ from the preview, which
    // takes it into account.
    const Elonezet alap = TetelElonezet(ar->asCurrency(), mennyiseg->asCurrency(), Currency(), afa);
    quMaster->fieldByName(QStringLiteral("Netto"))->setAsCurrency(alap.Netto);
    quMaster->fieldByName(QStringLiteral("AfaErtek"))->setAsCurrency(alap.AfaErtek);
    quMaster->fieldByName(QStringLiteral("Brutto"))->setAsCurrency(alap.Brutto);
    quMaster->fieldByName(QStringLiteral("AfaSzoveg"))
        ->setValue(
            TetelTabla::AfaSzoveg(quMaster->database(), quMaster->fieldByName(QStringLiteral("AfaID"))->value(), afa));
}

void TfrmUjSzamla::ListAfterPost(ListPane &pane)
{
    // The unit and rate are remembered for the next new item, and read before the base class
    // handles the post, while the posted row is still the current one. Posts in other lists do not
    // count.
    if (&pane == m_master) {
        SettingsKey &r = *RegIniFile();
        r.writeString(GetRegSectionName(), QStringLiteral("MEgyseg"),
                      quMaster->fieldByName(QStringLiteral("MEgyseg"))->asString());
        r.writeInteger(GetRegSectionName(), QStringLiteral("AfaID"),
                       quMaster->fieldByName(QStringLiteral("AfaID"))->asInteger());
    }
    TfrmRegister::ListAfterPost(pane);
    if (&pane == m_master)
        osszesites();
}

void TfrmUjSzamla::ListRecordDeleted(ListPane &pane)
{
    TfrmRegister::ListRecordDeleted(pane);
    // The deleted item is gone from the table by now, so the sum is taken afresh rather than
    // reduced by its amounts.
    osszesites();
}

// Sums the items from the table, so an item still being edited does not count until it is posted.
// As a side effect m_fej is brought up to date from the controls, which is why a caller must have
// its new values on screen before calling.
void TfrmUjSzamla::osszesites()
{
    if (!m_tablaKesz)
        return;
    const Elonezet sum = m_tabla->osszesen();
    const QString format = MakeOsszegFormat(m_osszegFormat, edPenznem->text());
    lbNetto->setText(QStringLiteral("Nettó: ") + FormatNumber(sum.Netto, format));
    lbAfa->setText(QStringLiteral("Áfa: ") + FormatNumber(sum.AfaErtek, format));
    lbOsszesen->setText(QStringLiteral("Összesen: ") + FormatNumber(sum.Brutto, format));
    // The rounding for the label below comes from edKerekites through this call. lbOsszesen above
    // shows the plain sum, while lbBrutto is made from the sum and the rounding.
    fejOlvasas();
    lbBrutto->setText(BruttoFelirat(quMaster->database(), sum.Brutto, m_fej.KerekitesMerteke));
}

void TfrmUjSzamla::arucikkValasztoKesz()
{
    // The chooser is shared by the program. m_valaszto is set only when this window has created
    // it, and by that FormDestroy() knows whether freeing it is its task.
    if (!ArucikkValaszto()) {
        CreateArucikkValaszto(this, UserID(), BillaroArucikkTipus);
        m_valaszto = ArucikkValaszto();
    }
}

void TfrmUjSzamla::arucikkValasztas()
{
    if (!quMaster->isEditing())
        return;
    // An editor closed meanwhile took the chooser with it.
    arucikkValasztoKesz();
    QVariant id = quMaster->fieldByName(QStringLiteral("AruCikkID"))->value();
    // The editing state is tested again after the dialog, because the item may have been posted or
    // cancelled while it was open.
    if (ShowArucikkValaszto(QStringLiteral("AruCikkID"), id) != IDOK || id.isNull() || !quMaster->isEditing())
        return;
    const std::optional<Arucikk> a = ArucikkAdatai(quMaster->database(), id);
    if (!a)
        return;
    // An invoice without a currency takes that of the chosen goods. If the currencies differ the
    // user is told, but the item is still filled in and the header keeps its own.
    if (edPenznem->text().trimmed().isEmpty()) {
        edPenznem->setText(a->PenzNem);
        m_fej.PenzNemRovidNev = a->PenzNem;
    } else if (edPenznem->text() != a->PenzNem) {
        ShowErrorMessage(QStringLiteral(
            "A kiválasztott árucikk\\szolgáltatás egységára az előz(ek)től eltérő pénznemben van megadva! A számla "
            "kinyomtatása előtt végezze el a szükséges módosításokat!"));
    }
    quMaster->fieldByName(QStringLiteral("AruCikkID"))->setValue(id);
    quMaster->fieldByName(QStringLiteral("AruCikkNev"))->setValue(a->AruCikkNev);
    quMaster->fieldByName(QStringLiteral("SZJ"))->setValue(a->SZJ);
    quMaster->fieldByName(QStringLiteral("MEgyseg"))->setValue(m_egysegNevvel ? a->MEgysegNev : a->MEgyseg);
    quMaster->fieldByName(QStringLiteral("EgysegAr"))->setAsCurrency(a->Egysegar);
    // Setting AfaID can make dsMasterDataChange() look up the rate; AfaTartalom is written after
    // it, so the rate delivered with the goods is the one that stays.
    quMaster->fieldByName(QStringLiteral("AfaID"))->setValue(a->AfaID);
    quMaster->fieldByName(QStringLiteral("AfaTartalom"))->setAsCurrency(a->Kulcs);
    quMaster->fieldByName(QStringLiteral("Penznem"))->setValue(a->PenzNem);
    elonezet();
}

void TfrmUjSzamla::egysegValasztas()
{
    if (!quMaster->isEditing())
        return;
    Field *f = quMaster->fieldByName(QStringLiteral("MEgyseg"));
    QVariant value = f->value();
    const int result = ShowMennyisegiEgysegDlg(this, UserID(), QStringLiteral("MEgyseg"), value);
    // The list is read again even if the dialog was cancelled, since units may have been changed
    // in it. The same holds for the VAT rates in afaValasztas().
    egysegLista();
    // The unit is written as a name or in its short form according to m_egysegNevvel, the same
    // switch that egysegLista() uses, so the value agrees with the entries of the list.
    if (result == IDOK && !value.isNull() && quMaster->isEditing())
        f->setValue(MennyisegiEgyseg(quMaster->database(), value.toString(), m_egysegNevvel));
}

void TfrmUjSzamla::afaValasztas()
{
    if (!quMaster->isEditing())
        return;
    QVariant value = quMaster->fieldByName(QStringLiteral("AfaID"))->value();
    const int result = ShowAfaKulcsDlg(this, UserID(), value);
    afaLista();
    // Setting the identifier is enough: dsMasterDataChange() follows with the rate and the
    // preview.
    if (result == IDOK && !value.isNull() && quMaster->isEditing())
        quMaster->fieldByName(QStringLiteral("AfaID"))->setValue(value);
}

// Turns the item being edited into an advance payment: the name of the goods moves to the top of
// the note and the item is called "Előleg".
void TfrmUjSzamla::eloleg()
{
    // Copied before the field is changed below, since the edit shows that field and would then
    // read "Előleg".
    const QString nev = edAruCikkNev->text();
    if (nev.simplified().isEmpty()) {
        ShowWarningMessage(QStringLiteral("Adja meg előbb az árucikk/szolgáltatás nevét"));
        return;
    }
    if (!quMaster->isEditing())
        return;
    edMegjegyzes->setPlainText(QStringLiteral("Termék/szolgáltatás megnevezése: \r") + nev + QStringLiteral("\r")
                               + edMegjegyzes->toPlainText());
    quMaster->fieldByName(QStringLiteral("AruCikkNev"))->setValue(QStringLiteral("Előleg"));
    // The item no longer stands for the goods in the catalogue, so its link is removed while the
    // price and rate remain.
    quMaster->fieldByName(QStringLiteral("AruCikkID"))->clear();
    // A second run would put "Előleg" into the note as the name of the goods. The action returns
    // with the next header or when closing is attempted.
    aEloleg->setEnabled(false);
}

// ---------------------------------------------------------------------------
// Closing

bool TfrmUjSzamla::lezarhato() const
{
    // An item under edit blocks the closing, because its changes are not in the table yet and
    // would be missing from the invoice.
    return m_tablaKesz && quMaster->isActive() && !quMaster->isEditing() && quMaster->recordCount() > 0
        && !edVevoNev->text().isEmpty() && !cbSzallito->currentText().isEmpty();
}

// Checks, saves and prints in this order, and a failed check returns before anything is saved. The
// header and the items then stay as they are, so the user can correct them and try again.
void TfrmUjSzamla::lezaras()
{
    aEloleg->setEnabled(true);
    const QSqlDatabase db = quMaster->database();
    if (m_tabla->darab() == 0) {
        ShowErrorMessage(QStringLiteral("Nincs tétel a számlán. A mentés nem lehetséges."));
        return;
    }
    // The checks below work on m_fej, so it must first take over what the screen shows.
    fejOlvasas();
    SzlaDialogsUi dialogs(this);
    TSzlaDM engine(db, dialogs);
    // A copy is handed over, so a refusal does not alter m_fej directly: the date goes into the
    // control and reaches the header at the next reading.
    QDate kelte = m_fej.SzamlaKelte;
    if (!engine.CheckSzamlaKelte(kelte, m_fej.SzallitoID.toInt(), true)) {
        deKelte->setDate(kelte);
        deKelte->setFocus();
        return;
    }
    const UjSzamlaSession session(db, m_tabla->nev());
    // A problem ends the closing outright. It is looked for before the questions, so the user is
    // not asked to confirm details of an invoice that cannot be saved.
    if (const std::optional<UjSzamlaSession::Problem> p = session.problems(m_fej)) {
        ShowWarningMessage(p->szoveg);
        if (QWidget *w = mezoVezerlo(p->mezo))
            w->setFocus();
        return;
    }
    for (const UjSzamlaSession::Question &q : session.questions(m_fej)) {
        // The user may accept a question and go on to the next; the first refusal stops the
        // closing and moves to the control concerned.
        if (!ask(q.szoveg, q.figyelmeztetes ? QuestionBox::WarningBox : QuestionBox::Confirmation)) {
            if (QWidget *w = mezoVezerlo(q.mezo))
                w->setFocus();
            return;
        }
    }
    if (!engine.CheckSzamlaElotte(m_fej.SzallitoID.toInt(), m_fej.SzamlaKelte, m_fej.TeljesitesIdeje))
        return;
    int valasz = 0;
    bool nyomtat = false;
    // Leaving the copies dialog does not stop the closing: valasz becomes 0 and the invoice is
    // saved all the same.
    if (!dialogs.peldanyszam(UserID(), QStringLiteral("Számla elkészítése"), valasz, nyomtat))
        valasz = 0;

    // Keeps the user from editing items or starting a second closing while the invoice is saved
    // and printed. Both outcomes below have to enable the window again.
    setEnabled(false);
    const UjSzamlaSession::Result r = session.save(m_fej);
    if (r.ok()) {
        // Zero totals print too when the copies ask for it.
        engine.PrintSzamla(UserID(), r.SzamlaID, std::max(valasz, 0), true, valasz, true, true);
        // Stored after a successful save and before ujFej(), which reads the dates and the
        // currency back for the next header.
        SettingsKey &reg = *RegIniFile();
        reg.writeDate(ProgramSettingsSection, SzlaBeallitasok::KeltDatuma, m_fej.SzamlaKelte);
        reg.writeDate(ProgramSettingsSection, SzlaBeallitasok::TeljesitesDatuma, m_fej.TeljesitesIdeje);
        reg.writeString(GetRegSectionName(), QStringLiteral("SzallitoID"), m_fej.SzallitoID.toString());
        reg.writeString(GetRegSectionName(), QStringLiteral("PenzNemRovidNev"), m_fej.PenzNemRovidNev);
        reg.writeString(GetRegSectionName(), QStringLiteral("FizetesiMod"), m_fej.FizetesiMod);
        // ujFej() replaces m_fej and resets the days, so what the next invoice should inherit is
        // put aside first.
        const SzamlaFej elozo = m_fej;
        const QString napok = edNapok->text();
        RefreshMaster();
        ujFej();
        // The header of the next invoice keeps the chosen account, mode, due date and days.
        if (const int i = cbSzamlaszam->findData(elozo.SzallitoSzamlaszam); i >= 0) {
            cbSzamlaszam->setCurrentIndex(i);
            szamlaszamValasztas(i);
        }
        if (const int m = cbFizetesiMod->findData(elozo.FizetesiModID); m >= 0)
            cbFizetesiMod->setCurrentIndex(m);
        // Set before fizetesiModValtas(), which keeps the days of a non-cash mode unless they are
        // empty or "0", and calculates the due date from them.
        edNapok->setText(napok);
        fizetesiModValtas(false);
        setEnabled(true);
        if (ShowConfirmationMessage(QStringLiteral("A számla elkészült!\rKíván még további számlá(ka)t készíteni?"),
                                    MB_YESNO)
            != IDYES)
            Close();
        return;
    }
    // After a failed save neither the header nor the item list is reset here, so the work is still
    // on screen when the window is enabled again.
    TSzlaDM::FinishHiba(RoutineResult{r.kod, {}, r.uzenet});
    ShowErrorMessage(QStringLiteral("A számla készítése során hiba lépett fel!"));
    setEnabled(true);
}

void TfrmUjSzamla::FormCloseQuery(QObject *Sender, bool &CanClose)
{
    TfrmRegister::FormCloseQuery(Sender, CanClose);
    if (!CanClose)
        return;
    // The user is asked only if the table still holds items; refusing keeps the window open and
    // skips the saving of defaults below.
    if (m_tablaKesz && m_tabla->darab() > 0
        && ShowConfirmationMessage(QStringLiteral("Biztosan kilép a számla lezárása nélkül?"), MB_YESNO) != IDYES) {
        CanClose = false;
        return;
    }
    SettingsKey &r = *RegIniFile();
    // Reached once nothing stands in the way of closing. The supplier stored here is the one
    // ujFej() selects when the window is next opened.
    if (m_fej.SzallitoID.isValid() && !m_fej.SzallitoID.isNull()) {
        r.writeString(ProgramSettingsSection, QStringLiteral("DEFSZALLITOID2"), m_fej.SzallitoID.toString());
        r.writeString(ProgramSettingsSection, QStringLiteral("DefSzlaSzamStr"), cbSzamlaszam->currentData().toString());
        // The payment mode and days go back to the supplier's record. CanClose is not changed by
        // the outcome, so this step does not hold the window open.
        TryDatabase([&] {
            SzallitoVisszairas(quMaster->database(), m_fej.SzallitoID.toInt(), cbFizetesiMod->currentData(),
                               edNapok->text());
        });
    }
}

void TfrmUjSzamla::FormDestroy(QObject *Sender)
{
    // The chooser is the program's one: another editor may have made its own since.
    if (m_valaszto && ArucikkValaszto() == m_valaszto)
        FreeArucikkValaszto();
    // The datasets are closed before the table is dropped, because an open query on it could block
    // the drop. The base class is called last, when the window's own resources have been released.
    for (Dataset *ds : findChildren<Dataset *>())
        ds->close();
    if (m_tablaKesz)
        m_tabla->eldob();
    TfrmRegister::FormDestroy(Sender);
}

// ---------------------------------------------------------------------------

TfrmUjSzamla *ShowUjSzamla(QObject *pOwner, int nUser, bool bOneFrm, const std::function<void()> &szallitok)
{
    // The result is null without a database connection, when the user declines to enter a
    // supplier, and when there is still no active supplier afterwards; callers have to expect
    // that.
    if (!DataModule1 || !DataModule1->Connected())
        return nullptr;
    const QSqlDatabase db = DataModule1->adbOmnira();
    if (AktivSzallitok(db) == 0) {
        if (ShowConfirmationMessage(QStringLiteral("Számlázás előtt kérem adja meg a szállító adatait."), MB_OKCANCEL)
            != IDOK)
            return nullptr;
        // The caller supplies the way to enter suppliers, and it may be empty. The count is taken
        // again as soon as it returns, so it has to finish the entry before returning; a window
        // left open behind it would come too late.
        if (szallitok)
            szallitok();
        if (AktivSzallitok(db) == 0)
            return nullptr;
    }
    auto *w = openRegister<TfrmUjSzamla>(pOwner, nUser, bOneFrm);
    return w;
}
