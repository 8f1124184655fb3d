/*
 * Describes the welfare program's windows, dialogs and tools as the rows of one action table.
 * SomarinTable::build appends the rows menu by menu, and somarinActionTable hands the result to
 * TfrmMainSomarin, whose buildActions makes the menus and entries from it. A row joins a name, a
 * caption, a right number and a menu path to a function that gets the main window when the entry
 * is run. Such a function therefore sees the user and the window's fields as they are at that
 * moment, not as they were when the table was built.
 */
#include "programs/somarin/SomarinActions.h"

#include "common/ui/administration/Dolgozo.h"
#include "common/ui/administration/HivatalAdatok.h"
#include "common/ui/addresses/Telepules.h"
#include "common/model/base/DataModule.h"
#include "common/model/base/ProgramIdentity.h"
#include "common/ui/addresses/Utca.h"
#include "common/ui/addresses/UtcaEgyesites.h"
#include "common/ui/legalpersons/JogiSzemelyek.h"
#include "common/ui/households/Csalad.h"
#include "common/ui/households/Haztartas.h"
#include "common/model/households/HaztartasService.h"
#include "common/ui/households/HaztartasWizard.h"
#include "common/ui/households/UgyfelEgyesit.h"
#include "common/ui/templates/IratmintaIntezo.h"
#include "common/ui/codetables/KodTablak.h"
#include "common/ui/lists/PrintSQL.h"
#include "common/ui/lists/SearchFieldsBrowse.h"
#include "common/ui/clients/Ugyfel.h"
#include "welfare/ui/catalogue/AddTorzs.h"
#include "welfare/ui/catalogue/Besorolas.h"
#include "welfare/ui/meanstest/CalcFE.h"
#include "database/Routines.h"
#include "welfare/model/meanstest/LakTamKiegService.h"
#include "welfare/ui/meanstest/CalcTTLAKKeplet.h"
#include "welfare/ui/catalogue/DontesJogcim.h"
#include "welfare/ui/meanstest/LFTKiegKivezet.h"
#include "welfare/ui/statistics/LFTNorm.h"
#include "welfare/ui/statistics/Osap1206.h"
#include "welfare/ui/meanstest/LakTamKieg.h"
#include "welfare/ui/catalogue/Eloiranyzat.h"
#include "welfare/ui/catalogue/EllKieg.h"
#include "welfare/ui/catalogue/EllformaUserKapcs.h"
#include "welfare/ui/catalogue/FogyArany.h"
#include "welfare/ui/payments/Generalas.h"
#include "welfare/ui/payments/Kifizetes.h"
#include "welfare/ui/grants/KepvTamSz.h"
#include "welfare/ui/settings/GyVSzocPS.h"
#include "welfare/ui/catalogue/JovedelemSavok.h"
#include "welfare/ui/catalogue/Elutasitasoka.h"
#include "welfare/ui/catalogue/Jogcim2.h"
#include "welfare/ui/catalogue/KKFelhCel.h"
#include "welfare/ui/repayments/KamatmentesKolcson.h"
#include "welfare/ui/applications/Kerelem.h"
#include "welfare/ui/catalogue/KiegAdat.h"
#include "welfare/ui/catalogue/KiegAdatSel.h"
#include "welfare/ui/catalogue/KedvOsszeg.h"
#include "welfare/ui/lists/KornyezetLista.h"
#include "welfare/ui/tenders/Palyazatok.h"
#include "welfare/ui/nationalregister/PTellSugo.h"
#include "welfare/ui/lists/KornyezetRpt.h"
#include "welfare/ui/catalogue/MegszuntetesOka.h"
#include "welfare/ui/catalogue/Orszag.h"
#include "welfare/ui/catalogue/UtalasTipus.h"
#include "welfare/ui/lists/Felhasznalas.h"
#include "welfare/ui/lists/Lista.h"
#include "welfare/ui/insurance/OEPMenu.h"
#include "welfare/ui/grants/TamFelvSz.h"
#include "welfare/ui/repayments/UjTartozas.h"
#include "welfare/ui/repayments/Visszafizetendo.h"
#include "welfare/ui/base/Konvert.h"
#include "welfare/model/base/KonvertService.h"
#include "welfare/model/base/GyvKonverziok.h"
#include "welfare/ui/grants/CsopMuvelet.h"
#include "welfare/ui/grants/CsopTamFelv.h"
#include "platform/core/MessageBox.h"
#include "platform/data/Dataset.h"
#include "common/ui/base/Konverzio.h"
#include "programs/somarin/MainSomarin.h"

