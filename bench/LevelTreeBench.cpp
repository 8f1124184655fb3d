// The registry's level tree over a plan of 20 groups, 400 branches and 100,000 items, with a
// list of 500,000 rows bound to the branch level: opening the tree (root and branch levels
// read, the first branch's items and list rows), one filter refresh of the branch level, and
// expanding a branch; against the same statements run bare. On SQLite and, when
// KALVORA_TEST_PG is set, on PostgreSQL.

#include "bench/BenchTable.h"
#include "common/model/lists/ListFilter.h"
#include "platform/data/DataSource.h"
#include "registry/ui/base/LevelTree.h"
#include "registry/ui/base/TreeFilter.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int kTreeGroups = 20;
constexpr int kTreeBranches = 400;
constexpr int kTreeItems = 100000;
constexpr int kTreeListRows = 500000;

const QString kRootSql = QStringLiteral("SELECT CsoportID, Nev FROM BenchFaCsoport\nORDER BY CsoportID");
const QString kBranchSql = QStringLiteral(
    "SELECT AgazatID, CsoportID, Nev FROM BenchFaAgazat\nWHERE CsoportID = :CsoportID\nORDER BY AgazatID");
const QString kItemSql = QStringLiteral(
    "SELECT TetelID, AgazatID, Nev FROM BenchFaTetel\nWHERE AgazatID = :AgazatID\nORDER BY TetelID");
const QString kListSql = QStringLiteral("SELECT ListaID, AgazatID, Nev FROM BenchFaLista\nWHERE AgazatID = :AgazatID");

bool prepareTree(const BenchEngine &e, QString *error)
{
    // The list table is built last, so a complete list means the plan is there.
    return prepareBenchTable(
        e.connection, e.connectionString, QStringLiteral("BenchFaLista"), kTreeListRows,
        [](const Dialect &d) {
            const QString id = d.columnType(FieldKind::Integer);
            const QString name = d.columnType(FieldKind::String, 40);
            const QString series = QStringLiteral("WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM s "
                                                  "WHERE n < %1) ");
            QStringList out;
            for (const char *t : {"BenchFaCsoport", "BenchFaAgazat", "BenchFaTetel"})
                out << QStringLiteral("DROP TABLE IF EXISTS ") + QString::fromLatin1(t);
            out << QStringLiteral("CREATE TABLE BenchFaCsoport (CsoportID %1 PRIMARY KEY, Nev %2)").arg(id, name)
                << QStringLiteral("INSERT INTO BenchFaCsoport ") + series.arg(kTreeGroups)
                    + QStringLiteral("SELECT n, 'Csoport ' || n FROM s")
                << QStringLiteral("CREATE TABLE BenchFaAgazat (AgazatID %1 PRIMARY KEY, CsoportID %1, Nev %2)")
                       .arg(id, name)
                << QStringLiteral("INSERT INTO BenchFaAgazat ") + series.arg(kTreeBranches)
                    + QStringLiteral("SELECT n, 1 + (n % %1), 'Ágazat ' || n FROM s").arg(kTreeGroups)
                << QStringLiteral("CREATE INDEX BenchFaAgazat_Csoport ON BenchFaAgazat (CsoportID)")
                << QStringLiteral("CREATE TABLE BenchFaTetel (TetelID %1 PRIMARY KEY, AgazatID %1, Nev %2)")
                       .arg(id, name)
                << QStringLiteral("INSERT INTO BenchFaTetel ") + series.arg(kTreeItems)
                    + QStringLiteral("SELECT n, 1 + (n % %1), 'Tétel ' || n FROM s").arg(kTreeBranches)
                << QStringLiteral("CREATE INDEX BenchFaTetel_Agazat ON BenchFaTetel (AgazatID)")
                << QStringLiteral("CREATE TABLE BenchFaLista (ListaID %1 PRIMARY KEY, AgazatID %1, Nev %2)")
                       .arg(id, name)
                << QStringLiteral("INSERT INTO BenchFaLista ") + series.arg(kTreeListRows)
                    + QStringLiteral("SELECT n, 1 + (n % %1), 'Sor ' || n FROM s").arg(kTreeBranches)
                << QStringLiteral("CREATE INDEX BenchFaLista_Agazat ON BenchFaLista (AgazatID)");
            return out;
        },
        error);
}

