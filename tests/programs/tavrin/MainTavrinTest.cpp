// The registry program's main window on a fresh database: the action table against the expected entries,
// the menus and the tool bars it builds, the processing date on both of its paths, the work
// area rule, the institutional mode, the data-sheet captions, the checks before the work
// windows, the single copy, the exit question, the conversion and the entries wired so far.

#include "tests/common/administration/AdminTestSupport.h"
#include "tests/support/TestColumnCaptions.h"
#include "tests/support/TestCombo.h"
#include "tests/support/TestEvents.h"
#include "tests/support/TestGrid.h"
#include "tests/support/TestMenu.h"
#include "tests/support/TestSessionToken.h"

#include "common/ui/administration/Dolgozo.h"
#include "common/ui/base/AboutBox.h"
#include "common/ui/base/IgenKerdes.h"
#include "common/ui/base/PropertySheet.h"
#include "common/ui/addresses/Telepules.h"
#include "common/ui/addresses/Utca.h"
#include "common/ui/controls/DatePickers.h"
#include "common/ui/templates/IratmintaIntezo.h"
#include "common/ui/templates/SelectIratminta.h"
#include "common/model/legalpersons/JogiSzemelyRoutines.h"
#include "common/ui/legalpersons/JogiSzemelyekOnk.h"
#include "common/ui/codetables/KodTablak.h"
#include "common/model/clients/UgyfelRoutines.h"
#include "registry/model/numbering/IktatoRoutines.h"
#include "platform/ui/ObjectTag.h"
#include "programs/tavrin/MainTavrin.h"
#include "programs/tavrin/TavrinStart.h"
#include "registry/ui/datasheet/EloadoiIv.h"
#include "registry/ui/datasheet/IktAdatlap2007.h"
#include "registry/ui/letters/SzovegSzerkIktDM.h"
#include "registry/model/registration/FoszamosService.h"
#include "registry/ui/post/Belsolevelezes.h"
#include "registry/ui/post/ElektronikusFeladojegyzek.h"
#include "registry/ui/post/Postaifeladojegyzek.h"
#include "registry/ui/post/IktPostazas.h"
#include "registry/ui/registration/Csoportosiktatas.h"
#include "registry/ui/registration/GyujtoszamosIktatas.h"
#include "registry/ui/registration/FoszamosIktatas.h"
#include "registry/ui/registration/FoszamBongeszes.h"
#include "registry/ui/registration/FoszamCimzettekLap.h"
#include "registry/ui/registration/FoszamFoadatokLap.h"
#include "registry/ui/registration/FoszamIratLista.h"
#include "registry/ui/registration/FoszamJogorvoslat.h"
#include "registry/ui/registration/FoszamKapuzas.h"
#include "registry/ui/registration/FoszamMuveletek.h"
#include "registry/ui/registration/FoszamSzereles.h"
#include "registry/ui/registration/FoszamSzerelesLap.h"
#include "registry/ui/registration/FoszamUgyLista.h"
#include "registry/ui/registration/FoszamValasztok.h"
#include "registry/ui/registration/SablonAlszam.h"
#include "registry/ui/registration/GyujtoFoszam.h"
#include "registry/ui/registration/SablonFoszam.h"
#include "registry/ui/archive/Agazatok.h"
#include "registry/ui/archive/AtmenetiIrattarKarb.h"
#include "registry/ui/archive/Elintezesiido.h"
#include "registry/ui/archive/ExpKodTablak.h"
#include "registry/ui/archive/Irataritetelek.h"
#include "registry/ui/archive/Irattarijelagazat.h"
#include "registry/ui/archive/IrattarijelekParositasa.h"
#include "registry/ui/archive/Irattarijelekbesorolasa.h"
#include "registry/ui/archive/KolcsonzesNyomtatvanyok.h"
#include "registry/ui/archive/Leveltar.h"
#include "registry/ui/archive/Leveltarikod.h"
#include "registry/ui/archive/SelectKozosIratarijel.h"
#include "registry/ui/archive/Selejtezesikod.h"
#include "registry/ui/archive/UgyiratHelye.h"
#include "registry/ui/archive/Ugytipus.h"
#include "registry/ui/listings/Kimutatasok.h"
#include "registry/ui/statistics/FrameEvesIktatokonyv.h"
#include "registry/ui/statistics/IktStatisztika.h"
#include "registry/ui/statistics/Aadatlapkarbantartasaagazat.h"
#include "registry/ui/statistics/Adatlapkarbantart.h"
#include "registry/ui/statistics/Statisztikaimezok.h"
#include "registry/ui/statistics/Ugyiratagazatifelbontasban.h"
#include "registry/ui/log/IktatoAdmlog.h"
#include "registry/ui/log/Iktatologkezeles.h"
#include "registry/ui/log/LogView.h"
#include "registry/ui/log/ScriptRun.h"
#include "registry/ui/shell/Iktatasdatumbellitas.h"
#include "registry/model/shell/TavrinContext.h"
#include "registry/ui/registers/Alszamallapotai.h"
#include "registry/ui/registers/Evkezdes.h"
#include "registry/ui/archive/Leveltar.h"
#include "registry/ui/archive/Selejtezes.h"
#include "registry/ui/registers/Foszamallapotai.h"
#include "registry/ui/registers/IktatasPropertySheet.h"
#include "registry/ui/registers/IktatoEvzaras.h"
#include "registry/ui/registers/IktatoKonyvSavok.h"
#include "registry/ui/registers/SzervEgyseg.h"
#include "registry/ui/registers/Szervezetistruktura.h"
#include "registry/ui/registers/UgyfelIkt.h"
#include "registry/ui/post/Fajtaszolgaltaskapcsolat.h"
#include "registry/ui/post/Kuldemenyadathordozotipus.h"
#include "registry/ui/post/Levelkuldes.h"
#include "registry/ui/post/Orszagviszonylag.h"
#include "registry/ui/post/IntezmenyPostaiAdtok.h"
#include "registry/ui/post/PostaKonyv.h"
#include "registry/ui/post/SzolgKodTablak.h"
#include "registry/ui/post/Szolgaltataskapcsolat.h"
#include "tests/common/administration/LookupSweep.h"
#include "tests/support/TestLayout.h"
#include "tests/support/TestModal.h"
#include "tests/support/TestPdf.h"
#include "tests/support/TestText.h"
#include "tests/support/TestWait.h"

#include <QTemporaryDir>
#include <QSet>
#include <QTimer>
#include <QMdiSubWindow>
#include <QMenu>
#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QToolBar>

using namespace admintest;

// The main window with the test's clock, work area and lock folder.
class TfrmMainTavrinTeszt : public TfrmMainTavrin {
public:
    using TfrmMainTavrin::TfrmMainTavrin;

    // Static, because CreateForm builds the window and the overrides below may be asked while it
    // is still being built; a test sets the values beforehand. They outlive the window and the
    // test, so SetUp writes the three of them again, and a change also reaches a window that is
    // already open, as the overrides read them at each call.
    static inline QDate mai;
    static inline QSize terulet;
    static inline QString mappa;

protected:
    QDate MaiNap() const override { return mai; }
    QSize MunkaTerulet() const override { return terulet; }
    QString PeldanyMappa() const override { return mappa; }

public:
    // Opens two values of the base class to the settings-sheet test, which holds the window as a
    // TfrmMainTavrin and has to cast it to this class to read them.
    bool ujdonsag() const { return Javitas_visible; }
    int ujdonsagSzam() const { return Javitas_FONTOS_NUMBER; }
};

namespace {

// The name under which separators appear in the expected entryNames lists, the same dash that the
// separator rows of the action table carry.
const QString S = QStringLiteral("-");

// Every entry of the table opens something (the log of what was opened).
TavrinActionTable everyEntryWired(QStringList *opened)
{
    // A changed copy: the program's own table keeps its openers, so a test that calls
    // tavrinActionTable() afterwards still sees which entries really have a window.
    TavrinActionTable table = tavrinActionTable();
    // Separators and entries flagged base keep what they have. Each other entry gets an opener
    // that appends its name. The name is copied into the lambda, while opened is held as a
    // pointer, so the caller's list has to live at least as long as the windows made from this
    // table.
    for (TavrinAction &a : table)
        if (!a.isSeparator() && !a.base)
            a.open = [opened, name = a.name](TfrmMainTavrin &) { *opened << name; };
    return table;
}

} // namespace

// Starts the registry's main window against a test database, signed in through program switches.
// SetUp prepares the database and the switches, a test adds the rows it needs, and create() then
// makes the window. The tests change rights, the mode parameter and the switches before create(),
// because a window settles its user, its mode and the visibility of its entries when it is made.
// Rows that the preconditions ask for can still be added later, as these are looked up at each
// trigger.
class MainTavrinTest : public AdminDbTest {
protected:
    bool withSchema() const override { return true; }
    void SetUp() override
    {
        AdminDbTest::SetUp();
        // A skip or a fatal failure inside the base SetUp just returns from that function, so it
        // has to be asked about here; going on would run the steps below without a usable
        // database.
        if (IsSkipped() || HasFatalFailure())
            return;
        fillProgramIdentity(*findProgramConstants(str("tavrin")));
        connectDataModule();
        registerAdministrationRoutines();
        registerIktatoRoutines();
        registerJogiSzemelyRoutines();
        registerUgyfelRoutines();
        m_admin = CreateFirstAdministrator(DataModule1->adbOmnira(), AdminName, AdminFullName, AdminPassword);
        // Later statements use m_admin as a UserID, so an administrator that could not be created
        // ends the setup here.
        ASSERT_GT(m_admin, 0);
        useSwitches(AdminName, AdminPassword);
        TfrmMainTavrinTeszt::mai = QDate(2026, 3, 12);
        TfrmMainTavrinTeszt::terulet = QSize(1280, 1024);
        TfrmMainTavrinTeszt::mappa = path(str("runtime"));
        // tavrinContext() gives out one shared object, which holds the window's year and mode once
        // a window has been made. The copy lets TearDown put back what was there, so that the year
        // of one test does not reach the next.
        m_savedContext = tavrinContext();
        // A sixth rights group beside the standard ones.
        exec(str("INSERT INTO AdmCsoport (CsoportID, CsoportNev, Modul, standard, Visible) SELECT 6, 'Iktatás', "
                 "30752, 0, 1 WHERE NOT EXISTS (SELECT 1 FROM AdmCsoport WHERE CsoportID = 6)"));
    }

    void TearDown() override
    {
        // Put back before the base class takes the database down. After a SetUp that returned
        // early the saved copy is still the default-constructed one, and that is what is written.
        tavrinContext() = m_savedContext;
        AdminDbTest::TearDown();
    }

    // Replaces the program arguments as a whole, so the window created next signs in as this user.
    // For the name kiss they become tavrin, /Ukiss and /P with the password.
    void useSwitches(const QString &name, const QString &password)
    {
        SetMainProgramArguments({str("tavrin"), str("/U") + name, str("/P") + password});
    }

    // Gives the window back as the base class, although it is a TfrmMainTavrinTeszt; the
    // settings-sheet test relies on that for its cast. The window may come back already ended, for
    // instance when another copy is running, so most tests ask Terminated() before they use it. A
    // test that wants to watch an entry passes a table with its opener replaced.
    FormPtr<TfrmMainTavrin> create(const TavrinActionTable &table = tavrinActionTable())
    {
        return FormPtr<TfrmMainTavrin>(CreateForm<TfrmMainTavrinTeszt>(nullptr, table));
    }

    void exec(const QString &sql, const QVariantList &binds = {})
    {
        QSqlQuery q(conn());
        // Without binds the statement runs at once. With binds it is prepared here, the values are
        // added in the order of the question marks, and it runs below. A failed prepare leaves ok
        // false, so the run is skipped and the assertion reports the prepare's error.
        bool ok = binds.isEmpty() ? q.exec(sql) : q.prepare(sql);
        if (!binds.isEmpty()) {
            for (const QVariant &b : binds)
                q.addBindValue(b);
            ok = ok && q.exec();
        }
        // The fatal assertion returns from this helper and not from the test: the test is marked
        // failed but goes on with its next line.
        ASSERT_TRUE(ok) << q.lastError().text().toStdString() << " " << sql.toStdString();
    }

    // A user of group `group` without registry rights.
    int addKiss(int group = 3)
    {
        const int id = addUser(str("kiss"), str("Jelszo-1"), str("Kiss Anna"),
                               QDateTime::currentDateTime().addDays(30));
        // The group decides which rights the user has, so it is set before a window signs in. A
        // test that needs a right for kiss adds it to AdmJogCsop for the group, or moves the user
        // to another group.
        exec(str("UPDATE AdmUser SET CsoportID = ? WHERE UserID = ?"), {group, id});
        // From here on create() signs in as kiss. A test that needs the administrator again has to
        // call useSwitches with the administrator's name, as the conversion test does.
        useSwitches(str("kiss"), str("Jelszo-1"));
        return id;
    }

    // A unit, a register book of 2026 in it and a band of the book.
    void konyvSavEgyseg2026()
    {
        // Unit, book and band go in this order because each row refers to those before it. MAX
        // picks up the row just inserted without fixed ids, so the helper also works after a test
        // has added rows of its own. The band starts at SavAlsohatar 1, which is why the first
        // case registered in it gets number 1.
        exec(str("INSERT INTO IktSzervEgyseg (SzervNev) VALUES ('Hivatal')"));
        exec(str("INSERT INTO IktIktatoKonyv (IKNev, IKEv, SzervID) VALUES ('Általános', 2026, "
                 "(SELECT MAX(SzervID) FROM IktSzervEgyseg))"));
        exec(str("INSERT INTO IktSavok (SavMegnev, SavIktatoKonyv, SavAlsohatar, SzervEgysegID) SELECT 'S', "
                 "MAX(IktatoKonyvID), 1, (SELECT MAX(SzervID) FROM IktSzervEgyseg) FROM IktIktatoKonyv"));
    }

    void closeChildren(TfrmMainTavrin &w)
    {
        // Children that are not a TfrmBase are left open and would make the count below fail. A
        // closed window need not be gone at once, so the count is awaited and not read a single
        // time.
        for (QWidget *child : w.MDIChildren())
            if (auto *form = qobject_cast<TfrmBase *>(child))
                form->Close();
        ASSERT_EVENTUALLY_EQ(w.MDIChildCount(), 0);
    }

    // UserID of the administrator made in SetUp; the tests use it to find the account's group, to
    // move the account to another group and to build the expected audit line.
    int m_admin = 0;
    TavrinContext m_savedContext;
};

using MainTavrinOnBothEnginesTest = MainTavrinTest;

