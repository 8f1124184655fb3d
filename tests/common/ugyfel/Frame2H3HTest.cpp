// The disadvantaged-status periods: the date and overlap rules, the frame on a client's rows
// (automatic dates, the new-row and whole-frame overlap checks, columns it carries through a
// rewrite) and the client window's page, save check, cancel rule and save after the client.

#include "UgyfelTestSupport.h"

#include "common/ui/clients/Frame2H3H.h"
#include "common/model/clients/Frame2H3HService.h"
#include "platform/ui/DBControls.h"
#include "tests/support/TestCombo.h"
#include "platform/ui/DBGrid.h"
#include "tests/support/TestGrid.h"
#include "tests/support/TestEvents.h"
#include "tests/support/TestWait.h"

#include <QTest>

#include <QTabWidget>

using namespace admintest;
using namespace ugyfeltest;
namespace hs = Frame2H3HService;

// Both rules take only dates and give back a date, so they are checked here without a database or
// a frame. The fixture tests below see the same rules through typed fields.
TEST(Frame2H3HRules, TheEndAndTheNextReviewFollowTheStart)
{
    // The end is the day before the same date one year on: 2025-03-01 goes to 2026-03-01, less a
    // day is 2026-02-28. A start on 29 February first falls back to 2025-02-28, because the next
    // year has no such day, and so ends on 2025-02-27. An empty start gives an empty end.
    struct Case {
        QDate kezdete, vege;
    } vegek[] = {
        {QDate(2025, 3, 1), QDate(2026, 2, 28)},
        {QDate(2024, 1, 1), QDate(2024, 12, 31)},
        {QDate(2024, 2, 29), QDate(2025, 2, 27)},
        {QDate(), QDate()},
    };
    for (const Case &c : vegek)
        EXPECT_EQ(hs::AutoVege(c.kezdete), c.vege) << c.kezdete.toString(Qt::ISODate).toStdString();

    // The columns are the present review date, the start, the end and the expected new review
    // date. With an automatic end both branches meet at 2026-03-01. The third row, ending
    // 2025-09-30, shows that a date already set follows the end and not the start.
    struct Felulv {
        QDate jelenlegi, kezdete, vege, uj;
    } felulvizsgalatok[] = {
        {QDate(), QDate(2025, 3, 1), QDate(2026, 2, 28), QDate(2026, 3, 1)}, // empty: a year after the start
        {QDate(2025, 6, 1), QDate(2025, 3, 1), QDate(2026, 2, 28), QDate(2026, 3, 1)}, // set: the day after the end
        {QDate(2025, 6, 1), QDate(2025, 3, 1), QDate(2025, 9, 30), QDate(2025, 10, 1)},
        {QDate(2025, 6, 1), QDate(2025, 3, 1), QDate(), QDate(2025, 6, 1)}, // no end: unchanged
    };
    for (const Felulv &c : felulvizsgalatok)
        EXPECT_EQ(hs::KovFelulv(c.jelenlegi, c.kezdete, c.vege), c.uj);
}

