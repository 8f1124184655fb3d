// Registration numbers once printed stay as they were and are never given again, on both
// engines: a deleted book renumbers no other book and leaves a gap in its year; and a seeded
// random day of two workstations registering, lifting, deleting and changing what may still
// change keeps every printed number and never prints one twice in a year.

#include "registry/model/numbering/IktKonyvSavService.h"
#include "registry/model/numbering/IktSzamozas.h"
#include "platform/data/ConnectionString.h"
#include "tests/iktato/IktatoTestDb.h"

#include <QHash>
#include <random>

class MaradandoSzamokTest : public IktatoDbTest {
protected:
    // A year record whose numbers name the book's place and code.
    void ujEv(int ev, const QString &maszk, const QString &egyedi)
    {
        if (one(str("SELECT COUNT(*) FROM IktIratkezelesTipus")).toInt() == 0)
            runTestSql(conn, str("INSERT INTO IktIratkezelesTipus (Azonosito, Megnevezes, Iktatoszammaszk) "
                                 "VALUES ('A', 'Alap', '<Foszam>-<alszam>/<ev>')"));
        runTestSql(conn,
                   str("INSERT INTO IktEvek (IKtEv, Alszamkezdosorszama, Irattaritetelszammaszk, Erkeztetoszammaszk, "
                       "Erkeztetosorszammaszk, Erkkonyvazmaszk, Iratkezeles, Iktatoszammaszk, KimenoIratAzonmaszk, "
                       "egyedi_azonosito) VALUES (?, 1, 'i', 'e', 'es', 'ek', (SELECT MIN(ID) FROM "
                       "IktIratkezelesTipus), ?, 'k', ?)"),
                   {ev, maszk, egyedi});
    }
    // A book of the year, as the books window makes it (its place number is the database's).
    qint64 ujKonyv(int ev, const QString &kod, QSqlDatabase &kap)
    {
        runTestSql(kap, str("INSERT INTO IktIktatoKonyv (IKNev, IKKod, IKEv, SzervID, IKGyujtoFelsoHatar) "
                           "VALUES ('Könyv', ?, ?, ?, 50)"),
                   {kod, ev, szerv});
        QSqlQuery q = runTestSql(kap, str("SELECT MAX(IktatoKonyvID) FROM IktIktatoKonyv"));
        return q.next() ? q.value(0).toLongLong() : 0;
    }
    static QString szoveg(QSqlDatabase &kap, const QString &sql, qint64 id)
    {
        QSqlQuery q = runTestSql(kap, sql, {id});
        return q.next() ? q.value(0).toString() : QString();
    }
    static QString nyomtatott(QSqlDatabase &kap, qint64 irat)
    {
        return szoveg(kap, str("SELECT IKTiktatoszam_osszerak(?)"), irat);
    }
    qint64 sorszam(qint64 konyvID)
    {
        return one(str("SELECT IKSorszam FROM IktIktatoKonyv WHERE IktatoKonyvID = ?"), {konyvID}).toLongLong();
    }
};

