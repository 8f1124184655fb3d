/*
 * Describes the entries of the main window TfrmMainKelbrin as a list of rows, grouped by menu. A
 * row other than a separator starts as entry() with object name, caption, right number and menu
 * path; opening() adds the function that runs for it, and hidden() or onToolBar() may wrap the
 * result. The functions capture nothing: they get the main window as an argument and ask it for
 * UserID() when they run, so the table can be built before there is a window or a signed-in user.
 * kelbrinActionTable() is the way in from outside.
 */
#include "programs/kelbrin/KelbrinActions.h"

#include "childprotection/ui/lists/ListaGYV.h"
#include "childprotection/ui/representatives/KepvTam.h"
#include "childprotection/ui/supplies/Erzseb.h"
#include "childprotection/ui/supplies/GyamJegyzoStatCella.h"
#include "childprotection/ui/supplies/JegyzoiGyamStat.h"
#include "childprotection/ui/supplies/KincstarGYVK.h"
#include "childprotection/ui/supplies/KincstarGYVKRpt.h"
#include "common/model/households/HaztartasService.h"
#include "common/ui/addresses/Telepules.h"
#include "common/ui/addresses/Utca.h"
#include "common/ui/administration/Dolgozo.h"
#include "common/ui/administration/HivatalAdatok.h"
#include "common/ui/base/Konverzio.h"
#include "common/ui/clients/Ugyfel.h"
#include "common/ui/households/Csalad.h"
#include "common/ui/households/Haztartas.h"
#include "common/ui/households/HaztartasWizard.h"
#include "common/ui/legalpersons/JogiSzemelyek.h"
#include "common/ui/lists/PrintSQL.h"
#include "common/ui/templates/IratmintaIntezo.h"
#include "common/model/base/ProgramIdentity.h"
#include "platform/core/MessageBox.h"
#include "programs/kelbrin/MainKelbrin.h"
#include "welfare/ui/applications/Kerelem.h"
#include "welfare/ui/base/Konvert.h"
#include "welfare/ui/catalogue/AddTorzs.h"
#include "welfare/ui/catalogue/Besorolas.h"
#include "welfare/ui/catalogue/EllKieg.h"
#include "welfare/ui/catalogue/EllformaUserKapcs.h"
#include "welfare/ui/catalogue/Eloiranyzat.h"
#include "welfare/ui/catalogue/Intezkedes.h"
#include "welfare/ui/catalogue/Jogcim2.h"
#include "welfare/ui/catalogue/JovedelemSavok.h"
#include "welfare/ui/catalogue/KedvOsszeg.h"
#include "welfare/ui/catalogue/KiegAdat.h"
#include "welfare/ui/catalogue/KiegAdatSel.h"
#include "welfare/ui/catalogue/MegszuntetesOka.h"
#include "welfare/ui/catalogue/Orszag.h"
#include "welfare/ui/catalogue/UtalasTipus.h"
#include "welfare/ui/grants/CsopMuvelet.h"
#include "welfare/ui/grants/CsopTamFelv.h"
#include "welfare/ui/grants/TamFelv.h"
#include "welfare/ui/lists/Felhasznalas.h"
#include "welfare/ui/nationalregister/PTellSugo.h"
#include "welfare/ui/payments/Generalas.h"
#include "welfare/ui/payments/Kifizetes.h"
#include "welfare/ui/settings/GyVSzocPS.h"
#include "welfare/ui/statistics/Osap1206.h"