TEST(Frame2H3HRules, PeriodsOverlapUnlessOneStartsAfterTheOtherEnds)
{
    // A closed period and one without an end. Their third member is the decision number that the
    // messages further down quote.
    const hs::Idoszak meglevo{QDate(2025, 3, 1), QDate(2026, 2, 28), QStringLiteral("H-1")};
    const hs::Idoszak nyitott{QDate(2020, 1, 1), QDate(), QStringLiteral("NY")};
    // Both end days belong to the period, so one shared day is already an overlap. The rows
    // therefore come in pairs one day apart: a start on 2026-02-28 meets the closed period, a
    // start on 2026-03-01 does not.
    struct Case {
        hs::Idoszak a, b;
        bool atfed;
    } cases[] = {
        {{QDate(2026, 2, 28), QDate(2027, 2, 27), {}}, meglevo, true}, // starts on the other's end day
        {{QDate(2026, 3, 1), QDate(2027, 2, 28), {}}, meglevo, false}, // the next day
        {{QDate(2024, 1, 1), QDate(2025, 3, 1), {}}, meglevo, true}, // ends on the other's start
        {{QDate(2024, 1, 1), QDate(2025, 2, 28), {}}, meglevo, false},
        {{QDate(2025, 5, 1), QDate(2025, 6, 1), {}}, meglevo, true}, // inside
        {{QDate(2099, 1, 1), QDate(2099, 12, 31), {}}, nyitott, true}, // an open end reaches every later one
        {{QDate(2019, 1, 1), QDate(2019, 12, 31), {}}, nyitott, false},
        {{QDate(2030, 1, 1), QDate(), {}}, nyitott, true}, // two open ends
        {{QDate(), QDate(), {}}, meglevo, false}, // no start yet: the required check speaks
    };
    for (const Case &c : cases) {
        EXPECT_EQ(hs::Atfed(c.a, c.b), c.atfed) << c.a.kezdete.toString(Qt::ISODate).toStdString();
        // The rule must be symmetric. The swap also puts the open end and the missing start on the
        // other side of the call, so each has to be handled in either argument.
        EXPECT_EQ(hs::Atfed(c.b, c.a), c.atfed) << "either way round";
    }

    // The result is a position in the list, and the first hit wins: both listed periods contain
    // 2026-02-28, and the open one stands at 0.
    EXPECT_EQ(hs::ElsoAtfedes({QDate(2026, 2, 28), QDate(2027, 2, 27), {}}, {nyitott, meglevo}), 0);
    // A period before both starts gives no value at all, which has to stay distinct from position
    // 0.
    EXPECT_EQ(hs::ElsoAtfedes({QDate(2019, 2, 28), QDate(2019, 3, 27), {}}, {nyitott, meglevo}), std::nullopt);
    // Starts the day after the closed period ends, so the two touch without overlapping.
    const hs::Idoszak kesobbi{QDate(2026, 3, 1), QDate(2027, 2, 28), QStringLiteral("H-2")};
    EXPECT_EQ(hs::AtfedoPar({meglevo, kesobbi}), std::nullopt);
    // The open period overlaps both others, at 0 and 1. The expected answer is the first such pair
    // by position, (0, 2) and not (1, 2).
    const auto par = hs::AtfedoPar({meglevo, kesobbi, nyitott});
    // Stops the test before an empty optional would be dereferenced.
    ASSERT_TRUE(par.has_value());
    EXPECT_EQ(*par, qMakePair(0, 2));

    // The texts are compared whole, so the carriage returns, the space before the comma and the
    // dotted date form are all part of what is fixed here.
    EXPECT_EQ(hs::UjTetelAtfedes(meglevo),
              QStringLiteral("Nem vehet fel olyan tételt ami az alábbi időszakba esik:\r\r"
                             "2025.03.01 - 2026.02.28 ,\rhatározatszáma: H-1"));
    // An open end prints as nothing but keeps its place, which leaves two spaces before the comma.
    EXPECT_EQ(hs::UjTetelAtfedes(nyitott),
              QStringLiteral("Nem vehet fel olyan tételt ami az alábbi időszakba esik:\r\r"
                             "2020.01.01 -  ,\rhatározatszáma: NY"));
    // The rows are listed in argument order. The last one has no closing line break, and its open
    // end leaves a trailing space.
    EXPECT_EQ(hs::AtfedoTetelek(meglevo, nyitott),
              QStringLiteral("Hibás adatok!\rAzonos időszakkal szerepelő 2H/3H tételek miatt átfedés van:\r\r"
                             "határozatszám: H-1, időszak: 2025.03.01 - 2026.02.28\r"
                             "határozatszám: NY, időszak: 2020.01.01 - "));
}

