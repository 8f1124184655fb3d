/*
 * Builds the table from which the registry program's main window makes its menus and tool bar 1.
 * Small helpers each fill one part of a TavrinAction, and tavrinActionTable chains them into one
 * ordered list of entries and separators. An entry carries its texts, menu path, right number,
 * start check and a function that opens its window. Those functions run later with the main window
 * as argument, so user and processing year are read when the entry is chosen, not when the table
 * is built. Asking for the table also installs two document pickers shared by other windows, if
 * none is set yet.
 */
#include "programs/tavrin/TavrinActions.h"

#include "common/ui/administration/Dolgozo.h"
#include "common/ui/addresses/Telepules.h"
#include "common/ui/addresses/Utca.h"
#include "common/ui/templates/IratmintaIntezo.h"
#include "common/ui/legalpersons/JogiSzemelyek.h"
#include "common/ui/codetables/KodTablak.h"
#include "programs/tavrin/MainTavrin.h"
#include "registry/ui/registration/FoszamosIktatas.h"
#include "registry/ui/registration/GyujtoFoszam.h"
#include "registry/ui/registration/GyujtoszamosIktatas.h"
#include "registry/ui/registration/IratGyujto.h"
#include "registry/ui/registration/SablonAlszam.h"
#include "registry/ui/registration/SablonFoszam.h"
#include "registry/ui/archive/Agazatok.h"
#include "registry/ui/archive/AtmenetiIrattarKarb.h"
#include "registry/ui/archive/Elintezesiido.h"
#include "registry/ui/archive/ExpKodTablak.h"
#include "registry/ui/archive/Irataritetelek.h"
#include "registry/ui/archive/Irattarijelagazat.h"
#include "registry/ui/archive/IrattarijelekParositasa.h"
#include "registry/ui/archive/Irattarijelekbesorolasa.h"
#include "registry/ui/archive/Leveltar.h"
#include "registry/ui/archive/Leveltarallapotai.h"
#include "registry/ui/archive/Kolcsonzesikonyvek.h"
#include "registry/ui/archive/Kolcsonzesitetelek.h"
#include "registry/ui/archive/Leveltarikod.h"
#include "registry/ui/archive/SelectKozosIratarijel.h"
#include "registry/ui/archive/Selejtezes.h"
#include "registry/ui/archive/Selejtezesallapotai.h"
#include "registry/ui/archive/Selejtezesikod.h"
#include "registry/ui/archive/UgyiratHelye.h"
#include "registry/ui/archive/Ugytipus.h"
#include "registry/ui/listings/Kimutatasok.h"
#include "registry/ui/log/IktatoAdmlog.h"
#include "registry/ui/log/Iktatologkezeles.h"
#include "registry/ui/log/LogView.h"
#include "registry/ui/log/ScriptRun.h"
#include "registry/model/shell/IntezmenyiKonverzio.h"
#include "registry/ui/registers/Alszamallapotai.h"
#include "registry/ui/registers/Evkezdes.h"
#include "registry/ui/registers/Foszamallapotai.h"
#include "registry/ui/registers/IktatasPropertySheet.h"
#include "registry/ui/registers/IktatoEvzaras.h"
#include "registry/ui/registers/IktatoKonyvSavok.h"
#include "registry/ui/registers/SzervEgyseg.h"
#include "registry/ui/registers/Szervezetistruktura.h"
#include "registry/ui/registers/UgyfelIkt.h"
#include "registry/ui/post/Belsolevelezes.h"
#include "registry/ui/post/Fajtaszolgaltaskapcsolat.h"
#include "registry/ui/post/IktPostazas.h"
#include "registry/ui/post/IntezmenyPostaiAdtok.h"
#include "registry/ui/post/Kuldemenyadathordozotipus.h"
#include "registry/ui/post/Levelkuldes.h"
#include "registry/ui/post/Orszagviszonylag.h"
#include "registry/ui/post/PostaKonyv.h"
#include "registry/ui/post/SzolgKodTablak.h"
#include "registry/ui/post/Szolgaltataskapcsolat.h"
#include "registry/ui/statistics/IktStatisztika.h"
#include "registry/ui/statistics/Aadatlapkarbantartasaagazat.h"
#include "registry/ui/statistics/Statisztikaimezok.h"
#include "registry/ui/statistics/Ugyiratagazatifelbontasban.h"
#include "welfare/ui/catalogue/Orszag.h"