namespace {

// Menu paths, with "/" between the levels: Kiegeszito is "Törzsadat", then "Egyéb", then
// "Kiegészítő adatok". Each path is written out in full and not joined from its parent, so
// renaming a menu means changing every constant that begins with it: five for "Törzsadat", three
// for "Listázás", two for "Adminisztráció". These are objects with static lifetime, so the table
// should not be built from another file's static initialiser, which could run before they are set.
const QString Torzsadat = QStringLiteral("Törzsadat");
// Both rows on this path are wrapped in hidden().
const QString Haztartasok = QStringLiteral("Törzsadat/Háztartások");
const QString Cim = QStringLiteral("Törzsadat/Cím");
const QString Egyeb = QStringLiteral("Törzsadat/Egyéb");
const QString Kiegeszito = QStringLiteral("Törzsadat/Egyéb/Kiegészítő adatok");
const QString Gyermekvedelem = QStringLiteral("Gyermekvédelem");
const QString Listazas = QStringLiteral("Listázás");
// Four rows use this path, one print and three exports, and all four share one right number. The
// exports differ only in the extension they pass, which is written with its dot: ".xlsx", ".xls"
// and ".csv".
const QString Gyamhatosag = QStringLiteral("Listázás/A gámhatóság adatszolgáltatása");
// The two rows here pass the format to ExportPTREletkezd() without a dot, "xls" and "xlsx", unlike
// the exports on the path above. Keep the two spellings apart when copying a row.
const QString PTREletkezd = QStringLiteral("Listázás/PTR életkezdési támogatás excel");
const QString Adminisztracio = QStringLiteral("Adminisztráció");
const QString Specialis = QStringLiteral("Adminisztráció/Speciális");
// The open functions on this path ignore the window they are given and pass on neither an owner
// nor a user.
const QString Sugo = QStringLiteral("Súgó");

// Deriving from MainActionRows for this window gives build() the row helpers without
// qualification. As the type sits in an unnamed namespace, other source files cannot name it and
// go through kelbrinActionTable().
struct KelbrinTable : MainActionRows<TfrmMainKelbrin> {
    static KelbrinActionTable build();
};

} // namespace

