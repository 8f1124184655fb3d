// The registry's statistics over a year of two branches: the counting routine's tables I and II
// (each counted cell against the recount of its cell, the sums, the half year, the book), the
// tidy routine, the run lock against another program, and the window: its defaults by today's
// date, the checks before the query page, the worker's outcomes and progress, the book box, and
// the main window's entry.

#include "tests/programs/tavrin/irattar/IrattarTestSupport.h"
#include "tests/support/TestCombo.h"
#include "tests/support/TestEvents.h"
#include "tests/support/TestSessionToken.h"
#include "tests/support/TestWait.h"

#include "common/model/base/DataModule.h"
#include "common/model/base/SessionToken.h"
#include "platform/core/Currency.h"
#include "platform/data/ConnectionString.h"
#include "platform/data/SqlRun.h"
#include "platform/ui/ActionButton.h"
#include "platform/ui/DBGrid.h"
#include "platform/data/NamedStatement.h"
#include "registry/model/statistics/AdatlapkarbantartService.h"
#include "registry/model/statistics/IktStatisztikaService.h"
#include "registry/model/statistics/StatSzuro.h"
#include "registry/model/statistics/StatisztikaTablakService.h"
#include "registry/ui/archive/Irattarijelekbesorolasa.h"
#include "registry/ui/statistics/AgazatiBesorolas.h"
#include "registry/ui/statistics/IktStatisztika.h"
#include "tests/support/TestModal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QLabel>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSysInfo>
#include <QTabWidget>
#include <QTest>
#include <QThread>

using namespace irattartest;

namespace {

// The routine a window runs for the test's scope; ours again afterwards.
struct StandIn {
    explicit StandIn(IktStatRutin r) { SetIktStatRutin(std::move(r)); }
    ~StandIn() { SetIktStatRutin({}); }
};

// The day the window takes for today, for the test's scope.
struct Today {
    explicit Today(QDate d) { TfrmIktStatisztika::MaiNap = [d] { return d; }; }
    ~Today() { TfrmIktStatisztika::MaiNap = {}; }
};

} // namespace

class IktStatisztikaTest : public IrattarTest {
protected:
    void SetUp() override
    {
        IrattarTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        exec(str("INSERT INTO IktSzervEgyseg (SzervNev) VALUES ('Hivatal')"));
        szerv = lastID("SzervID", "IktSzervEgyseg");
        if (value(str("SELECT COUNT(*) FROM IratIranya")).toInt() == 0)
            exec(str("INSERT INTO IratIranya (Megnevezes) VALUES ('Bejövő')"));
        exec(str("INSERT INTO IktElintezesiIdo (Megnevezes, NapokSzama) VALUES ('Harminc nap', 30)"));
        elint = lastID("ID", "IktElintezesiIdo");
        jellege1 = jellege("1", "Államigazgatási próba");
        jellege2 = jellege("2", "Önkormányzati próba");
    }

    qint64 jellege(const char *kod, const char *nev)
    {
        const QVariant van = value(str("SELECT MIN(ID) FROM IktEljarasJellege WHERE Kod = ? AND Aktiv = 1"), {str(kod)});
        if (!van.isNull())
            return van.toLongLong();
        exec(str("INSERT INTO IktEljarasJellege (Kod, MEGNEVEZES, Aktiv) VALUES (?, ?, 1)"), {str(kod), str(nev)});
        return lastID("ID", "IktEljarasJellege");
    }

    qint64 konyv(const char *nev, int ev)
    {
        exec(str("INSERT INTO IktIktatoKonyv (IKNev, IKEv, SzervID, Aktiv, IKGyujtoFelsoHatar) VALUES (?, ?, ?, 1, 100)"),
             {str(nev), ev, szerv});
        const qint64 id = lastID("IktatoKonyvID", "IktIktatoKonyv");
        exec(str("INSERT INTO IktSavok (SavMegnev, SavIktatoKonyv, SavAlsohatar, SzervEgysegID) VALUES ('S', ?, 1, ?)"),
             {id, szerv});
        savok[id] = lastID("SavID", "IktSavok");
        return id;
    }

    qint64 agazat(qint64 cs, const char *kod, const char *nev)
    {
        exec(str("INSERT INTO IktAgazatok (AgazatCsoportID, AGbetu, AGSzam, AGAgazat, AGNev, AGSajat, Aktiv, ev) "
                 "VALUES (?, ?, ?, ?, ?, 0, 1, 2026)"),
             {cs, str(kod).left(1), str(kod).mid(1).toInt(), str(kod), str(nev)});
        return lastID("IktAgazatID", "IktAgazatok");
    }

    qint64 tetel(const QVariant &ag, const char *kod, int ev = 2026)
    {
        exec(str("INSERT INTO IktIrattariJel (Kod, Ugykorszam, Megnevezes, Aktiv, ev, Bmjel, IktAgazatID) "
                 "VALUES (?, '1', 'Tétel', 1, ?, 0, ?)"),
             {str(kod), ev, ag});
        return lastID("ID", "IktIrattariJel");
    }

    // A main number (gyujto: a collective) of the book; its key.
    qint64 ugy(int szam, qint64 book, const QVariant &jel, const QVariant &jell, bool gyujto = false,
               bool aktiv = true, const QVariant &ag = QVariant(), int ev = 2026)
    {
        exec(str("INSERT INTO IktFoszam (IFFoszam, IFFoGyujto, IFEv, IFIktatoKonyvID, IFSavID, IFSzervEgysegID, IFTargy, "
                 "IFIrattariJel, IFAgazatID, IFEljarasJellege, Aktiv) VALUES (?, ?, ?, ?, ?, ?, 'Ügy', ?, ?, ?, ?)"),
             {gyujto ? QVariant() : QVariant(szam), gyujto ? QVariant(szam) : QVariant(), ev, book,
              gyujto ? QVariant() : QVariant(savok.value(book)), szerv, jel, ag, jell, int(aktiv)});
        return lastID("IktFoszamID", "IktFoszam");
    }

