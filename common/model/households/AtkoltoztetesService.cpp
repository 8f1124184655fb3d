/*
 * Supports moving a household by way of a one-row temporary table that lives as long as the
 * service object. The constructor creates the table and its row, the dialog edits the row through
 * Sql, and Olvas turns it into an AtkoltozesCim. That value goes through Ellenoriz and then Atir,
 * which does not repeat the checks. The table belongs to the connection, so all of these steps
 * need the same one.
 */
#include "common/model/households/AtkoltoztetesService.h"
#include "common/model/base/DataModuleOn.h"

#include "common/model/clients/UgyfelCimService.h"
#include "platform/data/Dataset.h"
#include "platform/data/Dialect.h"
#include "platform/data/SqlRun.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

QString kitoltes(const QString &mezo)
{
    return QStringLiteral("Kérem töltse ki a \"%1\" mezőt.").arg(mezo);
}

QString kitoltesVagy(const QString &mezo1, const QString &mezo2)
{
    return QStringLiteral("Kérem töltse ki a \"%1\", vagy a \"%2\" mezőt.").arg(mezo1, mezo2);
}

// Blank text counts as empty, but the number 0 does not.
bool ures(const QVariant &v)
{
    return v.isNull() || v.toString().trimmed().isEmpty();
}

// A text column's value: the trimmed text, never NULL.
QVariant szoveg(const QString &s)
{
    const QString t = s.trimmed();
    // The explicit empty literal matters: a null QString would be bound as NULL.
    return t.isEmpty() ? QVariant(QStringLiteral("")) : QVariant(t);
}

} // namespace

// The row is inserted right after the table is created because Sql and Olvas look for id 1. All
// address columns accept NULL, so it can start out empty.
AtkoltoztetesService::AtkoltoztetesService(QSqlDatabase db)
    : m_db(std::move(db))
{
    const Dialect &d = Dialect::of(m_db);
    m_name = d.tempTableName(QStringLiteral("#Temp_Atkoltozes"), Dialect::newTempNumber());
    auto vc = [&d](int n) { return d.columnType(FieldKind::String, n) + QStringLiteral(" NULL"); };
    const QString columns = QStringList{
        QStringLiteral("telep INTEGER NULL"),
        QStringLiteral("utca INTEGER NULL"),
        QStringLiteral("hazszam ") + vc(40),
        QStringLiteral("HazSz ") + vc(20),
        QStringLiteral("Epulet ") + vc(10),
        QStringLiteral("LepcsoHaz ") + vc(10),
        QStringLiteral("Emelet ") + vc(10),
        QStringLiteral("Ajto ") + vc(10),
        QStringLiteral("Helyrajziszam ") + vc(30),
        QStringLiteral("id INTEGER NOT NULL PRIMARY KEY"),
    }.join(QStringLiteral(", "));
    CreateTempTableOn(m_db, m_name, columns);
    runStatement(m_db, QStringLiteral("INSERT INTO %1 (id) VALUES (1)").arg(m_name));
}

AtkoltoztetesService::~AtkoltoztetesService()
{
    // On a closed connection there is nothing left to run the DROP on.
    if (!m_db.isOpen())
        return;
    const QString sql = QStringLiteral("DROP TABLE IF EXISTS %1").arg(m_name);
    // The query is executed directly and a failure is ignored, because an exception must not leave
    // a destructor.
    QSqlQuery q(m_db);
    if (q.exec(sql))
        Dialect::noteStatement(m_db, sql);
}

QString AtkoltoztetesService::Sql() const
{
    return QStringLiteral("SELECT telep, utca, HazSz, Epulet, LepcsoHaz, Emelet, Ajto, hazszam, Helyrajziszam, id"
                          " FROM %1 WHERE id = 1")
        .arg(m_name);
}

QString AtkoltoztetesService::TelepulesSql()
{
    return QStringLiteral("SELECT TelepulesID, TelepulesNev, IrSzam, OrszagID FROM CimTelepules"
                          " ORDER BY TelepulesNev, IrSzam");
}

QString AtkoltoztetesService::UtcaSql()
{
    return QStringLiteral("SELECT UtcaID, UtcaNev FROM CimUtca ORDER BY UtcaNev");
}

