// The data supplies without windows on both engines: the voucher list per representative, the
// treasury list of the 7th and 14th birthdays, the statements the converter runs on the
// connected engine, and the files byte for byte.

#include "tests/childprotection/AdatszolgaltatasTestSupport.h"
#include "tests/programs/tavrin/base/IktGolden.h"
#include "tests/support/TestFileReaders.h"

#include "childprotection/model/supplies/AdatszolgaltatasService.h"
#include "platform/data/SqlRows.h"

#include <QFile>
#include <QTemporaryDir>

using namespace Adatszolgaltatas;

namespace {

QStringList nevek(const QList<KincstarSor> &sorok)
{
    QStringList out;
    for (const KincstarSor &s : sorok)
        out << s.vezNev + QLatin1Char(' ') + s.utoNev;
    return out;
}

} // namespace

TEST(AdatszolgaltatasFiles, ValuesLoseTheirSeparatorsAndAmountsAreWholeForints)
{
    EXPECT_EQ(mezo(QStringLiteral("Kiss; Ádám")), QStringLiteral("Kiss  Ádám"));
    EXPECT_EQ(mezo(QStringLiteral("Fő u.\r\n1.\n2;")), QStringLiteral("Fő u.  1. 2 "));
    EXPECT_EQ(osszegSzoveg(Currency::fromInt(17400)), QStringLiteral("17400"));
    EXPECT_EQ(osszegSzoveg(Currency::fromRaw(58005000)), QStringLiteral("5800,50"));
    EXPECT_EQ(utalvanyFajlNev(QDate(2026, 12, 3)), QStringLiteral("Utalvanyok_2026.12.03.csv"));
    EXPECT_EQ(egySorban(QStringLiteral("SELECT 1\r\nFROM a\rWHERE\nb")), QStringLiteral("SELECT 1 FROM a WHERE b"));
}

class AdatszolgaltatasTest : public AdatszolgaltatasDbTest { };

// Items of exactly the voucher amount of the one-off titles, due in the period, per
// representative; other amounts, regular titles, the welfare module and other months do not count.
TEST_P(AdatszolgaltatasTest, VouchersAreSummedPerRepresentativeAndWrittenAsTheOrderFile)
{
    const QDate nov(2026, 11, 5);
    const int anna = kepviselo(QStringLiteral("Ács Anna"), QStringLiteral("1."));
    const int bela = kepviselo(QStringLiteral("Bodó; Béla"), QStringLiteral("2/A."));
    for (const char *nev : {"Ács Kata", "Ács Pál", "Ács Ida"})
        tamogatas(anna, QString::fromUtf8(nev), m_egyszeri, {{nov, 5800}});
    // The period's last day counts whole.
    tamogatas(bela, QStringLiteral("Bodó Ede"), m_egyszeri, {{QDate(2026, 11, 30), 5800}});
    tamogatas(bela, QStringLiteral("Bodó Ida"), m_egyszeri, {{nov, 4000}});
    // Not counted: a regular title, the welfare module, October and December, another amount.
    tamogatas(bela, QStringLiteral("Bodó Rendszeres"), m_rendszeres, {{nov, 5800}});
    tamogatas(bela, QStringLiteral("Bodó Szociális"), m_egyszeri, {{nov, 5800}}, 14);
    tamogatas(anna, QStringLiteral("Ács Más"), m_egyszeri, {{QDate(2026, 10, 31), 5800}, {QDate(2026, 12, 1), 5800}});
    tamogatas(anna, QStringLiteral("Ács Majdnem"), m_egyszeri, {{nov, 5801}});

    const QList<UtalvanySor> sorok = utalvanyok(conn(), QDate(2026, 11, 1), QDate(2026, 11, 30));
    const QStringList lines = utalvanyLines(sorok);
    ASSERT_EQ(lines.size(), 3) << lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(lines.at(1), QStringLiteral("1;Ács Anna;9999;Példafalva;Fő utca 1.;17400;3"));
    EXPECT_EQ(lines.at(2), QStringLiteral("2;Bodó  Béla;9999;Példafalva;Fő utca 2/A.;5800;1"));

    QTemporaryDir dir;
    const QString file = dir.filePath(utalvanyFajlNev(QDate(2026, 12, 3)));
    ASSERT_TRUE(mentes(file, lines));
    expectGolden(file, "Utalvanyok.csv");
    const QString rows = csvRows(file);
    EXPECT_TRUE(rows.contains(QStringLiteral("('2', 'Bodó  Béla', '9999', 'Példafalva', 'Fő utca 2/A.', '5800', '1')")))
        << rows.toStdString();

    // An empty period gives the header alone.
    EXPECT_EQ(utalvanyLines(utalvanyok(conn(), QDate(2025, 1, 1), QDate(2025, 12, 31))).size(), 1);
}

