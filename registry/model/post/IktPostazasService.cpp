/*
 * Builds the SQL of the consignment list and its pick lists, works out the sender and the
 * permitted actions of a record, and does the part of a save that goes beyond the row itself. The
 * static functions only assemble text or values; the const members run statements on the
 * connection given to the constructor. For a save, the row must exist before mentes() runs, and
 * both belong to one transaction, because the audit line, the counter and the row's serial have to
 * stand or fall together.
 */
#include "registry/model/post/IktPostazasService.h"

#include "common/model/base/DataModuleOn.h"
#include "common/model/lists/ListQuery.h"
#include "platform/data/SqlRows.h"
#include "platform/data/SqlRun.h"
#include "registry/model/post/IktPostaSzamozas.h"

#include <QRegularExpression>
#include <QSqlQuery>

namespace iktpostazas_szabaly {

constexpr int ErkezesEsemeny = 15;

// Null and 0 both mean "no id" here, so callers need a single comparison instead of a separate
// null test.
qint64 postazoSzam(const QVariant &v)
{
    return v.isNull() ? 0 : v.toLongLong();
}

} // namespace iktpostazas_szabaly

using namespace iktpostazas_szabaly;

namespace IktPostazasSzoveg {

QString adatbazisHiba(int kod)
{
    return QStringLiteral("Hibás adatbázis művelet.\rHibaszám: %1.").arg(kod);
}

// The three texts go in with one arg() call, which replaces in a single pass: a subject that
// itself contains "%3" is logged as typed and does not swallow the sender's name.
QString erkezesNaplo(const QString &ablak, const QString &leiras, const QString &kuldo)
{
    return QStringLiteral("A(z) %1 nevű ablakon  %2 tárgyú küldemény  %3 ügyféltől beérkezett.").arg(ablak, leiras, kuldo);
}

QStringList varakozasLepesek()
{
    return {QStringLiteral("Inicializálás..."), QStringLiteral("Iktatott évek .."),
            QStringLiteral("Személyi adatok leválogatása ..."), QStringLiteral("Adatok beolvasása ..")};
}

} // namespace IktPostazasSzoveg

// The unknown sender carries the id -1, which fails the > 0 tests, so it counts only through its
// flag.
bool IktPostazoKuldo::megvan() const
{
    return ismeretlen || postazoSzam(ugyfelID) > 0 || postazoSzam(jogiSzemelyID) > 0;
}

// The sign of KozosID picks the field: -12 gives legal person 12 and no client, 7 gives client 7.
// A null is read as 0. With 0 the text decides: if it contains the unknown sender's label the
// client becomes -1, otherwise it stays 0 and megvan() is false.
IktPostazoKuldo IktPostazoKuldo::szamol(const QVariant &kozosID, const QString &nevSzoveg)
{
    IktPostazoKuldo k;
    const qint64 kozos = postazoSzam(kozosID);
    if (kozos < 0)
        k.jogiSzemelyID = -kozos;
    else
        k.ugyfelID = kozos;
    if (kozos == 0 && nevSzoveg.contains(IktPostazasSzoveg::IsmeretlenUgyfel)) {
        k.ugyfelID = -1;
        k.jogiSzemelyID = QVariant();
        k.ismeretlen = true;
    }
    return k;
}

// The registered flag is set before the closed-book exit, so a registered record in a closed book
// still shows its case while adding and editing stay off. In an open book adding is allowed even
// with no current record; editing needs a record that is not yet registered.
IktPostazoJogok IktPostazoJogok::szamol(bool zartKonyv, bool iktatva, bool ures)
{
    IktPostazoJogok j;
    const bool iktatott = !ures && iktatva;
    j.iktatottUgyirat = iktatott;
    if (zartKonyv)
        return j;
    j.beszurhato = true;
    j.modosithato = !ures && !iktatott;
    return j;
}

IktPostazasService::IktPostazasService(const QSqlDatabase &db, const QString &ablak, int userID, int programType)
    : m_db(db),
      m_ablak(ablak),
      m_userID(userID),
      m_programType(programType)
{
}

QString IktPostazasService::evekSql()
{
    return QStringLiteral("SELECT DISTINCT FLEv FROM IktErkeztetokonyvek WHERE Aktiv = 1 ORDER BY FLEv DESC");
}

// Closed books are listed too, with their closing date as a column. The id in the ordering keeps
// books of the same name in a stable order.
QString IktPostazasService::konyvekSql()
{
    return QStringLiteral("SELECT ErkeztetokonyvID, Megnevezes, Azonosito, Zarasdatuma FROM IktErkeztetokonyvek "
                          "WHERE Aktiv = 1 AND FLEv = :EV ORDER BY Megnevezes, ErkeztetokonyvID");
}