    // A document of the case registered on the day, with an "A" (or other) data sheet when a
    // decision row is given.
    qint64 irat(qint64 foszam, int alszam, const QDate &datum, bool aktiv = true, const QVariant &dontes = QVariant(),
                const QVariant &munkaora = QVariant(), const QVariant &tullepes = QVariant(), const char *tipus = "A")
    {
        const qint64 id = value(str("SELECT COALESCE(MAX(IktAlszamID), 0) + 1 FROM IktAlszam")).toLongLong();
        exec(str("INSERT INTO IktAlszam (IktAlszamID, IktFoszamID, IAAlszam, IATargy, IranyID, IAElintIdo, "
                 "IAUgyiratDatuma, Aktiv) VALUES (?, ?, ?, 'Irat', (SELECT MIN(ID) FROM IratIranya), ?, ?, ?)"),
             {id, foszam, alszam, elint, datum, int(aktiv)});
        if (!dontes.isNull())
            exec(str("INSERT INTO IktAdatlap (IktAlszamID, ALTipus, ALDontessora, MunkaOrak, ALHataridotullepes) "
                     "VALUES (?, ?, ?, ?, ?)"),
                 {id, str(tipus), dontes, munkaora, tullepes});
        return id;
    }

    void definicio(const char *mezo, const char *szuro, const char *keplet = "", int ev = 2026)
    {
        exec(str("INSERT INTO IKtStatisztikamezok (ev, Field_name, DisplayLabel, szuro, Keplet, Valtozo, Kod) "
                 "VALUES (?, ?, ?, ?, ?, 'v', 'A')"),
             {ev, str(mezo), str(mezo), str(szuro), str(keplet)});
    }

    // The year 2026 of two branches: A1 with two cases of two books, an inactive case and a
    // collective; B1 with one case whose second document was registered in the next year.
    void evFixture()
    {
        k1 = konyv("Általános", 2026);
        k2 = konyv("Építésügy", 2026);
        exec(str("INSERT INTO IktAgazatCsoport (ACBetu, ACNev, ACSajat, Ev, Aktiv) VALUES ('A', 'Igazgatás', 0, 2026, 1)"));
        const qint64 cs = lastID("AgazatCsoportID", "IktAgazatCsoport");
        a1 = agazat(cs, "A1", "Szervezet");
        b1 = agazat(cs, "B1", "Anyakönyv");
        const qint64 jA1 = tetel(a1, "A1-01"), jB1 = tetel(b1, "B1-01");
        f1 = ugy(1, k1, jA1, jellege1);
        irat(f1, 1, QDate(2026, 2, 10), true, 1, 3, 2);
        irat(f1, 2, QDate(2026, 8, 5), true, 2, 4);
        irat(f1, 3, QDate(2026, 9, 1), false, 1, 50, 50);
        f2 = ugy(2, k2, jA1, jellege2);
        irat(f2, 1, QDate(2026, 7, 15), true, 2);
        irat(f2, 2, QDate(2026, 7, 20), true, 1, 9, 9, "B");
        const qint64 f4 = ugy(4, k1, jA1, QVariant(), false, false);
        irat(f4, 1, QDate(2026, 5, 1), true, 1, 100, 100);
        g1 = ugy(1, k1, QVariant(), QVariant(), true, true, a1);
        irat(g1, 1, QDate(2026, 4, 1));
        irat(g1, 2, QDate(2026, 10, 1));
        f3 = ugy(3, k1, jB1, jellege1);
        irat(f3, 1, QDate(2026, 3, 1), true, 1, 7);
        irat(f3, 2, QDate(2027, 1, 5), true, 1, 1);
        // Counted, summed, unconditioned, a decimal without a column to sum, one of another year.
        definicio("a2_oszlop", "adatlap.ALDontessora = 1");
        definicio("a3_oszlop", "");
        definicio("a4_oszlop", "adatlap.ALDontessora = 1", "ALHataridotullepes");
        definicio("a53_oszlop", "", "sum(MunkaOrak)");
        definicio("a54_oszlop", "adatlap.ALDontessora = 1", "");
        definicio("o2_oszlop", "adatlap.ALDontessora = 2");
        definicio("o3_oszlop", "adatlap.ALDontessora = 1");
        definicio("a6_oszlop", "1 = 1", "", 2025);
    }

    QVariantList sor(const char *tabla, qint64 ag, const QStringList &oszlopok)
    {
        QVariantList out;
        for (const QString &o : oszlopok)
            out << value(str("SELECT %1 FROM %2 WHERE IktAgazatID = ?").arg(o, str(tabla)), {ag});
        return out;
    }

    QList<qint64> tabla1(qint64 ag)
    {
        QList<qint64> out;
        for (const QVariant &v : sor("IktStatAgazatonkent", ag, {str("SASorszamra"), str("SAAlszamra"), str("SAGyujtore")}))
            out << v.toLongLong();
        return out;
    }

    // The recount of a cell as the "A" sheets' list gives it: the list of the year under the
    // nature of procedure, the branch code and the column's stored condition.
    qint64 ujraszamolas(const char *oszlop, qint64 jell, const char *kod)
    {
        const QString szuro =
            value(str("SELECT szuro FROM IKtStatisztikamezok WHERE ev = 2026 AND Field_name = ?"), {str(oszlop)}).toString();
        return value(str("SELECT COUNT(*) FROM IktAlszam AS A LEFT OUTER JOIN IktFoszam AS F ON F.IktFoszamID = "
                         "A.IktFoszamID LEFT OUTER JOIN IktAdatlap AS adatlap ON adatlap.IktAlszamID = A.IktAlszamID "
                         "LEFT OUTER JOIN IktIrattariJel AS Irattarijel ON Irattarijel.ID = F.IFIrattariJel LEFT OUTER "
                         "JOIN IktAgazatok AS agazatok ON agazatok.IktAgazatID = Irattarijel.IktAgazatID WHERE A.Aktiv = "
                         "1 AND COALESCE(adatlap.ALTipus, 'A') = 'A' AND F.IFEv = 2026 AND (F.IFEljarasJellege = ?) "
                         "AND agazatok.AGAgazat LIKE ?%1")
                         .arg(szuro.isEmpty() ? QString() : str(" AND ") + szuro),
                     {jell, str(kod) + str("%")})
            .toLongLong();
    }

