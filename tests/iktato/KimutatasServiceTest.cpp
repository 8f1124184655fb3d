// The registry listings without the window: each window's snapshot of its own year, the books,
// bands, officers and units a user may list, the book chosen among the year's books and the
// latest disposal and archive-transfer years.

#include "registry/model/listings/KimutatasService.h"
#include "common/model/base/SessionToken.h"
#include "platform/data/Dataset.h"
#include "tests/iktato/IktatoTestDb.h"

using Kimutatas::KimutatasService;

// Fills the registry's own tables, not the snapshot, with two years of cases; the service then
// copies them. In 2026 there are case 301 with two documents and case 302 with none, in 2025 case
// 1 with one document.
class KimutatasServiceTest : public IktatoDbTest {
protected:
    void SetUp() override
    {
        IktatoDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        konyv2025 = beszur(str("INSERT INTO IktIktatoKonyv (IKNev, IKEv, SzervID) VALUES ('Tavalyi', 2025, ?)"),
                           str("IktatoKonyvID"), {szerv});
        // The book is passed on, so this band stays out of the 2026 book and the band list tested
        // below holds just two names.
        const qint64 sav2025 = ujSav(str("Régi"), 1, QVariant(), konyv2025);
        const qint64 u1 = ugyiratot(2026, konyv, sav1, 301, str("Idei első"));
        ugyiratot(2026, konyv, sav1, 302, str("Idei második"));
        const qint64 u3 = ugyiratot(2025, konyv2025, sav2025, 1, str("Tavalyi"));
        iratot(u1, 1);
        iratot(u1, 2);
        iratot(u3, 1);
    }

    qint64 ugyiratot(int ev, qint64 k, qint64 s, int foszam, const QString &targy)
    {
        return beszur(str("INSERT INTO IktFoszam (IFFoszam, IFEv, IFIktatoKonyvID, IFSavID, IFSzervEgysegID, IFTargy) "
                          "VALUES (?, ?, ?, ?, ?, ?)"),
                      str("IktFoszamID"), {foszam, ev, k, s, szerv, targy});
    }

    void iratot(qint64 foszam, int alszam)
    {
        // The key is the highest so far plus one, and 1 on an empty table.
        const int id = one(str("SELECT COALESCE(MAX(IktAlszamID), 0) + 1 FROM IktAlszam")).toInt();
        runTestSql(conn,
                   str("INSERT INTO IktAlszam (IktAlszamID, IktFoszamID, IAAlszam, IATargy, IranyID, IAElintIdo) "
                       "VALUES (?, ?, ?, 'Kérelem', ?, ?)"),
                   {id, foszam, alszam, irany, elintIdo});
    }

    // The main numbers and documents of a window's snapshot, by year.
    QString pillanatkep(qint64 munkamenet)
    {
        QStringList sorok;
        // Documents are matched by window and by case id, because several windows may hold a copy
        // of the same case. A row reads as year, subject and number of documents, for example
        // "2026 Idei első 2".
        QSqlQuery q = runStatement(conn,
                                   str("SELECT F.IFEv, F.IFTargy, (SELECT COUNT(*) FROM IkTAlszamkimutatas A "
                                       "WHERE A.Munkamenet = F.Munkamenet AND A.AlszamIktFoszamID = F.IktFoszamID) "
                                       "FROM IkTfoszamkimutatas F WHERE F.Munkamenet = ? ORDER BY F.IFTargy"),
                                   {munkamenet});
        while (q.next())
            sorok << str("%1 %2 %3").arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString());
        return sorok.join(str("; "));
    }

    qint64 konyv2025 = 0;
};