// The outer joins keep a consignment whose sender, staff or type has no matching row. The unknown
// client (-1) gets its name from the CASE when the address view gives none. Each address part is
// wrapped in coalesce because one null would make the whole joined text null. Rows without PDatum
// are left out.
QString IktPostazasService::listaSql()
{
    return QStringLiteral(
               "SELECT P.PostazoID, P.PEv, P.PSorszam, P.ErkeztetokonyvID, P.PDatum, P.PLeiras, P.KozosID, P.PUgyfelID, "
               "P.PJogiszemelyID, P.PKuldemenyAzonosito, P.PKuldemenytipusaID, P.PElektronikus, P.PKuldesmodjaID, "
               "P.PkezbesitesprioritasaID, P.PEloado, P.PErkeztetoID, P.PErkeztetesiazonosito, P.PBontasDatuma, "
               "P.PBonto, P.PBontasmegjegyzes, P.PIktatva, P.PFoszamID, P.PAlszamID, P.Irany, P.UserID, "
               "P.Munkapeldany, P.RogzitoID, P.RogzitesDatuma, "
               "ErkeztetosorszamGeneralas(P.PEv, P.PostazoID) AS sorszam, "
               "KT.Megnevezes AS Kuldemenytipus, BM.Megnevezes AS Bekuldesmodja, PR.Megnevezes AS Prioritas, "
               "BD.DolgozoNev AS Bontoneve, ED.DolgozoNev AS erkezetoneve, Dol.DolgozoNev, "
               "coalesce(CT.Nev, CASE WHEN P.PUgyfelID = -1 THEN '%1' END) AS UgyfelNev, CT.IrSzam, "
               "CT.Telepules AS TelepulesNev, CT.Utca AS UtcaNev, CT.Hazszam, "
               "coalesce(CT.IrSzam, '') || ' ' || coalesce(CT.Telepules, '') || ' ' || coalesce(CT.Utca, '') || ' ' "
               "|| coalesce(CT.Hazszam, '') AS NevTeljesCim "
               "FROM IktPostazo P "
               "LEFT JOIN IktCimView CT ON CT.KozosID = P.KozosID "
               "LEFT JOIN Dolgozo Dol ON Dol.DolgozoID = P.PEloado "
               "LEFT JOIN Dolgozo BD ON BD.DolgozoID = P.PBonto "
               "LEFT JOIN Dolgozo ED ON ED.DolgozoID = P.PErkeztetoID "
               "LEFT JOIN IktKuldemenytipusa KT ON KT.ID = P.PKuldemenytipusaID "
               "LEFT JOIN IKTBekuldesmodja BM ON BM.ID = P.PKuldesmodjaID "
               "LEFT JOIN Iktprioritas PR ON PR.ID = P.PkezbesitesprioritasaID "
               "\nWHERE P.ErkeztetokonyvID = :ErkeztetokonyvID AND P.PDatum IS NOT NULL")
        .arg(IktPostazasSzoveg::IsmeretlenUgyfel);
}

// Valid only in a statement that gives IktPostazo the alias P, as listaSql() does.
QString IktPostazasService::nemIktatottFeltetel()
{
    return QStringLiteral("(P.PIktatva = 0)");
}

QString IktPostazasService::dolgozoSql()
{
    return QStringLiteral("SELECT DolgozoID, DolgozoNev, UserID FROM Dolgozo WHERE Aktiv = 1 AND TipusID = 1 "
                          "ORDER BY DolgozoNev");
}

QString IktPostazasService::adathordozoSql()
{
    return QStringLiteral("SELECT ID, Megnevezes FROM IktKuldemenytipusa WHERE Aktiv = 1 ORDER BY Megnevezes");
}

QString IktPostazasService::bekuldesmodSql()
{
    // Active rows: the deleted ones are no way of arrival to offer.
    return QStringLiteral("SELECT ID, Kod, Megnevezes, Aktiv FROM IKTBekuldesmodja WHERE Aktiv = 1 ORDER BY Megnevezes");
}

QString IktPostazasService::prioritasSql()
{
    return QStringLiteral("SELECT ID, Megnevezes FROM Iktprioritas ORDER BY Megnevezes");
}

QString IktPostazasService::adattipusSql()
{
    return QStringLiteral("SELECT Elektronikus, Megnevezes FROM iRAdattipus ORDER BY Elektronikus");
}

// The first row stands for the unknown sender and has KozosID 0, the value
// IktPostazoKuldo::szamol() expects together with this label. The casts give its null columns a
// type to match the view's. The ordering goes by position over the whole union: column 6 (Sorrend)
// puts this row first, column 4 sorts the rest by name.
QString IktPostazasService::kuldoSql()
{
    return QStringLiteral("SELECT 0 AS KozosID, CAST(NULL AS INTEGER) AS SzeUgyfelID, CAST(NULL AS INTEGER) AS "
                          "JogiSzemelyID, '%1' AS Nev, CAST(NULL AS VARCHAR(250)) AS NevTeljesCim, 0 AS Sorrend "
                          "UNION ALL "
                          "SELECT KozosID, SzeUgyfelID, JogiSzemelyID, Nev, NevTeljesCim, 1 AS Sorrend FROM IktCimView "
                          "ORDER BY 6, 4")
        .arg(IktPostazasSzoveg::IsmeretlenUgyfel);
}

