// The represented persons: on both engines the copy routines (a period whose start the
// destination already has is reported by a kind-2 event and not copied, the reasons named,
// events cut at 100 characters); and the two dialogs: the ticked ids each followed by ",", an
// empty list and text, and a copy with nothing ticked still showing the event view with the
// title line only, the event table dropped afterwards.

#include "UgyfelTestSupport.h"

#include "common/model/base/EventTable.h"
#include "common/ui/base/EventView.h"
#include "common/ui/clients/Kepviseltek.h"
#include "common/ui/clients/KepviseltekUgyfel.h"
#include "common/model/clients/UgyfelRoutines.h"
#include "database/Routines.h"
#include "platform/ui/DBGrid.h"
#include "tests/support/TestModal.h"
#include "tests/support/TestWait.h"

#include <QPushButton>

using namespace admintest;
using namespace ugyfeltest;

// Seeds clients and their disadvantage periods straight into the tables, copies them either by
// routine name or through the dialogs, and reads SzeUgyfelHHH and the event table back as strings
// to compare. The two reason ids made in SetUp tie this together: addIdoszak writes them into the
// periods, and the expected events show their short names. Tests that call a routine directly
// create the event table first, whereas dialog tests must queue their window handlers before the
// Show call, which returns only after the window has closed.
class KepviseltekTest : public UgyfelTest {
protected:
    void SetUp() override
    {
        UgyfelTest::SetUp();
        // A skip or fatal failure inside the base SetUp only returns from that function, so it has
        // to be checked here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        // masol looks routines up by name in the registry, so they are registered before a test
        // body runs.
        registerUgyfelRoutines();
        ok1 = insert(QStringLiteral("SzeHalomozottanHatranyoshelyzetOk"), {QStringLiteral("Rovidites")},
                     {QStringLiteral("3H-A")}, QStringLiteral("HHHOKID"));
        ok2 = insert(QStringLiteral("SzeHalomozottanHatranyoshelyzetOk"), {QStringLiteral("Rovidites")},
                     {QStringLiteral("3H-B")}, QStringLiteral("HHHOKID"));
        // The plain reason gets the same id as 3H-A, so one HHHOKID1 value has a match in both
        // reason tables. The event text then tells which table was read: HH-A for kind 0, 3H-A for
        // kind 1.
        exec(QStringLiteral("INSERT INTO SzeHatranyoshelyzetOk (HHOKID, Rovidites) VALUES (?, 'HH-A')"), {ok1});
    }
    void TearDown() override
    {
        // SetUp may have stopped before a connection was open. The drop needs that connection, so
        // it comes before the base TearDown.
        if (conn().isOpen())
            DropEventTable(conn());
        UgyfelTest::TearDown();
    }
    // Kind 1 gets both reasons, while other kinds get a typed null as the second. The note "megj"
    // is written for every kind, so a copied row without it shows that the routine left the note
    // out.
    void addIdoszak(int ugyfel, int fajta, const QDate &kezdete, const QString &hatszam)
    {
        const Dialect &d = Dialect::of(conn());
        exec(QStringLiteral("INSERT INTO SzeUgyfelHHH (UgyfelID, HH_v_HHH, HHHOKID1, HHHOKID2, ErvenyessegKezdete,"
                            " KezdeteHatszam, Megjegyzes2) VALUES (?, ?, ?, ?, ?, ?, ?)"),
             {ugyfel, fajta, ok1, fajta == 1 ? QVariant(ok2) : QVariant(QMetaType::fromType<int>()),
              d.dateToSql(kezdete), hatszam, QStringLiteral("megj")});
    }
    // Returns the routine's result unchecked, so each caller asserts ok() itself. The name may be
    // given with or without the "dbo." prefix.
    RoutineResult masol(const char *rutin, int forras, int cel)
    {
        return RoutineRegistry::instance().call(
            conn(), QString::fromLatin1(rutin),
            {{QStringLiteral("@SourceUGYFELID"), forras}, {QStringLiteral("@DestUGYFELID"), cel}});
    }
    // Gives each event as "type:text", oldest first. The ID settles the order of events that carry
    // the same time, which the index-based checks rely on.
    QStringList esemenyek()
    {
        QStringList out;
        QSqlQuery q(conn());
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT nType, Esemeny FROM %1 ORDER BY Datum, ID").arg(EsemenyTablaNev())));
        while (q.next())
            out << q.value(0).toString() + QLatin1Char(':') + q.value(1).toString();
        return out;
    }
    // "kind|start|decision number" of a client's periods.
    QStringList idoszakok(int ugyfel)
    {
        QStringList out;
        QSqlQuery q(conn());
        q.prepare(QStringLiteral("SELECT HH_v_HHH, ErvenyessegKezdete, KezdeteHatszam, HHHOKID2, Megjegyzes2"
                                 " FROM SzeUgyfelHHH WHERE UgyfelID = ? ORDER BY HH_v_HHH, ErvenyessegKezdete"));
        q.addBindValue(ugyfel);
        EXPECT_TRUE(q.exec());
        // Two more parts follow the decision number: the second reason and the note. The reason
        // part prints "ok2" for any non-null id and "-" for null, without comparing the id itself.
        // Passing all five strings to one arg call fills the markers in a single pass, so a
        // percent sign in a value cannot be taken for a marker.
        while (q.next())
            out << QStringLiteral("%1|%2|%3|%4|%5")
                       .arg(q.value(0).toString(),
                            Dialect::of(conn()).dateFromSql(q.value(1)).toString(QStringLiteral("yyyy.MM.dd")),
                            q.value(2).toString(), q.value(3).isNull() ? QStringLiteral("-") : QStringLiteral("ok2"),
                            q.value(4).toString());
        return out;
    }
    int ok1 = 0, ok2 = 0;
};

