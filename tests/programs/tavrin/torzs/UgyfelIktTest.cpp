// The registry's client register: a new client's address checks, the duplicate rules, the
// address page's house number, modes and parcel number through the client's save, the hidden
// address type, the filters, working copies apart and a cancel, the delete against grants and
// cases, the legal status, the tax id, and the picker.

#include "tests/common/cim/CimPageTyping.h"
#include "tests/common/cim/CimTestSupport.h"

#include "common/ui/clients/UgyfelCim.h"
#include "common/model/clients/UgyfelCimService.h"
#include "common/model/clients/UgyfelRoutines.h"
#include "platform/ui/ActionButton.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "registry/ui/registers/UgyfelIkt.h"
#include "tests/support/TestModal.h"
#include "tests/support/TestText.h"
#include "tests/support/TestEvents.h"
#include "tests/support/TestFields.h"
#include "tests/support/TestGrid.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QTabWidget>

using namespace admintest;

namespace {

// An address typed on the page.
struct Cim {
    // The defaults make a complete street address, so Cim{} can be saved on the page as it stands.
    int tipus = CimTipusLakohely;
    // Decides which of the details below end up stored: a settlement-level address keeps no house
    // number, and a parcel address keeps hrsz.
    CimMod mod = CimMod::Kozterulettel;
    QString hazSz = QStringLiteral("1");
    QString epulet, lepcsoHaz, ajto, hrsz;
    // Off unless a test asks for it, because the primary flag is itself under test.
    bool elsodleges = false;
};

} // namespace

// Fixture for the client window. Clients and addresses are prepared in two ways: addUgyfel and
// addStoredCim write rows directly and so can set up states the window would refuse, while
// insertNew and addCimOn go through the controls. An address saved on the page goes into that
// window's temporary table and reaches SzeUgyfelCim with the save of the client, so a test must
// call post before it looks for the address in the database.
class UgyfelIktTest : public cimtest::CimTest {
protected:
    void SetUp() override
    {
        CimTest::SetUp();
        // The base SetUp may have skipped or failed, and the town and street below need its
        // database.
        if (IsSkipped() || HasFatalFailure())
            return;
        registerUgyfelRoutines();
        // The program identity is shared by the whole process, so the old type is kept here and
        // put back in TearDown; otherwise the tests that follow would run under this one.
        m_savedType = programIdentity().ProgramType;
        programIdentity().ProgramType = 12;
        // The town and street that typed and stored addresses both refer to.
        pecs = addTelepules(str("Pécs"), str("7600"), QVariant());
        fo = addUtca(str("Fő"), addJelleg(str("utca")), str("utca"));
    }
    void TearDown() override
    {
        programIdentity().ProgramType = m_savedType;
        CimTest::TearDown();
    }

