// Incoming consignments and internal mail from the main window on both engines: the sender and
// record rules as tables; "Bejövő levelek" recording consignments (the serial taken in the save,
// after every check, and never again; the unknown sender and a legal person; a failing or empty
// serial cancelling the save), the record's rights by book and registration, the ways of arrival,
// the arrival-book extract; the registration window picking a consignment, which then leaves the
// list; "Belső levelezés" with its recipients, decisions and rights, and as the recipients page's
// picker.

#include "FoszamosAblakTestSupport.h"

#include "common/model/lib/CommFunc.h"
#include "common/ui/legalpersons/JogiSzemelyekOnk.h"
#include "platform/files/IniFile.h"
#include "platform/ui/ActionButton.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "registry/model/registration/FoszamosService.h"
#include "registry/ui/post/Belsolevelezes.h"
#include "registry/ui/post/CimCombo.h"
#include "registry/ui/post/IktPostazas.h"
#include "registry/ui/registration/IratGyujtoIR.h"
#include "tests/support/TestCombo.h"
#include "tests/support/TestEvents.h"
#include "tests/support/TestGrid.h"
#include "tests/support/TestLookup.h"
#include "tests/support/TestModal.h"

#include <QCheckBox>
#include <QRegularExpression>
#include <QComboBox>
#include <QToolButton>

// The sign of KozosID decides the sender: 7 gives client 7 with no legal person, -9 gives legal
// person 9 with no client. The text counts only when KozosID is 0: with the unknown sender's text
// the client becomes -1 and the sender is accepted, with another text it stays 0 and megvan() is
// false. The fourth case keeps client 7 although the text is the unknown sender's, and a NULL
// KozosID ends like an unchosen one.
TEST(IktPostazoKuldoSzabaly, TheSenderFollowsKozosIDAndTheUnknownSendersText)
{
    const QString ismeretlen = IktPostazasSzoveg::IsmeretlenUgyfel;
    const struct {
        const char *eset;
        QVariant kozos;
        QString szoveg;
        QVariant ugyfel, jogi;
        bool megvan;
    } cases[] = {
        {"client", 7, QStringLiteral("Kiss Anna"), 7, QVariant(), true},
        {"legal person", -9, QStringLiteral("Kilences Kft."), QVariant(), 9, true},
        {"unknown sender", 0, ismeretlen, -1, QVariant(), true},
        {"unknown text with a client", 7, ismeretlen, 7, QVariant(), true},
        {"nothing chosen", 0, QStringLiteral("Valaki"), 0, QVariant(), false},
        {"no KozosID", QVariant(), QString(), 0, QVariant(), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.eset);
        const IktPostazoKuldo k = IktPostazoKuldo::szamol(c.kozos, c.szoveg);
        // Compared as text so that the table's int matches whatever integer type the rule returns,
        // and with an explicit null test so that NULL (empty text) stays apart from 0 (the text
        // "0"). The two mean different things here: client 0 is "nothing chosen", a NULL client
        // goes with a legal person.
        EXPECT_EQ(k.ugyfelID.isNull() ? QString() : k.ugyfelID.toString(),
                  c.ugyfel.isNull() ? QString() : c.ugyfel.toString());
        EXPECT_EQ(k.jogiSzemelyID.isNull() ? QString() : k.jogiSzemelyID.toString(),
                  c.jogi.isNull() ? QString() : c.jogi.toString());
        EXPECT_EQ(k.megvan(), c.megvan);
    }
}

// Three inputs, three independent answers. Adding depends on the book alone; changing needs an
// open book, a record that is there and one not yet registered; the way to the registered case
// depends on the registration alone, so it stays open even in a closed book (last row).
TEST(IktPostazoJogokSzabaly, AClosedBookAllowsNothingAndARegisteredRecordOnlyItsCase)
{
    const struct {
        const char *eset;
        bool zart, iktatva, ures;
        bool beszurhato, modosithato, iktatott;
    } cases[] = {
        {"open book, recorded", false, false, false, true, true, false},
        {"open book, registered", false, true, false, true, false, true},
        {"open book, empty", false, false, true, true, false, false},
        {"closed book, recorded", true, false, false, false, false, false},
        {"closed book, registered", true, true, false, false, false, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.eset);
        const IktPostazoJogok j = IktPostazoJogok::szamol(c.zart, c.iktatva, c.ures);
        EXPECT_EQ(j.beszurhato, c.beszurhato);
        EXPECT_EQ(j.modosithato, c.modosithato);
        EXPECT_EQ(j.iktatottUgyirat, c.iktatott);
    }
    // Only a recipient row in state 1 can be decided, and only with the right. 4 and 6 are the
    // states that taking over and refusing store, as the internal mail test below shows, so a
    // decided row cannot be decided again.
    EXPECT_TRUE(BelsolevelezesSzabaly::donthet(1, true));
    EXPECT_FALSE(BelsolevelezesSzabaly::donthet(4, true));
    EXPECT_FALSE(BelsolevelezesSzabaly::donthet(6, true));
    EXPECT_FALSE(BelsolevelezesSzabaly::donthet(1, false));
}

