// The monthly turnover routine and its dBase file, read back with dbfread, on both engines.

#include "payments/model/exports/CompuTrend.h"
#include "tests/payments/PugyTestDb.h"
#include "tests/support/TestDbf.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// The field names and types of a dBase file, "NAME T width.decimals" each.
QStringList dbfMezok(const QString &path)
{
    // Prints the field descriptions alone and doesn't go through the records, so it also works on
    // an empty table. With -c, the path arrives as sys.argv[1].
    static const char *script = R"PY(
import sys
from dbfread import DBF
for f in DBF(sys.argv[1]).fields:
    print('%s %s %d.%d' % (f.name, f.type, f.length, f.decimal_count))
)PY";
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromLatin1(script), path});
    // Waits without a time limit, so the exit code and output below belong to a finished process.
    p.waitForFinished(-1);
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    // Skipping empty parts drops the piece after the last newline.
    return QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace

// Seeds two items with payments around the month ends, so that each of a month's four amounts has
// a known value. Items are charged by due date and payments by transfer date.
class CompuTrendDb : public PugyDbTest {
protected:
    CompuTrendDb()
        : PugyDbTest(QStringLiteral("computrend"))
    {
    }

    void SetUp() override
    {
        PugyDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The tests read the tables back through Python, so the suite is skipped with the reason
        // when that can't work.
        if (const QString hiany = testdbf::pythonHiany(); !hiany.isEmpty())
            GTEST_SKIP() << hiany.toStdString();
        // One transaction serves all recorded payments. Its own day, 1 October, doesn't matter for
        // the turnover: the payment of 20 September still counts in September.
        m_tranzakcio = add("PugyTranzakcio", "TranzakcioID", "RogzitesDatuma, RogzitoID", "?, 1", {when(2025, 10, 1)});
        // September: 100,000 due, 60,000 paid in September and 40,000 in October.
        const int szept = tetel(QDate(2025, 9, 5), 100000);
        // October: 120,000 due, 80,000 paid in October; the rest of it paid in November.
        const int okt = tetel(QDate(2025, 10, 5), 120000);
        // Clears any split rows the two items already have, so the payments below are the only
        // ones.
        runTestSql(conn, QStringLiteral("DELETE FROM PugyPenzugyBontas WHERE PugyID IN (?, ?)"), {szept, okt});
        fizetes(szept, 12, 60000, QDate(2025, 9, 20));
        fizetes(szept, m_lakber, 40000, QDate(2025, 10, 3));
        // Recorded at 10:30 on the last day of October and must still count in that month.
        // Comparing with midnight of the 31st would lose it.
        fizetes(okt, 12, 80000, QDate(2025, 10, 31));
        fizetes(okt, m_lakber, 40000, QDate(2025, 11, 1));
        // Not recorded, so it reduces nothing: October still closes at 40,000.
        fizetes(okt, m_tartas, 1000, {});
    }

    // A split row of an item, recorded by a run on the day (none: not recorded).
    void fizetes(int pugy, int jogcim, qint64 forint, const QDate &nap)
    {
        // The day decides three columns together. A valid one gives a transfer time, the
        // transaction and 'F'; an invalid one gives two nulls and 'N'.
        const bool rogzitett = nap.isValid();
        runTestSql(
            conn,
            QStringLiteral("INSERT INTO PugyPenzugyBontas (PugyID, BontasJogcimID, Osszeg, UtalasDatum, "
                           "TranzakcioID, Fizetve) VALUES (?, ?, ?, ?, ?, ?)"),
            {pugy, jogcim, money(forint),
             rogzitett ? d().dateTimeToSql(QDateTime(nap, QTime(10, 30))) : QVariant(QMetaType::fromType<QString>()),
             rogzitett ? QVariant(m_tranzakcio) : none(), rogzitett ? QStringLiteral("F") : QStringLiteral("N")});
    }

