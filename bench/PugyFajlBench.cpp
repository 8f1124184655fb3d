// The postal clearing centre's file and the GIRO file over 20,000 split rows held by one run:
// the rows read from PugyTetelekView, checked and written by the writers, against reading the
// same rows and writing the same bytes with plain stream code. On SQLite and, when
// KALVORA_TEST_PG is set, on PostgreSQL. KALVORA_BENCH_FAJL_ROWS changes the number of rows.

#include "bench/BenchTable.h"
#include "common/model/base/DataModuleOn.h"
#include "common/model/lib/FixedText.h"
#include "database/Schema.h"
#include "payments/model/runs/PugyGIROFile.h"
#include "payments/model/runs/PugyPEKFile.h"
#include "payments/model/runs/PugyRun.h"
#include "payments/model/settings/PenzugyPSService.h"
#include "platform/core/MessageBox.h"
#include "platform/files/CodePage.h"
#include "platform/settings/SettingsKey.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

// Named: the benchmarks build as one unity file.
namespace fajl_bench {

// fill adds no deductions, so an item has one split row and this is the number of grants, items
// and split rows alike.
const int kSorok = benchEnvCount("KALVORA_BENCH_FAJL_ROWS", 20000);
constexpr qint64 kRun = 424242;
const QDate kHonap(2025, 10, 1);
// The ordering gives both sides the same line order, and with it the same line numbers in the GIRO
// file.
const QString kSql = QStringLiteral("SELECT * FROM PugyTetelekView WHERE ProcessID = ? ORDER BY PugyBontasID");

bool fill(QSqlDatabase &db, QString *error)
{
    if (!Schema::update(db, error))
        return false;
    // The second count covers a fill that stopped before its last step: rows present but not yet
    // held by kRun are built again.
    if (benchTableHolds(db, QStringLiteral("PugyPenzugyBontas"), kSorok)
        && benchScalar(db, QStringLiteral("SELECT COUNT(*) FROM PugyPenzugyBontas WHERE ProcessID = %1").arg(kRun))
            == kSorok)
        return true;
    const Dialect &d = Dialect::of(db);
    QStringList steps = {QStringLiteral("DELETE FROM PugyPenzugyBontas")};
    // Marking the rows with kRun is the last step because the split rows come into being with the
    // items' insert. The amounts run from 50,000 to at most 50,498 by halves: FelvetelID % 997 is
    // at most 996, and 996 * 0.5 = 498.
    steps << benchListGrantSteps(d, benchLiteral(d.dateTimeToSql(QDateTime(QDate(2025, 1, 1), QTime(0, 0)))), 1000,
                                 kSorok);
    // Amounts of 50,000 and a half-forint step, so rounding has work to do.
    steps << QStringLiteral(
                 "INSERT INTO PugyPenzugy (FelvetelID, EsedekesDatum, UtalasOsszeg, Fizetve, CimzettUgyfelID, "
                 "UtalasPenznemID, PugyUtalasTipusID, Kozlemeny1) SELECT FelvetelID, %1, %2 + (FelvetelID % "
                 "997) * %3, 'N', UgyfelID, 1, UtalasTipusID, 'okt.' FROM EllFelvetel")
                 .arg(benchLiteral(d.dateTimeToSql(QDateTime(kHonap, QTime(0, 0)))),
                      d.currencyLiteral(Currency::fromInt(50000)), d.currencyLiteral(Currency::fromRaw(5000)))
          << QStringLiteral("UPDATE PugyPenzugyBontas SET ProcessID = %1, UserID = 1").arg(kRun);
    return runBenchSteps(
        db, steps, {QStringLiteral("EllFelvetel"), QStringLiteral("PugyPenzugy"), QStringLiteral("PugyPenzugyBontas")},
        error);
}

bool open(benchmark::State &state, const BenchEngine &engine, QSqlDatabase &db)
{
    return openBenchOrSkip(state, ownBenchDatabase(engine, QStringLiteral("kalvora_bench_fajl")), fill, db);
}

// The run's rows as the writers take them.
QList<PugyRun::IrasSor> olvas(QSqlDatabase &db)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(kSql);
    q.addBindValue(kRun);
    // A failed read gives an empty list, which path catches by comparing its size with kSorok.
    if (!q.exec())
        return {};
    return PugyRun::IrasSor::all(q, PugyRun::PontosMezo, Dialect::of(db));
}