    FormPtr<TfrmUgyfelIkt> open()
    {
        return openForm(CreateForm<TfrmUgyfelIkt>(nullptr, m_admin, 0, FormStyleMDIChild));
    }
    static Field *field(TfrmUgyfelIkt *w, const char *name)
    {
        return w->quMaster->fieldByName(QString::fromLatin1(name));
    }
    static void run(TfrmUgyfelIkt *w, QAction *action)
    {
        // The action's state must match the current record first, since triggering a disabled
        // action has no effect.
        w->UpdateActions();
        action->trigger();
    }
    // Gives a field of the client its value as the clerk does, by its control.
    static void beir(TfrmUgyfelIkt *w, const char *name, const QVariant &v)
    {
        // A failed ASSERT leaves this helper but not the test, so the field's name is printed to
        // show where it began.
        ASSERT_TRUE(enterField(w->quMaster, QString::fromLatin1(name), v)) << name;
    }
    // A new client with its names.
    static void insertNew(TfrmUgyfelIkt *w, const QString &vez, const QString &uto)
    {
        run(w, w->aInsertDS);
        // Makes sure that the names are typed into a new record and not over the client that was
        // selected.
        ASSERT_EQ(w->quMaster->state(), DatasetState::Insert);
        beir(w, "vez_nev", vez);
        beir(w, "uto_nev", uto);
    }
    // The client's save; the messages shown, answered in turn.
    static QStringList post(TfrmUgyfelIkt *w, QList<int> answers = {})
    {
        // The script covers this one save. The texts are collected before it goes out of scope,
        // and an empty list means that the save raised no message.
        ScriptedMessageBoxes boxes(answers);
        run(w, w->aPostDS);
        return texts(boxes);
    }
    // An address typed in and saved on the page; the messages shown.
    QStringList addCimOn(TfrmUgyfelIkt *w, const Cim &a)
    {
        TframeUgyfelCim *page = w->CimFrame();
        ScriptedMessageBoxes boxes;
        // The address page keeps its buttons apart from the window's, so they are brought up to
        // date through its own method.
        page->UpdateButtons();
        EXPECT_TRUE(page->aCimUj->isEnabled());
        page->aCimUj->trigger();
        // The town and street are passed in every mode, although just the street mode is expected
        // to store the street.
        cimtest::typeCim(page,
                         {a.tipus, a.mod, pecs, fo, a.hazSz, a.epulet, a.lepcsoHaz, a.ajto, a.hrsz, a.elsodleges});
        page->aCimMent->trigger();
        return texts(boxes);
    }
    // Every address on the page unticked as primary, one by one through its edit.
    static void noPrimary(TfrmUgyfelIkt *w)
    {
        TframeUgyfelCim *page = w->CimFrame();
        Dataset *cim = page->qCim();
        // The ids are gathered before anything is edited, because each edit moves the cursor of
        // the same dataset and would upset a loop running over it.
        QVariantList ids;
        for (cim->first(); !cim->eof(); cim->next())
            ids << cim->fieldByName(str("CimID"))->value();
        for (const QVariant &id : ids) {
            // The row is found again by its id, as the previous save may have left the cursor
            // elsewhere.
            ASSERT_TRUE(chooseRowByKeys(page->dbgCim, cim, str("CimID"), id));
            page->UpdateButtons();
            page->aCimModosit->trigger();
            ASSERT_TRUE(enterField(cim, str("Elsodleges"), false));
            page->aCimMent->trigger();
        }
    }
    // The page's last address deleted as the clerk deletes it.
    static void deleteLastCim(TfrmUgyfelIkt *w)
    {
        TframeUgyfelCim *page = w->CimFrame();
        Dataset *cim = page->qCim();
        // The highest CimID is taken as the address added last.
        int last = 0;
        for (cim->first(); !cim->eof(); cim->next())
            last = std::max(last, cim->fieldByName(str("CimID"))->asInteger());
        ASSERT_TRUE(chooseRowByKeys(page->dbgCim, cim, str("CimID"), last));
        // Answers the question that the deletion asks.
        ScriptedMessageBoxes boxes({IDYES});
        page->UpdateButtons();
        page->aCimTorol->trigger();
    }
    // Writes the client directly, without the window's checks, so it has no address until
    // addStoredCim gives it one. Returns the new UgyfelID.
    int addUgyfel(const QString &vez, const QString &uto, bool aktiv = true, const QVariant &szulido = {},
                  const QString &anyja = {})
    {
        // The engines store dates differently, so the values are converted for the one in use.
        const Dialect &d = Dialect::of(conn());
        // The full name is joined from its parts, "Varga" and "Edit" giving "Varga Edit", as the
        // duplicate check compares it. A missing birth date or mother's name is bound as a null
        // string, so the column holds NULL and not an empty text.
        return insert(str("SzeUgyfel"),
                      {str("UgyfelNev"), str("vez_nev"), str("uto_nev"), str("aktiv"), str("TipusID"), str("szulido"),
                       str("anyjaneve"), str("rogzitesdatuma")},
                      {vez + QLatin1Char(' ') + uto, vez, uto, aktiv ? 1 : 0, str("J"),
                       szulido.isValid() ? d.dateToSql(szulido.toDate()) : QVariant(QMetaType::fromType<QString>()),
                       anyja.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(anyja),
                       d.dateTimeToSql(QDateTime(QDate(2026, 1, 2), QTime(10, 0)))},
                      str("UgyfelID"));
    }
    // Stores an address past the page and its rules, for instance one client with no primary
    // address among the listed ones. The house number goes into both of its columns.
    void addStoredCim(int ugyfel, int tipus, bool elsodleges, const QString &hazszam = str("1"))
    {
        insert(str("SzeUgyfelCim"),
               {str("UgyfelID"), str("CimTipusID"), str("Elsodleges"), str("CimBeallitas"), str("TelepulesID"),
                str("UtcaID"), str("HazSz"), str("Hazszam")},
               {ugyfel, tipus, elsodleges ? 1 : 0, 0, pecs, fo, hazszam, hazszam}, str("CimID"));
    }
    int count(const QString &sql, const QVariantList &binds = {}) { return value(sql, binds).toInt(); }
    bool locate(TfrmUgyfelIkt *w, int id) { return chooseRowByKeys(w->dbgMaster, w->quMaster, str("UgyfelID"), id); }

