// The four bank file writers over a run of 20,000 split rows read from PugyTetelekView (the OTP
// branch file, the OTP terminal files, the Raiffeisen file, the Raiffeisen postal table), each
// against reading the same rows and writing the same bytes with plain stream code in the same
// run: the path adds the claim check, the amount checks and the folder. On SQLite and, when
// KALVORA_TEST_PG is set, on PostgreSQL. KALVORA_BENCH_BANK_ROWS changes the number of rows.

#include "bench/BenchTable.h"
#include "common/model/base/DataModuleOn.h"
#include "database/Schema.h"
#include "payments/model/runs/PugyBankFiles.h"
#include "platform/files/CodePage.h"
#include "platform/files/DbfWriter.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

// Named: the benchmarks build as one unity file.
namespace bankfiles_bench {

// Read once at static initialization. Both timed lambdas compare their row count with it, and
// fill() compares the table with it, so a changed setting leads to a refill instead of a run over
// the old rows.
const int kSorok = benchEnvCount("KALVORA_BENCH_BANK_ROWS", 20000);
// Too large for 32 bits, so it has to stay a qint64. fill() stamps it on the split rows and both
// sides bind it as ProcessID; a different value on one side would find no rows.
constexpr qint64 kRun = 424242000001LL;
const QDate kHonap(2025, 10, 1);
// The hyphens matter: kezi() cuts pieces out of this text by position for the postal table and
// strips the hyphens through digits() for the text files.
const QString kSzamla = QStringLiteral("11773016-12345678-00000000");
// kezi() reads these columns by position: 1 is CimzettID, 2 the account, 3 the name, 4 to 7 the
// address, 8 to 10 the messages and 11 the amount. Inserting or moving a column here means
// renumbering every q.value() there.
const QString kOszlopok = QStringLiteral("PugyBontasID, CimzettID, CimzettSzamlaSzam, CimzettNev, UtcaNev, "
                                         "CimzettHazszam, IrSzam, TelepulesNev, Kozlemeny1, Kozlemeny2, Kozlemeny3, "
                                         "Kifizetendo");

// Both sides run this same statement, so the difference between them is not a difference in the
// query. The ORDER BY fixes the row order, and with it the running number each row gets in the
// branch file.
QString sql()
{
    return QStringLiteral("SELECT %1 FROM PugyTetelekView WHERE ProcessID = ? ORDER BY PugyBontasID").arg(kOszlopok);
}

bool fill(QSqlDatabase &db, QString *error)
{
    if (!Schema::update(db, error))
        return false;
    // Rows from an earlier run or an earlier benchmark are kept when the count fits, so changes to
    // the steps below have no effect on a database that is already filled.
    if (benchTableHolds(db, QStringLiteral("PugyPenzugyBontas"), kSorok))
        return true;
    const Dialect &d = Dialect::of(db);
    const QString nap = benchLiteral(d.dateTimeToSql(QDateTime(kHonap, QTime(0, 0))));
    QStringList steps = {QStringLiteral("DELETE FROM PugyPenzugyBontas")};
    steps << benchListGrantSteps(d, nap, 1000, kSorok);
    // Each client gets an account made from its ID: client 42 has 11773016-42-00000000, which
    // digits() turns into 18 digits and t() pads to 24. The insert names PugyPenzugy only; the
    // last step stamps the run on whatever split rows exist by then, so it has to stay last.
    steps << QStringLiteral("UPDATE SzeUgyfel SET szamlaszam = '11773016-' || UgyfelID || '-00000000'")
          << QStringLiteral(
                 "INSERT INTO PugyPenzugy (FelvetelID, EsedekesDatum, UtalasOsszeg, Fizetve, CimzettUgyfelID, "
                 "UtalasPenznemID, PugyUtalasTipusID, Kozlemeny1) SELECT FelvetelID, %1, %2, 'N', UgyfelID, 1, "
                 "UtalasTipusID, 'Rendszeres támogatás ' || FelvetelID FROM EllFelvetel")
                 .arg(nap, d.currencyLiteral(Currency::fromInt(31250)))
          << QStringLiteral("UPDATE PugyPenzugyBontas SET ProcessID = %1").arg(kRun);
    return runBenchSteps(
        db, steps, {QStringLiteral("EllFelvetel"), QStringLiteral("PugyPenzugy"), QStringLiteral("PugyPenzugyBontas")},
        error);
}

// False means there is no usable connection and the caller must return at once, without entering
// its timing loop.
bool open(benchmark::State &state, const BenchEngine &engine, QSqlDatabase &db)
{
    return openBenchOrSkip(state, ownBenchDatabase(engine, QStringLiteral("kalvora_bench_bankfiles")), fill, db);
}

// Answers for a run with nobody at the screen: each question gets a no, and the error text is kept
// so that utvonal() can put it in the skip message. A later error overwrites an earlier one.
struct Kerdesek : PugyRun::AdatKuldesKerdesek {
    QString hiba1;
    bool mappaValasztas(QString &) override { return false; }
    bool megerosites(const QString &) override { return false; }
    void hiba(const QString &text) override { hiba1 = text; }
};

enum class Iro { OTPFiok, OTPTerminal, Raiffeisen, REXPosta };

// The writer through its own function, from reading the view to the closed file.
void utvonal(benchmark::State &state, const BenchEngine &engine, Iro iro)
{
    QSqlDatabase db;
    if (!open(state, engine, db))
        return;
    QTemporaryDir dir;
    // The folder reaches the writer through database parameters, as k carries no path. The
    // temporary folder goes away with dir at the end of the function.
    SetStrDBParamOn(db, QStringLiteral("PugyAdatKuldesPath"), dir.path());
    SetIntDBParamOn(db, QStringLiteral("PugyBrowseForOutputFolder"), 0);
    Kerdesek kerdesek;
    PugyRun::UtalasiKornyezet k;
    k.db = db;
    k.runId = kRun;
    k.kerdesek = &kerdesek;
    k.cserelheto = [](const QString &) { return false; };
    int lepes = 0;
    // The callback only stores a number, so progress reports add next to nothing to the timing.
    k.haladas = [&lepes](int pozicio, int) { lepes = pozicio; };
    // Once untimed, so the first benchmark does not carry the connection's first reads.
    const auto egyszer = [&]() -> bool {
        // Reading is part of the timed work, because kezi() also runs its query inside its lambda.
        const QList<PugyRun::UtalasiSor> sorok = PugyRun::UtalasiSorok(db, sql(), {kRun},
                                                                       QStringLiteral("Kifizetendo"));
        PugyRun::IrasEredmeny e;
        switch (iro) {
        // The settings in these cases have counterparts written out as literals in kezi(), such as
        // AB1, the debit date and the account. Change them in both places, or the two sides no
        // longer write the same content.
        case Iro::OTPFiok: {
            PugyRun::OTPFiokBeallitas b;
            b.napiSorszam = 1;
            b.jogcimKod = QStringLiteral("AB1");
            b.azonosito = QStringLiteral("T12345678");
            b.hivatalSzamla = kSzamla;
            b.m11 = 2;
            b.terhelesDatum = b.gyartasDatum = QDate(2025, 10, 17);
            e = PugyRun::WriteOTPFiokFile(b, sorok, k);
            break;
        }
        case Iro::OTPTerminal: {
            PugyRun::OTPTerminalBeallitas b;
            b.napiSorszam = 1;
            b.szamla = QStringLiteral("117730161234567800000000");
            e = PugyRun::WriteOTPTerminalFiles(b, sorok, k);
            break;
        }
        case Iro::Raiffeisen: {
            PugyRun::RaiffeisenBeallitas b;
            b.kozlemeny = QStringLiteral("Szociális ellátások");
            b.hivatalSzamla = kSzamla;
            b.ugyfelAzonosito = QStringLiteral("RF12");
            b.terhelesDatum = QDate(2025, 10, 17);
            e = PugyRun::WriteRaiffeisenFile(b, sorok, k);
            break;
        }
        case Iro::REXPosta: e = PugyRun::WriteREXPostaDBF(kSzamla, QDate(2025, 10, 17), sorok, k); break;
        }
        // A successful write is not enough: a run that read fewer or more rows than kSorok would
        // give a time that cannot be compared, so it counts as failed.
        return e.ok && int(sorok.size()) == kSorok;
    };
    bool ok = egyszer();
    // After the first failure the && skips the remaining calls, so the loop ends quickly and the
    // error text still belongs to the call that failed.
    for (auto _ : state)
        ok = ok && egyszer();
    if (!ok)
        state.SkipWithError(("the writer stopped: " + kerdesek.hiba1).toStdString().c_str());
}

// Gives exactly w characters: t("AB", 4) is AB and two blanks, t("ABCDE", 4) is ABCD. The
// fixed-width lines depend on the cutting as much as on the padding.
QString t(const QString &s, int w)
{
    return s.leftJustified(w, QLatin1Char(' '), true);
}
// Pads on the left, so n(31250, 12) is 000000031250. A number wider than w keeps its leading
// digits and loses the last ones, so w must be wide enough for the largest value.
QString n(qint64 v, int w, QChar fill = QLatin1Char('0'))
{
    return QString::number(v).rightJustified(w, fill, true);
}
// Compares with 0 to 9 instead of using QChar::isDigit, which also accepts the digits of other
// scripts.
QString digits(const QString &s)
{
    QString out;
    for (QChar c : s)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            out += c;
    return out;
}

// The same rows read and the same bytes written by hand.
void kezi(benchmark::State &state, const BenchEngine &engine, Iro iro)
{
    QSqlDatabase db;
    if (!open(state, engine, db))
        return;
    QTemporaryDir dir;
    const Dialect &d = Dialect::of(db);
    const auto egyszer = [&]() -> bool {
        QSqlQuery q(db);
        // Set before the query runs, so that Qt need not cache rows that are read only once.
        q.setForwardOnly(true);
        q.prepare(sql());
        q.addBindValue(kRun);
        if (!q.exec())
            return false;
        const QString sp(1, QLatin1Char(' '));
        // Counts the rows in both branches. It is also the running number in the branch file's
        // lines and the count in its closing line.
        int db0 = 0;
        if (iro == Iro::REXPosta) {
            DbfWriter dbf;
            QList<DbfColumn> mezok;
            for (const char *m : {"OSSZEG", "ERTEKNAP", "SZAMLA", "PFJSZ", "CIMAZON", "CIMNEVE1", "CIMNEVE2",
                                  "CIMRHELY", "UTCA", "IRANYSZAM", "KOZLEMENY1", "KOZLEMENY2", "KOZLEMENY3"})
                mezok << DbfColumn{QString::fromLatin1(m), 'C', 200};
            // The loop above made every field a 200 wide text; these lines narrow single fields by
            // their position in the name list, so a new name in the middle shifts them.
            mezok[1] = {QStringLiteral("ERTEKNAP"), 'D', 8};
            mezok[2].width = 13;
            mezok[3].width = 24;
            mezok[9].width = 5;
            dbf.open(dir.filePath(QStringLiteral("REXPOSTA.DBF")), mezok, CodePage::CP852, nullptr, 0x22);
            // Takes 7301 and 2345678-0 out of the account, together 13 characters, which is the
            // width set for SZAMLA.
            const QString szamla = kSzamla.mid(3, 4) + kSzamla.mid(10, 9);
            while (q.next()) {
                // The values follow the order of the 13 field names, not that of the query; the
                // empty strings stand for CIMAZON and CIMNEVE2.
                dbf.appendRecord({QString::number(d.currencyFromSql(q.value(11)).roundedToWhole().truncated()),
                                  QDate(2025, 10, 17), szamla, kSzamla, QString(), q.value(3).toString(), QString(),
                                  q.value(7).toString(), q.value(4).toString(), q.value(6).toString(),
                                  q.value(8).toString(), q.value(9).toString(), q.value(10).toString()});
                ++db0;
            }
            dbf.close();
        } else {
            QFile f(dir.filePath(QStringLiteral("kezi.txt")));
            f.open(QIODevice::WriteOnly | QIODevice::Truncate);
            // Lines are padded as characters before they are encoded, so the widths hold in the
            // file only as long as each character becomes one byte.
            const auto ir = [&f](const QString &line) {
                f.write(Win1250toDOS852(encodeCp1250Unaccented(line)) + "\r\n");
            };
            // The terminal format has a second file holding just the account. It is closed when c
            // leaves this block.
            if (iro == Iro::OTPTerminal) {
                QFile c(dir.filePath(QStringLiteral("C01.dat")));
                c.open(QIODevice::WriteOnly | QIODevice::Truncate);
                c.write("117730161234567800000000\r\n");
            }
            // The opening, detail and closing lines of the branch file are each 178 characters
            // long, so a field made wider must be balanced by fewer blanks in the same line.
            if (iro == Iro::OTPFiok)
                ir(QStringLiteral("80201") + t(QStringLiteral("OIST12345678"), 16) + QStringLiteral("2025101701")
                   + QString(10, QLatin1Char(' ')) + QStringLiteral("000000002025101700000000")
                   + QString(26, QLatin1Char(' ')) + t(digits(kSzamla), 24) + QStringLiteral("AB1")
                   + QString(60, QLatin1Char(' ')));
            qint64 osszesen = 0;
            while (q.next()) {
                const qint64 osszeg = d.currencyFromSql(q.value(11)).roundedToWhole().truncated();
                osszesen += osszeg;
                ++db0;
                // Name, street and house number share 32 characters, so a long name pushes the
                // address out. The terminal line does not use this and gives name and address
                // fields of their own.
                const QString nevCim = t(
                    q.value(3).toString() + sp + q.value(4).toString() + sp + q.value(5).toString(), 32);
                switch (iro) {
                case Iro::OTPFiok:
                    ir(QStringLiteral("88000") + n(db0, 7) + n(osszeg, 14) + QStringLiteral("000HUF 000000000")
                       + t(q.value(1).toString(), 20) + t(digits(q.value(2).toString()), 24) + nevCim
                       + QString(8, QLatin1Char(' ')) + QStringLiteral("000") + QString(49, QLatin1Char(' ')));
                    break;
                case Iro::OTPTerminal:
                    // Also 178 characters. The postcode is cut to 4 and the town to 22, so with
                    // the blank between them they take at most 27 of the last 32.
                    ir(QStringLiteral("000000001") + t(digits(q.value(2).toString()), 24) + t(q.value(3).toString(), 32)
                       + n(osszeg, 12) + QStringLiteral("00HUF") + t(q.value(8).toString(), 32)
                       + t(q.value(4).toString() + sp + q.value(5).toString(), 32)
                       + t(q.value(6).toString().left(4) + sp + q.value(7).toString().left(22), 32));
                    break;
                // Only Raiffeisen gets here, as REXPosta took the DBF branch above. The amount is
                // padded with blanks instead of zeros, and the line is 248 characters long.
                default:
                    ir(n(osszeg, 12, QLatin1Char(' ')) + QStringLiteral(".0020251017") + QString(13, QLatin1Char(' '))
                       + t(digits(kSzamla), 24) + t(digits(q.value(2).toString()), 24) + nevCim
                       + QString(20, QLatin1Char(' ')) + t(QStringLiteral("Szociális ellátások"), 70)
                       + QString(42, QLatin1Char(' ')));
                    break;
                }
            }
            // Written after the loop because it needs the final count and sum: 20,000 rows of
            // 31,250 give 0020000 and 00000625000000.
            if (iro == Iro::OTPFiok)
                ir(QStringLiteral("88888") + t(QStringLiteral("OIST12345678"), 16) + QStringLiteral("2025101701")
                   + QString(10, QLatin1Char(' ')) + QStringLiteral("00000000") + QString(24, QLatin1Char(' '))
                   + n(db0, 7) + n(osszesen, 14) + QStringLiteral("000") + QString(81, QLatin1Char(' ')));
            // Closing inside the lambda puts the flush of buffered bytes into the measured time.
            f.close();
        }
        return db0 == kSorok;
    };
    // Untimed like the first call in utvonal(), so both sides start their loops equally warmed up.
    bool ok = egyszer();
    for (auto _ : state)
        ok = ok && egyszer();
    if (!ok)
        state.SkipWithError("the run has not every row");
}

// Registration takes functions of a state and an engine only, so each of these small functions
// fixes the format and the side. A new format needs a pair of them, a value in Iro and a case in
// both utvonal() and kezi().
void otpFiokPath(benchmark::State &s, const BenchEngine &e)
{
    utvonal(s, e, Iro::OTPFiok);
}
void otpFiokFloor(benchmark::State &s, const BenchEngine &e)
{
    kezi(s, e, Iro::OTPFiok);
}
void otpTerminalPath(benchmark::State &s, const BenchEngine &e)
{
    utvonal(s, e, Iro::OTPTerminal);
}
void otpTerminalFloor(benchmark::State &s, const BenchEngine &e)
{
    kezi(s, e, Iro::OTPTerminal);
}
void raiffeisenPath(benchmark::State &s, const BenchEngine &e)
{
    utvonal(s, e, Iro::Raiffeisen);
}
void raiffeisenFloor(benchmark::State &s, const BenchEngine &e)
{
    kezi(s, e, Iro::Raiffeisen);
}
void rexPostaPath(benchmark::State &s, const BenchEngine &e)
{
    utvonal(s, e, Iro::REXPosta);
}
void rexPostaFloor(benchmark::State &s, const BenchEngine &e)
{
    kezi(s, e, Iro::REXPosta);
}

// Shared by the four registrations, so they work on one set of rows and fill() can return early
// after the first. They must stay above registered, which uses them during static initialization.
const QString kPrefix = QStringLiteral("bench_bankfiles");
const QString kFile = QStringLiteral("kalvora_bench_bankfiles.db");
// Each call pairs a writer with its floor under one name. The && chain stops at the first
// registration that returns false, and the later ones are then not registered.
const bool registered = registerOnBenchEngines(kPrefix, kFile, "PugyBank_OTPFiok", benchmark::kMillisecond, 5,
                                               otpFiokPath, otpFiokFloor)
    && registerOnBenchEngines(kPrefix, kFile, "PugyBank_OTPTerminal", benchmark::kMillisecond, 5, otpTerminalPath,
                              otpTerminalFloor)
    && registerOnBenchEngines(kPrefix, kFile, "PugyBank_Raiffeisen", benchmark::kMillisecond, 5, raiffeisenPath,
                              raiffeisenFloor)
    && registerOnBenchEngines(kPrefix, kFile, "PugyBank_REXPosta", benchmark::kMillisecond, 5, rexPostaPath,
                              rexPostaFloor);

} // namespace bankfiles_bench