// A child is listed for the year of the 7th or 14th birthday when the allowance runs on that day.
TEST_P(AdatszolgaltatasTest, TheTreasuryListHoldsTheChildrenWhoseAllowanceRunsOnTheirBirthday)
{
    const QDate szul(2019, 3, 14);
    const int rendszeres1201 = addJogcim(1201, QStringLiteral("Rendszeres 1201"), 0, QStringLiteral("R"));
    const int masik = addJogcim(5013, QStringLiteral("Más támogatás"), 0, QStringLiteral("R"));
    gyermek(QStringLiteral("Alma"), QStringLiteral("Fut"), szul, m_rendszeres, QDate(2025, 1, 1));
    gyermek(QStringLiteral("Alma"), QStringLiteral("Előtte"), szul, m_rendszeres, QDate(2025, 1, 1),
            QDate(2026, 3, 13));
    gyermek(QStringLiteral("Alma"), QStringLiteral("Aznap"), szul, m_rendszeres, QDate(2025, 1, 1), QDate(2026, 3, 14));
    gyermek(QStringLiteral("Alma"), QStringLiteral("Utána"), szul, m_rendszeres, QDate(2026, 3, 15));
    gyermek(QStringLiteral("Bors"), QStringLiteral("Tizennégy"), QDate(2012, 7, 1), rendszeres1201, QDate(2026, 7, 1));
    gyermek(QStringLiteral("Cser"), QStringLiteral("Más"), szul, masik, QDate(2025, 1, 1));
    gyermek(QStringLiteral("Cser"), QStringLiteral("Inaktív"), szul, m_rendszeres, QDate(2025, 1, 1), {}, false);
    gyermek(QStringLiteral("Cser"), QStringLiteral("Tavaly"), QDate(2018, 12, 31), m_rendszeres, QDate(2025, 1, 1));
    // Born in 2012: the allowance ran on the 7th birthday (2019), not on the 14th in 2026.
    gyermek(QStringLiteral("Dió"), QStringLiteral("Régi"), QDate(2012, 5, 2), m_rendszeres, QDate(2018, 1, 1),
            QDate(2020, 1, 1));

    EXPECT_EQ(
        nevek(kincstar(conn(), 2026, QStringLiteral("Hivatal"))),
        (QStringList{QStringLiteral("Alma Aznap"), QStringLiteral("Alma Fut"), QStringLiteral("Bors Tizennégy")}));
    EXPECT_EQ(nevek(kincstar(conn(), 2019, QStringLiteral("Hivatal"))), QStringList{QStringLiteral("Dió Régi")});
    // The same child in the year of each birthday the allowance runs on.
    gyermek(QStringLiteral("Eper"), QStringLiteral("Kettő"), QDate(2009, 5, 10), m_rendszeres, QDate(2016, 5, 10));
    EXPECT_EQ(nevek(kincstar(conn(), 2016, QString())), QStringList{QStringLiteral("Eper Kettő")});
    EXPECT_EQ(nevek(kincstar(conn(), 2023, QString())), QStringList{QStringLiteral("Eper Kettő")});
}

// The file the CSV branch writes, and the statement the converter gets, which lists the same on
// the connected engine with the office quoted.
TEST_P(AdatszolgaltatasTest, TheTreasuryCsvAndTheConvertersStatementsListTheSameChildren)
{
    const QString hivatal = QStringLiteral("Szent István' Hivatal");
    gyermek(QStringLiteral("Kiss; Ádám"), QStringLiteral("Bence"), QDate(2019, 3, 14), m_rendszeres, QDate(2025, 1, 1));
    gyermek(QStringLiteral("Antal"), QStringLiteral("Zita"), QDate(2012, 8, 20), m_rendszeres, QDate(2026, 1, 1));

    const QList<KincstarSor> sorok = kincstar(conn(), 2026, hivatal);
    QTemporaryDir dir;
    const QString file = kincstarFajlNev(dir.path(), QStringLiteral(".csv"));
    EXPECT_TRUE(file.endsWith(QStringLiteral("/gyvklista.csv")));
    ASSERT_TRUE(mentes(file, kincstarLines(sorok)));
    expectGolden(file, "gyvklista.csv");
    const QString rows = csvRows(file);
    EXPECT_TRUE(rows.contains(QStringLiteral("('Kiss  Ádám', 'Bence', '8201903140', 'Nagy', 'Éva', '2019.03.14', "
                                             "'Példafalva', \"Szent István' Hivatal\")")))
        << rows.toStdString();

    // The converter's statements run here as the converter runs them.
    const QList<QVariantList> kincstarSorok = runRows(conn(), kincstarSql(d(), 2026, hivatal));
    ASSERT_EQ(kincstarSorok.size(), 2);
    EXPECT_EQ(kincstarSorok.at(0).at(0).toString(), QStringLiteral("Antal"));
    EXPECT_EQ(kincstarSorok.at(1).at(5).toString(), QStringLiteral("2019.03.14"));
    EXPECT_EQ(kincstarSorok.at(1).at(7).toString(), hivatal);
    EXPECT_TRUE(kincstarSql(d(), 2026, hivatal).contains(QStringLiteral("'Szent István'' Hivatal' gyamhiv")));

    const QString eletkezd = eletkezdSql(d(), 2026, hivatal, QStringLiteral("O'Brien Éva"));
    const QList<QVariantList> eletkezdSorok = runRows(conn(), eletkezd);
    ASSERT_EQ(eletkezdSorok.size(), 1);
    QStringList oszlopok;
    for (const QVariant &v : eletkezdSorok.first())
        oszlopok << v.toString();
    EXPECT_EQ(oszlopok,
              (QStringList{QStringLiteral("Kiss; Ádám"), QStringLiteral("Bence"), QStringLiteral("020190314"),
                           QStringLiteral("Példafalva"), QStringLiteral("2019.03.14"), QStringLiteral("Nagy"),
                           QStringLiteral("Éva"), hivatal, QStringLiteral("O'Brien Éva")}));
}

KALVORA_DB_TEST_SUITE(AdatszolgaltatasTest);
