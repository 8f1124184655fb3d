// The provider table of 20,000 rows (one grant each, 6,000 of its October item to one provider,
// paid on 5 October) read through the deduction lists' service and written as the workbook under
// the shipped template, against a hand-written query of the same rows and the same cells written
// with the xlsx writer directly (the template's header, every boxed cell of the block and the total
// row), in the same run. On SQLite and, when KALVORA_TEST_PG is set, on
// PostgreSQL. KALVORA_BENCH_LEVONAS_ROWS changes the number of rows.

#include "bench/BenchTable.h"
#include "database/Schema.h"
#include "payments/model/deductions/LevonasListaService.h"
#include "platform/files/XlsxReader.h"
#include "platform/files/XlsxWriter.h"

#include <QDir>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

// Named: the benchmarks build as one unity file.
namespace levonaslista_bench {

namespace LL = LevonasListaService;

// Compares the deduction table made by LevonasListaService with the same workbook produced by a
// single query and direct cell writes. Both sides open the database through open, build the header
// template with sablon and take their filter from szuro, so they work on equal input. Each wraps
// one complete read and write in a lambda, runs it once before the timed loop and carries on only
// while it succeeds. kSorok is at once the number of grants filled, the row count each side must
// reach and, in the hand-written side, the way the last row is recognised.
const int kSorok = benchEnvCount("KALVORA_BENCH_LEVONAS_ROWS", 20000);
const QDate kHonap(2025, 10, 1);

// A template of two header rows, as the office keeps one.
QString sablon(const QTemporaryDir &dir)
{
    // The file lies inside dir, so the returned path is good only while the caller keeps that
    // object alive. The 22 columns are A to V, the same width as the data block in kezi.
    const QString fajl = dir.filePath(QStringLiteral("LFT_KERET.xlsx"));
    XlsxWriter w;
    w.open(fajl, QStringLiteral("Adatok"));
    for (int c = 0; c < 22; ++c) {
        w.writeString(0, c, QStringLiteral("Csoport %1").arg(c + 1));
        w.writeString(1, c, QStringLiteral("Oszlop %1").arg(c + 1));
    }
    w.close();
    return fajl;
}

bool fill(QSqlDatabase &db, QString *error)
{
    if (!Schema::update(db, error))
        return false;
    // The deduction table gets one row per grant, so its count tells whether the database was
    // filled for the current kSorok; a changed row count leads to a new fill.
    if (benchTableHolds(db, QStringLiteral("PugyLevonas"), kSorok))
        return true;
    const Dialect &d = Dialect::of(db);
    const QString nap = benchLiteral(d.dateTimeToSql(QDateTime(kHonap, QTime(0, 0))));
    const QString fizetve = benchLiteral(d.dateTimeToSql(QDateTime(QDate(2025, 10, 5), QTime(0, 0))));
    // Later steps find their parents through MAX of the key, so each parent row must be inserted
    // before the rows that refer to it. The final UPDATE has no WHERE and stamps every split row
    // as paid, hence it has to follow the payments and the transaction whose key it stores.
    QStringList steps = {QStringLiteral("DELETE FROM PugyPenzugyBontas"), QStringLiteral("DELETE FROM PugyTranzakcio"),
                         QStringLiteral("DELETE FROM PugyLevonas")};
    steps << benchListGrantSteps(d, nap, 1000, kSorok);
    steps << QStringLiteral("INSERT INTO JogiSzemely (Nev) VALUES ('Gázmű Zrt.')")
          << QStringLiteral("INSERT INTO LevonasCsoport (LevonasCsoport) VALUES ('Közmű')")
          << QStringLiteral("INSERT INTO LevonasJogcim (LevonasCsoportID, LevonasJogcim, CelJogiSzemelyID) VALUES "
                            "((SELECT MAX(LevonasCsoportID) FROM LevonasCsoport), 'Gázmű', "
                            "(SELECT MAX(JogiSzemelyID) FROM JogiSzemely))")
          << QStringLiteral("INSERT INTO PugyLevonas (FelvetelID, LevonasJogcimID, LevonasKezdete, Osszeg, "
                            "CelJogiSzemelyID, FogyasztoiSzam, FizetoKod) SELECT FelvetelID, "
                            "(SELECT MAX(LevonasJogcimID) FROM LevonasJogcim), %1, %2, "
                            "(SELECT MAX(JogiSzemelyID) FROM JogiSzemely), '00' || FelvetelID, 'FK' || FelvetelID "
                            "FROM EllFelvetel")
                 .arg(nap, d.currencyLiteral(Currency::fromInt(6000)))
          << QStringLiteral("INSERT INTO PugyPenzugy (FelvetelID, EsedekesDatum, UtalasOsszeg, Fizetve, CimzettUgyfelID, "
                            "UtalasPenznemID, PugyUtalasTipusID) SELECT FelvetelID, %1, %2, 'N', UgyfelID, 1, "
                            "UtalasTipusID FROM EllFelvetel")
                 .arg(nap, d.currencyLiteral(Currency::fromInt(50000)))
          // Paid in one transaction, as a confirmed run leaves them.
          << QStringLiteral("INSERT INTO PugyTranzakcio (RogzitesDatuma, RogzitoID, Utalas_Tipus) VALUES (%1, 1, 'OTP')")
                 .arg(fizetve)
          << QStringLiteral("UPDATE PugyPenzugyBontas SET UtalasDatum = %1, Fizetve = 'F', "
                            "TranzakcioID = (SELECT MAX(TranzakcioID) FROM PugyTranzakcio)")
                 .arg(fizetve);
    return runBenchSteps(db, steps,
                         {QStringLiteral("EllFelvetel"), QStringLiteral("PugyLevonas"), QStringLiteral("PugyPenzugy"),
                          QStringLiteral("PugyPenzugyBontas")},
                         error);
}

// On failure the state is already marked as skipped, so callers simply return.
bool open(benchmark::State &state, const BenchEngine &engine, QSqlDatabase &db)
{
    return openBenchOrSkip(state, ownBenchDatabase(engine, QStringLiteral("kalvora_bench_levonaslista")), fill, db);
}

LL::Szuro szuro(QSqlDatabase &db)
{
    QSqlQuery q(db);
    q.exec(QStringLiteral("SELECT MAX(JogiSzemelyID), (SELECT MAX(LevonasJogcimID) FROM LevonasJogcim) FROM JogiSzemely"));
    q.next();
    // The query gives the provider first and the deduction title second, while the filter takes
    // them the other way round. The highest keys belong to the pair that fill inserted, and the
    // range of 1 to 31 October encloses the payment date of 5 October.
    return {kHonap, QDate(2025, 10, 31), true, q.value(1).toInt(), q.value(0).toInt(), 0};
}

// Through the service: the table read, then written under the template.
void utvonal(benchmark::State &state, const BenchEngine &engine)
{
    QSqlDatabase db;
    if (!open(state, engine, db))
        return;
    QTemporaryDir dir;
    const QString keret = sablon(dir);
    const LL::Szuro s = szuro(db);
    QString hiba;
    // One full pass. The row count is compared last, so a table that was written without an error
    // but has the wrong length fails as well.
    const auto egyszer = [&]() -> bool {
        LL::Tablazat t;
        return LL::OlvasTablazat(db, s, false, QStringLiteral("Polgármesteri Hivatal"), &t, &hiba)
            && LL::IrXlsx(dir.filePath(QStringLiteral("tabla.xlsx")), keret, t, false, &hiba)
            && int(t.sorok.size()) == kSorok;
    };
    // This first pass is not timed. Once ok turns false the && stops further passes, and the loop
    // runs out without work.
    bool ok = egyszer();
    for (auto _ : state)
        ok = ok && egyszer();
    if (!ok)
        state.SkipWithError(("the table stopped: " + hiba).toStdString().c_str());
}

// The same rows by a plain grouped query and the same cells by the writer.
void kezi(benchmark::State &state, const BenchEngine &engine)
{
    QSqlDatabase db;
    if (!open(state, engine, db))
        return;
    QTemporaryDir dir;
    const QString keret = sablon(dir);
    const LL::Szuro s = szuro(db);
    const Dialect &d = Dialect::of(db);
    // The consumer number is built from the grant's key, so grouping by it keeps one row per grant
    // even when a client holds several. The left joins keep a row whose client has no primary
    // address. Column 9 is the single item and column 10 the sum of the group.
    const QString sql = QStringLiteral(
        "SELECT F.FelvUgyiratszam, U.UgyfelNev, U.SzulIdo, T.IrSzam, T.TelepulesNev, C.HazSz, PL.FogyasztoiSzam, "
        "PL.FizetoKod, F.FolyositasDatum, PB.Osszeg, SUM(PB.Osszeg) "
        "FROM PugyPenzugyBontas PB JOIN PugyPenzugy P ON P.PugyID = PB.PugyID "
        "JOIN SzeUgyfel U ON U.UgyfelID = P.CimzettUgyfelID JOIN EllFelvetel F ON F.FelvetelID = P.FelvetelID "
        "LEFT JOIN SzeUgyfelCim C ON C.UgyfelID = U.UgyfelID AND C.Elsodleges = 1 "
        "LEFT JOIN CimTelepules T ON T.TelepulesID = C.TelepulesID "
        "LEFT JOIN PugyLevonas PL ON PL.FelvetelID = F.FelvetelID AND PL.LevonasJogcimID = PB.BontasJogcimID "
        "WHERE PB.CimzettJogiSzemelyID = ? AND PB.UtalasDatum BETWEEN ? AND ? AND PB.BontasJogcimID = ? "
        "GROUP BY F.FelvUgyiratszam, U.UgyfelNev, U.SzulIdo, T.IrSzam, T.TelepulesNev, C.HazSz, PL.FogyasztoiSzam, "
        "PL.FizetoKod, F.FolyositasDatum, PB.Osszeg ORDER BY U.UgyfelNev");
    const auto egyszer = [&]() -> bool {
        QSqlQuery q(db);
        // Forward-only lets the driver hand over rows without keeping those already read.
        q.setForwardOnly(true);
        q.prepare(sql);
        q.addBindValue(s.jogiSzemely);
        q.addBindValue(d.dateTimeToSql(QDateTime(s.tol, QTime(0, 0))));
        // The upper bound runs to 23:59:59, so payments made during the last day are included.
        q.addBindValue(d.dateTimeToSql(QDateTime(s.ig, QTime(23, 59, 59))));
        q.addBindValue(s.jogcim);
        if (!q.exec())
            return false;
        // The template's two header rows, read and written back.
        QList<QVariantList> fejlec;
        {
            // columnNames delivers the template's first row and next the second, so both headers
            // are collected although the reader treats the first as names. The template is opened
            // again in every pass and is therefore part of the measured time.
            XlsxReader r;
            if (!r.open(keret))
                return false;
            QVariantList sor;
            for (const QString &nev : r.columnNames())
                sor << nev;
            fejlec << sor;
            if (r.next(sor))
                fejlec << sor;
        }
        XlsxWriter w;
        if (!w.open(dir.filePath(QStringLiteral("kezi.xlsx")), QStringLiteral("Adatok")))
            return false;
        // Columns count from zero, so 13 to 18 are N to S.
        for (int c = 13; c <= 18; ++c)
            w.setColumnWidth(c, 18);
        int row = 0;
        for (const QVariantList &f : std::as_const(fejlec)) {
            for (int c = 0; c < f.size(); ++c)
                w.writeString(row, c, f[c].toString());
            ++row;
        }
        // Every cell of A to V boxed, thick around the block: the styles made once per edge.
        constexpr int utolso = 21;
        const auto stilus = [](int c, bool elso, bool utolsoSor) {
            XlsxStyle st;
            // The thin box comes first because the edge rules below overwrite single sides of it.
            st.box(XlsxStyle::Thin);
            if (elso)
                st.top = XlsxStyle::Thick;
            if (utolsoSor)
                st.bottom = XlsxStyle::Thick;
            if (c == 0)
                st.left = XlsxStyle::Thick;
            if (c == utolso)
                st.right = XlsxStyle::Thick;
            // Text format suits the consumer number and payer code: the former starts with "00",
            // which a numeric reading would drop.
            if (c == 13 || c == 14)
                st.numberFormat = QStringLiteral("@");
            else if (c == 20)
                st.numberFormat = QStringLiteral("# ##0");
            return st;
        };
        // Three rows of 22 give 66 styles, prepared once per pass instead of being built for each
        // of the 440,000 cells of a 20,000-row table.
        XlsxStyle stilusok[3][utolso + 1];
        for (int c = 0; c <= utolso; ++c) {
            stilusok[0][c] = stilus(c, true, false);
            stilusok[1][c] = stilus(c, false, false);
            stilusok[2][c] = stilus(c, false, true);
        }
        const int elsoAdat = row;
        QString ertek[utolso + 1];
        while (q.next()) {
            // A forward-only query does not tell its size, so the last row is found from kSorok.
            // With 20,000 rows and data starting at index 2, index 2 gets the thick top and index
            // 20,001 the thick bottom.
            const XlsxStyle *st = stilusok[row == elsoAdat ? 0 : row == elsoAdat + kSorok - 1 ? 2 : 1];
            for (QString &e : ertek)
                e.clear();
            ertek[0] = QStringLiteral("Polgármesteri Hivatal");
            ertek[1] = q.value(0).toString();
            ertek[2] = q.value(1).toString();
            ertek[3] = d.dateFromSql(q.value(2)).toString(QStringLiteral("yyyy.MM.dd"));
            ertek[4] = q.value(3).toString();
            ertek[5] = q.value(4).toString();
            ertek[8] = q.value(5).toString();
            ertek[13] = q.value(6).toString();
            ertek[14] = q.value(7).toString();
            ertek[15] = d.dateFromSql(q.value(8)).toString(QStringLiteral("yyyy.MM.dd"));
            // Amounts go in as numbers so that the total formula can add them. Empty values still
            // need a styled blank cell, otherwise the grid of borders would have holes.
            for (int c = 0; c <= utolso; ++c) {
                if (c == 17)
                    w.writeNumber(row, c, d.currencyFromSql(q.value(9)).toDouble(), st[c]);
                else if (c == 20)
                    w.writeNumber(row, c, d.currencyFromSql(q.value(10)).toDouble(), st[c]);
                else if (!ertek[c].isEmpty())
                    w.writeString(row, c, ertek[c], st[c]);
                else
                    w.writeBlank(row, c, st[c]);
            }
            ++row;
        }
        // row now points just below the last data row and is not advanced again, which the final
        // check relies on.
        w.setRowHeight(row, 32);
        for (int c = 0; c <= utolso; ++c) {
            XlsxStyle st;
            st.top = st.bottom = XlsxStyle::Thin;
            if (c == 0) {
                st.left = XlsxStyle::Thin;
                st.wrap = true;
                w.writeString(row, c, QStringLiteral("Utalás mindösszesen"), st);
            } else if (c == 20) {
                st.numberFormat = QStringLiteral("# ##0");
                // Sheet rows count from one, so the zero-based index of the total row equals the
                // sheet number of the last data row. For 20,000 rows this gives =SUM(U3:U20002).
                w.writeFormula(row, c, QStringLiteral("=SUM(U%1:U%2)").arg(elsoAdat + 1).arg(row), st);
            } else {
                if (c == utolso)
                    st.right = XlsxStyle::Thin;
                st.fill = 0xC0C0C0;
                w.writeBlank(row, c, st);
            }
        }
        // The 2 stands for the header rows. A failed close counts as a failed pass, just like a
        // missing row.
        return w.close() && row - 2 == kSorok;
    };
    bool ok = egyszer();
    for (auto _ : state)
        ok = ok && egyszer();
    if (!ok)
        state.SkipWithError("the hand-written table has not every row");
}

// The service side is passed first and the hand-written side second, the same order as in the
// other benchmarks.
const bool registered = registerOnBenchEngines(QStringLiteral("bench_levonaslista"),
                                               QStringLiteral("kalvora_bench_levonaslista.db"), "LevonasTablazat",
                                               benchmark::kMillisecond, 3, utvonal, kezi);

} // namespace levonaslista_bench