// The client register fixture with reasons and the statements of stored periods.
class Frame2H3HTest : public UgyfelTest {
protected:
    // The returned key goes into HHHOKID1 of the stored periods and is the key chosen in the
    // reason box.
    int addOk(const QString &rovidites)
    {
        return insert(QStringLiteral("SzeHalomozottanHatranyoshelyzetOk"), {QStringLiteral("Rovidites")}, {rovidites},
                      QStringLiteral("HHHOKID"));
    }
    // A stored period with the columns the represented persons' copy writes.
    void addIdoszak(int ugyfel, int fajta, int ok, const QDate &kezdete, const QDate &vege, const QString &hatszam,
                    const QString &megj1 = {}, const QString &megj2 = {}, const QString &vegeHatszam = {})
    {
        // The dialect turns dates into the form the connected engine stores, so one INSERT text
        // serves the tests on each engine.
        const Dialect &d = Dialect::of(conn());
        // Empty text is bound as a typed null rather than an empty string. Reading it back with
        // toString gives an empty part again, as in "A|első||V-A".
        const auto text = [](const QString &t) { return t.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : t; };
        // The row goes straight into the table, past the frame and its overlap check, so a test
        // can start from any stored state. An invalid end is written as null, which is an open
        // period.
        exec(QStringLiteral("INSERT INTO SzeUgyfelHHH (UgyfelID, HH_v_HHH, HHHOKID1, ErvenyessegKezdete,"
                            " ErvenyessegVege, KezdeteHatszam, Megjegyzes1, Megjegyzes2, VegeHatSzam)"
                            " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {ugyfel, fajta, ok, d.dateToSql(kezdete),
              vege.isValid() ? d.dateToSql(vege) : QVariant(QMetaType::fromType<QString>()), hatszam, text(megj1),
              text(megj2), text(vegeHatszam)});
    }
    // The focus put on a control, its page brought forward.
    static void focus(QWidget *c)
    {
        // An ASSERT in a helper leaves only the helper. The calling test runs on with the failure
        // recorded, so later failures in the same test may just follow from this one.
        ASSERT_TRUE(choosePageOf(c)) << c->objectName().toStdString();
        // Qt gives keyboard focus only to a visible widget in the active window, so the page is
        // chosen and the window activated before setFocus.
        c->window()->activateWindow();
        c->setFocus();
        // Window activation can arrive through the event loop, so the focus is waited for rather
        // than checked once.
        ASSERT_EVENTUALLY_EQ(QApplication::focusWidget() == c, true);
    }
    static void choose(DBLookupComboBox *box, const QVariant &key)
    {
        focus(box);
        ASSERT_TRUE(chooseKeyByKeys(box, key)) << box->objectName().toStdString();
    }
    static void typeDate(QDateTimeEdit *edit, const QDate &day) { ASSERT_TRUE(typeDay(edit, day)); }
    static void typeInto(QWidget *edit, const QString &text)
    {
        focus(edit);
        retype(edit, text);
    }
    // A date field emptied by Delete.
    static void empty(QDateTimeEdit *edit)
    {
        focus(edit);
        QTest::keyClick(edit, Qt::Key_Delete);
    }
    // A new row through the frame's buttons and fields; the end follows the start unless given.
    static void addRow(TFrame2H3H &f, int fajta, int ok, const QDate &kezdete, const QString &hatszam,
                       const QDate &vege = {})
    {
        // The order matters: a typed start recalculates the end, so a given end has to be typed
        // after it or it would be overwritten. The final post may be refused and leave the row
        // open, so callers check isEditing or the messages themselves.
        f.aNew->trigger();
        choose(f.lucbHHvHHH, fajta);
        choose(f.lucbOk1, ok);
        typeDate(f.dtpKezdete, kezdete);
        if (vege.isValid())
            typeDate(f.dtpVege, vege);
        typeInto(f.edHatszam, hatszam);
        f.aPost->trigger();
    }
    static QDate date(TFrame2H3H &f, const char *name)
    {
        // Reads the current row of the dataset, not the text in the control, so it shows what the
        // frame really stored.
        return f.CDSDetail->fieldByName(QString::fromLatin1(name))->asDate();
    }
    QStringList stored(int ugyfel)
    {
        QSqlQuery q(conn());
        // Reads the three columns the frame must carry through a rewrite, with the decision number
        // to identify the row. Ordering by start keeps the expected lists independent of the order
        // in which rows were written.
        q.prepare(QStringLiteral("SELECT KezdeteHatszam, Megjegyzes1, Megjegyzes2, VegeHatSzam FROM SzeUgyfelHHH"
                                 " WHERE UgyfelID = ? ORDER BY ErvenyessegKezdete"));
        q.addBindValue(ugyfel);
        EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
        QStringList rows;
        while (q.next())
            rows << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                q.value(3).toString()}
                        .join(QLatin1Char('|'));
        // One string for each row, with nulls as empty parts: a row with only a decision number C
        // reads "C|||".
        return rows;
    }
};

// The frame over a client record being edited, as the client window holds it.
class Frame2H3HHost {
public:
    // Posting the appended row and then reopening it leaves the record in the edit state, like an
    // existing client being edited, so the frame can write the review date into it.
    Frame2H3HHost()
    {
        ugyfel.addField(QStringLiteral("UgyfelID"), FieldKind::Integer);
        ugyfel.addField(QStringLiteral("Kov2H3HFelulv"), FieldKind::Date);
        ugyfel.createDataSet();
        ugyfel.append();
        ugyfel.post();
        ugyfel.edit();
        // The same title appears in quotes in the message about an unsaved page.
        frame.Init(nullptr, 1, QStringLiteral("Hátrányos - Halmozottan hátrányos helyzet"), &source);
        frame.resize(900, 500);
        // no control: the frame alone, as the client window shows it on its page
        frame.show();
    }
    QDate felulv() const { return ugyfel.fieldByName(QStringLiteral("Kov2H3HFelulv"))->asDate(); }