namespace {

// A slash parts a menu from its submenu. TfrmMainSomarin uses the same texts for its roots, its
// object names and its menu() look-ups, so a changed spelling has to be changed there too. These
// strings are set up during the program's static initialisation; somarinActionTable() must not be
// called from another file's static initialiser, where they could still be empty.
const QString Torzsadat = QStringLiteral("Törzsadat");
const QString Haztartas = QStringLiteral("Törzsadat/Háztartás");
const QString Cim = QStringLiteral("Törzsadat/Cím");
const QString Kiegeszito = QStringLiteral("Törzsadat/Kiegészítő adatok (admin látja)");
const QString Szocialpolitika = QStringLiteral("Szociálpolitika");
const QString Listazas = QStringLiteral("Listázás");
const QString Adminisztracio = QStringLiteral("Adminisztráció");
const QString Specialis = QStringLiteral("Adminisztráció/Speciális");
const QString KovFelulvizsgalat = QStringLiteral("Adminisztráció/Speciális/Köv. Felülvizsgálat számolás");
const QString Alkalmazas = QStringLiteral("Alkalmazás");
const QString Sugo = QStringLiteral("Súgó");

// "Kiegészítések kivezetése az LFT-ből": the supplements taken out of the running housing-support
// grants from the first day of the month.
Konverzio lftKiegKivezetes(int honap)
{
    Konverzio k;
    k.Megnevezes = QStringLiteral("Kiegészítések kivezetése az LFT-ből");
    k.VarakozoSzoveg = QStringLiteral("Kiegészítések kivezetése...");
    // The month is captured by value because the work runs after this function has returned; a
    // reference to the parameter would dangle.
    k.Munka = [honap](QSqlDatabase &db) {
        const RoutineResult r = LFTKiegKivezetes(db, honap);
        // Has to come before the rows are read: a failed routine then leaves as an exception
        // instead of being counted as 0 changed rows.
        r.throwIfFailed();
        // The routine reports its count in the first column of its first row; a 37 there makes the
        // work return 37.
        return r.rows.value(0, 0).toInt();
    };
    return k;
}

// "FHT": the next review of the housing grants that follow an earlier grant of the client.
Konverzio kovFelulvizsgalat()
{
    // Used by the a_felulvizsgathoz row alone, an entry that TfrmMainSomarin::setVisibilities
    // hides. The count returned by the work comes straight from CsopMuvelet.
    Konverzio k;
    k.Megnevezes = QStringLiteral("FHT");
    k.VarakozoSzoveg = QStringLiteral("Következő felülv. számolása...");
    k.Munka = [](QSqlDatabase &db) { return CsopMuvelet::KovFelulvizsgalatSzamolas(db); };
    k.KeszSzoveg = QStringLiteral("A művelet befejeződött!");
    k.KeszCim = QStringLiteral("Kész");
    return k;
}

// Derives from MainActionRows so that entry(), opening() and separator() can be written without a
// qualifier in the row lists. This entry() makes a new row; it is not TfrmMainSomarin::entry,
// which looks up an action already built. Both functions are static, so no object of the type is
// needed.
struct SomarinTable : MainActionRows<TfrmMainSomarin> {
    static SomarinAction ellBesorolas();
    static SomarinActionTable build();
};

// "Ellátás besorolás": shown (with its right) while central benefit kinds of the program wait
// for their classification; then it opens by itself at start. Enabled only without child windows.
SomarinAction SomarinTable::ellBesorolas()
{
    SomarinAction a = opening(entry("aEllBesorolas", "Ellátás besorolás", JogEllatasBesorolas, Szocialpolitika),
                              [](TfrmMainSomarin &w) { ShowKonvertFrm(&w, w.UserID(), true); });
    // Counts afresh at each call, so the entry follows the database: with 3 kinds waiting the
    // condition holds, with 0 it fails and the next hiding of unavailable entries removes it.
    // Since it runs a query, it costs a round trip whenever visibility is worked out.
    a.shownWhen = [](TfrmMainSomarin &) {
        try {
            const QSqlDatabase db = TDataModule1::programConnection();
            // The open test comes first and stops the expression, so no query is tried on a closed
            // connection.
            return db.isOpen() && KonvertService(db, programIdentity().ProgramType).CentralCount() > 0;
        } catch (const DatasetError &) {
            // A failed count is treated as nothing waiting: the entry is hidden and the error does
            // not break off the creation or refresh of the main window.
            return false;
        }
    };
    a.onlyWithoutChildWindow = true;
    // TfrmMainSomarin::openAtStart triggers a row only while its action is visible and no child
    // window is open, so the right and the condition above decide about the automatic opening too.
    a.openAtStart = true;
    return a;
}

} // namespace