using KepviseltekOnBothEnginesTest = KepviseltekTest;

TEST_P(KepviseltekOnBothEnginesTest, PeriodsTheDestinationLacksAreCopiedWithTheirEvents)
{
    const int forras = addUgyfel(QStringLiteral("Kiss"), QStringLiteral("Anna"));
    const int cel = addUgyfel(QStringLiteral("Kiss"), QStringLiteral("Béla"));
    // Of these three source periods two can be copied. H-1 meets a kind 0 period with the same
    // start, H-2 has a new start, and H-3 starts on 2024.03.01, while the destination's kind 1
    // period starts on 2024.01.01.
    addIdoszak(forras, 0, QDate(2024, 1, 1), QStringLiteral("H-1"));
    addIdoszak(forras, 0, QDate(2025, 1, 1), QStringLiteral("H-2"));
    addIdoszak(forras, 1, QDate(2024, 3, 1), QStringLiteral("H-3"));
    // The destination's own decision numbers differ from the source's, so an overwritten row would
    // show up in the comparison.
    addIdoszak(cel, 0, QDate(2024, 1, 1), QStringLiteral("SAJÁT"));
    addIdoszak(cel, 1, QDate(2024, 1, 1), QStringLiteral("SAJÁT3")); // the same start, another kind

    CreateEventTable(conn(), QStringLiteral("Kiss Anna ügyfél alapján:"));
    ASSERT_TRUE(masol("SzeugyfelHHCopyUgyfel", forras, cel).ok());
    // Both calls write to the same event table, so their events form one continuous list. This
    // call also covers the prefixed spelling of a routine name.
    ASSERT_TRUE(masol("dbo.SzeugyfelHHHCopyUgyfel", forras, cel).ok());
    EXPECT_EQ(
        idoszakok(cel),
        (QStringList{QStringLiteral("0|2024.01.01|SAJÁT|-|megj"), QStringLiteral("0|2025.01.01|H-2|-|"),
                     QStringLiteral("1|2024.01.01|SAJÁT3|ok2|megj"), QStringLiteral("1|2024.03.01|H-3|ok2|megj")}))
        << "the second reason and note only for kind 1";
    // The title line is followed by five events from each call. The kind 0 call reports its start,
    // the clash, one reason, the count 1 and the end. The kind 1 call has no clash but names two
    // reasons, so it also gives five.
    EXPECT_EQ(esemenyek(),
              (QStringList{
                  QStringLiteral("1:Kiss Anna ügyfél alapján:"),
                  QStringLiteral("1:Ügyfél: Kiss Béla hátrányos helyzet beállítása."),
                  QStringLiteral("2:Az ügyfélnek van hátrányos helyzet beállítása: Kiss Béla"),
                  QStringLiteral("3:Hátrányos helyzet ok: HH-A beállításra került"),
                  QStringLiteral("3:Az ügyfélnek Kiss Bélauj hátrányos helyzet száma:1"),
                  QStringLiteral("1:A művelet befejeződött."),
                  QStringLiteral("1:Ügyfél: Kiss Béla halmozottan hátrányos helyze beállítása."),
                  QStringLiteral("3:Halmozottan hátrányos helyzet ok: 3H-A beállításra került"),
                  QStringLiteral("3:Halmozottan hátrányos helyzet ok: 3H-B beállításra került"),
                  QStringLiteral("3:Az ügyfélnek Kiss Béla uj halmozottan hátrányos helyzet száma:1"),
                  QStringLiteral("1:A művelet befejeződött."),
              }));

    // Again: everything is there, nothing is copied twice.
    CreateEventTable(conn());
    ASSERT_TRUE(masol("SzeugyfelHHHCopyUgyfel", forras, cel).ok());
    EXPECT_EQ(idoszakok(cel).size(), 4);
    // The table was recreated without a title, so index 0 is now the start line and the clash over
    // 2024.03.01 moves to index 1. Old events left in the table would shift these positions.
    EXPECT_EQ(esemenyek().value(1), QStringLiteral("2:A Kiss Béla ügyfélnek van halmozottan hátrányos helyzete."));
    EXPECT_EQ(esemenyek().value(2),
              QStringLiteral("3:Az ügyfélnek Kiss Béla uj halmozottan hátrányos helyzet száma:0"));
}