    // The declaration order is needed: the source points at the dataset and the frame at the
    // source, and members are destroyed in reverse, so the frame goes first.
    Dataset ugyfel;
    DataSource source{&ugyfel};
    TFrame2H3H frame;
};

using Frame2H3HOnBothEnginesTest = Frame2H3HTest;

// One client is followed through accepted, refused and corrected rows. Later steps build on the
// rows and on the review date left by earlier ones.
TEST_P(Frame2H3HOnBothEnginesTest, AutomaticDatesAndTheNewRowOverlapCheck)
{
    const int ok = addOk(QStringLiteral("Alacsony jövedelem"));
    const int ugyfel = addUgyfel(QStringLiteral("Kis"), QStringLiteral("Kata"));
    Frame2H3HHost host;
    TFrame2H3H &f = host.frame;
    f.Refresh(ugyfel);
    // Collects the messages that the frame would otherwise show. The list grows through the whole
    // test, which is why later checks look at its size or its last entry.
    ScriptedMessageBoxes boxes;

    // A start alone: the end a year less a day later, an empty review date a year after the start.
    addRow(f, 0, ok, QDate(2025, 3, 1), QStringLiteral("H-1"));
    ASSERT_FALSE(f.CDSDetail->isEditing()) << texts(boxes).join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(date(f, "ErvenyessegVege"), QDate(2026, 2, 28));
    EXPECT_EQ(host.felulv(), QDate(2026, 3, 1));

    // Starting on the other's end day: refused, the row stays open.
    addRow(f, 1, ok, QDate(2026, 2, 28), QStringLiteral("H-2"));
    EXPECT_EQ(texts(boxes),
              QStringList{QStringLiteral("Nem vehet fel olyan tételt ami az alábbi időszakba esik:\r\r"
                                         "2025.03.01 - 2026.02.28 ,\rhatározatszáma: H-1")});
    // A refused row keeps its insert state and its typed values, so the correction below needs
    // only a new start.
    EXPECT_EQ(f.CDSDetail->state(), DatasetState::Insert);
    // The next day: accepted; a set review date becomes the day after the new end.
    typeDate(f.dtpKezdete, QDate(2026, 3, 1));
    // The new start also moves the automatic end from 2027-02-27 to 2027-02-28, and the review
    // date follows to 2027-03-01.
    f.aPost->trigger();
    // Still the one message from the refusal, so the second attempt was silent.
    EXPECT_EQ(texts(boxes).size(), 1);
    EXPECT_FALSE(f.CDSDetail->isEditing());
    EXPECT_EQ(f.CDSDetail->recordCount(), 2);
    EXPECT_EQ(host.felulv(), QDate(2027, 3, 1));
    EXPECT_TRUE(f.IsPostable(true));

    // Required while a row is open: the first reason.
    f.aNew->trigger();
    // The reason is left out on purpose. The dates from 2028-01-01 are clear of both rows, so only
    // the required check can refuse this one.
    choose(f.lucbHHvHHH, 0);
    typeDate(f.dtpKezdete, QDate(2028, 1, 1));
    typeInto(f.edHatszam, QStringLiteral("H-3"));
    f.aPost->trigger();
    EXPECT_EQ(texts(boxes).last(), QStringLiteral("A mező kitöltése kötelező: Oka"));
    choose(f.lucbOk1, ok);
    // The end was filled in from the start, so both are emptied. A period without a start overlaps
    // nothing, which leaves the refusal to the required check.
    empty(f.dtpKezdete);
    empty(f.dtpVege);
    f.aPost->trigger();
    EXPECT_EQ(texts(boxes).last(), QStringLiteral("A mező kitöltése kötelező: Érvényesség kezdete"));
    EXPECT_TRUE(f.CDSDetail->isEditing());
    // An open row alone makes the frame not postable, and the message names the page rather than
    // the missing field.
    EXPECT_FALSE(f.IsPostable(true));
    EXPECT_EQ(texts(boxes).last(),
              QStringLiteral("Nem mentette le a 'Hátrányos - Halmozottan hátrányos helyzet' fül adatait."));
    f.aCancel->trigger();
    EXPECT_FALSE(f.CDSDetail->fieldByName(QStringLiteral("HHHOKID1"))->isRequired()) << "required only while open";
}