namespace {

// Menu paths, with "/" between the levels. TfrmMainTavrin::menu() looks a submenu up by the same
// text, so a path changed here must also change wherever it is asked for by its literal. These
// strings are built during static initialisation, so the table must not be requested from a static
// initialiser of another source file, where they may still be empty.
const QString Torzsadatok = QStringLiteral("Törzsadatok");
const QString Cimek = QStringLiteral("Törzsadatok/Címek");
const QString IrattariTetelek = QStringLiteral("Törzsadatok/Irattári tételek");
const QString AdatlapSorok = QStringLiteral("Törzsadatok/A adatlap sorok");
const QString Iratminta = QStringLiteral("Törzsadatok/Iratminta kezelése");
// A path spells out its parents in full: this one has three levels, "Törzsadatok", "Iratminta
// kezelése" and "Főszámos iktatáshoz". Its first two must stay letter for letter equal to the path
// above it, otherwise the entries of the two paths would no longer share one parent submenu.
const QString IratmintaFoszamos = QStringLiteral("Törzsadatok/Iratminta kezelése/Főszámos iktatáshoz");
const QString Postai = QStringLiteral("Törzsadatok/Postai törzsadatok");
const QString PostaiDijak = QStringLiteral("Törzsadatok/Postai törzsadatok/Postai díjak");
const QString Postazas = QStringLiteral("Postázás");
const QString Iktatas = QStringLiteral("Iktatás");
const QString Egyeb = QStringLiteral("Egyéb munkafolyamatok");
const QString Statisztika = QStringLiteral("Statisztika");
const QString Listak = QStringLiteral("Listák");
const QString Adminisztracio = QStringLiteral("Adminisztráció");
const QString Sugo = QStringLiteral("Súgó");

// Fills the fields that differ between entries and leaves the rest at the defaults of
// TavrinAction; the helpers below add to the result. A right of 0, the default, leaves the entry
// without a right number, so it is not tied to a user group. The name is the key for
// TfrmMainTavrin::entry() and must be unique. An empty menu path, as with "actSzervEgyseg", names
// no submenu.
TavrinAction entry(const char *name, const char *caption, const QString &menu, const char *target,
                   const char *args = "", int right = 0)
{
    TavrinAction a;
    a.name = QString::fromUtf8(name);
    a.caption = QString::fromUtf8(caption);
    a.menu = menu;
    a.target = QString::fromUtf8(target);
    // In most rows this text only describes what the open function passes, for example
    // "IktatasEve" where the function calls w.IktatasEve(). Changing it does not change the call.
    // The data-sheet rows are the exception: adatlapSor takes its table name from here.
    a.args = QString::fromUtf8(args);
    a.right = right;
    return a;
}

// A dividing line at this point of the given menu; its place in the list decides which entries it
// parts. All separators carry the name "-", so none of them can be found by name.
TavrinAction separator(const QString &menu)
{
    TavrinAction a;
    a.name = QStringLiteral("-");
    a.menu = menu;
    return a;
}

// Like the helpers that follow, it takes the entry by value and returns the changed copy, which
// lets calls be nested. Each of these helpers writes a different field, so the nesting order does
// not matter: hint(menuCaption(entry(...))) gives the same entry as menuCaption(hint(entry(...))).
TavrinAction hint(TavrinAction a, const char *text)
{
    a.hint = QString::fromUtf8(text);
    return a;
}

// Gives the menu a text of its own while the caption stays for other uses. "ActIktatasdatuma", for
// instance, has the caption "Iktatás dátuma" but the menu text "Feldolgozás dátuma".
TavrinAction menuCaption(TavrinAction a, const char *text)
{
    a.menuCaption = QString::fromUtf8(text);
    return a;
}

// Gives the entry a place on the tool bar. The table uses the places 1 to 9 once each, with 3 set
// directly on "aProperty". The number is independent of the list order: place 9, the processing
// date, is listed before places 4 to 8. A new button needs a number that is still free.
TavrinAction button(TavrinAction a, int place)
{
    a.toolBar = place;
    return a;
}

// Only records which check belongs to the entry; nothing is tested while the table is built. The
// test itself is TfrmMainTavrin::Elofeltetel, which works on the processing year, shows the
// message of a failure and says whether the entry may open its window.
TavrinAction checked(TavrinAction a, IktElofeltetel kind)
{
    a.elofeltetel = kind;
    return a;
}

// A template because every lambda has its own type; the assignment converts it to the common type
// of the open field. The function is kept in the table and outlives the helper that made it, so it
// must capture by value. A reference to a local or a parameter would dangle by the time the user
// chooses the entry.
template <class F>
TavrinAction opening(TavrinAction a, F open)
{
    a.open = open;
    return a;
}

// One data-sheet row entry, for example "ActIAHatTartalma" on the table "IktHatarozatTartalma".
// The caption given here is only the starting text, since the window renames these entries for the
// processing year through SetAdatlapActionCaptions. All rows go into the same submenu and open the
// same editor; only the table and the title differ.
TavrinAction adatlapSor(const char *name, const char *caption, const char *table)
{
    TavrinAction a = entry(name, caption, AdatlapSorok, "TfrmExpKodTablak", table);
    // The data-sheet rows are the only entries of this table with a category, which sets them
    // apart from the other entries. A row added without this helper would lack it.
    a.category = AdatlapSorokCategory;
    // The editor on the row's table, titled with the year's row caption (the action's hint).
    const QString action = a.name;
    const QString tabla = a.args;
    // Captures the entry's name, not a QAction, because no action exists yet when the table is
    // built. The lookup happens when the entry is chosen, so the title follows the current
    // processing year. It reads the tool tip and not the action's text because the text is cut to
    // 20 characters and "..." when longer, while the tool tip holds the whole caption. If no
    // action has that name, the editor opens with an empty title.
    a.open = [action, tabla](TfrmMainTavrin &w) {
        const QAction *sor = w.entry(action);
        ShowExpKodTablakFrm(&w, 0, w.UserID(), true, sor ? sor->toolTip() : QString(), tabla);
    };
    return a;
}

TavrinAction postaiDij(const char *name, const char *caption, const char *table)
{
    // The fee-table editor on the entry's table, form type 1.
    const QString tabla = QString::fromUtf8(table);
    // The args text becomes, for example, "1, IKTFajok", while the call itself gets the table name
    // and the form type as separate values. The temporary QByteArray lives until the end of the
    // full expression, and entry() copies its text into a QString before that, so the pointer from
    // constData() is valid as long as it is needed.
    return opening(entry(name, caption, PostaiDijak, "TfrmSzolgKodTablak", QByteArray("1, ").append(table).constData()),
                   [tabla](TfrmMainTavrin &w) { ShowSzolgKodTablakFrm(&w, w.UserID(), true, tabla, 1); });
}

// An entry that opens the template chooser for one group. The number is captured by value and also
// written into args as text. Groups 1 to 5 are in use. Opening goes through the main window's
// ShowIratmintaCsoport, not straight to a form, because that method brings an already open chooser
// of the same group forward.
TavrinAction iratmintaCsoport(const char *name, const char *caption, const QString &menu, int csoport)
{
    return opening(entry(name, caption, menu, "TfrmSelectIratminta", QByteArray::number(csoport).constData()),
                   [csoport](TfrmMainTavrin &w) { w.ShowIratmintaCsoport(csoport); });
}

} // namespace

