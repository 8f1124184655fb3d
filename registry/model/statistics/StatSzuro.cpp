/*
 * Decides whether a stored condition may go into a statement, and holds the read-only transaction
 * such a statement runs in. Hiba goes from cheap to costly: SzovegHiba reads the text alone, then
 * the engine tries the condition against KodlistaFrom in a query that can count nothing. Ellenoriz
 * wraps that answer for the user. Olvasas spans its transaction from constructor to destructor
 * and, like Hiba, needs a connection with none open.
 */
#include "registry/model/statistics/StatSzuro.h"

#include "platform/data/Dataset.h"
#include "platform/data/Dialect.h"

#include <QLoggingCategory>
#include <QSqlError>
#include <QSqlQuery>

namespace {
Q_LOGGING_CATEGORY(lcSzuro, "kalvora.registry.statszuro")

const QString Pontosvesszo = QStringLiteral("pontosvessző nem lehet benne.");
const QString Megjegyzes = QStringLiteral("megjegyzésjel (--, /*, */) nem lehet benne.");
const QString Idezojel = QStringLiteral("egy idézőjel nincs lezárva.");
const QString Zarojel = QStringLiteral("a zárójelek nem párosak.");
const QString Mentes = QStringLiteral("mentés közben nem ellenőrizhető.");
const QString Hibas = QStringLiteral("az adatbázis nem fogadja el a feltételt.");
} // namespace

namespace StatSzuro {

QString KodlistaFrom()
{
    return QStringLiteral("IktAlszam A LEFT JOIN IktFoszam F ON F.IktFoszamID = A.IktFoszamID "
                          "LEFT JOIN IktAdatlap adatlap ON adatlap.IktAlszamID = A.IktAlszamID "
                          "LEFT JOIN IktIrattariJel Irattarijel ON Irattarijel.ID = F.IFIrattariJel "
                          "LEFT JOIN IktAgazatok agazatok ON agazatok.IktAgazatID = Irattarijel.IktAgazatID");
}

QString SzovegHiba(const QString &szuro)
{
    // The raw text is searched, so a marker inside a quoted value is refused too: Nev = 'a;b'
    // fails here.
    if (szuro.contains(QLatin1Char(';')))
        return Pontosvesszo;
    if (szuro.contains(QStringLiteral("--")) || szuro.contains(QStringLiteral("/*"))
        || szuro.contains(QStringLiteral("*/")))
        return Megjegyzes;
    // Quotes and parentheses must close inside the condition, so it cannot reach out of the
    // parentheses it is put in.
    QChar idezet;
    // The depth may not drop below zero: 1=1) OR (1=1 has equal counts, but its first ) takes the
    // depth to -1 and is refused.
    int melyseg = 0;
    for (const QChar c : szuro) {
        // Inside quotes only the same quote character counts. A doubled quote closes and at once
        // reopens, so 'it''s (' ends closed and its parenthesis is skipped.
        if (!idezet.isNull()) {
            if (c == idezet)
                idezet = QChar();
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"'))
            idezet = c;
        else if (c == QLatin1Char('('))
            ++melyseg;
        else if (c == QLatin1Char(')') && --melyseg < 0)
            return Zarojel;
    }
    if (!idezet.isNull())
        return Idezojel;
    if (melyseg != 0)
        return Zarojel;
    return {};
}

QString Hiba(QSqlDatabase db, const QString &szuro)
{
    if (szuro.trimmed().isEmpty())
        return {};
    const QString szoveg = SzovegHiba(szuro);
    if (!szoveg.isEmpty())
        return szoveg;
    const Dialect &d = Dialect::of(db);
    if (d.inTransaction(db))
        return Mentes;
    suspendPendingReads(db.connectionName());
    QSqlError kezdes;
    if (!d.beginReadOnlyTransaction(db, &kezdes)) {
        qCWarning(lcSzuro) << kezdes.text();
        return Hibas;
    }
    QString hiba;
    {
        // The query lives in an inner block so that it is gone before the transaction ends.
        QSqlQuery q(db);
        // 1=0 keeps every row out while the engine still has to resolve the names; the parentheses
        // keep an OR in the condition from escaping it.
        const QString sql = QStringLiteral("SELECT count(*) FROM %1 WHERE 1=0 AND (%2)").arg(KodlistaFrom(), szuro);
        if (!q.exec(sql)) {
            qCWarning(lcSzuro) << q.lastError().text();
            hiba = Hibas;
        }
    }
    d.endReadOnlyTransaction(db);
    return hiba;
}

QString Ellenoriz(QSqlDatabase db, const QString &szuro)
{
    const QString hiba = Hiba(db, szuro);
    return hiba.isEmpty() ? QString() : Uzenet.arg(hiba);
}

Olvasas::Olvasas(QSqlDatabase db)
    : m_db(db)
{
    const Dialect &d = Dialect::of(m_db);
    // Throwing from the constructor means the destructor does not run, so the transaction already
    // open is left alone.
    if (d.inTransaction(m_db))
        throw DatasetError(Mentes, 0);
    suspendPendingReads(m_db.connectionName());
    QSqlError kezdes;
    if (!d.beginReadOnlyTransaction(m_db, &kezdes))
        throw DatasetError(kezdes.text(), 0);
}

Olvasas::~Olvasas()
{
    Dialect::of(m_db).endReadOnlyTransaction(m_db);
}

} // namespace StatSzuro