    // Ids of the seeded town and street, set in SetUp.
    int pecs = 0, fo = 0;
    int m_savedType = 0;
};

using UgyfelIktOnBothEnginesTest = UgyfelIktTest;

TEST_P(UgyfelIktOnBothEnginesTest, ANewClientNeedsAnAddressAndOnePrimary)
{
    // Stored before the window opens, so that the new client can receive it as the default
    // citizenship.
    const int magyar = insert(str("SzeAllampolgarsag"), {str("MEGNEVEZES")}, {str("Magyar")}, str("ID"));
    auto w = open();
    insertNew(w.get(), str("Varga"), str("Edit"));
    // New-client defaults.
    EXPECT_EQ(field(w.get(), "neme")->asString(), str("1"));
    EXPECT_TRUE(field(w.get(), "aktiv")->asBoolean());
    EXPECT_EQ(field(w.get(), "TipusID")->asString(), str("J"));
    EXPECT_EQ(field(w.get(), "allampolgarsagid")->asInteger(), magyar);
    EXPECT_TRUE(w->cbNeme->isEnabled()) << "the gender list works only while editing";

    // The client has no address at all, which is refused with its own message before a primary one
    // is looked for.
    EXPECT_EQ(post(w.get()), QStringList{str("Az ügyfélnek nincs címe. Legalább egy címet kötlező megadni!")});
    EXPECT_EQ(w->pageMaster->currentWidget(), w->tsCim);
    EXPECT_TRUE(addCimOn(w.get(), Cim{}).isEmpty());
    Cim masodik;
    masodik.tipus = CimTipusTartozkodasiHely;
    EXPECT_TRUE(addCimOn(w.get(), masodik).isEmpty());
    // Both addresses lose the flag: none is primary.
    noPrimary(w.get());
    // Leaves the address tab, so that finding it in front again proves that the refused save
    // switched to it.
    EXPECT_TRUE(chooseTab(w->pageMaster, w->tsSzemelyi));
    EXPECT_EQ(post(w.get()),
              QStringList{str("Az ügyfélnek nincs alapértelmezett címe. Alapértelmezett címet kötlező megadni!")});
    EXPECT_EQ(w->pageMaster->currentWidget(), w->tsCim);
    EXPECT_EQ(w->quMaster->state(), DatasetState::Insert);
    // The refused saves wrote nothing; the client exists only in the open record.
    EXPECT_EQ(count(str("SELECT COUNT(*) FROM SzeUgyfel")), 0);

    // One address, not ticked: it becomes the primary one and the client is saved.
    deleteLastCim(w.get());
    noPrimary(w.get());
    EXPECT_TRUE(post(w.get()).isEmpty());
    EXPECT_EQ(w->quMaster->state(), DatasetState::Browse);
    // The gender list was enabled during the insert and is locked again once the client is saved.
    EXPECT_FALSE(w->cbNeme->isEnabled());
    EXPECT_EQ(value(str("SELECT UgyfelNev FROM SzeUgyfel")).toString(), str("Varga Edit"));
    EXPECT_EQ(count(str("SELECT COUNT(*) FROM SzeUgyfelCim WHERE Elsodleges = 1")), 1);
    EXPECT_EQ(count(str("SELECT COUNT(*) FROM SzeUgyfelCim")), 1);
}

