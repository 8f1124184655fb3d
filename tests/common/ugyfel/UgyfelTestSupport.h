/*
 * Lets client register tests run the client window with an address page whose list a test can read
 * and change directly. The fixture's SetUp installs a factory that builds a TestCimOldal and notes
 * it in pages, so a test reaches the page the window was given. The page's load fills cimek from
 * SzeUgyfelCim, and writeBack replaces the client's stored rows with whatever cimek then holds.
 * The page and the fixture's helpers share the connection from conn(). TearDown puts back the
 * factory and the program type that SetUp saved.
 */
#pragma once
// The fixture of the client register tests: the register fixture with clients, settlements,
// citizenships and grants added by statement, and an address page that keeps its addresses in
// memory and writes them to SzeUgyfelCim in the client's transaction.

#include "tests/common/cim/CimTestSupport.h"
#include "tests/support/TestRows.h"

#include "common/ui/clients/Ugyfel.h"
#include "common/ui/clients/UgyfelCimOldal.h"
#include "platform/data/Dialect.h"

#include <QWidget>

namespace ugyfeltest {

// The address page of the tests: addresses as (type, primary) pairs.
class TestCimOldal : public UgyfelCimOldal {
public:
    struct Cim {
        int tipus = 1;
        bool elsodleges = false;
    };
    // writeBack gives telepules to each address it inserts, since a Cim carries no settlement of
    // its own.
    TestCimOldal(QSqlDatabase db, int telepules)
        : m_db(std::move(db)),
          m_telepules(telepules)
    {
    }
    QWidget *widget() override { return m_widget; }
    void load(int ugyfelId) override
    {
        // Cleared first, so loading a second client does not add to the first one's addresses.
        cimek.clear();
        loads << ugyfelId;
        QSqlQuery q(m_db);
        // Ordered by key, so positions in cimek follow the order in which the rows were added.
        q.prepare(QStringLiteral("SELECT CimTipusID, Elsodleges FROM SzeUgyfelCim WHERE UgyfelID = ? ORDER BY CimID"));
        q.addBindValue(ugyfelId);
        q.exec();
        while (q.next())
            cimek << Cim{q.value(0).toInt(), q.value(1).toInt() != 0};
    }
    bool editing() const override { return false; }
    bool postEditing() override { return true; }
    int cimSzam() override { return int(cimek.size()); }
    // Nothing holds the count to one: two entries flagged primary give 2.
    int elsodlegesSzam() override
    {
        int n = 0;
        for (const Cim &c : cimek)
            n += c.elsodleges ? 1 : 0;
        return n;
    }
    // Acts on exactly one address: a lone (1, false) becomes (1, true), while an empty list or two
    // non-primary addresses stay as they are.
    void egyetlenElsodleges() override
    {
        if (cimek.size() == 1)
            cimek[0].elsodleges = true;
    }
    void writeBack(int ugyfelId) override
    {
        // Thrown before the DELETE, so a forced failure leaves the stored addresses untouched by
        // this page. The code 5 is in both the text and the exception.
        if (failWriteBack)
            throw DatasetError(QStringLiteral("Hibás adatbázis művelet.\rHibaszám: %1.").arg(5), 5);
        QSqlQuery q(m_db);
        // Delete and reinsert, so an empty cimek leaves the client without addresses and kept ones
        // get new rows. No transaction is started here: undoing the delete after a failed insert
        // depends on the caller's.
        q.prepare(QStringLiteral("DELETE FROM SzeUgyfelCim WHERE UgyfelID = ?"));
        q.addBindValue(ugyfelId);
        if (!q.exec())
            throw DatasetError(q.lastError().text(), Dialect::of(m_db).errorCode(q.lastError()));
        for (const Cim &c : cimek) {
            q.prepare(QStringLiteral(
                "INSERT INTO SzeUgyfelCim (UgyfelID, CimTipusID, Elsodleges, TelepulesID) VALUES (?, ?, ?, ?)"));
            q.addBindValue(ugyfelId);
            q.addBindValue(c.tipus);
            q.addBindValue(c.elsodleges ? 1 : 0);
            q.addBindValue(m_telepules);
            if (!q.exec())
                throw DatasetError(q.lastError().text(), Dialect::of(m_db).errorCode(q.lastError()));
        }
    }
    void discard() override { ++discards; }