// Builds a fresh table on every call and returns it by value; the main window's constructor calls
// it as its default argument. The pickers are installed only while their slots are empty, so a
// picker set earlier stays and repeated calls change nothing. A main window given another table
// does not pass through here and so does not install them.
TavrinActionTable tavrinActionTable()
{
    // The lending items' approving document is picked in the registry's document collector.
    if (!TfrmKolcsonzesitetelek::EngedelyezoIratValaszto)
        TfrmKolcsonzesitetelek::EngedelyezoIratValaszto = [](QWidget *owner, int user, const QDateTime &datum,
                                                             int &foszamID, int &alszamID, QString &iktatoszam) {
            // The owner, user and date go in through the parameter object. The two numbers and the
            // registration number are references handed straight on, so what the dialog writes
            // into them reaches the lending window, together with the dialog's own return value.
            TIratGyujtoParams params(owner, user);
            params.m_dDatum = datum;
            return ShowIratGyujtoDlg(params, foszamID, alszamID, iktatoszam);
        };
    // The registration window shows a recipient's entry in the outgoing letters, as a picker.
    if (!TfrmFoszamosIktatas::KimenoLevelekMegnyitas)
        TfrmFoszamosIktatas::KimenoLevelekMegnyitas = [](QWidget *owner, int user, qint64 kapjaID) {
            ShowLevelkuldesKapjaDlg(owner, user, kapjaID);
        };
    // Entries are appended in menu order, so moving a row moves it in its menu and can put it on
    // the other side of a separator. The rows of different submenus may be mixed, since each
    // carries its own path.
    TavrinActionTable t;
    // Marked as an entry of the base window and given no open function here. The main window
    // overrides aPropertyExecute, which opens the registry's settings sheet with mask 1, the value
    // noted in args. The fields must be set before the entry is appended, because the table keeps
    // a copy that later changes to this variable would not reach.
    TavrinAction property = entry("aProperty", "Beállítások", QString(), "TfrmPropertySheet", "1", 4);
    property.base = true;
    property.toolBar = 3;
    // "Törzsadatok", before the base window's entries.
    t << button(opening(hint(entry("actUgyfel", "Ügyfelek", Torzsadatok, "TfrmUgyfelIkt"), "Ügyfelek"),
                        [](TfrmMainTavrin &w) { ShowUgyfelIktFrm(&w, w.UserID(), true); }),
                1)
      << button(opening(hint(entry("actJogiSzemely", "Jogi személyek", Torzsadatok, "TfrmJogiSzemelyekOnk"),
                             "Jogi Személyek"),
                        [](TfrmMainTavrin &w) { ShowJogiSzemelyFrm(&w, w.UserID(), true); }),
                2)
      << property << separator(Torzsadatok)
      << opening(entry("actOrszagok", "Ország", Cimek, "TfrmOrszag"),
                 [](TfrmMainTavrin &w) { ShowOrszagFrm(&w, w.UserID(), true); })
      << opening(entry("actTelepulesek", "Település", Cimek, "TfrmTelepules"),
                 [](TfrmMainTavrin &w) { ShowTelepulesFrm(&w, w.UserID(), true); })
      << opening(entry("actUtcak", "Közterület", Cimek, "TfrmUtca"),
                 [](TfrmMainTavrin &w) { ShowUtcaFrm(&w, w.UserID(), true); })
      << separator(Torzsadatok)
      << opening(entry("actIktatokonyv", "Iktatókönyv - sávok", Torzsadatok, "TfrmIktatoKonyvSavok"),
                 [](TfrmMainTavrin &w) { ShowIktatoKonyvSavokFrm(&w, w.UserID(), true); })
      << opening(entry("ActSzervezetistr", "Szervezeti egységek", Torzsadatok, "TfrmSzervezetistruktura", "", 11001),
                 [](TfrmMainTavrin &w) { ShowSzervezetistrukturaFrm(&w, w.UserID(), true); })
      << opening(entry("actAgazatok", "Ágazatok", Torzsadatok, "TfrmAgazatok", "IktatasEve (hivatkozással)"),
                 [](TfrmMainTavrin &w) { ShowAgazatokFrm(&w, w.UserID(), w.IktatasEve(), true); })
      << opening(entry("actUgytipus", "Ügytípus", Torzsadatok, "TfrmUgytipus"),
                 [](TfrmMainTavrin &w) { ShowUgytipusFrm(&w, w.UserID(), true); })
      << opening(checked(entry("actIrattariJel", "Irattári tételszám", IrattariTetelek, "TfrmIrattarijelagazat",
                               "IktatasEve"),
                         IktElofeltetel::IrattariJel),
                 [](TfrmMainTavrin &w) { ShowIrattarijelagazatFrm(&w, w.UserID(), w.IktatasEve(), true); })
      << opening(entry("ActIratarijelekkozos", "Központi irattári tételek", IrattariTetelek, "TfrmIrataritetelek",
                       "IktatasEve"),
                 [](TfrmMainTavrin &w) { ShowIrataritetelekFrm(&w, w.UserID(), w.IktatasEve(), true); })
      << opening(entry("ActIratariterv", "Irattári terv készítése", IrattariTetelek, "TfrmSelectKozosIratarijel",
                       "IktatasEve (hivatkozással), modális", 11039),
                 [](TfrmMainTavrin &w) {
                     // The year is copied into a local variable and the dialog gets that copy.
                     // Whatever the dialog does to its argument, the main window's processing year
                     // stays as it was, and the copy ends with this call. The two other modal
                     // dialogs of this submenu work the same way.
                     int ev = w.IktatasEve();
                     ShowSelectKozosIratarijelDlg(&w, w.UserID(), ev);
                 })
      << opening(entry("ActSelejtkod", "Selejtezési kódok karbantartása", IrattariTetelek, "TfrmSelejtezesikod"),
                 [](TfrmMainTavrin &w) { ShowSelejtezesikodFrm(&w, w.UserID(), true); })
      << opening(entry("ActLevtarikod", "Levéltári átadás kódja", IrattariTetelek, "TfrmLeveltarikod"),
                 [](TfrmMainTavrin &w) { ShowLeveltarikodFrm(&w, w.UserID(), true); })
      << opening(checked(entry("Actiratarijelekbeseorolasa", "Irattári tételek besorolása", IrattariTetelek,
                               "TfrmIrattarijelekbesorolasa", "IktatasEve (hivatkozással), modális"),
                         IktElofeltetel::D),
                 [](TfrmMainTavrin &w) {
                     int ev = w.IktatasEve();
                     ShowIrattarijelekbesorolasaDlg(&w, w.UserID(), ev);
                 })
      << opening(hint(entry("Actirattarijelekozosparositasa",
                            "Iratttári tételek párosítása központi irattári tételekkel", IrattariTetelek,
                            "TfrmIrattarijelekparositasaKozosIratarijelel", "IktatasEve (hivatkozással), modális"),
                      "Iratttári tételek párosítása központi irattári tételekkel"),
                 [](TfrmMainTavrin &w) {
                     int ev = w.IktatasEve();
                     ShowIrattarijelekParositasaDlg(&w, w.UserID(), ev);
                 })
      << opening(entry("actUgyirathelye", "Ügyirat helye", Torzsadatok, "TfrmUgyiratHelye"),
                 [](TfrmMainTavrin &w) { ShowUgyiratHelyeFrm(&w, w.UserID(), true); })
      << opening(entry("actElintezesiIdo", "Elintézési idő", Torzsadatok, "TfrmElintezesiido"),
                 [](TfrmMainTavrin &w) { ShowElintezesiidoFrm(&w, w.UserID(), true); })
      << adatlapSor("ActEljarasJellege", "2.) Az ügy fajtája:", "IktEljarasJellege")
      << adatlapSor("ActIAHatHozoSzerv", "3., Döntést", "IktHatarozatHozoSzerv")
      << adatlapSor("ActIAHatTartalma", "4., Döntés formája", "IktHatarozatTartalma")
      << adatlapSor("ActALUgyintIdotartamA", "5. Az ügyintézés időtartama:", "IktUgyintHatarido")
      << adatlapSor("ActALSajatHataskorA", "7. A jogorvoslati eljárás típusa:", "IktJogEljartipus")
      << adatlapSor("ActALUjraDontA",
                    "8.  A jogorvoslati eljárás során érintett döntés tipusa:", "IktJogEljarDonttipus")
      << adatlapSor("ActALMeltDontA",
                    "9. A jogorvoslati eljárásban született döntést meghozta:", "IktJogEljarDontMeghoz")
      << adatlapSor("ActAL1FokHatfelulvizsgA",
                    "10.  A jogorvoslati eljárásban születet döntés tartalma:", "IktJogEljarDontTartam")
      << adatlapSor("ActALDontessora", "11. Döntés:", "IKTDontessorsa")
      << opening(entry("Actamenetiirattar", "Átmeneti irattárak", Torzsadatok, "TFrmAtmenetiIrattarKarb"),
                 [](TfrmMainTavrin &w) { ShowAtmenetiIrattarKarbFrm(&w, w.UserID(), true); })
      << opening(entry("actSablonFoszam", "Főszám sablonok", Torzsadatok, "TfrmSablonFoszam", "IktatasEve"),
                 [](TfrmMainTavrin &w) { ShowSablonFoszamFrm(&w, w.UserID(), w.IktatasEve(), true); })
      << opening(entry("actSablonAlszam", "Alszám sablonok", Torzsadatok, "TfrmSablonAlszam"),
                 [](TfrmMainTavrin &w) { ShowSablonAlszamFrm(&w, w.UserID(), true); })
      << opening(checked(entry("actGyujtoszamok", "Gyűjtőszámok", Torzsadatok, "TfrmGyujtoFoszam"), IktElofeltetel::C),
                 [](TfrmMainTavrin &w) { ShowGyujtoFoszamFrm(&w, w.UserID(), true); })
      << opening(entry("actEloado", "Dolgozók", Torzsadatok, "TfrmDolgozo", "1"),
                 [](TfrmMainTavrin &w) { ShowDolgozoFrm(&w, w.UserID(), 1, true); })
      << iratmintaCsoport("Actiratminta", "Nem csoportosított iratminták", IratmintaFoszamos, 1)
      << separator(IratmintaFoszamos)
      << opening(entry("Actiramintakategoria", "Csoportosított iratminták", IratmintaFoszamos, "TfrmIratmintaIntezo"),
                 [](TfrmMainTavrin &w) {
                     // "Tulajdonságok..." opens the registry's settings sheet
                     ShowIratmintaIntezoFrm(&w, w.UserID(), true)->SetSettingsSheet([](QWidget *owner, int, int nUser) {
                         // Here the callback's second argument is left unnamed and unused: the
                         // settings sheet is opened with 1 whatever the template window passes,
                         // the same mask the main window uses for its own settings. The callback
                         // is set on the window returned by the show function, so that function
                         // must return a window.
                         return ShowIktatasPropertySheet(owner, 1, nUser);
                     });
                 })
      << iratmintaCsoport("Actiratminatadatlap", "Adatlapok", Iratminta, 2)
      << iratmintaCsoport("Actiratmintaeloadoiv", "Előadói ívek", Iratminta, 3)
      << iratmintaCsoport("Actiratmintaevzaras", "Évzárás", QString(), 4)
      << iratmintaCsoport("Actiratmintaboritek", "Boriték", Iratminta, 5)
      << opening(entry("Actkolcsonzesikonyvek", "Kölcsönzési könyvek", Torzsadatok, "TfrmKolcsonzesikonyvek"),
                 [](TfrmMainTavrin &w) { ShowKolcsonzesikonyvekFrm(&w, w.UserID(), true); })
      << separator(Torzsadatok)
      << opening(entry("Acterkeztetokonyvek", "Érkeztető könyvek", Torzsadatok, "TfrmErkeztetokonyv"),
                 [](TfrmMainTavrin &w) { ShowErkeztetokonyvFrm(&w, w.UserID(), true); })
      << opening(entry("ActFeladoKonyv", "Feladókönyv", Torzsadatok, "TfrmFeladokonyv"),
                 [](TfrmMainTavrin &w) { ShowFeladokonyvFrm(&w, w.UserID(), true); })
      << postaiDij("Actfajok", "Küldemény fajták", "IKTFajok")
      << postaiDij("actkuldesmodja", "Külön- és különleges szolgáltatások", "IktKuldesmodja")
      << postaiDij("ActLevelmeret", "Levél méretek", "IKTLevelmeret")
      << postaiDij("ActPostautalvany", "Postautalvány díjai", "IKTPostautalvany")
      << postaiDij("Actgyorsutalvany", "Gyors utalvány díja", "IKTGyorsutalvany")
      << postaiDij("actpostacsomag", "Postacsomag díja", "IKTCsomagdij")
      << postaiDij("Actegyebdij", "Egyéb díjak", "IKTEgyebdij")
      << postaiDij("Acterteknyilvantart", "Értéknyilvántartás díja", "IKTErtektartdij")
      << opening(entry("Actfajtaszolgaltaskapcsolat",
                       "Az egyes küldeményfajtáknál használható külön- és különleges szolgáltatások kódjai", Postai,
                       "Tfrmfajtaszolgaltaskapcsolat"),
                 [](TfrmMainTavrin &w) { ShowFajtaszolgaltaskapcsolatFrm(&w, w.UserID(), true); })
      << opening(entry("Actegyutesszolg", "Szolgáltatások együttes használata ", Postai, "TfrmSzolgaltataskapcsolat"),
                 [](TfrmMainTavrin &w) { ShowSzolgaltataskapcsolatFrm(&w, w.UserID(), true); })
      << opening(entry("Actorszogviszonylatkod", "Ország viszonylag kód beállítása", Postai, "TfrmOrszagviszonylag"),
                 [](TfrmMainTavrin &w) { ShowOrszagviszonylagFrm(&w, w.UserID(), true); })
      // No place of its own in the menu: it follows the country relations.
      << opening(entry("ActKuldemenyadathordozoja", "Küldemény adathordozója", Postai, "TfrmKuldemenyadathordozotipus"),
                 [](TfrmMainTavrin &w) { ShowKuldemenyadathordozotipusFrm(&w, w.UserID(), true); })
      << opening(entry("actSzervEgyseg", "Szervezeti egységek", QString(), "TfrmSzervEgyseg"),
                 [](TfrmMainTavrin &w) { ShowSzervEgysegFrm(&w, w.UserID(), true); })
      << opening(entry("Actprinterbeallit", "Nyomtató beállítása", Torzsadatok, "QPrintDialog"),
                 [](TfrmMainTavrin &w) { w.ActprinterbeallitExecute(); })
      << opening(hint(menuCaption(entry("aHivatalAdatok", "Hivatal adatai...", Torzsadatok, "TfrmIntezmenyPostaiAdtok"),
                                  "Hivatal adatai"),
                      "A hivatal elérhetőségei, adatai"),
                 [](TfrmMainTavrin &w) { ShowIntezmenyPostaiAdtokFrm(&w, w.UserID(), true); })
      << button(opening(hint(menuCaption(entry("ActIktatasdatuma", "Iktatás dátuma", Torzsadatok, "TfrmIktatasdatuma",
                                               "a feldolgozás dátuma"),
                                         "Feldolgozás dátuma"),
                             "Iktatás dátumának a beállítása"),
                        [](TfrmMainTavrin &w) { w.ActIktatasdatumaExecute(); }),
                9);

    // The tool bar places 6 to 8 follow the order of the postal menu. Incoming and outgoing
    // letters each have a check of their own, E and F; internal mail opens without one.
    t << button(opening(checked(entry("actbejovolevelek", "Bejövő levelek", Postazas, "TfrmIktPostazas"),
                                IktElofeltetel::E),
                        [](TfrmMainTavrin &w) { ShowIktPostazasFrm(&w, w.UserID(), true); }),
                6)
      << button(opening(checked(entry("Actkimenolevelek", "Kimenő levelek", Postazas, "TfrmLevelkuldes"),
                                IktElofeltetel::F),
                        [](TfrmMainTavrin &w) { ShowLevelkuldesFrm(&w, w.UserID(), true); }),
                7)
      << button(opening(entry("Actbelsolevelezes", "Belső levelezés", Postazas, "TfrmBelsolevelezes"),
                        [](TfrmMainTavrin &w) { ShowBelsolevelezesFrm(&w, w.UserID(), true); }),
                8);

    // The main-number registration window.
    const auto foszamos = [](TfrmMainTavrin &w) { ShowFoszamosIktatasFrm(&w, w.UserID(), true); };
    // Both this entry and "Fszmosiktats1" below use the same open function and the same check A,
    // so the main-number window is reached under equal conditions from either. A change to one of
    // them belongs in the other too. Only this one has a tool bar place.
    t << button(opening(checked(entry("actFoszamos", "Főszámos iktatás", Iktatas, "TfrmFoszamosIktatas", "IktatasEve"),
                                IktElofeltetel::A),
                        foszamos),
                4)
      << button(opening(checked(entry("actGyujtos", "Gyűjtőszámos iktatás", Iktatas, "TfrmGyujtoszamosIktatas",
                                      "IktatasEve"),
                                IktElofeltetel::B),
                        [](TfrmMainTavrin &w) { ShowGyujtoszamosIktatasFrm(&w, w.UserID(), true); }),
                5);
    TavrinAction fszmosiktats = opening(
        hint(checked(entry("Fszmosiktats1", "Iktatás", Iktatas, "TfrmFoszamosIktatas", "IktatasEve"), IktElofeltetel::A),
             "Iktatás"),
        foszamos);
    // The only entry with this mark. It keeps the path of the "Iktatás" submenu, in whose place
    // the "Iktatás" entry appears in the institutional mode. The flag has to be set before the
    // entry is appended, as the table stores a copy.
    fszmosiktats.topLevel = true;
    t << fszmosiktats;

    t << opening(entry("Actselejtezes", "Selejtezés", Egyeb, "TfrmSelejtezes"),
                 [](TfrmMainTavrin &w) {
                     // The disposal window picks its ordering document with the collector.
                     RegisterSelejtezesIratValaszto([](QWidget *owner, int user, const QDateTime &datum, int &foszam,
                                                       int &alszam, QString &iktatoszam) {
                         // The same hand-over as for the lending items: user and date go in, and
                         // the chosen document comes back through the three references. Unlike
                         // that picker, this one is registered each time the entry is chosen and
                         // replaces nothing conditionally.
                         TIratGyujtoParams p(owner, user);
                         p.m_dDatum = datum;
                         return ShowIratGyujtoDlg(p, foszam, alszam, iktatoszam);
                     });
                     // Comes after the registration so that the picker is already in place when
                     // the disposal window is created and shown. The archive-transfer entry keeps
                     // the same order.
                     ShowSelejtezesFrm(&w, w.UserID(), true);
                 })
      << opening(checked(menuCaption(entry("ActKolcsonzes", "Kölcsönzött iratok", Egyeb, "TfrmKolcsonzesitetelek"),
                                     "Kölcsönzés"),
                         IktElofeltetel::G),
                 [](TfrmMainTavrin &w) { ShowKolcsonzesitetelekFrm(&w, w.UserID(), true); })
      << opening(entry("ActLeveltarozas", "Levéltározás", Egyeb, "TfrmLeveltar"), [](TfrmMainTavrin &w) {
             // The archive-transfer window picks its ordering document with the collector.
             RegisterLeveltarIratValaszto(
                 [](QWidget *owner, int user, const QDateTime &datum, int &foszam, int &alszam, QString &iktatoszam) {
                     TIratGyujtoParams p(owner, user);
                     p.m_dDatum = datum;
                     return ShowIratGyujtoDlg(p, foszam, alszam, iktatoszam);
                 });
             ShowLeveltarFrm(&w, w.UserID(), true);
         });

    t << opening(menuCaption(entry("actStatisztika", "Statisztika", Statisztika, "TfrmIktStatisztika"),
                             "Statisztikai adatok exportálása"),
                 [](TfrmMainTavrin &w) { ShowIktStatisztikaFrm(&w, w.UserID(), true); })
      << separator(Statisztika)
      << opening(entry("ActAdatlapokkarbantartasa", "\"A\" Adatlapok karbantartása", Statisztika,
                       "TfrmAadatlapkarbantartasaagazat", "IktatasEve"),
                 [](TfrmMainTavrin &w) { ShowAadatlapkarbantartasaagazatFrm(&w, w.UserID(), w.IktatasEve(), true); })
      << separator(Statisztika)
      << opening(entry("ActStasztikaimezok", "Statisztikai mezők beállítása", Statisztika, "TfrmStatisztikaimezok",
                       "IktatasEve"),
                 [](TfrmMainTavrin &w) { ShowStatisztikaimezokFrm(&w, w.UserID(), w.IktatasEve(), true); })
      << opening(entry("ActStatisztikaexcel", "Statisztikához szükséges excel fájl beállítása", Statisztika,
                       "TfrmStatexcelfajl"),
                 [](TfrmMainTavrin &w) { ShowStatexcelfajlFrm(&w, w.UserID(), true); });

    t << opening(entry("actKimutatas", "Kimutatások", Listak, "TfrmKimutatasok"),
                 [](TfrmMainTavrin &w) { ShowKimutatasokFrm(&w, w.UserID(), true); })
      << opening(hint(entry("ActUgyiratokagazastobontasban", "Irattári tételek", Listak,
                            "TfrmUgyiratagazatifelbontasban", "IktatasEve, a bejegyzés súgója mint cím"),
                      "Irattári tételszerinti bontásban a főszámok"),
                 [](TfrmMainTavrin &w) {
                     // The window title is the entry's own tool tip, that is, its hint about the
                     // main numbers by filing item, not the shorter caption "Irattári tételek".
                     // The name looked up must stay equal to the name of this row: entry() gives a
                     // null pointer for an unknown name, and the result is used here without a
                     // test. Rename both together.
                     ShowUgyiratagazatifelbontasbanFrm(&w, w.UserID(), w.IktatasEve(), true,
                                                       w.entry(QStringLiteral("ActUgyiratokagazastobontasban"))->toolTip());
                 });

    // "Adminisztráció", after the base window's entries.
    TavrinAction logView = opening(entry("aLogView", "Logfájl megtekintés", Sugo, "TfrmLogView"),
                                   [](TfrmMainTavrin &w) { ShowLogViewFrm(&w, w.UserID(), false); });
    // The only entry that turns this flag off, and its open function correspondingly passes false
    // where the other form-opening calls pass true. The two belong together and should be changed
    // together.
    logView.oneWindow = false;
    // Most entries of this group carry a right number, so what a user sees here depends on the
    // group. "alogtabla" and "ActIktatasLog" share the right 11033, yet can differ in visibility,
    // because groups 1 and 6 see the second one even without that right. "Actbeosztas" and
    // "actEvzaras" have no right number.
    t << separator(Adminisztracio)
      << opening(entry("Actfoszamallapota", "Főszám állapotai", Adminisztracio, "Tfrmfoszamallapot", "", 11043),
                 [](TfrmMainTavrin &w) { ShowFoszamallapotFrm(&w, w.UserID(), true); })
      << opening(entry("ActAlszamallapota", "Alszám állapotai", Adminisztracio, "TfrmAlszamallapota", "", 11044),
                 [](TfrmMainTavrin &w) { ShowAlszamallapotaFrm(&w, w.UserID(), true); })
      << opening(entry("ActSelejtezesallapotai", "Selejtezés állapotai", Adminisztracio, "TfrmSelejtezesallapotai", "",
                       11045),
                 [](TfrmMainTavrin &w) { ShowSelejtezesallapotaiFrm(&w, w.UserID(), true); })
      << opening(entry("ActLeveltarallapota", "Levéltározás állapotai", Adminisztracio, "TfrmLeveltarallapotai", "",
                       11046),
                 [](TfrmMainTavrin &w) { ShowLeveltarallapotaiFrm(&w, w.UserID(), true); })
      << separator(Adminisztracio)
      << opening(hint(entry("alogtabla", "Eseménynapló...", Adminisztracio, "TfrmIktatoAdmlog", "", 11033),
                      "Eseménynapló karbantartása"),
                 [](TfrmMainTavrin &w) { ShowIktatoAdmlogFrm(&w, w.UserID(), true); })
      << opening(entry("actScriptRun", "SQL script futtatás", Adminisztracio, "TfrmScriptRun", "", 11051),
                 [](TfrmMainTavrin &w) { ShowScriptRunDlg(&w, w.UserID(), QString()); })
      << opening(entry("ActIktatasLog", "Iktató rendszer napló adatainak a kezelése", Adminisztracio,
                       "TFrmIktatologkezeles", "", 11033),
                 [](TfrmMainTavrin &w) { ShowIktatologkezelesFrm(&w, w.UserID(), true); })
      << opening(
             entry("Actbeosztas", "Beosztás", Adminisztracio, "TfrmKodTablak", "0, AdmUserBeosztas"),
             [](TfrmMainTavrin &w) { ShowKodTablakFrm(&w, 0, w.UserID(), QStringLiteral("AdmUserBeosztas"), true); })
      << opening(
             entry("aIntAktivalas", "Intézményi iktató aktiválás", Adminisztracio, "", "", IntezmenyiKonverzio::Jog),
             [](TfrmMainTavrin &w) { w.aIntAktivalasExecute(); })
      << separator(Adminisztracio)
      << opening(entry("Actevkezdes", "Évkezdés", Adminisztracio, "TFrmEvkezdes", "", 11054),
                 [](TfrmMainTavrin &w) { ShowEvkezdesFrm(&w, w.UserID(), true); })
      << opening(hint(entry("actEvzaras", "Évzárás", Adminisztracio, "TfrmIktatoEvzaras"), "Évzárás"),
                 [](TfrmMainTavrin &w) { ShowIktatoEvzarasFrm(&w, w.UserID(), true); });

    // Like "aProperty", this belongs to the base window: it is marked as such and has no open
    // function of its own in the table.
    TavrinAction about = entry("HelpAbout1", "Névjegy...", Sugo, "TfrmAboutBox");
    about.base = true;
    // The log viewer was prepared earlier but is appended only here, which places it after
    // "Névjegy..." in the help menu.
    t << about << logView;
    return t;
}
