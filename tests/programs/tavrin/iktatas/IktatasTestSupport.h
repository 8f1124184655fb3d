/*
 * Seeds a registration database for the tests and gives them short ways to save through the
 * registration service and to read back what was stored. SetUp fills the tables and keeps the new
 * keys in the fields; ujUgy, foszam and irat build save requests from those keys, and ugyMentve
 * and iratMentve send them through a service made by service(). The read helpers query the tables
 * directly, so a test compares stored values with the service's own answer. SetUp has to finish
 * first, since the builders use its keys.
 */
#pragma once
// A registry database of each engine with the program's data module on it (the deadline
// look-ups ask it): a 2026 book with the band 251-260, a client, archive items with their
// codes, and the registration service on the test's connection.

#include "registry/model/registration/IktatasService.h"
#include "tests/programs/tavrin/base/IktTestSupport.h"
#include "tests/support/TestText.h"

class IktatasDbTest : public IktDataModuleTest {
protected:
    void SetUp() override
    {
        IktDataModuleTest::SetUp();
        // A skip or fatal failure in the base only returns from the base, so without this check
        // the seeding would go on without a usable database.
        if (IsSkipped() || HasFatalFailure())
            return;
        addYear(2026);
        sav = addBookWithBand(2026, str("PH"), 251, &konyv);
        // The band then holds ten numbers, 251 to 260 inclusive.
        runTestSql(conn, str("UPDATE IktSavok SET SavFelsohatar = 260, SavKellFelsohatar = 1 WHERE SavID = ?"), {sav});
        runTestSql(conn, str("INSERT INTO SzeUgyfel (UgyfelNev) VALUES ('Kiss Anna')"));
        ugyfel = lastId(str("SzeUgyfel"), str("UgyfelID"));
        elint = elintIdo();
        // No disposal years and a transfer day of 30 without a month: MegorzesTest expects such an
        // item to be due 30 days after placement, moved off a weekend.
        tetel = addTetel(0, 1, true, 0, 30);
    }

    IktatasService service(const QSqlDatabase &kapcsolat = QSqlDatabase()) const
    {
        return IktatasService(kapcsolat.isValid() ? kapcsolat : conn, str("Főszámos iktatás"), -1000,
                              programIdentity().ProgramType);
    }

    // An archive item of 2026 with a disposal code of selejtev years and a transfer code of
    // ltev years, month and day.
    int addTetel(int selejtev, int ltev, bool kozponti, int honap, int nap)
    {
        // The counter keeps the codes distinct: the first call gives disposal code 1, transfer
        // code B and item T1.
        ++kodok;
        runTestSql(conn, str("INSERT INTO IKTkselejtido (kod, Megnevezes, ev, honap, nap) VALUES (?, 'S', ?, 0, 0)"),
                   {QString::number(kodok), selejtev});
        const int selejt = lastId(str("IKTkselejtido"), str("ID"));
        runTestSql(conn, str("INSERT INTO IKTkLevido (kod, ev, honap, nap) VALUES (?, ?, ?, ?)"),
                   {QString(QChar(u'A' + kodok)), ltev, honap, nap});
        const int lt = lastId(str("IKTkLevido"), str("ID"));
        runTestSql(conn,
                   str("INSERT INTO IktIrattariJel (Kod, Megnevezes, ev, Bmjel, selejtid, LtID) "
                       "VALUES (?, 'Tétel', 2026, ?, ?, ?)"),
                   {str("T%1").arg(kodok), kozponti ? 1 : 0, selejt, lt});
        return lastId(str("IktIrattariJel"), str("ID"));
    }

    QVariantMap ujUgy(const QString &targy = str("Építési engedély")) const
    {
        return {{str("IFTargy"), targy}, {str("IFIrattariJel"), tetel}, {str("kozosID"), ugyfel}};
    }

    FoszamMentes foszam(const QVariantMap &mezok, qint64 id = 0) const
    {
        FoszamMentes f;
        f.id = id;
        f.ev = 2026;
        f.savID = sav;
        f.mezok = mezok;
        return f;
    }

    // A new case saved; its key.
    qint64 ugyMentve(const QVariantMap &mezok = {})
    {
        QVariantMap m = ujUgy();
        // Insert replaces an equal key, so a handed IFTargy changes the subject and leaves the
        // item and client of ujUgy in place.
        for (auto it = mezok.cbegin(); it != mezok.cend(); ++it)
            m.insert(it.key(), it.value());
        const IktatasEredmeny e = service().mentFoszam(foszam(m));
        // ASSERT_TRUE needs a void function, so a failed save is only recorded here and the id is
        // still returned.
        EXPECT_TRUE(e.ok) << e.uzenet.toStdString();
        return e.id;
    }

    AlszamMentes irat(qint64 foszamID, const QVariantMap &mezok = {}, qint64 id = 0)
    {
        AlszamMentes a;
        a.id = id;
        a.foszamID = foszamID;
        // Only a new document gets defaults; a change of a saved one carries just the fields
        // handed in.
        if (id == 0)
            a.mezok = {{str("IATargy"), str("Kérelem")},
                       {str("IranyID"), one(str("SELECT MIN(ID) FROM IratIranya"))},
                       {str("IAElintIdo"), elint},
                       {str("IABeerkezesideje"), QDate(2026, 3, 2)}};
        for (auto it = mezok.cbegin(); it != mezok.cend(); ++it)
            a.mezok.insert(it.key(), it.value());
        return a;
    }

    qint64 iratMentve(qint64 foszamID, const QVariantMap &mezok = {})
    {
        const IktatasEredmeny e = service().mentAlszam(irat(foszamID, mezok));
        EXPECT_TRUE(e.ok) << e.uzenet.toStdString();
        return e.id;
    }

    QVariant ertek(const QString &tabla, const QString &oszlop, const QString &kulcs, qint64 id)
    {
        // Table and column names cannot be bound as parameters, so they are put into the text,
        // while the id is bound.
        return one(str("SELECT %1 FROM %2 WHERE %3 = ?").arg(oszlop, tabla, kulcs), {id});
    }
    QVariant ugyErtek(qint64 id, const QString &oszlop)
    {
        return ertek(str("IktFoszam"), oszlop, str("IktFoszamID"), id);
    }
    QVariant iratErtek(qint64 id, const QString &oszlop)
    {
        return ertek(str("IktAlszam"), oszlop, str("IktAlszamID"), id);
    }
    QDate ugyDatum(qint64 id, const QString &oszlop) { return datumOf(ugyErtek(id, oszlop)); }
    QDate iratDatum(qint64 id, const QString &oszlop) { return datumOf(iratErtek(id, oszlop)); }
    // NULL becomes an invalid QDate, so a test can expect QDate() for an unset date.
    QDate datumOf(const QVariant &v) const { return v.isNull() ? QDate() : dialect().dateFromSql(v); }

    qint64 kovetkezo() { return one(str("SELECT SavKovetkezo FROM IktSavok WHERE SavID = ?"), {sav}).toLongLong(); }
    int naploSorok() { return one(str("SELECT COUNT(*) FROM AdmLog")).toInt(); }
    QString utolsoNaplo() { return one(str("SELECT EventStr FROM AdmLog ORDER BY LogID DESC")).toString(); }

    int konyv = 0;
    int sav = 0;
    int ugyfel = 0;
    int elint = 0;
    int tetel = 0;
    // SetUp leaves this at 1, so the first item a test adds is T2.
    int kodok = 0;
};