TEST_P(Frame2H3HOnBothEnginesTest, AnOpenEndOverlapsEveryLaterPeriodOfEitherKind)
{
    const int ok = addOk(QStringLiteral("Ok"));
    const int ugyfel = addUgyfel(QStringLiteral("Nyitott"), QStringLiteral("Nóra"));
    // The stored period is of kind 1 and the new one below of kind 0: the overlap check does not
    // separate the kinds.
    addIdoszak(ugyfel, 1, ok, QDate(2020, 1, 1), QDate(), QStringLiteral("NY-1"));
    Frame2H3HHost host;
    TFrame2H3H &f = host.frame;
    f.Refresh(ugyfel);
    ScriptedMessageBoxes boxes;
    addRow(f, 0, ok, QDate(2035, 6, 1), QStringLiteral("K-1"));
    EXPECT_EQ(texts(boxes),
              QStringList{QStringLiteral("Nem vehet fel olyan tételt ami az alábbi időszakba esik:\r\r"
                                         "2020.01.01 -  ,\rhatározatszáma: NY-1")});
    // The end is recalculated to 2019-12-31, the day before the open period begins. With the old
    // end left in place the row would still overlap.
    typeDate(f.dtpKezdete, QDate(2019, 1, 1));
    f.aPost->trigger();
    EXPECT_FALSE(f.CDSDetail->isEditing()) << "an earlier period is accepted";
}

TEST_P(Frame2H3HOnBothEnginesTest, OverlappingRowsAreNotPostableAndARewriteKeepsTheCarriedColumns)
{
    const int ok = addOk(QStringLiteral("Ok"));
    const int ugyfel = addUgyfel(QStringLiteral("Másolt"), QStringLiteral("Márta"));
    const int masik = addUgyfel(QStringLiteral("Más"), QStringLiteral("Mihály"));
    // Rows of the represented persons' copy, with notes and the end decision number.
    addIdoszak(ugyfel, 0, ok, QDate(2023, 1, 1), QDate(2023, 12, 31), QStringLiteral("A"), QStringLiteral("első"),
               QString(), QStringLiteral("V-A"));
    addIdoszak(ugyfel, 1, ok, QDate(2024, 1, 1), QDate(2024, 12, 31), QStringLiteral("B"), QString(),
               QStringLiteral("második"), QStringLiteral("V-B"));
    // Same dates as row B but another client: it must neither count as an overlap nor be touched
    // by the save.
    addIdoszak(masik, 0, ok, QDate(2024, 1, 1), QDate(2024, 12, 31), QStringLiteral("M"));
    Frame2H3HHost host;
    TFrame2H3H &f = host.frame;
    f.Refresh(ugyfel);
    ScriptedMessageBoxes boxes;
    // Starts the day after B ends and runs to the automatic 2025-12-31, so the three rows follow
    // each other without overlap.
    addRow(f, 0, ok, QDate(2025, 1, 1), QStringLiteral("C"));
    ASSERT_EQ(f.CDSDetail->recordCount(), 3);
    ASSERT_TRUE(f.Save(ugyfel)) << texts(boxes).join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(stored(ugyfel),
              (QStringList{QStringLiteral("A|első||V-A"), QStringLiteral("B||második|V-B"), QStringLiteral("C|||")}));
    EXPECT_EQ(stored(masik), QStringList{QStringLiteral("M|||")}) << "another client's rows stay";

    // An edited row that now overlaps another: not postable, also without messages on.
    ASSERT_TRUE(chooseRowByKeys(f.GFRDetail, f.CDSDetail, QStringLiteral("KezdeteHatszam"), QStringLiteral("B")));
    f.aModify->trigger();
    // B now ends on the day C starts. Posting an edited row is accepted all the same; the overlap
    // is caught by the check over the whole frame in IsPostable.
    typeDate(f.dtpVege, QDate(2025, 1, 1));
    f.aPost->trigger();
    ASSERT_FALSE(f.CDSDetail->isEditing());
    EXPECT_FALSE(f.IsPostable(false));
    EXPECT_EQ(texts(boxes).last(),
              QStringLiteral("Hibás adatok!\rAzonos időszakkal szerepelő 2H/3H tételek miatt átfedés van:\r\r"
                             "határozatszám: B, időszak: 2024.01.01 - 2025.01.01\r"
                             "határozatszám: C, időszak: 2025.01.01 - 2025.12.31"));
    // The check compares all rows, yet it must leave the dataset on the row the user was on. The
    // window test below relies on this when it modifies A again without choosing it.
    EXPECT_EQ(f.CDSDetail->fieldByName(QStringLiteral("KezdeteHatszam"))->asString(), QStringLiteral("B"))
        << "the current row stays";
}