TEST_P(UgyfelIktTest, TheSameNameIsAskedForNewClientsOnlyAndEqualDataAreRefused)
{
    // The two seeded clients share birth date and mother's name and differ in surname, so renaming
    // the second makes them equal in everything the duplicate rule compares.
    const int varga = addUgyfel(str("Varga"), str("Edit"), true, QDate(1980, 5, 6), str("Kiss Anna"));
    // Both have a primary address, which keeps the address checks out of this test.
    addStoredCim(varga, CimTipusLakohely, true);
    const int mas = addUgyfel(str("Nagy"), str("Edit"), true, QDate(1980, 5, 6), str("Kiss Anna"));
    addStoredCim(mas, CimTipusLakohely, true);
    auto w = open();
    insertNew(w.get(), str("Varga"), str("Edit"));
    EXPECT_TRUE(addCimOn(w.get(), Cim{}).isEmpty());
    // No stops the save, and the new client stays open and unsaved. The count below finds the
    // seeded "Varga Edit" alone.
    EXPECT_EQ(post(w.get(), {IDNO}), QStringList{str("Már létezik ilyen nevű ügyfél. Folytatja?")});
    EXPECT_EQ(w->quMaster->state(), DatasetState::Insert);
    EXPECT_EQ(count(str("SELECT COUNT(*) FROM SzeUgyfel WHERE UgyfelNev = 'Varga Edit'")), 1);
    // The pending insert has to end before another client can be selected.
    run(w.get(), w->aCancelDS);

    // An existing client renamed: no question, but equal name, birth date and mother's name
    // refuse the save.
    ASSERT_TRUE(locate(w.get(), mas));
    run(w.get(), w->aEditDS);
    beir(w.get(), "vez_nev", str("Varga"));
    // addUgyfel fills the joined mother's name and not its parts, so both parts are typed here;
    // together they give "Kiss Anna", the same as the other client's.
    beir(w.get(), "AnyjaVezNev", str("Kiss"));
    beir(w.get(), "AnyjaUtoNev", str("Anna"));
    EXPECT_EQ(post(w.get()), QStringList{str("A megadott adat már rögzítve lett!")});
    EXPECT_EQ(w->quMaster->state(), DatasetState::Edit);
    // Without the birth date the two clients no longer match in all three values. The empty
    // message list then also shows that a shared name alone is not questioned on an existing
    // client.
    beir(w.get(), "szulido", QVariant());
    EXPECT_TRUE(post(w.get()).isEmpty()) << "renamed without birth date: not asked";
    // The seeded client and the renamed one.
    EXPECT_EQ(count(str("SELECT COUNT(*) FROM SzeUgyfel WHERE UgyfelNev = 'Varga Edit'")), 2);
}

