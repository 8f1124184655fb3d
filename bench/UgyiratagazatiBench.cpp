// The cases broken down by branch of a year of 40,000 cases under 80 branches (4 groups, 5
// filing items a branch): the window's three tree levels and case list through datasets and the
// level tree, every group and branch expanded and each branch's cases read, against the same
// statements with the same values run bare. On SQLite and, when KALVORA_TEST_PG is set, on
// PostgreSQL (in a database of its own).

#include "bench/BenchTable.h"
#include "common/model/base/DataModule.h"
#include "database/Schema.h"
#include "platform/data/DataSource.h"
#include "registry/model/statistics/UgyiratagazatifelbontasbanService.h"
#include "registry/ui/base/LevelTree.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <memory>

// Named: the benchmarks build as one unity file.
namespace ugyiratagazati_bench {

// The sizes divide evenly: 80 branches over 4 groups give 20 a group, 400 items over 80 branches
// give 5 a branch, and 40,000 cases over 400 items give 100 an item, so 500 cases a branch. fill()
// spreads rows by n modulo these counts, and a size that doesn't divide would make some branches
// heavier than others.
constexpr int kEv = 2026;
constexpr int kCsoportok = 4;
constexpr int kAgazatok = 80;
constexpr int kTetelek = 400;
constexpr int kUgyek = 40000;

// Creates the schema, then inserts the cases and everything they refer to, unless the book
// 'Ágazati mérés' already holds kUgyek cases.
bool fill(QSqlDatabase &db, QString *error)
{
    if (!Schema::update(db, error))
        return false;
    QSqlQuery q(db);
    // Only the case count is compared: after a change to another size, a database filled earlier
    // is kept as it is.
    if (q.exec(QStringLiteral("SELECT COUNT(*) FROM IktFoszam F JOIN IktIktatoKonyv K ON K.IktatoKonyvID = "
                              "F.IFIktatoKonyvID WHERE K.IKNev = 'Ágazati mérés'"))
        && q.next() && q.value(0).toInt() == kUgyek)
        return true;
    // The order matters, since later steps look up the keys of earlier ones: groups, then
    // branches, items, book, band and cases. Children find their parent as the smallest key of the
    // year plus n modulo the parent count, so branch n = 6 goes to the group at MIN + 6 % 4 = MIN
    // + 2. That needs the parents' keys to be consecutive within the year. In "n % %2" the first
    // percent sign is SQL's modulo and only %2 is filled by arg().
    const QStringList steps = {
        QStringLiteral("INSERT INTO IktSzervEgyseg (SzervNev) VALUES ('Ágazati mérés')"),
        benchSequence(kCsoportok)
            + QStringLiteral("INSERT INTO IktAgazatCsoport (ACBetu, ACNev, Ev) SELECT 'C', 'Mérési csoport ' || "
                             "CAST(n AS VARCHAR(3)), %1 FROM s")
                  .arg(kEv),
        benchSequence(kAgazatok)
            + QStringLiteral("INSERT INTO IktAgazatok (AgazatCsoportID, AGbetu, AGSzam, AGAgazat, AGNev, ev) "
                             "SELECT (SELECT MIN(AgazatCsoportID) FROM IktAgazatCsoport WHERE Ev = %1) + n % %2, 'M', "
                             "n, 'M' || CAST(n % 10 AS VARCHAR(2)), 'Mérési ágazat ' || CAST(n AS VARCHAR(5)), %1 "
                             "FROM s")
                  .arg(kEv)
                  .arg(kCsoportok),
        benchSequence(kTetelek)
            + QStringLiteral("INSERT INTO IktIrattariJel (Kod, Ugykorszam, Megnevezes, ev, IktAgazatID) "
                             "SELECT 'T' || CAST(n AS VARCHAR(5)), CAST(n AS VARCHAR(5)), 'Mérési irattári tétel ' || "
                             "CAST(n AS VARCHAR(5)), %1, (SELECT MIN(IktAgazatID) FROM IktAgazatok WHERE ev = %1) "
                             "+ n % %2 FROM s")
                  .arg(kEv)
                  .arg(kAgazatok),
        QStringLiteral("INSERT INTO IktIktatoKonyv (IKKod, IKNev, IKEv, SzervID, IKGyujtoFelsoHatar) VALUES "
                       "('AM', 'Ágazati mérés', %1, (SELECT MAX(SzervID) FROM IktSzervEgyseg), 0)")
            .arg(kEv),
        QStringLiteral("INSERT INTO IktSavok (SavMegnev, SavIktatoKonyv, SavAlsohatar, SavKovetkezo, SzervEgysegID) "
                       "SELECT 'Sáv', K.IktatoKonyvID, 1, 1, K.SzervID FROM IktIktatoKonyv K WHERE K.IKNev = "
                       "'Ágazati mérés'"),
        benchSequence(kUgyek)
            + QStringLiteral("INSERT INTO IktFoszam (IFFoszam, IFEv, IFIktatoKonyvID, IFSavID, IFSzervEgysegID, IFTargy, "
                             "IFIrattariJel) SELECT n, %1, B.SavIktatoKonyv, B.SavID, B.SzervEgysegID, "
                             "'Mérési ügy ' || CAST(n AS VARCHAR(8)), (SELECT MIN(ID) FROM IktIrattariJel WHERE ev = %1) "
                             "+ n % %2 FROM s, IktSavok B JOIN IktIktatoKonyv K ON K.IktatoKonyvID = B.SavIktatoKonyv "
                             "WHERE K.IKNev = 'Ágazati mérés'")
                  .arg(kEv)
                  .arg(kTetelek),
    };
    return runBenchSteps(db, steps,
                         {QStringLiteral("IktFoszam"), QStringLiteral("IktIrattariJel"), QStringLiteral("IktAgazatok"),
                          QStringLiteral("IktAgazatCsoport")},
                         error);
}

// Opens the database under the program's own connection name, because window() reads through
// adbOmniraName and floor() through programConnection(), not through engine.connection.
bool prepare(const BenchEngine &given, QString *error)
{
    return openOwnBenchDatabase(given, QStringLiteral("kalvora_bench_ugyiratagazati"), fill,
                                TDataModule1::adbOmniraName, error);
}

using S = UgyiratagazatifelbontasbanService;

// The values every statement takes: the year, the book rule of the statistics, no node.
QList<Param> alapErtekek()
{
    QList<Param> out = S::KonyvParameterek(S::Statisztika, 0);
    // Both year values are kEv, the year fill() writes into the rows.
    out << Param{QStringLiteral("Ev"), kEv} << Param{QStringLiteral("Ev2"), kEv};
    return out;
}

// Walks the tree as a user opening every node would, and counts the items and cases reached. The
// datasets are set up once outside the timed loop; opening, tree loading and fetching are timed.
void window(benchmark::State &state, const BenchEngine &engine)
{
    if (!prepareOrSkip(state, engine, prepare))
        return;
    const UgyiratFeltetel nincs;
    // Declared before the sources and the tree, which hold plain pointers to the datasets:
    // destruction runs in reverse, so the datasets go last.
    std::unique_ptr<Dataset> ds[4];
    std::unique_ptr<DataSource> src[3];
    const QString sqls[4] = {S::CsoportSql(nincs), S::AgazatSql(nincs), S::TetelSql(nincs), S::ListaSql(nincs)};
    for (int i = 0; i < 4; ++i) {
        ds[i] = std::make_unique<Dataset>();
        ds[i]->setConnectionName(TDataModule1::adbOmniraName);
        ds[i]->setSql(sqls[i]);
        for (const Param &p : alapErtekek())
            ds[i]->setParam(p.name, p.value);
        if (i < 3)
            src[i] = std::make_unique<DataSource>(ds[i].get());
        // Branches follow the current group and items the current branch. The case list, ds[3],
        // has no master and gets its node values by hand in the loop.
        if (i > 0 && i < 3)
            ds[i]->setMasterSource(src[i - 1].get());
    }
    LevelTree tree;
    tree.setLevel(0, ds[0].get(), QStringLiteral("AgazatCsoportID"));
    tree.setLevel(1, ds[1].get(), QStringLiteral("IktAgazatID"));
    tree.setLevel(2, ds[2].get(), QStringLiteral("ID"));
    tree.DisplayFields = {QStringLiteral("Megnevezes"), QStringLiteral("Megnevezes"), QStringLiteral("KodMegnevezes")};
    qint64 rows = 0;
    for (auto _ : state) {
        // Reset in each pass, so the counter shows one pass whatever the number of iterations.
        rows = 0;
        // Without closing, a later pass would start from the open datasets of the one before
        // instead of running the statements again.
        for (auto &d : ds)
            d->close();
        // Masters open before their details, which take their values from the master's current
        // row.
        ds[0]->open();
        ds[1]->open();
        ds[2]->open();
        tree.reload();
        for (int g = 0; g < tree.topLevelItemCount(); ++g) {
            QTreeWidgetItem *group = tree.topLevelItem(g);
            tree.loadChildren(group);
            for (int b = 0; b < group->childCount(); ++b) {
                QTreeWidgetItem *branch = group->child(b);
                // The items depend on the current branch row, so the datasets are moved to this
                // branch before its children are loaded.
                tree.syncDatasets(branch);
                tree.loadChildren(branch);
                ds[3]->close();
                for (const Param &p : S::CsomopontParameterek({LevelTree::nodeKey(group), LevelTree::nodeKey(branch)}))
                    ds[3]->setParam(p.name, p.value);
                ds[3]->open();
                // Fetches past the first chunk, so that fetchedRowCount() covers the whole list.
                ds[3]->fetchAll();
                // Cases plus item nodes, the same two kinds floor() counts; group and branch rows
                // are left out on both sides.
                rows += ds[3]->fetchedRowCount() + branch->childCount();
            }
        }
    }
    state.counters["rows"] = double(rows);
}

// The statement with its named values as positional ones, in the order they occur.
QSqlQuery bare(const QSqlDatabase &db, const QString &sql, const QList<Param> &values)
{
    // Every colon followed by a letter or underscore counts as a placeholder, so the statements
    // must have none in literals or in "::type" casts. The match is greedy: ":Ev2" is read as Ev2,
    // not as Ev followed by a 2.
    static const QRegularExpression nev(QStringLiteral(":([A-Za-z_][A-Za-z0-9_]*)"));
    QString text;
    QVariantList binds;
    qsizetype at = 0;
    for (auto it = nev.globalMatch(sql); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        text += sql.mid(at, m.capturedStart() - at) + QLatin1Char('?');
        at = m.capturedEnd();
        // A name occurring twice in the statement is bound twice, once for each question mark.
        // Each name must be in values exactly once, or the later values shift against their marks.
        for (const Param &p : values)
            if (p.name.compare(m.captured(1), Qt::CaseInsensitive) == 0)
                binds << p.value;
    }
    // The text after the last placeholder, or the whole statement when it has none.
    text += sql.mid(at);
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(text);
    for (const QVariant &b : binds)
        q.addBindValue(b);
    q.exec();
    return q;
}

// Makes the same walk with plain queries: one for the groups, one for each group's branches, then
// two for each branch, its items and its cases. With 4 groups and 80 branches that is 1 + 4 + 160
// = 165 statements a pass.
void floor(benchmark::State &state, const BenchEngine &engine)
{
    if (!prepareOrSkip(state, engine, prepare))
        return;
    const QSqlDatabase db = TDataModule1::programConnection();
    const UgyiratFeltetel nincs;
    qint64 rows = 0;
    for (auto _ : state) {
        rows = 0;
        QList<Param> ertekek = alapErtekek();
        QSqlQuery csoportok = bare(db, S::CsoportSql(nincs), ertekek);
        QList<QVariant> csoportKulcsok;
        // The key is taken by position, so it must stay the first column of the group statement,
        // and likewise of the branch statement below.
        while (csoportok.next())
            csoportKulcsok << csoportok.value(0);
        for (const QVariant &g : csoportKulcsok) {
            QList<Param> agErtekek = ertekek;
            // What the master link passes on in window() is bound here by name.
            agErtekek << Param{QStringLiteral("AgazatCsoportID"), g};
            QSqlQuery agazatok = bare(db, S::AgazatSql(nincs), agErtekek);
            QList<QVariant> agKulcsok;
            while (agazatok.next())
                agKulcsok << agazatok.value(0);
            for (const QVariant &b : agKulcsok) {
                QList<Param> tetelErtekek = ertekek;
                tetelErtekek << Param{QStringLiteral("IktAgazatID"), b};
                QSqlQuery tetelek = bare(db, S::TetelSql(nincs), tetelErtekek);
                while (tetelek.next()) {
                    // Reads the columns of the row too, so the bare side also pays for getting the
                    // values and not just for stepping.
                    readBenchColumns(tetelek, tetelek.record().count(), 0);
                    ++rows;
                }
                QList<Param> listaErtekek = ertekek;
                // Group key first, then branch key, as in window().
                listaErtekek << S::CsomopontParameterek({g, b});
                QSqlQuery lista = bare(db, S::ListaSql(nincs), listaErtekek);
                while (lista.next()) {
                    readBenchColumns(lista, lista.record().count(), 0);
                    ++rows;
                }
            }
        }
    }
    // Should equal the counter of window(); a difference means the two sides no longer read the
    // same rows.
    state.counters["rows"] = double(rows);
}

// The initialiser runs at program start, so the benchmark pair is registered without a call from
// elsewhere.
const bool registered = registerOnBenchEngines(QStringLiteral("bench_ugyiratagazati"),
                                               QStringLiteral("kalvora_bench_ugyiratagazati.db"),
                                               "UgyiratagazatiFa", benchmark::kMillisecond, 2, window, floor);

} // namespace ugyiratagazati_bench