// A plain TEST without database or window: it compares the table that the menus, the tool bars and
// the openers are made from. The expected rows stand in the table's order, separators included, so
// an added, dropped or moved entry shifts the rows after it and has to be entered here too.
TEST(TavrinActionTableTest, TheTableHoldsTheDesignsEntriesMenusRightsAndWindows)
{
    // One expected row. target is compared as text and check as a value: nothing is opened and no
    // precondition is asked in this test. The tests further down show that the entries open
    // windows of these classes.
    struct Row {
        const char *name;
        const char *caption;
        int right;
        const char *menu;
        int toolBar;
        const char *target;
        IktElofeltetel check;
    };
    using E = IktElofeltetel;
    // Menu paths with a slash between the levels, the same form that menu() takes in the window
    // tests. An empty path means that the table names no menu; aProperty has one and still turns
    // up in the Törzsadatok menu of the finished window.
    const char *T = "Törzsadatok";
    const char *C = "Törzsadatok/Címek";
    const char *I = "Törzsadatok/Irattári tételek";
    const char *A = "Törzsadatok/A adatlap sorok";
    const char *M = "Törzsadatok/Iratminta kezelése";
    const char *MF = "Törzsadatok/Iratminta kezelése/Főszámos iktatáshoz";
    const char *P = "Törzsadatok/Postai törzsadatok";
    const char *PD = "Törzsadatok/Postai törzsadatok/Postai díjak";
    const char *Ad = "Adminisztráció";
    const char *St = "Statisztika";
    const E N = E::Nincs;
    // Separators are rows too and carry just the menu they divide. The one after aProperty belongs
    // to Törzsadatok and comes out between actJogiSzemely and mCimek in the window, although the
    // row before it names no menu.
    const Row expected[] = {
        {"actUgyfel", "Ügyfelek", 0, T, 1, "TfrmUgyfelIkt", N},
        {"actJogiSzemely", "Jogi személyek", 0, T, 2, "TfrmJogiSzemelyekOnk", N},
        {"aProperty", "Beállítások", 4, "", 3, "TfrmPropertySheet", N},
        {"-", "", 0, T, 0, "", N},
        {"actOrszagok", "Ország", 0, C, 0, "TfrmOrszag", N},
        {"actTelepulesek", "Település", 0, C, 0, "TfrmTelepules", N},
        {"actUtcak", "Közterület", 0, C, 0, "TfrmUtca", N},
        {"-", "", 0, T, 0, "", N},
        {"actIktatokonyv", "Iktatókönyv - sávok", 0, T, 0, "TfrmIktatoKonyvSavok", N},
        {"ActSzervezetistr", "Szervezeti egységek", 11001, T, 0, "TfrmSzervezetistruktura", N},
        {"actAgazatok", "Ágazatok", 0, T, 0, "TfrmAgazatok", N},
        {"actUgytipus", "Ügytípus", 0, T, 0, "TfrmUgytipus", N},
        {"actIrattariJel", "Irattári tételszám", 0, I, 0, "TfrmIrattarijelagazat", E::IrattariJel},
        {"ActIratarijelekkozos", "Központi irattári tételek", 0, I, 0, "TfrmIrataritetelek", N},
        {"ActIratariterv", "Irattári terv készítése", 11039, I, 0, "TfrmSelectKozosIratarijel", N},
        {"ActSelejtkod", "Selejtezési kódok karbantartása", 0, I, 0, "TfrmSelejtezesikod", N},
        {"ActLevtarikod", "Levéltári átadás kódja", 0, I, 0, "TfrmLeveltarikod", N},
        {"Actiratarijelekbeseorolasa", "Irattári tételek besorolása", 0, I, 0, "TfrmIrattarijelekbesorolasa", E::D},
        {"Actirattarijelekozosparositasa", "Iratttári tételek párosítása központi irattári tételekkel", 0, I, 0,
         "TfrmIrattarijelekparositasaKozosIratarijelel", N},
        {"actUgyirathelye", "Ügyirat helye", 0, T, 0, "TfrmUgyiratHelye", N},
        {"actElintezesiIdo", "Elintézési idő", 0, T, 0, "TfrmElintezesiido", N},
        {"ActEljarasJellege", "2.) Az ügy fajtája:", 0, A, 0, "TfrmExpKodTablak", N},
        {"ActIAHatHozoSzerv", "3., Döntést", 0, A, 0, "TfrmExpKodTablak", N},
        {"ActIAHatTartalma", "4., Döntés formája", 0, A, 0, "TfrmExpKodTablak", N},
        {"ActALUgyintIdotartamA", "5. Az ügyintézés időtartama:", 0, A, 0, "TfrmExpKodTablak", N},
        {"ActALSajatHataskorA", "7. A jogorvoslati eljárás típusa:", 0, A, 0, "TfrmExpKodTablak", N},
        {"ActALUjraDontA", "8.  A jogorvoslati eljárás során érintett döntés tipusa:", 0, A, 0, "TfrmExpKodTablak", N},
        {"ActALMeltDontA", "9. A jogorvoslati eljárásban született döntést meghozta:", 0, A, 0, "TfrmExpKodTablak", N},
        {"ActAL1FokHatfelulvizsgA", "10.  A jogorvoslati eljárásban születet döntés tartalma:", 0, A, 0,
         "TfrmExpKodTablak", N},
        {"ActALDontessora", "11. Döntés:", 0, A, 0, "TfrmExpKodTablak", N},
        {"Actamenetiirattar", "Átmeneti irattárak", 0, T, 0, "TFrmAtmenetiIrattarKarb", N},
        {"actSablonFoszam", "Főszám sablonok", 0, T, 0, "TfrmSablonFoszam", N},
        {"actSablonAlszam", "Alszám sablonok", 0, T, 0, "TfrmSablonAlszam", N},
        {"actGyujtoszamok", "Gyűjtőszámok", 0, T, 0, "TfrmGyujtoFoszam", E::C},
        {"actEloado", "Dolgozók", 0, T, 0, "TfrmDolgozo", N},
        {"Actiratminta", "Nem csoportosított iratminták", 0, MF, 0, "TfrmSelectIratminta", N},
        {"-", "", 0, MF, 0, "", N},
        {"Actiramintakategoria", "Csoportosított iratminták", 0, MF, 0, "TfrmIratmintaIntezo", N},
        {"Actiratminatadatlap", "Adatlapok", 0, M, 0, "TfrmSelectIratminta", N},
        {"Actiratmintaeloadoiv", "Előadói ívek", 0, M, 0, "TfrmSelectIratminta", N},
        {"Actiratmintaevzaras", "Évzárás", 0, "", 0, "TfrmSelectIratminta", N},
        {"Actiratmintaboritek", "Boriték", 0, M, 0, "TfrmSelectIratminta", N},
        {"Actkolcsonzesikonyvek", "Kölcsönzési könyvek", 0, T, 0, "TfrmKolcsonzesikonyvek", N},
        {"-", "", 0, T, 0, "", N},
        {"Acterkeztetokonyvek", "Érkeztető könyvek", 0, T, 0, "TfrmErkeztetokonyv", N},
        {"ActFeladoKonyv", "Feladókönyv", 0, T, 0, "TfrmFeladokonyv", N},
        {"Actfajok", "Küldemény fajták", 0, PD, 0, "TfrmSzolgKodTablak", N},
        {"actkuldesmodja", "Külön- és különleges szolgáltatások", 0, PD, 0, "TfrmSzolgKodTablak", N},
        {"ActLevelmeret", "Levél méretek", 0, PD, 0, "TfrmSzolgKodTablak", N},
        {"ActPostautalvany", "Postautalvány díjai", 0, PD, 0, "TfrmSzolgKodTablak", N},
        {"Actgyorsutalvany", "Gyors utalvány díja", 0, PD, 0, "TfrmSzolgKodTablak", N},
        {"actpostacsomag", "Postacsomag díja", 0, PD, 0, "TfrmSzolgKodTablak", N},
        {"Actegyebdij", "Egyéb díjak", 0, PD, 0, "TfrmSzolgKodTablak", N},
        {"Acterteknyilvantart", "Értéknyilvántartás díja", 0, PD, 0, "TfrmSzolgKodTablak", N},
        {"Actfajtaszolgaltaskapcsolat",
         "Az egyes küldeményfajtáknál használható külön- és különleges szolgáltatások kódjai", 0, P, 0,
         "Tfrmfajtaszolgaltaskapcsolat", N},
        {"Actegyutesszolg", "Szolgáltatások együttes használata ", 0, P, 0, "TfrmSzolgaltataskapcsolat", N},
        {"Actorszogviszonylatkod", "Ország viszonylag kód beállítása", 0, P, 0, "TfrmOrszagviszonylag", N},
        {"ActKuldemenyadathordozoja", "Küldemény adathordozója", 0, P, 0, "TfrmKuldemenyadathordozotipus", N},
        {"actSzervEgyseg", "Szervezeti egységek", 0, "", 0, "TfrmSzervEgyseg", N},
        {"Actprinterbeallit", "Nyomtató beállítása", 0, T, 0, "QPrintDialog", N},
        {"aHivatalAdatok", "Hivatal adatai...", 0, T, 0, "TfrmIntezmenyPostaiAdtok", N},
        {"ActIktatasdatuma", "Iktatás dátuma", 0, T, 9, "TfrmIktatasdatuma", N},
        {"actbejovolevelek", "Bejövő levelek", 0, "Postázás", 6, "TfrmIktPostazas", E::E},
        {"Actkimenolevelek", "Kimenő levelek", 0, "Postázás", 7, "TfrmLevelkuldes", E::F},
        {"Actbelsolevelezes", "Belső levelezés", 0, "Postázás", 8, "TfrmBelsolevelezes", N},
        {"actFoszamos", "Főszámos iktatás", 0, "Iktatás", 4, "TfrmFoszamosIktatas", E::A},
        {"actGyujtos", "Gyűjtőszámos iktatás", 0, "Iktatás", 5, "TfrmGyujtoszamosIktatas", E::B},
        {"Fszmosiktats1", "Iktatás", 0, "Iktatás", 0, "TfrmFoszamosIktatas", E::A},
        {"Actselejtezes", "Selejtezés", 0, "Egyéb munkafolyamatok", 0, "TfrmSelejtezes", N},
        {"ActKolcsonzes", "Kölcsönzött iratok", 0, "Egyéb munkafolyamatok", 0, "TfrmKolcsonzesitetelek", E::G},
        {"ActLeveltarozas", "Levéltározás", 0, "Egyéb munkafolyamatok", 0, "TfrmLeveltar", N},
        {"actStatisztika", "Statisztika", 0, St, 0, "TfrmIktStatisztika", N},
        {"-", "", 0, St, 0, "", N},
        {"ActAdatlapokkarbantartasa", "\"A\" Adatlapok karbantartása", 0, St, 0, "TfrmAadatlapkarbantartasaagazat", N},
        {"-", "", 0, St, 0, "", N},
        {"ActStasztikaimezok", "Statisztikai mezők beállítása", 0, St, 0, "TfrmStatisztikaimezok", N},
        {"ActStatisztikaexcel", "Statisztikához szükséges excel fájl beállítása", 0, St, 0, "TfrmStatexcelfajl", N},
        {"actKimutatas", "Kimutatások", 0, "Listák", 0, "TfrmKimutatasok", N},
        {"ActUgyiratokagazastobontasban", "Irattári tételek", 0, "Listák", 0, "TfrmUgyiratagazatifelbontasban", N},
        {"-", "", 0, Ad, 0, "", N},
        {"Actfoszamallapota", "Főszám állapotai", 11043, Ad, 0, "Tfrmfoszamallapot", N},
        {"ActAlszamallapota", "Alszám állapotai", 11044, Ad, 0, "TfrmAlszamallapota", N},
        {"ActSelejtezesallapotai", "Selejtezés állapotai", 11045, Ad, 0, "TfrmSelejtezesallapotai", N},
        {"ActLeveltarallapota", "Levéltározás állapotai", 11046, Ad, 0, "TfrmLeveltarallapotai", N},
        {"-", "", 0, Ad, 0, "", N},
        {"alogtabla", "Eseménynapló...", 11033, Ad, 0, "TfrmIktatoAdmlog", N},
        {"actScriptRun", "SQL script futtatás", 11051, Ad, 0, "TfrmScriptRun", N},
        {"ActIktatasLog", "Iktató rendszer napló adatainak a kezelése", 11033, Ad, 0, "TFrmIktatologkezeles", N},
        {"Actbeosztas", "Beosztás", 0, Ad, 0, "TfrmKodTablak", N},
        {"aIntAktivalas", "Intézményi iktató aktiválás", 11052, Ad, 0, "", N},
        {"-", "", 0, Ad, 0, "", N},
        {"Actevkezdes", "Évkezdés", 11054, Ad, 0, "TFrmEvkezdes", N},
        {"actEvzaras", "Évzárás", 0, Ad, 0, "TfrmIktatoEvzaras", N},
        {"HelpAbout1", "Névjegy...", 0, "Súgó", 0, "TfrmAboutBox", N},
        {"aLogView", "Logfájl megtekintés", 0, "Súgó", 0, "TfrmLogView", N},
    };
    const TavrinActionTable table = tavrinActionTable();
    // The sizes are compared first and fatally, since the loop indexes expected by the table's
    // positions and would run past its end if the table were the longer one.
    ASSERT_EQ(table.size(), static_cast<qsizetype>(std::size(expected)));
    for (qsizetype i = 0; i < table.size(); ++i) {
        const TavrinAction &a = table[i];
        const Row &e = expected[i];
        SCOPED_TRACE(e.name);
        EXPECT_EQ(a.name, str(e.name));
        EXPECT_EQ(a.caption, str(e.caption));
        EXPECT_EQ(a.right, e.right);
        EXPECT_EQ(a.menu, str(e.menu));
        EXPECT_EQ(a.toolBar, e.toolBar);
        EXPECT_EQ(a.target, str(e.target));
        EXPECT_EQ(a.elofeltetel, e.check);
        // aLogView is the one entry that may have several windows open at a time. The comparison
        // covers the separators as well, so they have to be marked oneWindow like the rest.
        EXPECT_EQ(a.oneWindow, a.name != str("aLogView"));
        // Holds in both directions: an entry of this category belongs in the data-sheet rows menu,
        // and an entry of that menu has to carry the category.
        EXPECT_EQ(a.category == AdatlapSorokCategory, str(e.menu) == str(A));
    }

    // Menu texts, hints and further arguments of the entries.
    const auto row = [&](const char *name) {
        // An unknown name gives a default action, so a renamed entry fails in the comparisons
        // below with its name in the message and does not end the test.
        for (const TavrinAction &a : table)
            if (a.name == str(name))
                return a;
        return TavrinAction();
    };
    // menuCaption is the wording in the menu where it differs from the caption: ActIktatasdatuma
    // is captioned Iktatás dátuma in the table but reads Feldolgozás dátuma in the menu. The
    // window test finds both wordings on the same entry.
    for (const auto &[name, menuText] :
         {std::pair{"aHivatalAdatok", "Hivatal adatai"}, std::pair{"ActIktatasdatuma", "Feldolgozás dátuma"},
          std::pair{"actStatisztika", "Statisztikai adatok exportálása"}, std::pair{"ActKolcsonzes", "Kölcsönzés"}})
        EXPECT_EQ(row(name).menuCaption, str(menuText)) << name;
    for (const auto &[name, hint] :
         {std::pair{"actUgyfel", "Ügyfelek"}, std::pair{"actJogiSzemely", "Jogi Személyek"},
          std::pair{"aHivatalAdatok", "A hivatal elérhetőségei, adatai"},
          std::pair{"ActIktatasdatuma", "Iktatás dátumának a beállítása"}, std::pair{"Fszmosiktats1", "Iktatás"},
          std::pair{"alogtabla", "Eseménynapló karbantartása"}, std::pair{"actEvzaras", "Évzárás"},
          std::pair{"ActUgyiratokagazastobontasban", "Irattári tételszerinti bontásban a főszámok"}})
        EXPECT_EQ(row(name).hint, str(hint)) << name;
    EXPECT_TRUE(row("Fszmosiktats1").topLevel);
    // The further arguments are kept as text and compared as such. Acterteknyilvantart, for
    // instance, carries 1 and IKTErtektartdij, the form type and the table that the postal test
    // finds in the opened editor.
    for (const auto &[name, args] :
         {std::pair{"ActEljarasJellege", "IktEljarasJellege"}, std::pair{"ActALDontessora", "IKTDontessorsa"},
          std::pair{"Actfajok", "1, IKTFajok"}, std::pair{"Acterteknyilvantart", "1, IKTErtektartdij"},
          std::pair{"Actiratminta", "1"}, std::pair{"Actiratminatadatlap", "2"}, std::pair{"Actiratmintaeloadoiv", "3"},
          std::pair{"Actiratmintaevzaras", "4"}, std::pair{"Actiratmintaboritek", "5"},
          std::pair{"Actbeosztas", "0, AdmUserBeosztas"}, std::pair{"actFoszamos", "IktatasEve"}})
        EXPECT_EQ(row(name).args, str(args)) << name;

    // Wired so far: the windows that exist.
    QStringList wired;
    // An entry is available when it has something to open. Separators are not, so they drop out of
    // the list, while aIntAktivalas is in it although its target is empty. The names are compared
    // in table order; an entry that lost its opener would go missing here, and the window would
    // hide it from its menus.
    for (const TavrinAction &a : table)
        if (a.available())
            wired << a.name;
    EXPECT_EQ(wired,
              (QStringList{str("actUgyfel"),
                           str("actJogiSzemely"),
                           str("aProperty"),
                           str("actOrszagok"),
                           str("actTelepulesek"),
                           str("actUtcak"),
                           str("actIktatokonyv"),
                           str("ActSzervezetistr"),
                           str("actAgazatok"),
                           str("actUgytipus"),
                           str("actIrattariJel"),
                           str("ActIratarijelekkozos"),
                           str("ActIratariterv"),
                           str("ActSelejtkod"),
                           str("ActLevtarikod"),
                           str("Actiratarijelekbeseorolasa"),
                           str("Actirattarijelekozosparositasa"),
                           str("actUgyirathelye"),
                           str("actElintezesiIdo"),
                           str("ActEljarasJellege"),
                           str("ActIAHatHozoSzerv"),
                           str("ActIAHatTartalma"),
                           str("ActALUgyintIdotartamA"),
                           str("ActALSajatHataskorA"),
                           str("ActALUjraDontA"),
                           str("ActALMeltDontA"),
                           str("ActAL1FokHatfelulvizsgA"),
                           str("ActALDontessora"),
                           str("Actamenetiirattar"),
                           str("actSablonFoszam"),
                           str("actSablonAlszam"),
                           str("actGyujtoszamok"),
                           str("actEloado"),
                           str("Actiratminta"),
                           str("Actiramintakategoria"),
                           str("Actiratminatadatlap"),
                           str("Actiratmintaeloadoiv"),
                           str("Actiratmintaevzaras"),
                           str("Actiratmintaboritek"),
                           str("Actkolcsonzesikonyvek"),
                           str("Acterkeztetokonyvek"),
                           str("ActFeladoKonyv"),
                           str("Actfajok"),
                           str("actkuldesmodja"),
                           str("ActLevelmeret"),
                           str("ActPostautalvany"),
                           str("Actgyorsutalvany"),
                           str("actpostacsomag"),
                           str("Actegyebdij"),
                           str("Acterteknyilvantart"),
                           str("Actfajtaszolgaltaskapcsolat"),
                           str("Actegyutesszolg"),
                           str("Actorszogviszonylatkod"),
                           str("ActKuldemenyadathordozoja"),
                           str("actSzervEgyseg"),
                           str("Actprinterbeallit"),
                           str("aHivatalAdatok"),
                           str("ActIktatasdatuma"),
                           str("actbejovolevelek"),
                           str("Actkimenolevelek"),
                           str("Actbelsolevelezes"),
                           str("actFoszamos"),
                           str("actGyujtos"),
                           str("Fszmosiktats1"),
                           str("Actselejtezes"),
                           str("ActKolcsonzes"),
                           str("ActLeveltarozas"),
                           str("actStatisztika"),
                           str("ActAdatlapokkarbantartasa"),
                           str("ActStasztikaimezok"),
                           str("ActStatisztikaexcel"),
                           str("actKimutatas"),
                           str("ActUgyiratokagazastobontasban"),
                           str("Actfoszamallapota"),
                           str("ActAlszamallapota"),
                           str("ActSelejtezesallapotai"),
                           str("ActLeveltarallapota"),
                           str("alogtabla"),
                           str("actScriptRun"),
                           str("ActIktatasLog"),
                           str("Actbeosztas"),
                           str("aIntAktivalas"),
                           str("Actevkezdes"),
                           str("actEvzaras"),
                           str("HelpAbout1"),
                           str("aLogView")}));
}

// Looks at the window right after creation, unshown, signed in as the administrator and without a
// parameter row for the mode. It checks what the action table and the form's own entries make
// together: the order in the menus, what is visible of it, the tool bars and the processing date.
TEST_P(MainTavrinTest, DesignMenusToolBarsStatusPanelsAndTheProcessingDate)
{
    auto w = create();
    ASSERT_FALSE(w->Terminated());
    EXPECT_EQ(w->windowTitle(), str("Iktatás"));
    EXPECT_EQ(w->HelpContext, 11900);
    EXPECT_TRUE(w->windowState() & Qt::WindowMaximized);

    QStringList top;
    // actions() lists hidden actions too, so Szerkesztés and Alkalmazás are in the list although
    // they are found hidden further down. Iktatás stands in it twice: as the menu and as
    // Fszmosiktats1, the entry marked topLevel that has the same caption.
    for (const QAction *a : w->MainMenu1->actions())
        top << a->text();
    EXPECT_EQ(top,
              (QStringList{str("Törzsadatok"), str("Postázás"), str("Iktatás"), str("Iktatás"),
                           str("Egyéb munkafolyamatok"), str("Statisztika"), str("Listák"), str("Szerkesztés"),
                           str("Adminisztráció"), str("Nézet"), str("Alkalmazás"), str("Ablak"), str("Súgó")}));
    // entryNames gives object names, with hidden entries and separators, so this is the complete
    // order. The table's entries come in table order, and a submenu stands where its first entry
    // occurs in the table: mCimek at actOrszagok, mIrattariTetelek at actIrattariJel. The closing
    // and exit entries at the end are not in the table; they are the form's own.
    EXPECT_EQ(entryNames(w->mTorzsadat),
              (QStringList{"actUgyfel",
                           "actJogiSzemely",
                           S,
                           "mCimek",
                           S,
                           "actIktatokonyv",
                           "ActSzervezetistr",
                           "actAgazatok",
                           "actUgytipus",
                           "mIrattariTetelek",
                           "actUgyirathelye",
                           "actElintezesiIdo",
                           "Aadatlapsorok1",
                           "Actamenetiirattar",
                           "actSablonFoszam",
                           "actSablonAlszam",
                           "actGyujtoszamok",
                           "actEloado",
                           "mIratmintaKezelese",
                           "Actkolcsonzesikonyvek",
                           S,
                           "Acterkeztetokonyvek",
                           "ActFeladoKonyv",
                           "mPostaiTorzsadatok",
                           "Actprinterbeallit",
                           "aHivatalAdatok",
                           "ActIktatasdatuma",
                           S,
                           "aProperty",
                           S,
                           "FileClose1",
                           "FileCloseAll1",
                           S,
                           "FileExit1"}));
    // Actiratmintaevzaras is missing here although its window is wired: the table gives it no
    // menu, so it can be triggered through entry() but not chosen in this submenu.
    EXPECT_EQ(
        entryNames(w->menu(str("Törzsadatok/Iratminta kezelése"))),
        (QStringList{"mFoszamosIktatashoz", "Actiratminatadatlap", "Actiratmintaeloadoiv", "Actiratmintaboritek"}));
    EXPECT_EQ(entryNames(w->menu(str("Törzsadatok/Iratminta kezelése/Főszámos iktatáshoz"))),
              (QStringList{"Actiratminta", S, "Actiramintakategoria"}));
    EXPECT_EQ(entryNames(w->menu(str("Törzsadatok/A adatlap sorok"))),
              (QStringList{"ActEljarasJellege", "ActIAHatHozoSzerv", "ActIAHatTartalma", "ActALUgyintIdotartamA",
                           "ActALSajatHataskorA", "ActALUjraDontA", "ActALMeltDontA", "ActAL1FokHatfelulvizsgA",
                           "ActALDontessora"}));
    EXPECT_EQ(
        entryNames(w->menu(str("Törzsadatok/Postai törzsadatok"))),
        (QStringList{"mPostaiDijak", "Actfajtaszolgaltaskapcsolat", "Actegyutesszolg", "Actorszogviszonylatkod",
                     "ActKuldemenyadathordozoja"}));
    // Other entries may stand before the registry's in this menu, so the comparison starts at the
    // separator in front of Actfoszamallapota. indexOf gives -1 for a missing entry, and 0 would
    // leave no separator before it; the assertion rules out both before first - 1 is used.
    const QStringList admin = entryNames(w->mAdministration);
    const qsizetype first = admin.indexOf(str("Actfoszamallapota"));
    ASSERT_GT(first, 0);
    EXPECT_EQ(admin.mid(first - 1),
              (QStringList{S, "Actfoszamallapota", "ActAlszamallapota", "ActSelejtezesallapotai", "ActLeveltarallapota",
                           S, "alogtabla", "actScriptRun", "ActIktatasLog", "Actbeosztas", "aIntAktivalas", S,
                           "Actevkezdes", "actEvzaras"}));
    EXPECT_EQ(entryNames(w->mSugo).last(), str("aLogView"));

    // What shows: the wired entries (the administrator holds the registry's rights).
    EXPECT_EQ(visibleEntries(w->mTorzsadat),
              (QStringList{str("Ügyfelek"), str("Jogi személyek"), str("Címek"), str("Iktatókönyv - sávok"),
                           str("Szervezeti egységek"), str("Ágazatok"), str("Ügytípus"), str("Irattári tételek"),
                           str("Ügyirat helye"), str("Elintézési idő"), str("A adatlap sorok"), str("Átmeneti irattárak"),
                           str("Főszám sablonok"),
                           str("Alszám sablonok"), str("Gyűjtőszámok"), str("Dolgozók"), str("Iratminta kezelése"),
                           str("Kölcsönzési könyvek"), str("Érkeztető könyvek"), str("Feladókönyv"),
                           str("Postai törzsadatok"), str("Nyomtató beállítása"), str("Hivatal adatai"),
                           str("Feldolgozás dátuma"),
                           str("Beállítások"), str("Bezár"), str("Mindent bezár"), str("Kilépés")}));
    // In a submenu, too, the comparison is by the texts a user reads and not by object names, with
    // hidden entries left out; the complete order by name was checked above.
    EXPECT_EQ(visibleEntries(w->menu(str("Törzsadatok/Címek"))),
              (QStringList{str("Ország"), str("Település"), str("Közterület")}));
    EXPECT_EQ(visibleEntries(w->menu(str("Postázás"))),
              (QStringList{str("Bejövő levelek"), str("Kimenő levelek"), str("Belső levelezés")}));
    for (const char *hidden :
         {"Fszmosiktats1"})
        EXPECT_FALSE(w->entry(str(hidden))->isVisible()) << hidden;
    // The statistics menu shows once its definitions and data-sheet windows are wired.
    EXPECT_TRUE(w->entry(str("Statiszikai1"))->isVisible());
    EXPECT_EQ(visibleEntries(w->menu(str("Listák"))), (QStringList{str("Kimutatások"), str("Irattári tételek")}));
    EXPECT_EQ(visibleEntries(w->menu(str("Egyéb munkafolyamatok"))),
              (QStringList{str("Selejtezés"), str("Kölcsönzés"), str("Levéltározás")}));
    EXPECT_EQ(visibleEntries(w->menu(str("Iktatás"))),
              (QStringList{str("Főszámos iktatás"), str("Gyűjtőszámos iktatás")}));
    // These two menus are part of the menu bar's list checked above, so it is their visibility and
    // not their presence that is asked here.
    EXPECT_FALSE(w->mSzerkesztes->menuAction()->isVisible());
    EXPECT_FALSE(w->mAlkalmazas->menuAction()->isVisible());

    // The order follows the table's toolBar numbers and not its rows: actFoszamos has 4 and
    // actbejovolevelek 6, so the registration entry comes first although its row stands later. The
    // numbers run from 1 for actUgyfel to 9 for ActIktatasdatuma; an entry with 0 is not on the
    // bar.
    EXPECT_EQ(entryNames(w->ToolBar1),
              (QStringList{"actUgyfel", "actJogiSzemely", "aProperty", "actFoszamos", "actGyujtos", "actbejovolevelek",
                           "Actkimenolevelek", "Actbelsolevelezes", "ActIktatasdatuma"}));
    // isVisibleTo, because the window has not been shown: isVisible would be false for a child of
    // a hidden window whatever its own state.
    EXPECT_TRUE(w->ToolBar1->isVisibleTo(w.get()));
    // One action with two wordings: iconText, which a tool button shows, keeps the caption, while
    // the menu checked above reads Feldolgozás dátuma.
    EXPECT_EQ(w->entry(str("ActIktatasdatuma"))->iconText(), str("Iktatás dátuma"));
    EXPECT_EQ(w->entry(str("ActIktatasdatuma"))->toolTip(), str("Iktatás dátumának a beállítása"));
    EXPECT_TRUE(w->ToolBar3->isVisibleTo(w.get()));
    EXPECT_EQ(w->LBFeldolgozasDatum->text(), str(" Feldolgozás dátuma: "));
    EXPECT_EQ(w->LBFeldolgozasDatum->font().pixelSize(), 16);
    EXPECT_FALSE(w->Button1->isVisibleTo(w.get()));
    EXPECT_EQ(w->aDoc->toolTip(), str("dokumentumok\\Iktatás.doc"));

    // The processing date: today, in panel 3 of four.
    ASSERT_EQ(w->StatusPanels.size(), 4);
    EXPECT_EQ(w->StatusPanels[3]->text(), str(" Feldolgozás dátuma: 2026.03.12"));
    // The same date seen from several sides: the clock gives 2026-03-12, the picker and
    // GetIktatasDatuma hold it, and IktatasEve gives its year. The shared context has to hold that
    // year as well, because it is read there without the main window, as the opener in the next
    // test does.
    EXPECT_EQ(w->PickerIktatasdatuma->Value().toDate(), QDate(2026, 3, 12));
    EXPECT_EQ(w->GetIktatasDatuma(), QDate(2026, 3, 12));
    EXPECT_EQ(w->IktatasEve(), 2026);
    EXPECT_EQ(tavrinContext().IktatasEve(), 2026);
    // No parameter row was written, and without one the institutional mode is off, in the window
    // and in the shared context alike.
    EXPECT_FALSE(w->IntezmenyiIktato());
    EXPECT_FALSE(tavrinContext().IntezmenyiIktato());
}