TEST_P(KimutatasServiceTest, EachWindowListsItsOwnYear)
{
    const qint64 egyik = 11 * SessionToken::WindowFactor + 1;
    const qint64 masik = 12 * SessionToken::WindowFactor + 1;
    const KimutatasService svc(conn);
    QStringList lepesek;
    // The callback receives a text for each step: the two deletes come first, then cases, then
    // documents. The texts are compared exactly, double spaces included.
    svc.Feltoltes(egyik, 2026, [&](const QString &s) { lepesek << s; });
    // The second window is filled with another year while the first one's rows exist, and the
    // callback may be left out.
    svc.Feltoltes(masik, 2025);
    EXPECT_EQ(lepesek, (QStringList{str("A leválogatott  főszámos átmeneti tárak törlése  .."),
                                    str("A leválogatott  alszámos átmeneti tárak törlése  .."),
                                    str("Főszámok átmeneti tárban történő leválogatás .."),
                                    str("Alszámok átmeneti tárban történő leválogatás ..")}));
    EXPECT_EQ(pillanatkep(egyik), str("2026 Idei első 2; 2026 Idei második 0"));
    EXPECT_EQ(pillanatkep(masik), str("2025 Tavalyi 1"));

    // A refill (a year change) replaces only the window's own rows.
    svc.Feltoltes(egyik, 2025);
    EXPECT_EQ(pillanatkep(egyik), str("2025 Tavalyi 1"));
    // Going back to 2026 must give exactly the first result again; rows left over from 2025 or
    // doubled ones would show in the string.
    svc.Feltoltes(egyik, 2026);
    EXPECT_EQ(pillanatkep(egyik), str("2026 Idei első 2; 2026 Idei második 0"));
    EXPECT_EQ(pillanatkep(masik), str("2025 Tavalyi 1"));

    // Closing one window leaves the other's rows.
    svc.Torles(egyik);
    // Joining an empty list gives an empty string, which equals QString(), so this says that no
    // row of the window is left.
    EXPECT_EQ(pillanatkep(egyik), QString());
    EXPECT_EQ(pillanatkep(masik), str("2025 Tavalyi 1"));
}

TEST_P(KimutatasServiceTest, AFailedRefillKeepsTheSnapshot)
{
    const qint64 ablak = 13 * SessionToken::WindowFactor + 1;
    const KimutatasService svc(conn);
    svc.Feltoltes(ablak, 2026);
    // A step that fails after the deletes: nothing of the refill stays.
    EXPECT_THROW(svc.Feltoltes(ablak, 2025,
                               [](const QString &s) {
                                   // Only the last of the four texts begins with this word, so the
                                   // exception comes when both deletes and the copying of cases
                                   // have already been announced.
                                   if (s.startsWith(str("Alszámok")))
                                       throw DatasetError(str("megszakítva"));
                               }),
                 DatasetError);
    // The old rows of 2026 must be back in full, with their document counts. That holds only if
    // the deletes and the fills are undone together, so they have to stay in one transaction.
    EXPECT_EQ(pillanatkep(ablak), str("2026 Idei első 2; 2026 Idei második 0"));
}

