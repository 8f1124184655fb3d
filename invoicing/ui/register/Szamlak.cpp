/*
 * Shows the register of issued invoices with the items of the current one, and starts the
 * operations on them. The constructor builds fields, filter bar, pages and actions in that order;
 * FormCreate then loads suppliers and rates and reads the list. A filter change goes through
 * szuroValtozott() to RefreshMaster(), which binds the conditions, rereads the list and updates
 * the sums. The operations recheck their action's enabled or visible state, call a service or the
 * engine, and reread the list at the same invoice. Work on the whole list runs inside
 * csoportosan(), which blocks the window meanwhile.
 */
#include "invoicing/ui/register/Szamlak.h"

#include "common/model/base/DataModule.h"
#include "common/model/base/ProgramIdentity.h"
#include "common/model/output/SzovegSzerkInditas.h"
#include "common/ui/base/Wait.h"
#include "common/ui/lists/ListWindowSupport.h"
#include "common/ui/output/SzovegSzerkKornyezet.h"
#include "common/ui/templates/SelectIratminta.h"
#include "invoicing/model/engine/SzlaDM.h"
#include "invoicing/model/engine/SzlaOsszeg.h"
#include "invoicing/model/invoices/SzlaTetelID.h"
#include "invoicing/model/receivables/KintlevosegService.h"
#include "invoicing/model/register/CsoportFelv.h"
#include "invoicing/model/register/SzamlakMuveletek.h"
#include "invoicing/model/settings/SzlaBeallitasok.h"
#include "invoicing/model/settings/SzlaContext.h"
#include "invoicing/ui/arrears/HatralekosListaRpt.h"
#include "invoicing/ui/dialogs/PrintProgress.h"
#include "invoicing/ui/collections/VevoGyujtoMaster.h"
#include "invoicing/ui/dialogs/SzlaDialogsUi.h"
#include "invoicing/ui/receivables/ReszFizetes.h"
#include "invoicing/ui/receivables/SzamlaRendezes.h"
#include "invoicing/ui/receivables/SzlaValtozoKigyujtes.h"
#include "invoicing/ui/register/ColorCheckBox.h"
#include "invoicing/ui/register/CsoportFelv.h"
#include "invoicing/ui/register/CsopMod.h"
#include "invoicing/ui/settings/SzlaPropertySheet.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/ActionButton.h"
#include "platform/data/DatasetUtils.h"
#include "platform/data/SqlRows.h"
#include "platform/data/StatementTimeout.h"
#include "platform/settings/SettingsKey.h"
#include "platform/ui/ActionList.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/WindowHost.h"
#include "ui_SzamlaTetel.h"
#include "ui_Szamlak.h"
#include "ui_SzamlakSzuro.h"
#include "platform/ui/BoxInsert.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <memory>
#include <optional>

using namespace SzamlakService;

namespace {

constexpr int JogSzamlak = 5005;
// One customer's arrears list.
constexpr int JogHatralekosLista = 5013;
// The template group of the invoice statements.
constexpr int SzamlaKimutatasok = 2;
// The list's command time-out, seconds.
constexpr int ListaIdokorlat = 50;
// The light red of an overdue deadline and of partial payments.
constexpr int KesedelmesSzin = 7237375;

// These are the names under which the values are stored, so changing one would lose the user's
// saved setting.
const QString SzinStorno = QStringLiteral("Storno szin");
const QString SzinStornozva = QStringLiteral("Stornozva szin");
const QString SzinJovairo = QStringLiteral("Jovairo szin");
const QString SzinJovairva = QStringLiteral("Jovairva szin");
const QString ShowYear = QStringLiteral("ShowYear");
const QString ShowYearInt = QStringLiteral("ShowYearInt");
const QString DefSzallito = QStringLiteral("DEFSZALLITOID2");

// The settings name and default (a Windows colour value) of a kind's colour.
struct SzinBeallitas {
    SzinFajta fajta;
    const QString *nev;
    int alap;
};
// One table serves the defaults, the reading and the writing of the colours. A Windows colour
// value keeps red in its lowest byte: 255 is pure red, and 16711680 (0xFF0000) is pure blue.
const SzinBeallitas SzinBeallitasok[] = {
    {SzinFajta::Storno, &SzinStorno, 255},
    {SzinFajta::Stornozva, &SzinStornozva, 8388736},
    {SzinFajta::Jovairo, &SzinJovairo, 128},
    {SzinFajta::Jovairva, &SzinJovairva, 16711680},
};

// A field the dataset lacks gives an invalid QVariant, which then reads as false, 0 or an empty
// string.
QVariant mezoErtek(const Dataset &ds, const char *name)
{
    const Field *f = ds.findField(QString::fromLatin1(name));
    return f ? f->value() : QVariant();
}

} // namespace

