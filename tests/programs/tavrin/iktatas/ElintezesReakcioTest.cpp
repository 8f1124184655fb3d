// The rules behind the document's reactions in the registration window, on both engines: the
// deadline counted from the arrival date (working days step over the weekend), the sender and
// addressee pairs, and whether a handling was saved.

#include "IktatasTestSupport.h"

#include "platform/data/SqlRun.h"
#include "registry/model/registration/AlszamIktatasService.h"

using ElintezesReakcioTest = IktatasDbTest;

// 2 March 2026 is a Monday. Two working days from Thursday the 5th count Friday and Monday and
// give the 9th, and from Friday the 6th they give Tuesday the 10th. Ten calendar days from the 5th
// end on Sunday the 15th, which is not moved to a weekday.
TEST_P(ElintezesReakcioTest, TheDeadlineFollowsTheArrivalDateAndTheHandlingTime)
{
    runTestSql(conn, str("INSERT INTO IktElintezesiIdo (Megnevezes, NapokSzama, Munkanapokszama) "
                         "VALUES ('Két munkanap', 0, 2)"));
    // The key is read right after its insert, before the second handling time becomes the last
    // row.
    const QVariant munkanap = lastId(str("IktElintezesiIdo"), str("ID"));
    runTestSql(conn, str("INSERT INTO IktElintezesiIdo (Megnevezes, NapokSzama) VALUES ('Tíz nap', 10)"));
    const QVariant naptari = lastId(str("IktElintezesiIdo"), str("ID"));
    struct Eset {
        const char *name;
        QVariant elintIdo;
        QDate erkezes;
        QDate hatarido;
    } esetek[] = {
        {"working days within the week", munkanap, QDate(2026, 3, 4), QDate(2026, 3, 6)},
        {"working days over the weekend", munkanap, QDate(2026, 3, 5), QDate(2026, 3, 9)},
        {"working days from a Friday", munkanap, QDate(2026, 3, 6), QDate(2026, 3, 10)},
        {"calendar days", naptari, QDate(2026, 3, 5), QDate(2026, 3, 15)},
        {"calendar days from a later arrival", naptari, QDate(2026, 3, 9), QDate(2026, 3, 19)},
    };
    for (const Eset &e : esetek) {
        SCOPED_TRACE(e.name);
        EXPECT_EQ(alszamHatarido(conn, e.erkezes, e.elintIdo), e.hatarido);
    }
}

// A plain TEST under a suite name of its own, because the rule needs no database and googletest
// does not let TEST and TEST_P share a suite.
TEST(ElintezesReakcio, SettingOneSideOfAPairEmptiesTheOther)
{
    const auto s = [](const char *t) { return QString::fromUtf8(t); };
    struct Eset {
        const char *mezo;
        QVariant ertek;
        const char *uritendo;
    } esetek[] = {
        {"IAbeUgyFelID", 5, "IAbeJogiSzemelyID"},
        {"IAbeJogiSzemelyID", 3, "IAbeUgyFelID"},
        {"IAcimUgyfelID", 7, "IAcimJogiSzemelyID"},
        {"IAcimJogiSzemelyID", 2, "IAcimUgyfelID"},
        {"iabeugyfelid", 5, "IAbeJogiSzemelyID"}, // the list's own letter case
        // Emptying a side leaves the other alone.
        {"IAbeUgyFelID", 0, ""},
        {"IAcimJogiSzemelyID", QVariant(), ""},
        // Other fields are no pair.
        {"IACimzett", 4, ""},
        {"IAGyujtoEloado", 4, ""},
    };
    // The value decides as well as the field: 5 in the client field names the legal person field
    // to empty, while 0 or a null value names none.
    for (const Eset &e : esetek) {
        SCOPED_TRACE(std::string(e.mezo) + " = " + e.ertek.toString().toStdString());
        EXPECT_EQ(alszamParjaUritendo(s(e.mezo), e.ertek), s(e.uritendo));
    }
}

// The two documents of one case differ only in the IAElintezve date given to the second.
TEST_P(ElintezesReakcioTest, AHandlingCountsAsSavedOnlyOnceItsDateIsStored)
{
    const qint64 ugy = ugyMentve();
    const qint64 nyitott = iratMentve(ugy);
    const qint64 elintezett = iratMentve(ugy, {{str("IAElintezve"), QDate(2026, 3, 2)}});
    EXPECT_FALSE(alszamElintezesMentve(conn, nyitott));
    EXPECT_TRUE(alszamElintezesMentve(conn, elintezett));
    // A key without a document gives false too, not an error.
    EXPECT_FALSE(alszamElintezesMentve(conn, elintezett + 100));
}

KALVORA_DB_TEST_SUITE(ElintezesReakcioTest);