// Defined outside the unnamed namespace that holds the struct; C++ allows this for a member
// function in an enclosing namespace. A row is put under the menu of its own path, and separators
// are rows with a path as well, so a separator divides the rows of its menu that stand before it
// from those after it.
SomarinActionTable SomarinTable::build()
{
    SomarinActionTable t;
    // "Törzsadat", before the base window's entries.
    t << opening(entry("aUgyfel", "Ügyfél", 22, Torzsadat, 1),
                 [](TfrmMainSomarin &w) { ShowUgyfelFrm(&w, w.UserID(), true); })
      << opening(entry("aHaztartasWizard", "Új háztartás", 28, Haztartas, 1),
                 [](TfrmMainSomarin &w) {
                     // The wizard gives the new household's id back through this variable, and
                     // after OK the household window opens on it. The plain "Háztartások" entry
                     // passes 0 in the same place. When the wizard is cancelled, no window opens.
                     int haztartasID = 0;
                     if (ShowHaztartasWizardDlg(&w, w.UserID(), haztartasID, programIdentity().ProgramType) == IDOK)
                         ShowHaztartasFrm(&w, w.UserID(), haztartasID, true);
                 })
      << opening(entry("aHaztartasok", "Háztartások", 29, Haztartas, 1),
                 [](TfrmMainSomarin &w) { ShowHaztartasFrm(&w, w.UserID(), 0, true); })
      << opening(entry("ACsaladok", "Család (Gyermekvédelem modulhoz)", 0, Torzsadat),
                 [](TfrmMainSomarin &w) { ShowCsaladFrm(&w, w.UserID(), true); })
      << opening(entry("aCimOrszag", "Ország", 10, Cim),
                 [](TfrmMainSomarin &w) { ShowOrszagFrm(&w, w.UserID(), true); })
      << opening(entry("aCimTelepules", "Település", 11, Cim),
                 [](TfrmMainSomarin &w) { ShowTelepulesFrm(&w, w.UserID(), true); })
      << opening(entry("aCimUtca", "Közterület", 12, Cim),
                 [](TfrmMainSomarin &w) { ShowUtcaFrm(&w, w.UserID(), true); })
      << separator(Cim)
      << opening(
             entry("A_UtcaCsop", "Közterület csoport", 12, Cim),
             [](TfrmMainSomarin &w) { ShowKodTablakFrm(&w, 12, w.UserID(), QStringLiteral("CimUtcaCsopNev"), true); })
      << opening(entry("aJogiSzemelyek", "Jogi személy", 4010, Torzsadat),
                 [](TfrmMainSomarin &w) { ShowJogiSzemelyFrm(&w, w.UserID(), true); })
      << separator(Torzsadat)
      << opening(entry("aJogcim", "Támogatás / jogcím", 12001, Torzsadat),
                 [](TfrmMainSomarin &w) { ShowJogcim2Frm(&w, w.UserID(), true); })
      << opening(entry("aTTJovSavok", "Jövedelem sávok alapösszege", 0, Torzsadat),
                 [](TfrmMainSomarin &w) { ShowJovedelemSavokDlg(&w, w.UserID()); })
      << opening(entry("aFogyArany", "Arányszámok fogyasztási egység számításhoz", 0, Torzsadat),
                 [](TfrmMainSomarin &w) { ShowFogyAranyDlg(&w, w.UserID()); })
      << opening(entry("aMegszOka", "Megszűnés / megszüntetés oka", 12002, Torzsadat),
                 [](TfrmMainSomarin &w) { ShowMegszuntetesOkaFrm(&w, w.UserID(), true); })
      << opening(entry("Aelutasitasoka", "Elutasítás oka", 12022, Torzsadat),
                 [](TfrmMainSomarin &w) { ShowElutasitasOkaFrm(&w, w.UserID(), true); })
      // The suspension reasons, beside the other reasons; decision kind 3.
      << opening(entry("aSzunetOka", "Szünetelés oka", 12002, Torzsadat),
                 [](TfrmMainSomarin &w) { ShowDontesJogcimFrm(&w, w.UserID(), 3, true); })
      << opening(entry("aEloiranyzat", "Éves keret", 12004, Torzsadat),
                 [](TfrmMainSomarin &w) { ShowEloiranyzatFrm(&w, w.UserID(), true); })
      << opening(entry("aOregsegi", "Öregségi nyugdíjminimum", 1041, Torzsadat),
                 [](TfrmMainSomarin &w) { ShowKedvezmenyFrm(&w, w.UserID(), 0, true, 1); })
      << opening(entry("aUtalasTipusa", "Utalás típusa", 14004, Torzsadat),
                 [](TfrmMainSomarin &w) { ShowUtalasTipusFrm(&w, w.UserID(), true); })
      << opening(entry("aBesorolas", "Statisztikai besorolás", 12018, Torzsadat),
                 [](TfrmMainSomarin &w) { ShowBesorolasFrm(&w, w.UserID(), true); })
      << opening(entry("aEllKieg", "Kiegészítő adatok hozzárendelése támogatásokhoz", 13003, Kiegeszito),
                 [](TfrmMainSomarin &w) { ShowEllKiegFrm(&w, w.UserID(), true); })
      << opening(entry("aKiegAdat", "Kiegészítő kódtáblák karbantartása", 13002, Kiegeszito),
                 [](TfrmMainSomarin &w) {
                     // The list kind first, then its window.
                     int kind = 0;
                     // Both tests are needed: an OK that leaves the kind at its starting 0 must
                     // not open the list window without a kind.
                     if (ShowKiegAdatSelDlg(&w, w.UserID(), kind) == IDOK && kind != 0)
                         ShowKiegeszitoAdatFrm(&w, w.UserID(), kind, true);
                 })
      << opening(entry("aKiegTorzs", "Kiegészítő adat fajták", 13001, Kiegeszito),
                 [](TfrmMainSomarin &w) { ShowAddTorzsFrm(&w, w.UserID(), true); })
      << opening(entry("aUgyintezo", "Dolgozó adatai", 1001, Torzsadat),
                 [](TfrmMainSomarin &w) { ShowDolgozoFrm(&w, w.UserID(), 1, true); })
      << opening(entry("aIntezmeny", "Hivatal", 32, Torzsadat),
                 [](TfrmMainSomarin &w) { ShowHivatalAdatokFrm(&w, w.UserID(), true, 1); });

    // No root is registered for this path in TfrmMainSomarin::buildActions, so its menu is a new
    // one, placed before "Adminisztráció". aKamatmKolcson and aKKFelhCel share the right 13048, so
    // a group that holds it gets both.
    t << opening(entry("aKerelem", "Kérelem", 12010, Szocialpolitika, 1),
                 [](TfrmMainSomarin &w) { ShowKerelemFrm(&w, w.UserID(), true); })
      << opening(entry("aElozmeny", "Támogatás ügyfelenként", 12013, Szocialpolitika, 1),
                 [](TfrmMainSomarin &w) { ShowKepvTamFrm(&w, w.UserID(), true); })
      << opening(entry("aTamogatasFelv", "Támogatás", 12011, Szocialpolitika, 1),
                 [](TfrmMainSomarin &w) { ShowTamFelvFrm(&w, w.UserID(), true); })
      << opening(entry("aCsopTamFelv", "Csoportos megállapítás", 12012, Szocialpolitika),
                 [](TfrmMainSomarin &w) { ShowCsoportosTamFelvFrm(&w, w.UserID(), true); })
      << separator(Szocialpolitika)
      << opening(entry("A_VisszaFizetendo", "Visszatérítésre kötelezett", 12040, Szocialpolitika),
                 [](TfrmMainSomarin &w) {
                     // The new-obligation dialog picks its grant in the grant window's picker.
                     TfrmUjTartozas::TamogatasValaszto = [](QObject *owner, int user, QVariant &value) {
                         // Works from its parameters alone and captures nothing. That matters
                         // because the picker is a static member and stays set after this entry's
                         // function has returned.
                         return ShowTamFelvDlg(owner, user, value);
                     };
                     // Opened only after the picker is set, so that the new-obligation dialog
                     // finds it however soon it is started from this window.
                     ShowVisszafizetendoFrm(&w, w.UserID(), true);
                 })
      << opening(entry("aKamatmKolcson", "Kamatmentes kölcsön", 13048, Szocialpolitika),
                 [](TfrmMainSomarin &w) { ShowKamatmentesKolcsonFrm(&w, w.UserID()); })
      << opening(entry("aKKFelhCel", "Kamatmentes kölcsönök felhasználási célja", 13048, Szocialpolitika),
                 [](TfrmMainSomarin &w) { ShowKKFelhCelFrm(&w, w.UserID(), true); })
      << opening(entry("aPalyazatok", "Pályázatok", 13049, Szocialpolitika),
                 [](TfrmMainSomarin &w) { ShowPalyazatokFrm(&w, w.UserID()); })
      << separator(Szocialpolitika)
      // The monthly generation and the group amount change of the payment items.
      << opening(entry("aGeneralas", "Összegek csoportos felvitele", 12014, Szocialpolitika, 1),
                 [](TfrmMainSomarin &w) { ShowGeneralasDlg(&w, w.UserID()); })
      << opening(entry("aCsoportosMod", "Csoportos módosítás", 12019, Szocialpolitika),
                 [](TfrmMainSomarin &w) { ShowKifizetesFrm(&w, w.UserID(), 2, true); })
      << opening(entry("aCsopMuvelet", "Csoportos művelet", 12021, Szocialpolitika),
                 [](TfrmMainSomarin &w) { ShowCsopMuveletFrm(&w, w.UserID(), true); })
      << separator(Szocialpolitika)
      << opening(entry("aIratmintak", "Iratminták", 12015, Szocialpolitika),
                 [](TfrmMainSomarin &w) {
                     // "Tulajdonságok..." opens the welfare settings sheet there.
                     if (TfrmIratmintaIntezo *f = ShowIratmintaIntezoFrm(&w, w.UserID(), true))
                         f->SetSettingsSheet([](QWidget *owner, int mask, int nUser) {
                             // The user's id arrives as a parameter from the template window, so
                             // the function need not capture the main window and can be kept after
                             // this call. The test of the returned pointer covers the case that no
                             // window was opened.
                             return ShowGyVSzocPS(owner, mask, nUser);
                         });
                 })
      << ellBesorolas();

    // The 0 in rows such as aLFTNormativ or aOSAP1206 means that they carry no right number.
    // aKifizetes opens the same window as aCsoportosMod above, passing 1 where that row passes 2.
    // A_eloleg takes ElolegAlairas at the moment of the click, so the value last read by
    // SerializeRegIniFile counts.
    t << opening(entry("aListak", "Listák", 12016, Listazas, 1),
                 [](TfrmMainSomarin &w) { ShowListaFrm(&w, w.UserID(), true); })
      << opening(entry("aLFTNormativ", "Normatív lakásfenntartási listázása", 0, Listazas),
                 [](TfrmMainSomarin &w) { ShowLFTNormDlg(&w, w.UserID()); })
      << opening(entry("aKifizetes", "Kifizetés", 12017, Listazas),
                 [](TfrmMainSomarin &w) { ShowKifizetesFrm(&w, w.UserID(), 1, true); })
      << opening(entry("A_eloleg", "Kifizetett előleg", 13044, Listazas),
                 [](TfrmMainSomarin &w) { PreviewElolegListaRpt(&w, w.UserID(), w.ElolegAlairas); })
      << opening(entry("aFelhasznalas", "Pénz felhasználás", 12020, Listazas),
                 [](TfrmMainSomarin &w) { ShowFelhasznalasFrm(&w, w.UserID(), true); })
      << opening(entry("aPrintLista", "Általános lista", 1040, Listazas),
                 [](TfrmMainSomarin &w) { ShowPrintSQLFrm(&w, w.UserID(), true); })
      << separator(Listazas)
      << opening(entry("A_KornyezetVizsga", "Környezetvizsgálat", 13043, Listazas),
                 [](TfrmMainSomarin &w) { ShowKornyezetListaFrm(&w, w.UserID(), true); })
      << separator(Listazas)
      << opening(entry("aOSAP1206", "KSH 1206 Statisztika 2016", 0, Listazas),
                 [](TfrmMainSomarin &w) { ShowOsap1206Frm(&w, w.UserID(), true); })
      // The authority reports: no right.
      << opening(entry("aOEP", "OEP Jelentés", 0, Listazas), [](TfrmMainSomarin &w) { aOEPExecute(&w, w.UserID()); })
      << opening(entry("aAPEH07T1010", "APEH 07T1010 jelentés", 0, Listazas),
                 [](TfrmMainSomarin &w) { aAPEH07T1010Execute(&w, w.UserID()); });

    // "Adminisztráció": the client merge among the base window's entries, the rest after them.
    SomarinAction ugyfelEgyesites = opening(entry("A_ugyfelEgyesites", "Ügyfél egyesítés", 2, Adminisztracio),
                                            [](TfrmMainSomarin &w) { ShowUgyfelEgyesitFrm(&w, w.UserID(), true); });
    // Names the base window's action behind which this row goes; the other rows of the menu carry
    // no such anchor. Fields beyond those of entry() and opening() are set on a named row first,
    // because the table receives a copy: a change made after the row was appended would not reach
    // it.
    ugyfelEgyesites.after = QStringLiteral("aAdmJog");
    SomarinAction felulvizsgalat =
        opening(entry("a_felulvizsgathoz", "FHT", JogKovFelulvizsgalat, KovFelulvizsgalat),
                [](TfrmMainSomarin &w) { RunKonverzio(&w, w.UserID(), kovFelulvizsgalat()); });
    // Tells the user which grants the tool touches and which date it writes. It is plain text, so
    // a change to the rule in CsopMuvelet::KovFelulvizsgalatSzamolas needs a matching change here.
    felulvizsgalat.hint = QStringLiteral(
        "Azoknál az FHT-k nál ahol nincs kitöltve a  következő felülvizsgálat és korábban BPJ-sek voltak, a "
        "következő felülvizsgálat dátumához beírja a  BPJ folyósítás dátuma+1 évet");
    SomarinAction utcaEgyesites = opening(entry("Utcaegyests1", "Utca egyesítés", 0, Adminisztracio),
                                          [](TfrmMainSomarin &w) { ShowUtcaEgyesitesFrm(&w, w.UserID(), true); });
    // The row's right number is 0, so this mark is the only limit that the row itself carries.
    // Client-decision mode also hides the entry by its name.
    utcaEgyesites.setupOnly = true;
    // Made by entry() without opening(), so the row has no open function, and the main window
    // keeps such entries hidden. The same holds for the Excel row below.
    SomarinAction frameWork = entry("aFrameWork", ".NET 4.0 telepítése", 0, Adminisztracio);
    frameWork.notOnLinux = true;
    SomarinAction excel = entry("ExcelMegtekint1", "Excel Megtekintő telepítése", 0, Adminisztracio);
    excel.notOnLinux = true;
    // The rows of "Speciális" stand between those of "Adminisztráció" without harm, since each row
    // names its own menu. Moving a row changes its place only among the rows with the same path.
    t << ugyfelEgyesites
      << opening(entry("aEllFormaUserKapcs", "Felhasználó/Támogatás", 1, Adminisztracio),
                 [](TfrmMainSomarin &w) { ShowEllformaUserKapcsFrm(&w, w.UserID(), true); })
      << separator(Adminisztracio)
      << opening(entry("Elremegszntetett1", "Előre megszüntetett ellátások: megszűnés visszavonása",
                       JogEloreMegszuntetettVisszavonas, Specialis),
                 [](TfrmMainSomarin &w) { RunKonverzio(&w, w.UserID(),
                                  GyvKonverzio::EloreMegszuntetettVisszavonas(
                                      QStringLiteral("Előre megszüntetett ellátások: megszűnés visszavonása"), 14));; })
      << opening(entry("Egyttlakkszma1", "Együttlakók száma: Szociálpolitika --> Gyermekvéd. ", JogEgyuttlakokAtirasa,
                       Specialis),
                 [](TfrmMainSomarin &w) {
                     // The conversion is built anew at each run, so nothing is carried over from
                     // an earlier one. The row before the last separator of this kind works alike,
                     // but also passes its caption and the number 14.
                     RunKonverzio(&w, w.UserID(), GyvKonverzio::EgyuttlakokAtirasa());
                 })
      << felulvizsgalat
      << opening(entry("Kiegsztsekkivezetse1", "Kiegészítések kivezetése az LFT-ből", JogLftKiegKivezetes, Specialis),
                 [](TfrmMainSomarin &w) {
                     // The dialog does not do the work itself: it gets a function to call with the
                     // chosen month and learns from the returned bool how the run ended. The
                     // function holds the main window by reference, which is sound because that
                     // window owns the dialog.
                     ShowLFTKiegKivezetDlg(&w, w.UserID(), true, [&w](int honap) {
                         // The month goes on by value into the conversion's work, so the work does
                         // not depend on the dialog's own variables.
                         return RunKonverzio(&w, w.UserID(), lftKiegKivezetes(honap));
                     });
                 })
      << utcaEgyesites << separator(Adminisztracio) << frameWork << excel;

    // Both calculators take the date when they are opened, not when the table is built, so a
    // program left running past midnight starts them with the new day. TfrmMainSomarin hides the
    // whole "Alkalmazás" menu in set-up mode and in client-decision mode, and these two entries
    // with it.
    t << opening(entry("ACalcFE", "Számológép jogosultság megállapításához (Egy fogyasztási egységre jutó jövedelem)",
                       0, Alkalmazas, 3),
                 [](TfrmMainSomarin &w) { ShowCalcFE(&w, QDate::currentDate()); })
      << opening(entry("ACalcLFTKeplet", "Számológép jogosultság megállapításához (Képlettel)", 0, Alkalmazas, 3),
                 [](TfrmMainSomarin &w) { ShowCalcTTLAKKeplet(&w, QDate::currentDate()); });

    t << opening(entry("aIfaceDoc", "PTell interfész dokumentáció", 0, Sugo), [](TfrmMainSomarin &w) {
        // Goes through the window's public method, so the menu entry and a direct call of
        // aIfaceDocExecute do the same thing.
        w.aIfaceDocExecute();
    });
    // The version the register's interface service keeps in its control row.
    t << opening(entry("Interfszverzi1", "PTell Interfész verzió", 0, Sugo), [](TfrmMainSomarin &) { ShowPTellVerzio(); });

    // On no menu: the search-field definitions on every class.
    t << opening(entry("aSearchFieldsBrowse", "Részletes keresés...", JogReszletesKereses, QString()),
                 [](TfrmMainSomarin &w) { ShowSearchFieldsBrowseFrm(&w, w.UserID(), QString(), true); })
      << opening(entry("aLakTamKieg", "Kiegészítő lakásfenntartási beállítása...", JogLakTamKieg, QString()),
                 [](TfrmMainSomarin &w) { ShowLakTamKieg(&w, 0); });
    return t;
}

SomarinActionTable somarinActionTable()
{
    // The way in from outside, since SomarinTable is visible in this file only. Each call builds a
    // fresh table; the main window's constructor uses it as its default argument and keeps its own
    // copy, so a window can also be given a different table.
    return SomarinTable::build();
}