TEST_P(KepviseltekOnBothEnginesTest, EventTextsAreCutAtAHundredCharacters)
{
    // The source has no periods, so the routine reports no clash and no reason, and the count line
    // directly follows the start line at index 1.
    const int forras = addUgyfel(QStringLiteral("Kiss"), QStringLiteral("Anna"));
    const int cel = addUgyfel(QString(24, QLatin1Char('H')), QString(24, QLatin1Char('K')));
    CreateEventTable(conn());
    ASSERT_TRUE(masol("SzeugyfelHHHCopyUgyfel", forras, cel).ok());
    const QString nev = QString(24, QLatin1Char('H')) + QLatin1Char(' ') + QString(24, QLatin1Char('K'));
    // The full text has 13 + 49 + 41 = 103 characters, so the cut drops the last three, "a:0", and
    // the event ends in "szám". The "3:" is added by esemenyek and does not count towards the
    // hundred.
    const QString teljes = QStringLiteral("Az ügyfélnek ") + nev
        + QStringLiteral(" uj halmozottan hátrányos helyzet száma:0");
    ASSERT_GT(teljes.size(), 100);
    EXPECT_EQ(esemenyek().value(1), QStringLiteral("3:") + teljes.left(100));
}

TEST_P(KepviseltekTest, TheSelectionGivesTheTickedIdsEachFollowedByAComma)
{
    const int kepviselo = addUgyfel(QStringLiteral("Gond"), QStringLiteral("Noka"), {}, {}, true, QStringLiteral("K"));
    const int indulo = addUgyfel(QStringLiteral("Kis"), QStringLiteral("Cili"), {}, {}, true, QStringLiteral("L"),
                                 kepviselo);
    // Bence is inserted before Anna, yet Anna's id is expected first, so the result has to follow
    // the names and not the ids.
    const int b = addUgyfel(QStringLiteral("Kis"), QStringLiteral("Bence"), {}, {}, true, QStringLiteral("L"),
                            kepviselo);
    const int a = addUgyfel(QStringLiteral("Kis"), QStringLiteral("Anna"), {}, {}, true, QStringLiteral("L"),
                            kepviselo);
    const int egyedul = addUgyfel(QStringLiteral("Egyedül"), QStringLiteral("Álló"), {}, {}, true, QStringLiteral("K"));

    whenModalShown<TfrmKepviseltek>([&](TfrmKepviseltek &w) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("A Gond Noka ugyfél a következő ügyfelek képviselője:"));
        EXPECT_EQ(w.quKepviseltek->recordCount(), 2) << "the starting client is left out";
        w.btnOK->click();
    });
    // Nothing was clicked except OK, so both ids coming back shows that the rows start out ticked.
    EXPECT_EQ(ShowKepviseltekDlg(nullptr, m_admin, kepviselo, indulo), QStringLiteral("%1,%2,").arg(a).arg(b));

    // A click in "Felvitel" takes the tick off; a click elsewhere changes nothing.
    whenModalShown<TfrmKepviseltek>([&](TfrmKepviseltek &w) {
        // Row 0 is Anna, column 0 her name and column 3 the tick. Only the second click counts,
        // which leaves Bence's id alone in the result.
        const QModelIndex nev = w.dbgKepviseltek->model()->index(0, 0);
        const QModelIndex pipa = w.dbgKepviseltek->model()->index(0, 3);
        QTest::mouseClick(w.dbgKepviseltek->viewport(), Qt::LeftButton, {}, w.dbgKepviseltek->visualRect(nev).center());
        QTest::mouseClick(w.dbgKepviseltek->viewport(), Qt::LeftButton, {},
                          w.dbgKepviseltek->visualRect(pipa).center());
        w.btnOK->click();
    });
    EXPECT_EQ(ShowKepviseltekDlg(nullptr, m_admin, kepviselo, indulo), QStringLiteral("%1,").arg(b));

    // The rows are still ticked here, so the empty result comes from the cancel button. QString()
    // equals any empty string, null or not.
    whenModalShown<TfrmKepviseltek>([](TfrmKepviseltek &w) { w.btnMegse->click(); });
    EXPECT_EQ(ShowKepviseltekDlg(nullptr, m_admin, kepviselo, indulo), QString());

    whenModalShown<TfrmKepviseltek>([](TfrmKepviseltek &w) {
        EXPECT_EQ(w.quKepviseltek->recordCount(), 0);
        w.btnOK->click();
    });
    EXPECT_EQ(ShowKepviseltekDlg(nullptr, m_admin, egyedul, egyedul), QString());

    // No client has the id 99999, so there is no name to build the title from and the window keeps
    // its plain caption.
    whenModalShown<TfrmKepviseltek>([](TfrmKepviseltek &w) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Képviseltek")) << "no representative row";
        w.btnOK->click();
    });
    EXPECT_EQ(ShowKepviseltekDlg(nullptr, m_admin, 99999, indulo), QString());
}