TEST_P(UgyfelIktOnBothEnginesTest, HouseNumberModesAndParcelNumberAreStoredWithTheClient)
{
    auto w = open();
    insertNew(w.get(), str("Kis"), str("Béla"));
    // Four separate parts that should be stored as one text: "7/A", "C", "2. lph" and "5" become
    // "7/A C ép. 2. lph 5 ajtó".
    Cim hazszam;
    hazszam.hazSz = str("7/A");
    hazszam.epulet = str("C");
    hazszam.lepcsoHaz = str("2. lph");
    hazszam.ajto = str("5");
    hazszam.elsodleges = true;
    EXPECT_TRUE(addCimOn(w.get(), hazszam).isEmpty());
    Cim telepules;
    telepules.mod = CimMod::TelepulesSzintu;
    // Given on purpose: a settlement-level address has to be stored without it.
    telepules.hazSz = str("9");
    EXPECT_TRUE(addCimOn(w.get(), telepules).isEmpty());
    Cim hrsz;
    hrsz.tipus = CimTipusTartozkodasiHely;
    hrsz.mod = CimMod::HelyrajziSzammal;
    hrsz.hrsz = str("1234/56/A-789012345678901");
    // Guards the test's own data: the parcel number must be 25 characters long for the comparison
    // below to show that a text of that length is stored uncut.
    ASSERT_EQ(hrsz.hrsz.size(), 25);
    EXPECT_TRUE(addCimOn(w.get(), hrsz).isEmpty());
    EXPECT_TRUE(post(w.get()).isEmpty());
    ASSERT_EQ(w->quMaster->state(), DatasetState::Browse);

    // COALESCE turns NULL into 0 or an empty text, so that a row can be compared as one string
    // whichever way a blank was stored. The ordering fixes the sequence of the rows.
    QSqlQuery q = runTestSql(conn(),
                             str("SELECT CimTipusID, COALESCE(UtcaID, 0), COALESCE(Hazszam, ''),"
                                 " COALESCE(Helyrajziszam, ''), Elsodleges FROM SzeUgyfelCim ORDER BY CimTipusID"));
    QStringList stored;
    while (q.next())
        stored << str("%1|%2|%3|%4|%5")
                      .arg(q.value(0).toInt())
                      .arg(q.value(1).toInt())
                      .arg(q.value(2).toString(), q.value(3).toString())
                      .arg(q.value(4).toInt());
    // By type, the rows are the settlement-level address under -102 with neither street nor
    // number, the street address as the primary one, and the parcel address with its number but no
    // street.
    EXPECT_EQ(stored,
              (QStringList{str("-102|0|||0"), str("1|%1|7/A C ép. 2. lph 5 ajtó||1").arg(fo),
                           str("2|0||1234/56/A-789012345678901|0")}));
}

TEST_P(UgyfelIktTest, TheActualPlaceOfStayIsNotListedButCountsAsPrimary)
{
    const int ugyfel = addUgyfel(str("Tóth"), str("Ida"));
    addStoredCim(ugyfel, CimTipusLakohely, false);
    addStoredCim(ugyfel, CimTipusTartozkodasiHely, false);
    // The primary flag sits on the type that the page does not list, while the two listed
    // addresses lack it.
    addStoredCim(ugyfel, 3, true);
    auto w = open();
    ASSERT_TRUE(locate(w.get(), ugyfel));
    run(w.get(), w->aEditDS);
    // Two of the three stored addresses are listed.
    EXPECT_EQ(w->CimFrame()->qCim()->recordCount(), 2);
    // Any change will do; it gives the save something to write and leaves the addresses alone.
    beir(w.get(), "megjegyzes", str("megjegyzés"));
    // A check that looked only at the listed addresses would find no primary one and refuse here.
    EXPECT_TRUE(post(w.get()).isEmpty());
    EXPECT_EQ(w->quMaster->state(), DatasetState::Browse);
    // The unlisted address must survive the save even though the page never showed it.
    EXPECT_EQ(count(str("SELECT COUNT(*) FROM SzeUgyfelCim WHERE UgyfelID = ?"), {ugyfel}), 3);
}

TEST_P(UgyfelIktOnBothEnginesTest, FiltersIgnoreAccentsAndTheActiveSwitchWidensTheList)
{
    // Two spellings that differ in case, one similar name that must not match, and one inactive
    // client.
    addUgyfel(str("Kovács"), str("Anna"));
    addUgyfel(str("KOVÁCS"), str("Béla"));
    addUgyfel(str("Kovach"), str("Csaba"));
    addUgyfel(str("Kovács"), str("Régi"), false);
    auto w = open();
    EXPECT_EQ(w->quMaster->recordCount(), 3);
    // This only fills the filter control; the list changes with the refresh. "kovacs" matches
    // "Kovács" and "KOVÁCS" but not "Kovach", which leaves two active clients.
    ASSERT_TRUE(w->SetFilterFieldvalue(w->plMasterFilter, field(w.get(), "vez_nev"), str("kovacs")));
    w->RefreshMaster();
    EXPECT_EQ(w->quMaster->recordCount(), 2);
    // Unticking reloads the list without a separate refresh and adds the inactive "Régi" to the
    // two matches.
    w->CBAktivUgyfel->click();
    EXPECT_FALSE(w->CBAktivUgyfel->isChecked());
    EXPECT_EQ(w->quMaster->recordCount(), 3);
    // Sorted by the name without title.
    w->ClearControls(w->plMasterFilter);
    w->RefreshMaster();
    QStringList names;
    for (w->quMaster->first(); !w->quMaster->eof(); w->quMaster->next())
        names << field(w.get(), "uto_nev")->asString();
    EXPECT_EQ(names, (QStringList{str("Csaba"), str("Anna"), str("Béla"), str("Régi")}));
}

