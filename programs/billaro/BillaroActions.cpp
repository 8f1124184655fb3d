/*
 * Builds the table from which the invoicing main window makes its menus, tool bar and open
 * functions. billaroActionTable() calls BillaroTable::build(), which appends the rows in a fixed
 * order; row() fills the plain fields and opening() ties a lambda to them. Nothing opens while the
 * table is built: a lambda runs later, with the main window handed to it, and asks that window for
 * what it needs, such as the user ID or the state of another entry.
 */
#include "programs/billaro/BillaroActions.h"

#include "common/ui/codetables/PenzNem.h"
#include "common/ui/templates/SelectIratminta.h"
#include "invoicing/ui/arrears/HatralekosListaRpt.h"
#include "invoicing/ui/arrears/KesedelmiPotlekMerteke.h"
#include "invoicing/ui/catalogue/MennyisegiEgyseg.h"
#include "invoicing/ui/catalogue/SzlaArucikk.h"
#include "invoicing/ui/catalogue/SzlaSzallito.h"
#include "invoicing/ui/collections/VevoGyujto.h"
#include "invoicing/ui/customers/JogiSzemelyekSzla.h"
#include "invoicing/ui/customers/UgyfelSzamlazo.h"
#include "invoicing/ui/fixes/JavitasokBrowse.h"
#include "invoicing/ui/invoices/UjSzamla.h"
#include "invoicing/ui/receivables/ERtesit.h"
#include "invoicing/ui/receivables/RendezetlenSzamlak.h"
#include "invoicing/ui/register/Szamlak.h"
#include "invoicing/ui/summaries/NavExport.h"
#include "invoicing/ui/summaries/SzamlaOsszesito.h"
#include "programs/billaro/MainBillaro.h"

namespace {

// Menu paths, with "/" between the levels: "Törzsadatok/Vevők" is the submenu "Vevők" inside
// "Törzsadatok". The main window repeats these texts when it registers its root menus, names the
// submenus and looks up "Számlázás" and "Listák", so a change of spelling or accent has to be made
// in both places; otherwise a lookup by the old text finds no menu.
const QString Torzsadatok = QStringLiteral("Törzsadatok");
const QString Vevok = QStringLiteral("Törzsadatok/Vevők");
const QString Iratmintak = QStringLiteral("Törzsadatok/Iratminták");
const QString Szamlazas = QStringLiteral("Számlázás");
const QString Listak = QStringLiteral("Listák");
const QString Osszesitok = QStringLiteral("Listák/Számla összesítők");
const QString StornoListak = QStringLiteral("Listák/Stornó listák");
const QString Sugo = QStringLiteral("Súgó");

// Template groups of the invoicing program.
constexpr int CsoportFelszolitoLevelek = 1;
constexpr int CsoportSzamlakimutatasok = 2;
// The invoicing program's catalogue kind of goods (its program type).
constexpr int BillaroArucikkTipus = 6;

struct BillaroTable : MainActionRows<TfrmMainBillaro> {
    static BillaroActionTable build();

    // The texts are read as UTF-8, which the accented captions and hints need. A row without a
    // hint or target passes "", not a null pointer. With right 0 the entry asks for no right;
    // another number is the right the user's group must hold.
    static BillaroAction row(const char *name, const char *caption, int right, const QString &menu, const char *hint,
                             const char *target, int toolBar = 0)
    {
        BillaroAction a = entry(name, caption, right, menu, toolBar);
        a.hint = QString::fromUtf8(hint);
        // Only a text: the window that opens is decided by the lambda given to opening(), so a new
        // target alone doesn't change what opens.
        a.target = QString::fromUtf8(target);
        return a;
    }

    // The template register of a group for any benefit kind, modally.
    static void iratmintak(TfrmMainBillaro &w, int csoport)
    {
        // Needed as an argument for the dialog; whatever it holds afterwards is dropped on return,
        // since the menu entry only opens the register and uses no choice.
        QVariant value;
        ShowIratmintaDlg(&w, w.UserID(), 0, csoport, value);
    }

