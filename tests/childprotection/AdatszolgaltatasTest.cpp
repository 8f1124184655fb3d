// The data supplies without windows on both engines: the voucher list per representative, the
// treasury list of the 7th and 14th birthdays, the statements the converter runs on the
// connected engine, and the files byte for byte.

#include "tests/childprotection/AdatszolgaltatasTestSupport.h"
#include "tests/programs/tavrin/base/IktGolden.h"
#include "tests/support/TestFileReaders.h"

#include "childprotection/model/supplies/AdatszolgaltatasService.h"
#include "childprotection/model/supplies/JegyzoiStatService.h"
#include "tests/support/TestSessionToken.h"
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

// The template the program ships holds every cell's marker; filled with every row, none is left.
TEST(JegyzoiStatSablon, TheShippedTemplateHoldsEveryCellOnce)
{
    QFile f(QStringLiteral(KALVORA_TEST_DATA_DIR "/../../programs/kelbrin/riport/sablon.html"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString sablon = QString::fromUtf8(f.readAll());
    QMap<int, QVariantList> eredmeny;
    for (int sor = 1; sor <= 16; ++sor) {
        for (const QChar b : JegyzoiStat::Betuk)
            EXPECT_EQ(sablon.count(QStringLiteral("$%1%2<").arg(sor).arg(b)), 1) << sor;
        eredmeny.insert(sor, QVariantList(7, 7));
    }
    EXPECT_TRUE(sablon.contains(QStringLiteral("Tárgyévben")));
    const QString lap = JegyzoiStat::Kitoltes(sablon, eredmeny, true, QDate(2016, 1, 1), QDate(2016, 12, 31));
    EXPECT_FALSE(lap.contains(QLatin1Char('$')));
    EXPECT_EQ(lap.count(QStringLiteral("<td>7</td>")), 16 * 7 - 3 * 6);
}

// The counting rules of a cell, the kinds of a cell added up, and a cell without definition.
TEST_P(AdatszolgaltatasTest, TheStatisticsCellsCountByTheirRules)
{
    ProgramSessionToken token(conn());
    const int r1201 = addJogcim(1201, QStringLiteral("Rendszeres 1201"), 0, QStringLiteral("R"));
    gyermek(QStringLiteral("Alma"), QStringLiteral("Fut"), QDate(2010, 1, 1), m_rendszeres, QDate(2015, 1, 1));
    gyermek(QStringLiteral("Bors"), QStringLiteral("Vége"), QDate(2010, 1, 2), m_rendszeres, QDate(2015, 1, 1),
            QDate(2016, 8, 31));
    gyermek(QStringLiteral("Cser"), QStringLiteral("Új"), QDate(2010, 1, 3), r1201, QDate(2016, 2, 1));
    tamogatas(kepviselo(QStringLiteral("Dió Dóra"), QStringLiteral("4.")), QStringLiteral("Dió Ede"), m_rendszeres,
              {{QDate(2016, 3, 1), 5800}, {QDate(2016, 4, 1), 4000}, {QDate(2017, 1, 1), 99}});
    const std::tuple<int, const char *, int, int> defs[] = {
        {1, "b", 1101, 1}, {1, "b", 1201, 1}, {1, "c", 1101, 2},
        {1, "d", 1101, 3}, {1, "e", 1101, 4}, {1, "f", 1201, 2},
    };
    for (const auto &[sor, betu, forma, szabaly] : defs)
        exec(QStringLiteral("INSERT INTO GyamJegyzoStatCella (sor, oszlop, EllFormaID, Szabaly) VALUES (?, ?, ?, ?)"),
             {sor, QString::fromLatin1(betu), forma, szabaly});
    const qint64 handle = newWindowHandle();
    QStringList lepesek;
    JegyzoiStat::Futtatas(conn(), handle, QDate(2016, 1, 1), QDate(2016, 12, 31),
                          [&](int sor, const QString &betu) { lepesek << QString::number(sor) + betu; });
    EXPECT_EQ(lepesek.size(), 112);
    EXPECT_EQ(lepesek.first(), QStringLiteral("1b"));
    EXPECT_EQ(lepesek.last(), QStringLiteral("16h"));
    const QMap<int, QVariantList> eredmeny = JegyzoiStat::Eredmeny(conn(), handle);
    ASSERT_EQ(eredmeny.keys(), QList<int>{1});
    QStringList cellak;
    for (const QVariant &v : eredmeny.value(1))
        cellak << (v.isNull() ? QStringLiteral("-") : v.toString());
    // Running at the year's end: Alma (1101) and Cser (1201), not Dió Ede's grant of 2026; new of
    // 1101: none; ended: Bors; paid in the year: 9800; new of 1201: Cser.
    EXPECT_EQ(cellak,
              (QStringList{QStringLiteral("2"), QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("9800"),
                           QStringLiteral("1"), QStringLiteral("-"), QStringLiteral("-")}));
    // Row 0 empties the window's results only.
    JegyzoiStat::GyamJegyzoiStat(conn(), handle, 0, QString(), {}, {});
    EXPECT_TRUE(JegyzoiStat::Eredmeny(conn(), handle).isEmpty());
}

KALVORA_DB_TEST_SUITE(AdatszolgaltatasTest);