TEST_P(KimutatasServiceTest, TheUsersUnitsLimitThePickListsWithoutTheRight)
{
    const qint64 ado = beszur(str("INSERT INTO IktSzervEgyseg (SzervNev) VALUES ('Adó')"), str("SzervID"));
    const qint64 adoKonyv = beszur(str("INSERT INTO IktIktatoKonyv (IKNev, IKEv, SzervID) VALUES ('Adóügyek', 2026, ?)"),
                                   str("IktatoKonyvID"), {ado});
    // An inactive book in the user's own unit: it must be missing from both book lists below,
    // whatever the right.
    runTestSql(conn, str("INSERT INTO IktIktatoKonyv (IKNev, IKEv, SzervID, Aktiv) VALUES ('Lezárt', 2026, ?, 0)"),
               {ado});
    const int user = int(beszur(str("INSERT INTO AdmUser (FelhNev, Jelszo, TeljesNev, CsoportID, Ervenyesseg) "
                                    "VALUES ('ado', 'x', 'Adó', 3, ?)"),
                                str("UserID"), {QDateTime(QDate(2030, 1, 1), QTime(0, 0))}));
    const qint64 adoDolgozo = beszur(str("INSERT INTO Dolgozo (DolgozoNev, TipusID) VALUES ('Adó Ádám', 1)"),
                                     str("DolgozoID"));
    const qint64 masDolgozo = beszur(str("INSERT INTO Dolgozo (DolgozoNev, TipusID) VALUES ('Hivatali Hugó', 1)"),
                                     str("DolgozoID"));
    runTestSql(conn, str("INSERT INTO IktSzervDolgozo (SzervID, DolgozoID, UserID) VALUES (?, ?, ?)"),
               {ado, adoDolgozo, user});
    // This officer belongs to the other unit and has no user, so he is listed only when the units
    // do not limit the list.
    runTestSql(conn, str("INSERT INTO IktSzervDolgozo (SzervID, DolgozoID) VALUES (?, ?)"), {szerv, masDolgozo});
    // The band moves to the user's unit while its book stays in the other one. Finding it under
    // the limit shows that the band's own unit decides, not the book's.
    runTestSql(conn, str("UPDATE IktSavok SET SzervEgysegID = ? WHERE SavID = ?"), {ado, sav2});

    // The user and the right are bound for every list; tobbi brings what only some need, the year
    // for books and the book for bands.
    const auto lista = [&](const QString &sql, const char *oszlop, int jog, const QVariantMap &tobbi = {}) {
        Dataset ds;
        ds.setConnectionName(conn.connectionName());
        ds.setSql(sql);
        ds.setParam(str("UserID"), user);
        ds.setParam(str("Jog11047"), jog);
        for (auto it = tobbi.begin(); it != tobbi.end(); ++it)
            ds.setParam(it.key(), it.value());
        ds.open();
        QStringList nevek;
        for (ds.first(); !ds.eof(); ds.next())
            nevek << ds.fieldByName(str(oszlop))->asString();
        return nevek;
    };
    const QVariantMap ev{{str("Ev"), 2026}};
    const QVariantMap konyvben{{str("IktKonyvID"), konyv}};
    struct Eset {
        // The value as bound: 1 limits the lists to the user's units, 0 lifts the limit.
        int jog;
        QStringList konyvek, savok, eloadok, szervek;
    };
    const Eset esetek[] = {
        {1, {str("Adóügyek")}, {str("Második")}, {str("Adó Ádám")}, {str("Adó")}},
        {0,
         {str("Adóügyek"), str("Általános")},
         {str("Első"), str("Második")},
         {str("Adó Ádám"), str("Hivatali Hugó")},
         {str("Adó"), str("Hivatal")}},
    };
    for (const Eset &e : esetek) {
        SCOPED_TRACE(e.jog);
        // The names are compared unsorted, so each statement has to give them in this order by
        // itself.
        EXPECT_EQ(lista(KimutatasService::konyvekSql(), "IKNev", e.jog, ev), e.konyvek);
        EXPECT_EQ(lista(KimutatasService::savokSql(), "SavMegnev", e.jog, konyvben), e.savok);
        EXPECT_EQ(lista(KimutatasService::eloadokSql(), "DolgozoNev", e.jog), e.eloadok);
        EXPECT_EQ(lista(KimutatasService::szervekSql(), "SzervNev", e.jog), e.szervek);
    }
    EXPECT_EQ(KimutatasService(conn).konyvek(2026, user, 1), (QList<int>{int(adoKonyv)}));
    // The ids follow the books' names: Adóügyek comes before Általános, though it was inserted
    // later.
    EXPECT_EQ(KimutatasService(conn).konyvek(2026, user, 0), (QList<int>{int(adoKonyv), int(konyv)}));
    EXPECT_TRUE(KimutatasService(conn).konyvek(2024, user, 0).isEmpty());
}

TEST(KimutatasKonyv, TheBookChosenAmongTheYearsBooks)
{
    struct Eset {
        QList<int> konyvek;
        // 0 stands for no remembered book, and as a result for no book at all, so it cannot be a
        // real book's key.
        int megjegyzett;
        int valasztott;
    };
    const Eset esetek[] = {
        {{}, 5, 0},          // no book: unset
        {{7}, 5, 7},         // one book: that one
        {{3, 5, 7}, 5, 5},   // the remembered one
        {{3, 5, 7}, 0, 3},   // none remembered: the first
        {{3, 7}, 5, 3},      // remembered from another year: the first
    };
    // The remembered id counts only if it is among the year's books: 5 is taken from {3, 5, 7},
    // but with {3, 7} the choice falls back to 3.
    for (const Eset &e : esetek)
        EXPECT_EQ(Kimutatas::konyvValasztas(e.konyvek, e.megjegyzett), e.valasztott) << e.konyvek.size();
}