// The tree's datasets and the list bound to the branch level.
struct BenchTree {
    explicit BenchTree(const QString &connection)
    {
        for (int i = 0; i < 4; ++i) {
            ds[i] = std::make_unique<Dataset>();
            ds[i]->setConnectionName(connection);
            src[i] = std::make_unique<DataSource>(ds[i].get());
        }
        ds[0]->setSql(kRootSql);
        ds[1]->setSql(kBranchSql);
        ds[2]->setSql(kItemSql);
        ds[3]->setSql(kListSql);
        ds[0]->setObjectName(QStringLiteral("quTreeroot"));
        ds[1]->setObjectName(QStringLiteral("quTreechiel"));
        ds[1]->setMasterSource(src[0].get());
        ds[2]->setMasterSource(src[1].get());
        ds[3]->setMasterSource(src[1].get());
        ds[1]->addField(QStringLiteral("AgazatID"), FieldKind::Integer).setOrigin(QStringLiteral("AgazatID"));
        ds[1]->addField(QStringLiteral("CsoportID"), FieldKind::Integer).setOrigin(QStringLiteral("CsoportID"));
        ds[1]->addField(QStringLiteral("Nev"), FieldKind::String, 40).setOrigin(QStringLiteral("Nev"));
        tree.setLevel(0, ds[0].get(), QStringLiteral("CsoportID"));
        tree.setLevel(1, ds[1].get(), QStringLiteral("AgazatID"));
        tree.setLevel(2, ds[2].get(), QStringLiteral("TetelID"));
        tree.DisplayFields = {QStringLiteral("Nev"), QStringLiteral("Nev"), QStringLiteral("Nev")};
    }
    void open()
    {
        for (auto &d : ds)
            d->close();
        for (auto &d : ds)
            d->open();
        tree.reload();
    }
    std::unique_ptr<Dataset> ds[4];
    std::unique_ptr<DataSource> src[4];
    LevelTree tree;
};

// The bare floor: each statement prepared, bound and read through.
// Every column of every row read, as a level's dataset reads them; the first one summed.
qint64 readEveryColumn(QSqlQuery &q)
{
    const int columns = q.record().count();
    qint64 sum = 0;
    while (q.next()) {
        sum += q.value(0).toLongLong();
        readBenchColumns(q, columns, 1);
    }
    return sum;
}

qint64 bareRead(QSqlDatabase &db, const QString &sql, const QVariantList &binds)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(sql);
    for (const QVariant &b : binds)
        q.addBindValue(b);
    q.exec();
    return readEveryColumn(q);
}

QString bareSql(const QString &sql)
{
    return QString(sql)
        .replace(QStringLiteral(":CsoportID"), QStringLiteral("?"))
        .replace(QStringLiteral(":AgazatID"), QStringLiteral("?"));
}

void treeOpen(benchmark::State &state, const BenchEngine &e)
{
    if (!prepareOrSkip(state, e, prepareTree))
        return;
    BenchTree t(e.connection);
    for (auto _ : state) {
        t.open();
        t.ds[3]->fetchAll();
        benchmark::DoNotOptimize(t.tree.topLevelItemCount());
    }
}

void treeOpenFloor(benchmark::State &state, const BenchEngine &e)
{
    if (!prepareOrSkip(state, e, prepareTree))
        return;
    QSqlDatabase db = QSqlDatabase::database(e.connection, false);
    for (auto _ : state) {
        qint64 sum = bareRead(db, kRootSql, {});
        sum += bareRead(db, bareSql(kBranchSql), {1});
        sum += bareRead(db, bareSql(kItemSql), {20});
        sum += bareRead(db, bareSql(kListSql), {20});
        benchmark::DoNotOptimize(sum);
    }
}

