/*
 * Checks the shared welfare rules that need no database: pension age, the texts built from it, the
 * income captions and their legend, the list of procedural acts and the sets of benefit kinds. The
 * tests call free functions with fixed input and compare whole results, so a changed letter in a
 * caption fails as surely as a wrong date. They share no state and can run in any order; only the
 * label tests need Qt widgets.
 */
#include "welfare/ui/base/SzocGyvCaptions.h"
#include "welfare/model/base/SzocGyvCommon.h"

#include "welfare/model/catalogue/EllatasConsts.h"
#include "tests/support/TestText.h"

#include <QLabel>

#include <gtest/gtest.h>

TEST(SzocGyvCommon, PensionAgeByYearOfBirth)
{
    // The age goes from 62 to 65 years, and half a year is counted as 183 days. Born on 1 January
    // 1952: 62 years give 1 January 2014, and 183 days more give 3 July 2014. The neighbours 31
    // December 1951 and 1 January 1952 hold the border between two rules.
    const struct {
        QDate birth;
        QDate pension;
    } cases[] = {
        {QDate(1950, 3, 10), QDate(2012, 3, 10)},
        {QDate(1951, 12, 31), QDate(2013, 12, 31)},
        {QDate(1952, 1, 1), QDate(2014, 7, 3)},
        {QDate(1953, 6, 15), QDate(2016, 6, 15)},
        {QDate(1954, 3, 10), QDate(2017, 9, 9)},
        {QDate(1955, 1, 1), QDate(2019, 1, 1)},
        {QDate(1956, 7, 1), QDate(2020, 12, 31)},
        {QDate(1957, 1, 1), QDate(2022, 1, 1)},
        {QDate(1990, 5, 20), QDate(2055, 5, 20)},
        // Born on 29 February: years are added first, and a year without that day clips it
        // to 28 February (then the days are added).
        {QDate(1952, 2, 29), QDate(2014, 8, 30)},
        {QDate(1956, 2, 29), QDate(2020, 8, 30)},
        {QDate(1948, 2, 29), QDate(2010, 2, 28)},
    };
    for (const auto &c : cases)
        EXPECT_EQ(getNyugdijKorhatar(c.birth), c.pension) << c.birth.toString(Qt::ISODate).toStdString();
    EXPECT_FALSE(getNyugdijKorhatar(QDate()).isValid());
}

TEST(SzocGyvCommon, PensionAgeTexts)
{
    const QString expected = str("Kiss Péter 2017.09.09 napon éri el a nyugdíjkorhatárt");
    EXPECT_EQ(ShowNyugdijKorInfo(str("Kiss Péter"), QVariant(QDate(1954, 3, 10))), expected);
    // The time of day must not matter: noon gives the same text as the bare date.
    EXPECT_EQ(ShowNyugdijKorInfo(str("Kiss Péter"), QVariant(QDateTime(QDate(1954, 3, 10), QTime(12, 0)))), expected);
    EXPECT_EQ(ShowNyugdijKorInfo(str("Kiss Péter"), QVariant(str("1954.03.10"))), expected);
    // The name is not part of this text, so neither a name nor an empty one changes it.
    EXPECT_EQ(ShowNyugdijKorDatumInfo(str("bárki"), QVariant(QDate(1950, 3, 10))), str("2012.03.10"));
    EXPECT_EQ(ShowNyugdijKorDatumInfo(QString(), QVariant(QDate(1954, 3, 10))), str("2017.09.09"));

    // A Null birth date gives empty texts.
    for (const QVariant &none : {QVariant(), QVariant(QMetaType(QMetaType::QDate)), QVariant(QDate()),
                                 QVariant(QString()), QVariant(str("nem dátum"))}) {
        // Besides a real Null, an invalid date, an empty text and a text that is no date count as
        // having no birth date.
        EXPECT_EQ(ShowNyugdijKorInfo(str("Kiss Péter"), none), QString());
        EXPECT_EQ(ShowNyugdijKorDatumInfo(str("Kiss Péter"), none), QString());
    }

    QLabel label(str("régi"));
    ShowNyugdijKorInfo(&label, str("Kiss Péter"), QVariant(QDate(1954, 3, 10)));
    EXPECT_EQ(label.text(), expected);
    // The label still holds the text of the call before; it has to be emptied, or the previous
    // person's date would stay on the screen.
    ShowNyugdijKorInfo(&label, str("Kiss Péter"), QVariant());
    EXPECT_EQ(label.text(), QString());
}

