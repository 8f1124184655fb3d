/*
 * The same two statements serve callers in two forms: as a RowSet, or through a cursor that reads
 * row by row while a report prints. The cursor remembers its connection, statement and binds so
 * that it can start over. Its open() runs the statement and steps to the first row, the next
 * first() takes that row as it is, and each later first() runs the statement again.
 */
#include "registry/ui/archive/IrattarijelRptService.h"

#include "platform/data/Dataset.h"
#include "platform/data/Dialect.h"
#include "platform/data/SqlRun.h"

#include <QSqlQuery>
#include <QSqlRecord>

IrattarijelRptService::IrattarijelRptService(QSqlDatabase db)
    : m_db(std::move(db))
{
}

QString IrattarijelRptService::IrattarijelekSql()
{
    // The left joins keep items whose case type or branch is missing. The coalesce gives a missing
    // branch letter an empty sort key, so its place does not depend on where the database sorts
    // nulls. IktAgazatID comes next to keep the rows of one branch together for the report's
    // grouping.
    return QStringLiteral(
        "SELECT F.ID, F.IktAgazatID, IKtIrattaritetelszamGeneralas(F.ev, F.ID, F.IktAgazatID, F.selejtid, F.LtID) "
        "AS ervenyeskod, F.Megnevezes, F.Bmjel, T.Megnevezes AS ugytipus, A.AGAgazat, A.AGNev\n"
        "FROM IktIrattariJel F\n"
        "LEFT JOIN IktUgyTipus T ON T.ID = F.ugytipusid\n"
        "LEFT JOIN IktAgazatok A ON A.IktAgazatID = F.IktAgazatID\n"
        "WHERE F.Aktiv = 1 AND F.ev = ?\n"
        "ORDER BY coalesce(A.AGAgazat, ''), F.IktAgazatID, F.Kod, F.ID");
}

QString IrattarijelRptService::FoszamokSql(const Dialect &d)
{
    // Main number 12 of 2024 in a book with the code A gives "12/2024.A.", and without a book code
    // "12/2024.". IFFoGyujto stands in where IFFoszam is null.
    const QString ugyiratszam = d.concat({QStringLiteral("CAST(coalesce(F.IFFoszam, F.IFFoGyujto) AS VARCHAR(20))"),
                                          QStringLiteral("'/'"), QStringLiteral("CAST(F.IFEv AS VARCHAR(10))"),
                                          QStringLiteral("'.'"),
                                          QStringLiteral("CASE WHEN coalesce(K.IKKod, '') <> '' THEN %1 ELSE '' END")
                                              .arg(d.concat({QStringLiteral("K.IKKod"), QStringLiteral("'.'")}))});
    // The condition IFIrattariJel > 0 drops null as well as 0. A main number whose item is not
    // found stays in the list with a null code and name.
    return QStringLiteral(
               "SELECT F.IktFoszamID, %1 AS ugyiratszam, F.IFTargy, C.NevTeljesCim, "
               "coalesce(IKtIrattaritetelszamGeneralas(II.ev, II.ID, II.IktAgazatID, II.selejtid, II.LtID), II.Kod) "
               "AS IrattariKod, II.Megnevezes AS IrattariNev\n"
               "FROM IktFoszam F\n"
               "LEFT JOIN IktIrattariJel II ON II.ID = F.IFIrattariJel\n"
               "LEFT JOIN IktCimView C ON C.KozosID = F.kozosID\n"
               "LEFT JOIN IktIktatoKonyv K ON K.IktatoKonyvID = F.IFIktatoKonyvID\n"
               "WHERE F.IFEv = ? AND F.IFIrattariJel > 0\n"
               "ORDER BY IrattariKod, F.IFIrattariJel, coalesce(F.IFFoszam, F.IFFoGyujto), F.IktFoszamID")
        .arg(ugyiratszam);
}

RowSet IrattarijelRptService::Irattarijelek(int ev) const
{
    QSqlQuery q = runStatement(m_db, IrattarijelekSql(), {ev});
    return RowSet::fromQuery(q);
}

RowSet IrattarijelRptService::Foszamok(int ev) const
{
    QSqlQuery q = runStatement(m_db, FoszamokSql(Dialect::of(m_db)), {ev});
    return RowSet::fromQuery(q);
}

bool IrattarijelRptService::Irattarijelek(int ev, IrattarijelSorok &sorok) const
{
    return sorok.open(m_db, IrattarijelekSql(), {ev});
}

bool IrattarijelRptService::Foszamok(int ev, IrattarijelSorok &sorok) const
{
    return sorok.open(m_db, FoszamokSql(Dialect::of(m_db)), {ev});
}

IrattarijelSorok::IrattarijelSorok() = default;

IrattarijelSorok::~IrattarijelSorok() = default;

bool IrattarijelSorok::open(const QSqlDatabase &db, const QString &sql, const QVariantList &binds)
{
    m_db = db;
    m_sql = sql;
    m_binds = binds;
    m_columns.clear();
    const bool has = run();
    // Set after run(), because run() and the next() inside it both clear the flag. Set earlier it
    // would be lost, and first() would run the statement a second time.
    m_fresh = true;
    return has;
}

bool IrattarijelSorok::run()
{
    m_fresh = false;
    m_row = -1;
    m_onRow = false;
    m_query = std::make_unique<QSqlQuery>(runStatement(m_db, m_sql, m_binds));
    // A rerun of the same statement has the same columns, so the map is kept. It is rebuilt only
    // after open() has emptied it for a new statement.
    if (m_columns.isEmpty()) {
        const QSqlRecord rec = m_query->record();
        for (int i = 0; i < rec.count(); ++i)
            m_columns.insert(rec.fieldName(i).toLower(), i);
    }
    return next();
}

bool IrattarijelSorok::first()
{
    // The statement already stands on its first row here, so that row is used without another run;
    // m_onRow is false when there was none.
    if (m_fresh) {
        m_fresh = false;
        return m_onRow;
    }
    if (m_sql.isEmpty())
        return false;
    // A rerun that fails ends the pass as if there were no rows, while open() lets the error
    // through. By then run() has reset the position, so value() gives null.
    try {
        return run();
    } catch (const DatasetError &) {
        m_query.reset();
        return false;
    }
}

bool IrattarijelSorok::next()
{
    m_fresh = false;
    if (!m_query)
        return false;
    // The row number grows only on a real row. After three rows recordNumber() stays at 3, and
    // further calls return false because the statement has been dropped.
    m_onRow = m_query->next();
    if (m_onRow) {
        ++m_row;
    } else {
        m_query.reset(); // the statement is done with: nothing keeps it open while the report ends
    }
    return m_onRow;
}

QVariant IrattarijelSorok::value(const QString &column) const
{
    if (!m_onRow || !m_query)
        return {};
    const auto it = m_columns.constFind(column);
    // A column the statement does not have reads as null, not as an error.
    return it == m_columns.cend() ? QVariant() : m_query->value(*it);
}