// Answers the writers' questions with no one at the screen: the folder is accepted unchanged, and
// a program to be waited for is reported as not started.
struct Kezelo : PugyRun::IrasKezelo {
    bool mappaValasztas(QString &) override { return true; }
    Futas varakozva(const QString &, const QStringList &, const QString &) override { return Futas::NemIndult; }
};

// The writer's file in a folder of the run's own; its size for the floor to match.
template <class Write>
void path(benchmark::State &state, const BenchEngine &engine, Write write)
{
    QSqlDatabase db;
    if (!open(state, engine, db))
        return;
    QTemporaryDir dir;
    // The folder reaches the writer through this database parameter, so it has to be set before
    // the first write.
    SetStrDBParamOn(db, PenzugyPS::AdatKuldesPathParam, dir.path());
    ScriptedMessageBoxes boxes;
    for (auto _ : state) {
        const QList<PugyRun::IrasSor> lista = olvas(db);
        if (lista.size() != kSorok || !write(db, lista)) {
            state.SkipWithError("the file was not written");
            return;
        }
    }
    QDir out(dir.path());
    const QStringList files = out.entryList(QDir::Files);
    // The size of the first file by name, or 0 when there is none.
    state.counters["bytes"] = files.isEmpty() ? 0 : double(QFileInfo(out.filePath(files.first())).size());
}

void pekPath(benchmark::State &state, const BenchEngine &engine)
{
    path(state, engine, [](QSqlDatabase &db, const QList<PugyRun::IrasSor> &lista) {
        // pekFloor's head has the identifier and the date's part written into its literal, so a
        // change here needs the matching change there.
        PugyRun::PEKParameterek p;
        p.ugyfelAzonosito = QStringLiteral("PEK00123");
        p.runId = kRun;
        p.terhelesDatum = kHonap;
        SettingsKey key = SettingsKey::program(QStringLiteral("Pénzügy"));
        Kezelo k;
        return PugyRun::WritePEKFile(db, p, lista, key, k);
    });
}

void giroPath(benchmark::State &state, const BenchEngine &engine)
{
    path(state, engine, [](QSqlDatabase &db, const QList<PugyRun::IrasSor> &lista) {
        // The identifier, the title code, the account without its hyphen and the date stand in
        // giroFloor's head as literals and must be changed together with these.
        PugyRun::GIROParameterek p;
        p.azonosito = QStringLiteral("A12345678");
        p.jogcimKod = QStringLiteral("101");
        p.runId = kRun;
        p.szamlaszam = QStringLiteral("11773016-12345678");
        p.utaloNeve = QStringLiteral("Példa Község Önkormányzata");
        p.terhelesDatum = kHonap;
        p.eloallitasDatum = kHonap;
        Kezelo k;
        return PugyRun::WriteGIROFile(db, p, lista, k);
    });
}

QString r(const QVariant &v, int width)
{
    // Exactly width characters: shorter text gets spaces on the right and longer text is cut, so
    // width 4 leaves "Buda" of "Budapest". CP852 has one byte a character, so the fields keep
    // their place in the encoded line too.
    return v.toString().leftJustified(width, QLatin1Char(' '), true);
}

QString n(qint64 v, int width)
{
    // Zeros on the left: 42 at width 6 is 000042. The value must fit the width, because cutting
    // removes its last digits.
    return QString::number(v).rightJustified(width, QLatin1Char('0'), true);
}

// The same rows read and the same lines written by hand, in one buffer.
// head and tail are given the number of rows and their sum.
using Szel = std::function<QString(int, qint64)>;
// line is called with the query on the current row, its record, the row's number from 1 and the
// rounded amount, and returns the line without its ending.
template <class Line>
void padlo(benchmark::State &state, const BenchEngine &engine, const Szel &head, Line line, const Szel &tail)
{
    QSqlDatabase db;
    if (!open(state, engine, db))
        return;
    QTemporaryDir dir;
    const Dialect &d = Dialect::of(db);
    qint64 bytes = 0;
    for (auto _ : state) {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        q.prepare(kSql);
        q.addBindValue(kRun);
        if (!execOrSkip(state, q))
            return;
        const QSqlRecord rec = q.record();
        QByteArray body;
        int i = 0;
        qint64 sum = 0;
        while (q.next()) {
            // Each amount is rounded before it is added, so the total equals the sum of the
            // amounts printed in the lines.
            const qint64 forint
                = d.currencyFromSql(q.value(rec.indexOf(QStringLiteral("Kifizetendo")))).roundedToWhole().truncated();
            sum += forint;
            body += encodeCodePage(line(q, rec, ++i, forint), CodePage::CP852) + "\r\n";
        }
        // The head is made after the rows, though it stands first in the file, because the PEK
        // head states their number and sum.
        QByteArray out = encodeCodePage(head(i, sum), CodePage::CP852) + "\r\n" + body;
        // pekFloor's tail is an empty string, which must not leave a blank line at the end.
        const QString zaro = tail(i, sum);
        if (!zaro.isEmpty())
            out += encodeCodePage(zaro, CodePage::CP852) + "\r\n";
        QFile f(dir.filePath(QStringLiteral("padlo")));
        if (!f.open(QIODevice::WriteOnly) || f.write(out) != out.size()) {
            state.SkipWithError("the floor's file was not written");
            return;
        }
        bytes = out.size();
    }
    state.counters["bytes"] = double(bytes);
}