TEST_P(MaradandoSzamokTest, DeletingAnEmptyBookRenumbersNoBookAndItsPlaceIsNeverGivenAgain)
{
    ujEv(2026, str("<iktatohely>-<iktatokonyvsorszam>/<Foszam>-<alszam>/<ev>/<egyediazonosito>"),
         str("<iktatokonyvsorszam>"));
    const qint64 ures = ujKonyv(2026, str("B"), conn);
    const qint64 harmadik = ujKonyv(2026, str("C"), conn);
    EXPECT_EQ(sorszam(konyv), 1);
    EXPECT_EQ(sorszam(ures), 2);
    EXPECT_EQ(sorszam(harmadik), 3);
    const qint64 sav = ujSav(str("C sáv"), 51, QVariant(), harmadik);
    const qint64 ugyC = IktSzamozas(conn).insertCase(2026, sav, ugy()).id;
    const qint64 iratC = IktSzamozas(conn).insertDocument(ugyC, irat()).id;
    const qint64 iratPH = IktSzamozas(conn).insertDocument(IktSzamozas(conn).insertCase(2026, sav1, ugy()).id,
                                                           irat()).id;
    EXPECT_EQ(nyomtatott(conn, iratC), str("C-3/51-1/2026/3"));
    EXPECT_EQ(nyomtatott(conn, iratPH), str("PH-1/301-1/2026/1"));

    EXPECT_EQ(IktKonyvSavService(conn).KonyvTorles(ures), QString());
    EXPECT_EQ(nyomtatott(conn, iratC), str("C-3/51-1/2026/3"));
    EXPECT_EQ(nyomtatott(conn, iratPH), str("PH-1/301-1/2026/1"));

    // The next book goes past the gap; the year's counter says so.
    const qint64 negyedik = ujKonyv(2026, str("D"), conn);
    EXPECT_EQ(sorszam(negyedik), 4);
    EXPECT_EQ(one(str("SELECT Iktatokonyvsorszam FROM IktEvek WHERE IKtEv = 2026")).toInt(), 5);
    // So does a book after the year's last one was deleted.
    EXPECT_EQ(IktKonyvSavService(conn).KonyvTorles(negyedik), QString());
    EXPECT_EQ(sorszam(ujKonyv(2026, str("E"), conn)), 5);
    // Another year counts on its own.
    EXPECT_EQ(sorszam(ujKonyv(2027, str("C"), conn)), 1);
}

