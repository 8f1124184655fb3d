// A supplier's further accounts through the working table: loading, writing back inside the
// supplier's transaction, dropping, and the checks before an extra account is saved.

#include "tests/common/kodtablak/ReflistsTestSupport.h"

#include "invoicing/model/catalogue/SzallitoSzamlaszamok.h"
#include "platform/data/SqlRun.h"

using namespace admintest;
using namespace SzallitoSzamlaszamok;

// Tests follow the life of one working table: Letrehoz creates it, a move with Betolt fills it
// from the supplier's saved accounts, plain SQL stands in for the clerk's edits, Ment writes the
// content back and Befejez drops it. The move reports problems as a return code, 0 being success,
// so each call has to be checked. stored() and working() render both sides in the same
// "bank|account" form.
class SzallitoSzamlaszamokTest : public reflisttest::ReflistsTest {
protected:
    int addSzallito(const QString &nev, const QString &szamla)
    {
        exec(QStringLiteral("INSERT INTO SzlaSzallito (SzallitoNev, SzallitoTelepulesID, SzallitoAdoszam, "
                            "SzallitoSzamlaszam) VALUES (?, 1, '15000000-1-01', ?)"),
             {nev, szamla});
        // Relies on growing ids and on inserts made one at a time, so the highest id belongs to
        // the row above.
        return value(QStringLiteral("SELECT MAX(SzallitoID) FROM SzlaSzallito")).toInt();
    }
    void addSzamla(int szallito, const QString &bank, const QString &szamla)
    {
        exec(QStringLiteral("INSERT INTO SzlaSzallitoSzamlaszami (SzallitoID, SzallitoBank, Szamlaszam) "
                            "VALUES (?, ?, ?)"),
             {szallito, bank, szamla});
    }
    // Joins the first two columns of each row and ignores others, so a query passed here must
    // select at least two and give its own ORDER BY where order matters.
    QStringList rows(const QString &sql, const QVariantList &binds = {})
    {
        QStringList result;
        QSqlQuery q = runStatement(conn(), sql, binds);
        while (q.next())
            result << q.value(0).toString() + QLatin1Char('|') + q.value(1).toString();
        return result;
    }
    QStringList stored(int szallito)
    {
        return rows(QStringLiteral("SELECT SzallitoBank, Szamlaszam FROM SzlaSzallitoSzamlaszami WHERE SzallitoID = ? "
                                   "ORDER BY SzallitoSzamlaszamiID"),
                    {szallito});
    }
    QStringList working()
    {
        return rows(QStringLiteral("SELECT SzallitoBank, SzamlaSzam FROM %1 ORDER BY SzamlaszamID").arg(m_table));
    }

    // The name has to come from TablaNev: the move answers HibasTablaNev for a name of another
    // form, as the first test shows with SzlaSzallito.
    const QString m_table = TablaNev(42000001);
};

TEST_P(SzallitoSzamlaszamokTest, TheWorkingTableLoadsWritesBackAndIsDropped)
{
    const int a = addSzallito(QStringLiteral("Hivatal"), QStringLiteral("11773016-11111111-00000000"));
    const int b = addSzallito(QStringLiteral("Intézmény"), QStringLiteral("11773016-22222222"));
    addSzamla(a, QStringLiteral("OTP"), QStringLiteral("11773016-33333333"));
    addSzamla(b, QStringLiteral("K&H"), QStringLiteral("10400000-44444444"));
    Letrehoz(conn(), m_table);
    Letrehoz(conn(), m_table); // a second creation keeps the first

    ASSERT_EQ(SzlaSzallitoSzamlaszamaiMove(conn(), m_table, a, Betolt), 0);
    EXPECT_EQ(working(), QStringList{QStringLiteral("OTP|11773016-33333333")});
    // A new supplier leaves the table empty.
    ASSERT_EQ(SzlaSzallitoSzamlaszamaiMove(conn(), m_table, QVariant(), Betolt), 0);
    EXPECT_TRUE(working().isEmpty());

    ASSERT_EQ(SzlaSzallitoSzamlaszamaiMove(conn(), m_table, a, Betolt), 0);
    // No SzamlaszamID is given, so the database assigns it; the row gets a later id than the
    // loaded one and is written back after it.
    exec(QStringLiteral("INSERT INTO %1 (SzallitoBank, SzamlaSzam) VALUES ('MKB', '10300002-55555555')").arg(m_table));
    ASSERT_EQ(SzlaSzallitoSzamlaszamaiMove(conn(), m_table, a, Ment), 0);
    EXPECT_EQ(stored(a),
              (QStringList{QStringLiteral("OTP|11773016-33333333"), QStringLiteral("MKB|10300002-55555555")}));
    EXPECT_EQ(stored(b), QStringList{QStringLiteral("K&H|10400000-44444444")}) << "another supplier's stay";
    // Saving replaces the supplier's accounts with the working table's content and does not merge
    // the two. An emptied table therefore removes both accounts saved above.
    exec(QStringLiteral("DELETE FROM %1").arg(m_table));
    ASSERT_EQ(SzlaSzallitoSzamlaszamaiMove(conn(), m_table, a, Ment), 0);
    EXPECT_TRUE(stored(a).isEmpty());

    // Loading accepts a missing supplier, but saving does not, since the accounts would have no
    // owner. An unknown step number such as 7 and a foreign table name have codes of their own.
    EXPECT_EQ(SzlaSzallitoSzamlaszamaiMove(conn(), m_table, QVariant(), Ment), NincsSzallito);
    EXPECT_EQ(SzlaSzallitoSzamlaszamaiMove(conn(), m_table, a, 7), HibasAllapot);
    EXPECT_EQ(SzlaSzallitoSzamlaszamaiMove(conn(), QStringLiteral("SzlaSzallito"), a, Betolt), HibasTablaNev);
    // The call with SzlaSzallito as its table was refused before it touched anything: both
    // suppliers are still there.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM SzlaSzallito")).toInt(), 2);

    ASSERT_EQ(SzlaSzallitoSzamlaszamaiMove(conn(), m_table, a, Befejez), 0);
    // The table is gone after Befejez, so loading meets a database error, and it comes back as a
    // code and not as an exception.
    EXPECT_EQ(SzlaSzallitoSzamlaszamaiMove(conn(), m_table, a, Betolt), AdatbazisHiba);
}