TEST_P(UgyfelIktOnBothEnginesTest, WindowAndPickerKeepTheirOwnAddressesAndACancelDiscards)
{
    const int ugyfel = addUgyfel(str("Varga"), str("Edit"));
    addStoredCim(ugyfel, CimTipusLakohely, true, str("7"));
    auto w = open();
    ASSERT_TRUE(locate(w.get(), ugyfel));
    run(w.get(), w->aEditDS);
    Cim masodik;
    masodik.tipus = CimTipusTartozkodasiHely;
    // This second address is in the window's temporary table and not yet stored, which the
    // picker's count below depends on.
    EXPECT_TRUE(addCimOn(w.get(), masodik).isEmpty());
    EXPECT_EQ(w->CimFrame()->qCim()->recordCount(), 2);

    QVariant chosen(ugyfel);
    // Set up before the picker is shown, since the call that shows it blocks until it is closed.
    whenModalShown<TfrmUgyfelIkt>([&](TfrmUgyfelIkt &d) {
        // If the two windows shared one table, the picker would load its rows over the unsaved
        // ones of the window.
        EXPECT_NE(d.CimFrame()->CimTempTableName(), w->CimFrame()->CimTempTableName());
        EXPECT_TRUE(chooseTab(d.pageMaster, d.tsCim));
        EXPECT_EQ(d.CimFrame()->qCim()->recordCount(), 1) << "the picker reads what is stored";
        d.actMegsem->trigger();
    });
    EXPECT_EQ(ShowUgyfelIktDlg(w.get(), m_admin, str("UgyfelID"), chosen, 0, 0, true), IDCANCEL);
    EXPECT_EQ(chosen.toInt(), ugyfel);
    // Opening and cancelling the picker must not disturb the unsaved address in the window behind
    // it.
    EXPECT_EQ(w->CimFrame()->qCim()->recordCount(), 2);

    run(w.get(), w->aCancelDS);
    EXPECT_EQ(w->CimFrame()->qCim()->recordCount(), 1);
    // Counted in the temporary table as well, to show that the discarded address was removed there
    // and not merely hidden from the list.
    EXPECT_EQ(count(str("SELECT COUNT(*) FROM %1").arg(w->CimFrame()->CimTempTableName())), 1);
    EXPECT_EQ(count(str("SELECT COUNT(*) FROM SzeUgyfelCim")), 1);
}