TEST_P(KepviseltekOnBothEnginesTest, ACopyWithNothingTickedShowsTheTitleLineOnly)
{
    const int kepviselo = addUgyfel(QStringLiteral("Gond"), QStringLiteral("Noka"), {}, {}, true, QStringLiteral("K"));
    const int indulo = addUgyfel(QStringLiteral("Kis"), QStringLiteral("Cili"), {}, {}, true, QStringLiteral("L"),
                                 kepviselo);
    const int masik = addUgyfel(QStringLiteral("Kis"), QStringLiteral("Anna"), {}, {}, true, QStringLiteral("L"),
                                kepviselo);
    addIdoszak(indulo, 0, QDate(2024, 1, 1), QStringLiteral("H-1"));

    // Both rounds use the same clients, and the unticked one must come first: it expects the other
    // client to have no period, which the ticked round then adds.
    for (bool pipa : {false, true}) {
        SCOPED_TRACE(pipa ? "ticked" : "nothing ticked");
        QStringList sorok;
        QString felirat;
        ScriptedMessageBoxes boxes({IDYES});
        whenModalShown<TfrmKepviseltekUgyfeltorzs>([&](TfrmKepviseltekUgyfeltorzs &w) {
            EXPECT_EQ(w.quKepviseltek->recordCount(), 1);
            // Ticks start off in this dialog, unlike in the selection dialog, so one click
            // switches the copy on for the only row.
            if (pipa)
                w.CellaKattintas(0, 3); // "Hátrányos h."
            // The event view opens during the click on btnInditas, so its handler is queued before
            // that click. Its rows are read while it is open, because the table is gone once it
            // closes.
            whenModalShown<TfrmEventView>([&](TfrmEventView &v) {
                felirat = v.windowTitle();
                sorok = column(v.quEsemeny, QStringLiteral("Esemeny"));
                v.btnBezaras->click();
            });
            w.btnInditas->click();
        });
        EXPECT_EQ(ShowKepviseltekUgyfelDlg(nullptr, m_admin, 0, QString(), kepviselo, indulo, 0), 1);
        EXPECT_EQ(texts(boxes),
                  QStringList{QStringLiteral("Rögzíti a beállításokat?\rAz Igen gomb kiválasztásával a "
                                             "listában látható beállítások rögzítésre kerülnek.")});
        EXPECT_EQ(felirat, QStringLiteral("A Gond Noka ugyfél a következő ügyfelek képviselője: eredménye"));
        if (pipa) {
            // Title, start, one reason, count and end make five lines, as the other client had no
            // period to clash with.
            EXPECT_EQ(sorok.size(), 5);
            EXPECT_EQ(idoszakok(masik).size(), 1);
        } else {
            EXPECT_EQ(sorok, QStringList{QStringLiteral("Kis Cili ügyfél alapján:")});
            EXPECT_TRUE(idoszakok(masik).isEmpty());
        }
        EXPECT_FALSE(EventTableExists(conn())) << "dropped when the view closed";
    }
}

TEST_P(KepviseltekTest, AnEmptyListCannotBeCopied)
{
    const int egyedul = addUgyfel(QStringLiteral("Egyedül"), QStringLiteral("Álló"), {}, {}, true, QStringLiteral("K"));
    ScriptedMessageBoxes boxes;
    whenModalShown<TfrmKepviseltekUgyfeltorzs>([](TfrmKepviseltekUgyfeltorzs &w) {
        w.btnInditas->click();
        // The refused start leaves the dialog open, so it has to be closed with the cancel button,
        // which gives the result 2 instead of 1.
        w.btnMegse->click();
    });
    EXPECT_EQ(ShowKepviseltekUgyfelDlg(nullptr, m_admin, 0, QString(), egyedul, egyedul, 0), 2);
    EXPECT_EQ(texts(boxes), QStringList{QStringLiteral("Nem lehet a beállításokat rögzíteni, mert üres a tábla!")});
}

KALVORA_WINDOW_TEST_SUITE(KepviseltekTest);
// The alias names the same fixture, so its tests can be registered with a different suite macro
// from the window tests.
KALVORA_DB_TEST_SUITE(KepviseltekOnBothEnginesTest);