// The registry's operations, each from one of two connections, in an order a seeded generator
// picks. What may still change changes only while nothing was printed with it: a year's masks
// while the year has no case, a book's code while the book has none.
TEST_P(MaradandoSzamokTest, NumbersOnceGivenStayAndNeverRepeatWhateverTwoWorkstationsDo)
{
    const QStringList maszkok = {
        str("<iktatohely>-<iktatokonyvsorszam>/<Foszam>-<alszam>/<ev>/<egyediazonosito>"),
        str("<iktatokonyvsorszam>/<Foszam>-<alszam>/<ev>"),
        str("<Foszam>-<alszam>/<ev>/<iktatokonyvsorszam>.<egyediazonosito>"),
    };
    const QStringList egyediek = {str("<iktatokonyvsorszam>"), str("<Rovid_megnevezes>"),
                                  str("E<iktatokonyvsorszam>")};
    const QList<int> evek = {2026, 2027, 2028};
    for (int ev : evek)
        ujEv(ev, maszkok.value(0), egyediek.value(0));

    const QString masikNev = str("maradando_masik");
    QString hiba;
    ASSERT_TRUE(ConnectionString::parse(db->connectionString()).open(masikNev, &hiba)) << hiba.toStdString();
    struct Lezaras {
        QString nev;
        ~Lezaras()
        {
            QSqlDatabase::database(nev, false).close();
            QSqlDatabase::removeDatabase(nev);
        }
    } lezaras{masikNev};
    QSqlDatabase masik = QSqlDatabase::database(masikNev, false);

    struct Konyv {
        qint64 id;
        int ev;
        QList<qint64> savok;
        bool vanUgy = false;
    };
    struct Ugy {
        qint64 id;
        int konyv; // index into konyvek
        bool gyujto;
    };
    struct Irat {
        qint64 id;
        int ugy; // index into ugyek
    };
    QList<Konyv> konyvek = {{konyv, 2026, {sav1, sav2}}};
    for (int ev : {2027, 2028}) {
        const qint64 id = ujKonyv(ev, str("K"), conn);
        konyvek << Konyv{id, ev, {ujSav(str("Sáv"), 51, QVariant(), id)}};
    }
    QList<Ugy> ugyek;
    QList<Irat> iratok;
    QHash<qint64, QString> iratSzama; // document -> its printed number
    QHash<qint64, QString> ugySzama; // case -> its printed number
    QHash<QString, qint64> kiadott; // "year|printed number" -> the document first given it

    auto evKulcs = [&](int ugyIndex, const QString &szam) {
        return QString::number(konyvek[ugyek[ugyIndex].konyv].ev) + QLatin1Char('|') + szam;
    };
    // A printed number given to a document: never one given before in its year.
    auto kiad = [&](QSqlDatabase &kap, int iratIndex) {
        const Irat &i = iratok[iratIndex];
        const QString szam = nyomtatott(kap, i.id);
        ASSERT_FALSE(szam.isEmpty());
        const QString kulcs = evKulcs(i.ugy, szam);
        ASSERT_FALSE(kiadott.contains(kulcs) && kiadott.value(kulcs) != i.id) << "printed twice: "
                                                                              << kulcs.toStdString();
        kiadott.insert(kulcs, i.id);
        iratSzama.insert(i.id, szam);
    };
    auto ujUgy = [&](QSqlDatabase &kap, int konyvIndex, qint64 id, bool gyujto) {
        ugyek << Ugy{id, konyvIndex, gyujto};
        konyvek[konyvIndex].vanUgy = true;
        ugySzama.insert(id, szoveg(kap, str("SELECT iktatoFoszam_osszerak(?)"), id));
    };
    auto ujIrat = [&](QSqlDatabase &kap, int ugyIndex) {
        const IktSzamozasEredmeny e = IktSzamozas(kap).insertDocument(ugyek[ugyIndex].id, irat());
        ASSERT_TRUE(e.ok()) << e.message.toStdString();
        iratok << Irat{e.id, ugyIndex};
        kiad(kap, int(iratok.size()) - 1);
    };

    enum Muvelet { UjUgy, UjIrat, UjGyujto, GyujtoIrat, Atvezetes, Torles, KonyvTorles, UjKonyv, Maszk, Kod, Db };
    int vegrehajtva[Db] = {};
    std::mt19937 rnd(119);
    auto veletlen = [&](qsizetype n) { return int(std::uniform_int_distribution<qsizetype>(0, n - 1)(rnd)); };
    const int muveletek = 500;
    for (int lepes = 0; lepes < muveletek && !HasFatalFailure(); ++lepes) {
        QSqlDatabase &kap = veletlen(2) == 0 ? conn : masik;
        SCOPED_TRACE(lepes);
        const int muvelet = veletlen(Db);
        switch (muvelet) {
        case UjUgy: {
            const int k = veletlen(konyvek.size());
            if (konyvek[k].savok.isEmpty())
                break;
            const IktSzamozasEredmeny e = IktSzamozas(kap).insertCase(
                konyvek[k].ev, konyvek[k].savok[veletlen(konyvek[k].savok.size())], ugy());
            if (!e.ok())
                break; // a full band
            ujUgy(kap, k, e.id, false);
            ujIrat(kap, int(ugyek.size()) - 1);
            ++vegrehajtva[UjUgy];
            break;
        }
        case UjIrat:
        case GyujtoIrat: {
            // Any case, or a collective only.
            const bool csakGyujto = muvelet == GyujtoIrat;
            QList<int> jelolt;
            for (int u = 0; u < ugyek.size(); ++u)
                if (!csakGyujto || ugyek[u].gyujto)
                    jelolt << u;
            if (jelolt.isEmpty())
                break;
            ujIrat(kap, jelolt[veletlen(jelolt.size())]);
            ++vegrehajtva[csakGyujto ? GyujtoIrat : UjIrat];
            break;
        }
        case UjGyujto: {
            const int k = veletlen(konyvek.size());
            const IktSzamozasEredmeny e = IktSzamozas(kap).insertCollective(konyvek[k].ev, konyvek[k].id, ugy());
            if (!e.ok())
                break;
            ujUgy(kap, k, e.id, true);
            ujIrat(kap, int(ugyek.size()) - 1);
            ++vegrehajtva[UjGyujto];
            break;
        }
        case Atvezetes: {
            QList<int> jelolt;
            for (int i = 0; i < iratok.size(); ++i)
                if (ugyek[iratok[i].ugy].gyujto)
                    jelolt << i;
            if (jelolt.isEmpty())
                break;
            const int i = jelolt[veletlen(jelolt.size())];
            const IktSzamozasEredmeny e = IktSzamozas(kap).liftDocument(iratok[i].id, 0, 0, -1000);
            if (!e.ok())
                break; // no band with room
            // The document is document 1 of a new case: a new number, its old one retired.
            ujUgy(kap, ugyek[iratok[i].ugy].konyv, e.id, false);
            iratok[i].ugy = int(ugyek.size()) - 1;
            kiad(kap, i);
            ++vegrehajtva[Atvezetes];
            break;
        }
        case Torles: {
            if (iratok.isEmpty())
                break;
            runTestSql(kap, str("UPDATE IktAlszam SET Aktiv = 0, IktAlszamAllapotID = 7 WHERE IktAlszamID = ?"),
                       {iratok[veletlen(iratok.size())].id});
            ++vegrehajtva[Torles];
            break;
        }
        case KonyvTorles: {
            QList<int> jelolt;
            for (int k = 0; k < konyvek.size(); ++k)
                if (!konyvek[k].vanUgy)
                    jelolt << k;
            if (jelolt.isEmpty())
                break;
            const int k = jelolt[veletlen(jelolt.size())];
            const IktKonyvSavService s(kap);
            for (qint64 sav : std::as_const(konyvek[k].savok))
                ASSERT_EQ(s.SavTorles(sav), QString());
            ASSERT_EQ(s.KonyvTorles(konyvek[k].id), QString());
            konyvek.removeAt(k);
            for (Ugy &u : ugyek)
                if (u.konyv > k)
                    --u.konyv;
            ++vegrehajtva[KonyvTorles];
            break;
        }
        case UjKonyv: {
            const int ev = evek[veletlen(evek.size())];
            const qint64 id = ujKonyv(ev, str("K%1").arg(veletlen(3)), kap);
            QList<qint64> savok;
            if (veletlen(2) == 0) {
                runTestSql(kap,
                           str("INSERT INTO IktSavok (SavMegnev, SavIktatoKonyv, SavAlsohatar, SavKovetkezo, "
                               "SavKellFelsohatar, SzervEgysegID) VALUES ('Sáv', ?, 51, 51, 0, ?)"),
                           {id, szerv});
                savok << one(str("SELECT MAX(SavID) FROM IktSavok")).toLongLong();
            }
            konyvek << Konyv{id, ev, savok};
            ++vegrehajtva[UjKonyv];
            break;
        }
        case Maszk: {
            const int ev = evek[veletlen(evek.size())];
            QSqlQuery q = runTestSql(kap, str("SELECT COUNT(*) FROM IktFoszam WHERE IFEv = ?"), {ev});
            if (!q.next() || q.value(0).toInt() > 0)
                break; // the year has cases: its masks are fixed
            runTestSql(kap, str("UPDATE IktEvek SET Iktatoszammaszk = ?, egyedi_azonosito = ? WHERE IKtEv = ?"),
                       {maszkok[veletlen(maszkok.size())], egyediek[veletlen(egyediek.size())], ev});
            ++vegrehajtva[Maszk];
            break;
        }
        case Kod: {
            const int k = veletlen(konyvek.size());
            if (konyvek[k].vanUgy)
                break; // a book with cases keeps its code
            runTestSql(kap, str("UPDATE IktIktatoKonyv SET IKKod = ? WHERE IktatoKonyvID = ?"),
                       {str("Z%1").arg(lepes % 7), konyvek[k].id});
            ++vegrehajtva[Kod];
            break;
        }
        default: break;
        }
    }
    for (int m = 0; m < Db; ++m)
        EXPECT_GT(vegrehajtva[m], 0) << "operation " << m << " never ran";

    // Afterwards, read by either connection: every printed number as it was printed, and no
    // two documents of a year alike.
    for (QSqlDatabase *kap : {&conn, &masik}) {
        QHash<QString, qint64> evSzamai;
        for (const Irat &i : std::as_const(iratok)) {
            const QString szam = nyomtatott(*kap, i.id);
            EXPECT_EQ(szam, iratSzama.value(i.id)) << "document " << i.id;
            const QString kulcs = evKulcs(i.ugy, szam);
            EXPECT_FALSE(evSzamai.contains(kulcs)) << kulcs.toStdString();
            evSzamai.insert(kulcs, i.id);
        }
        for (const Ugy &u : std::as_const(ugyek))
            EXPECT_EQ(szoveg(*kap, str("SELECT iktatoFoszam_osszerak(?)"), u.id), ugySzama.value(u.id));
    }
}

KALVORA_DB_TEST_SUITE(MaradandoSzamokTest);