// Changes the processing date by the tool bar's picker and by the dialog and runs the same checks
// after each change, which holds both ways to the same result. Two openers are replaced:
// actFoszamos records that it was reached, actAgazatok records the year the context has at that
// moment.
TEST_P(MainTavrinTest, ThePickerAndTheDialogChangeDatePanelYearCaptionsAndChecksAlike)
{
    // Both lists are declared before the window, because the openers in its table hold references
    // to them and the window therefore has to be destroyed first.
    QStringList opened;
    QList<int> evek;
    TavrinActionTable table = tavrinActionTable();
    for (TavrinAction &a : table) {
        if (a.name == str("actFoszamos"))
            a.open = [&](TfrmMainTavrin &) { opened << str("actFoszamos"); };
        if (a.name == str("actAgazatok"))
            a.open = [&](TfrmMainTavrin &) { evek << tavrinContext().IktatasEve(); };
    }
    auto w = create(table);
    ASSERT_FALSE(w->Terminated());
    w->Show();
    // Answers for one field and puts the year into the text, so the caption tells which year the
    // window asked for. For the other fields the answer is empty.
    w->SetAdatlapSorLookup([](const QString &field, int ev) {
        return field == str("EljarasJellege") ? str("Ügy fajtája %1").arg(ev) : QString();
    });
    // A year-bound window takes the year it opens with.
    w->entry(str("actAgazatok"))->trigger();
    ASSERT_EQ(evek, QList<int>{2026});

    // What a date change has to reach: the panel, the window's year, the shared context, the
    // caption and hint of a data-sheet row, and the precondition check. For 2025-12-31 the caption
    // becomes Ügy fajtája 2025. No book exists in this database, so actFoszamos stops at the
    // message for that year and its opener is not reached.
    const auto checkYear = [&](int ev, const QString &panel) {
        EXPECT_EQ(w->StatusPanels[3]->text(), panel);
        EXPECT_EQ(w->IktatasEve(), ev);
        EXPECT_EQ(tavrinContext().IktatasEve(), ev);
        EXPECT_EQ(w->entry(str("ActEljarasJellege"))->text(), str("Ügy fajtája %1").arg(ev));
        EXPECT_EQ(w->entry(str("ActEljarasJellege"))->toolTip(), str("Ügy fajtája %1").arg(ev));
        ScriptedMessageBoxes boxes;
        w->entry(str("actFoszamos"))->trigger();
        EXPECT_EQ(shownTexts(boxes), QStringList{IktElofeltetelek::M1(ev)});
        EXPECT_TRUE(opened.isEmpty());
    };

    // The tool bar: the picker's committed value.
    ASSERT_TRUE(typeDay(w->PickerIktatasdatuma, QDate(2025, 12, 31)));
    checkYear(2025, str(" Feldolgozás dátuma: 2025.12.31"));
    // The date change alone opens nothing: the branches were opened with 2026 and are not opened
    // again, so the list still has one year.
    EXPECT_EQ(evek, QList<int>{2026});
    // Emptied, the picker takes the processing date back.
    w->PickerIktatasdatuma->setFocus();
    // The value that comes back is the last one committed, 2025-12-31, and not the clock's
    // 2026-03-12.
    QTest::keyClick(w->PickerIktatasdatuma, Qt::Key_Delete);
    EXPECT_EQ(w->PickerIktatasdatuma->Value().toDate(), QDate(2025, 12, 31));
    ASSERT_TRUE(typeDay(w->PickerIktatasdatuma, QDate(2026, 3, 12)));
    checkYear(2026, str(" Feldolgozás dátuma: 2026.03.12"));

    // The dialog: OK takes its date, Cancel keeps the one there is.
    whenModalShown<TfrmIktatasdatuma>([](TfrmIktatasdatuma &f) {
        // The handler is set up before the trigger, since trigger() does not return until the
        // modal dialog has closed. The dialog starts on the date that the picker has just set,
        // which ties the two ways together.
        EXPECT_EQ(f.NDTPiktatasdatuma->Value().toDate(), QDate(2026, 3, 12));
        ASSERT_TRUE(typeDay(f.NDTPiktatasdatuma, QDate(2025, 12, 31)));
        f.btnOk->click();
    });
    w->entry(str("ActIktatasdatuma"))->trigger();
    checkYear(2025, str(" Feldolgozás dátuma: 2025.12.31"));
    EXPECT_EQ(w->PickerIktatasdatuma->Value().toDate(), QDate(2025, 12, 31));
    // Another valid date is typed before the cancel, so a window that took the typed value anyway
    // would show 2024 in the checks below.
    whenModalShown<TfrmIktatasdatuma>([](TfrmIktatasdatuma &f) {
        ASSERT_TRUE(typeDay(f.NDTPiktatasdatuma, QDate(2024, 1, 1)));
        f.btnMegse->click();
    });
    w->entry(str("ActIktatasdatuma"))->trigger();
    checkYear(2025, str(" Feldolgozás dátuma: 2025.12.31"));
    // Opened again, the entry meets the new year in the context, so the recorded years are 2026
    // and then 2025.
    w->entry(str("actAgazatok"))->trigger();
    EXPECT_EQ(evek, (QList<int>{2026, 2025}));
}

TEST_P(MainTavrinTest, ASmallWorkAreaHidesTheToolBars)
{
    // The tool bars stay when the work area is wider than 800 or higher than 600. At 800x600 they
    // are hidden, one pixel more in either direction shows them, and 801x590 shows them although
    // it is lower than 600.
    const std::pair<QSize, bool> cases[] = {
        {QSize(790, 600), false}, {QSize(800, 600), false}, {QSize(801, 590), true},
        {QSize(800, 601), true},  {QSize(801, 600), true},
    };
    for (const auto &[area, shown] : cases) {
        SCOPED_TRACE(testing::Message() << area.width() << "x" << area.height());
        // The tool bars' own setting (written by the window before) is on.
        SettingsKey::program(str("Iktatás")).writeBool(ProgramSettingsSection, str("ToolBar"), true);
        // Set before create(), as the window decides about its tool bars while it is made. The
        // window of the round before is gone by then, because w ends with the loop body; were it
        // still there, the new one would be refused as a second copy.
        TfrmMainTavrinTeszt::terulet = area;
        auto w = create();
        ASSERT_FALSE(w->Terminated());
        EXPECT_EQ(w->CoolBar1->isVisibleTo(w.get()), shown);
        // The tick of aViewToolbar has to agree with what is seen, or the menu would contradict
        // the window.
        EXPECT_EQ(w->aViewToolbar->isChecked(), shown);
    }
}