TEST_P(Frame2H3HOnBothEnginesTest, ReasonsAndInstitutionsAreListedByName)
{
    // The names are added out of order, and one begins with an accented letter. Sorting by
    // character code would put "Ápolt" after "Zárt", so the list has to follow the alphabet.
    addOk(QStringLiteral("Zárt"));
    addOk(QStringLiteral("Ápolt"));
    addOk(QStringLiteral("Beteg"));
    QStringList okok;
    for (const auto &row : hs::Okok(conn()))
        okok << row.second;
    EXPECT_EQ(okok, (QStringList{QStringLiteral("Ápolt"), QStringLiteral("Beteg"), QStringLiteral("Zárt")}));

    QSqlDatabase kapcsolat = conn();
    // A missing table is not an error here: the call succeeds and leaves the column list empty,
    // and that decides which branch the test can take.
    QList<CatalogColumn> columns;
    ASSERT_TRUE(Dialect::of(kapcsolat).tableColumns(kapcsolat, QStringLiteral("JogiSzemely"), &columns));
    if (!columns.isEmpty()) {
        // When the table already exists its contents are not set by this test, so only the absence
        // of an exception is checked.
        EXPECT_NO_THROW(hs::Intezmenyek(conn()));
        return;
    }
    // Without the legal-person table: no institutions, no error.
    EXPECT_TRUE(hs::Intezmenyek(conn()).isEmpty());
    exec(QStringLiteral("CREATE TABLE JogiSzemely (JogiSzemelyID INTEGER PRIMARY KEY, Nev VARCHAR(100))"));
    // The table was created behind the dialect's back, so what it remembers of the catalogue is
    // dropped before the next lookup.
    Dialect::forgetCatalogue(kapcsolat);
    exec(QStringLiteral("INSERT INTO JogiSzemely (JogiSzemelyID, Nev) VALUES (1, 'Óvoda'), (2, 'Bölcsőde')"));
    const hs::Lista intezmenyek = hs::Intezmenyek(conn());
    ASSERT_EQ(intezmenyek.size(), 2);
    // Key 2, "Bölcsőde", comes first although it was inserted second: the order is by name, not by
    // key.
    EXPECT_EQ(intezmenyek[0].first.toInt(), 2);
    EXPECT_EQ(intezmenyek[1].second, QStringLiteral("Óvoda"));
}

KALVORA_DB_TEST_SUITE(Frame2H3HOnBothEnginesTest);

// The client window of the child-protection program with the status page.
class Frame2H3HWindowTest : public Frame2H3HTest {
protected:
    FormPtr<TfrmUgyfel> open(int type = 13)
    {
        // The program type and the right are set before the window is created, so it is built with
        // both in force.
        programIdentity().ProgramType = type;
        grant(TDataModule1::AdminGroupID, 22, type);
        return openForm(CreateForm<TfrmUgyfel>(nullptr, m_admin, 0, FormStyleMDIChild));
    }
    TestCimOldal *page() { return pages.isEmpty() ? nullptr : pages.last(); }
    static bool lapLathato(TfrmUgyfel *w) { return w->pageMaster->isTabVisible(w->pageMaster->indexOf(w->tsHHH)); }
    static void run(TfrmUgyfel *w, QAction *action)
    {
        // The actions are brought up to date first, because a disabled QAction ignores trigger and
        // the test would then silently do nothing.
        w->UpdateActions();
        action->trigger();
    }
    // An existing client with an address, edited on the status page.
    FormPtr<TfrmUgyfel> editing(int ugyfel)
    {
        auto w = open();
        // EXPECT is used because the helper returns a window, and a fatal ASSERT works only in
        // functions returning void.
        EXPECT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("UgyfelID"), ugyfel));
        run(w.get(), w->aEditDS);
        EXPECT_EQ(w->quMaster->state(), DatasetState::Edit);
        EXPECT_TRUE(choosePageOf(w->SzemelyiLap()->cbNincsTAJ));
        tick(w->SzemelyiLap()->cbNincsTAJ, true);
        // The status page is chosen last, so callers start with its controls in front.
        EXPECT_TRUE(chooseTab(w->pageMaster, w->tsHHH));
        return w;
    }
    // The default status "J" is one for which the page is shown. The visibility test passes "L"
    // and "K" instead.
    int client(const QString &vez, const QString &tipus = QStringLiteral("J"))
    {
        const int id = addUgyfel(vez, QStringLiteral("Teszt"), QDate(2015, 5, 5), {}, true, tipus);
        addCim(id, 1, true);
        return id;
    }
};