QString v(const QSqlQuery &q, const QSqlRecord &rec, const char *name)
{
    // A NULL reads as empty text, so an unset Kozlemeny2 becomes a field of spaces in r.
    return q.value(rec.indexOf(QString::fromLatin1(name))).toString();
}

void pekFloor(benchmark::State &state, const BenchEngine &engine)
{
    padlo(
        state, engine,
        [](int db, qint64 sum) {
            // The sum stands twice, around a zero field of 12. The head comes to 18 + 6 + 16 + 12
            // + 16 + 12 = 80 characters.
            return QStringLiteral("PEK00123E274011810") + n(db, 6) + n(sum, 16) + n(0, 12) + n(sum, 16)
                + QString(12, QLatin1Char('0'));
        },
        [](const QSqlQuery &q, const QSqlRecord &rec, int, qint64 forint) {
            // The name is spread over two fields of 24, and what is beyond 48 characters is
            // dropped. With the other fields a line is 200 characters.
            const QString nev = v(q, rec, "CimzettNev");
            return r(v(q, rec, "CimzettID"), 24) + r(nev.left(24), 24) + r(nev.mid(24, 24), 24)
                + r(v(q, rec, "TelepulesNev"), 24)
                + r(v(q, rec, "UtcaNev") + QLatin1Char(' ') + v(q, rec, "CimzettHazszam"), 24)
                + r(v(q, rec, "IrSzam"), 4) + n(forint, 9) + QStringLiteral("000000") + r(v(q, rec, "Kozlemeny1"), 10)
                + r(v(q, rec, "Kozlemeny2"), 10) + r(v(q, rec, "Kozlemeny3"), 10) + QString(31, QLatin1Char('0'));
        },
        [](int, qint64) { return QString(); });
}

void giroFloor(benchmark::State &state, const BenchEngine &engine)
{
    padlo(
        state, engine,
        [](int, qint64) {
            return QStringLiteral("01ATUTAL0A12345678    2025100100011177301612345678        20251001101")
                + r(QStringLiteral("Példa Község Önkormányzata"), 35) + QString(70, QLatin1Char(' '));
        },
        [](const QSqlQuery &q, const QSqlRecord &rec, int i, qint64 forint) {
            // The name goes into the line twice, so it is padded once. A line is 249 characters.
            // The account is reduced to its digits, so that hyphens take no room in its field of
            // 24.
            const QString nev = r(v(q, rec, "CimzettNev"), 35);
            return QStringLiteral("02") + n(i, 6) + QStringLiteral("20251001") + n(forint, 10)
                + r(DigitsOnly(v(q, rec, "CimzettSzamlaSzam")), 24) + r(v(q, rec, "CimzettID"), 24) + nev
                + r(v(q, rec, "UtalasCim"), 35) + nev
                + r(v(q, rec, "Kozlemeny1") + QLatin1Char(' ') + v(q, rec, "Kozlemeny2") + QLatin1Char(' ')
                        + v(q, rec, "Kozlemeny3"),
                    70);
        },
        [](int db, qint64 sum) { return QStringLiteral("03") + n(db, 6) + n(sum, 16); });
}

const bool registeredPek = registerOnBenchEngines(QStringLiteral("bench_fajl"), QStringLiteral("kalvora_bench_fajl.db"),
                                                  "PugyPEKFile", benchmark::kMillisecond, 3, pekPath, pekFloor);
const bool registeredGiro = registerOnBenchEngines(QStringLiteral("bench_fajl"),
                                                   QStringLiteral("kalvora_bench_fajl.db"), "PugyGIROFile",
                                                   benchmark::kMillisecond, 3, giroPath, giroFloor);

} // namespace fajl_bench