// Makes a window for each stored parameter value and compares what the two modes show. The mode
// comes on for the integer 1 and for no other value tried: a missing row, 0, 2, 5 and a text leave
// it off.
TEST_P(MainTavrinTest, OnlyIntezmenyiIktatoOfOneIsTheInstitutionalMode)
{
    QStringList opened;
    // With something to open behind each entry, the visibility checked below depends on the mode
    // and the rights and not on which windows are wired.
    const TavrinActionTable table = everyEntryWired(&opened);
    programIdentity().SelectedOffice.CaptionName = str("Nagyváros");
    // Entries and menus that the institutional mode hides. The loop looks at them in both modes,
    // so each also has to be visible while the mode is off; a list checked in one mode alone would
    // miss an entry that is hidden for another reason.
    const QStringList onkormanyzati = {str("ActIratarijelekkozos"),
                                       str("ActIratariterv"),
                                       str("ActLevtarikod"),
                                       str("Actiratarijelekbeseorolasa"),
                                       str("Actirattarijelekozosparositasa"),
                                       str("Aadatlapsorok1"),
                                       str("actGyujtoszamok"),
                                       str("Actiratminatadatlap"),
                                       str("Statiszikai1"),
                                       str("Actbelsolevelezes"),
                                       str("ActLeveltarozas"),
                                       str("mnIktatas")};
    struct Case {
        const char *name;
        QVariant value; // none: no row
        bool intezmenyi;
    };
    const Case cases[] = {
        {"missing", QVariant(), false}, {"0", 0, false}, {"5", 5, false}, {"2", 2, false},
        {"text", str("egy"), false},    {"1", 1, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared in each round, so that the row of the round before cannot answer for this one;
        // the missing case goes on from here without a row.
        exec(str("DELETE FROM DBParams WHERE ParamName = 'IntezmenyiIktato'"));
        if (c.value.isValid())
            exec(str("INSERT INTO DBParams (ParamName, ParamInt) VALUES ('IntezmenyiIktato', ?)"), {c.value});
        auto w = create(table);
        ASSERT_FALSE(w->Terminated());
        EXPECT_EQ(w->IntezmenyiIktato(), c.intezmenyi);
        EXPECT_EQ(tavrinContext().IntezmenyiIktato(), c.intezmenyi);
        for (const QString &name : onkormanyzati)
            EXPECT_EQ(w->entry(name)->isVisible(), !c.intezmenyi) << name.toStdString();
        // Runs opposite to the list above: Fszmosiktats1 appears in the institutional mode, where
        // the menu mnIktatas is hidden, so there is one way to the registration in either mode.
        EXPECT_EQ(w->entry(str("Fszmosiktats1"))->isVisible(), c.intezmenyi);
        EXPECT_EQ(w->entry(str("aHivatalAdatok"))->text(),
                  c.intezmenyi ? str("Intézmény adatai") : str("Hivatal adatai"));
        // The title joins the CaptionName set above with the name of the mode, so the value 1
        // gives Intézmény after the office's name and the other cases give Önkormányzat.
        EXPECT_EQ(w->windowTitle(),
                  c.intezmenyi ? str("Iktatás - [Nagyváros, Intézmény]") : str("Iktatás - [Nagyváros, Önkormányzat]"));
        // The rights still hold: the plan needs its right (held here).
        EXPECT_EQ(w->entry(str("actIrattariJel"))->isVisible(), true);
    }
}

// A data-sheet caption of up to 20 characters is shown whole; a longer one is cut to its first 20
// with three dots after them, and the hint keeps the full wording. The captions have 20, 21 and 27
// characters, so the limit is met exactly, passed by one and passed clearly.
TEST_P(MainTavrinTest, DataSheetCaptionsAreCutAfterTwentyCharacters)
{
    QStringList opened;
    auto w = create(everyEntryWired(&opened));
    ASSERT_FALSE(w->Terminated());
    const std::map<QString, QString> captions = {
        {str("EljarasJellege"), str("Húsz betű hosszú cím")}, // 20
        {str("IAHatHozoSzerv"), str("Huszonegy betűből áll")}, // 21
        {str("IAHatTartalma"), str("Huszonhét betűs döntés címe")}, // 27
    };
    // Checks the test's own data: a caption edited to another length would no longer stand at the
    // limit, and the comparisons below would then prove less than they seem to.
    for (const auto &[field, caption] : captions)
        ASSERT_EQ(caption.size(), field == str("EljarasJellege") ? 20 : field == str("IAHatHozoSzerv") ? 21 : 27);
    w->SetAdatlapSorLookup([&](const QString &field, int) {
        const auto it = captions.find(field);
        return it == captions.end() ? QString() : it->second;
    });
    // The whole action list is passed, not just the data-sheet rows. A field missing from the map
    // is answered with an empty text, for which the entry takes its shipped title, as
    // ActALDontessora shows below.
    w->SetAdatlapActionCaptions(w->ActionList1->actions());
    const std::tuple<const char *, QString, QString> expected[] = {
        {"ActEljarasJellege", str("Húsz betű hosszú cím"), str("Húsz betű hosszú cím")},
        {"ActIAHatHozoSzerv", str("Huszonegy betűből ál..."), str("Huszonegy betűből áll")},
        {"ActIAHatTartalma", str("Huszonhét betűs dönt..."), str("Huszonhét betűs döntés címe")},
        {"ActALDontessora", str("11. A döntés:"), str("11. A döntés:")}, // the shipped title
    };
    for (const auto &[name, text, hint] : expected) {
        SCOPED_TRACE(name);
        // The text may be cut and the hint may not, so they are compared separately:
        // ActIAHatHozoSzerv loses the last letter of its 21 in the text and keeps it in the hint.
        EXPECT_EQ(w->entry(str(name))->text(), text);
        EXPECT_EQ(w->entry(str(name))->toolTip(), hint);
    }
}

// The captions come from the year's data-sheet rows; a year without its row takes the earliest
// year's: the titles shipped for 2000.
TEST_P(MainTavrinOnBothEnginesTest, DataSheetCaptionsFollowTheProcessingYearsRows)
{
    for (const auto &[field, caption, ev] : {std::tuple{"IFEljarasJellege", "Húsz betű hosszú cím", 2026},
                                             std::tuple{"IFEljarasJellege", "Az ügy fajtája tavaly", 2025},
                                             std::tuple{"IAHatTartalma", "Huszonhét betűs döntés címe", 2024},
                                             std::tuple{"IAHatTartalma", "Döntés formája 2025", 2025}})
        exec(str("INSERT INTO IKTAAdatlapsorok (fieldname, Megnevezes, IFEv) VALUES (?, ?, ?)"),
             {str(field), str(caption), ev});
    // The rows leave different gaps: IFEljarasJellege has captions for 2026 and 2025,
    // IAHatTartalma for 2024 and 2025 but none for 2026, the year the window starts with.
    // ActALDontessora gets no row at all from the test.
    auto w = create();
    ASSERT_FALSE(w->Terminated());
    QAction *fajta = w->entry(str("ActEljarasJellege"));
    QAction *forma = w->entry(str("ActIAHatTartalma"));
    QAction *dontes = w->entry(str("ActALDontessora"));
    EXPECT_EQ(fajta->text(), str("Húsz betű hosszú cím"));
    EXPECT_EQ(fajta->toolTip(), str("Húsz betű hosszú cím"));
    // 2026 has no row for this field. The captions of 2024 and 2025 are not taken although they
    // are nearer, because the earliest year counts, and that is the shipped one for 2000.
    EXPECT_EQ(forma->text(), str("4. Döntés formája:"));
    EXPECT_EQ(forma->toolTip(), str("4. Döntés formája:"));
    EXPECT_EQ(dontes->text(), str("11. A döntés:"));
    EXPECT_EQ(dontes->toolTip(), str("11. A döntés:"));

    // 2025 has a row for both fields, so both entries change with the date and no new window is
    // needed. The first caption has 21 characters and is cut after 20; the second has 19 and stays
    // whole.
    w->SetIktatasDatuma(QDate(2025, 12, 31));
    EXPECT_EQ(fajta->text(), str("Az ügy fajtája taval..."));
    EXPECT_EQ(fajta->toolTip(), str("Az ügy fajtája tavaly"));
    EXPECT_EQ(forma->text(), str("Döntés formája 2025"));
}

// Walks through the setting up of a year: nothing, then a book with its band and unit, then a case
// type. After each step the same entry gets one stage further. The openers of the set-up windows
// are replaced as well, so the recorded names tell which window the check turned to.
TEST_P(MainTavrinOnBothEnginesTest, TheWorkEntriesCheckTheYearsSetUpFirst)
{
    QStringList opened;
    TavrinActionTable table = tavrinActionTable();
    for (TavrinAction &a : table)
        if (a.name == str("actFoszamos") || a.name == str("actIktatokonyv") || a.name == str("actUgytipus")
            || a.name == str("actGyujtoszamok"))
            a.open = [&opened, name = a.name](TfrmMainTavrin &) { opened << name; };
    auto w = create(table);
    ASSERT_FALSE(w->Terminated());
    ScriptedMessageBoxes boxes;
    // No book: M1 with the year, the books window opens, the work window does not.
    w->entry(str("actFoszamos"))->trigger();
    EXPECT_EQ(shownTexts(boxes), QStringList{IktElofeltetelek::M1(2026)});
    EXPECT_EQ(boxes.shown().value(0).icon, MB_ICONASTERISK);
    EXPECT_EQ(opened, QStringList{str("actIktatokonyv")});

    // The ids are written as 1, which holds while these are the first unit and the first book of a
    // fresh database.
    exec(str("INSERT INTO IktSzervEgyseg (SzervNev) VALUES ('Hivatal')"));
    exec(str("INSERT INTO IktIktatoKonyv (IKNev, IKEv, SzervID) VALUES ('Általános', 2026, 1)"));
    exec(str("INSERT INTO IktSavok (SavMegnev, SavIktatoKonyv, SavAlsohatar, SzervEgysegID) VALUES ('S', 1, 1, 1)"));
    // Messages and recorded names are both emptied before each step, so the comparisons below see
    // what this one trigger caused.
    boxes.clear();
    opened.clear();
    w->entry(str("actFoszamos"))->trigger();
    EXPECT_EQ(shownTexts(boxes), QStringList{IktElofeltetelek::M3()});
    // With book, band and unit in place the check gets as far as the case types and opens their
    // entry. actFoszamos is still not in the list, so the work window is held back.
    EXPECT_EQ(opened, QStringList{str("actUgytipus")});

    // A check without a set-up window: the message only.
    boxes.clear();
    opened.clear();
    w->entry(str("actGyujtoszamok"))->trigger();
    // The book inserted above has no IKGyujtoFelsoHatar and so does not take collectives. The test
    // of the collectives' own window gives its book 500 there and gets in.
    EXPECT_EQ(shownTexts(boxes), QStringList{str("Hiba! Nincs iktatókönyv, amibe gyűjtőszámokat lehet rögzíteni!")});
    EXPECT_TRUE(opened.isEmpty());

    // Branch group, branch and case type go in the order in which they refer to each other. The
    // case type is what the last check missed; the other two are there for it to point to.
    exec(str("INSERT INTO IktAgazatCsoport (ACBetu, ACNev, Ev) VALUES ('A', 'Általános', 2026)"));
    exec(str("INSERT INTO IktAgazatok (AgazatCsoportID, AGAgazat, AGNev, ev) SELECT MAX(AgazatCsoportID), 'A1', "
             "'Szervezet', 2026 FROM IktAgazatCsoport"));
    exec(str("INSERT INTO IktUgyTipus (Megnevezes, IktAgazatID) SELECT 'Alapítás', MAX(IktAgazatID) FROM IktAgazatok"));
    boxes.clear();
    opened.clear();
    // The missing filing plan only warns.
    w->entry(str("actFoszamos"))->trigger();
    EXPECT_EQ(shownTexts(boxes),
              QStringList{str("A 2026. évre nincs még beállítva irattári terv! Kérem lépjen be a Törzsadatok/Irattári "
                              "tételek/Irattári terv készítése menüpontba !")});
    // Message and window come together this time: the warning does not hold the entry back, so its
    // own name is recorded and no set-up entry is.
    EXPECT_EQ(opened, QStringList{str("actFoszamos")});
}

// "Főszámos iktatás" (and "Iktatás" of the institutional registry) opens the registration window
// on the processing year once its preconditions hold; a second use brings it to the front.
TEST_P(MainTavrinOnBothEnginesTest, TheMainNumberEntriesOpenTheRegistrationWindow)
{
    // Book, band, unit and case type are there, which are the things the preconditions stop at.
    // The filing plan is still missing, so a warning can come up, which the message boxes of the
    // loop take.
    konyvSavEgyseg2026();
    exec(str("INSERT INTO IktAgazatCsoport (ACBetu, ACNev, Ev) VALUES ('A', 'Általános', 2026)"));
    exec(str("INSERT INTO IktAgazatok (AgazatCsoportID, AGAgazat, AGNev, ev) SELECT MAX(AgazatCsoportID), 'A1', "
             "'Szervezet', 2026 FROM IktAgazatCsoport"));
    exec(str("INSERT INTO IktUgyTipus (Megnevezes, IktAgazatID) SELECT 'Alapítás', MAX(IktAgazatID) FROM IktAgazatok"));
    for (const auto &[name, intezmenyi] : {std::pair{"Fszmosiktats1", true}, std::pair{"actFoszamos", false}}) {
        SCOPED_TRACE(name);
        // The mode row is deleted in each round and written again for the institutional one,
        // because the two entries exclude each other: Fszmosiktats1 is visible with the mode on,
        // actFoszamos with it off.
        exec(str("DELETE FROM DBParams WHERE ParamName = 'IntezmenyiIktato'"));
        if (intezmenyi)
            exec(str("INSERT INTO DBParams (ParamName, ParamInt) VALUES ('IntezmenyiIktato', 1)"));
        auto w = create();
        ASSERT_FALSE(w->Terminated());
        QAction *entry = w->entry(str(name));
        ASSERT_TRUE(entry->isVisible());
        // The menu bar's own entries are enabled by the main window's timer once it has settled.
        w->findChild<QTimer *>(str("tmMenuEnable"))->start(0);
        // The timer fires from the event loop, so the enabled state is awaited. Triggering a
        // disabled action would do nothing, and the missing window would then look like a fault of
        // the opener.
        ASSERT_EVENTUALLY_EQ(entry->isEnabled(), true);
        // The missing filing plan only warns.
        ScriptedMessageBoxes boxes;
        entry->trigger();
        auto *form = qobject_cast<TfrmFoszamosIktatas *>(w->ActiveMDIChild());
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->windowTitle(), str("Főszámos iktatás ügyiratai"));
        EXPECT_EQ(form->WindowEv(), 2026);
        // One window class serves both modes and words this label by the mode: Dolgozó in the
        // institutional registry, Ügyintéző otherwise.
        EXPECT_EQ(form->TSFofoadatai->findChild<QLabel *>(str("lbEloado"))->text(), intezmenyi ? str("Dolgozó") : str("Ügyintéző"));
        entry->trigger();
        EXPECT_EQ(w->ActiveMDIChild(), form);
        EXPECT_EQ(w->MDIChildCount(), 1);
        closeChildren(*w);
        // The closed window is gone before the next main window looks for an open one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The program's start registers the group registration's run and the data-sheet dialog: the
// registration and collective windows show their "… kötegelt iktatás" and data-sheet entries.
TEST_P(MainTavrinOnBothEnginesTest, TheStartShowsTheGroupRegistrationEntries)
{
    // The same rows as for the registration window: without them the preconditions would stop the
    // entry, and there would be no window to look at.
    konyvSavEgyseg2026();
    exec(str("INSERT INTO IktAgazatCsoport (ACBetu, ACNev, Ev) VALUES ('A', 'Általános', 2026)"));
    exec(str("INSERT INTO IktAgazatok (AgazatCsoportID, AGAgazat, AGNev, ev) SELECT MAX(AgazatCsoportID), 'A1', "
             "'Szervezet', 2026 FROM IktAgazatCsoport"));
    exec(str("INSERT INTO IktUgyTipus (Megnevezes, IktAgazatID) SELECT 'Alapítás', MAX(IktAgazatID) FROM IktAgazatok"));
    // What one look at the two windows found. The flags start as false, so a window that did not
    // open counts as showing nothing; the second look, which expects true, catches that case.
    struct Lathato {
        bool foszam = false, alszam = false, gyujto = false, adatlap = false, gyujtoAdatlap = false;
    };
    // Makes a main window, opens the registration and the collective window in it, notes what they
    // show and closes them again. It runs once without and once with the start's registrations,
    // with a new main window each time, so nothing shown before the registration is carried over.
    const auto nyit = [&]() {
        Lathato l;
        auto w = create();
        EXPECT_FALSE(w->Terminated());
        w->findChild<QTimer *>(str("tmMenuEnable"))->start(0);
        for (const char *name : {"actFoszamos", "actGyujtos"}) {
            QAction *entry = w->entry(str(name));
            // EXPECT and not ASSERT: a fatal assertion returns without a value, which a lambda
            // that returns Lathato cannot do. The same holds for the check of Terminated() above.
            EXPECT_EVENTUALLY_EQ(entry->isEnabled(), true);
            ScriptedMessageBoxes boxes;
            entry->trigger();
        }
        for (QWidget *child : w->findChildren<QWidget *>()) {
            // The registration window's two entries further follow its own gating (right and
            // the numbering settings); they are bound to the registered run.
            if (qobject_cast<TfrmFoszamosIktatas *>(child)) {
                // KotegeltIktatas is a static member of the class, so this reads the registration
                // itself and not the visibility of the window's entries; alszam takes over the
                // same answer.
                l.foszam = bool(TfrmFoszamosIktatas::KotegeltIktatas);
                l.alszam = l.foszam;
                // The text of the action is the sign here: it reads "A" adatlap once the
                // data-sheet dialog is registered and something else before.
                l.adatlap = qobject_cast<TfrmFoszamosIktatas *>(child)->Muveletek().ActAdatlap->text() == str("\"A\" adatlap");
            } else if (auto *g = qobject_cast<TfrmGyujtoszamosIktatas *>(child)) {
                l.gyujto = g->Actcsoportos->isVisible();
                // Both data-sheet entries of the collective window have to show; one alone leaves
                // the flag false.
                l.gyujtoAdatlap = g->Acadatlap->isVisible() && g->Acbadatlap->isVisible();
            }
        }
        closeChildren(*w);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return l;
    };
    // The registrations belong to the process and not to a window, so what an earlier test may
    // have left is taken out before the first look.
    unregisterTavrinStart();
    const Lathato elotte = nyit();
    // A single true among the five fails the check: without the registrations none of these
    // entries may be there.
    EXPECT_FALSE(elotte.foszam || elotte.alszam || elotte.gyujto || elotte.adatlap || elotte.gyujtoAdatlap);
    // The second look differs from the first in this call alone, so what appears afterwards is
    // owed to the start's registrations.
    registerTavrinStart();
    const Lathato utana = nyit();
    EXPECT_TRUE(utana.foszam);
    EXPECT_TRUE(utana.alszam);
    EXPECT_TRUE(utana.gyujto);
    EXPECT_TRUE(utana.adatlap);
    EXPECT_TRUE(utana.gyujtoAdatlap);
    // The templates' merge writer: the lending, registration, disposal and archive-transfer windows.
    EXPECT_TRUE(bool(iktNyomtatvanyok().WriteWPFileIktDM));
    // The case officer sheets of the registration window.
    EXPECT_TRUE(bool(iktNyomtatvanyok().PreviewEloadoiIv));
    EXPECT_TRUE(bool(iktNyomtatvanyok().PreviewEloadoiIvA3));
    EXPECT_TRUE(bool(selejtezesNyomtatas().iratminta));
    EXPECT_TRUE(bool(leveltarNyomtatas().iratminta));
    // The consignment picker and waiting count, and the internal mail pickers of the recipients.
    EXPECT_TRUE(bool(TfrmFoszamosIktatas::BejottValaszto));
    EXPECT_TRUE(bool(TfrmGyujtoszamosIktatas::BejottValaszto));
    EXPECT_TRUE(bool(FoszamosService::VarakozoPostaSzamlalo));
    EXPECT_TRUE(bool(TfrmFoszamosIktatas::BelsoLevelezesEloadoMegnyitas));
    EXPECT_TRUE(bool(TfrmFoszamosIktatas::BelsoLevelezesSzervezetMegnyitas));
    // The dispatch list wizard's electronic list.
    EXPECT_TRUE(bool(Tfrmpostaifeladojegyzek::ElektronikusLap));
    // Taken back at the end, so that later tests in this process meet the windows without the
    // registrations.
    unregisterTavrinStart();
}

// The registration window the main window opens registers a case: the band's unit and the book's
// item proposed, the band's first number at the save, the list standing on the new case.
TEST_P(MainTavrinOnBothEnginesTest, TheRegistrationWindowRegistersACase)
{
    // The year gets one unit, one book, one band, one branch and one archive item, so there is a
    // single answer to what the new case should be proposed and the test can look it up with MAX.
    konyvSavEgyseg2026();
    exec(str("INSERT INTO IktAgazatCsoport (ACBetu, ACNev, Ev) VALUES ('A', 'Általános', 2026)"));
    exec(str("INSERT INTO IktAgazatok (AgazatCsoportID, AGAgazat, AGNev, ev) SELECT MAX(AgazatCsoportID), 'A1', "
             "'Szervezet', 2026 FROM IktAgazatCsoport"));
    exec(str("INSERT INTO IktIrattariJel (Kod, Megnevezes, ev, IktAgazatID) SELECT 'T1', 'Tétel', 2026, "
             "MAX(IktAgazatID) FROM IktAgazatok"));
    exec(str("INSERT INTO IktUgyTipus (Megnevezes, IktAgazatID) SELECT 'Alapítás', MAX(IktAgazatID) FROM IktAgazatok"));
    // Runs after both rows exist and makes the new item the book's own; this is the value that the
    // insert further down has to propose in IFIrattariJel.
    exec(str("UPDATE IktIktatoKonyv SET IFIrattariJel = (SELECT MAX(ID) FROM IktIrattariJel)"));
    exec(str("INSERT INTO SzeUgyfel (UgyfelNev) VALUES ('Kiss Anna')"));
    // The id is read back because the look-up box is set by its key value and not by the client's
    // name.
    const QVariant ugyfel = value(str("SELECT MAX(UgyfelID) FROM SzeUgyfel"));
    const int csoport = value(str("SELECT CsoportID FROM AdmUser WHERE UserID = ?"), {m_admin}).toInt();
    // Gives two rights to the administrator's group, each after a count, so that a right the group
    // already holds is not inserted a second time.
    for (int jog : {11009, 11047})
        if (value(str("SELECT COUNT(*) FROM AdmJogCsop WHERE CsoportID = ? AND JogID = ?"), {csoport, jog}).toInt() == 0)
            exec(str("INSERT INTO AdmJogCsop (CsoportID, JogID, TipusID) VALUES (?, ?, 12)"), {csoport, jog});
    auto w = create();
    ASSERT_FALSE(w->Terminated());
    // The window is shown because the focus changes and typed keys further down need a visible,
    // active window.
    w->Show();
    QAction *entry = w->entry(str("actFoszamos"));
    w->findChild<QTimer *>(str("tmMenuEnable"))->start(0);
    ASSERT_EVENTUALLY_EQ(entry->isEnabled(), true);
    ScriptedMessageBoxes boxes;
    entry->trigger();
    auto *form = qobject_cast<TfrmFoszamosIktatas *>(w->ActiveMDIChild());
    ASSERT_NE(form, nullptr) << admintest::shownTexts(boxes).join(str("|")).toStdString();
    // The action states are brought up to date and then asserted: a disabled ActUjFoszam would
    // ignore the trigger, and the fault would turn up later as a wrong dataset state.
    form->UpdateActions();
    ASSERT_TRUE(form->UgyLista().ActUjFoszam->isEnabled());
    form->UgyLista().ActUjFoszam->trigger();
    ASSERT_EQ(form->quMaster->state(), DatasetState::Insert);
    // The proposals are read while the new row is still unsaved, so they come from the insert. The
    // unit is that of the band, the archive item that of the book.
    EXPECT_EQ(form->quMaster->fieldByName(str("IFSzervEgysegID"))->value(),
              value(str("SELECT MAX(SzervID) FROM IktSzervEgyseg")));
    // Compared as numbers, so the variant type of the field and that of the query need not agree.
    EXPECT_EQ(form->quMaster->fieldByName(str("IFIrattariJel"))->value().toLongLong(),
              value(str("SELECT MAX(ID) FROM IktIrattariJel")).toLongLong());
    // The subject field sits on a page of the form. Its page is chosen first, because a widget on
    // a hidden page cannot take the focus.
    auto *targy = form->findChild<QWidget *>(str("DBETargy"));
    ASSERT_NE(targy, nullptr);
    ASSERT_TRUE(choosePageOf(targy));
    form->activateWindow();
    targy->setFocus();
    // The focus arrives through the event loop, and keys typed before that would go to another
    // widget, so it is awaited here and again for the client box.
    ASSERT_EVENTUALLY_EQ(QApplication::focusWidget() == targy, true);
    retype(targy, str("Építési engedély"));
    auto *ugyfelBox = form->findChild<DBLookupComboBox *>(str("DBLCBUgyfel"));
    ASSERT_NE(ugyfelBox, nullptr);
    ugyfelBox->setFocus();
    ASSERT_EVENTUALLY_EQ(QApplication::focusWidget() == ugyfelBox, true);
    ASSERT_TRUE(chooseKeyByKeys(ugyfelBox, ugyfel));
    form->UpdateActions();
    // The user gives the subject and the client; unit and archive item are the proposals checked
    // above. Browse afterwards shows that the save went through, as a row that was not saved would
    // still be in Insert.
    form->aPostDS->trigger();
    ASSERT_EQ(form->quMaster->state(), DatasetState::Browse);
    // The number is given at the save and comes from the band: SavAlsohatar is 1 and no case
    // exists yet, so the first one gets 1.
    EXPECT_EQ(value(str("SELECT IFFoszam FROM IktFoszam")).toInt(), 1);
    // The open list has to stand on the new case, so its key is compared with that of the single
    // row in the table.
    EXPECT_EQ(form->quMaster->fieldByName(str("IktFoszamID"))->value(), value(str("SELECT IktFoszamID FROM IktFoszam")));
    closeChildren(*w);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Two rules about entries. An entry with nothing to open stays hidden even from a user with the
// rights, and a menu does not show without a visible entry in it. A second choice of an entry
// brings its open window to the front and does not make another.
TEST_P(MainTavrinTest, AnEntryWithoutItsWindowNeverAppearsAndASecondChoiceBringsTheFirstForward)
{
    for (int group : {2, 6}) {
        SCOPED_TRACE(group);
        exec(str("UPDATE AdmUser SET CsoportID = ? WHERE UserID = ?"), {group, m_admin});
        // Gives the group each right of type 12 that it lacks. With the rights out of the way, an
        // entry that is found hidden owes it to something else, and an entry without an opener
        // that showed would be a real fault.
        exec(
            str("INSERT INTO AdmJogCsop (CsoportID, JogID, TipusID) SELECT ?, JogID, 12 FROM AdmJog WHERE TipusID = 12 "
                "AND NOT EXISTS (SELECT 1 FROM AdmJogCsop c WHERE c.CsoportID = ? AND c.JogID = AdmJog.JogID AND "
                "c.TipusID = 12)"),
            {group, group});
        auto w = create();
        ASSERT_FALSE(w->Terminated());
        for (const TavrinAction &a : w->actionTable())
            if (!a.isSeparator() && !a.available()) {
                EXPECT_FALSE(w->entry(a.name)->isVisible()) << a.name.toStdString();
            }
        // A std::function, because the lambda calls itself for the submenus. Hidden menus are gone
        // through as well, although just a visible one has to show an entry, so a visible empty
        // submenu is found wherever it hangs.
        std::function<void(const QWidget *)> noEmptyMenu = [&](const QWidget *holder) {
            for (const QAction *e : holder->actions())
                if (e->menu()) {
                    if (e->isVisible()) {
                        EXPECT_FALSE(visibleEntries(e->menu()).isEmpty()) << e->text().toStdString();
                    }
                    noEmptyMenu(e->menu());
                }
        };
        noEmptyMenu(w->MainMenu1);
    }

    // The administrator's account is in group 6 by now, from the last round of the loop, with the
    // rights granted there.
    auto w = create();
    QAction *telepules = w->entry(str("actTelepulesek"));
    telepules->trigger();
    auto *form = qobject_cast<TfrmTelepules *>(w->ActiveMDIChild());
    ASSERT_NE(form, nullptr);
    w->entry(str("actUtcak"))->trigger();
    ASSERT_NE(qobject_cast<TfrmUtca *>(w->ActiveMDIChild()), nullptr);
    // The window of actUtcak is in front at this point, so the trigger really has to move the
    // first one forward. The same pointer and a count of 2 show that no third window was made.
    telepules->trigger();
    EXPECT_EQ(w->ActiveMDIChild(), form);
    EXPECT_EQ(w->MDIChildCount(), 2);
    closeChildren(*w);
}

// The change log's entry shows to groups 1 and 6 even without its right, once its window exists.
TEST_P(MainTavrinTest, GroupsOneAndSixSeeTheChangeLogEntry)
{
    TavrinActionTable table = tavrinActionTable();
    for (TavrinAction &a : table)
        if (a.name == str("ActIktatasLog"))
            a.open = [](TfrmMainTavrin &) {};
    // The entry has an opener that does nothing, so what decides about its visibility is the group
    // and the right. One user serves for the rounds and is moved from group to group.
    const int kiss = addKiss();
    for (const auto &[group, shown] : {std::pair{3, false}, std::pair{1, true}, std::pair{6, true}}) {
        SCOPED_TRACE(group);
        exec(str("UPDATE AdmUser SET CsoportID = ? WHERE UserID = ?"), {group, kiss});
        // The right is taken from the group before the window is made, so where the entry still
        // shows, it shows through the group. Group 3 is the counterexample, which sees nothing
        // without the right.
        exec(str("DELETE FROM AdmJogCsop WHERE CsoportID = ? AND JogID = 11033"), {group});
        auto w = create(table);
        ASSERT_FALSE(w->Terminated());
        ASSERT_EQ(w->UserID(), kiss);
        EXPECT_EQ(w->NaploCsoport, shown);
        EXPECT_EQ(w->entry(str("ActIktatasLog"))->isVisible(), shown);
        // alogtabla needs the same right, 11033, but has no exception for the two groups, so it
        // stays hidden in each round.
        EXPECT_FALSE(w->entry(str("alogtabla"))->isVisible());
    }
    // Without its window it stays hidden for them too.
    for (TavrinAction &a : table)
        if (a.name == str("ActIktatasLog"))
            a.open = nullptr;
    auto w = create(table);
    // kiss is still in group 6 from the last round, so NaploCsoport is true and the hidden entry
    // below is owed to the missing opener alone.
    EXPECT_TRUE(w->NaploCsoport);
    EXPECT_FALSE(w->entry(str("ActIktatasLog"))->isVisible());
}

// The change log opens from its entry for groups 1 and 6 and for holders of right 11033; a
// second use brings the open window forward, which wrote its opening line once.
TEST_P(MainTavrinTest, TheChangeLogEntryOpensItsWindowOnce)
{
    const int kiss = addKiss();
    // Three ways to the entry: groups 1 and 6 without a grant from the test, and group 3, which
    // has no exception, by the right itself.
    for (const auto &[group, grant] : {std::pair{1, false}, std::pair{6, false}, std::pair{3, true}}) {
        SCOPED_TRACE(group);
        exec(str("UPDATE AdmUser SET CsoportID = ? WHERE UserID = ?"), {group, kiss});
        if (grant)
            exec(str("INSERT INTO AdmJogCsop (CsoportID, JogID, TipusID) VALUES (?, 11033, 12)"), {group});
        // Emptied in each round, so that the one line expected below cannot come from the round
        // before.
        exec(str("DELETE FROM AdmLog WHERE EventTypeID = 13"));
        auto w = create();
        ASSERT_FALSE(w->Terminated());
        QAction *entry = w->entry(str("ActIktatasLog"));
        ASSERT_TRUE(entry->isVisible());
        entry->trigger();
        const QList<TFrmIktatologkezeles *> open = w->findChildren<TFrmIktatologkezeles *>();
        ASSERT_EQ(open.size(), 1);
        EXPECT_TRUE(open.first()->isVisible());
        EXPECT_EQ(open.first()->UserID(), kiss);
        // The same list of windows after a second trigger means that none was added. The audit is
        // read after it as well, so the single line there shows that bringing the window forward
        // does not log another opening.
        entry->trigger();
        EXPECT_EQ(w->findChildren<TFrmIktatologkezeles *>(), open);
        // The expected line holds the user, the text and the value 12 with bars between them; the
        // user is kiss and not the administrator, since the window was opened with that sign-in.
        EXPECT_EQ(auditRows(13),
                  QStringList{str("%1|A Iktató rendszer napló adatainak a kezelése programba belépett.|12").arg(kiss)});
        // A QPointer turns null when the window is deleted, which can happen after Close() has
        // returned, hence the waiting check. The plain pointers in open are of no use from there
        // on.
        QPointer<TFrmIktatologkezeles> window(open.first());
        window->Close();
        EXPECT_EVENTUALLY_TRUE(window.isNull());
    }
}

// Two main windows with the same PeldanyMappa folder stand for two copies of the program. The
// second tells the user, ends with code 0 without being shown and brings the first forward; when
// the first is gone, another one starts as usual.
TEST_P(MainTavrinTest, ASecondCopyBringsTheFirstForwardAndEndsUnshown)
{
    auto first = create();
    ASSERT_FALSE(first->Terminated());
    first->ShowMainWindow();
    // Minimised, so that being brought forward leaves a trace that can be checked: the minimised
    // state has to be gone afterwards.
    first->showMinimized();
    ASSERT_TRUE(first->windowState() & Qt::WindowMinimized);

    ScriptedMessageBoxes boxes;
    auto second = create();
    EXPECT_TRUE(second->Terminated());
    EXPECT_EQ(second->ExitCode(), 0);
    EXPECT_FALSE(second->isVisible());
    EXPECT_EQ(shownTexts(boxes),
              QStringList{str("Már fut egy példányban az Iktató modul! Nem lehet több példányban elindítani!")});
    EXPECT_FALSE(first->windowState() & Qt::WindowMinimized);
    EXPECT_TRUE(first->isVisible());
    // The ended second window goes first, then the first is ended and destroyed. If it were still
    // running, the third would be refused as another copy.
    second.reset();
    first->Terminate(0);
    first.reset();

    // Once the first is gone, a new copy starts.
    boxes.clear();
    auto third = create();
    EXPECT_FALSE(third->Terminated());
    // No notice about a running copy: what the first window kept to mark itself as running has
    // gone with it.
    EXPECT_TRUE(boxes.shown().isEmpty());
}

// Closes the window with the question switched off and then on. Off, one close ends the program
// without a message. On, the first close is answered with Cancel and the window stays; the second
// is answered with OK and it ends.
TEST_P(MainTavrinTest, TheExitQuestionIsAskedOnlyWhenSet)
{
    for (const bool ask : {false, true}) {
        SCOPED_TRACE(ask);
        // Written before create(), because the window takes KilepesMegerosit from the settings
        // when it is made. Both values are written, so neither round depends on what was stored
        // before.
        SettingsKey::program(str("Iktatás")).writeBool(ProgramSettingsSection, str("KilepesMegerosit"), ask);
        auto w = create();
        ASSERT_FALSE(w->Terminated());
        EXPECT_EQ(w->KilepesMegerosit, ask);
        w->ShowMainWindow();
        // The answers are used in order: Cancel for the close inside the if, OK for the one after
        // it. With the question off neither is used, and the number of boxes below is 0.
        ScriptedMessageBoxes boxes({IDCANCEL, IDOK});
        if (ask) {
            w->close();
            ASSERT_EQ(boxes.shown().size(), 1);
            const MessageBoxRequest r = boxes.shown().first();
            EXPECT_EQ(r.text, str("Befejezi a munkát?"));
            EXPECT_EQ(r.caption, str("Kilépés:"));
            EXPECT_EQ(r.icon, MB_ICONQUESTION);
            EXPECT_EQ(r.buttons, MB_OKCANCEL);
            EXPECT_TRUE(w->isVisible());
        }
        // Attached just before the last close, so the count of 1 belongs to the close that ends
        // the program.
        QSignalSpy ended(w.get(), &TfrmMainBase::ProgramEnded);
        w->close();
        EXPECT_EQ(boxes.shown().size(), ask ? 2 : 0);
        EXPECT_FALSE(w->isVisible());
        EXPECT_EQ(ended.count(), 1);
    }
}

TEST_P(MainTavrinOnBothEnginesTest, TheConversionIsForHoldersOfItsRightAndEndsTheProgram)
{
    // kiss is in group 3 and has no right 11052, so the entry is hidden. The block destroys this
    // window before the administrator's is made, which would otherwise find a running copy and
    // end.
    addKiss();
    {
        auto w = create();
        ASSERT_FALSE(w->Terminated());
        EXPECT_FALSE(w->entry(str("aIntAktivalas"))->isVisible());
    }
    // addKiss() has left kiss in the switches, so the administrator's name is put back before the
    // next window.
    useSwitches(AdminName, AdminPassword);
    auto w = create();
    ASSERT_FALSE(w->Terminated());
    QAction *entry = w->entry(str("aIntAktivalas"));
    ASSERT_TRUE(entry->isVisible());
    EXPECT_EQ(actionTag(entry), 11052);

    // "Nem" to the question: nothing happens.
    {
        // With No the conversion stops at its first question: one box, and the program still
        // running. The window is used again for the real run below.
        ScriptedMessageBoxes boxes({IDNO});
        entry->trigger();
        EXPECT_EQ(shownTexts(boxes),
                  QStringList{str("Az adatbázis intézményi iktatóvá alakítása nem vonható vissza. Folytatja?")});
        EXPECT_FALSE(w->Terminated());
    }
    // Two message boxes with a typed confirmation besides: Yes to the question, IGEN typed into
    // the dialog, and OK to the note that a restart is needed.
    ScriptedMessageBoxes boxes({IDYES, IDOK});
    whenModalShown<TfrmIgenKerdes>([](TfrmIgenKerdes &f) {
        QTest::keyClicks(f.edIgen, str("IGEN"));
        f.btnOK->click();
    });
    entry->trigger();
    EXPECT_EQ(shownTexts(boxes),
              (QStringList{str("Az adatbázis intézményi iktatóvá alakítása nem vonható vissza. "
                               "Folytatja?"),
                           str("kész.újraindítás szükséges...")}));
    EXPECT_TRUE(w->Terminated());
    EXPECT_EQ(w->ExitCode(), 0);
    // The stored value is now 1, which is the one that switches the institutional mode on. The
    // window does not change over while it runs; it ends with code 0, and the next start takes the
    // mode up.
    EXPECT_EQ(value(str("SELECT ParamInt FROM DBParams WHERE ParamName = 'IntezmenyiIktato'")).toInt(), 1);
    // One audit line for two triggers: the attempt that was answered with No left none.
    EXPECT_EQ(auditRows(13), QStringList{str("%1|Intézményi iktató aktiválás: lefutott.|12").arg(m_admin)});
}

// Goes through entries of different kinds: child windows that open once, the template chooser with
// a window for each group, modal dialogs, and the log viewer with a new window at each use. The
// children are closed between the parts, so that the active child and the counts speak of the part
// at hand.
TEST_P(MainTavrinTest, TheWiredEntriesOpenTheirWindows)
{
    auto w = create();
    ASSERT_FALSE(w->Terminated());

    // Clients (the registry's register, one window), legal persons (the municipal window), staff
    // (case officers), staff positions.
    w->entry(str("actUgyfel"))->trigger();
    auto *ugyfelek = qobject_cast<TfrmUgyfelIkt *>(w->ActiveMDIChild());
    ASSERT_NE(ugyfelek, nullptr);
    EXPECT_EQ(ugyfelek->windowTitle(), str("Ügyfelek"));
    w->entry(str("actUgyfel"))->trigger();
    EXPECT_EQ(w->ActiveMDIChild(), ugyfelek);
    w->entry(str("actJogiSzemely"))->trigger();
    ASSERT_NE(qobject_cast<TfrmJogiSzemelyekOnk *>(w->ActiveMDIChild()), nullptr);
    w->entry(str("actEloado"))->trigger();
    auto *staff = qobject_cast<TfrmDolgozo *>(w->ActiveMDIChild());
    ASSERT_NE(staff, nullptr);
    EXPECT_EQ(staff->FormType(), 1);
    w->entry(str("Actbeosztas"))->trigger();
    auto *beosztas = qobject_cast<TfrmKodTablak *>(w->ActiveMDIChild());
    ASSERT_NE(beosztas, nullptr);
    // The code-table editor is told its table by the entry's arguments, "0, AdmUserBeosztas" in
    // the action table; the name has to arrive in the window.
    EXPECT_EQ(beosztas->TableName(), str("AdmUserBeosztas"));
    closeChildren(*w);

    // The template chooser per group, one window per group.
    QList<TfrmSelectIratminta *> choosers;
    for (const auto &[name, group] :
         {std::pair{"Actiratminta", 1}, std::pair{"Actiratminatadatlap", 2}, std::pair{"Actiratmintaeloadoiv", 3},
          std::pair{"Actiratmintaevzaras", 4}, std::pair{"Actiratmintaboritek", 5}}) {
        SCOPED_TRACE(name);
        w->entry(str(name))->trigger();
        auto *chooser = qobject_cast<TfrmSelectIratminta *>(w->ActiveMDIChild());
        ASSERT_NE(chooser, nullptr);
        EXPECT_EQ(chooser->CsoportID, group);
        EXPECT_TRUE(chooser->IsMDIChild());
        choosers << chooser;
    }
    // Five entries share one window class, and the group makes the difference. Choosing group 2
    // again brings up choosers[1], the chooser made for group 2, and not the last one opened; the
    // count stays 5.
    w->entry(str("Actiratminatadatlap"))->trigger();
    EXPECT_EQ(w->ActiveMDIChild(), choosers[1]);
    EXPECT_EQ(w->MDIChildCount(), 5);
    closeChildren(*w);

    // The printer set-up, the about box and the general settings sheet: modal, closed by the user.
    QStringList seen;
    // Each handler notes its dialog before closing it, and the notes are compared at the end.
    // Without them a dialog that did not appear would pass unnoticed. The dialogs are left by
    // rejecting or closing, so no printer or setting is changed.
    whenModalShown<QPrintDialog>([&](QPrintDialog &d) {
        seen << d.windowTitle();
        d.reject();
    });
    w->entry(str("Actprinterbeallit"))->trigger();
    whenModalShown<TfrmAboutBox>([&](TfrmAboutBox &d) {
        seen << str("about");
        d.reject();
    });
    w->HelpAbout1->trigger();
    whenModalShown<TfrmPropertySheet>([&](TfrmPropertySheet &s) {
        seen << s.windowTitle();
        s.Close();
    });
    w->aProperty->trigger();
    EXPECT_EQ(seen, (QStringList{str("Nyomtató beállítása"), str("about"), str("Tulajdonságok")}));

    // The log viewer: a new one at every use.
    w->entry(str("aLogView"))->trigger();
    // aLogView is the entry that the table does not mark as oneWindow: the second trigger leaves
    // the first window open and makes another, so the two pointers differ.
    auto *log1 = qobject_cast<TfrmLogView *>(w->ActiveMDIChild());
    ASSERT_NE(log1, nullptr);
    w->entry(str("aLogView"))->trigger();
    auto *log2 = qobject_cast<TfrmLogView *>(w->ActiveMDIChild());
    ASSERT_NE(log2, nullptr);
    EXPECT_NE(log1, log2);
    closeChildren(*w);
}

// The case types, locations, handling times and archive-transfer codes: each entry opens its
// window, a second choice brings it forward.
TEST_P(MainTavrinTest, TheCaseTypeAndCodeListEntriesOpenTheirWindows)
{
    auto w = create();
    ASSERT_FALSE(w->Terminated());
    // Takes the messages a window may show while it opens, so that none of them waits for a user.
    ScriptedMessageBoxes boxes;
    // The meta-objects allow one loop for four different classes. The class name of the opened
    // window is compared, so a window derived from the expected class would fail as well.
    const std::pair<const char *, const QMetaObject *> entries[] = {
        {"actUgytipus", &TfrmUgytipus::staticMetaObject},
        {"actUgyirathelye", &TfrmUgyiratHelye::staticMetaObject},
        {"actElintezesiIdo", &TfrmElintezesiido::staticMetaObject},
        {"ActLevtarikod", &TfrmLeveltarikod::staticMetaObject},
    };
    for (const auto &[name, meta] : entries) {
        SCOPED_TRACE(name);
        QAction *entry = w->entry(str(name));
        ASSERT_TRUE(entry->isVisible());
        entry->trigger();
        QWidget *opened = w->ActiveMDIChild();
        ASSERT_NE(opened, nullptr);
        EXPECT_STREQ(opened->metaObject()->className(), meta->className());
        // The window is already in front, so the check is that nothing new was made: a second
        // window would have become the active child.
        entry->trigger();
        EXPECT_EQ(w->ActiveMDIChild(), opened);
    }
    closeChildren(*w);
}

// "Átmeneti irattárak" opens the temporary archives; a second choice brings them forward.
TEST_P(MainTavrinTest, TheTemporaryArchivesEntryOpensItsWindow)
{
    auto w = create();
    ASSERT_FALSE(w->Terminated());
    QAction *entry = w->entry(str("Actamenetiirattar"));
    ASSERT_TRUE(entry->isVisible());
    entry->trigger();
    auto *atmeneti = qobject_cast<TFrmAtmenetiIrattarKarb *>(w->ActiveMDIChild());
    ASSERT_NE(atmeneti, nullptr);
    EXPECT_EQ(atmeneti->windowTitle(), str("Átmeneti irattárak karbantartása"));
    // A new window would become the active child in place of this one, so the same pointer
    // afterwards shows that the open one was used again.
    entry->trigger();
    EXPECT_EQ(w->ActiveMDIChild(), atmeneti);
    closeChildren(*w);
}

// "Iratttári tételek párosítása központi irattári tételekkel" opens the pairing dialog modally.
TEST_P(MainTavrinTest, ThePairingEntryOpensItsDialog)
{
    auto w = create();
    ASSERT_FALSE(w->Terminated());
    QAction *entry = w->entry(str("Actirattarijelekozosparositasa"));
    ASSERT_TRUE(entry->isVisible());
    // Stays empty when the dialog does not appear, and the comparison at the end then fails. The
    // dialog is left through its own cancel action, so nothing gets paired.
    QString cim;
    whenModalShown<TfrmIrattarijelekparositasaKozosIratarijelel>([&](TfrmIrattarijelekparositasaKozosIratarijelel &d) {
        cim = d.windowTitle();
        d.actMegsem->trigger();
    });
    entry->trigger();
    EXPECT_EQ(cim, str("Iratttári tételek párosítása központi irattári tételekkel"));
}

// The classification entries: the branches on the processing year, the disposal codes, and the
// nine data-sheet rows opening the code-table editor on their tables under the year's caption;
// a second choice brings the open window (any table's editor) forward.
TEST_P(MainTavrinTest, TheClassificationEntriesOpenTheirWindows)
{
    exec(str("INSERT INTO IKTAAdatlapsorok (fieldname, Megnevezes, IFEv) VALUES (?, ?, ?)"),
         {str("IFEljarasJellege"), str("2.) Az ügy fajtája 2026-ban"), 2026});
    auto w = create();
    ASSERT_FALSE(w->Terminated());
    w->entry(str("actAgazatok"))->trigger();
    auto *agazatok = qobject_cast<TfrmAgazatok *>(w->ActiveMDIChild());
    ASSERT_NE(agazatok, nullptr);
    EXPECT_EQ(agazatok->windowTitle(), str("Ágazatcsoportok és ágazatok"));
    // The year comes from the processing date, 2026-03-12, which is set by the test; the windows
    // bound to a year report it in WindowEv.
    EXPECT_EQ(agazatok->WindowEv(), 2026);
    w->entry(str("ActSelejtkod"))->trigger();
    auto *selejt = qobject_cast<TfrmSelejtezesikod *>(w->ActiveMDIChild());
    ASSERT_NE(selejt, nullptr);
    EXPECT_EQ(selejt->windowTitle(), str("Selejtezési kódok karbantartása"));
    // Chosen while the disposal codes are in front, so the branches really have to come forward
    // from behind.
    w->entry(str("actAgazatok"))->trigger();
    EXPECT_EQ(w->ActiveMDIChild(), agazatok);
    // The central filing plan on the processing year.
    w->entry(str("ActIratarijelekkozos"))->trigger();
    auto *kozponti = qobject_cast<TfrmIrataritetelek *>(w->ActiveMDIChild());
    ASSERT_NE(kozponti, nullptr);
    EXPECT_EQ(kozponti->windowTitle(), IrataritetelekService::Cim);
    EXPECT_EQ(kozponti->WindowEv(), 2026);
    // The year has to stand in the window's year box as well as in WindowEv, or the box would name
    // another year than the one the window works on.
    EXPECT_EQ(kozponti->cbEv->currentText(), str("2026"));
    w->entry(str("ActIratarijelekkozos"))->trigger();
    EXPECT_EQ(w->ActiveMDIChild(), kozponti);
    closeChildren(*w);

    // Each entry with the code table it edits. The editor class is the same for the nine entries,
    // so the table name is what tells one from another.
    const std::pair<const char *, const char *> sorok[] = {
        {"ActEljarasJellege", "IktEljarasJellege"},   {"ActIAHatHozoSzerv", "IktHatarozatHozoSzerv"},
        {"ActIAHatTartalma", "IktHatarozatTartalma"}, {"ActALUgyintIdotartamA", "IktUgyintHatarido"},
        {"ActALSajatHataskorA", "IktJogEljartipus"},  {"ActALUjraDontA", "IktJogEljarDonttipus"},
        {"ActALMeltDontA", "IktJogEljarDontMeghoz"},  {"ActAL1FokHatfelulvizsgA", "IktJogEljarDontTartam"},
        {"ActALDontessora", "IKTDontessorsa"},
    };
    for (const auto &[name, tabla] : sorok) {
        SCOPED_TRACE(name);
        QAction *entry = w->entry(str(name));
        ASSERT_TRUE(entry->isVisible());
        entry->trigger();
        auto *editor = qobject_cast<TfrmExpKodTablak *>(w->ActiveMDIChild());
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->TableName(), str(tabla));
        // Built from the hint and not from the entry's text, because the text may be cut: the
        // caption inserted for 2026 has 27 characters, and the window has to show it whole.
        EXPECT_EQ(editor->windowTitle(), entry->toolTip() + str(" karbantartása"));
        closeChildren(*w);
        // The editor has to be gone before the next entry is tried, because an open one would be
        // brought forward in place of a new editor on the next table, as the end of this test
        // shows.
        ASSERT_EVENTUALLY_EQ(w->ActiveMDIChild(), nullptr);
    }
    EXPECT_EQ(w->entry(str("ActEljarasJellege"))->toolTip(), str("2.) Az ügy fajtája 2026-ban"));

    w->entry(str("ActEljarasJellege"))->trigger();
    auto *elso = qobject_cast<TfrmExpKodTablak *>(w->ActiveMDIChild());
    ASSERT_NE(elso, nullptr);
    // Another table is chosen while an editor is open: the open editor comes forward, and the
    // count stays 1.
    w->entry(str("ActALDontessora"))->trigger();
    EXPECT_EQ(w->ActiveMDIChild(), elso);
    EXPECT_EQ(w->MDIChildCount(), 1);
    closeChildren(*w);
}

// "Irattári tételszám" checks the year's book, band and unit first, then opens the archive
// items by branch on the processing year; a second choice brings it forward.
TEST_P(MainTavrinOnBothEnginesTest, TheArchiveItemEntryOpensTheItemsOnTheProcessingYear)
{
    auto w = create();
    ASSERT_FALSE(w->Terminated());
    QAction *entry = w->entry(str("actIrattariJel"));
    ASSERT_TRUE(entry->isVisible());
    {
        ScriptedMessageBoxes boxes;
        entry->trigger();
        // value(0) reads the first message and gives an empty text when there is none, so a
        // missing check fails here without ending the test. Whatever set-up window the check
        // opened is closed below, before the entry is tried again.
        EXPECT_EQ(shownTexts(boxes).value(0), IktElofeltetelek::M1(2026));
        EXPECT_EQ(qobject_cast<TfrmIrattarijelagazat *>(w->ActiveMDIChild()), nullptr);
        closeChildren(*w);
    }
    // Added while the main window is open. The preconditions are asked at each trigger, so the
    // same entry finds the new rows and the window need not be made again.
    konyvSavEgyseg2026();
    // No case type and no plan yet: steps 3 and 5 do not hold this entry back.
    ScriptedMessageBoxes boxes;
    entry->trigger();
    EXPECT_EQ(shownTexts(boxes), QStringList{});
    auto *tetelek = qobject_cast<TfrmIrattarijelagazat *>(w->ActiveMDIChild());
    ASSERT_NE(tetelek, nullptr);
    EXPECT_EQ(tetelek->windowTitle(), str("Irattári tételszámok"));
    // Besides the year the entry hands the window its tag, 11004, which is compared here because
    // nothing on the screen would show a wrong one.
    EXPECT_EQ(tetelek->Tag(), 11004);
    EXPECT_EQ(tetelek->WindowEv(), 2026);
    EXPECT_EQ(tetelek->cbEv->currentText(), str("2026"));
    entry->trigger();
    EXPECT_EQ(w->ActiveMDIChild(), tetelek);
    closeChildren(*w);
}

// "Irattári terv készítése" opens the local plan chooser modally on the processing year.
TEST_P(MainTavrinTest, TheLocalPlanChooserOpensOnTheProcessingYear)
{
    auto w = create();
    ASSERT_FALSE(w->Terminated());
    QAction *entry = w->entry(str("ActIratariterv"));
    ASSERT_TRUE(entry->isVisible());
    EXPECT_EQ(entry->text(), str("Irattári terv készítése"));
    QString cim;
    int ev = 0;
    bool megse = false;
    // The values are copied out while the dialog is open and compared after it has closed, since
    // the dialog is not there to be asked once the trigger returns. If it does not appear, they
    // stay empty, 0 and false and the comparisons fail.
    whenModalShown<TfrmSelectKozosIratarijel>([&](TfrmSelectKozosIratarijel &d) {
        cim = d.windowTitle();
        ev = d.WindowEv();
        megse = d.actMegsem->isVisible();
        d.actMegsem->trigger();
    });
    entry->trigger();
    EXPECT_EQ(cim, str("Központi irattári jelek kiválasztása"));
    EXPECT_EQ(ev, 2026);
    EXPECT_TRUE(megse);
}

// "Irattári tételek besorolása" checks the year's book, band and unit, warns of a year without
// archive items, and opens the assignment modally on the processing year.
TEST_P(MainTavrinTest, TheAssignmentEntryChecksTheYearThenOpensOnTheProcessingYear)
{
    auto w = create();
    ASSERT_FALSE(w->Terminated());
    QAction *entry = w->entry(str("Actiratarijelekbeseorolasa"));
    ASSERT_TRUE(entry->isVisible());
    int megnyitva = 0;
    int ev = 0;
    QString cim;
    {
        // No book: the message only.
        ScriptedMessageBoxes boxes;
        entry->trigger();
        EXPECT_EQ(shownTexts(boxes).value(0), IktElofeltetelek::M1(2026));
        EXPECT_EQ(megnyitva, 0);
        closeChildren(*w);
    }
    // Book, band and unit are what the entry stops at; archive items are still missing, which is
    // the case that the rest of the test is about.
    konyvSavEgyseg2026();
    ScriptedMessageBoxes boxes;
    // Set up before the trigger, which returns after the dialog has closed. The warning about a
    // year without archive items comes together with the dialog and not in place of it, and
    // megnyitva shows that it appeared exactly once.
    whenModalShown<TfrmIrattarijelekbesorolasa>([&](TfrmIrattarijelekbesorolasa &d) {
        ++megnyitva;
        ev = d.WindowEv();
        cim = d.windowTitle();
        d.actMegsem->trigger();
    });
    entry->trigger();
    EXPECT_EQ(shownTexts(boxes), QStringList{str("A 2026 évre nincs még beállítva irattári tétel !")});
    EXPECT_EQ(megnyitva, 1);
    EXPECT_EQ(ev, 2026);
    EXPECT_EQ(cim, str("Irattári tételek besorolása"));
}

// The state tables open from "Adminisztráció"; a second choice brings the window forward; the
// sub-number states need their right.
TEST_P(MainTavrinTest, TheStateTablesOpenFromTheMainWindow)
{
    {
        auto w = create();
        ASSERT_FALSE(w->Terminated());
        w->entry(str("Actfoszamallapota"))->trigger();
        auto *foszam = qobject_cast<Tfrmfoszamallapot *>(w->ActiveMDIChild());
        ASSERT_NE(foszam, nullptr);
        EXPECT_EQ(foszam->windowTitle(), str("Főszám állapotai"));
        // An active dataset shows that the window did not just open but also read its table.
        EXPECT_TRUE(foszam->quMaster->isActive());
        w->entry(str("ActAlszamallapota"))->trigger();
        auto *alszam = qobject_cast<TfrmAlszamallapota *>(w->ActiveMDIChild());
        ASSERT_NE(alszam, nullptr);
        EXPECT_EQ(alszam->windowTitle(), str("Alszám állapotai"));
        // Both windows stay open and are chosen in turn, so each has to come forward from behind
        // the other. Two children at the end mean that no third was made.
        w->entry(str("Actfoszamallapota"))->trigger();
        EXPECT_EQ(w->ActiveMDIChild(), foszam);
        w->entry(str("ActAlszamallapota"))->trigger();
        EXPECT_EQ(w->ActiveMDIChild(), alszam);
        EXPECT_EQ(w->MDIChildCount(), 2);
        closeChildren(*w);
    }
    // The administrator's window was destroyed with the block above. kiss then gets 11043 and
    // loses 11044, so one of the two entries has to show and the other not, which ties each entry
    // to its own right.
    const int kiss = addKiss();
    exec(str("INSERT INTO AdmJogCsop (CsoportID, JogID, TipusID) SELECT 3, 11043, 12 WHERE NOT EXISTS (SELECT 1 FROM "
             "AdmJogCsop WHERE CsoportID = 3 AND JogID = 11043 AND TipusID = 12)"));
    exec(str("DELETE FROM AdmJogCsop WHERE CsoportID = 3 AND JogID = 11044"));
    auto w = create();
    ASSERT_FALSE(w->Terminated());
    // Makes sure that the window signed in as kiss: with the administrator's rights the two checks
    // below would speak of the wrong user.
    ASSERT_EQ(w->UserID(), kiss);
    EXPECT_TRUE(w->entry(str("Actfoszamallapota"))->isVisible());
    EXPECT_FALSE(w->entry(str("ActAlszamallapota"))->isVisible());
}

// The disposal and archive-transfer windows and the two book-state tables open from the main
// window; a second choice brings each forward; their printing (the merge data and the list of
// due cases) shows once the registry's printing is given.
TEST_P(MainTavrinTest, TheDisposalWindowsOpenFromTheMainWindow)
{
    auto w = create();
    ASSERT_FALSE(w->Terminated());
    // Actselejtezes stands last in the list, since the lines after the loop take the active child
    // to be its window.
    for (const auto &[name, title] : {std::pair{"ActSelejtezesallapotai", "Selejtezés állapotai"},
                                      std::pair{"ActLeveltarallapota", "Levéltározás állapotai"},
                                      std::pair{"ActLeveltarozas", "Levéltárba adandó iratok"},
                                      std::pair{"Actselejtezes", "Ügyiratok selejtezése"}}) {
        QAction *entry = w->entry(str(name));
        ASSERT_NE(entry, nullptr) << name;
        EXPECT_TRUE(entry->isVisible()) << name;
        entry->trigger();
        QWidget *child = w->ActiveMDIChild();
        ASSERT_NE(child, nullptr) << name;
        EXPECT_EQ(child->windowTitle(), str(title));
        // Taken after the first opening, so the second trigger is measured against it: the same
        // active window and the same number of children. The number itself grows from round to
        // round, as the windows stay open.
        const int count = w->MDIChildCount();
        entry->trigger();
        EXPECT_EQ(w->ActiveMDIChild(), child) << name;
        EXPECT_EQ(w->MDIChildCount(), count) << name;
    }
    auto *selejtezes = qobject_cast<TfrmSelejtezes *>(w->ActiveMDIChild());
    ASSERT_NE(selejtezes, nullptr);
    // The printing entries depend on the registration that RegisterSzovegSzerkIkt makes. It has
    // not been made in this test yet, so both are hidden.
    EXPECT_FALSE(selejtezes->Actselejtezendo->isVisible());
    EXPECT_FALSE(selejtezes->Actnyomtatvany->isVisible());
    closeChildren(*w);
    // The registry's printing, given at the start, brings both.
    RegisterSzovegSzerkIkt();
    // The window that was open before the registration has been closed, so this is a new one, made
    // with the printing in place.
    w->entry(str("Actselejtezes"))->trigger();
    selejtezes = qobject_cast<TfrmSelejtezes *>(w->ActiveMDIChild());
    ASSERT_NE(selejtezes, nullptr);
    EXPECT_TRUE(selejtezes->Actselejtezendo->isVisible());
    EXPECT_TRUE(bool(selejtezesNyomtatas().iratminta));
    w->entry(str("ActLeveltarozas"))->trigger();
    auto *leveltar = qobject_cast<TfrmLeveltar *>(w->ActiveMDIChild());
    ASSERT_NE(leveltar, nullptr);
    EXPECT_TRUE(leveltar->ActLeveltarozando->isVisible());
    // The registration belongs to the process; left on, it would show the printing entries in
    // later tests, which expect them hidden at first.
    RegisterSzovegSzerkIkt(false);
    closeChildren(*w);
}

// The disposal and archive-transfer windows opened from the main window print the cases due in
// the year picked in their year dialog, in the preview and from it on a PDF printer.
TEST_P(MainTavrinTest, TheDueListsPrintFromTheDisposalAndTransferWindows)
{
    konyvSavEgyseg2026();
    // Two cases, each with one of the two due dates: case 7 is due for disposal in 2031, case 8
    // for archive transfer in 2032. Each list therefore has one case to show and one to leave out,
    // and the years differ as well.
    const struct {
        int foszam;
        const char *targy;
        const char *oszlop;
        QDate datum;
    } ugyek[] = {{7, "Selejtezendő ügy", "IFSelejtezesdatuma", QDate(2031, 6, 30)},
                 {8, "Levéltári ügy", "IFLevertardatuma", QDate(2032, 1, 15)}};
    // The column of the due date is put into the statement with arg, because a column name cannot
    // be bound. The values are bound in the order number, subject, date.
    for (const auto &u : ugyek)
        exec(str("INSERT INTO IktFoszam (IFFoszam, IFEv, IFIktatoKonyvID, IFSavID, IFSzervEgysegID, IFTargy, "
                 "IFIrattariJelKod, %1) SELECT ?, 2026, MAX(IktatoKonyvID), (SELECT MAX(SavID) FROM IktSavok), "
                 "(SELECT MAX(SzervID) FROM IktSzervEgyseg), ?, 'A-10', ? FROM IktIktatoKonyv")
                 .arg(str(u.oszlop)),
             {u.foszam, str(u.targy), u.datum});
    RegisterSzovegSzerkIkt();
    // A scope guard, because a fatal assertion leaves the test early and the registration would
    // then stay on for the tests after it.
    const auto vissza = qScopeGuard([] { RegisterSzovegSzerkIkt(false); });
    auto w = create();
    ASSERT_FALSE(w->Terminated());
    QTemporaryDir dir;
    // While it exists it receives the printed output and writes it to PDF files in dir, whose text
    // can be read back. It is held by pointer so that it can be dropped before the part that uses
    // the real preview.
    auto presenter = std::make_unique<testpdf::PdfPresenter>(dir.path());
    // Answers the year dialog that a print begins with, by taking the first year in its box. It is
    // set up again before each print. One case is due in each list, so the first year is 2031 for
    // the disposal and 2032 for the transfer, as the texts below confirm.
    const auto elsoEv = [] {
        whenModalShown<TfrmIktatasdatuma>([](TfrmIktatasdatuma &f) {
            EXPECT_TRUE(chooseIndexByKeys(f.Cbiktatasev, 0));
            f.btnOk->click();
        });
    };

    w->entry(str("Actselejtezes"))->trigger();
    auto *selejtezes = qobject_cast<TfrmSelejtezes *>(w->ActiveMDIChild());
    ASSERT_NE(selejtezes, nullptr);
    EXPECT_TRUE(selejtezes->Actselejtezendo->isVisible());
    elsoEv();
    selejtezes->Actselejtezendo->trigger();
    ASSERT_EQ(presenter->files.size(), 1);
    EXPECT_EQ(presenter->prints, QList<bool>{false});
    EXPECT_EQ(presenter->titles.last(), str("Selejtezendő iratok"));
    // Read back from the PDF: the year from the dialog, the case that is due in it, and no trace
    // of the case that belongs to the other list.
    QString text = presenter->text();
    EXPECT_TRUE(text.contains(str("Selejtezés éve:2031")));
    EXPECT_TRUE(text.contains(str("Selejtezendő ügy")));
    EXPECT_FALSE(text.contains(str("Levéltári ügy")));

    w->entry(str("ActLeveltarozas"))->trigger();
    auto *leveltar = qobject_cast<TfrmLeveltar *>(w->ActiveMDIChild());
    ASSERT_NE(leveltar, nullptr);
    EXPECT_TRUE(leveltar->ActLeveltarozando->isVisible());
    elsoEv();
    leveltar->ActLeveltarozando->trigger();
    // The presenter goes on counting over both windows, so the second print makes two files and
    // last() is the new title.
    ASSERT_EQ(presenter->files.size(), 2);
    EXPECT_EQ(presenter->titles.last(), str("Levéltározandó iratok"));
    text = presenter->text();
    EXPECT_TRUE(text.contains(str("Levéltározás éve:2032")));
    EXPECT_TRUE(text.contains(str("Levéltári ügy")));
    EXPECT_FALSE(text.contains(str("Selejtezendő ügy")));

    // The real preview's "Print" on a PDF printer writes the year's list to the printer's file.
    presenter.reset();
    // Drives two dialogs, one inside the other. The outer handler sets the file name on the
    // preview's printer and prepares the inner handler before it triggers Print, because that call
    // does not return until the print dialog has closed. The file name is copied into the lambda,
    // as the handler runs after this function has returned.
    const auto pdfNyomtatoval = [](const QString &fajl) {
        whenModalShown<QPrintPreviewDialog>([fajl](QPrintPreviewDialog &elonezet) {
            elonezet.printer()->setOutputFileName(fajl);
            // The action is found by its text, looked up in the translation context of Qt's own
            // preview dialog, so it is also found when a translation is loaded.
            const QString nyomtat = QCoreApplication::translate("QPrintPreviewDialog", "Print");
            for (QAction *a : elonezet.findChildren<QAction *>())
                if (a->text() == nyomtat) {
                    // The print dialog offers the printer's file; the clerk prints.
                    whenModalShown<QPrintDialog>([](QPrintDialog &f) {
                        auto *gombok = f.findChild<QDialogButtonBox *>();
                        ASSERT_NE(gombok, nullptr);
                        // The button is chosen by its role and not by its wording, which can
                        // differ between platforms and languages.
                        for (QAbstractButton *b : gombok->buttons())
                            if (gombok->buttonRole(b) == QDialogButtonBox::AcceptRole) {
                                b->click();
                                return;
                            }
                        // The failure is recorded and the dialog rejected. A modal dialog left
                        // open would keep the test waiting without an end; the preview below is
                        // treated in the same way.
                        ADD_FAILURE() << "the print dialog has no print button";
                        f.reject();
                    });
                    a->trigger();
                    return;
                }
            ADD_FAILURE() << "the preview has no print action";
            elonezet.reject();
        });
    };
    // One row for each window: its print action, the file to write, the year line and the case
    // expected in it, and the case that must not appear. The actions belong to the two windows
    // opened above, which therefore have to stay open until the loop is done.
    const struct {
        QAction *akcio;
        const char *fajl, *ev, *ugy, *masik;
    } nyomtatasok[] = {{selejtezes->Actselejtezendo, "selejtezendo.pdf", "Selejtezés éve:2031", "Selejtezendő ügy",
                        "Levéltári ügy"},
                       {leveltar->ActLeveltarozando, "leveltarozando.pdf", "Levéltározás éve:2032", "Levéltári ügy",
                        "Selejtezendő ügy"}};
    for (const auto &n : nyomtatasok) {
        const QString fajl = dir.filePath(str(n.fajl));
        // The handlers are prepared in the order in which the dialogs come up: the year first,
        // then the preview. Both have to be in place before the trigger, which runs through all of
        // it.
        elsoEv();
        pdfNyomtatoval(fajl);
        n.akcio->trigger();
        // Asserted before the text is read, since there is nothing to read unless the print got as
        // far as the printer's file.
        ASSERT_TRUE(QFileInfo::exists(fajl)) << n.fajl;
        text = testpdf::pdfText(fajl);
        EXPECT_TRUE(text.contains(str(n.ev))) << n.fajl;
        EXPECT_TRUE(text.contains(str(n.ugy))) << n.fajl;
        EXPECT_FALSE(text.contains(str(n.masik))) << n.fajl;
    }
    closeChildren(*w);
}

// The registration templates open on the processing year, the grouped templates with the
// registry's groups and settings sheet; a second choice brings each forward.
TEST_P(MainTavrinTest, TheTemplateEntriesOpenTheirWindows)
{
    auto w = create();
    ASSERT_FALSE(w->Terminated());
    w->entry(str("actSablonFoszam"))->trigger();
    auto *foszam = qobject_cast<TfrmSablonFoszam *>(w->ActiveMDIChild());
    ASSERT_NE(foszam, nullptr);
    EXPECT_EQ(foszam->windowTitle(), str("Főszám Sablonok"));
    EXPECT_EQ(foszam->WindowEv(), 2026);
    w->entry(str("actSablonAlszam"))->trigger();
    auto *alszam = qobject_cast<TfrmSablonAlszam *>(w->ActiveMDIChild());
    ASSERT_NE(alszam, nullptr);
    EXPECT_EQ(alszam->windowTitle(), str("Alszám sablonok"));
    w->entry(str("Actiramintakategoria"))->trigger();
    auto *intezo = qobject_cast<TfrmIratmintaIntezo *>(w->ActiveMDIChild());
    ASSERT_NE(intezo, nullptr);
    EXPECT_TRUE(intezo->Csoportos());
    EXPECT_TRUE(chooseRowByKeys(intezo->dbgMaster, intezo->quMaster, str("CsoportID"), 23));
    // Set by the handler, because what is tested is that the sheet appears at all. Cancel leaves
    // the settings as they are.
    bool sheet = false;
    whenModalShown<TfrmIktatasPropertySheet>([&](TfrmIktatasPropertySheet &d) {
        sheet = true;
        d.CancelBtn->click();
    });
    // Refreshes the template window's own actions after the row was chosen. The aProperty
    // triggered next is the one of this child window and not the main window's.
    intezo->UpdateActions();
    intezo->aProperty->trigger();
    EXPECT_TRUE(sheet);
    w->entry(str("actSablonFoszam"))->trigger();
    EXPECT_EQ(w->ActiveMDIChild(), foszam);
    w->entry(str("actSablonAlszam"))->trigger();
    EXPECT_EQ(w->ActiveMDIChild(), alszam);
    // Five triggers and three windows: the last two brought existing ones forward.
    EXPECT_EQ(w->MDIChildCount(), 3);
    closeChildren(*w);
}

// "Gyűjtőszámok": only the main window's message without a book that takes collectives; with
// one the window opens on the processing year, and a second choice brings it forward.
TEST_P(MainTavrinTest, TheCollectivesEntryOpensItsWindowOnlyWithABookThatTakesCollectives)
{
    auto w = create();
    ASSERT_FALSE(w->Terminated());
    {
        ScriptedMessageBoxes boxes;
        w->entry(str("actGyujtoszamok"))->trigger();
        EXPECT_EQ(shownTexts(boxes), QStringList{str("Hiba! Nincs iktatókönyv, amibe gyűjtőszámokat lehet rögzíteni!")});
        // Unlike the checks that lead to a set-up window, this one leaves no child open behind its
        // message.
        EXPECT_EQ(w->MDIChildCount(), 0);
    }
    // A book takes collectives when its IKGyujtoFelsoHatar is set. It is 500 here, and the band
    // begins right above it, at 501, so the two ranges do not meet.
    exec(str("INSERT INTO IktSzervEgyseg (SzervNev) VALUES ('Hivatal')"));
    exec(str("INSERT INTO IktIktatoKonyv (IKNev, IKEv, SzervID, IKGyujtoFelsoHatar) "
             "SELECT 'Általános', 2026, MAX(SzervID), 500 FROM IktSzervEgyseg"));
    exec(str("INSERT INTO IktSavok (SavMegnev, SavIktatoKonyv, SavAlsohatar, SzervEgysegID) "
             "SELECT 'S', MAX(IktatoKonyvID), 501, MAX(SzervID) FROM IktIktatoKonyv"));
    w->entry(str("actGyujtoszamok"))->trigger();
    auto *gyujto = qobject_cast<TfrmGyujtoFoszam *>(w->ActiveMDIChild());
    ASSERT_NE(gyujto, nullptr);
    EXPECT_EQ(gyujto->windowTitle(), str("Gyűjtőszámok karbantartása"));
    EXPECT_EQ(gyujto->Ev(), 2026);
    // The box offers one book, the one inserted above.
    EXPECT_EQ(gyujto->dblcbIktatoKonyvValaszt->count(), 1);
    w->entry(str("actGyujtoszamok"))->trigger();
    EXPECT_EQ(w->ActiveMDIChild(), gyujto);
    EXPECT_EQ(w->MDIChildCount(), 1);
    closeChildren(*w);
}

// The organisation structure opens for holders of 11001; a second use brings it forward.
TEST_P(MainTavrinTest, TheOrganisationStructureOpensOnceForHoldersOfItsRight)
{
    {
        auto w = create();
        ASSERT_FALSE(w->Terminated());
        QAction *entry = w->entry(str("ActSzervezetistr"));
        ASSERT_TRUE(entry->isVisible());
        entry->trigger();
        auto *form = qobject_cast<TfrmSzervezetistruktura *>(w->ActiveMDIChild());
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->windowTitle(), str("Szervezeti egységek"));
        EXPECT_TRUE(form->quTree->isActive());
        // Another window goes in front first, so that the second trigger really has to bring the
        // structure forward.
        w->entry(str("actIktatokonyv"))->trigger();
        entry->trigger();
        EXPECT_EQ(w->ActiveMDIChild(), form);
        // Counted by class, since the books window is open as well and the plain number of
        // children would not tell the two apart.
        EXPECT_EQ(w->findChildren<TfrmSzervezetistruktura *>().size(), 1);
        closeChildren(*w);
    }
    const int kiss = addKiss();
    // The right is taken away at the start of each round and given back in the second, so the
    // result does not depend on what group 3 held before.
    for (const bool grant : {false, true}) {
        SCOPED_TRACE(grant);
        exec(str("DELETE FROM AdmJogCsop WHERE CsoportID = 3 AND JogID = 11001 AND TipusID = 12"));
        if (grant)
            exec(str("INSERT INTO AdmJogCsop (CsoportID, JogID, TipusID) VALUES (3, 11001, 12)"));
        auto w = create();
        ASSERT_FALSE(w->Terminated());
        ASSERT_EQ(w->UserID(), kiss);
        EXPECT_EQ(w->entry(str("ActSzervezetistr"))->isVisible(), grant);
    }
}

// The books and bands and the units open from their entries, once each, and from the checks
// of the work entries when the year has no book.
TEST_P(MainTavrinTest, TheBooksAndUnitsOpenFromTheirEntriesAndFromTheChecks)
{
    QStringList opened;
    TavrinActionTable table = tavrinActionTable();
    // The two work entries get openers that record their names. The books and the units keep their
    // real ones, because their windows are what this test looks at.
    for (TavrinAction &a : table)
        if (a.name == str("actFoszamos") || a.name == str("actGyujtos"))
            a.open = [&opened, name = a.name](TfrmMainTavrin &) { opened << name; };
    auto w = create(table);
    ASSERT_FALSE(w->Terminated());
    QAction *konyvek = w->entry(str("actIktatokonyv"));
    EXPECT_TRUE(konyvek->isVisible());
    konyvek->trigger();
    auto *form = qobject_cast<TfrmIktatoKonyvSavok *>(w->ActiveMDIChild());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), str("Iktatókönyvek és sávok karbantartása"));
    // The books window carries the processing year too, so books are kept for the year that the
    // checks below ask about.
    EXPECT_EQ(form->Ev, 2026);
    w->entry(str("actSzervEgyseg"))->trigger();
    ASSERT_NE(qobject_cast<TfrmSzervEgyseg *>(w->ActiveMDIChild()), nullptr);
    konyvek->trigger();
    EXPECT_EQ(w->ActiveMDIChild(), form);
    EXPECT_EQ(w->MDIChildCount(), 2);
    closeChildren(*w);

    // No book in the processing year: the message, then the books window, not the work window.
    for (const char *name : {"actFoszamos", "actGyujtos"}) {
        SCOPED_TRACE(name);
        ScriptedMessageBoxes boxes;
        w->entry(str(name))->trigger();
        // One message, then the real books window, and nothing recorded by the replaced openers.
        // The window is closed before the other entry is tried, so that entry's own check has to
        // open it again.
        EXPECT_EQ(shownTexts(boxes), QStringList{IktElofeltetelek::M1(2026)});
        EXPECT_NE(qobject_cast<TfrmIktatoKonyvSavok *>(w->ActiveMDIChild()), nullptr);
        EXPECT_TRUE(opened.isEmpty());
        closeChildren(*w);
    }
}