    // The collections editor on collection 1 (the first one when 1 does not exist).
    static void vevoGyujto(TfrmMainBillaro &w) { ShowVevoGyujtoFrm(&w, w.UserID(), 1, true); }

    // The all-supplier summary on the date column, titled by the entry's caption.
    static BillaroAction osszesito(const char *name, const char *caption, const char *hint,
                                   SzamlaOsszesitoService::DatumOszlop oszlop)
    {
        // The caption is put in lower case because it continues a phrase: "Számla kelte alapján"
        // gives "Számla összesítő számla kelte alapján". The title is worked out once, while the
        // table is built, and copied into the lambda.
        const QString title = QStringLiteral("Számla összesítő ") + QString::fromUtf8(caption).toLower();
        return opening(row(name, caption, 0, Osszesitok, hint, "TfrmSzamlaOsszesito"),
                       [title, oszlop](TfrmMainBillaro &w) {
                           // The tick is read at each opening, not when the table is built, so the
                           // summary follows its present state. entry() gives none when the window
                           // was created with a table that has no such row; the summary then opens
                           // with false, as it does without the tick. The user can set the tick
                           // because the main window's constructor makes this action checkable.
                           const QAction *csakNormal = w.entry(QStringLiteral("aCsakNormalSzamlak"));
                           ShowSzamlaOsszesito(&w, w.UserID(), oszlop, title, csakNormal && csakNormal->isChecked());
                       });
    }
};

} // namespace