TEST_P(Frame2H3HWindowTest, ThePageShowsInTheChildProtectionProgramForChildrenAndOthers)
{
    const int gyermek = client(QStringLiteral("Gyerek"), QStringLiteral("L"));
    const int kepviselo = client(QStringLiteral("Képviselő"), QStringLiteral("K"));
    {
        // The block closes this window before the loop below opens others under a different
        // program type.
        auto w = open(13);
        EXPECT_EQ(w->pageMaster->tabText(w->pageMaster->indexOf(w->tsHHH)),
                  QStringLiteral("Hátrányos - Halmozottan hátrányos helyzet"));
        ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("UgyfelID"), gyermek));
        EXPECT_TRUE(lapLathato(w.get()));
        // The page's visibility follows the row chosen in the grid, within the same window and
        // without an edit.
        ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("UgyfelID"), kepviselo));
        EXPECT_FALSE(lapLathato(w.get()));
        // Choosing status "J" while editing shows it.
        run(w.get(), w->aEditDS);
        choose(w->SzemelyiLap()->lucbJogallas, QStringLiteral("J"));
        EXPECT_TRUE(lapLathato(w.get()));
        // The status choice is thrown away, so the window does not close with an edit pending and
        // the stored client keeps status "K" for the loop below.
        w->quMaster->cancel();
    }
    // Under these program types the page stays hidden even for the child, who did see it under
    // type 13.
    for (int type : {14, 15}) {
        auto w = open(type);
        for (int id : {gyermek, kepviselo}) {
            ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("UgyfelID"), id));
            EXPECT_FALSE(lapLathato(w.get())) << type;
        }
    }
}

TEST_P(Frame2H3HWindowTest, AnOpenRowStopsTheClientsSaveAndCancel)
{
    const int ok = addOk(QStringLiteral("Ok"));
    const int ugyfel = client(QStringLiteral("Nyitott"));
    auto w = editing(ugyfel);
    TFrame2H3H *f = w->tsHHH->Frame2H3H;
    EXPECT_TRUE(f->pnlBtn->isEnabled()) << "the buttons work while the client is edited";
    f->aNew->trigger();
    // One chosen field is enough: the row counts as open until it is posted or cancelled, complete
    // or not.
    choose(f->lucbOk1, ok);
    const QString uzenet = QStringLiteral("Nem mentette le a 'Hátrányos - Halmozottan hátrányos helyzet' fül adatait.");

    {
        ScriptedMessageBoxes boxes;
        // The save is started from another page, so finding the status page in front afterwards
        // shows that the refusal brought it there.
        EXPECT_TRUE(chooseTab(w->pageMaster, w->tsSzemelyi));
        run(w.get(), w->aPostDS);
        EXPECT_EQ(texts(boxes), QStringList{uzenet});
        EXPECT_EQ(w->quMaster->state(), DatasetState::Edit);
        EXPECT_EQ(w->pageMaster->currentWidget(), w->tsHHH);
    }
    {
        ScriptedMessageBoxes boxes;
        // Cancelling the client would lose the half-typed row, so it is refused with the same
        // message as the save. A fresh message list keeps the two refusals apart.
        run(w.get(), w->aCancelDS);
        EXPECT_EQ(texts(boxes), QStringList{uzenet});
        EXPECT_EQ(w->quMaster->state(), DatasetState::Edit) << "the client's cancel does not happen";
        EXPECT_TRUE(f->CDSDetail->isEditing()) << "the row stays as typed";
    }
    // Discarding the row first: the client's cancel happens.
    f->aCancel->trigger();
    // With the row gone there is nothing left to warn about, so the cancel passes without a
    // message and the client returns to browsing.
    ScriptedMessageBoxes boxes;
    run(w.get(), w->aCancelDS);
    EXPECT_TRUE(texts(boxes).isEmpty());
    EXPECT_EQ(w->quMaster->state(), DatasetState::Browse);
}

// The alias below gives the same fixture a second suite name, so that the last test can be
// instantiated with the database suite macro while the tests above use the window one.
KALVORA_WINDOW_TEST_SUITE(Frame2H3HWindowTest);

using Frame2H3HWindowOnBothEnginesTest = Frame2H3HWindowTest;