    int futtat(int honaptol, int honapig, qint64 book = 0, int tablazat = 0)
    {
        IktStatisztikaService(conn()).AgazatFrissites(2026);
        return IktStatisztikakeszitoFeleves(conn(), {2026, book, tablazat, honaptol, honapig});
    }

    qint64 szerv = 0, elint = 0, jellege1 = 0, jellege2 = 0, k1 = 0, k2 = 0, a1 = 0, b1 = 0, f1 = 0, f2 = 0, f3 = 0,
           g1 = 0;
    QMap<qint64, qint64> savok;
};

using IktStatisztikaRoutineTest = IktStatisztikaTest;

TEST(IktStatisztikaDefaults, TodaysMonthGivesTheYearAndThePeriod)
{
    const struct {
        QDate ma;
        int ev;
        IktStatIdoszak idoszak;
    } cases[] = {{QDate(2026, 4, 10), 2025, IktStatIdoszak::Masodik}, {QDate(2026, 5, 2), 2026, IktStatIdoszak::Elso},
                 {QDate(2026, 12, 1), 2025, IktStatIdoszak::Masodik}, {QDate(2026, 1, 31), 2025, IktStatIdoszak::Masodik},
                 {QDate(2026, 11, 30), 2026, IktStatIdoszak::Elso}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.ma.toString(Qt::ISODate).toStdString());
        const auto [ev, idoszak] = IktStatisztikaService::Alapertelmezes(c.ma);
        EXPECT_EQ(ev, c.ev);
        EXPECT_EQ(idoszak, c.idoszak);
    }
    EXPECT_EQ(IktStatisztikaService::Honapok(IktStatIdoszak::Teljes), qMakePair(1, 12));
    EXPECT_EQ(IktStatisztikaService::Honapok(IktStatIdoszak::Elso), qMakePair(1, 6));
    EXPECT_EQ(IktStatisztikaService::Honapok(IktStatIdoszak::Masodik), qMakePair(7, 12));
}

// The whole year: table I by first and further documents and collectives; each counted cell of
// tables II equals its recount, the summing columns sum, the rest stays 0.
TEST_P(IktStatisztikaRoutineTest, AWholeYearCountsTablesOneAndTwoAsTheRecountDoes)
{
    evFixture();
    // A previous run's rows go.
    exec(str("INSERT INTO IktStatAgazatonkent (IktAgazatID, SASorszamra) VALUES (999, 5)"));
    ASSERT_EQ(futtat(1, 12), 0);
    EXPECT_EQ(tabla1(a1), (QList<qint64>{2, 2, 2}));
    EXPECT_EQ(tabla1(b1), (QList<qint64>{1, 1, 0}));
    EXPECT_EQ(value(str("SELECT COUNT(*) FROM IktStatAgazatonkent")).toInt(), 2);

    for (const auto &[ag, kod] : {std::pair{a1, "A1"}, std::pair{b1, "B1"}}) {
        SCOPED_TRACE(kod);
        for (const char *o : {"a2_oszlop", "a3_oszlop"})
            EXPECT_EQ(sor("IktStatAllamigazgatasi2008", ag, {str(o)}).at(0).toLongLong(), ujraszamolas(o, jellege1, kod))
                << o;
        for (const char *o : {"o2_oszlop", "o3_oszlop"})
            EXPECT_EQ(sor("iktstatonkormanyzati2008", ag, {str(o)}).at(0).toLongLong(), ujraszamolas(o, jellege2, kod))
                << o;
    }
    // The recounts themselves: A1 has f1's two sheets of nature 1, one deciding 1; B1 f3's two.
    EXPECT_EQ(sor("IktStatAllamigazgatasi2008", a1, {str("a2_oszlop"), str("a3_oszlop")}), (QVariantList{1, 2}));
    EXPECT_EQ(sor("iktstatonkormanyzati2008", a1, {str("o2_oszlop"), str("o3_oszlop")}), (QVariantList{1, 0}));
    EXPECT_EQ(sor("IktStatAllamigazgatasi2008", b1, {str("a2_oszlop"), str("a3_oszlop")}), (QVariantList{2, 2}));
    // Sums: the overdue days of A1's deciding sheets; the hours of every sheet of the nature.
    EXPECT_EQ(sor("IktStatAllamigazgatasi2008", a1, {str("a4_oszlop")}).at(0).toLongLong(), 2);
    const auto orak = [&](qint64 ag, const char *oszlop) {
        return Dialect::of(conn()).currencyFromSql(sor("IktStatAllamigazgatasi2008", ag, {str(oszlop)}).at(0));
    };
    EXPECT_EQ(orak(a1, "a53_oszlop"), Currency::fromInt(7));
    EXPECT_EQ(orak(b1, "a53_oszlop"), Currency::fromInt(8));
    EXPECT_EQ(orak(a1, "a54_oszlop"), Currency());
    // Without a definition of the year (a6 has one of 2025 only), and a5 without any.
    EXPECT_EQ(sor("IktStatAllamigazgatasi2008", a1, {str("a5_oszlop"), str("a6_oszlop")}), (QVariantList{0, 0}));
    EXPECT_EQ(value(str("SELECT ifagazatid FROM Iktstatisztikamezotabla")).toInt(), 0);
}