    // The month's rows: code, name and the four amounts in whole forints.
    QStringList transit(const QString &ev, const QString &honap)
    {
        QSqlQuery q = runTestSql(
            conn,
            QStringLiteral("SELECT Segely_kod, Segely_tip, Nyito, Novekedes, Csokkenes, Zaro "
                           "FROM CompuTrend_transit WHERE Ev = ? AND Honap = ? ORDER BY Segely_kod"),
            {ev, honap});
        QStringList out;
        while (q.next()) {
            QStringList s{q.value(0).toString(), q.value(1).toString()};
            // Columns 2 to 5 are the opening, increase, decrease and closing amounts, printed
            // without decimals.
            for (int i = 2; i < 6; ++i)
                s << d().currencyFromSql(q.value(i)).toPlainString(0);
            out << s.join(QLatin1Char('|'));
        }
        return out;
    }

    int m_tranzakcio = 0;
};

TEST_P(CompuTrendDb, TheMonthsTurnoverByKindAndByTitle)
{
    // A second title under the same form 2223, so that the run by kind merges what the run by
    // title keeps apart.
    const int masodik = add("EllJogcim", "JogcimID",
                            "Jogcim, EllFormaID, Aktiv, SajatJogcim, SzamolasModID, Folyositas, DBTipus",
                            "'Eseti', 2223, 1, 1, (SELECT MIN(SzamolasModID) FROM EllSzamolasMod), 'E', 0");
    const int felv = felvetel(m_nagy);
    runTestSql(conn, QStringLiteral("UPDATE EllFelvetel SET JogcimID = ? WHERE FelvetelID = ?"), {masodik, felv});
    tetel(felv, QDate(2025, 10, 20), Currency::fromInt(5000));
    // A deleted item and one due after the month count nowhere.
    const int torolt = tetel(felv, QDate(2025, 8, 20), Currency::fromInt(7000));
    // Due in August, it would raise October's opening amount from 40,000 to 47,000 if it were
    // counted.
    runTestSql(conn, QStringLiteral("UPDATE PugyPenzugy SET Torolve = %1 WHERE PugyID = ?").arg(d().boolLiteral(true)),
               {torolt});
    tetel(felv, QDate(2025, 11, 20), Currency::fromInt(9000));

    struct Eset {
        bool tam;
        QStringList sorok;
    };
    const QString forma = QStringLiteral("Települési támogatás");
    // Opening is 100,000 - 60,000 = 40,000. By kind the increase is 120,000 + 5,000, the decrease
    // 40,000 + 80,000, and the closing amount 40,000 + 125,000 - 120,000 = 45,000. By title the
    // unpaid 5,000 has its own row.
    const QList<Eset> esetek{
        {true, {QStringLiteral("2223|%1|40000|125000|120000|45000").arg(forma)}},
        {false,
         {QStringLiteral("%1|Rendszeres|40000|120000|120000|40000").arg(m_jogcim),
          QStringLiteral("%1|Eseti|0|5000|0|5000").arg(masodik)}},
    };
    // Both cases use the same month, so the second also shows that a run replaces the month's
    // earlier rows.
    for (const Eset &e : esetek) {
        SCOPED_TRACE(e.tam ? "by kind" : "by title");
        QString uzenet;
        ASSERT_EQ(CompuTrend::Adatlevalogatas(conn, QDate(2025, 10, 1), QDate(2025, 10, 31), e.tam, &uzenet), 0)
            << uzenet.toStdString();
        // The codes are ids known only at run time, so the expected rows are sorted to match the
        // query's order.
        QStringList vart = e.sorok;
        std::sort(vart.begin(), vart.end());
        EXPECT_EQ(transit(QStringLiteral("2025"), QStringLiteral("10")), vart);
    }
    // Another month's rows stay.
    ASSERT_EQ(CompuTrend::Adatlevalogatas(conn, QDate(2025, 9, 1), QDate(2025, 9, 30), true), 0);
    ASSERT_EQ(CompuTrend::Adatlevalogatas(conn, QDate(2025, 10, 1), QDate(2025, 10, 31), true), 0);
    // The 40,000 paid on 3 October is still open at the end of September, so this closing amount
    // equals October's opening one.
    EXPECT_EQ(transit(QStringLiteral("2025"), QStringLiteral("09")),
              QStringList{QStringLiteral("2223|%1|0|100000|60000|40000").arg(forma)});
    EXPECT_EQ(transit(QStringLiteral("2025"), QStringLiteral("10")).size(), 1);
}