    QList<Cim> cimek;
    // Client ids in the order of the load calls, repeats included.
    QList<int> loads;
    int discards = 0;
    bool failWriteBack = false;

private:
    QSqlDatabase m_db;
    int m_telepules = 0;
    QWidget *m_widget = new QWidget; // the window's page takes it
};

class UgyfelTest : public cimtest::CimTest {
protected:
    void SetUp() override
    {
        CimTest::SetUp();
        // A skip or fatal failure in the base SetUp only ends that function, so it has to be
        // tested before the connection is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The address table of the address page, where that page is not linked.
        if (!conn().tables().contains(QStringLiteral("szeugyfelcim"), Qt::CaseInsensitive)
            && !conn().tables().contains(QStringLiteral("SzeUgyfelCim")))
            exec(QStringLiteral("CREATE TABLE SzeUgyfelCim (CimID %1, UgyfelID INTEGER NOT NULL, CimTipusID INTEGER,"
                                " Elsodleges INTEGER DEFAULT 0 NOT NULL, TelepulesID INTEGER, UtcaID INTEGER,"
                                " Hazszam VARCHAR(40), Helyrajziszam VARCHAR(30))")
                     .arg(Dialect::of(conn()).autoIncrementKey()));
        m_cimTelepules = addTelepules(QStringLiteral("Cimhely"), QStringLiteral("1000"), QVariant());
        // The lambda captures this fixture, so the factory must not stay installed after the test;
        // the returned one is kept for TearDown.
        m_previousGyar = TfrmUgyfel::setCimOldalGyar([this](TfrmUgyfel &) {
            auto *page = new TestCimOldal(conn(), m_cimTelepules);
            pages << page;
            return page;
        });
        m_savedType = programIdentity().ProgramType;
        // An existing row with JogID 22 is kept as it is, and the grants below then have a right
        // to refer to.
        exec(QStringLiteral("INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul) SELECT 22, 'Ügyfél', 1, 28672 "
                            "WHERE NOT EXISTS (SELECT 1 FROM AdmJog WHERE JogID = 22)"));
        for (int type : {13, 14, 15})
            grant(TDataModule1::AdminGroupID, 22, type);
    }
    void TearDown() override
    {
        TfrmUgyfel::setCimOldalGyar(m_previousGyar);
        programIdentity().ProgramType = m_savedType;
        CimTest::TearDown();
    }

    int addUgyfel(const QString &vez, const QString &uto, const QVariant &szulido = {}, const QString &anyja = {},
                  bool aktiv = true, const QString &tipus = QStringLiteral("J"), const QVariant &kepviselo = {})
    {
        return insertTestUgyfel(conn(), vez, uto, szulido, anyja, aktiv, tipus, kepviselo);
    }
    // Writes straight to the table, so a page that is already loaded sees the row only after
    // another load. Without a settlement the fixture's own is used, and without a street an
    // integer null is bound.
    void addCim(int ugyfel, int tipus, bool elsodleges, const QVariant &telepules = {}, const QVariant &utca = {})
    {
        exec(QStringLiteral("INSERT INTO SzeUgyfelCim (UgyfelID, CimTipusID, Elsodleges, TelepulesID, UtcaID)"
                            " VALUES (?, ?, ?, ?, ?)"),
             {ugyfel, tipus, elsodleges ? 1 : 0, telepules.isValid() ? telepules : QVariant(m_cimTelepules),
              utca.isValid() ? utca : QVariant(QMetaType::fromType<int>())});
    }
    int addAllampolgarsag(const QString &nev)
    {
        return insert(QStringLiteral("SzeAllampolgarsag"), {QStringLiteral("MEGNEVEZES")}, {nev}, QStringLiteral("ID"));
    }
    int count(const QString &sql, const QVariantList &binds = {}) { return value(sql, binds).toInt(); }

    QList<TestCimOldal *> pages;
    UgyfelCimOldalGyar m_previousGyar;
    int m_savedType = 0;
    int m_cimTelepules = 0;
};

} // namespace ugyfeltest