// The second half counts documents registered from July; one book; one table leaves the others.
TEST_P(IktStatisztikaRoutineTest, AHalfYearABookAndOneTableNarrowTheCount)
{
    evFixture();
    ASSERT_EQ(futtat(7, 12), 0);
    EXPECT_EQ(tabla1(a1), (QList<qint64>{1, 2, 1}));
    EXPECT_EQ(tabla1(b1), (QList<qint64>{0, 0, 0}));
    // From July A1 has f1's second sheet (nature 1, deciding 2) and f2's first (nature 2).
    EXPECT_EQ(sor("IktStatAllamigazgatasi2008", a1, {str("a2_oszlop"), str("a3_oszlop")}), (QVariantList{0, 1}));
    EXPECT_EQ(sor("iktstatonkormanyzati2008", a1, {str("o2_oszlop")}), (QVariantList{1}));

    ASSERT_EQ(futtat(1, 12, k1), 0);
    EXPECT_EQ(tabla1(a1), (QList<qint64>{1, 1, 2}));
    EXPECT_EQ(sor("iktstatonkormanyzati2008", a1, {str("o2_oszlop")}), (QVariantList{0}));

    exec(str("DELETE FROM IktStatAllamigazgatasi2008"));
    ASSERT_EQ(futtat(1, 6, 0, 1), 0);
    EXPECT_EQ(tabla1(a1), (QList<qint64>{1, 0, 1}));
    EXPECT_EQ(value(str("SELECT COUNT(*) FROM IktStatAllamigazgatasi2008")).toInt(), 0);
    EXPECT_EQ(value(str("SELECT COUNT(*) FROM iktstatonkormanyzati2008")).toInt(), 2);

    EXPECT_EQ(IktStatisztikakeszitoFeleves(conn(), {2026, 0, 0, 7, 6}), IktStatHiba::HibasParameter);
    EXPECT_EQ(IktStatisztikakeszitoFeleves(conn(), {2026, 0, 4, 1, 12}), IktStatHiba::HibasParameter);
}

// A cell's recount lists the sheets the run counted for it: the nature, the branch code as
// prefix and the column's stored condition; an empty stored condition adds nothing (no
// dangling AND), a branch without code none either.
TEST_P(IktStatisztikaRoutineTest, ACellsRecountConditionListsWhatTheRunCounted)
{
    evFixture();
    ASSERT_EQ(futtat(1, 12), 0);
    const StatisztikaTablakService s(conn());
    const auto darab = [&](const UgyiratFeltetel &f) {
        QList<Param> p{{str("IFEv"), 2026}, {str("KonyvID"), 0}, {str("MindenKonyv"), 1}};
        p += f.params;
        StatSzuro::Olvasas olvasas(conn());
        QSqlQuery q = runNamedStatement(
            conn(), str("SELECT COUNT(*) FROM (%1) X").arg(AdatlapkarbantartService::ListaSql(Dialect::of(conn()), f)),
            p);
        return q.next() ? q.value(0).toLongLong() : -1;
    };
    for (const auto &[oszlop, ag, kod] : {std::tuple{"a2_oszlop", a1, "A1"}, std::tuple{"a3_oszlop", a1, "A1"},
                                          std::tuple{"a2_oszlop", b1, "B1"}}) {
        SCOPED_TRACE(oszlop);
        const UgyiratFeltetel f = s.Es(s.JellegFeltetel(2), s.CellaFeltetel(str(kod), str(oszlop), 2026));
        EXPECT_EQ(darab(f), ujraszamolas(oszlop, jellege1, kod));
        EXPECT_EQ(darab(f), value(str("SELECT %1 FROM IktStatAllamigazgatasi2008 WHERE IktAgazatID = ?").arg(str(oszlop)),
                                  {ag})
                                .toLongLong());
    }
    const UgyiratFeltetel ures = s.CellaFeltetel(str("A1"), str("a3_oszlop"), 2026);
    EXPECT_EQ(ures.sql, str("(agazatok.AGAgazat LIKE :stAgazat)"));
    EXPECT_TRUE(s.CellaFeltetel(QVariant(), str("a3_oszlop"), 2026).isEmpty());
    EXPECT_EQ(s.CellaFeltetel(QVariant(), str("a2_oszlop"), 2026).sql, str("(adatlap.ALDontessora = 1\n)"));
}

// A recount or zeroing writes one cell of a table II through the fixed names, the value and
// branch bound; a name outside the lists is refused and nothing changes.
TEST_P(IktStatisztikaRoutineTest, ACellIsWrittenOnlyThroughTheFixedTablesAndColumns)
{
    evFixture();
    ASSERT_EQ(futtat(1, 12), 0);
    const StatisztikaTablakService s(conn());
    const QVariantList elotte = sor("IktStatAllamigazgatasi2008", a1, {str("a2_oszlop"), str("a3_oszlop")});
    for (const auto &[tabla, mezo] :
         {std::pair{2, "a2_oszlop = 0, a3_oszlop"}, std::pair{2, "o2_oszlop"}, std::pair{3, "a2_oszlop"},
          std::pair{1, "SASorszamra"}, std::pair{2, "a72_oszlop"}, std::pair{2, "IktAgazatID"}}) {
        SCOPED_TRACE(mezo);
        EXPECT_THROW(s.CellaIras(tabla, str(mezo), a1, 9), DatasetError);
    }
    EXPECT_EQ(sor("IktStatAllamigazgatasi2008", a1, {str("a2_oszlop"), str("a3_oszlop")}), elotte);
    s.CellaIras(2, str("A3_OSZLOP"), a1, 9);
    s.CellaIras(2, str("a53_oszlop"), b1, 3);
    s.CellaIras(3, str("o66_oszlop"), a1, 0);
    EXPECT_EQ(value(str("SELECT a3_oszlop FROM IktStatAllamigazgatasi2008 WHERE IktAgazatID = ?"), {a1}).toInt(), 9);
    EXPECT_EQ(Dialect::of(conn()).currencyFromSql(
                  value(str("SELECT a53_oszlop FROM IktStatAllamigazgatasi2008 WHERE IktAgazatID = ?"), {b1})),
              Currency::fromInt(3));
    EXPECT_EQ(value(str("SELECT o66_oszlop FROM iktstatonkormanyzati2008 WHERE IktAgazatID = ?"), {a1}).toInt(), 0);
}