TEST_P(CompuTrendDb, TheFileOfTheMonthReplacedOnTheSecondExport)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Two digits each of year and month: 2025 and 10 give 2510.
    const QString path = dir.filePath(QStringLiteral("segely2510.dbf"));
    {
        QFile regi(path);
        ASSERT_TRUE(regi.open(QIODevice::WriteOnly));
        // Far longer than a table with one record, so bytes left over from the old file would
        // show. The block closes the file before the export.
        regi.write(QByteArray(5000, 'x'));
    }
    // The first round replaces the foreign content, the second the table written by the first. A
    // single row after both shows that nothing is appended.
    for (int kor = 0; kor < 2; ++kor) {
        const CompuTrend::Eredmeny e = CompuTrend::Export(conn, 2025, 10, true, dir.path() + QLatin1Char('/'));
        ASSERT_TRUE(e.ok) << e.hiba.toStdString();
        EXPECT_EQ(QDir::cleanPath(e.path), QDir::cleanPath(path));
        const QJsonArray sorok = testdbf::dbfread(path);
        ASSERT_EQ(sorok.size(), 1);
        const QJsonObject s = sorok.at(0).toObject();
        EXPECT_EQ(s.value(QStringLiteral("EV")).toString(), QStringLiteral("2025"));
        EXPECT_EQ(s.value(QStringLiteral("HONAP")).toString(), QStringLiteral("10"));
        EXPECT_EQ(s.value(QStringLiteral("SEGELYKOD")).toString(), QStringLiteral("2223"));
        EXPECT_EQ(s.value(QStringLiteral("SEGELYTIP")).toString(), QStringLiteral("Települési támogatás"));
        EXPECT_DOUBLE_EQ(s.value(QStringLiteral("NYITO")).toDouble(), 40000);
        EXPECT_DOUBLE_EQ(s.value(QStringLiteral("NOVEKEDES")).toDouble(), 120000);
        EXPECT_DOUBLE_EQ(s.value(QStringLiteral("CSOKKENES")).toDouble(), 120000);
        EXPECT_DOUBLE_EQ(s.value(QStringLiteral("ZARO")).toDouble(), 40000);
        EXPECT_FALSE(s.value(QStringLiteral("_deleted")).toBool());
    }
    EXPECT_EQ(CompuTrend::KeszUzenet(path),
              QStringLiteral("Az adatexport elkészült: ") + QDir::toNativeSeparators(path));
}

TEST_P(CompuTrendDb, AMonthWithoutTurnoverWritesAnEmptyTableWithTheEightFields)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // No item falls in or before this month. The folder is passed without a closing slash here,
    // with one in the test above.
    const CompuTrend::Eredmeny e = CompuTrend::Export(conn, 2017, 1, false, dir.path());
    ASSERT_TRUE(e.ok) << e.hiba.toStdString();
    // The month is padded to two digits, 1 becoming 01.
    EXPECT_EQ(QFileInfo(e.path).fileName(), QStringLiteral("segely1701.dbf"));
    EXPECT_TRUE(testdbf::dbfread(e.path).isEmpty());
    EXPECT_EQ(dbfMezok(e.path),
              (QStringList{QStringLiteral("EV C 4.0"), QStringLiteral("HONAP C 2.0"),
                           QStringLiteral("SEGELYKOD C 10.0"), QStringLiteral("SEGELYTIP C 60.0"),
                           QStringLiteral("NYITO F 20.2"), QStringLiteral("NOVEKEDES F 20.2"),
                           QStringLiteral("CSOKKENES F 20.2"), QStringLiteral("ZARO F 20.2")}));
}

TEST_P(CompuTrendDb, AnUnwritableFolderWritesNothingAndSaysWhy)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The folder doesn't exist, so creating the file fails whatever rights the user running the
    // test has.
    const CompuTrend::Eredmeny e = CompuTrend::Export(conn, 2025, 10, true,
                                                      dir.filePath(QStringLiteral("nincs/ilyen")));
    EXPECT_FALSE(e.ok);
    // Only the beginning is compared, as the rest depends on the path and the system.
    EXPECT_TRUE(e.hiba.startsWith(QStringLiteral("Hiba történt a következő állomány létrehozásakor: ")))
        << e.hiba.toStdString();
}

KALVORA_DB_TEST_SUITE(CompuTrendDb);