// The branch level's statement filtered by name, as the tree filter makes it.
ListQuery branchFilterQuery(const Dialect &d)
{
    ListFilter f;
    f.addTyped(FieldKind::String, QStringLiteral("Nev"), QStringLiteral("Nev"), QStringLiteral("Ágazat 2"));
    return TreeLevelQuery(d, kBranchSql, f, QString(), TreeOrderKind::Branch);
}

void treeFilter(benchmark::State &state, const BenchEngine &e)
{
    if (!prepareOrSkip(state, e, prepareTree))
        return;
    BenchTree t(e.connection);
    t.open();
    for (auto _ : state) {
        const ListQuery q = branchFilterQuery(t.ds[1]->dialect());
        t.ds[1]->close();
        q.applyTo(*t.ds[1]);
        t.ds[1]->open();
        t.ds[2]->open();
        t.ds[3]->open();
        t.tree.reload({1});
        t.ds[3]->fetchAll();
    }
}

void treeFilterFloor(benchmark::State &state, const BenchEngine &e)
{
    if (!prepareOrSkip(state, e, prepareTree))
        return;
    QSqlDatabase db = QSqlDatabase::database(e.connection, false);
    const Dialect &d = Dialect::of(db);
    // The same statement the tree's branch level runs, with the same values, bare.
    const ListQuery query = branchFilterQuery(d);
    const QString sql = query.finalSql();
    const QList<Param> params = query.params();
    for (auto _ : state) {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        q.prepare(sql);
        for (const Param &p : params)
            q.bindValue(QLatin1Char(':') + p.name, p.value);
        q.bindValue(QStringLiteral(":CsoportID"), 1);
        q.exec();
        qint64 sum = readEveryColumn(q);
        sum += bareRead(db, bareSql(kItemSql), {20});
        sum += bareRead(db, bareSql(kListSql), {20});
        benchmark::DoNotOptimize(sum);
    }
}

void treeExpand(benchmark::State &state, const BenchEngine &e)
{
    if (!prepareOrSkip(state, e, prepareTree))
        return;
    BenchTree t(e.connection);
    t.open();
    QTreeWidgetItem *group = t.tree.topLevelItem(0);
    t.tree.loadChildren(group);
    int i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        t.tree.reload({1});
        group = t.tree.topLevelItem(0);
        t.tree.loadChildren(group);
        QTreeWidgetItem *branch = group->child(i++ % group->childCount());
        state.ResumeTiming();
        t.tree.loadChildren(branch);
        benchmark::DoNotOptimize(branch->childCount());
    }
}

void treeExpandFloor(benchmark::State &state, const BenchEngine &e)
{
    if (!prepareOrSkip(state, e, prepareTree))
        return;
    QSqlDatabase db = QSqlDatabase::database(e.connection, false);
    int i = 0;
    for (auto _ : state) {
        qint64 sum = bareRead(db, bareSql(kItemSql), {20 * (1 + i++ % 20)});
        sum += bareRead(db, bareSql(kListSql), {20});
        benchmark::DoNotOptimize(sum);
    }
}

const bool registeredLevelTree = [] {
    static const std::vector<BenchEngine> engines = benchEngines(QStringLiteral("bench_leveltree"),
                                                                 QStringLiteral("kalvora_bench_leveltree.db"));
    for (const BenchEngine &e : engines) {
        const std::string n = e.name;
        benchmark::RegisterBenchmark(("LevelTree_Open/" + n).c_str(), treeOpen, e)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(20);
        benchmark::RegisterBenchmark(("LevelTree_Open/" + n + "/floor").c_str(), treeOpenFloor, e)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(20);
        benchmark::RegisterBenchmark(("LevelTree_Filter/" + n).c_str(), treeFilter, e)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(20);
        benchmark::RegisterBenchmark(("LevelTree_Filter/" + n + "/floor").c_str(), treeFilterFloor, e)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(20);
        benchmark::RegisterBenchmark(("LevelTree_Expand/" + n).c_str(), treeExpand, e)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(50);
        benchmark::RegisterBenchmark(("LevelTree_Expand/" + n + "/floor").c_str(), treeExpandFloor, e)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(50);
    }
    return true;
}();

} // namespace
