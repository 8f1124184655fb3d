// The authority files: the health-insurance entitlement file of a report of 5,000 items (the
// personal-data refresh, the reading and the fixed-width lines in one transaction) and the
// tax-authority import file of 3,000 clients of a month (the client query, 30 lines a client),
// each against a floor that runs the same statements by hand and writes the same bytes with
// plain loops. On SQLite and, when KALVORA_TEST_PG is set, on PostgreSQL (a database of its own).

#include "bench/BenchTable.h"
#include "common/model/lib/unitMFunct.h"
#include "welfare/model/insurance/APEHExportService.h"
#include "welfare/model/insurance/OEPExportService.h"
#include "welfare/model/insurance/OEPJelentesService.h"
#include "platform/files/CodePage.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

// Named: the benchmarks build as one unity file.
namespace oep_export_bench {

constexpr int kTetelek = 5000;
// These are the first 3,000 of the same kTetelek clients, so this number must not exceed kTetelek.
constexpr int kAPEHUgyfelek = 3000;

// Builds the data for both exports. A database that already holds the items and the grants is kept
// as it is, so the four variants and later runs share one filling. After a change to the rows
// below that leaves both counts the same, an old database would still pass as filled.
bool fill(QSqlDatabase &db, QString *error)
{
    if (!benchSchema(db, 14, error))
        return false;
    if (benchTableHolds(db, QStringLiteral("oep_jelentes"), kTetelek)
        && benchScalar(db, QStringLiteral("SELECT COUNT(*) FROM EllFelvetel WHERE EllFormaID = 2219")) == kAPEHUgyfelek)
        return true;
    // The engines store dates and amounts in different ways, so the literals come from the
    // dialect.
    const Dialect &d = Dialect::of(db);
    const QString szul = benchLiteral(d.dateToSql(QDate(1960, 5, 6)));
    // This date must lie in February 2025, the month both APEH variants ask for; otherwise the
    // client query finds nobody.
    const QString felvetel = benchLiteral(d.dateTimeToSql(QDateTime(QDate(2025, 2, 10), QTime(9, 0))));
    const QString jov = d.currencyLiteral(Currency::fromRaw(623455000));
    // The rows that refer to clients are deleted before the clients themselves.
    QStringList steps{QStringLiteral("DELETE FROM oep_jelentes"), QStringLiteral("DELETE FROM OEP_Jogosultsag"),
                      QStringLiteral("DELETE FROM EllFelvetel")};
    steps << benchClientsEmptied() << benchGrantLookupRows();
    // Generated keys are not known here, so later steps find a row just inserted with MAX of its
    // key. OEPXBenchUgyfel ties the running number n to the generated UgyfelID: 'Kőrösi ' is 7
    // characters long, so substr from 8 turns 'Kőrösi 17' into 17. Entitlement n then belongs to
    // client n, and report item n points to entitlement n. The address and the grant are made for
    // clients with n up to kAPEHUgyfelek only. The form is inserted only if it is missing, because
    // the steps do not delete it.
    steps << QStringLiteral("INSERT INTO EllForma (EllFormaID, EllForma, Fizetes, ModulID) SELECT 2219, 'RSZS', 'P', 14"
                            " WHERE NOT EXISTS (SELECT 1 FROM EllForma WHERE EllFormaID = 2219)")
          << QStringLiteral("INSERT INTO EllJogcim (Jogcim, EllFormaID, SzamolasModID, Folyositas)"
                            " SELECT 'RSZS bench', 2219, MAX(SzamolasModID), 'R' FROM EllSzamolasMod")
          << QStringLiteral("INSERT INTO CimTelepules (TelepulesNev, IrSzam) VALUES ('Pécs', '7621')")
          << QStringLiteral("INSERT INTO CimUtca (TelepulesID, KozteruletNev, UtcaNev) SELECT MAX(TelepulesID),"
                            " 'Petőfi Sándor krt', 'Petőfi Sándor krt' FROM CimTelepules")
          << QStringLiteral("INSERT INTO SzeUgyfel (UgyfelNev, vez_nev, uto_nev, leanykorinev, anyjaneve, neme, szulido,"
                            " szulhely, tajszam) ")
                 + benchSequence(kTetelek)
                 + QStringLiteral("SELECT 'Kőrösi ' || n || ' Éva Mária', 'Kőrösi ' || n, 'Éva Mária', 'Nagy Éva',"
                                  " 'Kiss Anna Rózsa', CASE WHEN n % 2 = 0 THEN '2' ELSE '1' END, %1,"
                                  " (SELECT MAX(TelepulesID) FROM CimTelepules), CAST(100000000 + n AS VARCHAR(11))"
                                  " FROM s")
                       .arg(szul)
          << QStringLiteral("DROP TABLE IF EXISTS OEPXBenchUgyfel")
          << QStringLiteral("CREATE TABLE OEPXBenchUgyfel (n INTEGER PRIMARY KEY, UgyfelID INTEGER)")
          << QStringLiteral("INSERT INTO OEPXBenchUgyfel (n, UgyfelID) SELECT CAST(substr(vez_nev, 8) AS INTEGER),"
                            " UgyfelID FROM SzeUgyfel WHERE vez_nev LIKE 'Kőrösi %'")
          << QStringLiteral("INSERT INTO OEP_Jogosultsag (Jogosultsag_ID, UgyfelID, JogcimKod, Kezdete)"
                            " SELECT n, UgyfelID, '2080', %1 FROM OEPXBenchUgyfel")
                 .arg(benchLiteral(d.dateToSql(QDate(2025, 3, 1))))
          << QStringLiteral("INSERT INTO oep_jelentes (Ev, Jel_Szam, Jel_Tet, Javitas, Taj, Adoszam, Vez_nev, Uto_nev,"
                            " P_Kod, O_Kod, Jogcim, Jel_Tip, Kezdet, Pakezd, jogosultsag_id, Fix)"
                            " SELECT '2025', 1, n, 'N', CAST(100000000 + n AS VARCHAR(11)), '', 'Kőrösi ' || n,"
                            " 'Éva Mária', '0099', CASE WHEN n % 3 = 0 THEN 'HU' ELSE '348' END,"
                            " CASE WHEN n % 2 = 0 THEN '2718' ELSE '2080' END, '09', '2025.03.01', ' ', n, 1"
                            " FROM OEPXBenchUgyfel ORDER BY n")
          << QStringLiteral("INSERT INTO SzeUgyfelCim (UgyfelID, CimTipusID, Elsodleges, TelepulesID, UtcaID, Hazszam)"
                            " SELECT UgyfelID, 1, 1, (SELECT MAX(TelepulesID) FROM CimTelepules),"
                            " (SELECT MAX(UtcaID) FROM CimUtca), '12/A' FROM OEPXBenchUgyfel WHERE n <= %1")
                 .arg(kAPEHUgyfelek)
          << QStringLiteral("INSERT INTO EllFelvetel (ModulID, UgyfelID, FelvetelDatuma, FolyositasDatum,"
                            " FelvUgyiratszam, EllFormaID, JogcimID, UgyintezoID, UtalasTipusID, FelvEgyFoJov)"
                            " SELECT 14, UgyfelID, %1, %1, 'A-' || n, 2219, (SELECT MAX(JogcimID) FROM EllJogcim),"
                            " (SELECT MIN(DolgozoID) FROM Dolgozo), (SELECT MIN(PugyUtalasTipusID) FROM"
                            " PugyUtalasTipus), %2 FROM OEPXBenchUgyfel WHERE n <= %3 ORDER BY n")
                 .arg(felvetel, jov)
                 .arg(kAPEHUgyfelek);
    return runBenchSteps(db, steps,
                         {QStringLiteral("SzeUgyfel"), QStringLiteral("SzeUgyfelCim"), QStringLiteral("EllFelvetel"),
                          QStringLiteral("oep_jelentes"), QStringLiteral("OEP_Jogosultsag")},
                         error);
}

// Both pairs of benchmarks come through here and name the same database, so the first one to run
// fills it and the others find it ready.
bool prepare(const BenchEngine &given, QString *error)
{
    registerOEPRoutines();
    return openBenchDatabase(ownBenchDatabase(given, QStringLiteral("kalvora_bench_oepexport")), fill, error);
}

// The file of a variant: the same name in a folder of the variant's own.
QString fajl(const BenchEngine &engine, const char *mi)
{
    // The file name has to be the same for the service and the floor, because it is written into
    // the header line of the report and would otherwise make the bytes differ. The folder keeps
    // the variants and engines apart.
    const QString mappa = QDir::temp().filePath(QStringLiteral("kalvora_bench_%1_%2").arg(QString::fromLatin1(mi),
                                                                                        QString::fromLatin1(engine.name)));
    QDir().mkpath(mappa);
    return QDir(mappa).filePath(QStringLiteral("J0902K15730888207001_000.503"));
}

// Both OEP variants take their header from here, so a changed value reaches both files alike.
OEPFejlec fejlec()
{
    OEPFejlec f;
    f.jelSzam = QStringLiteral("1");
    // The item count in the header follows the number of rows fill() inserts.
    f.tetelSzam = QString::number(kTetelek);
    f.keszDatum = QStringLiteral("2025.03.14");
    f.cegNev = QStringLiteral("Polgármesteri Hivatal");
    f.irsz = QStringLiteral("7621");
    f.utca = QStringLiteral("Széchenyi tér");
    f.hazszam = QStringLiteral("1");
    f.megye = QStringLiteral("2");
    f.cegIndul = QStringLiteral("1990.01.01");
    // Ten blanks take up the same width as the date in cegIndul.
    f.cegVege = QString(10, u' ');
    f.ugyvezeto = QStringLiteral("Kovács Ödön");
    f.adoszam = QStringLiteral("15730888207");
    return f;
}

// apehFloor() does not read most of these values but repeats them as literals in the head of its
// file, such as 1948=20250305 for datum. A change here must be made there too, or the comparison
// of the bytes fails.
APEHBejelento bejelento()
{
    APEHBejelento b;
    b.cegNev = QStringLiteral("Polgármesteri Hivatal");
    b.adoszam = QStringLiteral("15730888207");
    b.irsz = QStringLiteral("7621");
    b.telepules = QStringLiteral("Pécs");
    b.utca = QStringLiteral("Széchenyi");
    b.kozteruletJellege = QStringLiteral("tér");
    b.hazszam = QStringLiteral("1");
    b.helyseg = QStringLiteral("Pécs");
    b.datum = QDate(2025, 3, 5);
    return b;
}

// The bytes of the floor must be the product's (the product runs first): checked once per engine.
void azonos(benchmark::State &state, const QString &a, const QString &b)
{
    QFile fa(a), fb(b);
    // The comparison is made only if both files can be opened, so a floor run on its own, with no
    // product file present, is not marked as failed.
    if (fa.open(QIODevice::ReadOnly) && fb.open(QIODevice::ReadOnly) && fa.readAll() != fb.readAll())
        state.SkipWithError("the floor wrote other bytes than the product");
}

void oepViaService(benchmark::State &state, const BenchEngine &engine)
{
    if (!prepareOrSkip(state, engine, prepare))
        return;
    QSqlDatabase db = QSqlDatabase::database(engine.connection, false);
    const OEPFejlec f = fejlec();
    const QString ki = fajl(engine, "oep");
    for (auto _ : state) {
        try {
            // The service is made anew in each iteration, so its construction is part of the
            // measured time.
            benchmark::DoNotOptimize(OEPExportService(db).Export(QStringLiteral("2025"), 1, f, ki));
        } catch (const DatasetError &e) {
            state.SkipWithError(e.message().toStdString().c_str());
            return;
        }
    }
}

// Cuts first and pads afterwards, so the result is exactly w characters long: with w = 5,
// "1234567" gives "12345", "12" gives "12" and three blanks, and an empty value gives five blanks.
QString mezoKezzel(const QString &s, int w)
{
    return s.left(w).leftJustified(w, u' ');
}

void oepFloor(benchmark::State &state, const BenchEngine &engine)
{
    if (!prepareOrSkip(state, engine, prepare))
        return;
    QSqlDatabase db = QSqlDatabase::database(engine.connection, false);
    const Dialect &d = Dialect::of(db);
    const OEPFejlec f = fejlec();
    const QString ki = fajl(engine, "oep_floor");
    const QString nev = QFileInfo(ki).fileName();
    for (auto _ : state) {
        // The refresh, the reading and the writing of the file share one transaction, which the
        // commit at the end of the iteration closes.
        db.transaction();
        QSqlQuery upd(db);
        // A pattern for one refreshed column: %1 is the value taken and %2 an extra join, which
        // only the birthplace needs to get from its key to a name. The two-argument arg() fills
        // both places in one pass. An item without an entitlement or client gets NULL from the
        // subselect.
        const QString u = QStringLiteral("(SELECT %1 FROM OEP_Jogosultsag j JOIN SzeUgyfel u ON u.UgyfelID = j.UgyfelID"
                                         " %2 WHERE j.Jogosultsag_ID = oep_jelentes.jogosultsag_id)");
        upd.prepare(QStringLiteral("UPDATE oep_jelentes SET AnyjaNeve = ") + u.arg(QStringLiteral("u.anyjaneve"), QString())
                    + QStringLiteral(", Szuletesi_Nev = ") + u.arg(QStringLiteral("u.leanykorinev"), QString())
                    + QStringLiteral(", Szul_hely = ")
                    + u.arg(QStringLiteral("t.TelepulesNev"), QStringLiteral("JOIN CimTelepules t ON t.TelepulesID = u.szulhely"))
                    + QStringLiteral(", neme = ") + u.arg(QStringLiteral("u.neme"), QString())
                    + QStringLiteral(" WHERE Ev = ? AND Jel_Szam = ?"));
        upd.addBindValue(QStringLiteral("2025"));
        upd.addBindValue(1);
        if (!execOrSkip(state, upd))
            return;
        // The birth date is not part of the update above because it is stored in the item as text,
        // and turning the engine's date into yyyy.MM.dd is done here through the dialect.
        QSqlQuery datum(db);
        datum.setForwardOnly(true);
        // The LEFT JOINs keep items that have no entitlement or client; their birth date comes
        // back as NULL and is treated as empty text.
        datum.prepare(QStringLiteral("SELECT r.OEP_JelentesID, r.szul_dat, u.szulido FROM oep_jelentes r"
                                     " LEFT JOIN OEP_Jogosultsag j ON j.Jogosultsag_ID = r.jogosultsag_id"
                                     " LEFT JOIN SzeUgyfel u ON u.UgyfelID = j.UgyfelID WHERE r.Ev = ? AND r.Jel_Szam = ?"));
        datum.addBindValue(QStringLiteral("2025"));
        datum.addBindValue(1);
        if (!execOrSkip(state, datum))
            return;
        // The changes are collected first and written after the reading is over, so no row of the
        // table is updated while the query still walks through it.
        QList<std::pair<QVariant, QString>> valtozott;
        while (datum.next()) {
            const QDate sz = d.dateFromSql(datum.value(2));
            const QString s = sz.isValid() ? sz.toString(QStringLiteral("yyyy.MM.dd")) : QString();
            // Only differing rows are written. Once a run has stored and committed 1960.05.06, the
            // next one finds the same text and updates nothing, so later iterations measure the
            // reading and comparing alone.
            if (datum.value(1).toString() != s)
                valtozott << std::pair{datum.value(0), s};
        }
        // Prepared once and executed for each changed row. Binding starts again at the first
        // placeholder after each execution.
        QSqlQuery szulUpd(db);
        szulUpd.prepare(QStringLiteral("UPDATE oep_jelentes SET szul_dat = ? WHERE OEP_JelentesID = ?"));
        for (const auto &[kulcs, szoveg] : std::as_const(valtozott)) {
            szulUpd.addBindValue(szoveg);
            szulUpd.addBindValue(kulcs);
            execOrSkip(state, szulUpd);
        }
        QSqlQuery q(db);
        q.setForwardOnly(true);
        // The numbers passed to v() below are positions in this column list, so a column added or
        // moved here shifts them. The order by fixes the order of the lines, which must be the
        // product's for the bytes to match.
        q.prepare(QStringLiteral("select Jel_Tip, Jel_Szam, Jel_Tet, Javitas, Taj, O_Kod, szul_dat, Szul_hely, Vez_nev,"
                                 " Uto_nev, Szuletesi_Nev, AnyjaNeve, P_Kod, Jogcim, Kezdet, Vege, Szun_Kezd, Szun_Veg,"
                                 " neme from oep_jelentes where jel_szam = ? and ev = ? order by OEP_JelentesID"));
        q.addBindValue(1);
        q.addBindValue(QStringLiteral("2025"));
        if (!execOrSkip(state, q))
            return;
        // The header line comes from the product's own function; the floor builds only the item
        // lines by hand.
        QString s = OEPExportService::FejSor(f, nev) + QStringLiteral("\r\n");
        while (q.next()) {
            const auto v = [&q](int c) { return q.value(c).toString(); };
            // A nationality code is used only if it has three characters; anything else becomes
            // 348. The filling has both cases: item 3 holds 'HU' and is written as 348, item 1
            // holds '348' and passes unchanged.
            s += mezoKezzel(v(0), 2) + mezoKezzel(v(1), 5) + mezoKezzel(v(2), 5) + mezoKezzel(v(3), 1)
                + mezoKezzel(f.adoszam, 11) + mezoKezzel(v(4), 9) + (v(5).size() == 3 ? v(5) : QStringLiteral("348"))
                + mezoKezzel(v(6), 10) + mezoKezzel(v(7), 30) + mezoKezzel(v(8).toUpper(), 50);
            // The given names are put in upper case before they are split, and the split changes
            // its arguments: a and b fill two fields of 20 characters each.
            QString a = v(9).toUpper(), b;
            UtoNevBontas(a, b);
            s += mezoKezzel(a, 20) + mezoKezzel(b, 20);
            // The birth name and the mother's name are each stored as one text, so they are split
            // twice: first into cs and uto, then uto into two given names. Each name takes 50 + 20
            // + 20 characters.
            for (int c : {10, 11}) {
                QString cs = v(c).toUpper(), uto;
                NevBontas(cs, uto);
                QString u2;
                UtoNevBontas(uto, u2);
                s += mezoKezzel(cs, 50) + mezoKezzel(uto, 20) + mezoKezzel(u2, 20);
            }
            s += mezoKezzel(v(12), 4) + (v(13) == QLatin1String("2718") ? QStringLiteral("2717") : mezoKezzel(v(13), 4))
                + mezoKezzel(v(14), 10) + mezoKezzel(v(15), 10) + mezoKezzel(v(16), 10) + mezoKezzel(v(17), 10)
                + QString(31, u' ') + v(18) + QStringLiteral("\r\n");
        }
        QFile out(ki);
        out.open(QIODevice::WriteOnly);
        // CP1250 stores a character in one byte, so widths counted in characters are also the
        // widths in the file, accented letters included.
        out.write(encodeCodePage(s, CodePage::CP1250));
        out.close();
        db.commit();
        benchmark::DoNotOptimize(s.size());
    }
    azonos(state, fajl(engine, "oep"), ki);
}

void apehViaService(benchmark::State &state, const BenchEngine &engine)
{
    if (!prepareOrSkip(state, engine, prepare))
        return;
    QSqlDatabase db = QSqlDatabase::database(engine.connection, false);
    const APEHBejelento b = bejelento();
    const QString ki = fajl(engine, "apeh");
    for (auto _ : state) {
        try {
            // The month is given by its first day.
            const QList<APEHUgyfel> u = APEH::Ugyfelek(db, QDate(2025, 2, 1));
            // Guards the measurement: with another number of clients the time would belong to a
            // different amount of work than the benchmark's name says.
            if (u.size() != kAPEHUgyfelek) {
                state.SkipWithError("the month holds another number of clients");
                return;
            }
            if (!APEH::Iras(ki, APEH::Sorok(b, u)))
                state.SkipWithError("the file cannot be written");
        } catch (const DatasetError &e) {
            state.SkipWithError(e.message().toStdString().c_str());
            return;
        }
    }
}

void apehFloor(benchmark::State &state, const BenchEngine &engine)
{
    if (!prepareOrSkip(state, engine, prepare))
        return;
    QSqlDatabase db = QSqlDatabase::database(engine.connection, false);
    const Dialect &d = Dialect::of(db);
    const APEHBejelento b = bejelento();
    const QString ki = fajl(engine, "apeh_floor");
    // The query is the product's own, so the floor differs in what it does with the rows. The
    // named markers become question marks, and the values are then bound by position as tol, ig,
    // tol, ig; the markers must therefore stand in the SQL in the order :tol1, :ig1, :tol2, :ig2.
    QString sql = APEH::UgyfelSql(db);
    for (const char *p : {":tol1", ":ig1", ":tol2", ":ig2"})
        sql.replace(QString::fromLatin1(p), QStringLiteral("?"));
    // ig is the first moment of the following month, not the last day of February.
    const QDateTime tol(QDate(2025, 2, 1), QTime(0, 0)), ig(QDate(2025, 3, 1), QTime(0, 0));
    for (auto _ : state) {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        q.prepare(sql);
        for (const QDateTime &t : {tol, ig, tol, ig})
            q.addBindValue(d.dateTimeToSql(t));
        if (!execOrSkip(state, q))
            return;
        // The lines are kept apart until all clients are read, because the head of the file states
        // their number and comes before them.
        QStringList ugyfelSorok;
        int n = 0;
        while (q.next()) {
            ++n;
            const auto v = [&q](int c) { return q.value(c).toString(); };
            // Each line carries the client's running number, starting at 1: field 549 of the
            // second client begins with 549[2]=.
            const QString idx = QStringLiteral("[%1]=").arg(n);
            const auto sor = [&](const char *kod, const QString &ertek) {
                ugyfelSorok << QString::fromLatin1(kod) + idx + ertek;
            };
            QString utca, jelleg;
            APEH::UtcaBontas(v(6), utca, jelleg);
            // The birth name and the mother's name are cleaned before they are split. The split
            // leaves the part for the surname fields in szc and ac and puts the given names into
            // szu and au.
            QString szc = APEH::nevcleaner(v(10)), szu;
            NevBontas(szc, szu);
            QString ac = APEH::nevcleaner(v(13)), au;
            NevBontas(ac, au);
            const QString vez = APEH::nevcleaner(v(1)).left(45);
            const QString u1 = APEH::namepartXthfromname(v(2), 1).left(22);
            const QDate felv = d.dateFromSql(q.value(3));
            const QDate szul = d.dateFromSql(q.value(12));
            // From here on the calls must keep the order of the product's lines, as the files are
            // compared byte by byte. They add exactly 30 lines for a client, and the line count in
            // the head relies on that.
            sor("548", APEH::dre(v(0), v(9)) ? QStringLiteral("dr") : QString());
            sor("549", vez);
            sor("550", u1);
            sor("551", APEH::namepartXthfromname(v(2), 2).left(22));
            sor("575", felv.toString(QStringLiteral("yyyyMMdd")));
            sor("598", v(4));
            sor("599", v(5).left(37));
            sor("600", utca.left(45));
            sor("601", jelleg.left(18));
            sor("602", APEH::HazszamCleaner(v(7)));
            // Fields without a value are still written, with nothing after the equals sign;
            // leaving them out would break the count of 30.
            for (const char *k : {"603", "604", "605", "606"})
                sor(k, QString());
            sor("608", QString::number(APEH::kerekit(d.currencyFromSql(q.value(8)))));
            sor("1914", QString());
            sor("1933", APEH::dre(v(10), v(9)) ? QStringLiteral("dr") : QString());
            // An empty birth surname is replaced by the client's present surname if the notifier's
            // data asks for it. The && binds more tightly than the ?:, so both conditions together
            // choose vez.
            sor("1934", szc.left(45).isEmpty() && b.szuletesiNevPotlas ? vez : szc.left(45));
            sor("1935", QString());
            sor("1936", APEH::namepartXthfromname(szu, 1).left(22));
            sor("1937", APEH::namepartXthfromname(szu, 2).left(22));
            sor("1938", QString());
            sor("1939", QString());
            sor("1940", v(11).left(45));
            sor("1941", szul.isValid() ? szul.toString(QStringLiteral("yyyyMMdd")) : QString());
            sor("1942", APEH::dre(v(13), QStringLiteral("N")) ? QStringLiteral("dr") : QString());
            // For the mother the second argument is the fixed 'N', while the client's own two
            // calls pass column 9.
            sor("1943", ac.left(45));
            sor("1944", QString());
            sor("1945", APEH::namepartXthfromname(au, 1).left(22));
            sor("1946", APEH::namepartXthfromname(au, 2).left(22));
        }
        // The 19 is the number of lines in this head, from $ny_azon to 1949=, the $info= line
        // included. For 3,000 clients the stated count is 19 + 30 * 3000 = 90019. A line added to
        // the head or to a client has to be reflected here.
        QString s = QStringLiteral("$ny_azon=07T1010\r\n$sorok_száma=%1\r\n$d_lapok_száma=1\r\n$d_lap1=14.PÓTLAP,%2\r\n")
                        .arg(19 + 30 * n)
                        .arg(n)
            + QStringLiteral("$info=\r\n7=7621\r\n12=15730888207\r\n15=Pécs\r\n140=Széchenyi\r\n141=tér\r\n142=1\r\n"
                             "143=\r\n144=\r\n145=\r\n146=\r\n520=Polgármesteri Hivatal\r\n1947=Pécs\r\n"
                             "1948=20250305\r\n1949=\r\n");
        for (const QString &sor : std::as_const(ugyfelSorok))
            s += sor + QStringLiteral("\r\n");
        QFile out(ki);
        out.open(QIODevice::WriteOnly);
        out.write(encodeCodePage(s, CodePage::CP1250));
        out.close();
        benchmark::DoNotOptimize(s.size());
    }
    azonos(state, fajl(engine, "apeh"), ki);
}

// Initialising the constant is what registers the pair, before main() runs. The service must run
// before its floor, because the floor compares its file with the one the service wrote.
const bool registeredOEPExport = registerOnBenchEngines(
    QStringLiteral("bench_oepexport"), QStringLiteral("kalvora_bench_oepexport.db"), "OEPExport5k_Fajl",
    benchmark::kMillisecond, 3, oepViaService, oepFloor);
const bool registeredAPEHExport = registerOnBenchEngines(
    QStringLiteral("bench_oepexport"), QStringLiteral("kalvora_bench_oepexport.db"), "APEHExport3k_Fajl",
    benchmark::kMillisecond, 3, apehViaService, apehFloor);

} // namespace oep_export_bench