// A stored condition runs read-only: one that writes fails the run and changes nothing.
TEST_P(IktStatisztikaRoutineTest, AStoredConditionCannotWrite)
{
    evFixture();
    ASSERT_EQ(futtat(1, 12), 0);
    exec(str("UPDATE IKtStatisztikamezok SET szuro = '1 = 1) THEN 1 ELSE 0 END) FROM IktAlszam; DELETE FROM "
             "IktAgazatok; SELECT SUM(CASE WHEN (1 = 1' WHERE Field_name = 'a2_oszlop'"));
    EXPECT_THROW(futtat(1, 12), DatasetError);
    EXPECT_EQ(value(str("SELECT COUNT(*) FROM IktAgazatok")).toInt(), 2);
    EXPECT_EQ(tabla1(a1), (QList<qint64>{2, 2, 2}));
}

// Cases of the year on an item of another year move to the same-code item of the year; an item
// code without a twin leaves the case where it is.
TEST_P(IktStatisztikaRoutineTest, TheTidyRoutineMovesCasesToTheirYearsItem)
{
    const qint64 k = konyv("Általános", 2026);
    const qint64 regi = tetel(QVariant(), "X-01", 2025), uj = tetel(QVariant(), "X-01", 2026);
    const qint64 magany = tetel(QVariant(), "Y-01", 2025);
    const qint64 c1 = ugy(1, k, regi, QVariant()), c2 = ugy(2, k, magany, QVariant());
    const qint64 c3 = ugy(3, k, regi, QVariant(), false, true, QVariant(), 2025);
    ASSERT_NO_THROW(IKTIrattarijelfoszamkapcsolatevrendberak(conn(), 2026));
    const auto jel = [&](qint64 f) { return value(str("SELECT IFIrattariJel FROM IktFoszam WHERE IktFoszamID = ?"), {f}); };
    EXPECT_EQ(jel(c1).toLongLong(), uj);
    EXPECT_EQ(jel(c2).toLongLong(), magany);
    EXPECT_EQ(jel(c3).toLongLong(), regi);
    EXPECT_EQ(value(str("SELECT IFIrattariJelKod FROM IktFoszam WHERE IktFoszamID = ?"), {c1}).toString(), str("X-01"));
}

// A stored condition that does not pass the definitions' check (stored before it existed) stops
// the run with the check's refusal; the previous results stay and nothing else changes.
TEST_P(IktStatisztikaRoutineTest, AStoredConditionFailingTheCheckStopsTheRunAndKeepsTheResults)
{
    evFixture();
    exec(str("INSERT INTO IktStatAgazatonkent (IktAgazatID, SASorszamra) VALUES (?, 5)"), {a1});
    for (const char *szuro : {"1 = 1; DELETE FROM IktAdatlap", "1 = 1 -- megjegyzés"}) {
        SCOPED_TRACE(szuro);
        exec(str("UPDATE IKtStatisztikamezok SET szuro = ? WHERE Field_name = 'o3_oszlop'"), {str(szuro)});
        try {
            futtat(1, 12);
            ADD_FAILURE() << "the run went on";
        } catch (const DatasetError &e) {
            EXPECT_TRUE(e.message().startsWith(str("A szűrő nem használható: "))) << e.message().toStdString();
        }
        EXPECT_EQ(value(str("SELECT SASorszamra FROM IktStatAgazatonkent WHERE IktAgazatID = ?"), {a1}).toInt(), 5);
        EXPECT_GT(value(str("SELECT COUNT(*) FROM IktAdatlap")).toInt(), 0);
    }
}

// Another program's run holds the lock: refused with its computer; once it is gone, taken over.
TEST_P(IktStatisztikaRoutineTest, ASecondRunIsRefusedUntilTheFirstProgramIsGone)
{
    ProgramSessionToken sajat(conn());
    QProcess masik;
    masik.start(str("sleep"), {str("600")});
    ASSERT_TRUE(masik.waitForStarted());
    const QString nev = str("IktStatMasik");
    {
        ASSERT_TRUE(ConnectionString::parse(db->connectionString()).open(nev));
        QSqlDatabase masikDb = QSqlDatabase::database(nev, false);
        SessionToken token = SessionToken::take(masikDb, QSysInfo::machineHostName(), masik.processId());
        EXPECT_EQ(IktStatFutasZar::Foglalas(masikDb, token.newWindowHandle()), QString());
        EXPECT_EQ(IktStatFutasZar::Foglalas(conn(), newWindowHandle()), QSysInfo::machineHostName());
        masik.kill();
        masik.waitForFinished();
        // The killed program's server session ends with it (here: its lock, held by this process).
        Dialect::of(masikDb).releaseSessionLock(masikDb, SessionToken::lockKey(token.token()));
        masikDb.close();
    }
    QSqlDatabase::removeDatabase(nev);
    const qint64 kulcs = newWindowHandle();
    EXPECT_EQ(IktStatFutasZar::Foglalas(conn(), kulcs), QString());
    EXPECT_EQ(value(str("SELECT Munkamenet FROM IktStatFutas")).toLongLong(), kulcs);
    IktStatFutasZar::Elengedes(conn(), kulcs);
    EXPECT_EQ(value(str("SELECT COUNT(*) FROM IktStatFutas")).toInt(), 0);
}

KALVORA_DB_TEST_SUITE(IktStatisztikaRoutineTest);

class IktStatisztikaAblakTest : public IktStatisztikaTest {
protected:
    void SetUp() override
    {
        IktStatisztikaTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        token = std::make_unique<ProgramSessionToken>(conn());
    }
    void TearDown() override
    {
        token.reset();
        IktStatisztikaTest::TearDown();
    }

