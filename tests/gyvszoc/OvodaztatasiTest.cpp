// The kindergarten support check: hasUgyfelHHHIdoszakban on both engines, the verdict on its
// boundary days (age limit, attendance two months before, multiply disadvantaged on the day),
// kind 1201's attendance dates before kind 1101's, and the window's note question as the grant
// window uses it.

#include "tests/gyvszoc/KeretTestSupport.h"

#include "welfare/ui/grants/Ovodaztatasi.h"
#include "welfare/model/grants/OvodaztatasiService.h"
#include "platform/core/MessageBox.h"
#include "tests/support/TestModal.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace ovs = OvodaztatasiService;

namespace {

// The boundary dates in the tests hang on this day: two months before it is 2016-01-10, the latest
// attendance date that still counts. For the age limit, a birth date of 2011-01-01 passes and
// 2010-12-31 does not.
const QDate OvodaEllenorzesNapja(2016, 3, 10);

} // namespace

// Builds clients, periods, grants and attendance dates straight in the tables, so that the service
// and the window read rows which they did not write themselves.
class OvodaztatasiTest : public KeretWindowTest {
protected:
    void SetUp() override
    {
        KeretWindowTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be asked for here. Otherwise the titles would be inserted without a usable database.
        if (IsSkipped() || HasFatalFailure())
            return;
        // R marks a regular title and E a one-off one. The two titles of form 1201 differ in this
        // letter so that the list test can tell whether it filters by it.
        m_rendszeres1201 = addTitle(ovs::OvodaztatasiForma, QStringLiteral("Óvodáztatási"), QStringLiteral("R"));
        m_rendszeres1101 = addTitle(ovs::GyvForma, QStringLiteral("Pénzbeli"), QStringLiteral("R"));
        m_egyszeri1201 = addTitle(ovs::OvodaztatasiForma, QStringLiteral("Egyszeri óvodai"), QStringLiteral("E"));
    }
    // Returns the new client's ID, read back as the largest one. This holds because the test
    // inserts its clients one after another. An invalid szul stands for a child without a birth
    // date.
    int gyermek(const QString &vez, const QString &uto, const QDate &szul)
    {
        exec(QStringLiteral("INSERT INTO SzeUgyfel (UgyfelNev, vez_nev, uto_nev, szulido) VALUES (?, ?, ?, ?)"),
             {vez + QLatin1Char(' ') + uto, vez, uto, when(szul)});
        return value(QStringLiteral("SELECT MAX(UgyfelID) FROM SzeUgyfel")).toInt();
    }
    // An invalid vege makes an open-ended period. jelzo 1 means multiply disadvantaged and 0
    // disadvantaged only, which must not count for the check.
    void hhh(int ugyfel, const QDate &kezdete, const QDate &vege, int jelzo = 1)
    {
        exec(QStringLiteral("INSERT INTO SzeUgyfelHHH (UgyfelID, ErvenyessegKezdete, ErvenyessegVege, HH_v_HHH)"
                            " VALUES (?, ?, ?, ?)"),
             {ugyfel, when(kezdete), when(vege), jelzo});
    }
    // Writes one date as both the grant's date and its payment start, so folyositas alone decides
    // the place in the list. Returns the new grant's ID.
    int felvetel(int ugyfel, int forma, int jogcim, const QDate &folyositas, bool megszunt = false,
                 const QString &hatszam = QStringLiteral("H-1"))
    {
        exec(QStringLiteral("INSERT INTO EllFelvetel (UgyfelID, FelvetelDatuma, FolyositasDatum, FelvUgyiratszam,"
                            " EllFormaID, JogcimID, UgyintezoID, UtalasTipusID, Megszunt) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {ugyfel, when(folyositas), when(folyositas), hatszam, forma, jogcim, m_dolgozo, m_postai, megszunt ? 1 : 0});
        return value(QStringLiteral("SELECT MAX(FelvetelID) FROM EllFelvetel")).toInt();
    }
    // An attendance date (add-on kind -2 first, -3 further) of the grant.
    void latogatas(int felvetelID, int addon, const QDate &nap)
    {
        // The add-on link belongs to the form, not to the grant, so the form is looked up from the
        // grant first.
        const int forma =
            value(QStringLiteral("SELECT EllFormaID FROM EllFelvetel WHERE FelvetelID = ?"), {felvetelID}).toInt();
        QVariant mov = value(QStringLiteral("SELECT AddonsMovID FROM EllAddonsMov WHERE EllFormaID = ? AND AddTorzsID = ?"),
                             {forma, addon});
        // The link row is made on first use and then reused, so several grants of one form share
        // it and differ only in their EllAddons rows.
        if (mov.isNull()) {
            exec(QStringLiteral("INSERT INTO EllAddonsMov (EllFormaID, AddTorzsID) VALUES (?, ?)"), {forma, addon});
            mov = value(QStringLiteral("SELECT MAX(AddonsMovID) FROM EllAddonsMov"));
        }
        exec(QStringLiteral("INSERT INTO EllAddons (FelvetelID, AddonsMovID, Field4) VALUES (?, ?, ?)"),
             {felvetelID, mov, when(nap)});
    }
    ovs::Ovodaztatasi service() const { return ovs::Ovodaztatasi(conn()); }

    int m_rendszeres1201 = 0, m_rendszeres1101 = 0, m_egyszeri1201 = 0;
};

using OvodaztatasiOnBothEnginesTest = OvodaztatasiTest;

// Asks the same question through the service and through the SQL function, which must agree. Both
// ends of the period are inclusive: with a period ending on 2016-03-10 the check on that day is
// true, with one ending on 2016-03-09 it is false.
TEST_P(OvodaztatasiOnBothEnginesTest, MultiplyDisadvantagedPeriodOverlapsTheRange)
{
    struct Eset {
        const char *nev;
        QDate kezdete, vege;
        int jelzo;
        QDate tol, ig;
        bool kap;
    };
    // The last two rows ask for a range instead of one day. The range 2015-12-01 to 2016-01-01
    // touches a period starting on 2016-01-01, so a single shared day is enough; a start on
    // 2016-01-02 leaves none.
    const Eset esetek[] = {
        {"closed, last day", {2016, 1, 1}, {2016, 3, 10}, 1, OvodaEllenorzesNapja, OvodaEllenorzesNapja, true},
        {"closed, day after", {2016, 1, 1}, {2016, 3, 9}, 1, OvodaEllenorzesNapja, OvodaEllenorzesNapja, false},
        {"open end", {2016, 3, 10}, {}, 1, {2030, 1, 1}, {2030, 1, 1}, true},
        {"open end, day before", {2016, 3, 11}, {}, 1, OvodaEllenorzesNapja, OvodaEllenorzesNapja, false},
        {"disadvantaged only", {2016, 1, 1}, {}, 0, OvodaEllenorzesNapja, OvodaEllenorzesNapja, false},
        {"range reaches the start", {2016, 1, 1}, {2016, 2, 1}, 1, {2015, 12, 1}, {2016, 1, 1}, true},
        {"range before the start", {2016, 1, 2}, {2016, 2, 1}, 1, {2015, 12, 1}, {2016, 1, 1}, false},
    };
    for (const Eset &e : esetek) {
        SCOPED_TRACE(e.nev);
        // A new client for each case keeps the periods apart; on a shared client an earlier row's
        // period could answer for a later one.
        const int ugyfel = gyermek(QString::fromLatin1(e.nev), QStringLiteral("X"), {2012, 1, 1});
        hhh(ugyfel, e.kezdete, e.vege, e.jelzo);
        EXPECT_EQ(service().HHH(ugyfel, e.tol, e.ig), e.kap);
        EXPECT_EQ(value(QStringLiteral("SELECT hasUgyfelHHHIdoszakban(?, ?, ?) AS kap"),
                        {ugyfel, when(e.tol), when(e.ig)})
                      .toInt(),
                  e.kap ? 1 : 0);
    }
    // A client without any period.
    EXPECT_FALSE(service().HHH(m_ugyfel, OvodaEllenorzesNapja, OvodaEllenorzesNapja));
}

// Each case but the complete one and the one without a birth date breaks a single condition, so a
// wrong flag points to its own rule. The final verdict is true only where the three flags are.
TEST_P(OvodaztatasiOnBothEnginesTest, VerdictOnItsBoundaryDays)
{
    struct Eset {
        const char *nev;
        QDate szulido;
        QDate hhhVege;
        QDate elso;
        bool fiatal, hhhOk, latogatasOk, jogosult;
    };
    // Both children around the age limit are five years old on the check day, yet only the one
    // born in 2011 passes, so the limit falls at the turn of the birth year and not on a birthday.
    // A missing birth date counts as young enough.
    const Eset esetek[] = {
        {"all met", {2011, 1, 1}, {2016, 3, 10}, {2016, 1, 10}, true, true, true, true},
        {"born a day early", {2010, 12, 31}, {2016, 3, 10}, {2016, 1, 10}, false, true, true, false},
        {"no birth date", {}, {2016, 3, 10}, {2016, 1, 10}, true, true, true, true},
        {"attending a day late", {2011, 1, 1}, {2016, 3, 10}, {2016, 1, 11}, true, true, false, false},
        {"not attending", {2011, 1, 1}, {2016, 3, 10}, {}, true, true, false, false},
        {"period ended the day before", {2011, 1, 1}, {2016, 3, 9}, {2016, 1, 10}, true, false, true, false},
    };
    for (const Eset &e : esetek) {
        SCOPED_TRACE(e.nev);
        const int ugyfel = gyermek(QString::fromLatin1(e.nev), QStringLiteral("X"), e.szulido);
        // The period starts well before the check day in all cases, so only its end decides the
        // hhh flag.
        hhh(ugyfel, {2015, 1, 1}, e.hhhVege);
        const int f = felvetel(ugyfel, ovs::OvodaztatasiForma, m_rendszeres1201, {2015, 9, 1});
        // Without a date no add-on row is written at all, which is how a child who does not attend
        // looks in the tables.
        if (e.elso.isValid())
            latogatas(f, ovs::ElsoLatogatasAddon, e.elso);
        const ovs::Itelet i = service().Ellenoriz(ugyfel, OvodaEllenorzesNapja);
        EXPECT_EQ(i.fiatal, e.fiatal);
        EXPECT_EQ(i.hhh, e.hhhOk);
        EXPECT_EQ(i.latogatasOk, e.latogatasOk);
        EXPECT_EQ(i.jogosult, e.jogosult);
    }
}

// The steps build on each other: the grants and dates added for the first child stay in place for
// the later date question and for the list at the end.
TEST_P(OvodaztatasiOnBothEnginesTest, Kind1201DatesWinOverKind1101AndTheListedGrants)
{
    const int ugyfel = gyermek(QStringLiteral("Kis"), QStringLiteral("Kata"), {2012, 5, 5});
    // 1101 holds earlier dates of both kinds; 1201 only a first attendance (on a terminated grant).
    const int gyv = felvetel(ugyfel, ovs::GyvForma, m_rendszeres1101, {2015, 1, 1}, false, QStringLiteral("GY-1"));
    latogatas(gyv, ovs::ElsoLatogatasAddon, {2014, 9, 1});
    latogatas(gyv, ovs::TovabbiLatogatasAddon, {2015, 9, 1});
    const int ovoda = felvetel(ugyfel, ovs::OvodaztatasiForma, m_rendszeres1201, {2015, 6, 1}, true);
    latogatas(ovoda, ovs::ElsoLatogatasAddon, {2015, 12, 1});
    const int ovoda2 = felvetel(ugyfel, ovs::OvodaztatasiForma, m_rendszeres1201, {2015, 10, 1}, false,
                                QStringLiteral("OV-2"));
    latogatas(ovoda2, ovs::ElsoLatogatasAddon, {2015, 11, 15});
    // The 1101 grant's further date, 2015-09-01, does not win although 1201 has only first
    // attendances so far. Of those, 2015-11-15 of the running grant is taken and not 2015-12-01 of
    // the terminated one.
    EXPECT_EQ(service().LatogatasDatum(ugyfel), QDate(2015, 11, 15));
    // A further attendance date of kind 1201 beats its first ones.
    latogatas(ovoda, ovs::TovabbiLatogatasAddon, {2016, 2, 1});
    // This date sits on the terminated grant, so termination does not take a grant out of the date
    // search, while it does take it out of the list below.
    EXPECT_EQ(service().LatogatasDatum(ugyfel), QDate(2016, 2, 1));
    // Only 1101 left: its further date.
    const int masik = gyermek(QStringLiteral("Nagy"), QStringLiteral("Noé"), {2012, 5, 5});
    const int gyv2 = felvetel(masik, ovs::GyvForma, m_rendszeres1101, {2015, 1, 1});
    latogatas(gyv2, ovs::ElsoLatogatasAddon, {2014, 9, 1});
    latogatas(gyv2, ovs::TovabbiLatogatasAddon, {2015, 9, 1});
    EXPECT_EQ(service().LatogatasDatum(masik), QDate(2015, 9, 1));

    // The list: running grants of a regular title, by payment start.
    felvetel(ugyfel, ovs::OvodaztatasiForma, m_egyszeri1201, {2015, 2, 1});
    felvetel(ugyfel, 2223, addTitle(2223, QStringLiteral("Más"), QStringLiteral("R")), {2015, 2, 1});
    // Five grants exist for this child by now. The terminated one, the one with the one-off title
    // and the one of form 2223 must drop out. The last two start on 2015-02-01, between the two
    // expected rows, so a slip would also shift the order.
    const QList<ovs::Felvetel> lista = service().Felvetelek(ugyfel);
    // Asserted and not just expected, because the elements are indexed right after.
    ASSERT_EQ(lista.size(), 2);
    EXPECT_EQ(lista[0].felvetelID, gyv);
    EXPECT_EQ(lista[0].ugyiratszam, QStringLiteral("GY-1"));
    EXPECT_EQ(lista[0].jogcim, QStringLiteral("Pénzbeli / Rendszeres"));
    EXPECT_EQ(lista[0].elsoLatogatas, QDate(2014, 9, 1));
    EXPECT_EQ(lista[0].tovabbiLatogatas, QDate(2015, 9, 1));
    EXPECT_EQ(lista[1].felvetelID, ovoda2);
    EXPECT_EQ(lista[1].folyositas, QDate(2015, 10, 1));
    EXPECT_EQ(lista[1].ellatas, QStringLiteral("Rendszeres gyermekvédelmi kedvezmény"));
    // A listed grant shows its own dates only: the further attendance of the terminated 1201 grant
    // is not carried over to this one.
    EXPECT_FALSE(lista[1].tovabbiLatogatas.isValid());
}

// The data is the same in all runs and makes the child entitled: the period is open and the
// further attendance, 2016-01-04, is before the limit of 2016-01-10. Only the edit flag, the
// button and the answer vary.
TEST_P(OvodaztatasiTest, TheWindowShowsTheCheckAndAnswersTheNoteQuestion)
{
    const int ugyfel = gyermek(QStringLiteral("Kis"), QStringLiteral("Kata"), {2012, 5, 5});
    exec(QStringLiteral("UPDATE SzeUgyfel SET KepviseloID = ? WHERE UgyfelID = ?"), {m_ugyfel, ugyfel});
    hhh(ugyfel, {2015, 1, 1}, {});
    const int f = felvetel(ugyfel, ovs::OvodaztatasiForma, m_rendszeres1201, {2015, 9, 1}, false, QStringLiteral("OV-1"));
    exec(QStringLiteral("UPDATE EllFelvetel SET KepviseloID = ? WHERE FelvetelID = ?"), {m_ugyfel, f});
    latogatas(f, ovs::ElsoLatogatasAddon, {2015, 9, 1});
    latogatas(f, ovs::TovabbiLatogatasAddon, {2016, 1, 4});

    // valasz holds the scripted answers to the message boxes, eredmeny the dialog's expected
    // return value, and sorok tells whether the note lines are to be written.
    struct Futas {
        const char *nev;
        bool szerkesztes;
        int gomb; // 1 OK, 2 Bezárás
        QList<int> valasz;
        int eredmeny;
        bool sorok;
    };
    // The closing runs script no answer, as the note question belongs to the OK button. Without
    // the edit flag that button is disabled, so closing is the way out there.
    const Futas futasok[] = {
        {"yes writes the lines", true, 1, {IDYES}, IDOK, true},
        {"no closes with OK and no lines", true, 1, {IDNO}, IDOK, false},
        {"closing", true, 2, {}, IDCANCEL, false},
        {"without the edit flag", false, 2, {}, IDCANCEL, false},
    };
    for (const Futas &fu : futasok) {
        SCOPED_TRACE(fu.nev);
        ScriptedMessageBoxes boxes(fu.valasz);
        // Starts at the opposite of the expected value, and the row count below at -1, so the
        // checks fail if the callback never runs.
        bool okEngedve = !fu.szerkesztes;
        QStringList mezok;
        QString elso, tovabbi, itelet;
        int sorokSzama = -1;
        // Runs while the modal window is open. The texts are copied out here and compared after
        // the dialog has returned.
        whenModalShown<Tfrmovodaztatasi>([&](Tfrmovodaztatasi &w) {
            okEngedve = w.btnOK->isEnabled();
            mezok = {w.edVezNev->text(), w.edUtoNev->text(), w.edSzulIdo->text(), w.edKor->text()};
            EXPECT_TRUE(w.cbHHH->isChecked());
            // The tick shows the result of the check and is not an input, so the user can't change
            // it.
            EXPECT_FALSE(w.cbHHH->isEnabled());
            sorokSzama = w.cdsFelvetel->recordCount();
            elso = w.lbElsoLatogatas->text();
            tovabbi = w.lbTovabbiLatogatas->text();
            itelet = w.lbItelet->text();
            (fu.gomb == 1 ? w.btnOK : w.btnBezaras)->click();
        });
        // An old line is put in first to show that the dialog empties the list in all runs, even
        // when the user says no or closes the window.
        QStringList megjegyzes{QStringLiteral("régi sor")};
        bool jogosult = false;
        const int r = ShowOvodaztatasitamogatasDlg(nullptr, nullptr, m_admin, false, megjegyzes, jogosult,
                                                   fu.szerkesztes, OvodaEllenorzesNapja, ugyfel, f);
        EXPECT_EQ(r, fu.eredmeny);
        EXPECT_EQ(okEngedve, fu.szerkesztes);
        // The age is the difference of the years: born on 2012-05-05, the child has not had the
        // fourth birthday on 2016-03-10, but 2016 - 2012 gives 4.
        EXPECT_EQ(mezok, (QStringList{QStringLiteral("Kis"), QStringLiteral("Kata"), QStringLiteral("2012.05.05"),
                                      QStringLiteral("4")}));
        EXPECT_EQ(sorokSzama, 1);
        EXPECT_EQ(elso, QStringLiteral("2015.09.01"));
        EXPECT_EQ(tovabbi, QStringLiteral("2016.01.04"));
        EXPECT_EQ(itelet, QStringLiteral("Jogosult"));
        // The verdict goes back to the caller independently of the button, so it is true after a
        // cancel as well.
        EXPECT_TRUE(jogosult);
        if (fu.gomb == 1) {
            EXPECT_EQ(admintest::shownTexts(boxes),
                      QStringList{QStringLiteral("Írjuk be a fenti adatokat a segély megjegyzés rovatába?")});
        }
        if (fu.sorok) {
            // The first line carries today's date and not the day of the check. The attendance
            // line before the verdict repeats the further date, since that one beats the first.
            EXPECT_EQ(megjegyzes,
                      (QStringList{
                          QStringLiteral("Segély ellenőrzés dátuma: ")
                              + QDate::currentDate().toString(QStringLiteral("yyyy.MM.dd")),
                          QStringLiteral("Születési dátuma: 2012.05.05"),
                          QStringLiteral("Kora : 4"),
                          QStringLiteral("Megállapító hat.sz. OV-1 Rendszeres gyermekvédelmi kedvezmény - Óvodáztatási"
                                         " / Rendszeres"),
                          QStringLiteral("Első óvodalátogatási:2015.09.01"),
                          QStringLiteral("További óvodalátogatási:2016.01.04"),
                          QStringLiteral("Óvoda látogatási: 2016.01.04"),
                          QStringLiteral("Jogosult"),
                      }));
        } else {
            EXPECT_TRUE(megjegyzes.isEmpty());
        }
    }
}

KALVORA_WINDOW_TEST_SUITE(OvodaztatasiTest);
// The alias gives the database tests a suite name of their own, so they can be instantiated apart
// from the window test, which has its own macro.
KALVORA_DB_TEST_SUITE(OvodaztatasiOnBothEnginesTest);