// The second argument says whether registered consignments are listed too. Without them the
// P.PIktatva = 0 test is appended to the grid's own filter with AND, or stands alone when there is
// no filter; with them the filter passes unchanged.
TEST(IktPostazoFeltetelSzabaly, TheExtractTakesTheListsConditionWithTheValuesItNames)
{
    EXPECT_EQ(IktPostazasService::listaFeltetel(QString(), false), QStringLiteral("(P.PIktatva = 0)"));
    EXPECT_EQ(IktPostazasService::listaFeltetel(QStringLiteral("CT.Nev LIKE :kvSzuro1"), false),
              QStringLiteral("CT.Nev LIKE :kvSzuro1 AND (P.PIktatva = 0)"));
    EXPECT_EQ(IktPostazasService::listaFeltetel(QStringLiteral("CT.Nev LIKE :kvSzuro1"), true),
              QStringLiteral("CT.Nev LIKE :kvSzuro1"));
    // kvSzuro1 is a prefix of kvSzuro10, so parameters have to be matched by their whole name: a
    // plain substring search would find both in the condition and return two values.
    // ErkeztetokonyvID is dropped as well, as the condition does not name it. What is left is one
    // value, the one for kvSzuro10.
    const IktPostazoFeltetel f = IktPostazasService::kivonatFeltetel(
        QStringLiteral("CT.Nev LIKE :kvSzuro10 AND (P.PIktatva = 0)"),
        {{QStringLiteral("ErkeztetokonyvID"), 3}, {QStringLiteral("kvSzuro1"), QStringLiteral("x")},
         {QStringLiteral("kvSzuro10"), QStringLiteral("O'Brien%")}});
    ASSERT_EQ(f.ertekek.size(), 1);
    EXPECT_EQ(f.ertekek.first().first, QStringLiteral("kvSzuro10"));
}

// Adds to the base fixture what both post windows need: the right on the administrator's group,
// the two windows' registration, the year, a client, a legal person and an officer. konyv() and
// kuldemeny() write rows straight into the tables, bejovo() opens the window through the main
// window's menu, and gomb() runs its actions and returns the messages shown, so a test reads as
// steps of a clerk followed by checks in the database.
class BejovoPostaTest : public foszamostest::FoszamosAblakTest {
protected:
    void SetUp() override
    {
        FoszamosAblakTest::SetUp();
        // A skip or a fatal failure in the base SetUp returns only from that function, so this one
        // has to stop by itself before it queries a database that may not be there.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Rights are given to a group and not to the user, so the administrator's group is looked
        // up first. It is kept in a member because the internal mail test takes away and gives
        // back another right of the same group.
        csoport = one(str("SELECT CsoportID FROM AdmUser WHERE UserID = ?"), {m_admin}).toInt();
        grant(csoport, IktPostazasSzoveg::Jog, 12);
        RegisterIktPostazas();
        RegisterBelsolevelezes();
        exec(str("INSERT INTO IktEvek (IKtEv, Irattaritetelszammaszk, Erkeztetoszammaszk, Erkeztetosorszammaszk, "
                 "Erkkonyvazmaszk, Iratkezeles, Iktatoszammaszk, KimenoIratAzonmaszk) "
                 "VALUES (2026, 'm', 'm', 'm', 'm', 1, 'm', 'm')"));
        exec(str("INSERT INTO SzeUgyfel (UgyfelNev) VALUES ('Kiss Anna')"));
        ugyfel = one(str("SELECT MAX(UgyfelID) FROM SzeUgyfel")).toLongLong();
        // The key is set by hand because the tests rely on it: a legal person is stored as the
        // negative KozosID, here -9.
        exec(str("INSERT INTO JogiSzemely (JogiSzemelyID, Nev) VALUES (9, 'Kilences Kft.')"));
        exec(str("INSERT INTO Dolgozo (DolgozoNev, Aktiv, TipusID) VALUES ('Kiss Péter', 1, 1)"));
        peter = one(str("SELECT MAX(DolgozoID) FROM Dolgozo")).toLongLong();
    }

    // The two hooks are static and outlive a test, while the lambdas put into them may hold
    // references to the test's local variables, as inditva in the extract test. They are cleared
    // before the base teardown so that nothing can call them once those locals are gone, and the
    // windows registered in SetUp are taken out again.
    void TearDown() override
    {
        TfrmIktPostazas::IratmintaValaszto = nullptr;
        TfrmIktPostazas::SzovegszerkesztoInditas = nullptr;
        RegisterIktPostazas(false);
        RegisterBelsolevelezes(false);
        FoszamosAblakTest::TearDown();
    }

    // sorszam is the next serial the book will give, not the last one given: with 41 the first
    // consignment saved gets 41 and the book then holds 42. Without zaras the closing date is NULL
    // and the book is open.
    qint64 konyv(const char *nev, const char *azonosito, int sorszam, const char *zaras = nullptr)
    {
        exec(str("INSERT INTO IktErkeztetokonyvek (Megnevezes, Azonosito, Megnyitasdatuma, Zarasdatuma, Sorszam, "
                 "FLEv, Aktiv) VALUES (?, ?, '2026-01-02', ?, ?, 2026, 1)"),
             {str(nev), azonosito ? QVariant(str(azonosito)) : QVariant(), zaras ? QVariant(str(zaras)) : QVariant(),
              sorszam});
        return one(str("SELECT MAX(ErkeztetokonyvID) FROM IktErkeztetokonyvek")).toLongLong();
    }
    // A consignment as an earlier save left it.
    qint64 kuldemeny(qint64 konyvID, int sorszam, const char *leiras, bool iktatva = false, qint64 foszam = 0,
                     qint64 id = 0)
    {
        // Written past the window, so the book's next serial does not move and no log entry is
        // made. With an id the key column and its value are put into the statement through %1 and
        // %2; with 0 both are empty and the database gives the key, which is then read back as the
        // largest one. The sender is the fixture's client in each row.
        exec(str("INSERT INTO IktPostazo (%1ErkeztetokonyvID, PEv, PSorszam, PDatum, PLeiras, KozosID, PUgyfelID, "
                 "PIktatva, PFoszamID) VALUES (%2?, 2026, ?, ?, ?, ?, ?, ?, ?)")
                 .arg(id ? str("PostazoID, ") : QString(), id ? QString::number(id) + str(", ") : QString()),
             {konyvID, sorszam, QDateTime(QDate(2026, 3, 2), QTime(9, 0)), str(leiras), ugyfel, ugyfel, int(iktatva),
              foszam ? QVariant(foszam) : QVariant()});
        return id ? id : one(str("SELECT MAX(PostazoID) FROM IktPostazo")).toLongLong();
    }
    QVariant postazo(qint64 id, const char *oszlop)
    {
        // A column name cannot be bound as a parameter, so it is put into the text; the key is
        // bound. kapjaMezo() below works the same way.
        return one(str("SELECT %1 FROM IktPostazo WHERE PostazoID = ?").arg(str(oszlop)), {id});
    }
    int naplo(int tipus, const QString &szoveg)
    {
        // The text is matched exactly, so a count of 1 proves the wording down to its double
        // spaces as well as the fact that it was logged once.
        return one(str("SELECT COUNT(*) FROM AdmLog WHERE EventTypeID = ? AND EventStr = ?"), {tipus, szoveg}).toInt();
    }