AtkoltozesCim AtkoltoztetesService::Olvas() const
{
    QSqlQuery q = runStatement(m_db, Sql());
    AtkoltozesCim cim;
    if (!q.next())
        return cim;
    cim.telep = q.value(0);
    cim.utca = q.value(1);
    cim.HazSz = q.value(2).toString();
    cim.Epulet = q.value(3).toString();
    cim.LepcsoHaz = q.value(4).toString();
    cim.Emelet = q.value(5).toString();
    cim.Ajto = q.value(6).toString();
    // Index 7, the stored hazszam, is skipped: the composed number is worked out again from its
    // parts by Hazszam, so the two cannot disagree.
    cim.Helyrajziszam = q.value(8).toString();
    return cim;
}

QString AtkoltoztetesService::Hazszam(const AtkoltozesCim &cim)
{
    return ComposeHazszam(cim.HazSz.trimmed(), cim.Epulet.trimmed(), cim.LepcsoHaz.trimmed(), cim.Emelet.trimmed(),
                          cim.Ajto.trimmed());
}

// The order of the checks decides which message appears when several fail. A settlement with only
// a parcel number passes without a street. A settlement and street alone fail the last check, and
// "12" together with a parcel number fails the one before it.
QString AtkoltoztetesService::Ellenoriz(const AtkoltozesCim &cim)
{
    const QString telepules = QStringLiteral("Település");
    const QString utca = QStringLiteral("Utca");
    const QString hazszam = QStringLiteral("Házszám");
    const QString helyrajziszam = QStringLiteral("Helyrajzi szám");
    const bool nincsHrsz = cim.Helyrajziszam.trimmed().isEmpty();
    if (ures(cim.telep))
        return kitoltes(telepules);
    if (nincsHrsz && ures(cim.utca))
        return kitoltesVagy(utca, helyrajziszam);
    const bool nincsHazszam = Hazszam(cim).trimmed().isEmpty();
    if (!nincsHazszam && !nincsHrsz)
        return QStringLiteral("A házszám és a helyrajzi szám mezők közül csak az egyiket kell megadni.");
    if (nincsHazszam && nincsHrsz)
        return kitoltesVagy(hazszam, helyrajziszam);
    return QString();
}

void AtkoltoztetesService::Atir(int haztartasID, AtkoltozesMuvelet muvelet, const AtkoltozesCim &cim) const
{
    // The address kinds each statement rewrites, in the order primary, place of stay,
    // permanent address.
    const QString elsodleges = QStringLiteral("COALESCE(Elsodleges, 0) = 1");
    // A missing address type becomes -1 and so matches neither kind.
    const QString tartozkodasi = QStringLiteral("COALESCE(CimTipusID, -1) = 2");
    const QString lakcim = QStringLiteral("COALESCE(CimTipusID, -1) = 1");
    QStringList feltetelek;
    // A row that is both primary and a place of stay is rewritten twice with the same values. The
    // UPDATE changes neither Elsodleges nor CimTipusID, so the first statement does not alter
    // which rows the second one finds.
    switch (muvelet) {
    case AtkoltozesMuvelet::Alapertelmezett: feltetelek = {elsodleges}; break;
    case AtkoltozesMuvelet::AlapertelmezettEsTartozkodasi: feltetelek = {elsodleges, tartozkodasi}; break;
    case AtkoltozesMuvelet::Tartozkodasi: feltetelek = {tartozkodasi}; break;
    case AtkoltozesMuvelet::LakcimEsTartozkodasi: feltetelek = {tartozkodasi, lakcim}; break;
    }
    const QString hrsz = cim.Helyrajziszam.trimmed();
    // The order follows the placeholders: nine column values, then the household. Every address
    // column is overwritten, so a part left blank clears what the old address held, for example
    // its floor or door. Blank house number parts are stored as empty text, while a blank street
    // or parcel number becomes NULL.
    const QVariantList binds{
        cim.telep,
        ures(cim.utca) ? QVariant() : cim.utca,
        szoveg(Hazszam(cim)),
        szoveg(cim.HazSz),
        szoveg(cim.Epulet),
        szoveg(cim.LepcsoHaz),
        szoveg(cim.Emelet),
        szoveg(cim.Ajto),
        hrsz.isEmpty() ? QVariant() : QVariant(hrsz),
        haztartasID,
    };
    runInTransaction(m_db, [&] {
        for (const QString &feltetel : feltetelek)
            runStatement(m_db,
                         QStringLiteral("UPDATE SzeUgyfelCim SET TelepulesID = ?, UtcaID = ?, Hazszam = ?, HazSz = ?,"
                                        " Epulet = ?, LepcsoHaz = ?, Emelet = ?, Ajto = ?, Helyrajziszam = ?"
                                        " WHERE UgyfelID IN (SELECT TagID FROM SzeTag WHERE HaztartasID = ?) AND ")
                             + feltetel,
                         binds);
    });
}