// Every window the registry's entries open on a fresh database, and every dialog on the way:
// no grid column is captioned with its column's bare name.
TEST_P(MainTavrinTest, NoGridColumnOfAnEntrysWindowIsCaptionedWithItsColumnName)
{
    // Questions are answered No, so no tool runs.
    ScriptedMessageBoxes boxes(QList<int>(5000, IDNO));
    auto w = create();
    // The entries to sweep are those with something to open; separators and the entries flagged
    // base are left out.
    QStringList entries;
    for (const TavrinAction &a : tavrinActionTable())
        if (!a.isSeparator() && !a.base && a.available())
            entries << a.name;
    QStringList opened;
    const QStringList found = columnNameCaptionsOfEntries(*w, entries, opened);
    // A sweep that opened nothing would find no bad caption either, so at least one window has to
    // have been opened before the empty result means anything.
    EXPECT_FALSE(opened.isEmpty());
    EXPECT_EQ(found, QStringList());
}

// The event log and the script runner: the event log opens once and logs its opening once; the
// runner is a modal dialog for holders of 11051, and nobody else reaches it.
TEST_P(MainTavrinTest, TheEventLogAndTheScriptRunnerOpenFromTheirEntries)
{
    auto w = create();
    ASSERT_FALSE(w->Terminated());
    // Counts the audit lines of this window's opening by their exact text. -1 stands for a query
    // that gave no row, so a failed query cannot pass as a number of openings.
    const auto openings = [&] {
        QSqlQuery q(conn());
        q.exec(str("SELECT COUNT(*) FROM AdmLog WHERE EventTypeID = 13 AND EventStr = "
                   "'A Eseménynapló karbantartása programba belépett.'"));
        return q.next() ? q.value(0).toInt() : -1;
    };
    ASSERT_TRUE(w->entry(str("alogtabla"))->isVisible());
    w->entry(str("alogtabla"))->trigger();
    auto *log = qobject_cast<TfrmIktatoAdmlog *>(w->ActiveMDIChild());
    ASSERT_NE(log, nullptr);
    w->entry(str("alogtabla"))->trigger();
    EXPECT_EQ(w->ActiveMDIChild(), log);
    EXPECT_EQ(w->MDIChildCount(), 1);
    // Read after both triggers: bringing the window forward does not write a second line.
    EXPECT_EQ(openings(), 1);
    closeChildren(*w);

    ASSERT_TRUE(w->entry(str("actScriptRun"))->isVisible());
    QString title;
    // The run action is disabled in a runner that has just opened. The title is noted outside the
    // dialog, so that a runner which did not appear fails the comparison after the trigger.
    whenModalShown<TfrmScriptRun>([&](TfrmScriptRun &f) {
        title = f.windowTitle();
        EXPECT_FALSE(f.aRunScript->isEnabled());
        f.Close();
    });
    w->entry(str("actScriptRun"))->trigger();
    EXPECT_EQ(title, str("SQL script futtatás"));
    // Ends the administrator's window, because the one made for kiss would otherwise find a
    // running copy and end at once.
    w.reset();

    // A user without 11051 sees no entry, and a caller that opens the runner for them is told so.
    const int kiss = addKiss();
    auto k = create();
    ASSERT_FALSE(k->Terminated());
    EXPECT_FALSE(k->entry(str("actScriptRun"))->isVisible());
    ScriptedMessageBoxes boxes;
    // Calls the dialog function directly, past the hidden entry: the right is asked there as well,
    // and the refusal returns IDCANCEL after its message.
    EXPECT_EQ(ShowScriptRunDlg(k.get(), kiss, QString()), IDCANCEL);
    EXPECT_EQ(shownTexts(boxes), QStringList{str("Nincs jogosultsága az SQL script futtatásához!")});
}