TEST_P(UgyfelIktOnBothEnginesTest, AClientNamedByAGrantOrACaseIsKept)
{
    const int grant = addUgyfel(str("Támogatott"), str("Teri"));
    addStoredCim(grant, CimTipusLakohely, true);
    const int ugyes = addUgyfel(str("Ügyes"), str("Ubul"));
    addStoredCim(ugyes, CimTipusLakohely, true);
    // Nothing refers to this client. It has two addresses, so its deletion can show that both go
    // with it.
    const int szabad = addUgyfel(str("Szabad"), str("Sári"));
    addStoredCim(szabad, CimTipusLakohely, true);
    addStoredCim(szabad, CimTipusTartozkodasiHely, false);
    // A grant naming the first, a case naming the second.
    const int ugyintezo = insert(str("Dolgozo"), {str("DolgozoNev"), str("TipusID")}, {str("Kiss Anna"), 1},
                                 str("DolgozoID"));
    const int mod = insert(str("EllSzamolasMod"), {str("SzamolasMod"), str("Aktiv")}, {str("Kézi"), 1},
                           str("SzamolasModID"));
    const int jogcim = insert(str("EllJogcim"),
                              {str("Jogcim"), str("EllFormaID"), str("SzamolasModID"), str("Folyositas")},
                              {str("Próba"), 2116, mod, str("R")}, str("JogcimID"));
    const int utalas = insert(str("PugyUtalasTipus"), {str("PugyUtalasTipus")}, {str("Posta")},
                              str("PugyUtalasTipusID"));
    const QVariant nap = Dialect::of(conn()).dateTimeToSql(QDateTime(QDate(2026, 1, 1), QTime(0, 0)));
    exec(str("INSERT INTO EllFelvetel (UgyfelID, FelvetelDatuma, FolyositasDatum, FelvUgyiratszam, EllFormaID,"
             " JogcimID, UgyintezoID, UtalasTipusID, ModulID) VALUES (?, ?, ?, 'x', 2116, ?, ?, ?, 14)"),
         {grant, nap, nap, jogcim, ugyintezo, utalas});
    // The case needs a book and the book needs a unit, so they are created in that order.
    const int szerv = insert(str("IktSzervEgyseg"), {str("SzervNev")}, {str("Hivatal")}, str("SzervID"));
    const int konyv = insert(str("IktIktatoKonyv"),
                             {str("IKNev"), str("IKKod"), str("IKEv"), str("SzervID"), str("IKGyujtoFelsoHatar")},
                             {str("Általános"), str("PH"), 2026, szerv, 300}, str("IktatoKonyvID"));
    exec(str("INSERT INTO IktFoszam (IFFoGyujto, IFEv, IFIktatoKonyvID, IFSzervEgysegID, IFTargy, IFUgyfelID)"
             " VALUES (1, 2026, ?, ?, 'Tárgy', ?)"),
         {konyv, szerv, ugyes});
    auto w = open();
    // Both kinds of reference must lead to the same refusal.
    for (const int kept : {grant, ugyes}) {
        SCOPED_TRACE(kept);
        ASSERT_TRUE(locate(w.get(), kept));
        ScriptedMessageBoxes boxes({IDYES});
        run(w.get(), w->aDeleteDS);
        // Searched for among the messages, because other boxes such as the question may be shown
        // with it.
        EXPECT_TRUE(texts(boxes).contains(str("A rekord nem törölhető!")))
            << texts(boxes).join(str("; ")).toStdString();
        EXPECT_EQ(count(str("SELECT COUNT(*) FROM SzeUgyfel WHERE UgyfelID = ?"), {kept}), 1);
        // A refused deletion must not take the address away while the client stays.
        EXPECT_EQ(count(str("SELECT COUNT(*) FROM SzeUgyfelCim WHERE UgyfelID = ?"), {kept}), 1);
    }
    ASSERT_TRUE(locate(w.get(), szabad));
    ScriptedMessageBoxes boxes({IDYES});
    run(w.get(), w->aDeleteDS);
    // The question alone, with no refusal after it.
    EXPECT_EQ(texts(boxes), QStringList{str("Törli a rekordot?")});
    EXPECT_EQ(count(str("SELECT COUNT(*) FROM SzeUgyfel WHERE UgyfelID = ?"), {szabad}), 0);
    EXPECT_EQ(count(str("SELECT COUNT(*) FROM SzeUgyfelCim WHERE UgyfelID = ?"), {szabad}), 0);
}