    FormPtr<TfrmIktStatisztika> ablak()
    {
        TfrmIktStatisztika *w = ShowIktStatisztikaFrm(nullptr, m_admin, false);
        return w ? openForm(w) : FormPtr<TfrmIktStatisztika>();
    }

    static void gomb(TfrmIktStatisztika &w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        // The clerk types into the window in front (a wait window may have had it).
        if (!w.isActiveWindow()) {
            w.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        }
        press(&w, &w, key, mods);
    }

    std::unique_ptr<ProgramSessionToken> token;
};

using IktStatisztikaAblakOnBothEnginesTest = IktStatisztikaAblakTest;

// From the settings through the checks and a real run to the three tables, by keys.
TEST_P(IktStatisztikaAblakOnBothEnginesTest, ARunFromTheQueryPageFillsTheTablePages)
{
    Today ma(QDate(2027, 2, 3));
    evFixture();
    ScriptedMessageBoxes boxes;
    auto w = ablak();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), IktStatSzoveg::Cim);
    EXPECT_EQ(w->edtTargyev->currentText(), str("2026"));
    EXPECT_TRUE(w->rbMasodikFelev->isChecked());
    EXPECT_EQ(w->lbStatusz->text(), str("Beállítások"));
    EXPECT_FALSE(w->ActVissza->isEnabled());
    EXPECT_EQ(w->CimSzoveg(), str("Az iktatott ügyiratok száma 2026. évben"));
    tick(w->rbTeljes, true);
    gomb(*w, Qt::Key_F12);
    ASSERT_EQ(w->Lap(), TfrmIktStatisztika::LapLekeres);
    EXPECT_TRUE(texts(boxes).isEmpty());
    EXPECT_EQ(w->lbStatusz->text(), str("Statisztikai adatok lekérése az adatbázisból"));
    EXPECT_FALSE(w->ActTovabb->isEnabled());
    gomb(*w, Qt::Key_F9, Qt::ShiftModifier);
    EXPECT_EQ(texts(boxes), QStringList{IktStatSzoveg::Kesz});
    EXPECT_FALSE(w->Fut());
    EXPECT_FALSE(w->btnAdatlapok->isEnabled());
    EXPECT_EQ(value(str("SELECT COUNT(*) FROM IktStatFutas")).toInt(), 0);
    gomb(*w, Qt::Key_F12);
    EXPECT_EQ(w->lbStatusz->text(), str("I. tábla"));
    EXPECT_EQ(w->lbCim1->text(), str("Az iktatott ügyiratok száma 2026. évben"));
    EXPECT_EQ(column(w->quTabla1, str("AGAgazat")), (QStringList{str("A1"), str("B1")}));
    EXPECT_EQ(column(w->quTabla1, str("SASorszamra")), (QStringList{str("2"), str("1")}));
    EXPECT_EQ(w->dbgTabla1->editTriggers(), QAbstractItemView::NoEditTriggers);
    gomb(*w, Qt::Key_F12);
    EXPECT_EQ(w->lbStatusz->text(), str("II/1. tábla"));
    EXPECT_EQ(column(w->quTabla21, str("a2_oszlop")), (QStringList{str("1"), str("2")}));
    gomb(*w, Qt::Key_F12);
    EXPECT_EQ(w->lbStatusz->text(), str("II/2. tábla"));
    EXPECT_FALSE(w->ActTovabb->isEnabled());
    gomb(*w, Qt::Key_F11);
    EXPECT_EQ(w->Lap(), TfrmIktStatisztika::LapTabla21);
}

KALVORA_DB_TEST_SUITE(IktStatisztikaAblakOnBothEnginesTest);

TEST_P(IktStatisztikaAblakTest, TodaysDateChoosesTheYearAndHalf)
{
    konyv("Tavalyi", 2025);
    konyv("Idei", 2026);
    const struct {
        QDate ma;
        const char *ev;
        QRadioButton *TfrmIktStatisztika::*gomb;
    } cases[] = {{QDate(2026, 4, 10), "2025", &TfrmIktStatisztika::rbMasodikFelev},
                 {QDate(2026, 5, 2), "2026", &TfrmIktStatisztika::rbElsoFelev},
                 {QDate(2026, 12, 1), "2025", &TfrmIktStatisztika::rbMasodikFelev}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.ev);
        Today ma(c.ma);
        auto w = ablak();
        ASSERT_TRUE(w);
        EXPECT_EQ(w->edtTargyev->currentText(), str(c.ev));
        EXPECT_TRUE(((*w).*(c.gomb))->isChecked());
        EXPECT_EQ(w->Parameterek().honaptol, c.gomb == &TfrmIktStatisztika::rbElsoFelev ? 1 : 7);
    }
}

// No book for the preset year: the message and no window; a year change only tells.
TEST_P(IktStatisztikaAblakTest, AYearWithoutABookClosesTheNewWindowAndWarnsOnAChange)
{
    konyv("Régi", 2024);
    Today ma(QDate(2026, 4, 10));
    {
        ScriptedMessageBoxes boxes;
        EXPECT_FALSE(ShowIktStatisztikaFrm(nullptr, m_admin, false));
        EXPECT_EQ(texts(boxes), QStringList{IktStatSzoveg::NincsKonyv});
    }
    konyv("Tavalyi", 2025);
    auto w = ablak();
    ASSERT_TRUE(w);
    // Another user retires the book of 2024 meanwhile.
    exec(str("UPDATE IktIktatoKonyv SET Aktiv = 0 WHERE IKEv = 2024"));
    ScriptedMessageBoxes boxes;
    ASSERT_TRUE(chooseByKeys(w->edtTargyev, str("2024")));
    EXPECT_EQ(texts(boxes), QStringList{IktStatSzoveg::NincsKonyvEvValtas});
    EXPECT_TRUE(w->isVisible());
}