// Year opening and closing open from "Adminisztráció" (a second choice brings the window
// forward); "Beállítások" without a child window opens the registry's settings sheet, after
// whose OK the window reads the exit question and the news note again, and after whose Cancel
// nothing.
TEST_P(MainTavrinTest, YearOpeningClosingAndTheSettingsSheetOpenFromTheMainWindow)
{
    auto w = create();
    ASSERT_FALSE(w->Terminated());
    w->entry(str("Actevkezdes"))->trigger();
    auto *evkezdes = qobject_cast<TFrmEvkezdes *>(w->ActiveMDIChild());
    ASSERT_NE(evkezdes, nullptr);
    EXPECT_TRUE(evkezdes->quMaster->isActive());
    w->entry(str("actEvzaras"))->trigger();
    auto *evzaras = qobject_cast<TfrmIktatoEvzaras *>(w->ActiveMDIChild());
    ASSERT_NE(evzaras, nullptr);
    EXPECT_EQ(evzaras->windowTitle(), str("Évzárás"));
    w->entry(str("Actevkezdes"))->trigger();
    EXPECT_EQ(w->ActiveMDIChild(), evkezdes);
    EXPECT_EQ(w->MDIChildCount(), 2);
    closeChildren(*w);
    // The settings sheet of the main window is meant for the case without a child window, so the
    // test waits until the last one is gone before it refreshes the actions and looks at
    // aProperty.
    ASSERT_EVENTUALLY_EQ(w->ActiveMDIChild(), nullptr);
    w->UpdateActions();
    ASSERT_TRUE(w->aProperty->isEnabled());

    // create() makes a TfrmMainTavrinTeszt in each case, so the static cast holds; it is needed
    // for the two getters of that class.
    auto *teszt = static_cast<TfrmMainTavrinTeszt *>(w.get());
    EXPECT_FALSE(w->KilepesMegerosit);
    // Cancel comes first, while the setting is still off: the ticks are made and must have no
    // effect. The second round makes the same ticks with OK, and now the window has to take them
    // over.
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok);
        int maszk = 0;
        whenModalShown<TfrmIktatasPropertySheet>([&](TfrmIktatasPropertySheet &s) {
            maszk = s.PSType();
            tick(s.cbKilepesMegerosit, true);
            tick(s.cbJavitasvisible, false);
            (ok ? s.OKBtn : s.CancelBtn)->click();
        });
        w->aProperty->trigger();
        // maszk starts at 0 in each round, so the 1 shows both that the sheet appeared and which
        // type of sheet was asked for.
        EXPECT_EQ(maszk, 1);
        EXPECT_EQ(w->KilepesMegerosit, ok);
    }
    // The round with OK left cbJavitasvisible off, so the window reads back false and 6. Switched
    // on again below, it reads true and 0; the window itself stays the same throughout.
    EXPECT_FALSE(teszt->ujdonsag());
    EXPECT_EQ(teszt->ujdonsagSzam(), 6);
    whenModalShown<TfrmIktatasPropertySheet>([](TfrmIktatasPropertySheet &s) {
        tick(s.cbKilepesMegerosit, false);
        tick(s.cbJavitasvisible, true);
        s.OKBtn->click();
    });
    w->aProperty->trigger();
    EXPECT_FALSE(w->KilepesMegerosit);
    EXPECT_TRUE(teszt->ujdonsag());
    EXPECT_EQ(teszt->ujdonsagSzam(), 0);
}