TfrmSzamlak::TfrmSzamlak(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmBaseMasterDetailZimra(AOwner, nUser, nType, nFormStyle)
{
    setObjectName(QStringLiteral("frmSzamlak"));
    setWindowTitle(QStringLiteral("Számlák"));
    SetTag(JogSzamlak);
    // The default colours are set before anything is painted; saved ones replace them in
    // SerializeRegIniFile.
    for (const SzinBeallitas &s : SzinBeallitasok)
        m_szinek[int(s.fajta)] = colorFromTColor(s.alap);
    // The fields have to exist before createPages() binds controls to them, and the filter bar and
    // pages before the actions whose rules look at them.
    createFields();
    createFilterBar();
    createPages();
    createActions();
    createRegisterActions();
    // The row colours: a kind's colour as the text, the light red behind an overdue deadline
    // and behind an unsettled invoice's partial payments.
    dbgMaster->setItemDelegate(new SorSzinRacsDelegate(
        dbgMaster, this, [this](const SorSzinRacsDelegate::Mezo &mezo, QStyleOptionViewItem &opt) {
            // The values come through mezo, which belongs to the cell being painted. mester()
            // would give the current invoice's values and colour the other rows wrongly.
            const Jelzok j = jelzok([&mezo](const char *n) { return mezo(n); });
            // The second colour is left invalid, meaning no special background, until one of the
            // two conditions below sets it.
            RacsSorSzin szin{Szin(SorSzin(j)), QColor()};
            const Field *oszlop = dbgMaster->columnField(opt.index.column());
            const QString nev = oszlop ? oszlop->fieldName() : QString();
            const bool fizetve = mezo("Fizetve").toBool();
            if (nev == QLatin1String("FizetesiHatarido")
                && Lejart(fizetve, j, mezo("FizetesiHatarido").toDate(), SzlaContext::Today()))
                szin.hatter = colorFromTColor(KesedelmesSzin);
            // Once the invoice is settled its partial payments lose the highlight; a null or zero
            // sum does not get it either.
            if (nev == QLatin1String("Reszlet") && !fizetve) {
                const QVariant r = mezo("Reszlet");
                if (!r.isNull() && r.value<Currency>().raw() > 0)
                    szin.hatter = colorFromTColor(KesedelmesSzin);
            }
            return szin;
        }));
}

// Declares the columns of both lists and of the two helper queries. The field names have to match
// the columns of the statements, while the origin is the qualified name of the column in the
// database. Captions and formats belong here too, though FormCreate later replaces the amount
// formats of the items.
void TfrmSzamlak::createFields()
{
    // --- the invoices ---
    quMaster->setSql(ListaSql());
    // The id identifies a row; frissitesVissza() finds the invoice again by the same column after
    // a reread.
    quMaster->setKeyFields({QStringLiteral("SzamlaID")});
    Dataset &m = *quMaster;
    const QString datum = QStringLiteral("yyyy. mm. dd.");
    ListaMezo(m, "Szamlaszam", FieldKind::String, "Számla sorszáma", "Sz.Szamlaszam", 50);
    ListaMezo(m, "VevoNev", FieldKind::String, "Vevő neve", "Sz.VevoNev", 100);
    ListaMezo(m, "VevoTelepules", FieldKind::String, "Település neve", "Sz.VevoTelepules", 50);
    ListaMezo(m, "VevoAdoszam", FieldKind::String, "Adószám", "Sz.VevoAdoszam", 20);
    ListaMezo(m, "TeljesitesIdeje", FieldKind::Date, "Teljesítés ideje", "Sz.TeljesitesIdeje").setDisplayFormat(datum);
    ListaMezo(m, "SzamlaKelte", FieldKind::Date, "Számla kelte", "Sz.SzamlaKelte").setDisplayFormat(datum).setRequired(true);
    ListaMezo(m, "FizetesiHatarido", FieldKind::Date, "Fizetési határidő", "Sz.FizetesiHatarido")
        .setDisplayFormat(datum)
        .setRequired(true);
    ListaMezo(m, "DatumFizetve", FieldKind::Date, "Rendezve", "Sz.DatumFizetve").setDisplayFormat(datum);
    // Adds a field in the same way as ListaMezo but hidden, and returns it so that a format or a
    // tag can be chained on.
    const auto rejtett = [&m](const char *name, FieldKind kind, const char *felirat, const char *eredet,
                              int size = 0) -> Field & {
        return ListaMezo(m, name, kind, felirat, eredet, size).setVisible(false);
    };
    // Hidden until the user shows them.
    rejtett("VevoSzamlaSzam", FieldKind::String, "Vevő számlaszáma", "Sz.VevoSzamlaszam", 30);
    rejtett("SzamlaSorszam", FieldKind::Integer, "Sorszám", "Sz.SzamlaSorszam");
    // Both fields name the same origin, Sz.PrintSorszam; they differ in field name and caption.
    rejtett("PRINTSorszamTOL", FieldKind::Integer, "TOL", "Sz.PrintSorszam");
    rejtett("PRINTSorszamIG", FieldKind::Integer, "IG", "Sz.PrintSorszam");
    // Shown on the pages.
    rejtett("SzallitoID", FieldKind::Integer, "Szállító", "Sz.SzallitoID");
    rejtett("SzallitoNev", FieldKind::String, "Szállító név", "Sz.SzallitoNev", 100);
    rejtett("VevoIrsz", FieldKind::String, "Irányítószám", "Sz.VevoIrsz", 6);
    rejtett("VevoUtca", FieldKind::String, "Utca", "Sz.VevoUtca", 50);
    rejtett("VevoHazszam", FieldKind::String, "Házszám", "Sz.VevoHazszam", 20);
    rejtett("Peldanyszam", FieldKind::Integer, "Példányszám", "Sz.Peldanyszam")
        .setOnGetText([](const Field &, const QVariant &v) { return PeldanySzoveg(v); });
    rejtett("Nyomtatva", FieldKind::Integer, "Nyomtatva(db)", "Sz.Nyomtatva");
    rejtett("JovairoSzamla", FieldKind::Boolean, "Jóváíró számla", "Sz.JovairoSzamla");
    rejtett("JovairoKeszult", FieldKind::Boolean, "Jóváíró készült", "Sz.JovairoKeszult");
    rejtett("JovairoEredetiSzamla", FieldKind::Integer, "Jóváírt számla száma", "Sz.JovairoEredetiSzamla");
    rejtett("MegrendelesSzama", FieldKind::String, "Megrendelés sz.", "Sz.MegrendelesSzama", 30);
    rejtett("FizetesiMod", FieldKind::String, "Fizetési mód:", "Sz.FizetesiMod", 50);
    rejtett("PenzNemRovidNev", FieldKind::String, "Pénznem", "Sz.PenzNemRovidNev", 6);
    rejtett("Megjegyzes", FieldKind::String, "Megjegyzés", "Sz.Megjegyzes", 255);
    rejtett("Reszlet", FieldKind::Currency, "Részlet", nullptr).setDisplayFormat(QStringLiteral("#,##0.##"));
    // An invoice without a group transaction shows "Nincs" and not an empty cell; otherwise the
    // number is shown as plain digits.
    rejtett("GyujtoTranzID", FieldKind::Integer, "Csoportos tranzakció azonosító", "Sz.GyujtoTranzID")
        .setOnGetText([](const Field &, const QVariant &v) {
            return v.isNull() ? QStringLiteral("Nincs") : QString::number(v.toLongLong());
        });
    rejtett("SzallitoSzamlaszam", FieldKind::String, "Szállító számlaszám", "Sz.SzallitoSzamlaszam", 24);
    rejtett("SzallitoBank", FieldKind::String, "Szállító bank", "Sz.SzallitoBank", 50);
    rejtett("SzlaTipus", FieldKind::String, "Számlaformátum", "ST.SzlaTipus", 50);
    rejtett("PrgName", FieldKind::String, "Küldő program", "Prg.PrgName", 100);
    // What the rows' rules read; kept out of the exports.
    for (const char *id : {"SzamlaID", "UgyfelID", "JogiszemelyID", "EredetiSzamla", "ModulID", "Tipus"})
        rejtett(id, FieldKind::Integer, id, nullptr).setTag(-1);
    for (const char *jelzo : {"StornoSzamla", "StornoKeszult", "Fizetve", "UjraNyomtatva"})
        rejtett(jelzo, FieldKind::Boolean, jelzo, nullptr).setTag(-1);
    // Read by osszesites() as the rounding step of the gross total.
    rejtett("KerekitesMerteke", FieldKind::Currency, "KerekitesMerteke", nullptr).setTag(-1);
    for (const char *cim : {"SzallitoIrsz", "SzallitoTelepules", "SzallitoUtca", "SzallitoHazszam", "SzallitoHrsz",
                            "VevoHrsz"})
        rejtett(cim, FieldKind::String, cim, nullptr, 50).setTag(-1);
    // Calculated fields are not part of the statement; onCalcFields below fills these four for a
    // row.
    m.addCalcField(QStringLiteral("SzallitoCim"), FieldKind::String, 200).setVisible(false);
    m.addCalcField(QStringLiteral("VevoCim"), FieldKind::String, 200).setVisible(false);
    m.addCalcField(QStringLiteral("CalSzamlaTipus"), FieldKind::String, 20).setVisible(false);
    m.addCalcField(QStringLiteral("CalNyomtatasStatus"), FieldKind::String, 20).setVisible(false);
    // Placed after the last addition so that the calculated fields are covered. Changes to an
    // invoice go through the services and the engine, followed by a reread.
    for (Field *f : m.fields())
        f->setReadOnly(true);
    // Reads through ds, the dataset handed in, so the texts belong to the row being calculated.
    m.onCalcFields = [this](Dataset &ds) {
        const auto s = [&ds](const char *name) { return mezoErtek(ds, name).toString(); };
        ds.fieldByName(QStringLiteral("SzallitoCim"))
            ->setValue(Cim(s("SzallitoIrsz"), s("SzallitoTelepules"), s("SzallitoUtca"), s("SzallitoHazszam"),
                           s("SzallitoHrsz")));
        ds.fieldByName(QStringLiteral("VevoCim"))
            ->setValue(Cim(s("VevoIrsz"), s("VevoTelepules"), s("VevoUtca"), s("VevoHazszam"), s("VevoHrsz")));
        // The type text comes from the same four flags as the row colour, so the two can't
        // disagree about a row.
        ds.fieldByName(QStringLiteral("CalSzamlaTipus"))
            ->setValue(SzamlaTipusSzoveg(jelzok([&ds](const char *name) { return mezoErtek(ds, name); })));
        ds.fieldByName(QStringLiteral("CalNyomtatasStatus"))
            ->setValue(NyomtatasSzoveg(mezoErtek(ds, "Nyomtatva").toInt()));
    };

    // --- the items ---
    quDetail->setSql(TetelSql());
    // Names the table an edited item is written to and the key of its row; the VAT value and gross
    // of the item are calculated and have no column there.
    quDetail->setUpdateTable(QStringLiteral("SzlaKimentSzamlaTetel"), {QStringLiteral("TetelID")});
    quDetail->setKeyFields({QStringLiteral("TetelID")});
    Dataset &t = *quDetail;
    const QString format = QStringLiteral("#,##0.##");
    const QString szerkesztes = QStringLiteral("###0.##");
    // Shared set-up of the amount columns. The display format groups thousands, while the edit
    // format has no group sign, so 12345 is typed as plain digits.
    const auto osszeg = [&](const char *name, const char *felirat, const char *eredet) -> Field & {
        return ListaMezo(t, name, FieldKind::Currency, felirat, eredet).setDisplayFormat(format).setEditFormat(szerkesztes);
    };
    ListaMezo(t, "AruCikkNev", FieldKind::String, "Áru\\Szolgáltatás", "T.AruCikkNev", 200).setRequired(true);
    ListaMezo(t, "SZJ", FieldKind::String, "SZJ", "T.SZJ", 20);
    ListaMezo(t, "Mennyiseg", FieldKind::Currency, "Mennyiség", "T.Mennyiseg")
        .setRequired(true)
        .setDisplayFormat(format)
        .setEditFormat(szerkesztes);
    ListaMezo(t, "MEgyseg", FieldKind::String, "Me.egys.", "T.MEgyseg", 10).setRequired(true);
    osszeg("EgysegAr", "Egységár", "T.EgysegAr").setRequired(true);
    osszeg("Kedvezmeny", "Kedvezmény", "T.Kedvezmeny");
    // Not editable by hand: TetelOsszegIras writes the item's amounts when the row is saved.
    osszeg("Netto", "Nettó", "T.Netto").setReadOnly(true);
    // Taken from the chosen rate; no control edits it.
    osszeg("AfaTartalom", "ÁFA(%)", "T.AfaTartalom");
    t.addCalcField(QStringLiteral("AfaErtek"), FieldKind::Currency)
        .setDisplayLabel(QStringLiteral("ÁFA érték"))
        .setDisplayFormat(format)
        .setReadOnly(true);
    t.addCalcField(QStringLiteral("Brutto"), FieldKind::Currency)
        .setDisplayLabel(QStringLiteral("Bruttó"))
        .setDisplayFormat(format)
        .setReadOnly(true);
    // Hidden in the grid but required: the rate is picked in the lookup box lucbAfa, which writes
    // this field.
    ListaMezo(t, "AfaID", FieldKind::Integer, "ÁFA", "T.AfaID").setRequired(true).setVisible(false);
    for (const char *id : {"TetelID", "SzamlaID", "AruCikkID"})
        ListaMezo(t, id, FieldKind::Integer, id, nullptr).setVisible(false);
    t.onCalcFields = [](Dataset &ds) {
        const Field *netto = ds.fieldByName(QStringLiteral("Netto"));
        const Field *szazalek = ds.fieldByName(QStringLiteral("AfaTartalom"));
        Field *afa = ds.fieldByName(QStringLiteral("AfaErtek"));
        Field *brutto = ds.fieldByName(QStringLiteral("Brutto"));
        // Without a net amount both derived values are emptied, so a half-filled item does not
        // show a misleading zero.
        if (netto->isNull()) {
            afa->clear();
            brutto->clear();
            return;
        }
        // A missing percent is taken as zero, so the calculation gets a number in either case.
        const TetelAfa a =
            TetelAfaNettobol(netto->asCurrency(), szazalek->isNull() ? Currency() : szazalek->asCurrency());
        afa->setAsCurrency(a.afaErtek);
        brutto->setAsCurrency(a.brutto);
    };

    // Gives the three sums of one invoice; osszesites() sets its parameter and opens it.
    qGetOsszesito = OldalLista(this, "qGetOsszesito", OsszesitoSql());
    for (const char *sum : {"SumNetto", "SumAfaErtek", "SumBrutto"})
        qGetOsszesito->addField(QString::fromLatin1(sum), FieldKind::Currency);
    // The choices of the VAT lookup. It stays closed until FormCreate opens it and refreshes the
    // box.
    qAfaKulcs = OldalLista(this, "qAfaKulcs", AfaKulcsSql());
    qAfaKulcs->addField(QStringLiteral("AfaKulcsID"), FieldKind::Integer);
    qAfaKulcs->addField(QStringLiteral("Kulcs"), FieldKind::Currency).setDisplayFormat(QStringLiteral("0.##"));
}

// Builds the filter controls and connects them to szuroValtozott(). Starting values are set before
// the connections, so building the bar does not read the list.
void TfrmSzamlak::createFilterBar()
{
    plSzuro = new QWidget(plMasterTopGrid);
    Ui::TfrmSzamlakSzuro ui;
    ui.setupUi(plSzuro);
    plSzuro->setObjectName(QStringLiteral("plSzuro"));
    cbEv = ui.cbEv;
    seEv = ui.seEv;
    cbSorszam = ui.cbSorszam;
    seSorszamTol = ui.seSorszamTol;
    seSorszamIg = ui.seSorszamIg;
    cbSzallito = ui.cbSzallito;
    lbKesedelmes = ui.lbKesedelmes;
    cbNormal = ui.cbNormal;
    cbStorno = ui.cbStorno;
    cbStornozva = ui.cbStornozva;
    cbJovairo = ui.cbJovairo;
    cbJovairva = ui.cbJovairva;
    // Position 0 puts the filter bar ahead of whatever the panel already holds.
    insertIntoBox(plMasterTopGrid, 0, plSzuro);

    const std::pair<TColorCheckBox *, const char *> feliratok[] = {{cbNormal, "Normál"},
                                                                   {cbStorno, "Stornó"},
                                                                   {cbStornozva, "Stornózva"},
                                                                   {cbJovairo, "Jóváíró"},
                                                                   {cbJovairva, "Jóváírva"}};
    for (const auto &[doboz, felirat] : feliratok) {
        doboz->SetCaption(QString::fromUtf8(felirat));
        // Ticked before OnChange is assigned; the other way round, this tick could start a list
        // read while the window is still being built.
        doboz->SetChecked(true);
        doboz->OnChange = [this](TColorCheckBox *) { szuroValtozott(); };
    }

    seEv->setValue(SzlaContext::Today().year());
    seEv->setEnabled(cbEv->isChecked());
    seSorszamTol->setEnabled(false);
    seSorszamIg->setEnabled(false);
    // The year box follows its check box, and either position of the check box changes the
    // condition, so the list is read again.
    connect(cbEv, &QCheckBox::toggled, this, [this](bool on) {
        seEv->setEnabled(on);
        szuroValtozott();
    });
    connect(cbSorszam, &QCheckBox::toggled, this, [this](bool on) {
        seSorszamTol->setEnabled(on);
        seSorszamIg->setEnabled(on);
        szuroValtozott();
    });
    // A new year matters just while the year filter is on; otherwise the list would be reread with
    // the same result.
    connect(seEv, &QSpinBox::valueChanged, this, [this] {
        if (cbEv->isChecked())
            szuroValtozott();
    });
    for (QSpinBox *se : {seSorszamTol, seSorszamIg})
        connect(se, &QSpinBox::valueChanged, this, [this] {
            if (cbSorszam->isChecked())
                szuroValtozott();
        });
    // The activated signal comes from a choice made by the user, not from an index set in code.
    // The tooltip is renewed after the reread, as it tells the number of records.
    connect(cbSzallito, &QComboBox::activated, this, [this] {
        szuroValtozott();
        if (quMaster->isActive())
            dbgMaster->setToolTip(GetRecordNumStr(quMaster));
    });
}

void TfrmSzamlak::createPages()
{
    // The Ui object is a local helper. The widgets it creates live on in the pages, and the
    // members keep pointers to those needed later.
    Ui::TfrmSzamlak ui;
    ui.setupUi(pageMaster);
    tsSzamlafej = ui.tsSzamlafej;
    tsMegjegyzes = ui.tsMegjegyzes;
    tsEgyeb = ui.tsEgyeb;
    lbEredetiSzamla = ui.lbEredetiSzamla;
    // Connects the page's data controls to the master source, so they follow the current invoice
    // without further code.
    BindDataFields(pageMaster, dsMaster);
    plMasterClient->setVisible(true);
    // The label of the original invoice is looked up when its page comes to the front, so a page
    // change has to trigger it.
    connect(pageMaster, &QTabWidget::currentChanged, this, [this] { egyebLap(); });

    Ui::TfrmSzamlakTetel t;
    t.setupUi(pageDetail);
    edAruCikkNev = t.edAruCikkNev;
    lucbAfa = t.lucbAfa;
    lbAfaSzoveg = t.lbAfaSzoveg;
    lbOsszesen = t.lbOsszesen;
    lbNetto = t.lbNetto;
    lbAfa = t.lbAfa;
    lbBrutto = t.lbBrutto;
    lbHatralek = t.lbHatralek;
    plOsszesito = t.plOsszesito;
    // The amounts of the item page with their labels, gathered so that ListStateChange can hide
    // and show them together.
    osszegMezok = {t.lNetto, t.edNetto, t.lAfaErtek, t.edAfaErtek, t.lBrutto, t.edBrutto};
    BindDataFields(pageDetail, dsDetail);
    // Lists the rates of qAfaKulcs by Kulcs and stores the chosen AfaKulcsID in the item's AfaID.
    // That change then reaches ListDataChange, which copies the percent.
    lucbAfa->bindLookup(new DataSource(qAfaKulcs, this), QStringLiteral("AfaKulcsID"), QStringLiteral("Kulcs"),
                        dsDetail, QStringLiteral("AfaID"));
    // Hidden until osszesites() finds arrears to show.
    lbHatralek->setVisible(false);
    plDetailClient->setVisible(true);
}

void TfrmSzamlak::createActions()
{
    ColorSelect1 = new QAction(QStringLiteral("Tétel színe..."), this);
    ColorSelect1->setObjectName(QStringLiteral("ColorSelect1"));
    ActionList1->addAction(ColorSelect1);
    connect(ColorSelect1, &QAction::triggered, this, [this] { TetelSzine(); });
    // The colour can be changed when the current invoice belongs to a kind for which
    // ValasztottSzin gives a colour; otherwise the action is grey.
    ActionList1->setOnUpdate(ColorSelect1, [this](QAction *a) {
        a->setEnabled(quMaster->isActive() && !quMaster->isEmpty()
                      && ValasztottSzin(jelzok([this](const char *n) { return mester(n); })).has_value());
    });
    // The list is taken before the insertions, so value(0) is still the former first entry. Both
    // the action and the separator go before that entry, which leaves the separator between them
    // and the rest.
    const QList<QAction *> alap = popupMaster->actions();
    popupMaster->insertAction(alap.value(0), ColorSelect1);
    popupMaster->insertSeparator(alap.value(0));
    // "Szűrési feltételek törlése" also lets the serials go, so it serves while they narrow the list.
    connect(actClearMasterFilters, &QAction::triggered, this, [this] { szuresTorlese(); });
    // Available when the list has a filter of its own or the serial range is on, but not while an
    // invoice or an item is being edited.
    ActionList1->setOnUpdate(actClearMasterFilters, [this](QAction *a) {
        a->setEnabled(((FilterSettings() & fmFilter) || cbSorszam->isChecked()) && !quMaster->isEditing()
                      && !quDetail->isEditing());
    });
}

void TfrmSzamlak::FormCreate(QObject *Sender)
{
    // While this is set, szuroValtozott() does nothing, so the changes made to the filter controls
    // below don't each read the list.
    m_letrehozas = true;
    ShowWaitFrm(this, QStringLiteral("Szállítók..."));
    WaitingScope varakozas;
    TfrmBaseMasterDetailZimra::FormCreate(Sender);
    // Needs the remembered supplier in m_defSzallito, and must come before RefreshMaster(), whose
    // conditions include the chosen supplier.
    szallitokBetoltese();

    Waiting(QStringLiteral("Számlák betöltése..."));
    // The number format configured in the database replaces the one given to these item columns in
    // createFields().
    m_osszegFormat = GetSzlaOsszegFormat(quMaster->database());
    for (const char *name : {"EgysegAr", "AfaTartalom", "Netto", "AfaErtek", "Brutto"})
        quDetail->fieldByName(QString::fromLatin1(name))->setDisplayFormat(m_osszegFormat);
    // A limit in seconds; RefreshMaster() turns it into milliseconds for the statement.
    m_master->commandTimeout = ListaIdokorlat;
    // Nothing is added, changed or deleted through the lists; the items only by UjTetel.
    SetListsReadOnly();
    // These rights cover the lists' own insert, edit and delete. UjTetel() still works, as it
    // calls append() on the dataset directly.
    SetCanInsertDetailJog(false);
    SetCanModifyDetailJog(false);
    SetCanDeleteDetailJog(false);
    // The filter action and the panel may be missing, hence the two checks.
    if (actDetailFilterPanelShow)
        actDetailFilterPanelShow->setVisible(false);
    if (plDetailFilter)
        plDetailFilter->setVisible(false);
    SetColumnsAutoSort(true);

    // The year is this year's at every opening; the serials go.
    seEv->setValue(SzlaContext::Today().year());
    seEv->setEnabled(cbEv->isChecked());
    // The serial range starts switched off with both ends at 1, the same state that
    // szuresTorlese() recognises as having nothing to clear.
    cbSorszam->setChecked(false);
    seSorszamTol->setValue(1);
    seSorszamIg->setValue(1);

    Waiting(QStringLiteral("Egyéb..."));
    pageMaster->setCurrentWidget(tsSzamlafej);
    jelmagyarazat();
    // The rates have to be open before the lookup box is refreshed, or it would have nothing to
    // list.
    TryDatabase([&] { qAfaKulcs->open(); });
    lucbAfa->refreshList();

    Waiting(QStringLiteral("Számla adatok betöltése..."));
    // The first read of the list, with the controls in their final state; after it the filter
    // controls may trigger reads themselves.
    RefreshMaster();
    m_letrehozas = false;

    Waiting(QStringLiteral("Számlasorszámok frissítése..."));
    // Invoices lacking a serial number get one now. The filling runs when such an invoice exists,
    // and the second read of the list happens when at least one was filled; a database error is
    // logged and the window still opens.
    TryDatabaseLogged([&] {
        if (VanSorszamNelkul(quMaster->database()) && SorszamPotlas(quMaster->database()) > 0)
            RefreshMaster();
    });
    SetVisibleMasterSaveas(true);
    // Without the data module no right can be checked, so the three actions stay hidden.
    const bool jog = DataModule1 != nullptr;
    aHatralekosLista->setVisible(jog && DataModule1->IsActiveFunction(UserID(), JogHatralekosLista));
    aGyujtobe->setVisible(jog && DataModule1->IsActiveFunction(UserID(), TfrmVevoGyujtoMaster::Jog));
    aCsoportosFelvitel->setVisible(jog && DataModule1->IsActiveFunction(UserID(), TfrmCsoportFelv::Jog));
}

void TfrmSzamlak::FormClose(QObject *Sender, TCloseAction &Action)
{
    // An item still being typed is dropped, not saved, before the base class closes the window.
    if (quDetail->isEditing())
        quDetail->cancel();
    TfrmBaseMasterDetailZimra::FormClose(Sender, Action);
}

// Handles both directions: bRead restores the settings, otherwise they are written. A new setting
// has to be added to both halves under the same name and in the same section.
void TfrmSzamlak::SerializeRegIniFile(SettingsKey &riName, bool bRead)
{
    TfrmBaseMasterDetailZimra::SerializeRegIniFile(riName, bRead);
    const QString section = GetRegSectionName();
    const std::pair<TColorCheckBox *, QString> dobozok[] = {
        {cbNormal, QStringLiteral("cbNormal")},       {cbStorno, QStringLiteral("cbStorno")},
        {cbStornozva, QStringLiteral("cbStornozva")}, {cbJovairo, QStringLiteral("cbJovairo")},
        {cbJovairva, QStringLiteral("cbJovairva")}};
    if (bRead) {
        // A colour that was never saved falls back to the default in the table.
        for (const SzinBeallitas &s : SzinBeallitasok)
            m_szinek[int(s.fajta)] = colorFromTColor(riName.readInteger(section, *s.nev, s.alap));
        cbEv->setChecked(riName.readBool(section, ShowYear, true));
        // Just remembered here, because the choice itself is made in szallitokBetoltese() once the
        // box has been filled.
        m_defSzallito = riName.readInteger(section, DefSzallito, 0);
        for (const auto &[doboz, nev] : dobozok)
            doboz->SetChecked(riName.readBool(section, nev, true));
        return;
    }
    for (const SzinBeallitas &s : SzinBeallitasok)
        riName.writeInteger(section, *s.nev, colorToTColor(m_szinek.value(int(s.fajta))));
    riName.writeBool(section, ShowYear, cbEv->isChecked());
    riName.writeInteger(section, ShowYearInt, seEv->value());
    // Saves what is chosen in the box now, with 0 standing for "<Mindegyik>".
    riName.writeInteger(section, DefSzallito, cbSzallito->currentData().toInt());
    for (const auto &[doboz, nev] : dobozok)
        riName.writeBool(section, nev, doboz->Checked());
}

void TfrmSzamlak::szallitokBetoltese()
{
    // Filling the box changes its index several times; none of that should reach the connected
    // slots.
    const QSignalBlocker block(cbSzallito);
    cbSzallito->clear();
    // Id 0 stands for no particular supplier and is also the default of the saved setting.
    cbSzallito->addItem(QStringLiteral("<Mindegyik>"), 0);
    TryDatabase([&] {
        for (const QVariantList &sor :
             runRows(quMaster->database(),
                     QStringLiteral("SELECT SzallitoID, SzallitoNev FROM SzlaSzallito ORDER BY SzallitoID")))
            cbSzallito->addItem(sor.at(1).toString(), sor.at(0).toInt());
    });
    // A single supplier is the only choice; of several the remembered one.
    if (cbSzallito->count() < 3) {
        // With one supplier the count is 2 and index 1, the supplier itself, is chosen. With none
        // loaded the count is 1 and index 0, "<Mindegyik>", remains.
        cbSzallito->setCurrentIndex(cbSzallito->count() - 1);
    } else {
        // findData gives -1 when the remembered supplier no longer exists; the choice then falls
        // back to "<Mindegyik>".
        const int i = cbSzallito->findData(m_defSzallito);
        cbSzallito->setCurrentIndex(i >= 0 ? i : 0);
    }
    // With fewer than two suppliers there is nothing to choose between, so the box is locked.
    cbSzallito->setEnabled(cbSzallito->count() > 2);
}

// Takes a snapshot of the filter bar for ListaParameterek. The year and the serial range are
// passed even when switched off; the flags beside them tell whether they count.
SzamlakService::Szuro TfrmSzamlak::Szuro() const
{
    SzamlakService::Szuro s;
    s.evSzuro = cbEv->isChecked();
    s.ev = seEv->value();
    s.sorszamSzuro = cbSorszam->isChecked();
    s.sorszamTol = seSorszamTol->value();
    s.sorszamIg = seSorszamIg->value();
    s.szallitoID = cbSzallito->currentData().toInt();
    s.storno = cbStorno->Checked();
    s.stornozva = cbStornozva->Checked();
    s.jovairo = cbJovairo->Checked();
    s.jovairva = cbJovairva->Checked();
    s.normal = cbNormal->Checked();
    return s;
}

void TfrmSzamlak::RefreshMaster()
{
    // The conditions are parameters of a fixed statement, so they have to be bound before the base
    // class runs the query.
    for (const Param &p : ListaParameterek(quMaster->dialect(), Szuro()))
        quMaster->setParam(p.name, p.value);
    {
        // Raises the limit for the list read alone; the inner block ends it before the smaller
        // queries below. The factor makes milliseconds of seconds: 50 becomes 50000.
        StatementTimeoutScope ido(quMaster->database(), m_master->commandTimeout * 1000);
        TfrmBaseMasterDetailZimra::RefreshMaster();
    }
    // The new list may stand on another invoice or on none, so the sums and the original invoice's
    // label are worked out again.
    osszesites();
    egyebLap();
}

void TfrmSzamlak::szuroValtozott()
{
    // Set during FormCreate, which reads the list itself once the controls are ready.
    if (m_letrehozas)
        return;
    RefreshMaster();
}

void TfrmSzamlak::szuresTorlese()
{
    // With the serials already at their defaults there is nothing to change, and a needless read
    // of the list is saved.
    if (!cbSorszam->isChecked() && seSorszamTol->value() == 1 && seSorszamIg->value() == 1)
        return;
    {
        // Without the blockers, resetting the three controls could read the list up to three
        // times; with them there is one read at the end. The blocked toggled signal also means
        // that the two number boxes have to be disabled by hand below.
        const QSignalBlocker b1(cbSorszam), b2(seSorszamTol), b3(seSorszamIg);
        cbSorszam->setChecked(false);
        seSorszamTol->setValue(1);
        seSorszamIg->setValue(1);
        seSorszamTol->setEnabled(false);
        seSorszamIg->setEnabled(false);
    }
    szuroValtozott();
}

QColor TfrmSzamlak::Szin(SzinFajta fajta) const
{
    return m_szinek.value(int(fajta));
}

TColorCheckBox *TfrmSzamlak::fajtaDoboz(SzinFajta fajta) const
{
    switch (fajta) {
    case SzinFajta::Storno: return cbStorno;
    case SzinFajta::Stornozva: return cbStornozva;
    case SzinFajta::Jovairo: return cbJovairo;
    case SzinFajta::Jovairva: return cbJovairva;
    // An ordinary invoice has no entry in the colour table; it ends up at cbNormal below.
    case SzinFajta::Normal: break;
    }
    return cbNormal;
}

// Carries the colours over to the legend: the captions of the kind boxes and the overdue label. It
// has to run after a change of m_szinek, as TetelSzine() does.
void TfrmSzamlak::jelmagyarazat()
{
    for (const SzinBeallitas &s : SzinBeallitasok)
        fajtaDoboz(s.fajta)->SetTextColor(Szin(s.fajta));
    QPalette p = lbKesedelmes->palette();
    p.setColor(QPalette::Window, colorFromTColor(KesedelmesSzin));
    lbKesedelmes->setPalette(p);
    // The grid's delegate asks for the colours while painting, so a repaint is enough and the data
    // need not be read again.
    dbgMaster->viewport()->update();
}

// Collects the four flags that decide an invoice's kind. The reader is passed in, so the same rule
// serves a painted cell, a row being calculated and the current invoice.
SzamlakService::Jelzok TfrmSzamlak::jelzok(const std::function<QVariant(const char *)> &mezo) const
{
    Jelzok j;
    j.stornoSzamla = mezo("StornoSzamla").toBool();
    j.stornoKeszult = mezo("StornoKeszult").toBool();
    j.jovairoSzamla = mezo("JovairoSzamla").toBool();
    j.jovairoKeszult = mezo("JovairoKeszult").toBool();
    return j;
}

// Reads a value of the current invoice. With a closed or empty list the result is invalid, which
// callers see as null, false or 0.
QVariant TfrmSzamlak::mester(const char *name) const
{
    if (!quMaster->isActive() || quMaster->isEmpty())
        return QVariant();
    return mezoErtek(*quMaster, name);
}

bool TfrmSzamlak::nyomtatatlan() const
{
    // The check for a row is needed: without one, mester() gives an invalid value whose toInt() is
    // 0, and an empty list would pass as an unprinted invoice.
    return quMaster->isActive() && !quMaster->isEmpty() && mester("Nyomtatva").toInt() == 0;
}

void TfrmSzamlak::TetelSzine()
{
    // The enabled state may be out of date when the method is called from code, so the rules are
    // run again before it is trusted. The other operations below start in the same way.
    UpdateActions();
    if (!ColorSelect1->isEnabled())
        return;
    const std::optional<SzinFajta> fajta = ValasztottSzin(jelzok([this](const char *n) { return mester(n); }));
    if (!fajta)
        return;
    const QColor kezdo = Szin(*fajta);
    // A function set in SzinValaszto takes the place of the colour dialog.
    const QColor uj = SzinValaszto ? SzinValaszto(this, kezdo) : QColorDialog::getColor(kezdo, this);
    // QColorDialog returns an invalid colour when it is cancelled.
    if (!uj.isValid())
        return;
    // Changes the colour in memory; SerializeRegIniFile stores it later with the other settings.
    m_szinek[int(*fajta)] = uj;
    jelmagyarazat();
}

void TfrmSzamlak::ListAfterScroll(ListPane &pane)
{
    TfrmBaseMasterDetailZimra::ListAfterScroll(pane);
    if (&pane == masterPane()) {
        // The sums and the label belong to the current invoice, so they follow its row; the VAT
        // text below follows the item's row in the same way.
        osszesites();
        egyebLap();
    }
    if (&pane == detailPane())
        tetelLap();
}

// Reads the sums of the current invoice and writes the labels under the items. The gross and the
// arrears also depend on the rounding step, the currency, the partial payments and the settled
// flag, so it must run after any of these change.
void TfrmSzamlak::osszesites()
{
    const QVariant id = mester("SzamlaID");
    qGetOsszesito->close();
    // With no current invoice -1 is bound, so that the query can still be opened with a defined
    // value.
    qGetOsszesito->setParam(QStringLiteral("SzamlaID"), id.isNull() ? QVariant(-1) : id);
    // On a failed read the labels keep their former text and the error is logged.
    if (!TryDatabaseLogged([&] { qGetOsszesito->open(); }))
        return;
    const QString penznem = mester("PenzNemRovidNev").toString();
    // The configured format is adapted to the invoice's currency; the net and VAT labels share the
    // result.
    const QString format = MakeOsszegFormat(m_osszegFormat, penznem);
    const auto sum = [this](const char *n) { return mezoErtek(*qGetOsszesito, n); };
    const auto szoveg = [&format](const QVariant &v) {
        // A null sum is shown as zero.
        return FormatNumber(v.isNull() ? Currency() : v.value<Currency>(), format);
    };
    lbNetto->setText(QStringLiteral("Nettó: ") + szoveg(sum("SumNetto")));
    lbAfa->setText(QStringLiteral("Áfa: ") + szoveg(sum("SumAfaErtek")));
    const QVariant lepesV = mester("KerekitesMerteke");
    // An invoice without a stored rounding step is treated as having a step of zero.
    const Currency lepes = lepesV.isNull() ? Currency() : lepesV.value<Currency>();
    const QSqlDatabase db = quMaster->database();
    lbBrutto->setText(QStringLiteral("Bruttó: ") + BruttoFelirat(db, sum("SumBrutto"), lepes, penznem));
    const std::optional<QString> hatralek =
        HatralekFelirat(db, sum("SumBrutto"), lepes, mester("Reszlet"), mester("Fizetve").toBool(), penznem);
    // An empty optional means there are no arrears to report: the text is cleared and the label
    // hidden.
    lbHatralek->setText(hatralek.value_or(QString()));
    lbHatralek->setVisible(hatralek.has_value());
}

void TfrmSzamlak::egyebLap()
{
    // Cleared first, so the text of the previous invoice can't remain when this one returns early
    // or the query fails.
    lbEredetiSzamla->clear();
    // The lookup costs a query, so it is made just while its page is in front and the invoice is a
    // storno.
    if (pageMaster->currentWidget() != tsEgyeb || !mester("StornoSzamla").toBool())
        return;
    try {
        lbEredetiSzamla->setText(EredetiSzamlaFelirat(quMaster->database(), mester("EredetiSzamla")));
    } catch (const DatasetError &e) {
        // A failure goes to the log without a message; otherwise scrolling through the list could
        // raise one message after another.
        ErrorSaveFile(e.message());
    }
}

void TfrmSzamlak::tetelLap()
{
    QString szoveg;
    // An item being inserted counts even when the invoice has no saved items yet. In other cases
    // without an item the text stays empty.
    if (quDetail->isActive() && (quDetail->state() == DatasetState::Insert || !quDetail->isEmpty())) {
        try {
            szoveg = AfaSzoveg(quDetail->database(), mezoErtek(*quDetail, "AfaID"),
                               mezoErtek(*quDetail, "AfaTartalom"));
        } catch (const DatasetError &e) {
            ErrorSaveFile(e.message());
        }
    }
    lbAfaSzoveg->setText(szoveg);
}

void TfrmSzamlak::updateDataSetAction(QAction *action)
{
    // The base class decides first; the conditions here can take permission away but never grant
    // it.
    TfrmBaseMasterDetailZimra::updateDataSetAction(action);
    // Items can be added to an unprinted invoice; once it is printed the action is switched off.
    if (action == aInsertDetailDS && !nyomtatatlan())
        action->setEnabled(false);
    if (action == aEditDetailDS && !(nyomtatatlan() && quDetail->isActive() && !quDetail->isEmpty()))
        action->setEnabled(false);
}

bool TfrmSzamlak::UjTetel()
{
    // Refuses a printed invoice, and also an item or invoice already under edit, whose unsaved
    // changes append() would disturb.
    if (!nyomtatatlan() || quDetail->isEditing() || quMaster->isEditing())
        return false;
    if (!quDetail->isActive())
        RefreshDetail();
    quDetail->append();
    // Checks the state because append() may not have led to a new row; PotlekBeirasa() relies on
    // this result before it fills the fields.
    return quDetail->state() == DatasetState::Insert;
}

void TfrmSzamlak::ListNewRecord(ListPane &pane)
{
    TfrmBaseMasterDetailZimra::ListNewRecord(pane);
    if (&pane != detailPane())
        return;
    Dataset &t = *quDetail;
    // The key of the current invoice ties the item to it.
    t.fieldByName(QStringLiteral("SzamlaID"))->setValue(mester("SzamlaID"));
    t.fieldByName(QStringLiteral("AruCikkNev"))->setValue(QStringLiteral("<Új tétel>"));
    t.fieldByName(QStringLiteral("EgysegAr"))->setAsCurrency(Currency());
    // One piece at a price of zero, as a valid starting point; PotlekBeirasa() later overwrites
    // these values with its own.
    t.fieldByName(QStringLiteral("Mennyiseg"))->setAsCurrency(Currency::fromInt(1));
    t.fieldByName(QStringLiteral("MEgyseg"))->setValue(QStringLiteral("db"));
    try {
        const QVariant afa = AlapAfaKulcs(t.database());
        t.fieldByName(QStringLiteral("AfaID"))->setValue(afa);
        // Copies the percent beside the rate's id, since the item stores both. An id without a
        // percent leaves the field as it was.
        if (const std::optional<Currency> k = AfaKulcsSzazalek(t.database(), afa))
            t.fieldByName(QStringLiteral("AfaTartalom"))->setAsCurrency(*k);
    } catch (const DatasetError &e) {
        // The new item stays open without a default rate. AfaID is a required field, so one still
        // has to be chosen before saving.
        ErrorSaveFile(e.message());
    }
}

void TfrmSzamlak::ListStateChange(ListPane &pane)
{
    TfrmBaseMasterDetailZimra::ListStateChange(pane);
    if (&pane != detailPane())
        return;
    // The amounts are computed at the save: hidden while an item is typed.
    const bool szerkesztes = quDetail->isEditing();
    for (QWidget *w : osszegMezok)
        w->setVisible(!szerkesztes);
    // Puts the cursor on the item name when typing starts.
    if (szerkesztes)
        edAruCikkNev->setFocus();
    // The state may have changed to or from Insert, and that affects whether a VAT text is shown.
    tetelLap();
}

void TfrmSzamlak::ListDataChange(ListPane &pane, Field *field)
{
    TfrmBaseMasterDetailZimra::ListDataChange(pane, field);
    // Reacts to a change of AfaID during editing and to nothing else. Writing AfaTartalom below
    // reports a change as well, and the comparison of the name keeps that from running this code
    // again.
    if (&pane != detailPane() || !field || !quDetail->isEditing()
        || field->fieldName().compare(QLatin1String("AfaID"), Qt::CaseInsensitive) != 0)
        return;
    try {
        if (const std::optional<Currency> k = AfaKulcsSzazalek(quDetail->database(), field->value()))
            quDetail->fieldByName(QStringLiteral("AfaTartalom"))->setAsCurrency(*k);
    } catch (const DatasetError &e) {
        // Just logged, because ListBeforePost looks the percent up again when the item is saved.
        ErrorSaveFile(e.message());
    }
    tetelLap();
}

void TfrmSzamlak::ListBeforePost(ListPane &pane)
{
    TfrmBaseMasterDetailZimra::ListBeforePost(pane);
    if (&pane != detailPane())
        return;
    Dataset &t = *quDetail;
    QSqlDatabase db = t.database();
    // The percent of the chosen rate, whatever the row held.
    const std::optional<Currency> k = AfaKulcsSzazalek(db, t.fieldByName(QStringLiteral("AfaID"))->value());
    Field *szazalek = t.fieldByName(QStringLiteral("AfaTartalom"));
    // Three cases: a percent found for the rate wins; if none is found, the percent already in the
    // row stays; if that is null too, zero is stored. A database error is not caught here, so it
    // reaches the code that is saving.
    if (k)
        szazalek->setAsCurrency(*k);
    else if (szazalek->isNull())
        szazalek->setAsCurrency(Currency());
    // A new item gets its id at the last moment, so a cancelled one uses up none. An edited item
    // keeps the id it has.
    if (t.state() == DatasetState::Insert)
        t.fieldByName(QStringLiteral("TetelID"))->setValue(SzlaTetelID::next(db));
}

void TfrmSzamlak::DetailPostInTransaction()
{
    // The net field is read-only in the form, so the amounts are written to the saved row by a
    // statement of their own. The id is there even for a new item, since ListBeforePost has set
    // it.
    TetelOsszegIras(quDetail->database(), quDetail->fieldByName(QStringLiteral("TetelID"))->asLargeInt());
}

void TfrmSzamlak::ListSaved(ListPane &pane)
{
    TfrmBaseMasterDetailZimra::ListSaved(pane);
    // A saved item changes the sums.
    if (&pane == detailPane())
        osszesites();
}

TfrmSzamlak *ShowSzamlak(QObject *pOwner, int nUser, bool bOneWindow)
{
    return openRegister<TfrmSzamlak>(pOwner, nUser, bOneWindow, 0);
}

// --- the register's actions ---

void TfrmSzamlak::createRegisterActions()
{
    // Makes one action of the register. The tip serves as tooltip and status text; with no tip the
    // caption becomes the tooltip and the status text stays empty.
    const auto uj = [this](const char *name, const char *felirat, const char *tipp = "",
                           const QKeySequence &billentyu = QKeySequence()) {
        QAction *a = ActionList1->addAction(QString::fromLatin1(name), QString::fromUtf8(felirat), billentyu);
        a->setToolTip(QString::fromUtf8(tipp).isEmpty() ? a->text() : QString::fromUtf8(tipp));
        a->setStatusTip(QString::fromUtf8(tipp));
        // Limits F9 and F11 to the widgets the action belongs to and their children, so they don't
        // act in other windows.
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        return a;
    };
    aRendezes = uj("aRendezes", "Rendezés...", "A számla megjelölése rendezettnek / rendezetlennek", QKeySequence(Qt::Key_F9));
    aStorno = uj("aStorno", "Stornózás", "Stornó számla készítése");
    aJovairas = uj("aJovairas", "Jóváírás", "Jóváíró számla készítése");
    aMegtekint = uj("aMegtekint", "Megtekint/Nyomtat", "Megtekintés, eredeti vagy másolat nyomtatása",
                    QKeySequence(Qt::Key_F11));
    aReszletFizetes = uj("aReszletFizetes", "Részlet fizetés...");
    aNyomtatatlan = uj("aNyomtatatlan", "Megjelölés nyomtatatlannak");
    aCsoportosNyomtatas =
        uj("aCsoportosNyomtatas", "Csoportos nyomtatás", "A táblázatban levő számlák csoportos nyomtatása");
    aGyujtobe = uj("aGyujtobe", "Gyűjtőbe", "A táblázat tartalmának gyűjtőbe helyezése");
    aCsoportosModositas = uj("aCsoportosModositas", "Csoportos módosítás...");
    aMindNyomtatatlan = uj("aMindNyomtatatlan", "Mindegyik nyomtatatlan");
    aKesedelmiPotlek = uj("aKesedelmiPotlek", "Késedelmi pótlék számítása");
    aPotlekBeirasa = uj("aPotlekBeirasa", "Pótlék beírása");
    aSzamlaKimutatas = uj("aSzamlaKimutatas", "Számlakimutatás");
    aTetelTorlesJovairo = uj("aTetelTorlesJovairo", "Törlés a jóváíró számláról");
    aTetelTorles = uj("aTetelTorles", "Tétel törlése");
    aHatralekosLista = uj("aHatralekosLista", "Hátralékos lista");
    aCsoportosFelvitel = uj("aCsoportosFelvitel", "Csoportos felvitel",
                            "Számlák csoportos rögzítése a táblázatban szereplő számlák alapján");
    // Hidden at first. The right to three of them is checked at the end of FormCreate, while
    // aPotlekBeirasa appears after a surcharge above zero has been calculated.
    aCsoportosFelvitel->setVisible(false);
    aPotlekBeirasa->setVisible(false);
    aHatralekosLista->setVisible(false);
    aGyujtobe->setVisible(false);

    // The list bar and the item bar.
    const auto gomb = [](QWidget *sav, QAction *a, const char *name) {
        // The button is made from the action, and its parent is the bar it stands on.
        auto *b = new ActionButton(sav, a);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    btnRendezes = gomb(plMasterBottom, aRendezes, "btnRendezes");
    btnStorno = gomb(plMasterBottom, aStorno, "btnStorno");
    btnJovairas = gomb(plMasterBottom, aJovairas, "btnJovairas");
    btnMegtekint = gomb(plMasterBottom, aMegtekint, "btnMegtekint");
    btnCsoportosNyomtatas = gomb(plMasterBottom, aCsoportosNyomtatas, "btnCsoportosNyomtatas");
    btnKesedelmiPotlek = gomb(plMasterBottom, aKesedelmiPotlek, "btnKesedelmiPotlek");
    // Puts the six buttons at the front of the bar in this order, ahead of what the base class
    // placed there.
    if (auto *box = qobject_cast<QBoxLayout *>(plMasterBottom->layout())) {
        int i = 0;
        for (QWidget *b : {static_cast<QWidget *>(btnRendezes), static_cast<QWidget *>(btnStorno),
                           static_cast<QWidget *>(btnJovairas), static_cast<QWidget *>(btnMegtekint),
                           static_cast<QWidget *>(btnCsoportosNyomtatas), static_cast<QWidget *>(btnKesedelmiPotlek)})
            box->insertWidget(i++, b);
    }
    btnPotlekBeirasa = gomb(plDetailBottom, aPotlekBeirasa, "btnPotlekBeirasa");
    insertIntoBox(plDetailBottom, 0, btnPotlekBeirasa);

    // The list's pop-up, its two submenus, the print menu and the item pop-up.
    popupMaster->addSeparator();
    // The entries are the same action objects as those behind the buttons, so the enabling rules
    // below apply to both places at once.
    popupMaster->addActions({aRendezes, aStorno, aJovairas, aMegtekint, aReszletFizetes, aNyomtatatlan});
    mCsoportos = popupMaster->addMenu(QStringLiteral("Csoportos műveletek"));
    mCsoportos->setObjectName(QStringLiteral("mCsoportos"));
    mCsoportos->addActions({aCsoportosNyomtatas, aGyujtobe, aCsoportosFelvitel});
    mEgyeb = popupMaster->addMenu(QStringLiteral("Egyéb"));
    mEgyeb->setObjectName(QStringLiteral("mEgyeb"));
    mEgyeb->addActions({aCsoportosModositas, aMindNyomtatatlan});
    popupMaster->addActions({aReszletek, aHatralekosLista});
    // The print menu and the item pop-up are used just when they exist.
    if (mNyomtat)
        mNyomtat->addAction(aSzamlaKimutatas);
    if (popupDetail) {
        popupDetail->addSeparator();
        popupDetail->addActions({aTetelTorlesJovairo, aTetelTorles});
    }

    connect(aRendezes, &QAction::triggered, this, [this] { Rendezes(); });
    connect(aStorno, &QAction::triggered, this, [this] { Stornozas(false); });
    connect(aJovairas, &QAction::triggered, this, [this] { Stornozas(true); });
    connect(aMegtekint, &QAction::triggered, this, [this] { Megtekintes(); });
    connect(aReszletFizetes, &QAction::triggered, this, [this] { ReszletFizetes(); });
    connect(aNyomtatatlan, &QAction::triggered, this, [this] { NyomtatatlanJeloles(); });
    connect(aCsoportosNyomtatas, &QAction::triggered, this, [this] { CsoportosNyomtatas(); });
    connect(aGyujtobe, &QAction::triggered, this, [this] { Gyujtobe(); });
    connect(aCsoportosFelvitel, &QAction::triggered, this, [this] { CsoportosFelvitel(); });
    connect(aCsoportosModositas, &QAction::triggered, this, [this] { CsoportosModositas(); });
    connect(aMindNyomtatatlan, &QAction::triggered, this, [this] { MindNyomtatatlan(); });
    connect(aKesedelmiPotlek, &QAction::triggered, this, [this] { KesedelmiPotlek(); });
    connect(aPotlekBeirasa, &QAction::triggered, this, [this] { PotlekBeirasa(); });
    connect(aSzamlaKimutatas, &QAction::triggered, this, [this] { SzamlaKimutatas(); });
    connect(aTetelTorlesJovairo, &QAction::triggered, this, [this] { TetelTorles(); });
    connect(aTetelTorles, &QAction::triggered, this, [this] { TetelTorles(); });
    connect(aHatralekosLista, &QAction::triggered, this, [this] { HatralekosLista(); });
    // Removes connections already made from this action to the window, so that one click runs
    // Reszletek() and nothing else.
    disconnect(aReszletek, &QAction::triggered, this, nullptr);
    connect(aReszletek, &QAction::triggered, this, [this] { Reszletek(); });

    // The enabling rules, at every change of the current invoice.
    const auto bongeszik = [this] { return !quMaster->isEditing() && !quDetail->isEditing(); };
    // An ordinary invoice: there is one, and the four flags mark it neither as a storno or credit
    // nor as one already reversed or credited.
    const auto rendes = [this] { return vanSzamla() && jelzok([this](const char *n) { return mester(n); }).normal(); };
    // Settling, reversing and crediting need an ordinary invoice. The lambdas copy rendes and
    // bongeszik, because these locals are gone by the time the rules run.
    for (QAction *a : {aRendezes, aStorno, aJovairas})
        ActionList1->setOnUpdate(a, [=](QAction *x) { x->setEnabled(rendes() && bongeszik()); });
    for (QAction *a : {aMegtekint, aReszletFizetes, aMindNyomtatatlan, aCsoportosModositas, aKesedelmiPotlek,
                       aSzamlaKimutatas, aGyujtobe})
        ActionList1->setOnUpdate(a, [=, this](QAction *x) { x->setEnabled(vanSzamla() && bongeszik()); });
    // Marking as unprinted makes sense just for an invoice that has been printed at least once.
    ActionList1->setOnUpdate(aNyomtatatlan, [=, this](QAction *x) {
        x->setEnabled(vanSzamla() && mester("Nyomtatva").toInt() > 0 && bongeszik());
    });
    // Both group operations ask for items under the current invoice; the other invoices of the
    // list are not examined here.
    for (QAction *a : {aCsoportosNyomtatas, aCsoportosFelvitel})
        ActionList1->setOnUpdate(a, [=, this](QAction *x) { x->setEnabled(tetelSzam() > 0 && bongeszik()); });
    ActionList1->setOnUpdate(aPotlekBeirasa, [=, this](QAction *x) { x->setEnabled(nyomtatatlan() && bongeszik()); });
    // Same as the plain deletion below with one more condition, that the invoice is a credit one.
    // More than one item is required, so the last cannot be deleted.
    ActionList1->setOnUpdate(aTetelTorlesJovairo, [=, this](QAction *x) {
        x->setEnabled(tetelSzam() > 1 && nyomtatatlan() && mester("JovairoSzamla").toBool() && bongeszik());
    });
    ActionList1->setOnUpdate(aTetelTorles,
                             [=, this](QAction *x) { x->setEnabled(tetelSzam() >= 2 && nyomtatatlan() && bongeszik()); });
    // The arrears list needs a customer, who may be given by either of the two ids.
    ActionList1->setOnUpdate(aHatralekosLista, [this](QAction *x) {
        x->setEnabled(!mester("UgyfelID").isNull() || !mester("JogiszemelyID").isNull());
    });
}

bool TfrmSzamlak::vanSzamla() const
{
    return quMaster->isActive() && !quMaster->isEmpty();
}

int TfrmSzamlak::tetelSzam() const
{
    if (!vanSzamla() || !quDetail->isActive() || quDetail->isEmpty())
        return 0;
    // The cast is there because recordCount() can't be called through the const pointer.
    return const_cast<Dataset *>(quDetail)->recordCount();
}

// Logs the error and then shows it; csoportosan() and the operations that catch DatasetError
// themselves end here.
void TfrmSzamlak::adatbazisHiba(const DatasetError &e)
{
    ErrorSaveFile(e.message());
    HandleDatabaseErrors(e.code(), e.message());
}

// Rereads the list and goes back to the given invoice. With a null id the list stays where the
// reread left it.
void TfrmSzamlak::frissitesVissza(const QVariant &szamlaID)
{
    RefreshMaster();
    if (!szamlaID.isNull())
        quMaster->locate(QStringLiteral("SzamlaID"), szamlaID);
}

// Collects the ids of the listed invoices in list order. It reads the rows as they stand, so the
// current filter decides which invoices a group operation touches.
QList<int> TfrmSzamlak::listazottak()
{
    QList<int> idk;
    if (!vanSzamla())
        return idk;
    ShowWaitFrm(this, QStringLiteral("Számlaszámok kigyűjtése..."));
    WaitingScope varakozas;
    // Reads the rest of the list first, so that recordCount() below is the number of invoices and
    // not just of those fetched so far.
    quMaster->fetchAll();
    const Field *id = quMaster->fieldByName(QStringLiteral("SzamlaID"));
    const int n = quMaster->recordCount();
    // Reads by row index, so the current invoice is not moved while the ids are gathered.
    for (int i = 0; i < n; ++i)
        idk << id->valueAt(i).toInt();
    return idk;
}

// Frame of the group operations: it remembers the invoice, blocks the window, runs work, then
// unblocks, rereads and reports. work may let out DatasetError alone; any other exception would
// pass over the lines that enable the window, so CsoportosNyomtatas() handles std::exception
// itself.
void TfrmSzamlak::csoportosan(const std::function<void()> &work)
{
    const QVariant vissza = mester("SzamlaID");
    std::optional<DatasetError> hiba;
    // Stops the controls from following the dataset during the work, and setEnabled(false) keeps
    // the user from starting something else meanwhile.
    quMaster->disableControls();
    setEnabled(false);
    try {
        work();
    } catch (const DatasetError &e) {
        hiba.emplace(e);
    }
    setEnabled(true);
    quMaster->enableControls();
    // The list is reread after a failure too, since part of the work may have been done by then.
    frissitesVissza(vissza);
    // Shown last, when the window is usable again and displays the present state.
    if (hiba)
        adatbazisHiba(*hiba);
}

void TfrmSzamlak::Rendezes()
{
    UpdateActions();
    if (!aRendezes->isEnabled())
        return;
    const QVariant id = mester("SzamlaID");
    QSqlDatabase db = quMaster->database();
    try {
        // The settlement date decides the direction: an empty one settles the invoice, a filled
        // one takes the settlement back after a question.
        if (mester("DatumFizetve").isNull()) {
            // The user stopped in the date dialog or at the question, so nothing was written and
            // the list need not be read.
            if (!SzamlaRendezese(this, UserID(), db, id, mester("SzamlaKelte").toDate()))
                return;
        } else {
            if (ShowMessageBox(QStringLiteral("A számla rendezetlenre állítását kérte. Valóban akarja ezt?"),
                               applicationTitle(), MB_ICONASTERISK, MB_YESNO)
                == IDNO)
                return;
            KintlevosegService::Rendezetlen(db, id);
        }
    } catch (const DatasetError &e) {
        adatbazisHiba(e);
        return;
    }
    frissitesVissza(id);
}

// One method for storno and credit: jovairas chooses the action to check and the flags for the
// engine.
void TfrmSzamlak::Stornozas(bool jovairas)
{
    UpdateActions();
    if (!(jovairas ? aJovairas : aStorno)->isEnabled())
        return;
    SzlaDialogsUi dialogs(this);
    TSzlaDM engine(quMaster->database(), dialogs);
    int uj = 0;
    bool kesz = false;
    // The two flags are opposites, so the engine is asked for exactly one of the two kinds. It
    // returns the new invoice's id in uj.
    if (!TryDatabaseLogged(
            [&] { kesz = engine.CreateStornoSzamla(UserID(), mester("SzamlaID").toInt(), !jovairas, jovairas, uj); }))
        return;
    // The engine can stop without an exception; then there is no new invoice to go to.
    if (!kesz)
        return;
    // Goes to the new invoice, not to the original. For a credit this matters, as the items to be
    // removed are on the new one.
    frissitesVissza(uj);
    if (jovairas)
        ShowInformationMessage(QStringLiteral("A számla kinyomtatása ELŐTT törölheti a NEM jóváírt tételeket a számláról "
                                              "a tételen jobb egérgombot nyomva."));
}

void TfrmSzamlak::Megtekintes()
{
    UpdateActions();
    if (!aMegtekint->isEnabled())
        return;
    SzlaDialogsUi dialogs(this);
    int peldany = 0;
    bool nyomtat = false;
    if (!dialogs.peldanyszam(UserID(), QStringLiteral("Megtekintés/Újra nyomtatás"), peldany, nyomtat))
        return;
    const QVariant id = mester("SzamlaID");
    TSzlaDM engine(quMaster->database(), dialogs);
    // An invoice whose net total is not above zero (a storno) is shown and printed whatever
    // SzlaPrint0FT says: the switch is this call's, the setting stays as it is.
    try {
        // The braces make a list of one id, so a single invoice takes the same way through the
        // engine as a group.
        engine.RePrintSzamlak(UserID(), {id.toInt()}, peldany, false, peldany, true, true);
    } catch (const DatasetError &e) {
        // DatasetError has its own branch ahead of std::exception, so that its code is reported
        // along with its text.
        adatbazisHiba(e);
    } catch (const std::exception &e) {
        ErrorSaveFile(QString::fromUtf8(e.what()));
        ShowErrorMessage(QString::fromUtf8(e.what()));
    }
    // Reread after an error as well, because the print counter may have changed before it.
    frissitesVissza(id);
}

void TfrmSzamlak::CsoportosNyomtatas()
{
    UpdateActions();
    if (!aCsoportosNyomtatas->isEnabled())
        return;
    SzlaDialogsUi dialogs(this);
    int peldany = 0;
    bool nyomtat = false;
    if (!dialogs.peldanyszam(UserID(), QStringLiteral("Csoportos nyomtatás"), peldany, nyomtat))
        return;
    // Declared outside the work so that a message from printing can wait until csoportosan() has
    // enabled the window again.
    QString uzenet;
    csoportosan([&] {
        // The ids are gathered before the engine starts, so the list read for them does not mix
        // with the printing.
        const QList<int> idk = listazottak();
        TSzlaDM engine(quMaster->database(), dialogs);
        try {
            engine.RePrintSzamlak(UserID(), idk, peldany, true, peldany, true);
        } catch (const DatasetError &) {
            // Passed on to csoportosan(), which reports database errors; without this branch the
            // next one could take them as plain text.
            throw;
        } catch (const std::exception &e) {
            uzenet = QString::fromUtf8(e.what());
        }
    });
    if (!uzenet.isEmpty()) {
        ErrorSaveFile(uzenet);
        ShowErrorMessage(uzenet);
    }
}

void TfrmSzamlak::NyomtatatlanJeloles()
{
    UpdateActions();
    if (!aNyomtatatlan->isEnabled())
        return;
    if (ShowConfirmationMessage(QStringLiteral("Valóban meg kívánja jelölni a számlát nyomtatatlannak?"), MB_YESNO)
        != IDYES)
        return;
    // The id is kept aside because the list is reread afterwards and must return to the same
    // invoice.
    const QVariant id = mester("SzamlaID");
    if (!TryDatabaseLogged([&] { SzamlakMuveletek::NyomtatatlanJeloles(quMaster->database(), id); }))
        return;
    frissitesVissza(id);
}

namespace {

// The progress window of a group change over more than two invoices (none below), freed at the end.
struct CsoportosProgress {
    CsoportosProgress(const QString &szoveg, int n, int felett)
    {
        // The window appears above the limit felett: with 2, two invoices get none and three do;
        // with 0, a single one is enough.
        if (n > felett)
            p.reset(ShowPrintProgress(szoveg, n, false));
    }
    // Without a window p is empty and StepPrintProgress receives a null pointer.
    void lep() { StepPrintProgress(p.get()); }
    std::unique_ptr<TfrmPrintProgress> p;
};

} // namespace

void TfrmSzamlak::MindNyomtatatlan()
{
    UpdateActions();
    if (!aMindNyomtatatlan->isEnabled())
        return;
    if (ShowConfirmationMessage(QStringLiteral("Biztosan megjelöli az kiválasztott összes számlát nyomtatatlannak?"),
                                MB_YESNO)
        != IDYES)
        return;
    csoportosan([this] {
        const QList<int> idk = listazottak();
        // Lives inside the work, so the progress window is gone before csoportosan() rereads the
        // list.
        CsoportosProgress progress(QStringLiteral("Számlák módosítása"), int(idk.size()), 2);
        SzamlakMuveletek::MindNyomtatatlan(quMaster->database(), idk, [&progress] { progress.lep(); });
    });
}

void TfrmSzamlak::CsoportosModositas()
{
    UpdateActions();
    if (!aCsoportosModositas->isEnabled())
        return;
    SzamlakMuveletek::CsoportosModositas javaslat;
    // The current invoice's remark is offered both as the new value and as the pattern, so the
    // user can keep the pattern and edit the other. The item name below works the same way.
    javaslat.megjegyzes = javaslat.megjegyzesSzuro = mester("Megjegyzes").toString();
    if (quDetail->isActive() && !quDetail->isEmpty())
        javaslat.tetel = javaslat.tetelSzuro = mezoErtek(*quDetail, "AruCikkNev").toString();
    // The dialog works with name=value pairs, so the proposal is converted for it and the answer
    // is converted back further down.
    QStringList ertekek = SzamlakMuveletek::Parok(javaslat);
    if (!ShowCsopModDlg(nullptr, ertekek))
        return;
    if (ShowConfirmationMessage(QStringLiteral("Biztosan módosítja a számlákat?"), MB_YESNO) != IDYES)
        return;
    const SzamlakMuveletek::CsoportosModositas m = SzamlakMuveletek::ParokbolModositas(ertekek);
    // m can be captured by reference because csoportosan() finishes the work before it returns.
    csoportosan([this, &m] {
        const QList<int> idk = listazottak();
        CsoportosProgress progress(QStringLiteral("Számlák módosítása"), int(idk.size()), 2);
        SzamlakMuveletek::Modositas(quMaster->database(), idk, m, [&progress] { progress.lep(); });
    });
}

void TfrmSzamlak::KesedelmiPotlek()
{
    UpdateActions();
    if (!aKesedelmiPotlek->isEnabled())
        return;
    const QVariant id = mester("SzamlaID");
    // The rate is read at each calculation, so a changed setting takes effect without reopening
    // the window.
    const double szorzo = programSettings().readFloat(ProgramSettingsSection, SzlaBeallitasok::KesedelmiMerteke,
                                                      SzlaBeallitasok::AlapKesedelmiMertek);
    SzamlakMuveletek::Potlek p;
    if (!TryDatabaseLogged([&] {
            p = SzamlakMuveletek::KesedelmiPotlek(quMaster->database(), id, SzlaContext::Today(),
                                                  Currency::fromDouble(szorzo));
        }))
        return;
    // The calculation can refuse an invoice without an exception; Hiba then holds the reason shown
    // to the user.
    if (!p.Ok) {
        ShowErrorMessage(p.Hiba);
        return;
    }
    // Shown without decimals, while m_potlek below keeps the amount as it was calculated.
    ShowMessageBox(QStringLiteral("A késedelmi pótlék mértéke: ") + p.Osszeg.toPlainString(0),
                   QStringLiteral("Eredmény"), MB_ICONASTERISK, MB_OK);
    // Amount and invoice are remembered together for PotlekBeirasa(), since the user may go to
    // another invoice before entering the surcharge.
    m_potlek = p.Osszeg;
    m_potlekSzamla = id;
    // A zero result hides the action again, including one left visible by an earlier calculation.
    aPotlekBeirasa->setVisible(m_potlek.raw() > 0);
    UpdateActions();
}

void TfrmSzamlak::PotlekBeirasa()
{
    // Being visible means that a calculated amount is waiting to be entered.
    if (!aPotlekBeirasa->isVisible())
        return;
    // The target is the current invoice, which need not be the one the surcharge was calculated
    // for; it has to be unprinted to take a new item.
    if (!nyomtatatlan()) {
        ShowMessageBox(SzamlakService::NyomtatottSzamlaHiba, QStringLiteral("Hiba"), MB_ICONHAND, MB_OK);
        return;
    }
    QString nev;
    // The item's name is made from the invoice the surcharge belongs to, and before the new row is
    // opened, so a failure leaves no half-made item.
    if (!TryDatabaseLogged([&] { nev = SzamlakMuveletek::PotlekTetelNev(quMaster->database(), m_potlekSzamla); }))
        return;
    if (!UjTetel())
        return;
    Dataset &t = *quDetail;
    // These values replace the defaults that ListNewRecord gave the row when UjTetel() opened it.
    t.fieldByName(QStringLiteral("AruCikkNev"))->setValue(nev);
    t.fieldByName(QStringLiteral("Mennyiseg"))->setAsCurrency(Currency::fromInt(1));
    t.fieldByName(QStringLiteral("MEgyseg"))->setValue(QStringLiteral("db"));
    t.fieldByName(QStringLiteral("EgysegAr"))->setAsCurrency(m_potlek);
    t.fieldByName(QStringLiteral("AfaID"))->setValue(SzamlakMuveletek::PotlekAfaID);
    // Follows AfaID on purpose: setting the id makes ListDataChange write the rate's percent,
    // which this zero then replaces in the open row.
    t.fieldByName(QStringLiteral("AfaTartalom"))->setAsCurrency(Currency());
    // The row is left open for the user to save or cancel. Hiding the action keeps the same
    // surcharge from being entered twice; a new calculation brings it back.
    aPotlekBeirasa->setVisible(false);
}

void TfrmSzamlak::ReszletFizetes()
{
    UpdateActions();
    if (!aReszletFizetes->isEnabled())
        return;
    const QVariant id = mester("SzamlaID");
    // After OK the list is reread, as the sum of the payments and the arrears may have changed.
    // Otherwise the list is merely set back to the invoice.
    if (ShowReszFizetesDlg(this, UserID(), id) == IDOK)
        frissitesVissza(id);
    else
        quMaster->locate(QStringLiteral("SzamlaID"), id);
}

void TfrmSzamlak::Gyujtobe()
{
    UpdateActions();
    // The visible state carries the user's right, which UpdateActions() does not decide, so both
    // are checked.
    if (!aGyujtobe->isEnabled() || !aGyujtobe->isVisible())
        return;
    int gyujto = 0;
    // GyujtoValaszto, when set, takes the place of the dialog; either way the chosen collection
    // comes back in gyujto.
    if (!(GyujtoValaszto ? GyujtoValaszto(this, UserID(), gyujto) : ShowVevoGyujtoMasterDlg(this, UserID(), gyujto)))
        return;
    if (ShowConfirmationMessage(QStringLiteral("Valóban gyűjtőbe rakja a kiválasztott ügyfeleket?"), MB_YESNO) != IDYES)
        return;
    csoportosan([this, gyujto] {
        const QList<int> idk = listazottak();
        // The limit of 0 shows the progress window even for one invoice.
        CsoportosProgress progress(QStringLiteral("Vevők átemelése a gyűjtőbe..."), int(idk.size()), 0);
        SzamlakMuveletek::Gyujtobe(quMaster->database(), idk, gyujto, [&progress] { progress.lep(); });
    });
}

void TfrmSzamlak::CsoportosFelvitel()
{
    UpdateActions();
    if (!aCsoportosFelvitel->isEnabled() || !aCsoportosFelvitel->isVisible())
        return;
    // The list's own statement and bound values, as the list was last read.
    const QString tabla = CsoportFelv::UjTablaNev();
    int n = 0;
    // Fills the new group table from the list's statement and parameters, so it starts from the
    // same invoices as the list; n tells how many qualified.
    if (!TryDatabaseLogged(
            [&] { n = CsoportFelv::Letrehozas(quMaster->database(), tabla, quMaster->sql(), quMaster->params()); }))
        return;
    if (n == 0) {
        ShowInformationMessage(QStringLiteral("Nincsennek a felvitelhez megfelelő tételek."));
        return;
    }
    // Taken before the modal window opens, so the list can return to this invoice after the new
    // ones have been issued.
    const QVariant vissza = mester("SzamlaID");
    if (ShowCsoportFelv(this, UserID(), tabla) == IDOK)
        frissitesVissza(vissza);
}

void TfrmSzamlak::SzamlaKimutatas()
{
    UpdateActions();
    if (!aSzamlaKimutatas->isEnabled())
        return;
    QVariant minta;
    // Choosing no template ends the operation even if the dialog was closed with OK.
    if (ShowSelectIratmintaDlg(this, UserID(), 0, SzamlaKimutatasok, minta) != IDOK || minta.isNull())
        return;
    // The variable file must be complete before the word processor starts, since the template is
    // filled from it. A failure has already been reported there.
    if (!WriteSzlaValtozok(this, mester("SzamlaID"), SzlaContext::Today()))
        return;
    // Redraws the window at once, before the start of the word processor can hold it up.
    repaint();
    const bool kulso = programSettings().readBool(ProgramSettingsSection, QStringLiteral("KulsoSzovegszerkeszto"), false);
    SzovegSzerkesztoInditas(ProgramSzovegSzerkKornyezet(), UserID(), minta.toInt(), kulso);
}

void TfrmSzamlak::Reszletek()
{
    if (!vanSzamla())
        return;
    const auto szoveg = [this](const char *n) {
        // A missing id leaves its line empty after the caption.
        const QVariant v = mester(n);
        return v.isNull() ? QString() : v.toString();
    };
    ShowMessageBox(QStringLiteral("SzamlaID: ") + szoveg("SzamlaID") + QLatin1Char('\n') + QStringLiteral("JogiSzemelyID: ")
                       + szoveg("JogiszemelyID") + QLatin1Char('\n') + QStringLiteral("UgyfelID: ") + szoveg("UgyfelID")
                       + QLatin1Char('\n'),
                   applicationTitle(), 0, MB_OK);
}

void TfrmSzamlak::TetelTorles()
{
    UpdateActions();
    // Both delete actions lead here, so one of them being enabled is enough.
    if (!aTetelTorles->isEnabled() && !aTetelTorlesJovairo->isEnabled())
        return;
    if (ShowConfirmationMessage(QStringLiteral("Biztosan törli a tételt a számlatételek közül?"), MB_YESNO) != IDYES)
        return;
    int torolt = 0;
    if (!TryDatabaseLogged(
            [&] { torolt = SzamlakMuveletek::TetelTorles(quDetail->database(), mezoErtek(*quDetail, "TetelID")); }))
        return;
    // The items are reread before the sums, so both show the state after the deletion.
    RefreshDetail();
    osszesites();
    // A statement that ran but removed no row is reported too, after the refresh has shown the
    // item still there.
    if (torolt == 0)
        ShowErrorMessage(QStringLiteral("Nem sikerült a tételt kitörölni."));
}

void TfrmSzamlak::HatralekosLista()
{
    UpdateActions();
    if (!aHatralekosLista->isVisible() || !aHatralekosLista->isEnabled())
        return;
    // Both ids are passed and one may be null, as the action's rule asks for just one of them.
    ShowUgyfelHatralek(this, UserID(), mester("UgyfelID"), mester("JogiszemelyID"));
}

void TfrmSzamlak::aPropertyUpdate(QObject *Sender)
{
    // The settings can be opened even with an empty list, so the action is enabled whatever the
    // current invoice is.
    if (auto *a = qobject_cast<QAction *>(Sender))
        a->setEnabled(true);
}

void TfrmSzamlak::aPropertyExecute(QObject *Sender)
{
    TfrmBaseMasterDetailZimra::aPropertyExecute(Sender);
    ShowSzlaPropertySheet(this, 4);
}