// The checks: "No" to the first question stops on the settings page before the others run;
// "Yes" to each goes on; the buttons of the problems turn bold.
TEST_P(IktStatisztikaAblakTest, TheChecksAskAndNoStopsBeforeTheLaterOnes)
{
    Today ma(QDate(2026, 7, 1));
    const qint64 k = konyv("Általános", 2026);
    tetel(QVariant(), "N-01");
    ugy(1, k, QVariant(), QVariant(), true);
    ugy(2, k, QVariant(), QVariant());
    auto w = ablak();
    ASSERT_TRUE(w);
    // The three buttons open the classification windows on the year.
    {
        ScriptedMessageBoxes boxes;
        int evek[3] = {0, 0, 0};
        whenModalShown<TfrmFoszambesorolasa>([&](TfrmFoszambesorolasa &d) {
            evek[0] = d.WindowEv();
            QTest::mouseClick(d.btnMegsem, Qt::LeftButton);
        });
        QTest::mouseClick(w->btnFoszamBesorolas, Qt::LeftButton);
        whenModalShown<TfrmGyujtokbesorolasa>([&](TfrmGyujtokbesorolasa &d) {
            evek[1] = d.WindowEv();
            QTest::mouseClick(d.btnMegsem, Qt::LeftButton);
        });
        QTest::mouseClick(w->btnGyujtoBesorolas, Qt::LeftButton);
        whenModalShown<TfrmIrattarijelekbesorolasa>([&](TfrmIrattarijelekbesorolasa &d) {
            evek[2] = d.WindowEv();
            QTest::mouseClick(d.btnMegsem, Qt::LeftButton);
        });
        QTest::mouseClick(w->btnIrattariJelek, Qt::LeftButton);
        EXPECT_EQ(QList<int>(std::begin(evek), std::end(evek)), (QList<int>{2026, 2026, 2026}));
    }
    {
        ScriptedMessageBoxes boxes({IDOK, IDNO});
        gomb(*w, Qt::Key_F12);
        EXPECT_EQ(texts(boxes), (QStringList{str("1") + IktStatSzoveg::GyujtoHiany, IktStatSzoveg::Folytatja}));
        EXPECT_EQ(w->Lap(), TfrmIktStatisztika::LapBeallitas);
        EXPECT_TRUE(w->btnGyujtoBesorolas->font().bold());
        EXPECT_FALSE(w->btnIrattariJelek->font().bold());
    }
    ScriptedMessageBoxes boxes({IDOK, IDYES, IDOK, IDYES, IDOK, IDYES});
    gomb(*w, Qt::Key_F12);
    EXPECT_EQ(texts(boxes), (QStringList{str("1") + IktStatSzoveg::GyujtoHiany, IktStatSzoveg::Folytatja,
                                         str("1") + IktStatSzoveg::TetelHiany, IktStatSzoveg::Folytatja,
                                         str("1") + IktStatSzoveg::FoszamHiany, IktStatSzoveg::Folytatja}));
    EXPECT_TRUE(w->btnIrattariJelek->font().bold());
    EXPECT_FALSE(w->btnFoszamBesorolas->font().bold());
    EXPECT_EQ(w->Lap(), TfrmIktStatisztika::LapLekeres);
    EXPECT_FALSE(w->ActTovabb->isEnabled());
}

// A routine returning 5, then one raising: the texts, the tables reopened, the window free.
TEST_P(IktStatisztikaAblakTest, TheWorkersCodeAndExceptionAreShownAfterItEnds)
{
    Today ma(QDate(2026, 7, 1));
    evFixture();
    const struct {
        IktStatRutin rutin;
        QStringList uzenetek;
    } cases[] = {
        {[this](QSqlDatabase c, const IktStatParameterek &) {
             runStatement(c, str("INSERT INTO IktStatAgazatonkent (IktAgazatID, SASorszamra) VALUES (?, 42)"), {a1});
             return 5;
         },
         {str("Hiba: 5"), str("Hibás adatbázis művelet.\rHibaszám: 5."), IktStatSzoveg::Kesz}},
        {[](QSqlDatabase, const IktStatParameterek &) -> int { throw DatasetError(str("nincs ilyen oszlop"), 207); },
         {str("Hiba: nincs ilyen oszlop"), IktStatSzoveg::Kesz}},
    };
    for (const auto &c : cases) {
        exec(str("DELETE FROM IktStatAgazatonkent"));
        StandIn rutin(c.rutin);
        auto w = ablak();
        ASSERT_TRUE(w);
        gomb(*w, Qt::Key_F12);
        ScriptedMessageBoxes boxes;
        gomb(*w, Qt::Key_F9, Qt::ShiftModifier);
        EXPECT_EQ(texts(boxes), c.uzenetek);
        EXPECT_FALSE(w->Fut());
        EXPECT_EQ(column(w->quTabla1, str("SASorszamra")),
                  c.uzenetek.size() == 3 ? QStringList{str("42")} : QStringList{});
        EXPECT_EQ(value(str("SELECT COUNT(*) FROM IktStatFutas")).toInt(), 0);
    }
}