// Every window of the registry's entries, opened once as the administrator opens it on a year
// that is set up: nothing cut off, no list under three rows high.
TEST_P(MainTavrinTest, EveryEntrysWindowShowsWholeWithListsOfThreeRows)
{
    // Entries that run a job rather than open a window of the program.
    const QSet<QString> noWindow = {str("aIntAktivalas")};
    // Windows still cut off: their forms have no layout of their own yet.
    const QSet<QString> knownCutOff = {};

    // A year that is set up, so the preconditions let the work entries through to their windows.
    // Without these rows the sweep would see the set-up windows in their place.
    konyvSavEgyseg2026();
    exec(str("INSERT INTO IktAgazatCsoport (ACBetu, ACNev, Ev) VALUES ('A', 'Általános', 2026)"));
    exec(str("INSERT INTO IktAgazatok (AgazatCsoportID, AGAgazat, AGNev, ev) SELECT MAX(AgazatCsoportID), 'A1', "
             "'Szervezet', 2026 FROM IktAgazatCsoport"));
    exec(str("INSERT INTO IktUgyTipus (Megnevezes, IktAgazatID) SELECT 'Alapítás', MAX(IktAgazatID) FROM IktAgazatok"));
    ScriptedMessageBoxes boxes;
    auto w = create();
    ASSERT_FALSE(w->Terminated());
    // A fixed size, the same as the test's work area, gives the child windows the same room in
    // each run, so a fault found once is found again.
    w->resize(1280, 1024);
    w->Show();
    w->findChild<QTimer *>(str("tmMenuEnable"))->start(0);
    ASSERT_EVENTUALLY_EQ(w->entry(str("actFoszamos"))->isEnabled(), true);

    // Looks after the modal dialogs during the loop, since a dialog is gone by the time trigger()
    // returns. Child windows stay open and are looked at by the lambda below.
    ModalLayoutInspector modals;
    QMap<QString, QStringList> faults;
    QStringList opened;
    // Takes down the class name and the layout faults of each open child and closes it. The faults
    // are kept by class name, so a class that several entries open gathers them in one place. The
    // count is awaited and the deferred deletions are run, so the next entry starts without a
    // child of the one before.
    auto lookAtChildren = [&] {
        for (QWidget *child : w->MDIChildren()) {
            const QString name = QString::fromLatin1(child->metaObject()->className());
            opened << name;
            faults[name] << layoutFaults(child);
            if (auto *form = qobject_cast<TfrmBase *>(child))
                form->Close();
        }
        EXPECT_EVENTUALLY_EQ(w->MDIChildCount(), 0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    // Once before the first entry, for windows that may be open from the start; they would
    // otherwise be put down to the first entry.
    lookAtChildren();
    for (const TavrinAction &row : tavrinActionTable()) {
        if (row.isSeparator() || !row.available() || noWindow.contains(row.name))
            continue;
        QAction *entry = w->entry(row.name);
        // The states are refreshed before the entry is judged, since they can change with the
        // windows that were open. An entry the administrator cannot use at this point is passed
        // over and is not a fault.
        w->UpdateActions();
        if (!entry || !entry->isVisible() || !entry->isEnabled())
            continue;
        SCOPED_TRACE(row.name.toStdString());
        entry->trigger();
        lookAtChildren();
    }
    // The dialogs join the windows, in the list of what was seen and in the map of faults, so one
    // limit and one loop below cover both.
    opened << modals.seen;
    for (auto it = modals.faults.cbegin(); it != modals.faults.cend(); ++it)
        faults[it.key()] << it.value();

    // A lower bound, so that a run in which most entries were passed over does not count as a
    // success.
    EXPECT_GE(opened.size(), 30) << opened.join(QLatin1Char(' ')).toStdString();
    for (auto it = faults.cbegin(); it != faults.cend(); ++it)
        if (!knownCutOff.contains(it.key())) {
            EXPECT_TRUE(it.value().isEmpty()) << it.key().toStdString() << ":\n"
                                              << it.value().join(QLatin1Char('\n')).toStdString();
        }
}

// Every look-up list of the windows the registry's entries open, dropped down by a click: none
// shows empty while its look-up list holds rows, and the rows put into the address tables show.
TEST_P(MainTavrinTest, EveryLookupListOfTheEntrysWindowsDropsDownWithItsRows)
{
    konyvSavEgyseg2026();
    // Known rows for the look-ups named at the end: a branch, a country and a street type, next to
    // the unit from the helper above. The branch goes in before the case type that points to it.
    for (const char *sql : {
             "INSERT INTO IktAgazatCsoport (ACBetu, ACNev, Ev) VALUES ('A', 'Általános', 2026)",
             "INSERT INTO IktAgazatok (AgazatCsoportID, AGAgazat, AGNev, ev) SELECT MAX(AgazatCsoportID), 'A1', "
             "'Szervezet', 2026 FROM IktAgazatCsoport",
             "INSERT INTO IktUgyTipus (Megnevezes, IktAgazatID) SELECT 'Alapítás', MAX(IktAgazatID) FROM IktAgazatok",
             "INSERT INTO CimOrszag (OrszagNev, OrszagKod) VALUES ('Kalvorai Köztársaság', 'KK')",
             "DELETE FROM CimKozterJellege WHERE Megnevezes <> 'utca'",  // the shipped "utca" stays
             "INSERT INTO CimTelepules (TelepulesNev, IrSzam) VALUES ('Pécs', '7600')",
         })
        exec(str(sql));
    // Messages from the opened windows are taken here, so that the sweep does not stop at one.
    ScriptedMessageBoxes boxes;
    auto w = create();
    ASSERT_FALSE(w->Terminated());
    w->resize(1280, 1024);
    w->Show();
    w->findChild<QTimer *>(str("tmMenuEnable"))->start(0);
    ASSERT_EVENTUALLY_EQ(w->entry(str("actFoszamos"))->isEnabled(), true);

    LookupSweep sweep;
    // aIntAktivalas is left out because it converts the database and ends the program.
    for (const TavrinAction &row : tavrinActionTable()) {
        if (row.isSeparator() || row.base || !row.available() || row.name == str("aIntAktivalas"))
            continue;
        QAction *entry = w->entry(row.name);
        w->UpdateActions();
        if (!entry || !entry->isVisible() || !entry->isEnabled())
            continue;
        SCOPED_TRACE(row.name.toStdString());
        sweep.run(entry);
        // Closed after each entry, or an editor that several entries share would come forward with
        // its old table and the lists of the next one would not be seen.
        closeChildren(*w);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    const std::string all = sweep.dropped.join(QLatin1Char('\n')).toStdString();
    // A lower bound on the windows reached: the empty list expected next would also come from a
    // sweep that saw hardly any.
    EXPECT_GE(sweep.windows.size(), 20) << sweep.windows.join(QLatin1Char(' ')).toStdString();
    // No list drops down empty while its look-up table holds rows.
    EXPECT_EQ(sweep.unshown, QStringList()) << all;
    // The registry keeps no street groups: only the country and the type lists are its own.
    for (const char *box : {"TfrmTelepules.lucbOrszag", "TfrmUtca.lucbJelleg", "TfrmIktatoKonyvSavok.dblcSzervID",
                            "TfrmUgytipus.dblcAgazat"})
        EXPECT_TRUE(sweep.dropped.contains(str(box) + str(": 1"))) << box << "\n" << all;
}

// The post's code tables: each fee-table entry opens the editor on its table with the register's
// caption and form type 1; an entry chosen while an editor is open brings that editor forward;
// the country relations, the two link windows and the consignment media open once each.
TEST_P(MainTavrinOnBothEnginesTest, ThePostalMasterDataEntriesOpenTheirWindows)
{
    auto w = create();
    ASSERT_FALSE(w->Terminated());
    // Eight entries share one editor class; the second column is the table the editor has to open
    // on, which is also the table named in the entry's arguments.
    const std::pair<const char *, const char *> dijak[] = {
        {"Actfajok", "IKTFajok"},
        {"actkuldesmodja", "IktKuldesmodja"},
        {"ActLevelmeret", "IKTLevelmeret"},
        {"ActPostautalvany", "IKTPostautalvany"},
        {"Actgyorsutalvany", "IKTGyorsutalvany"},
        {"actpostacsomag", "IKTCsomagdij"},
        {"Actegyebdij", "IKTEgyebdij"},
        {"Acterteknyilvantart", "IKTErtektartdij"},
    };
    for (const auto &[name, tabla] : dijak) {
        SCOPED_TRACE(name);
        QAction *entry = w->entry(str(name));
        ASSERT_TRUE(entry->isVisible());
        entry->trigger();
        auto *editor = qobject_cast<TfrmSzolgKodTablak *>(w->ActiveMDIChild());
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->TableName(), str(tabla));
        EXPECT_EQ(editor->FormType(), 1);
        // The title is the entry's text with the same ending for the eight tables, so Actfajok
        // gives Küldemény fajták szolgáltatás karbantartása.
        EXPECT_EQ(editor->windowTitle(), entry->text() + str(" szolgáltatás karbantartása"));
        // Closed before the next entry, because an open editor would be brought forward whatever
        // table was chosen, as the next lines show.
        closeChildren(*w);
    }
    w->entry(str("Actfajok"))->trigger();
    auto *fajok = qobject_cast<TfrmSzolgKodTablak *>(w->ActiveMDIChild());
    ASSERT_NE(fajok, nullptr);
    w->entry(str("ActLevelmeret"))->trigger();
    EXPECT_EQ(w->ActiveMDIChild(), fajok);
    // The table has to be IKTFajok still: choosing ActLevelmeret brings the editor forward but
    // does not switch it to IKTLevelmeret, so what is typed goes on into the table it was opened
    // for.
    EXPECT_EQ(fajok->TableName(), str("IKTFajok"));
    EXPECT_EQ(w->MDIChildCount(), 1);
    closeChildren(*w);

    // These four entries have a window class each, so their windows stay open side by side, and
    // the count of 4 after eight triggers shows that none was made twice.
    const std::pair<const char *, const QMetaObject *> ablakok[] = {
        {"Actorszogviszonylatkod", &TfrmOrszagviszonylag::staticMetaObject},
        {"Actfajtaszolgaltaskapcsolat", &Tfrmfajtaszolgaltaskapcsolat::staticMetaObject},
        {"Actegyutesszolg", &TfrmSzolgaltataskapcsolat::staticMetaObject},
        {"ActKuldemenyadathordozoja", &TfrmKuldemenyadathordozotipus::staticMetaObject},
    };
    for (const auto &[name, meta] : ablakok) {
        SCOPED_TRACE(name);
        QAction *entry = w->entry(str(name));
        ASSERT_TRUE(entry->isVisible());
        entry->trigger();
        QWidget *opened = w->ActiveMDIChild();
        ASSERT_NE(opened, nullptr);
        EXPECT_STREQ(opened->metaObject()->className(), meta->className());
        entry->trigger();
        EXPECT_EQ(w->ActiveMDIChild(), opened);
    }
    EXPECT_EQ(w->MDIChildCount(), 4);
    closeChildren(*w);
}

// The postal entries open the dispatch books, the arrival books and the office's postal data
// (its entry worded by the mode); the mail entries' checks open them as their set-up windows.
TEST_P(MainTavrinOnBothEnginesTest, ThePostalEntriesOpenTheirWindowsAlsoAsTheMailEntriesSetUp)
{
    QStringList opened;
    TavrinActionTable table = tavrinActionTable();
    // The two mail entries get openers that record their names, so it can be seen that their work
    // windows are held back. The set-up entries keep their real openers.
    for (TavrinAction &a : table)
        if (a.name == str("actbejovolevelek") || a.name == str("Actkimenolevelek"))
            a.open = [&opened, name = a.name](TfrmMainTavrin &) { opened << name; };
    auto w = create(table);
    ASSERT_FALSE(w->Terminated());
    EXPECT_EQ(w->entry(str("aHivatalAdatok"))->text(), str("Hivatal adatai"));
    for (const char *name : {"ActFeladoKonyv", "Acterkeztetokonyvek", "aHivatalAdatok"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(w->entry(str(name))->isVisible());
    }
    w->entry(str("ActFeladoKonyv"))->trigger();
    auto *felado = qobject_cast<TfrmFeladokonyv *>(w->ActiveMDIChild());
    ASSERT_NE(felado, nullptr);
    EXPECT_EQ(felado->windowTitle(), str("Feladókönyvek"));
    w->entry(str("Acterkeztetokonyvek"))->trigger();
    ASSERT_NE(qobject_cast<TfrmErkeztetokonyv *>(w->ActiveMDIChild()), nullptr);
    w->entry(str("aHivatalAdatok"))->trigger();
    ASSERT_NE(qobject_cast<TfrmIntezmenyPostaiAdtok *>(w->ActiveMDIChild()), nullptr);
    // Chosen again while two other windows are open. The first dispatch window has to come
    // forward, and three children show that no fourth was made.
    w->entry(str("ActFeladoKonyv"))->trigger();
    EXPECT_EQ(w->ActiveMDIChild(), felado);
    EXPECT_EQ(w->MDIChildCount(), 3);
    closeChildren(*w);

    // Outgoing mail without a 2026 dispatch book: the message and the dispatch books.
    ScriptedMessageBoxes boxes;
    w->entry(str("Actkimenolevelek"))->trigger();
    EXPECT_EQ(shownTexts(boxes), QStringList{str("Hiba! Nincs feladóköny felvéve a 2026. évre! Kérem vegyen fel "
                                                 "legalább egy Feladókönyvet a munka megkezdéséhez!")});
    EXPECT_NE(qobject_cast<TfrmFeladokonyv *>(w->ActiveMDIChild()), nullptr);
    EXPECT_TRUE(opened.isEmpty());
    closeChildren(*w);

    // A book but no office row: the office's postal data.
    exec(str("INSERT INTO Iktfeladokonyvek (Megnevezes, Megnyitasdatuma, FLEv, Aktiv) VALUES ('K', '2026-01-02', "
             "2026, 1)"));
    // The message about the dispatch book is cleared. With the book in place the same entry gets
    // one check further, so the next message is about the office's postal data.
    boxes.clear();
    w->entry(str("Actkimenolevelek"))->trigger();
    EXPECT_EQ(shownTexts(boxes), QStringList{str("Hiba! Nincs kitöltve az intézmény postával kapcsolatos adatai !")});
    EXPECT_NE(qobject_cast<TfrmIntezmenyPostaiAdtok *>(w->ActiveMDIChild()), nullptr);
    EXPECT_TRUE(opened.isEmpty());
    closeChildren(*w);

    // Incoming mail without an arrival book: the message and the arrival books.
    boxes.clear();
    // Incoming mail has a check of its own: the dispatch book inserted above does not count for
    // it, and the missing office row is not what it stops at.
    w->entry(str("actbejovolevelek"))->trigger();
    EXPECT_EQ(shownTexts(boxes), QStringList{str("Hiba! Nincs Érkeztető könyv felvéve a 2026. évre! Kérem vegyen fel "
                                                 "legalább egy Érkezető könyvet a munka megkezdéséhez!")});
    EXPECT_NE(qobject_cast<TfrmErkeztetokonyv *>(w->ActiveMDIChild()), nullptr);
    EXPECT_TRUE(opened.isEmpty());
    closeChildren(*w);
}

// "Kimenő levelek" opens the outgoing letters once the year's dispatch book and the office's
// postal data are set; a second choice brings the first forward.
TEST_P(MainTavrinOnBothEnginesTest, TheOutgoingLettersEntryOpensItsWindowAfterTheMailChecks)
{
    // The two things that the test above found missing for outgoing mail: a dispatch book with
    // FLEv 2026 and a row in IktIntezmeny. Both are there before the window is made.
    exec(str("INSERT INTO Iktfeladokonyvek (Megnevezes, Megnyitasdatuma, Sorszam, FLEv, Aktiv) "
             "VALUES ('Posta 1', '2026-01-02', 1, 2026, 1)"));
    exec(str("INSERT INTO IktIntezmeny (Nev, Iranyitoszam, Helyseg, Utca) "
             "VALUES ('Polgármesteri Hivatal', '3300', 'Eger', 'Fő utca 1')"));
    auto w = create();
    ASSERT_FALSE(w->Terminated());
    QAction *entry = w->entry(str("Actkimenolevelek"));
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->isVisible());
    {
        ScriptedMessageBoxes boxes;
        entry->trigger();
        // Neither the message about the dispatch book nor the one about the postal data may come
        // up.
        EXPECT_EQ(shownTexts(boxes), QStringList{});
    }
    auto *ablak = qobject_cast<TfrmLevelkuldes *>(w->ActiveMDIChild());
    ASSERT_NE(ablak, nullptr);
    EXPECT_EQ(ablak->windowTitle(), str("Kimenő levelek"));
    // The window stands on the book inserted above, the one that let the check pass.
    EXPECT_EQ(ablak->quMaster->fieldByName(str("Megnevezes"))->asString(), str("Posta 1"));
    const int count = w->MDIChildCount();
    entry->trigger();
    EXPECT_EQ(w->ActiveMDIChild(), ablak);
    EXPECT_EQ(w->MDIChildCount(), count);
    closeChildren(*w);
}

// The listings window opens from "Listák" on the window's own snapshot; a second choice brings it
// forward.
TEST_P(MainTavrinOnBothEnginesTest, TheListingsWindowOpensFromTheMainWindow)
{
    konyvSavEgyseg2026();
    // Declared before the main window, so it is destroyed after it and is there for as long as the
    // listings window works.
    ProgramSessionToken token(conn());
    auto w = create();
    ASSERT_FALSE(w->Terminated());
    QAction *entry = w->entry(str("actKimutatas"));
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->isVisible());
    entry->trigger();
    auto *kimutatasok = qobject_cast<TfrmKimutatasok *>(w->ActiveMDIChild());
    ASSERT_NE(kimutatasok, nullptr);
    EXPECT_EQ(kimutatasok->windowTitle(), str("Kimutatások"));
    // A positive number shows that the window has a session of its own for its snapshot.
    EXPECT_GT(kimutatasok->Munkamenet(), 0);
    // Asked relative to the listings window, so the answer does not depend on whether the main
    // window has been shown.
    EXPECT_TRUE(kimutatasok->btnNyomtatas->isVisibleTo(kimutatasok));
    EXPECT_TRUE(kimutatasok->btnFajlba->isVisibleTo(kimutatasok));
    const int count = w->MDIChildCount();
    entry->trigger();
    EXPECT_EQ(w->ActiveMDIChild(), kimutatasok);
    EXPECT_EQ(w->MDIChildCount(), count);
    closeChildren(*w);
}

// "Irattári tételek" opens the cases by branch on the processing year, its hint as the caption;
// a second choice brings it forward.
TEST_P(MainTavrinOnBothEnginesTest, TheCasesByBranchEntryOpensItsWindowOnTheProcessingYear)
{
    konyvSavEgyseg2026();
    auto w = create();
    ASSERT_FALSE(w->Terminated());
    QAction *entry = w->entry(str("ActUgyiratokagazastobontasban"));
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->isVisible());
    entry->trigger();
    auto *ablak = qobject_cast<TfrmUgyiratagazatifelbontasban *>(w->ActiveMDIChild());
    ASSERT_NE(ablak, nullptr);
    // The title is the hint that the table test fixes in the same words; the entry's own text is
    // the shorter Irattári tételek.
    EXPECT_EQ(ablak->windowTitle(), str("Irattári tételszerinti bontásban a főszámok"));
    EXPECT_EQ(ablak->WindowEv(), 2026);
    // The single book of the year, inserted by the helper above, is chosen from the start, so the
    // list need not be filled by hand first.
    EXPECT_EQ(ablak->FrameEvesIktatokonyv->cbIktatokonyv->currentText(), str("Általános"));
    const int count = w->MDIChildCount();
    entry->trigger();
    EXPECT_EQ(w->ActiveMDIChild(), ablak);
    EXPECT_EQ(w->MDIChildCount(), count);
    closeChildren(*w);
}