// Appends the rows menu by menu and returns the list by value. To add an entry, put its row in the
// block of its menu and pass the matching path constant. Object names are not uniform in their
// first letter ("aUgyfel", but "ACsalad" and "AJovSavok"), and string lookups heed case, so a name
// must be copied exactly. Several windows serve more than one row and are told apart only by an
// argument, so a change to such a window touches all its rows.
KelbrinActionTable KelbrinTable::build()
{
    KelbrinActionTable t;
    // "Törzsadat", before the base window's entries.
    t << opening(entry("aUgyfel", "Ügyfél", 22, Torzsadat, 1),
                 [](TfrmMainKelbrin &w) { ShowUgyfelFrm(&w, w.UserID(), true); })
      << opening(entry("ACsalad", "Családok", 0, Torzsadat, 1),
                 [](TfrmMainKelbrin &w) { ShowCsaladFrm(&w, w.UserID(), true); })
      << hidden(opening(entry("aHaztartasWizard", "Új háztartás", 28, Haztartasok),
                        [](TfrmMainKelbrin &w) {
                            // Starts at 0 and is handed to the wizard, then to the household
                            // window. If the variable holds 57 after IDOK, the window opens with
                            // 57; any other result opens nothing. The "Háztartás" row below passes
                            // a plain 0 to the same window.
                            int haztartasID = 0;
                            if (ShowHaztartasWizardDlg(&w, w.UserID(), haztartasID, programIdentity().ProgramType)
                                == IDOK)
                                ShowHaztartasFrm(&w, w.UserID(), haztartasID, true);
                        }))
      << hidden(opening(entry("aHaztartasok", "Háztartás", 29, Haztartasok),
                        [](TfrmMainKelbrin &w) { ShowHaztartasFrm(&w, w.UserID(), 0, true); }))
      << opening(entry("aCimOrszag", "Ország", 10, Cim),
                 [](TfrmMainKelbrin &w) { ShowOrszagFrm(&w, w.UserID(), true); })
      << opening(entry("aCimTelepules", "Település", 11, Cim),
                 [](TfrmMainKelbrin &w) { ShowTelepulesFrm(&w, w.UserID(), true); })
      << opening(entry("aCimUtca", "Közterület", 12, Cim),
                 [](TfrmMainKelbrin &w) { ShowUtcaFrm(&w, w.UserID(), true); })
      << opening(entry("aJogiSzemelyek", "Jogi személy", 4010, Torzsadat),
                 [](TfrmMainKelbrin &w) { ShowJogiSzemelyFrm(&w, w.UserID(), true); })
      << opening(entry("aJogcim", "Támogatás / jogcím", 12001, Torzsadat),
                 [](TfrmMainKelbrin &w) { ShowJogcim2Frm(&w, w.UserID(), true); })
      << opening(entry("AJovSavok", "Jövedelem sávok alapösszege", 0, Torzsadat),
                 [](TfrmMainKelbrin &w) { ShowJovedelemSavokDlg(&w, w.UserID()); })
      << opening(entry("aEloiranyzat", "Éves keret", 12004, Torzsadat),
                 [](TfrmMainKelbrin &w) { ShowEloiranyzatFrm(&w, w.UserID(), true); })
      << opening(entry("aOregsegi", "Öregségi nyugdíjminimum", 1041, Torzsadat),
                 [](TfrmMainKelbrin &w) { ShowKedvezmenyFrm(&w, w.UserID(), 0, true, 1); })
      << opening(entry("aUtalasTipusa", "Utalás típusa", 14004, Torzsadat),
                 [](TfrmMainKelbrin &w) { ShowUtalasTipusFrm(&w, w.UserID(), true); })
      << opening(entry("aEllKieg", "Kiegészítő adatok hozzárendelése támogatásokhoz", 13003, Kiegeszito),
                 [](TfrmMainKelbrin &w) { ShowEllKiegFrm(&w, w.UserID(), true); })
      << opening(entry("aKiegAdat", "Kiegészítő kódtáblák karbantartása", 0, Kiegeszito),
                 [](TfrmMainKelbrin &w) {
                     // The list kind first, then its window.
                     int kind = 0;
                     // Both conditions are needed: a cancelled dialog opens nothing, and neither
                     // does an IDOK that leaves kind at its starting 0. With kind 3 after IDOK,
                     // the list window is opened with 3. The dialog has to run first, since the
                     // second test and the window both use the number it leaves.
                     if (ShowKiegAdatSelDlg(&w, w.UserID(), kind) == IDOK && kind != 0)
                         ShowKiegeszitoAdatFrm(&w, w.UserID(), kind, true);
                 })
      << opening(entry("aKiegTorzs", "Kiegészítő adat fajták", 13001, Kiegeszito),
                 [](TfrmMainKelbrin &w) { ShowAddTorzsFrm(&w, w.UserID(), true); })
      << opening(entry("aBesorolas", "Besorolás", 12018, Egyeb),
                 [](TfrmMainKelbrin &w) { ShowBesorolasFrm(&w, w.UserID(), true); })
      << opening(entry("aIntezkedes", "Egyéb intézkedés", 12003, Egyeb),
                 [](TfrmMainKelbrin &w) { ShowIntezkedesFrm(&w, w.UserID(), true); })
      << opening(entry("aMegszOka", "Megszüntetés oka", 12002, Egyeb),
                 [](TfrmMainKelbrin &w) { ShowMegszuntetesOkaFrm(&w, w.UserID(), true); })
      << opening(entry("aUgyintezo", "Ügyintéző", 1001, Torzsadat),
                 [](TfrmMainKelbrin &w) { ShowDolgozoFrm(&w, w.UserID(), 1, true); })
      << opening(entry("aIntezmeny", "Hivatal...", 32, Torzsadat),
                 [](TfrmMainKelbrin &w) { ShowHivatalAdatokFrm(&w, w.UserID(), true, 1); });

    // "Gyermekvédelem".
    KelbrinAction ellBesorolas = hidden(opening(entry("aEllBesorolas", "Ellátás besorolás", JogEllatasBesorolas,
                                                      Gyermekvedelem),
                                                [](TfrmMainKelbrin &w) { ShowKonvertFrm(&w, w.UserID(), true); }));
    // The row is kept in a variable because this field is set directly and not through a helper.
    // It must be set before the row is appended at the end of this block: the list stores its own
    // copy, which a later change to the variable would not reach.
    ellBesorolas.onlyWithoutChildWindow = true;
    // The helpers work from the inside out: entry() makes the row, opening() gives it its
    // function, onToolBar() adds a second text, which may differ from the caption ("Kérelem" and
    // "Kérelem beadása"). "Csoportos módosítás" below and "Kifizetések" under "Listázás" open the
    // same window through ShowKifizetesFrm(), with 2 here and 1 there, so the number must not be
    // lost when a row is moved or copied.
    t << onToolBar(opening(entry("aKerelem", "Kérelem", 12010, Gyermekvedelem, 1),
                           [](TfrmMainKelbrin &w) { ShowKerelemFrm(&w, w.UserID(), true); }),
                   "Kérelem beadása")
      << opening(entry("aKepvTam", "Támogatás ügyfelenként", 12013, Gyermekvedelem, 1),
                 [](TfrmMainKelbrin &w) { ShowKepvTamGYVFrm(&w, w.UserID(), true); })
      << opening(entry("aTamogatasFelv", "Támogatás", 12011, Gyermekvedelem, 1),
                 [](TfrmMainKelbrin &w) { ShowTamogatasFelvFrm(&w, w.UserID(), true); })
      << opening(entry("aCsopTamFelv", "Csoportos megállapítás", 12012, Gyermekvedelem),
                 [](TfrmMainKelbrin &w) { ShowCsoportosTamFelvFrm(&w, w.UserID(), true); })
      << onToolBar(opening(entry("aGeneralas", "Összegek csoportos felvitele", 12014, Gyermekvedelem, 1),
                           [](TfrmMainKelbrin &w) { ShowGeneralasDlg(&w, w.UserID()); }),
                   "Összegek csoportos felvitele", true)
      << opening(entry("aCsoportosMod", "Csoportos módosítás", 12019, Gyermekvedelem),
                 [](TfrmMainKelbrin &w) { ShowKifizetesFrm(&w, w.UserID(), 2, true); })
      << opening(entry("aCsoportosMuvelet", "Csoportos művelet", 12021, Gyermekvedelem),
                 [](TfrmMainKelbrin &w) { ShowCsopMuveletFrm(&w, w.UserID(), true); })
      << opening(entry("aIratmintak", "Iratminták", 12015, Gyermekvedelem),
                 [](TfrmMainKelbrin &w) {
                     // "Tulajdonságok..." opens the welfare settings sheet there.
                     if (TfrmIratmintaIntezo *f = ShowIratmintaIntezoFrm(&w, w.UserID(), true))
                         f->SetSettingsSheet([](QWidget *owner, int mask, int nUser) {
                             // The template window comes from the common part and the sheet from
                             // the welfare part; this callback joins them. It passes owner, mask
                             // and user through unchanged and hands back the sheet's result. It
                             // captures nothing, so it stays valid however long the template
                             // window keeps it. The pointer is tested first because there may be
                             // no window to attach it to.
                             return ShowGyVSzocPS(owner, mask, nUser);
                         });
                 })
      << ellBesorolas;

    // "Listázás".
    t << onToolBar(opening(entry("aListak", "Támogatások listázása", 12016, Listazas, 1),
                           [](TfrmMainKelbrin &w) { ShowListaGYVFrm(&w, w.UserID(), true); }),
                   "Listák", true)
      << opening(entry("aGyamJegyzoiStat", "Jegyzői gyámügy statisztika 2016 (1210)", JogGyamJegyzoiStat, Listazas),
                 [](TfrmMainKelbrin &w) { ShowJegyzoiGyamStatDlg(&w, w.UserID()); })
      << opening(entry("aGyamJegyzoStatCella", "Jegyzői statisztika cellái", JogGyamJegyzoiStat, Listazas),
                 [](TfrmMainKelbrin &w) { ShowGyamJegyzoStatCellaFrm(&w, w.UserID(), true); })
      << opening(entry("mKincstarNyomtatott", "Nyomtatott formátum", JogGyamhatosagAdatszolgaltatas, Gyamhatosag),
                 [](TfrmMainKelbrin &w) { PrintKincstarListaGYVK(&w, 1); })
      << opening(entry("mKincstarXlsx", "Lista exportálása (Excel 2007/2010)", JogGyamhatosagAdatszolgaltatas,
                       Gyamhatosag),
                 [](TfrmMainKelbrin &w) { ShowKincstarGYVKDlg(&w, w.UserID(), QStringLiteral(".xlsx")); })
      << opening(entry("mKincstarXls", "Lista exportálása (Excel 97/2003)", JogGyamhatosagAdatszolgaltatas, Gyamhatosag),
                 [](TfrmMainKelbrin &w) { ShowKincstarGYVKDlg(&w, w.UserID(), QStringLiteral(".xls")); })
      << opening(entry("mKincstarCsv", "Lista exportálása (Excel csv)", JogGyamhatosagAdatszolgaltatas, Gyamhatosag),
                 [](TfrmMainKelbrin &w) { ShowKincstarGYVKDlg(&w, w.UserID(), QStringLiteral(".csv")); })
      << opening(entry("aPTREletkezdXLS", "Excel 97/2003 (.XLS)", JogPTREletkezd, PTREletkezd),
                 [](TfrmMainKelbrin &w) { ExportPTREletkezd(&w, w.UserID(), QStringLiteral("xls")); })
      << opening(entry("aPTREletkezdXLSX", "Excel 2007/2010 (.XLSX)", JogPTREletkezd, PTREletkezd),
                 [](TfrmMainKelbrin &w) { ExportPTREletkezd(&w, w.UserID(), QStringLiteral("xlsx")); })
      << opening(entry("aKifizetes", "Kifizetések", 12017, Listazas),
                 [](TfrmMainKelbrin &w) { ShowKifizetesFrm(&w, w.UserID(), 1, true); })
      << opening(entry("aFelhasznalas", "Pénz felhasználás", 12020, Listazas),
                 [](TfrmMainKelbrin &w) { ShowFelhasznalasFrm(&w, w.UserID(), true); })
      << opening(entry("aEUtalvany", "Erzsébet utalványok", JogEUtalvany, Listazas),
                 [](TfrmMainKelbrin &w) { ShowErzsebDlg(&w, w.UserID()); })
      << opening(entry("aPrintLista", "Általános lista", 1040, Listazas),
                 [](TfrmMainKelbrin &w) { ShowPrintSQLFrm(&w, w.UserID(), true); })
      << opening(entry("aStatisztika", "KSH 1206 Statisztika 2016", 12022, Listazas),
                 [](TfrmMainKelbrin &w) { ShowOsap1206Frm(&w, w.UserID(), true); });

    // "Adminisztráció", after the base window's entries.
    KelbrinAction frameWork = entry("aFrameWork", ".NET 4.0 telepítése", 0, Adminisztracio);
    // As with ellBesorolas, the flag has to be on the row before it is copied into the table. This
    // row and the next do not pass through opening(), so they carry no open function.
    frameWork.notOnLinux = true;
    KelbrinAction excel = entry("ExcelMegtekint1", "Excel Megtekintő telepítése", 0, Adminisztracio);
    excel.notOnLinux = true;
    // The two separators belong to "Adminisztráció", while the two rows between them go to its
    // submenu "Speciális". Moving those rows to another menu would leave the separators with
    // nothing between them.
    t << opening(entry("aEllFormaUserKapcs", "Felhasználó/Támogatás", 1, Adminisztracio),
                 [](TfrmMainKelbrin &w) { ShowEllformaUserKapcsFrm(&w, w.UserID(), true); })
      << separator(Adminisztracio)
      << opening(entry("Elremegszntetett1", "Előre megszüntetett ellátások: megszűnések visszavonása",
                       JogEloreMegszuntetettVisszavonas, Specialis),
                 [](TfrmMainKelbrin &w) {
                     // The conversion is made anew each time the entry runs. Its title repeats the
                     // caption given to entry() above as a separate literal, so a change of
                     // wording has to be made in both places.
                     RunKonverzio(&w, w.UserID(),
                                  GyvKonverzio::EloreMegszuntetettVisszavonas(
                                      QStringLiteral("Előre megszüntetett ellátások: megszűnések visszavonása"), 13));
                 })
      << opening(entry("Egyttlakkszma1", "Együttlakók száma: Szociálpolitika --> Gyermekvéd. ", JogEgyuttlakokAtirasa,
                       Specialis),
                 [](TfrmMainKelbrin &w) { RunKonverzio(&w, w.UserID(), GyvKonverzio::EgyuttlakokAtirasa()); })
      << separator(Adminisztracio) << frameWork << excel;

    // "Súgó".
    t << opening(entry("aIfaceDoc", "PTell interfész dokumentáció", 0, Sugo),
                 [](TfrmMainKelbrin &) { ShowPTellDokumentacio(); })
      << opening(entry("Interfszverzi1", "PTell Interfész verzió", 0, Sugo),
                 [](TfrmMainKelbrin &) { ShowPTellVerzio(); });

    // On no menu, without a handler.
    t << entry("ActHHOkok", "Hátrányos helyzet oka", 0, QString())
      << entry("ActHHHOkok", "Hátrányos - halmozottan hátrányos helyzet oka", 0, QString())
      << entry("ActPTRmodulexport", "PTR modul", 0, QString())
      << entry("aCimTipusok", "Címt típsok", 0, QString());
    return t;
}

// Every call builds a new table and nothing is cached, so a caller may change its copy without
// affecting another's.
KelbrinActionTable kelbrinActionTable()
{
    return KelbrinTable::build();
}