    // "Bejövő levelek" of the main window (the main window made first when none is open).
    TfrmIktPostazas *bejovo()
    {
        // An open main window is kept, so a test can open further windows next to the first.
        if (!m_main) {
            m_main.reset(CreateForm<foszamostest::FoszamosFoablak>(nullptr, tavrinActionTable()));
            EXPECT_FALSE(m_main->Terminated());
            m_main->Show();
        }
        QAction *entry = m_main->entry(str("actbejovolevelek"));
        // The menu entry becomes enabled only after the main window's timer has run. Starting it
        // with 0 makes it fire on the next pass of the event loop instead of after its own
        // interval, and the next line waits for the effect.
        m_main->findChild<QTimer *>(str("tmMenuEnable"))->start(0);
        EXPECT_EVENTUALLY_EQ(entry->isEnabled(), true);
        ScriptedMessageBoxes boxes;
        entry->trigger();
        QStringList shown;
        for (const MessageBoxRequest &r : boxes.shown())
            shown << r.text;
        // Compared as a list and not by its size, so that an unexpected message appears with its
        // text in the failure.
        EXPECT_EQ(shown, QStringList());
        // The cast gives null when another window is the active one, which is why the callers
        // assert on the result first.
        return qobject_cast<TfrmIktPostazas *>(m_main->ActiveMDIChild());
    }
    // An action of the window as its button runs it; the texts shown.
    static QStringList gomb(TfrmBase *w, QAction *action)
    {
        // The order matters. The actions are brought up to date before the trigger, because a
        // disabled QAction ignores it, and again afterwards, so that the caller sees the state
        // after the step. An empty list means only that no message was shown, also when the action
        // was disabled, so the tests check the dataset's state or the stored rows besides it.
        ScriptedMessageBoxes boxes;
        w->UpdateActions();
        action->trigger();
        QApplication::processEvents();
        w->UpdateActions();
        QStringList shown;
        for (const MessageBoxRequest &r : boxes.shown())
            shown << r.text;
        return shown;
    }
    static QVariant mezo(TfrmIktPostazas *w, const char *n) { return w->quMaster->fieldByName(str(n))->value(); }
    // The values of a list's column, in its order.
    static QStringList oszlop(Dataset *ds, const QString &field)
    {
        // Reads by row index instead of stepping through the dataset. A NULL comes out as an empty
        // text.
        QStringList values;
        Field *f = ds->fieldByName(field);
        for (int row = 0; row < ds->recordCount(); ++row)
            values << f->valueAt(row).toString();
        return values;
    }

    int csoport = 0;
    qint64 ugyfel = 0, peter = 0;
};