TEST_P(Frame2H3HWindowOnBothEnginesTest, OverlapsStopTheClientsSaveAndThePeriodsAreSavedWithTheClient)
{
    const int ok = addOk(QStringLiteral("Ok"));
    const int ugyfel = client(QStringLiteral("Mentett"));
    addIdoszak(ugyfel, 0, ok, QDate(2023, 1, 1), QDate(2023, 12, 31), QStringLiteral("A"), QStringLiteral("megj"),
               QString(), QStringLiteral("V-A"));
    auto w = editing(ugyfel);
    TFrame2H3H *f = w->tsHHH->Frame2H3H;
    ASSERT_EQ(f->CDSDetail->recordCount(), 1) << "loaded when the edit began";

    // A stored row made to overlap a new one: the save stops on the page with the overlap.
    addRow(*f, 1, ok, QDate(2024, 1, 1), QStringLiteral("B"));
    ASSERT_FALSE(f->CDSDetail->isEditing());
    ASSERT_TRUE(chooseRowByKeys(f->GFRDetail, f->CDSDetail, QStringLiteral("KezdeteHatszam"), QStringLiteral("A")));
    f->aModify->trigger();
    // A now shares 2024-01-01 with B. The edited row posts, and the overlap waits for the client's
    // save.
    typeDate(f->dtpVege, QDate(2024, 1, 1));
    f->aPost->trigger();
    {
        ScriptedMessageBoxes boxes;
        EXPECT_TRUE(chooseTab(w->pageMaster, w->tsSzemelyi));
        run(w.get(), w->aPostDS);
        EXPECT_EQ(
            texts(boxes),
            QStringList{QStringLiteral("Hibás adatok!\rAzonos időszakkal szerepelő 2H/3H tételek miatt átfedés van:\r\r"
                                       "határozatszám: A, időszak: 2023.01.01 - 2024.01.01\r"
                                       "határozatszám: B, időszak: 2024.01.01 - 2024.12.31")});
        EXPECT_EQ(w->quMaster->state(), DatasetState::Edit);
        EXPECT_EQ(w->pageMaster->currentWidget(), w->tsHHH);
        // The refusal comes before anything is written: the table holds neither B nor the changed
        // end of A.
        EXPECT_EQ(stored(ugyfel), QStringList{QStringLiteral("A|megj||V-A")});
    }
    // A is still the current row after the refused save, so it can be modified without being
    // chosen again.
    f->aModify->trigger();
    typeDate(f->dtpVege, QDate(2023, 12, 31));
    f->aPost->trigger();

    // A later step of the save fails: the periods roll back with the client and are written
    // at the next save.
    page()->failWriteBack = true;
    {
        ScriptedMessageBoxes boxes;
        // This time the overlap is gone and the save fails only in the test page's write-back. The
        // table must look untouched while the frame keeps both rows.
        run(w.get(), w->aPostDS);
        EXPECT_EQ(w->quMaster->state(), DatasetState::Edit);
        EXPECT_EQ(stored(ugyfel), QStringList{QStringLiteral("A|megj||V-A")});
        EXPECT_EQ(f->CDSDetail->recordCount(), 2) << "the typed periods stay";
    }
    page()->failWriteBack = false;
    ScriptedMessageBoxes boxes;
    // Nothing is retyped between the two attempts, so the frame must still treat its rows as
    // unsaved after the rollback, or B would never reach the table.
    run(w.get(), w->aPostDS);
    EXPECT_TRUE(texts(boxes).isEmpty());
    EXPECT_EQ(w->quMaster->state(), DatasetState::Browse);
    // The note and the end decision number of A survive the rewrite in the window too, and B is
    // written with empty carried columns.
    EXPECT_EQ(stored(ugyfel), (QStringList{QStringLiteral("A|megj||V-A"), QStringLiteral("B|||")}));
    // Adding B first set the empty review date to 2025-01-01, a year after its start. Moving the
    // end of A back to 2023-12-31 then made it 2024-01-01, so the last change decides, not the
    // latest period.
    EXPECT_EQ(Dialect::of(conn()).dateFromSql(
                  value(QStringLiteral("SELECT Kov2H3HFelulv FROM SzeUgyfel WHERE UgyfelID = ?"), {ugyfel})),
              QDate(2024, 1, 1))
        << "the review date the frame set (the day after the end last changed) is saved with the client";
}

KALVORA_DB_TEST_SUITE(Frame2H3HWindowOnBothEnginesTest);