// For example, the filter "P.PEv = 2024" without registered rows gives "P.PEv = 2024 AND
// (P.PIktatva = 0)"; with no filter and registered rows shown, the result is empty. The filter
// goes in without brackets, so one with a top-level OR has to bring its own.
QString IktPostazasService::listaFeltetel(const QString &szuro, bool iktatottakIs)
{
    QStringList reszek;
    if (!szuro.trimmed().isEmpty())
        reszek << szuro.trimmed();
    if (!iktatottakIs)
        reszek << nemIktatottFeltetel();
    return reszek.join(QStringLiteral(" AND "));
}

// A value is kept if it is a filter parameter and its name occurs in the condition after a colon,
// in any letter case. The word boundary keeps similar names apart: a value named f1 matches ":f1"
// but not ":f10".
IktPostazoFeltetel IktPostazasService::kivonatFeltetel(const QString &where,
                                                       const QList<QPair<QString, QVariant>> &ertekek)
{
    IktPostazoFeltetel f;
    f.where = where.trimmed();
    // Only the filter's values the condition names travel with it.
    for (const auto &e : ertekek)
        if (ListQuery::isFilterParam(e.first)
            && f.where.contains(QRegularExpression(QStringLiteral(":%1\\b").arg(QRegularExpression::escape(e.first)),
                                                   QRegularExpression::CaseInsensitiveOption)))
            f.ertekek << e;
    return f;
}

QList<int> IktPostazasService::evek() const
{
    return runIntColumn(m_db, evekSql());
}

bool IktPostazasService::zartKonyv(qint64 konyvID) const
{
    const QVariant zaras =
        runScalar(m_db, QStringLiteral("SELECT Zarasdatuma FROM IktErkeztetokonyvek WHERE ErkeztetokonyvID = ?"),
                  {konyvID});
    // Null, blank text and "0" all count as no closing date.
    return !zaras.isNull() && !zaras.toString().trimmed().isEmpty() && zaras.toString() != QLatin1String("0");
}

// Counts across all books of the year and includes rows without PDatum, so it can exceed what
// listaSql() shows for one book.
int IktPostazasService::varakozoDb(int ev) const
{
    return runScalar(m_db, QStringLiteral("SELECT COUNT(*) FROM IktPostazo WHERE PIktatva = 0 AND PEv = ?"), {ev})
        .toInt();
}

FoszamPosta IktPostazasService::posta(qint64 postazoID) const
{
    FoszamPosta p;
    QSqlQuery q = runStatement(m_db,
                               QStringLiteral("SELECT PostazoID, PLeiras, PUgyfelID, PJogiszemelyID, KozosID, PEloado, "
                                              "PDatum FROM IktPostazo WHERE PostazoID = ?"),
                               {postazoID});
    // An unknown id gives back the default-constructed value, with no error.
    if (!q.next())
        return p;
    p.PostazoID = postazoSzam(q.value(0));
    p.PLeiras = q.value(1).toString();
    p.PUgyfelID = postazoSzam(q.value(2));
    p.PJogiszemelyID = postazoSzam(q.value(3));
    p.KozosID = postazoSzam(q.value(4));
    p.PEloado = postazoSzam(q.value(5));
    // The value is read as a date and time first and as a plain date if that fails; a null column
    // leaves the date invalid.
    p.PDatum = q.value(6).toDateTime().date();
    if (!p.PDatum.isValid())
        p.PDatum = q.value(6).toDate();
    return p;
}

// A record that is not new gets an empty result, which counts as ok() and has a null serial. For a
// new one, a failure after the audit line leaves that line in the open transaction, so the caller
// must roll back whenever ok() is false.
IktPostazoEredmeny IktPostazasService::mentes(const IktPostazoMentes &m) const
{
    IktPostazoEredmeny r;
    if (!m.uj)
        return r;
    // The log line goes first and the serial last: the book stays locked from the serial to the
    // commit. A failed call fails the save, which rolls back whole: the call needs no savepoint.
    SaveLogOn(m_db, m_programType, m_userID, ErkezesEsemeny,
              IktPostazasSzoveg::erkezesNaplo(m_ablak, m.leiras, m.kuldo));
    // The lambda limits the savepoint switch to this one call. The book id is narrowed to int
    // here, so it must fit that range.
    const RoutineResult s = [&] {
        const RoutineSavepointsOff bare(m_db);
        return IktPosta::kovetkezoErkeztetoSorszam(m_db, m.ev, int(m.konyvID), m.irany);
    }();
    if (!s.ok()) {
        r.kod = s.code;
        r.uzenet = IktPostazasSzoveg::adatbazisHiba(s.code);
        return r;
    }
    const QVariant sorszam = IktPosta::sorszamOf(s);
    // The call ran but the book gave no number: kod stays 0 and only the message marks the
    // failure.
    if (sorszam.isNull()) {
        r.uzenet = IktPostazasSzoveg::NincsSorszam;
        return r;
    }
    // The row is found by its id, so it must already be inserted; otherwise the serial would be
    // used up without being stored.
    runStatement(m_db, QStringLiteral("UPDATE IktPostazo SET PSorszam = ? WHERE PostazoID = ?"), {sorszam, m.postazoID});
    r.sorszam = sorszam;
    return r;
}
