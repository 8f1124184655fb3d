// The registry's look-ups over fixture rows, on both engines: one table of cases, then the
// same look-ups on a closed connection.

#include "IktTestSupport.h"
#include "registry/model/base/IktFunc.h"

#include <functional>

class IktFuncLookup : public IktDataModuleTest {
protected:
    int insert(const QString &sql, const QVariantList &binds, const QString &table, const QString &key)
    {
        runTestSql(conn, sql, binds);
        return lastId(table, key);
    }
};

TEST_P(IktFuncLookup, LookUpsAnswerFromTheRegistryTables)
{
    // The program's connection, as the windows give it.
    const QSqlDatabase program = m_dm->adbOmnira();
    addYear(2023);
    runTestSql(conn, QStringLiteral("INSERT INTO IktEvzaras (IktLezartEv) VALUES (2023)"));
    addYear(2025, QStringLiteral("<Foszam>-<alszam>/<ev>"), 1, false, QString(), false);
    addYear(2026);
    int book = 0;
    const int band = addBookWithBand(2026, QStringLiteral("ÉP"), 1, &book);
    const int ugy = addCase(2026, band, 88);
    addDocument(ugy, 1);
    addDocument(ugy, 2);
    const int harmadik = addDocument(ugy, 3);

    // addDocument made a 30-day processing time first.
    const int naptari = addElintIdo(15, 0, false);
    const int munkanap = addElintIdo(0, 5, false);
    const int egyedi = addElintIdo(0, 0, true);

    const int csoport = insert(QStringLiteral("INSERT INTO IktAgazatCsoport (ACBetu, ACNev) VALUES ('A', 'Ált')"), {},
                               QStringLiteral("IktAgazatCsoport"), QStringLiteral("AgazatCsoportID"));
    const int agazat = insert(QStringLiteral("INSERT INTO IktAgazatok (AgazatCsoportID, AGNev) VALUES (?, 'Adó')"),
                              {csoport}, QStringLiteral("IktAgazatok"), QStringLiteral("IktAgazatID"));
    const int szazalek = insert(QStringLiteral("INSERT INTO Iktadonem (AN_KOD, ADONEV) VALUES ('1%', 'Építmény')"), {},
                                QStringLiteral("Iktadonem"), QStringLiteral("AdonemID"));
    const int tizenketto = insert(QStringLiteral("INSERT INTO Iktadonem (AN_KOD, ADONEV) VALUES ('12', 'Telek')"), {},
                                  QStringLiteral("Iktadonem"), QStringLiteral("AdonemID"));
    const QString ugytipus = QStringLiteral(
        "INSERT INTO IktUgyTipus (Megnevezes, IktAgazatID, RevexaID) VALUES (?, ?, ?)");
    const int telekUgy = insert(ugytipus, {QStringLiteral("Telekadó"), agazat, tizenketto},
                                QStringLiteral("IktUgyTipus"), QStringLiteral("ID"));
    const int epitmenyUgy = insert(ugytipus, {QStringLiteral("Építményadó"), agazat, szazalek},
                                   QStringLiteral("IktUgyTipus"), QStringLiteral("ID"));
    const int jel = insert(
        QStringLiteral("INSERT INTO IktIrattariJel (Kod, Megnevezes, ev) VALUES ('A1', 'Ált', 2026)"), {},
        QStringLiteral("IktIrattariJel"), QStringLiteral("ID"));
    runTestSql(conn,
               QStringLiteral("INSERT INTO IKTAAdatlapsorok (fieldname, Megnevezes, IFEv) VALUES "
                              "('IFTargy', 'Tárgy 2024', 2024), ('IFTargy', 'Tárgy 2022', 2022), "
                              "('IFTargy', 'Tárgy 2026', 2026), ('IF_Targy2', 'Aláhúzásos', 2026)"));
    const int ugyfel = insert(QStringLiteral("INSERT INTO SzeUgyfel (UgyfelNev) VALUES ('Kiss Anna')"), {},
                              QStringLiteral("SzeUgyfel"), QStringLiteral("UgyfelID"));

    const QVariant none(QMetaType::fromType<int>());
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    struct Case {
        const char *name;
        std::function<QVariant()> call;
        QVariant expected;
    } cases[] = {
        {"IsLezartEv 2019 without a year", [&] { return QVariant(IsLezartEv(program, 2019)); }, false},
        {"IsLezartEv closed 2023", [&] { return QVariant(IsLezartEv(program, 2023)); }, true},
        {"IsLezartEv open 2026", [&] { return QVariant(IsLezartEv(program, 2026)); }, false},
        {"IsLezartEv NULL", [&] { return QVariant(IsLezartEv(program, none)); }, false},
        {"IktIsOnkormanyzat 2026", [&] { return QVariant(IktIsOnkormanyzat(program, 2026)); }, true},
        {"IktIsOnkormanyzat 2025", [&] { return QVariant(IktIsOnkormanyzat(program, 2025)); }, false},
        {"IktIsOnkormanyzat 2019", [&] { return QVariant(IktIsOnkormanyzat(program, 2019)); }, false},
        {"GetIktatoszam", [&] { return QVariant(GetIktatoszam(program, harmadik)); }, QStringLiteral("88-3/2026")},
        {"GetIktatoszam missing", [&] { return QVariant(GetIktatoszam(program, harmadik + 100)); }, QString()},
        {"GetIktatoszam NULL", [&] { return QVariant(GetIktatoszam(program, none)); }, QString()},
        {"GetFoszamIktatoszam", [&] { return QVariant(GetFoszamIktatoszam(program, ugy)); },
         QStringLiteral("88/2026.ÉP.")},
        {"GetFoszamIktatoszam missing", [&] { return QVariant(GetFoszamIktatoszam(program, ugy + 100)); }, QString()},
        {"GetHatarido 15 calendar days", [&] { return QVariant(GetHatarido(program, naptari, QDate(2026, 2, 20))); },
         QDateTime(QDate(2026, 3, 7), QTime(0, 0))},
        {"GetHatarido 5 working days", [&] { return QVariant(GetHatarido(program, munkanap, QDate(2026, 3, 12))); },
         QDateTime(QDate(2026, 3, 19), QTime(0, 0))},
        {"GetHatralevoNap from the arrival",
         [&] { return QVariant(GetHatralevoNap(program, naptari, QDate(2026, 2, 20), QDate(), QDate(2026, 3, 1))); },
         6},
        {"GetHatralevoNap from the deadline",
         [&] {
             return QVariant(
                 GetHatralevoNap(program, naptari, QDate(2026, 2, 20), QDate(2026, 3, 31), QDate(2026, 3, 1)));
         },
         30},
        {"GetHatralevoNap NULL",
         [&] { return QVariant(GetHatralevoNap(program, none, QDate(2026, 2, 20), QDate(), QDate())); }, 0},
        {"GetIrattariJelEv", [&] { return QVariant(GetIrattariJelEv(program, jel)); }, 2026},
        {"GetIrattariJelEv missing", [&] { return QVariant(GetIrattariJelEv(program, jel + 100)); }, 0},
        {"GetUgytipusMegnevezes", [&] { return QVariant(GetUgytipusMegnevezes(program, telekUgy)); },
         QStringLiteral("Telekadó")},
        {"GetUgytipusMegnevezes NULL", [&] { return QVariant(GetUgytipusMegnevezes(program, none)); }, QString()},
        {"GetUgytipusByAdonem 1%", [&] { return QVariant(GetUgytipusByAdonem(program, QStringLiteral("1%"))); },
         epitmenyUgy},
        {"GetUgytipusByAdonem 12", [&] { return QVariant(GetUgytipusByAdonem(program, QStringLiteral("12"))); },
         telekUgy},
        {"GetUgytipusByAdonem 1_", [&] { return QVariant(GetUgytipusByAdonem(program, QStringLiteral("1_"))); }, 0},
        {"GetUgytipusByAdonem NULL", [&] { return QVariant(GetUgytipusByAdonem(program, QVariant())); }, 0},
        {"GetUgytipusByAdonem quote",
         [&] { return QVariant(GetUgytipusByAdonem(program, QStringLiteral("' OR ''='"))); }, 0},
        {"GetAdatlapSorMegnevezes of the year",
         [&] { return QVariant(GetAdatlapSorMegnevezes(program, QStringLiteral("iftargy"), 2026)); },
         QStringLiteral("Tárgy 2026")},
        {"GetAdatlapSorMegnevezes earliest year",
         [&] { return QVariant(GetAdatlapSorMegnevezes(program, QStringLiteral("Targy"), 2019)); },
         QStringLiteral("Tárgy 2022")},
        {"GetAdatlapSorMegnevezes underscore is literal",
         [&] { return QVariant(GetAdatlapSorMegnevezes(program, QStringLiteral("F_T"), 2026)); },
         QStringLiteral("Aláhúzásos")},
        {"GetAdatlapSorMegnevezes missing",
         [&] { return QVariant(GetAdatlapSorMegnevezes(program, QStringLiteral("%"), 2026)); }, QString()},
        {"GetKozosNevTeljesCim",
         [&] { return QVariant(GetKozosNevTeljesCim(program, ugyfel).startsWith(QStringLiteral("Kiss Anna"))); }, true},
        {"GetKozosNevTeljesCim missing", [&] { return QVariant(GetKozosNevTeljesCim(program, ugyfel + 100)); },
         QString()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.call(), c.expected) << c.name;

    // Without a processing time, or for the individual deadline, the current date and time.
    for (const QVariant &id : {none, QVariant(egyedi)}) {
        const QDateTime now = GetHatarido(program, id, QDate(2026, 2, 20));
        EXPECT_GE(now, before) << id.toInt();
        EXPECT_LE(now, QDateTime::currentDateTime()) << id.toInt();
    }
}

TEST_P(IktFuncLookup, DefaultRowFallsBackToTheFirstThenZero)
{
    // The program's connection, as the windows give it.
    const QSqlDatabase program = m_dm->adbOmnira();
    const QString id = QStringLiteral("ID"), table = QStringLiteral("IktElintezesiIdo");
    EXPECT_EQ(GetAlapertelmezettID(program, id, table), 0);
    addElintIdo(30, 0, false);
    const int masodik = addElintIdo(8, 0, false);
    const int first = one(QStringLiteral("SELECT MIN(ID) FROM IktElintezesiIdo")).toInt();
    EXPECT_EQ(GetAlapertelmezettID(program, id, table), first);
    runTestSql(conn, QStringLiteral("UPDATE IktElintezesiIdo SET Alapertelmezett = 1 WHERE ID = ?"), {masodik});
    EXPECT_EQ(GetAlapertelmezettID(program, QStringLiteral("id"), QStringLiteral("iktelintezesiido")), masodik);

    // Only a registry table with both columns is read; nothing else reaches the SQL.
    const struct {
        const char *column, *table;
    } refused[] = {
        {"UserID", "AdmUser"},
        {"IktFoszamID", "IktFoszam"},
        {"ID", "IktElintezesiIdo; DELETE FROM IktElintezesiIdo"},
        {"ID FROM AdmUser --", "IktElintezesiIdo"},
        {"", "IktElintezesiIdo"},
    };
    for (const auto &r : refused)
        EXPECT_EQ(GetAlapertelmezettID(program, QString::fromUtf8(r.column), QString::fromUtf8(r.table)), 0) << r.table;
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM IktElintezesiIdo")).toInt(), 2);
}

TEST_P(IktFuncLookup, AClosedConnectionGivesTheEmptyValues)
{
    // The program's connection, as the windows give it.
    const QSqlDatabase program = m_dm->adbOmnira();
    addYear(2023);
    runTestSql(conn, QStringLiteral("INSERT INTO IktEvzaras (IktLezartEv) VALUES (2023)"));
    const int naptari = addElintIdo(15, 0, false);
    ASSERT_TRUE(IsLezartEv(program, 2023));
    m_dm->Close();
    EXPECT_FALSE(IsLezartEv(program, 2023));
    EXPECT_FALSE(IktIsOnkormanyzat(program, 2023));
    EXPECT_EQ(GetIktatoszam(program, 1), QString());
    EXPECT_EQ(GetFoszamIktatoszam(program, 1), QString());
    EXPECT_GE(GetHatarido(program, naptari, QDate(2026, 2, 20)).date(), QDate::currentDate().addDays(-1));
    EXPECT_EQ(GetHatralevoNap(program, naptari, QDate(2026, 2, 20), QDate(), QDate(2026, 3, 1)), 0);
    EXPECT_EQ(GetAlapertelmezettID(program, QStringLiteral("ID"), QStringLiteral("IktElintezesiIdo")), 0);
    EXPECT_EQ(GetIrattariJelEv(program, 1), 0);
    EXPECT_EQ(GetUgytipusMegnevezes(program, 1), QString());
    EXPECT_EQ(GetUgytipusByAdonem(program, QStringLiteral("12")), 0);
    EXPECT_EQ(GetAdatlapSorMegnevezes(program, QStringLiteral("IFTargy"), 2026), QString());
    EXPECT_EQ(GetKozosNevTeljesCim(program, 1), QString());
}

KALVORA_DB_TEST_SUITE(IktFuncLookup);