// Follows the book's next serial through five saves. It starts at 41; the first save takes 41 and
// leaves 42, saving the same record again and a refused save leave 42, the unknown sender's
// consignment takes 42 and the legal person's takes 43.
TEST_P(BejovoPostaTest, ANewConsignmentTakesItsSerialInTheSaveAfterTheChecksAndNeverAgain)
{
    const qint64 ek = konyv("Érkeztető", "ÉK", 41);
    TfrmIktPostazas *w = bejovo();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), str("Bejövő küldemények"));
    EXPECT_EQ(w->Tag(), 11018);
    EXPECT_EQ(w->cbEv->currentText(), str("2026"));
    EXPECT_EQ(w->cbErkeztetoKonyv->currentText(), str("Érkeztető"));

    // A consignment from a client: the serial and its number text.
    ASSERT_TRUE(gomb(w, w->aInsertDS).isEmpty());
    ASSERT_EQ(w->quMaster->state(), DatasetState::Insert);
    EXPECT_FALSE(w->cbEv->isEnabled());
    retype(w->DBELeiras, str("Kérelem"));
    ASSERT_TRUE(pickItem(w->cbNev, str("Kiss Anna")));
    EXPECT_EQ(gomb(w, w->aPostDS), QStringList());
    ASSERT_EQ(w->quMaster->state(), DatasetState::Browse);
    const qint64 elso = mezo(w, "PostazoID").toLongLong();
    EXPECT_EQ(postazo(elso, "PSorszam").toInt(), 41);
    EXPECT_EQ(postazo(elso, "PUgyfelID").toLongLong(), ugyfel);
    EXPECT_TRUE(postazo(elso, "PJogiszemelyID").isNull());
    // The number text is put together from the book's identifier, the serial and the year: ÉK, 41
    // and 2026.
    EXPECT_EQ(mezo(w, "sorszam").toString(), str("ÉK-41/2026"));
    EXPECT_EQ(w->DBESorszam->text(), str("ÉK-41/2026"));
    EXPECT_EQ(naplo(15, str("A(z) Bejövő küldemények nevű ablakon  Kérelem tárgyú küldemény  Kiss Anna ügyféltől "
                            "beérkezett.")),
              1);

    // Saved again: the routine is not asked, the serial stays.
    ASSERT_TRUE(gomb(w, w->aEditDS).isEmpty());
    retype(w->DBELeiras, str("Kérelem módosítva"));
    EXPECT_EQ(gomb(w, w->aPostDS), QStringList());
    EXPECT_EQ(postazo(elso, "PSorszam").toInt(), 41);
    // 42 comes from the first save alone. Had the second save asked for a serial too, the book
    // would stand at 43 and the record would no longer have 41.
    EXPECT_EQ(one(str("SELECT Sorszam FROM IktErkeztetokonyvek WHERE ErkeztetokonyvID = ?"), {ek}).toInt(), 42);

    // Refused for a missing sender: no serial is taken, the record stays as typed.
    ASSERT_TRUE(gomb(w, w->aInsertDS).isEmpty());
    retype(w->DBELeiras, str("Panasz"));
    // The sender is checked before the serial is asked for, so a refusal leaves no gap in the
    // book's numbering. The record stays in input, and the next step goes on with it: only the
    // sender is picked, the description is not typed again.
    EXPECT_EQ(gomb(w, w->aPostDS), QStringList{str("Ügyfelet vagy Jogi személyt kötelező választani")});
    EXPECT_EQ(w->quMaster->state(), DatasetState::Insert);
    EXPECT_EQ(one(str("SELECT Sorszam FROM IktErkeztetokonyvek WHERE ErkeztetokonyvID = ?"), {ek}).toInt(), 42);
    EXPECT_EQ(one(str("SELECT COUNT(*) FROM IktPostazo")).toInt(), 1);
    // The unknown sender: client -1, and the next serial.
    ASSERT_TRUE(pickItem(w->cbNev, str("<ismeretlen ügyfél>")));
    EXPECT_EQ(gomb(w, w->aPostDS), QStringList());
    const qint64 masodik = mezo(w, "PostazoID").toLongLong();
    EXPECT_EQ(postazo(masodik, "PSorszam").toInt(), 42);
    EXPECT_EQ(postazo(masodik, "PUgyfelID").toInt(), -1);
    EXPECT_TRUE(postazo(masodik, "PJogiszemelyID").isNull());
    EXPECT_EQ(w->cbNev->currentText(), str("<ismeretlen ügyfél>"));

    // A legal person through the sender's menu.
    ASSERT_TRUE(gomb(w, w->aInsertDS).isEmpty());
    retype(w->DBELeiras, str("Ajánlat"));
    // The handler has to be set before the action is run, as the picker is modal and the trigger
    // does not return until it is closed.
    whenModalShown<TfrmJogiSzemelyekOnk>([](TfrmJogiSzemelyekOnk &picker) {
        EXPECT_TRUE(chooseRowByKeys(picker.dbgMaster, picker.quMaster, str("JogiSzemelyID"), 9));
        picker.btnOK->click();
    });
    gomb(w, w->actJogiSzemely);
    EXPECT_EQ(w->cbNev->currentText(), str("Kilences Kft."));
    EXPECT_EQ(gomb(w, w->aPostDS), QStringList());
    const qint64 harmadik = mezo(w, "PostazoID").toLongLong();
    // The stored form of the rule tested at the top: KozosID keeps the sign, the legal person's
    // own column gets the positive key, and the client column stays NULL.
    EXPECT_EQ(postazo(harmadik, "KozosID").toInt(), -9);
    EXPECT_EQ(postazo(harmadik, "PJogiszemelyID").toInt(), 9);
    EXPECT_TRUE(postazo(harmadik, "PUgyfelID").isNull());
    EXPECT_EQ(postazo(harmadik, "PSorszam").toInt(), 43);
    // The menu of the sender is not offered while browsing.
    w->UpdateActions();
    EXPECT_FALSE(w->actNev->isEnabled());
}

TEST_P(BejovoPostaTest, AFailingOrEmptySerialCancelsTheSaveAndKeepsTheRecord)
{
    const qint64 ek = konyv("Érkeztető", "ÉK", 41);
    // A serial above the book's next one, as another program may have left it: the routine fails.
    kuldemeny(ek, 50, "Régi");
    TfrmIktPostazas *w = bejovo();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(gomb(w, w->aInsertDS).isEmpty());
    retype(w->DBELeiras, str("Kérelem"));
    ASSERT_TRUE(pickItem(w->cbNev, str("Kiss Anna")));
    const QStringList hiba = gomb(w, w->aPostDS);
    // Only the start of the message is compared, since the error number after it comes from the
    // database and may differ between the two engines.
    ASSERT_EQ(hiba.size(), 1);
    EXPECT_TRUE(hiba.first().startsWith(str("Hibás adatbázis művelet.\rHibaszám: "))) << hiba.first().toStdString();
    // The window stays in input with the typed text, so the same record can be posted again once
    // the cause is gone. The second half of the test does that without typing anything.
    EXPECT_EQ(w->quMaster->state(), DatasetState::Insert);
    EXPECT_EQ(w->DBELeiras->text(), str("Kérelem"));
    EXPECT_EQ(one(str("SELECT COUNT(*) FROM IktPostazo")).toInt(), 1);

    // A closed year gives no serial: its message, and nothing is saved.
    exec(str("UPDATE IktPostazo SET PSorszam = 40"));
    // With the old row set to 40, below the book's 41, the first obstacle is gone, so the closed
    // year is the only reason left for getting no serial. In this case the routine does not fail
    // but returns nothing, and the window gives its own message instead of the database error.
    exec(str("INSERT INTO IktEvzaras (IktLezartEv) VALUES (2026)"));
    EXPECT_EQ(gomb(w, w->aPostDS), QStringList{str("Nem tudtam érkeztetési sorszámot adni !")});
    EXPECT_EQ(w->quMaster->state(), DatasetState::Insert);
    EXPECT_EQ(one(str("SELECT COUNT(*) FROM IktPostazo")).toInt(), 1);
    // Neither attempt used up a serial, and the next check shows that neither was logged as an
    // arrival.
    EXPECT_EQ(one(str("SELECT Sorszam FROM IktErkeztetokonyvek WHERE ErkeztetokonyvID = ?"), {ek}).toInt(), 41);
    EXPECT_EQ(one(str("SELECT COUNT(*) FROM AdmLog WHERE EventTypeID = 15")).toInt(), 0);
    gomb(w, w->aCancelDS);
}