TEST(SzocGyvCommon, IncomeCaptionsAndLegend)
{
    QLabel mv, ts, tp, ny, onk, e;
    // The labels are taken by position, so two swapped arguments would put captions beside the
    // wrong amounts.
    SetJovedelemCaptions(&mv, &ts, &tp, &ny, &onk, &e);
    EXPECT_EQ(mv.text(), str("Munkaviszonyból és más foglalkoztatási jogviszonyból származó jövedelem:"));
    EXPECT_EQ(ts.text(),
              str("Társas és egyéni vállalkozásból, őstermelői, illetve szellemi és más önálló "
                  "tevékenységből származó jövedelem:"));
    EXPECT_EQ(tp.text(), str("Táppénz, gyermekgondozási támogatások:"));
    EXPECT_EQ(ny.text(), str("Nyugellátás és egyéb nyugdíjszerű rendszeres szociális ellátások:"));
    EXPECT_EQ(onk.text(), str("Önkormányzat, járási hivatal és munkaügyi szervek által folyósított ellátások:"));
    EXPECT_EQ(e.text(), str("Egyéb jövedelem:"));

    // The lines are parted by a carriage return alone. The first three have a blank after the
    // colon and the last three have none, and the comparison is exact in this too.
    EXPECT_EQ(GetJovedelemJelMagyarazat(),
              str("MV*: Munkaviszonyból és más foglalkoztatási jogviszonyból származó jövedelem\r"
                  "TS*: Társas és egyéni vállalkozásból, őstermelői, illetve szellemi és más önálló "
                  "tevékenységből származó jövedelem\r"
                  "TP*: Táppénz, gyermekgondozási támogatások\r"
                  "NY*:Nyugellátás és egyéb nyugdíjszerű rendszeres szociális ellátások\r"
                  "ÖNK*:Önkormányzat, járási hivatal és munkaügyi szervek által folyósított ellátások\r"
                  "E*:Egyéb jövedelem"));
}

TEST(SzocGyvCommon, ProceduralActs)
{
    // The lists are compared element by element, so the order counts as well as the numbers and
    // the texts.
    const QList<QPair<int, QString>> expected = {
        {1, str("Szakhatóság megkeresése")},
        {2, str("Módszertani központ megkeresése")},
        {3, str("Hiánypótlás")},
        {4, str("Egyéb")},
        {5, str("Függő hatályú végzés")},
    };
    EXPECT_EQ(EljarasiCselekmenyLista(), expected);
}

TEST(SzocGyvCommon, BenefitKindSets)
{
    // 5001, 5500 and 5999 are in the first set while 5000 and 6000 are not, so the ends of the
    // range are tested from both sides. Some single kinds outside it, such as 2223, belong too. No
    // kind listed here is in both sets, and -5001 shows that the sign is not dropped.
    const struct {
        int kind;
        bool ptell, aktiv;
    } cases[] = {
        {5000, false, false}, {5001, true, false},  {5500, true, false}, {5999, true, false},
        {6000, false, false}, {2223, true, false},  {2209, true, false}, {1201, true, false},
        {1101, true, false},  {2102, false, true},  {2116, false, true}, {2221, false, true},
        {2222, false, true},  {2224, false, false}, {0, false, false},   {-5001, false, false},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(IsPTellEllForma(c.kind), c.ptell) << c.kind;
        EXPECT_EQ(IsAktivKoru(c.kind), c.aktiv) << c.kind;
    }
}