// "Statisztika" opens the statistics on the year today's month gives; a second choice brings it
// forward.
TEST_P(MainTavrinOnBothEnginesTest, TheStatisticsEntryOpensItsWindow)
{
    konyvSavEgyseg2026();
    registerTavrinStart();
    // The start's registrations are the process's: the other tests find them as they were.
    const auto kezdetNelkul = qScopeGuard([] {
        unregisterTavrinStart();
        TfrmIktStatisztika::MaiNap = {};
    });
    // The statistics have a clock of their own, a static hook apart from the main window's mai.
    // The guard above takes it back even if an assertion ends the test early. The first of June
    // 2026 gives the year 2026.
    TfrmIktStatisztika::MaiNap = [] { return QDate(2026, 6, 1); };
    auto w = create();
    ASSERT_FALSE(w->Terminated());
    QAction *entry = w->entry(str("actStatisztika"));
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->isVisible());
    entry->trigger();
    auto *ablak = qobject_cast<TfrmIktStatisztika *>(w->ActiveMDIChild());
    ASSERT_NE(ablak, nullptr);
    EXPECT_EQ(ablak->windowTitle(), str("Iktató modul - Statisztika"));
    EXPECT_EQ(ablak->edtTargyev->currentText(), str("2026"));
    const int count = w->MDIChildCount();
    entry->trigger();
    EXPECT_EQ(w->ActiveMDIChild(), ablak);
    EXPECT_EQ(w->MDIChildCount(), count);
    // The query page's button opens the "A" sheets' code list of the year.
    {
        // OK and Yes in turn answer the messages on the way to the query page; how many of them
        // come up is not checked. The block drops the prepared answers again before the code list
        // is opened.
        ScriptedMessageBoxes boxes({IDOK, IDYES, IDOK, IDYES, IDOK, IDYES});
        ablak->UpdateActions();
        QTest::mouseClick(ablak->btnTovabb, Qt::LeftButton);
    }
    // Fatal, because the button clicked next belongs to the query page and could not be used on
    // another one.
    ASSERT_EQ(ablak->Lap(), TfrmIktStatisztika::LapLekeres);
    ASSERT_TRUE(ablak->btnAdatlapok->isVisibleTo(ablak));
    QTest::mouseClick(ablak->btnAdatlapok, Qt::LeftButton);
    auto *kodlista = qobject_cast<TfrmAdatlapkarbantart *>(w->ActiveMDIChild());
    ASSERT_NE(kodlista, nullptr);
    // The code list takes the year of the statistics, 2026, although it opens as a window of its
    // own in the main window.
    EXPECT_EQ(kodlista->Ev(), 2026);
    TfrmIktStatisztika::MaiNap = {};
    closeChildren(*w);
}

// The statistics menu's three entries open their windows, the definitions and the sheets by
// branch on the processing year; a second choice brings the open one forward.
TEST_P(MainTavrinOnBothEnginesTest, TheStatisticsEntriesOpenTheirWindows)
{
    konyvSavEgyseg2026();
    auto w = create();
    ASSERT_FALSE(w->Terminated());
    for (const char *nev : {"ActAdatlapokkarbantartasa", "ActStasztikaimezok", "ActStatisztikaexcel"}) {
        SCOPED_TRACE(nev);
        QAction *entry = w->entry(str(nev));
        ASSERT_NE(entry, nullptr);
        EXPECT_TRUE(entry->isVisible());
        entry->trigger();
        QWidget *ablak = w->ActiveMDIChild();
        ASSERT_NE(ablak, nullptr);
        // Three window classes in one loop: the cast tells which one came. The two bound to a year
        // are asked for it, and what is neither of them has to be the window for the spreadsheet
        // file.
        if (auto *agazati = qobject_cast<TfrmAadatlapkarbantartasaagazat *>(ablak))
            EXPECT_EQ(agazati->Ev(), 2026);
        else if (auto *mezok = qobject_cast<TfrmStatisztikaimezok *>(ablak))
            EXPECT_EQ(mezok->Ev(), 2026);
        else
            EXPECT_NE(qobject_cast<TfrmStatexcelfajl *>(ablak), nullptr);
        // The windows stay open from round to round, so the count is taken anew after each first
        // opening and compared with the one after the second trigger.
        const int count = w->MDIChildCount();
        entry->trigger();
        EXPECT_EQ(w->ActiveMDIChild(), ablak);
        EXPECT_EQ(w->MDIChildCount(), count);
    }
    closeChildren(*w);
}

// The alias gives the same fixture a second name, and the test macros form a suite from the name a
// test was declared with. Tests under MainTavrinTest and those under MainTavrinOnBothEnginesTest
// are therefore two suites, and each needs a line here, since a TEST_P without an instantiation
// has no parameters to run with. A new test picks its suite by the name it uses.
KALVORA_WINDOW_TEST_SUITE(MainTavrinTest);
KALVORA_DB_TEST_SUITE(MainTavrinOnBothEnginesTest);