TEST_P(BejovoPostaTest, TheBookAndTheRegistrationDecideWhatTheRecordAllows)
{
    // The window is expected to open on this book: the first list check below reads its
    // consignments before any book has been chosen.
    const qint64 nyitott = konyv("A nyitott", "ÉK", 10);
    const qint64 zart = konyv("B zárt", "ZK", 5, "2026-02-01");
    const qint64 u = ugy(7, 2);
    kuldemeny(nyitott, 1, "Rögzített");
    // Registered to a real case, which the "Iktatott ügyirat" action needs to have something to
    // open.
    const qint64 iktatott = kuldemeny(nyitott, 2, "Iktatott", true, u);
    kuldemeny(zart, 1, "Lezárt könyvben");
    exec(str("INSERT INTO IKTBekuldesmodja (Kod, Megnevezes, Aktiv) VALUES ('P', 'Posta', 1)"));
    exec(str("INSERT INTO IKTBekuldesmodja (Kod, Megnevezes, Aktiv) VALUES ('F', 'Futár', 0)"));
    TfrmIktPostazas *w = bejovo();
    ASSERT_NE(w, nullptr);
    // Unticked, the registered one is not listed.
    EXPECT_EQ(oszlop(w->quMaster, str("PLeiras")), QStringList{str("Rögzített")});
    EXPECT_TRUE(w->CanInsert());
    EXPECT_TRUE(w->CanModify());
    EXPECT_FALSE(w->actIktatottUgyirat->isVisible());
    EXPECT_FALSE(w->CanDelete());
    tick(w->cbIktatottak, true);
    EXPECT_EQ(oszlop(w->quMaster, str("PLeiras")), (QStringList{str("Rögzített"), str("Iktatott")}));
    // The rights follow the current record. On the registered one changing is refused and its case
    // is offered, while adding stays allowed because the book is still open.
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, str("PostazoID"), iktatott));
    EXPECT_TRUE(w->CanInsert());
    EXPECT_FALSE(w->CanModify());
    EXPECT_TRUE(w->actIktatottUgyirat->isVisible());
    EXPECT_EQ(w->actIktatottUgyirat->text(), str("Iktatott ügyirat"));
    // "Iktatott ügyirat": the collector on the record's case.
    bool gyujto = false;
    // The collector is modal, so the handler has to close it or the test would never go on. The
    // flag proves that it was opened at all, as an action that did nothing would otherwise pass
    // unnoticed.
    whenModalShown<TfrmIratGyujtoIR>([&](TfrmIratGyujtoIR &f) {
        gyujto = true;
        f.Close();
    });
    gomb(w, w->actIktatottUgyirat);
    EXPECT_TRUE(gyujto);

    // The ways of arrival of a new record: the active ones only.
    ASSERT_TRUE(gomb(w, w->aInsertDS).isEmpty());
    // The drop-down is on a page of the record, which has to be brought to the front before the
    // list can be dropped. The filter on the next line leaves out blank entries, so only the named
    // ways are compared.
    ASSERT_TRUE(choosePageOf(w->DBLCKuldesmodja));
    EXPECT_EQ(droppedItems(w->DBLCKuldesmodja).filter(QRegularExpression(str("\\S"))), QStringList{str("Posta")});
    gomb(w, w->aCancelDS);

    // A closed book: nothing can be added or changed.
    ASSERT_TRUE(chooseByKeys(w->cbErkeztetoKonyv, str("B zárt")));
    EXPECT_EQ(oszlop(w->quMaster, str("PLeiras")), QStringList{str("Lezárt könyvben")});
    EXPECT_FALSE(w->CanInsert());
    EXPECT_FALSE(w->CanModify());
    // CanInsert() and CanModify() only give the answer; UpdateActions() carries it over to the
    // buttons, so both are checked.
    w->UpdateActions();
    EXPECT_FALSE(w->aInsertDS->isEnabled());
    EXPECT_FALSE(w->aEditDS->isEnabled());
}