TEST_P(KimutatasServiceTest, TheLatestDisposalAndTransferYears)
{
    const KimutatasService svc(conn);
    // Without any such date the answer is a null variant, which a caller can tell from a year.
    EXPECT_TRUE(svc.utolsoSelejtezesiEv().isNull());
    EXPECT_TRUE(svc.utolsoLeveltarozasiEv().isNull());
    runTestSql(conn, str("UPDATE IktFoszam SET IFSelejtezesdatuma = ? WHERE IFFoszam = 301"),
               {QDate(2029, 3, 1)});
    // Disposal now has 2029 and 2031, and the later must win. The transfer date is set on this
    // case only, so mixing up the two columns would show at once.
    runTestSql(conn, str("UPDATE IktFoszam SET IFSelejtezesdatuma = ?, IFLevertardatuma = ? WHERE IFFoszam = 302"),
               {QDate(2031, 6, 30), QDate(2040, 1, 2)});
    EXPECT_EQ(svc.utolsoSelejtezesiEv().toInt(), 2031);
    EXPECT_EQ(svc.utolsoLeveltarozasiEv().toInt(), 2040);
}

TEST_P(KimutatasServiceTest, TheArchiveItemsAndBranchesOfTheYear)
{
    // Both years get the same codes, so only the year column can tell their rows apart. The item
    // T0 is inactive and must not be listed in either year.
    for (const int ev : {2025, 2026}) {
        runTestSql(conn, str("INSERT INTO IktAgazatCsoport (ACBetu, ACNev, Ev) VALUES ('A', ?, ?)"),
                   {str("Csoport %1").arg(ev), ev});
        // The highest key is the group inserted just before, so each branch is tied to the group
        // of its own year.
        const qint64 csoport = one(str("SELECT MAX(AgazatCsoportID) FROM IktAgazatCsoport")).toLongLong();
        runTestSql(conn, str("INSERT INTO IktAgazatok (AgazatCsoportID, AGbetu, AGNev, ev) VALUES (?, 'B', ?, ?)"),
                   {csoport, str("Ágazat %1").arg(ev), ev});
        runTestSql(conn, str("INSERT INTO IktIrattariJel (Kod, Megnevezes, ev) VALUES ('T1', ?, ?)"),
                   {str("Tétel %1").arg(ev), ev});
        runTestSql(conn, str("INSERT INTO IktIrattariJel (Kod, Megnevezes, ev, Aktiv) VALUES ('T0', 'Törölt', ?, 0)"),
                   {ev});
    }
    const auto lista = [&](const QString &sql, const char *oszlop) {
        Dataset ds;
        ds.setConnectionName(conn.connectionName());
        ds.setSql(sql);
        ds.setParam(str("Ev"), 2026);
        ds.open();
        QStringList l;
        for (ds.first(); !ds.eof(); ds.next())
            l << ds.fieldByName(str(oszlop))->asString();
        return l;
    };
    // The name shown is put together from the letter and the name: "A" and "Csoport 2026" give "A
    // Csoport 2026".
    EXPECT_EQ(lista(KimutatasService::agazatCsoportokSql(d()), "Nev"), QStringList{str("A Csoport 2026")});
    EXPECT_EQ(lista(KimutatasService::agazatokSql(d()), "Nev"), QStringList{str("B Ágazat 2026")});
    const QStringList tetelek = lista(KimutatasService::irattariTetelekSql(d()), "KodMegnev");
    // One item means that both the other year's T1 and the inactive T0 are left out. The check is
    // fatal because the next line reads element 0.
    ASSERT_EQ(tetelek.size(), 1);
    // Only the end is compared, which leaves the form of the code before the dash open.
    EXPECT_TRUE(tetelek[0].endsWith(str(" - Tétel 2026"))) << tetelek[0].toStdString();
}

KALVORA_DB_TEST_SUITE(KimutatasServiceTest);