TEST_P(SzallitoSzamlaszamokTest, AFailingSupplierSaveKeepsNeitherTheSupplierNorItsAccounts)
{
    const int a = addSzallito(QStringLiteral("Hivatal"), QStringLiteral("11773016-11111111"));
    addSzamla(a, QStringLiteral("OTP"), QStringLiteral("11773016-33333333"));
    Letrehoz(conn(), m_table);
    ASSERT_EQ(SzlaSzallitoSzamlaszamaiMove(conn(), m_table, a, Betolt), 0);
    exec(QStringLiteral("INSERT INTO %1 (SzallitoBank, SzamlaSzam) VALUES ('MKB', '10300002-55555555')").arg(m_table));
    // The move has to work inside a transaction opened by its caller. If it committed on its own,
    // the MKB account would survive the failure that follows.
    EXPECT_THROW(runInTransaction(conn(),
                                  [&] {
                                      runStatement(conn(),
                                                   QStringLiteral("UPDATE SzlaSzallito SET SzallitoNev = 'Új' "
                                                                  "WHERE SzallitoID = ?"),
                                                   {a});
                                      // A failure here leaves the lambda without an exception, so
                                      // the surrounding EXPECT_THROW fails too and the error
                                      // cannot go unnoticed.
                                      ASSERT_EQ(SzlaSzallitoSzamlaszamaiMove(conn(), m_table, a, Ment), 0);
                                      // The supplier's row is refused after the accounts went.
                                      runStatement(conn(),
                                                   QStringLiteral("UPDATE SzlaSzallito SET SzallitoNev = NULL "
                                                                  "WHERE SzallitoID = ?"),
                                                   {a});
                                  }),
                 DatasetError);
    // Ment had already written OTP and MKB successfully; the rollback brings back the state with
    // OTP alone, and the name is again neither 'Új' nor NULL.
    EXPECT_EQ(stored(a), QStringList{QStringLiteral("OTP|11773016-33333333")});
    EXPECT_EQ(value(QStringLiteral("SELECT SzallitoNev FROM SzlaSzallito WHERE SzallitoID = ?"), {a}).toString(),
              QStringLiteral("Hivatal"));
}

TEST_P(SzallitoSzamlaszamokTest, AnExtraAccountIsComparedCleanedWithThePrimaryAndTheOtherRows)
{
    Letrehoz(conn(), m_table);
    exec(QStringLiteral("INSERT INTO %1 (SzallitoBank, SzamlaSzam) VALUES ('OTP', '11773016-33333333')").arg(m_table));
    // The id of the stored row, passed below as the row to leave out of the comparison, as when
    // that row itself is being modified.
    const qint64 otp = value(QStringLiteral("SELECT MAX(SzamlaszamID) FROM %1").arg(m_table)).toLongLong();
    const QString primary = QStringLiteral("11773016-11111111-00000000");
    const QString elsodleges = QStringLiteral("Ez a számlaszám már szerepel, mint elsődleges számlaszám!");
    const QString tablaban = QStringLiteral("Ez a számlaszám már szerepel a táblázatban!");
    // kihagyott is the working row to skip, null for a new account; an empty hiba means that the
    // account is accepted.
    struct Case {
        const char *szam;
        QVariant kihagyott;
        QString hiba;
    };
    // Numbers are compared without separators: "11773016 3333 3333" and the stored
    // "11773016-33333333" both give 1177301633333333. The third case passes otp and still expects
    // the primary account's message, because leaving out a row does not lift the check against the
    // primary.
    const Case cases[] = {
        {"11773016 11111111 00000000", {}, elsodleges},
        {"11773016-11111111-00000000", {}, elsodleges},
        {"1177301611111111\t00000000", otp, elsodleges},
        {"11773016-33333333", {}, tablaban},
        {"11773016 3333 3333", {}, tablaban},
        // The row being modified is not its own duplicate.
        {"11773016-33333333", otp, QString()},
        {"11773016-44444444", {}, QString()},
    };
    for (const Case &c : cases) {
        // Adds the number to any failure message, as all cases share one assertion.
        SCOPED_TRACE(c.szam);
        EXPECT_EQ(TovabbiSzamlaHiba(conn(), m_table, QString::fromUtf8(c.szam), primary, c.kihagyott), c.hiba);
    }
    // Covers spaces at both ends, a hyphen and a no-break space, which can come in with pasted
    // text.
    EXPECT_EQ(Tisztitott(QStringLiteral(" 1177-3016\u00a011 ")), QStringLiteral("1177301611"));
    EXPECT_TRUE(IsTablaNev(m_table));
    // A table name cannot be bound as a parameter and is put into the SQL text, so a valid name
    // followed by anything else must be rejected as a whole.
    EXPECT_FALSE(IsTablaNev(m_table + QStringLiteral("; DROP TABLE SzlaSzallito")));
}

KALVORA_DB_TEST_SUITE(SzallitoSzamlaszamokTest);