TEST_P(BejovoPostaTest, TheExtractWritesOneBlockPerListedConsignment)
{
    const qint64 ek = konyv("Érkeztető", "ÉK", 10);
    kuldemeny(ek, 1, "Első");
    kuldemeny(ek, 2, "Második");
    kuldemeny(ek, 3, "Iktatott", true, ugy(7, 2));
    QVariantList inditva;
    // Stands in for the template picker and checks the template group it is asked for. The 5 it
    // hands back has to arrive in the editor's start below, which is only recorded, so that no
    // word processor is started.
    TfrmIktPostazas::IratmintaValaszto = [](QWidget *, int, int sablonCsoport, QVariant &v) {
        EXPECT_EQ(sablonCsoport, 23);
        v = 5;
        return IDOK;
    };
    TfrmIktPostazas::SzovegszerkesztoInditas = [&](int, int iratminta, bool kulso) { inditva = {iratminta, kulso}; };
    TfrmIktPostazas *w = bejovo();
    ASSERT_NE(w, nullptr);
    // Reads back the file the extract writes for the template: MASTER holds the number of blocks,
    // and these are in sections DETAIL1 to DETAILn, counted from 1. A missing count reads as 0 and
    // gives an empty list. The file is opened anew at each call, so the second call sees the
    // second extract.
    const auto blokkok = [] {
        const IniFile ini(PennardVarIniFileName());
        QStringList b;
        const int n = ini.readString(str("MASTER"), str("DETAILCOUNT")).toInt();
        for (int i = 1; i <= n; ++i)
            b << ini.readString(str("DETAIL%1").arg(i), str("LISTAVALTOZO")) + str(" ")
                    + ini.readString(str("DETAIL%1").arg(i), str("&Level_targya"));
        return b;
    };
    EXPECT_TRUE(gomb(w, w->actTetelekListazasa).isEmpty());
    EXPECT_EQ(inditva, (QVariantList{5, false}));
    // The extract follows what the list shows: two blocks while registered consignments are
    // hidden, three once they are ticked, in the list's order.
    EXPECT_EQ(blokkok(), (QStringList{str("&erkeztetokonyvtetelek Első"), str("&erkeztetokonyvtetelek Második")}));
    tick(w->cbIktatottak, true);
    EXPECT_TRUE(gomb(w, w->actTetelekListazasa).isEmpty());
    EXPECT_EQ(blokkok(), (QStringList{str("&erkeztetokonyvtetelek Első"), str("&erkeztetokonyvtetelek Második"),
                                      str("&erkeztetokonyvtetelek Iktatott")}));
}

TEST_P(BejovoPostaTest, ADocumentRegisteredFromAConsignmentMarksItAndItLeavesTheList)
{
    const qint64 ek = konyv("Érkeztető", "ÉK", 20);
    // The key 12 is given by hand and differs from the serial 11, so taking one for the other
    // would show in the checks below.
    kuldemeny(ek, 11, "Fellebbezés", false, 0, 12);
    const qint64 u = ugy(7, 2);
    irat(u, 1, false);
    TfrmIktPostazas *lista = bejovo();
    ASSERT_NE(lista, nullptr);
    EXPECT_EQ(oszlop(lista->quMaster, str("PLeiras")), QStringList{str("Fellebbezés")});
    const FoszamosService s(conn());
    EXPECT_EQ(s.varakozoPostaDb(2026), 1);

    // The registration window of the same main window picks the consignment.
    QAction *entry = m_main->entry(str("actFoszamos"));
    {
        ScriptedMessageBoxes boxes;
        entry->trigger();
    }
    // This window was opened through the menu and not by nyit(), so the base fixture's m_form is
    // set here. The consignments' window stays open beside it and is read again at the end.
    m_form = qobject_cast<TfrmFoszamosIktatas *>(m_main->ActiveMDIChild());
    ASSERT_NE(m_form, nullptr);
    ASSERT_TRUE(all(u));
    m_form->Kapuzas();
    ASSERT_TRUE(m_form->Bekotve(m_form->IratLista().ActUjAlszamBejott));
    whenModalShown<TfrmIktPostazas>([](TfrmIktPostazas &f) {
        EXPECT_TRUE(chooseRowByKeys(f.dbgMaster, f.quMaster, str("PostazoID"), 12));
        f.actOK->trigger();
    });
    {
        // Still run as before: from the document list's pop-up the post picker's OK leaves no
        // new document (left open).
        ScriptedMessageBoxes boxes;
        m_form->IratLista().ActUjAlszamBejott->trigger();
    }
    // Picking a consignment starts a new document, with the consignment's description as its
    // subject, and keeps the consignment's key until the save. The marks on the consignment are
    // checked only after that save.
    ASSERT_EQ(m_form->quDetail->state(), DatasetState::Insert);
    EXPECT_EQ(m_form->quDetail->fieldByName(str("IATargy"))->asString(), str("Fellebbezés"));
    EXPECT_EQ(m_form->IratLista().postazoID(), 12);
    EXPECT_TRUE(futtat(m_form->aPostDetailDS).isEmpty());
    ASSERT_EQ(m_form->quDetail->state(), DatasetState::Browse);
    const qint64 alszam = m_form->quDetail->fieldByName(str("IktAlszamID"))->value().toLongLong();
    // The document's save marks the consignment as registered and links it to both the case and
    // the document. With that the count of waiting consignments falls from 1 to 0.
    EXPECT_EQ(postazo(12, "PIktatva").toInt(), 1);
    EXPECT_EQ(postazo(12, "PFoszamID").toLongLong(), u);
    EXPECT_EQ(postazo(12, "PAlszamID").toLongLong(), alszam);
    EXPECT_EQ(s.varakozoPostaDb(2026), 0);

    // The consignments' list read again leaves it out.
    gomb(lista, lista->actRefreshMaster);
    // The list leaves out registered consignments while its box is unticked, but the open window
    // shows the change only after a refresh.
    EXPECT_TRUE(oszlop(lista->quMaster, str("PLeiras")).isEmpty());
}