// Rows are appended menu by menu in the order written. A name has to be unique in the table,
// because the main window keeps the actions in a hash by name: "Vevő gyűjtő" stands in two menus
// and so has two names, aVevoGyujtoTorzs and aVevoGyujto, with the same right and the same open
// function.
BillaroActionTable BillaroTable::build()
{
    BillaroActionTable t;
    // "Törzsadatok", before the base window's entries.
    t << opening(row("aTermeszetesSzemelyek", "Természetes személyek", 0, Vevok, "Ügyfél adatainak karbantartása",
                     "TfrmUgyfelSzamlazo"),
                 [](TfrmMainBillaro &w) { ShowUgyfelSzamlazoFrm(&w, w.UserID(), true); })
      << opening(row("aJogiSzemelyek", "Jogi személyek", 0, Vevok, "Jogi szemlély adatainak karbantartása",
                     "TfrmJogiSzemelyekSzla"),
                 [](TfrmMainBillaro &w) { ShowJogiSzemelyekSzlaFrm(&w, w.UserID(), true); })
      << opening(row("aSzallito", "Szállítók", 0, Torzsadatok, "", "TfrmSzlaSzallito"),
                 [](TfrmMainBillaro &w) {
                     QVariant szallito;
                     ShowSzlaSzallitoDlg(&w, w.UserID(), QStringLiteral("SzallitoID"), szallito);
                 })
      << opening(row("aArucikk", "Árucikk, szolgáltatás", 5003, Torzsadatok,
                     "Árucikkek, szolgáltatások karbantartása", "TfrmSzlaArucikk", 1),
                 [](TfrmMainBillaro &w) { ShowSzlaArucikkFrm(&w, w.UserID(), BillaroArucikkTipus, true); })
      << opening(row("aPenznem", "Pénznem", 5002, Torzsadatok, "Pénznemek karbantartása, pontosság beállítása",
                     "TfrmPenzNem"),
                 [](TfrmMainBillaro &w) { ShowPenzNemFrm(&w, w.UserID(), true); })
      << opening(row("aMennyisegiEgyseg", "Mennyiségi egység", 5001, Torzsadatok, "Mennyiségi egységek karbantartáa",
                     "TfrmMennyisegiEgyseg"),
                 [](TfrmMainBillaro &w) { ShowMennyisegiEgysegFrm(&w, w.UserID(), true); })
      << opening(row("aKesedelmiPotlek", "Késedelmi pótlék mértéke", JogKesedelmiPotlek, Torzsadatok, "",
                     "TfrmKesedelmiPotlekMerteke"),
                 [](TfrmMainBillaro &w) { ShowKesedelmiPotlekMertekeFrm(&w, w.UserID(), true); })
      << opening(row("aFelszolitoLevelek", "Felszólító levelek", 0, Iratmintak, "", "TfrmSelectIratminta"),
                 [](TfrmMainBillaro &w) { iratmintak(w, CsoportFelszolitoLevelek); })
      << opening(row("aSzamlakimutatasok", "Számlakimutatások", 0, Iratmintak, "", "TfrmSelectIratminta"),
                 [](TfrmMainBillaro &w) { iratmintak(w, CsoportSzamlakimutatasok); })
      << opening(row("aVevoGyujtoTorzs", "Vevő gyűjtő", JogVevoGyujto, Torzsadatok, "", "TfrmVevoGyujtoMaster"),
                 [](TfrmMainBillaro &w) { vevoGyujto(w); })
      << opening(row("aBeallitasok", "Beállítások", 4, Torzsadatok, "", "TfrmSzlaPropertySheet"),
                 [](TfrmMainBillaro &w) { w.aPropertyExecute(&w); });

    // "Számlázás".
    t << opening(row("aElkeszultSzamlak", "Elkészült számlák", 5005, Szamlazas, "Számlák karbantartása",
                     "TfrmSzamlak", 1),
                 [](TfrmMainBillaro &w) { ShowSzamlak(&w, w.UserID(), true); })
      << opening(row("aUjSzamla", "Új számla", 5004, Szamlazas, "Új számla készítése", "TfrmUjSzamla", 1),
                 [](TfrmMainBillaro &w) {
                     // Without an active supplier the suppliers open first.
                     ShowUjSzamla(&w, w.UserID(), false, [&w] {
                         // A supplier picked here isn't handed on by this lambda: it returns
                         // nothing and its variable ends with it. It holds the main window by
                         // reference, so it may be called only while that window exists.
                         QVariant szallito;
                         ShowSzlaSzallitoDlg(&w, w.UserID(), QStringLiteral("SzallitoID"), szallito);
                     });
                 })
      << opening(row("aKintlevosegek", "Kintlévőségek kezelése", JogKintlevosegek, Szamlazas, "",
                     "TfrmRendezetlenSzamlak", 1),
                 [](TfrmMainBillaro &w) { ShowRendezetlenSzamlakFrm(&w, w.UserID(), true); })
      << opening(row("aVevoGyujto", "Vevő gyűjtő", JogVevoGyujto, Szamlazas, "", "TfrmVevoGyujtoMaster"),
                 [](TfrmMainBillaro &w) { vevoGyujto(w); })
      << opening(row("aErtesitesek", "Értesítések", JogErtesitesek, Szamlazas, "", "TfERtesit"),
                 [](TfrmMainBillaro &w) { ShowErtesitDlg(&w, w.UserID(), 0); });

    // "Listák".
    t << osszesito("aOsszesitoSzamlaKelte", "Számla kelte alapján", "Időszak megtekintése a számla kelte alapján",
                   SzamlaOsszesitoService::DatumOszlop::SzamlaKelte)
      << osszesito("aOsszesitoTeljesites", "Teljesítés időpontja alapján",
                   "Időszak megtekintése a teljesítés időpontja alapján",
                   SzamlaOsszesitoService::DatumOszlop::TeljesitesIdeje)
      << osszesito("aOsszesitoFizetesiHatarido", "Fizetési határidő alapján",
                   "Időszak megtekintése a fizetési határidő alapján",
                   SzamlaOsszesitoService::DatumOszlop::FizetesiHatarido)
      // The check entry toggles its own tick; the summaries read it.
      << opening(row("aCsakNormalSzamlak", "Csak normál számlák", 0, Osszesitok, "", ""), [](TfrmMainBillaro &) {})
      << opening(row("aRendezetlenSzamlak", "Rendezetlen számlák", 0, Listak, "Hátralékosok listája",
                     "TfrmHatralekosListaRpt"),
                 [](TfrmMainBillaro &w) { ShowHatralekosLista(&w, w.UserID()); })
      << opening(row("aRendezetlenHonap", "Rendezetlen számlák hónap bontásban", 0, Listak,
                     "Hátralékosok csoportosítása tartozásuk ideje szerint", "TfrmHatralekosListaHonapCsopRpt"),
                 [](TfrmMainBillaro &w) { ShowHatralekHonapCsop(&w, w.UserID()); })
      << opening(row("aHatralekBontas", "Hátralék Bontás", 0, Listak, "", "TfrmBontotthatralekosLista"),
                 [](TfrmMainBillaro &w) { ShowHatralekBontas(&w); })
      << opening(row("aStornoSzamlak", "Stornó számlák", 0, StornoListak, "Stornó számlák listája",
                     "TfrmHatralekosListaRpt"),
                 [](TfrmMainBillaro &w) { ShowStornoLista(&w, w.UserID(), 1); })
      << opening(row("aStornozottSzamlak", "Stornózott számlák", 0, StornoListak, "Stornózott számlák listája",
                     "TfrmHatralekosListaRpt"),
                 [](TfrmMainBillaro &w) { ShowStornoLista(&w, w.UserID(), 2); })
      << opening(row("aStornoEsStornozott", "Stornó, és stornózott számlák", 0, StornoListak,
                     "Stornó, és stornózott számlák listája", "TfrmHatralekosListaRpt"),
                 [](TfrmMainBillaro &w) { ShowStornoLista(&w, w.UserID(), 3); })
      << opening(row("aNGMExport", "23/2014.(VI.30) NGM rendelet szerinti XML export", JogNGMExport, Listak, "",
                     "TFrmNavExport"),
                 [](TfrmMainBillaro &w) {
                     // The same text as the entry's caption, written a second time; the two are
                     // separate literals, so a new wording has to be given to both.
                     ShowNavExport(&w, w.UserID(), QStringLiteral("23/2014.(VI.30) NGM rendelet szerinti XML export"));
                 });

    // "Súgó", before the base window's entries.
    t << opening(row("aFelhasznaloiDokumentacio", "Felhasználói dokumentáció", 0, Sugo, "dokumentumok\\Számlázó.doc",
                     ""),
                 [](TfrmMainBillaro &w) { w.FelhasznaloiDokumentacio(); })
      << opening(row("aTelepitettJavitasok", "Telepített javítások...", JogTelepitettJavitasok, Sugo, "",
                     "TfrmJavitasokBrowse"),
                 [](TfrmMainBillaro &w) { ShowJavitasokBrowse(&w, w.UserID(), BillaroJavitasVerzio); })
      << opening(row("aNevjegy", "Névjegy...", 0, Sugo, "", "TfrmAboutBox"),
                 [](TfrmMainBillaro &w) { w.Nevjegy(); });

    // On no menu.
    t << row("aAfaKulcs", "Áfa kulcs...", 0, QString(), "ÁFA kulcs karbantartása", "TfrmAfaKulcs");
    // The last row is made by row() alone and has no open function. aCsakNormalSzamlak opens
    // nothing either but gets an empty lambda, because the main window hides entries without a
    // window and the tick has to stay within reach.
    return t;
}

// Builds a new table on each call and returns it by value, so a caller may change its own without
// touching another's. It relies on the path constants above, which are set up at program start: a
// global in another source must not call it from its initialiser, as they may still be empty then.
BillaroActionTable billaroActionTable()
{
    return BillaroTable::build();
}
