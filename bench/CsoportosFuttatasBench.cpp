// The group registration's write-back into the local-tax program's DBF file of 30,000 records
// (count from KALVORA_BENCH_DBF_RECORDS): every record's registration number and mark written
// through DbfTable by record number; against the same bytes written by hand at their offsets
// into the open file. The file is made once per run in a temporary folder.

#include "bench/BenchTable.h"
#include "platform/files/CodePage.h"
#include "platform/files/DbfTable.h"
#include "platform/files/DbfWriter.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <benchmark/benchmark.h>

// Named: the benchmarks build as one unity file.
namespace csoportos_futtatas_bench {

int rekordok()
{
    return benchEnvCount("KALVORA_BENCH_DBF_RECORDS", 30000);
}

const QList<DbfColumn> &oszlopok()
{
    static const QList<DbfColumn> o{
        {QStringLiteral("ADOZOAZON"), 'C', 6, 0}, {QStringLiteral("NEV"), 'C', 30, 0},
        {QStringLiteral("IRSZ"), 'C', 4, 0},      {QStringLiteral("UTCA"), 'C', 30, 0},
        {QStringLiteral("UGYTIPUS"), 'C', 2, 0},  {QStringLiteral("ELOADO"), 'C', 2, 0},
        {QStringLiteral("UGYIRATSZ"), 'C', 20, 0}, {QStringLiteral("IKTATVA"), 'C', 1, 0},
        {QStringLiteral("ADOTARGY"), 'C', 15, 0}, {QStringLiteral("SORSZ"), 'C', 4, 0},
        {QStringLiteral("NAPLO"), 'C', 3, 0},     {QStringLiteral("HATSZAM"), 'N', 5, 0}};
    return o;
}

// The file of the run, made at the first call.
QString fajl()
{
    static QTemporaryDir dir;
    static QString path;
    if (!path.isEmpty())
        return path;
    path = dir.filePath(QStringLiteral("revexa.dbf"));
    DbfWriter w;
    if (!w.open(path, oszlopok(), CodePage::CP852))
        return path = QString();
    for (int i = 1; i <= rekordok(); ++i)
        w.appendRecord({QStringLiteral("A%1").arg(i), QStringLiteral("Adózó Ödön %1").arg(i), QStringLiteral("7400"),
                        QStringLiteral("Fő utca %1.").arg(i), QStringLiteral("EH"), QVariant(), QVariant(), QVariant(),
                        QStringLiteral("Hrsz %1").arg(i), QVariant(), QVariant(), i % 1000});
    w.close();
    return path;
}

QString szam(int i)
{
    return QStringLiteral("%1/2026.ÉP.").arg(i);
}

void BM_DbfVisszairas(benchmark::State &state)
{
    const QString path = fajl();
    if (path.isEmpty()) {
        state.SkipWithError("the DBF file could not be made");
        return;
    }
    for (auto _ : state) {
        DbfTable t;
        if (!t.open(path, true)) {
            state.SkipWithError(t.errorString().toStdString().c_str());
            return;
        }
        for (int n = 1; n <= rekordok(); ++n)
            if (!t.writeFields(n, {{QStringLiteral("UGYIRATSZ"), szam(n)}, {QStringLiteral("IKTATVA"), QStringLiteral("*")}})) {
                state.SkipWithError(t.errorString().toStdString().c_str());
                return;
            }
    }
    state.SetItemsProcessed(state.iterations() * rekordok());
}

void BM_DbfVisszairasKezzel(benchmark::State &state)
{
    const QString path = fajl();
    if (path.isEmpty()) {
        state.SkipWithError("the DBF file could not be made");
        return;
    }
    for (auto _ : state) {
        QFile f(path);
        if (!f.open(QIODevice::ReadWrite)) {
            state.SkipWithError("the DBF file could not be opened");
            return;
        }
        const QByteArray fej = f.read(12);
        const qint64 fejHossz = qFromLittleEndian<quint16>(fej.constData() + 8);
        const qint64 hossz = qFromLittleEndian<quint16>(fej.constData() + 10);
        const qint64 mezo = 1 + 6 + 30 + 4 + 30 + 2 + 2;
        for (int n = 1; n <= rekordok(); ++n) {
            QByteArray b = encodeCodePage(szam(n), CodePage::CP852).left(20);
            b += QByteArray(20 - b.size(), ' ') + '*';
            f.seek(fejHossz + (n - 1) * hossz + mezo);
            f.write(b);
            f.flush();
        }
    }
    state.SetItemsProcessed(state.iterations() * rekordok());
}

BENCHMARK(BM_DbfVisszairas)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DbfVisszairasKezzel)->Unit(benchmark::kMillisecond);

} // namespace csoportos_futtatas_bench