// Internal mail is built on one case, 17, with three documents. The third has an officer and a
// unit as recipients in 2026; the second has the same officer and another one in 2025. This lets
// the tests tell the recipients of a year from the documents of a recipient, which are listed for
// every year.
class BelsoLevelezesTest : public BejovoPostaTest {
protected:
    void SetUp() override
    {
        BejovoPostaTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Runs before the 2025 book is added, so only the book already there gets the code ÉP that
        // ends the identifiers, as in 17/3-2026.ÉP.
        exec(str("UPDATE IktIktatoKonyv SET IKKod = 'ÉP'"));
        exec(str("INSERT INTO IktIktatoKonyv (IKNev, IKEv, SzervID) VALUES ('Régi', 2025, "
                 "(SELECT MAX(SzervID) FROM IktSzervEgyseg))"));
        exec(str("INSERT INTO Dolgozo (DolgozoNev, Aktiv, TipusID) VALUES ('Nagy Éva', 1, 1)"));
        eva = one(str("SELECT MAX(DolgozoID) FROM Dolgozo")).toLongLong();
        exec(str("INSERT INTO IktSzervEgyseg (SzervNev) VALUES ('Pénzügy')"));
        penzugy = one(str("SELECT MAX(SzervID) FROM IktSzervEgyseg")).toLongLong();
        ugyID = ugy(17, 2);
        irat(ugyID, 1, false);
        regi = irat(ugyID, 2, false);
        alszam = irat(ugyID, 3, false);
        kapja = cimzett(alszam, 1, "IktPeloadoID", peter, 2026);
        regiKapja = cimzett(regi, 1, "IktPeloadoID", peter, 2025);
        cimzett(regi, 2, "IktPeloadoID", eva, 2025);
        szervKapja = cimzett(alszam, 2, "IKPSzervezetiID", penzugy, 2026);
    }
    // oszlop decides the kind of recipient: IktPeloadoID for an officer, IKPSzervezetiID for a
    // unit, the other one being left out. Each row starts in state 1, the one that can still be
    // decided.
    qint64 cimzett(qint64 alszamID, int sorszam, const char *oszlop, qint64 id, int ev)
    {
        exec(str("INSERT INTO Iktkapjak (IktAlszamID, IKPSorszam, %1, IKPev, IKPAllapotID) VALUES (?, ?, ?, ?, 1)")
                 .arg(str(oszlop)),
             {alszamID, sorszam, id, ev});
        return one(str("SELECT MAX(IktKapjaID) FROM Iktkapjak")).toLongLong();
    }
    QVariant kapjaMezo(qint64 id, const char *oszlop)
    {
        return one(str("SELECT %1 FROM Iktkapjak WHERE IktKapjaID = ?").arg(str(oszlop)), {id});
    }
    TfrmBelsolevelezes *belso()
    {
        if (!m_main) {
            m_main.reset(CreateForm<foszamostest::FoszamosFoablak>(nullptr, tavrinActionTable()));
            EXPECT_FALSE(m_main->Terminated());
            m_main->Show();
        }
        QAction *entry = m_main->entry(str("Actbelsolevelezes"));
        m_main->findChild<QTimer *>(str("tmMenuEnable"))->start(0);
        EXPECT_EVENTUALLY_EQ(entry->isEnabled(), true);
        entry->trigger();
        return qobject_cast<TfrmBelsolevelezes *>(m_main->ActiveMDIChild());
    }
    static QStringList elemek(QComboBox *box)
    {
        QStringList e;
        for (int i = 0; i < box->count(); ++i)
            e << box->itemText(i);
        return e;
    }

    qint64 ugyID = 0, eva = 0, penzugy = 0, alszam = 0, regi = 0, kapja = 0, regiKapja = 0, szervKapja = 0;
};

TEST_P(BelsoLevelezesTest, TheRecipientsOfTheYearAndTheirDocumentsOfEveryYearAreDecidedOnce)
{
    // Without the right the documents show, no decision is offered.
    exec(str("DELETE FROM AdmJogCsop WHERE CsoportID = ? AND JogID = 11026"), {csoport});
    TfrmBelsolevelezes *w = belso();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), str("Belső levelezés"));
    EXPECT_EQ(w->Tag(), 11026);
    EXPECT_EQ(w->cbEv->currentText(), str("2026"));
    // The year narrows the choice of recipients: the officer addressed only in 2025 is missing
    // here and appears after the change of year. It does not narrow the documents, as the next
    // list has one of 2026 and one of 2025 for the same officer.
    EXPECT_EQ(elemek(w->cbCimzett), (QStringList{str("Kiss Péter"), str("Pénzügy")}));
    ASSERT_TRUE(chooseByKeys(w->cbCimzett, str("Kiss Péter")));
    EXPECT_EQ(oszlop(w->quMaster, str("UgyiratAzonosito")), (QStringList{str("17/3-2026.ÉP"), str("17/2-2025.ÉP")}));
    EXPECT_FALSE(w->actAtvesz->isVisible());
    EXPECT_FALSE(w->actNemIlletekes->isVisible());
    EXPECT_EQ(w->btnAtvesz->x(), 1);
    EXPECT_EQ(w->btnNemIlletekes->x(), 86);
    // The document's page, read-only.
    EXPECT_EQ(w->quDetail->fieldByName(str("IAAlszam"))->value().toInt(), 3);
    EXPECT_EQ(w->pageDetail->tabText(0), str("Alszám főadatai"));
    ASSERT_TRUE(chooseByKeys(w->cbEv, str("2025")));
    EXPECT_EQ(elemek(w->cbCimzett), (QStringList{str("Kiss Péter"), str("Nagy Éva")}));
    w->Close();
    // Closing only schedules the window's deletion. Delivering it here makes sure that belso()
    // below creates a new window, which is opened with the right just granted, and does not find
    // the old one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    grant(csoport, BelsolevelezesSzoveg::Jog, 12);
    w = belso();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(chooseByKeys(w->cbCimzett, str("Kiss Péter")));
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, str("IktKapjaID"), kapja));
    EXPECT_TRUE(w->actAtvesz->isVisible());
    EXPECT_TRUE(w->actNemIlletekes->isVisible());
    EXPECT_TRUE(gomb(w, w->actAtvesz).isEmpty());
    EXPECT_EQ(kapjaMezo(kapja, "IKPAllapotID").toInt(), 4);
    EXPECT_EQ(kapjaMezo(kapja, "IKPAtveve").toInt(), 1);
    EXPECT_EQ(kapjaMezo(kapja, "RogzitoID").toInt(), m_admin);
    EXPECT_EQ(naplo(13, str("A(z) Belső levelezés nevű ablakon  17/3-2026.ÉP ügyiratot Kiss Péter átvette.")), 1);
    EXPECT_EQ(one(str("SELECT COUNT(*) FROM AdmLog WHERE EventTypeID = 13")).toInt(), 1);
    // The list is read again after the decision and stays on the same row. Both actions are now
    // hidden because that row is decided, not because another one became current.
    EXPECT_EQ(w->quMaster->fieldByName(str("IktKapjaID"))->value().toLongLong(), kapja);
    EXPECT_FALSE(w->actAtvesz->isVisible());
    EXPECT_FALSE(w->actNemIlletekes->isVisible());

    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, str("IktKapjaID"), regiKapja));
    EXPECT_TRUE(gomb(w, w->actNemIlletekes).isEmpty());
    // Refusing stores state 6 with the taken-over mark at 0, where taking over stored 4 and 1. The
    // row is from 2025 and is decided without changing the year in the window.
    EXPECT_EQ(kapjaMezo(regiKapja, "IKPAllapotID").toInt(), 6);
    EXPECT_EQ(kapjaMezo(regiKapja, "IKPAtveve").toInt(), 0);
    EXPECT_EQ(naplo(13, str("A(z) Belső levelezés nevű ablakon a(z) Kiss Péter nem illetékes a 17/2-2025.ÉP "
                            "ügyiratban .")),
              1);
    EXPECT_FALSE(w->actAtvesz->isVisible());
}