// The bar moves once per branch reported (never for 0, not twice for one) and wraps; the window
// paints meanwhile; closing and a second run are refused until the worker ends.
TEST_P(IktStatisztikaAblakTest, TheProgressBarFollowsTheBranchesWhileTheWindowPaints)
{
    Today ma(QDate(2026, 7, 1));
    evFixture();
    TfrmIktStatisztika *ablakMutato = nullptr;
    std::atomic<bool> elakadt{false};
    StandIn rutin([&](QSqlDatabase c, const IktStatParameterek &) {
        for (qint64 ag : {a1, qint64(0), a1, b1}) {
            runStatement(c, str("UPDATE Iktstatisztikamezotabla SET ifagazatid = ? WHERE ID = 1"), {ag});
            const int eddig = ablakMutato->Lekerdezesek();
            QDeadlineTimer hatar(testwait::TimeoutMs);
            while (ablakMutato->Lekerdezesek() < eddig + 2 && !hatar.hasExpired())
                QThread::yieldCurrentThread();
            elakadt = elakadt || hatar.hasExpired();
        }
        return 0;
    });
    exec(str("INSERT INTO Iktstatisztikamezotabla (ID, ifagazatid) VALUES (1, 0)"));
    auto w = ablak();
    ASSERT_TRUE(w);
    ablakMutato = w.get();
    gomb(*w, Qt::Key_F12);
    QList<int> ertekek;
    int rajzolas = 0, rajzFutasKozben = -1, zaras = 0, futott = 0;
    QObject::connect(w->ProgressBar1, &QProgressBar::valueChanged, [&](int v) {
        ertekek << v;
        if (v == 1) {
            // Mid-run: the window stays, a second run does not start.
            w->Close();
            zaras += w->isVisible() ? 1 : 0;
            futott = w->Lekerdezesek();
            w->StatisztikaKeszites();
        }
        if (v == 2)
            rajzFutasKozben = rajzolas;
    });
    struct Rajz : QObject {
        int *n;
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::Paint)
                ++*n;
            return false;
        }
    } rajz;
    rajz.n = &rajzolas;
    w->ProgressBar1->installEventFilter(&rajz);
    ScriptedMessageBoxes boxes;
    gomb(*w, Qt::Key_F9, Qt::ShiftModifier);
    EXPECT_FALSE(elakadt);
    EXPECT_EQ(ertekek, (QList<int>{0, 1, 2, 0}));
    // The bar was painted while the worker still counted.
    EXPECT_GT(rajzFutasKozben, 0);
    EXPECT_EQ(zaras, 1);
    EXPECT_GT(futott, 0);
    EXPECT_EQ(texts(boxes), QStringList{IktStatSzoveg::Kesz});
    EXPECT_FALSE(w->ProgressBar1->isVisible());
}

// The book box: unticked passes 0 even with a book picked; ticked the book; the period's months.
TEST_P(IktStatisztikaAblakTest, TheBookBoxAndThePeriodGiveTheRoutinesParameters)
{
    Today ma(QDate(2026, 9, 1));
    evFixture();
    QList<IktStatParameterek> kapott;
    StandIn rutin([&](QSqlDatabase, const IktStatParameterek &p) {
        kapott << p;
        return 0;
    });
    auto w = ablak();
    ASSERT_TRUE(w);
    EXPECT_FALSE(w->dblcIktatokonyv->isEnabled());
    tick(w->cbxIktatokonyvenkent, true);
    ASSERT_TRUE(chooseByKeys(w->dblcIktatokonyv, str("Építésügy")));
    tick(w->cbxIktatokonyvenkent, false);
    tick(w->rbTabla21, true);
    ScriptedMessageBoxes boxes;
    gomb(*w, Qt::Key_F12);
    gomb(*w, Qt::Key_F9, Qt::ShiftModifier);
    gomb(*w, Qt::Key_F11);
    tick(w->cbxIktatokonyvenkent, true);
    tick(w->rbMasodikFelev, true);
    gomb(*w, Qt::Key_F12);
    gomb(*w, Qt::Key_F9, Qt::ShiftModifier);
    ASSERT_EQ(kapott.size(), 2);
    EXPECT_EQ(kapott[0].ev, 2026);
    EXPECT_EQ(kapott[0].iktatokonyv, 0);
    EXPECT_EQ(kapott[0].tablazat, 2);
    EXPECT_EQ(qMakePair(kapott[0].honaptol, kapott[0].honapig), qMakePair(1, 6));
    EXPECT_EQ(kapott[1].iktatokonyv, k2);
    EXPECT_EQ(qMakePair(kapott[1].honaptol, kapott[1].honapig), qMakePair(7, 12));
}

// A run while another program's run holds the database: refused with its computer; after that
// program is killed the run goes.
TEST_P(IktStatisztikaAblakTest, ARunOfAnotherProgramIsRefusedUntilItIsKilled)
{
    Today ma(QDate(2026, 7, 1));
    evFixture();
    QProcess masik;
    masik.start(str("sleep"), {str("600")});
    ASSERT_TRUE(masik.waitForStarted());
    const QString nev = str("IktStatMasikProgram");
    ASSERT_TRUE(ConnectionString::parse(db->connectionString()).open(nev));
    qint64 masikToken = 0;
    {
        QSqlDatabase masikDb = QSqlDatabase::database(nev, false);
        SessionToken t = SessionToken::take(masikDb, QSysInfo::machineHostName(), masik.processId());
        masikToken = t.token();
        ASSERT_EQ(IktStatFutasZar::Foglalas(masikDb, t.newWindowHandle()), QString());
    }
    auto w = ablak();
    ASSERT_TRUE(w);
    gomb(*w, Qt::Key_F12);
    {
        ScriptedMessageBoxes boxes;
        gomb(*w, Qt::Key_F9, Qt::ShiftModifier);
        EXPECT_EQ(texts(boxes), QStringList{IktStatSzoveg::Folyamatban.arg(QSysInfo::machineHostName())});
    }
    masik.kill();
    masik.waitForFinished();
    {
        // The killed program's server session ends with it (here: its lock, held by this process).
        QSqlDatabase masikDb = QSqlDatabase::database(nev, false);
        Dialect::of(masikDb).releaseSessionLock(masikDb, SessionToken::lockKey(masikToken));
        masikDb.close();
    }
    QSqlDatabase::removeDatabase(nev);
    ScriptedMessageBoxes boxes;
    gomb(*w, Qt::Key_F9, Qt::ShiftModifier);
    EXPECT_EQ(texts(boxes), QStringList{IktStatSzoveg::Kesz});
    EXPECT_EQ(column(w->quTabla1, str("AGAgazat")), (QStringList{str("A1"), str("B1")}));
}

KALVORA_WINDOW_TEST_SUITE(IktStatisztikaAblakTest);