TEST_P(UgyfelIktTest, LegalStatusTaxIdAndItsCheck)
{
    const int ugyfel = addUgyfel(str("Kis"), str("Kata"));
    // addUgyfel stores 'J', so the status is changed here. The four-digit tax id is there to fail
    // the check.
    exec(str("UPDATE SzeUgyfel SET TipusID = 'K', adoszam = '1234' WHERE UgyfelID = ?"), {ugyfel});
    // Stays 'J', for comparison with the client above.
    const int masik = addUgyfel(str("Nagy"), str("Nóra"));
    auto w = open();
    // 'K' disables the birth, mother's and birth-name controls; 'J' and 'L' enable them.
    ASSERT_TRUE(locate(w.get(), ugyfel));
    EXPECT_FALSE(w->edAnyjaVezNev->isEnabled());
    EXPECT_FALSE(w->lucbSzulHely->isEnabled());
    EXPECT_FALSE(w->edLeanyKoriVezNev->isEnabled());
    EXPECT_FALSE(w->cbNeme->isEnabled());
    // A tax id failing its check is red while the check is on.
    EXPECT_EQ(w->edAdoszam->palette().color(QPalette::Text), QColor(Qt::red));
    // The action toggles, so it must be on beforehand for the trigger to turn it off.
    ASSERT_TRUE(w->aCheckAdoszam->isChecked());
    w->aCheckAdoszam->trigger();
    // The colour changes at once, without another client being selected.
    EXPECT_NE(w->edAdoszam->palette().color(QPalette::Text), QColor(Qt::red));
    ASSERT_TRUE(locate(w.get(), masik));
    EXPECT_TRUE(w->edAnyjaVezNev->isEnabled());
    EXPECT_TRUE(w->lucbSzulHely->isEnabled());

    // Digits, "-" and backspace only.
    run(w.get(), w->aEditDS);
    // One message is expected for three keys: the letter is refused, the digit and the hyphen are
    // accepted, which leaves "8-" in the field.
    ScriptedMessageBoxes boxes;
    w->edAdoszam->setFocus();
    QTest::keyClick(w->edAdoszam, Qt::Key_A);
    QTest::keyClick(w->edAdoszam, Qt::Key_8);
    QTest::keyClick(w->edAdoszam, Qt::Key_Minus);
    EXPECT_EQ(texts(boxes), QStringList{str("Kérem csak számokat adjon meg!")});
    EXPECT_EQ(w->edAdoszam->text(), str("8-"));
    // Names get their capitals as they are typed.
    retype(w->edUtoNev, str("anna-mária"));
    EXPECT_EQ(w->edUtoNev->text(), str("Anna-Mária"));
    run(w.get(), w->aCancelDS);

    // The check's switch is kept per user.
    w.reset();
    auto again = open();
    // Off, as the trigger earlier in this test left it.
    EXPECT_FALSE(again->aCheckAdoszam->isChecked());
}

TEST_P(UgyfelIktOnBothEnginesTest, ThePickerStartsOnTheFirstRowAndReturnsTheChosenKey)
{
    // "Aba" sorts before "Bakos", so it is the row expected when no key is passed in.
    const int elso = addUgyfel(str("Aba"), str("Anna"));
    const int masodik = addUgyfel(str("Bakos"), str("Bea"));
    // A null value stands for no client chosen so far.
    QVariant value;
    whenModalShown<TfrmUgyfelIkt>([&](TfrmUgyfelIkt &d) {
        EXPECT_EQ(d.minimumSize(), QSize(1010, 580));
        EXPECT_EQ(d.quMaster->fieldByName(str("UgyfelID"))->asInteger(), elso) << "empty: the first row";
        EXPECT_TRUE(d.btnOK->isVisible());
        // Moves away from the starting row, so that the returned key cannot be the one the picker
        // opened on.
        EXPECT_TRUE(chooseRowByKeys(d.dbgMaster, d.quMaster, str("UgyfelID"), masodik));
        d.actOK->trigger();
    });
    EXPECT_EQ(ShowUgyfelIktDlg(nullptr, m_admin, str("UgyfelID"), value, 0, 0, true), IDOK);
    EXPECT_EQ(value.toInt(), masodik);

    // Null again, so that after Cancel it is clear that the key of the row the picker opened on
    // was not handed back.
    QVariant cancelled;
    whenModalShown<TfrmUgyfelIkt>([](TfrmUgyfelIkt &d) { d.actMegsem->trigger(); });
    EXPECT_EQ(ShowUgyfelIktDlg(nullptr, m_admin, str("UgyfelID"), cancelled, 0, 0, true), IDCANCEL);
    EXPECT_TRUE(cancelled.isNull());
}

// The tests under the first name run as window tests and those under the alias as database tests,
// both on the same fixture.
KALVORA_WINDOW_TEST_SUITE(UgyfelIktTest);
KALVORA_DB_TEST_SUITE(UgyfelIktOnBothEnginesTest);