TEST_P(BelsoLevelezesTest, ThePickersStandOnTheOfficerOrUnitAndHandBackTheIdentifier)
{
    // Runs the picker once cancelled and once accepted. The "-" put in beforehand shows that a
    // cancel leaves the caller's text alone, while OK replaces it with the identifier of the
    // document.
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "Mégsem");
        QString cimzettLatszik, szoveg = str("-");
        int gombBal = 0;
        whenModalShown<TfrmBelsolevelezes>([&](TfrmBelsolevelezes &f) {
            cimzettLatszik = f.Cimzett() + str(" ") + f.quMaster->fieldByName(str("UgyiratAzonosito"))->asString();
            gombBal = f.btnAtvesz->x();
            if (ok)
                f.actOK->trigger();
            else
                f.Close();
        });
        const int rc = ShowBelsolevelezesEloadoDlg(nullptr, m_admin, alszam, szoveg, peter);
        EXPECT_EQ(rc, ok ? IDOK : IDCANCEL);
        EXPECT_EQ(cimzettLatszik, str("Kiss Péter 17/3-2026.ÉP"));
        // As a picker the window has this button at 86; opened from the menu it stood at 1, as the
        // test above checks.
        EXPECT_EQ(gombBal, 86);
        EXPECT_EQ(szoveg, ok ? str("17/3-2026.ÉP") : str("-"));
    }
    QString szoveg;
    QString latszik;
    whenModalShown<TfrmBelsolevelezes>([&](TfrmBelsolevelezes &f) {
        latszik = f.Cimzett();
        f.actOK->trigger();
    });
    // The same document reached through its unit: the last argument is now a unit's key, and the
    // identifier handed back is the same as for the officer.
    EXPECT_EQ(ShowBelsolevelezesSzervezetDlg(nullptr, m_admin, alszam, szoveg, penzugy), IDOK);
    EXPECT_EQ(latszik, str("Pénzügy"));
    EXPECT_EQ(szoveg, str("17/3-2026.ÉP"));
}

TEST_P(BelsoLevelezesTest, TheRecipientsPageOpensInternalMailOnItsOfficerOrUnit)
{
    auto *w = nyit();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(all(ugyID));
    ASSERT_TRUE(chooseRowByKeys(w->dbgDetail, w->quDetail, str("IktAlszamID"), alszam));
    w->Kapuzas();
    EXPECT_TRUE(w->CimzettekLap()->ActBelsolevelezesmegtekintese->isVisible());
    EXPECT_TRUE(w->CimzettekLap()->ActBelsolevelezesmegtekintese_szervezet->isVisible());
    const struct {
        const char *oszlop;
        qint64 id;
        QAction *akcio;
        const char *vart;
    } esetek[] = {
        {"IktPeloadoID", peter, w->CimzettekLap()->ActBelsolevelezesmegtekintese, "Kiss Péter 17/3-2026.ÉP"},
        {"IKPSzervezetiID", penzugy, w->CimzettekLap()->ActBelsolevelezesmegtekintese_szervezet, "Pénzügy 17/3-2026.ÉP"},
    };
    for (const auto &e : esetek) {
        SCOPED_TRACE(e.oszlop);
        // Each action needs a recipient of its own kind, so the row is found by the officer's or
        // the unit's column. Kapuzas() then brings the actions in line with the new row before the
        // check.
        ASSERT_TRUE(chooseRowByKeys(w->CimzettekLap()->dbgKapjak, w->CimzettekLap()->qukapjak, str(e.oszlop), e.id));
        w->Kapuzas();
        EXPECT_TRUE(e.akcio->isEnabled());
        QString latszik;
        whenModalShown<TfrmBelsolevelezes>([&](TfrmBelsolevelezes &f) {
            latszik = f.Cimzett() + str(" ") + f.UgyiratAzonosito();
            f.Close();
        });
        futtat(e.akcio);
        EXPECT_EQ(latszik, str(e.vart));
    }
}

// A TEST_P suite runs only when it is instantiated, so the derived fixture needs its own line; it
// does not take over the tests of BejovoPostaTest.
KALVORA_DB_TEST_SUITE(BejovoPostaTest);
KALVORA_DB_TEST_SUITE(BelsoLevelezesTest);
