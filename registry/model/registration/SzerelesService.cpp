/*
 * Keeps the links between cases in IktFoszam consistent and edits the text list of further
 * predecessors. A link is stored twice, as text and id on each of the two rows, so
 * eloiratRogzitese and szetszedes change both sides inside one transaction. Carrying a case into
 * another year takes separate steps: atvezetesAkadaly looks for an obstacle, atvezetesErtekei
 * gives the new case's starting values, and utoiratBeirasa writes the link back to the source once
 * the new row exists. The EgyebEloirat functions work on strings alone and touch no database.
 */
#include "registry/model/registration/SzerelesService.h"

#include "platform/data/Dialect.h"
#include "platform/data/SqlRows.h"
#include "platform/data/SqlRun.h"

#include <QRegularExpression>

namespace {

// Reads an id or a count, with NULL and invalid as 0, so that "> 0" alone tells whether there is
// one.
qint64 szerelesSzam(const QVariant &v)
{
    return v.isNull() || !v.isValid() ? 0 : v.toLongLong();
}

} // namespace

QString SzerelesSzoveg::zartEv(int ev)
{
    return QStringLiteral("A %1 évre nem lehet iktatni !").arg(ev);
}

QStringList EgyebEloirat::sorok(const QString &memo)
{
    // \r\n stands first in the pattern so that a Windows line break counts as one break, not two
    // with an empty line between.
    QStringList out = memo.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    // Only one closing empty piece is dropped: "3/2024;\r\n14/2025;\r\n" gives two lines, and an
    // empty memo, which splits into a single empty string, gives none. Empty lines in the middle
    // stay.
    if (!out.isEmpty() && out.last().isEmpty())
        out.removeLast();
    return out;
}

QString EgyebEloirat::hozzaad(const QString &memo, const QString &szoveg)
{
    QString out = memo;
    // A memo whose last line lacks its break gets one first, otherwise the new case would run on
    // in that line. "3/2024;" plus "14/2025" becomes "3/2024;\r\n14/2025;\r\n".
    if (!out.isEmpty() && !out.endsWith(QLatin1Char('\n')) && !out.endsWith(QLatin1Char('\r')))
        out += QStringLiteral("\r\n");
    return out + szoveg + QStringLiteral(";\r\n");
}

// sor must be the line as stored, with its closing ";". It is escaped, so characters special to a
// regular expression match literally. The line's break goes with it, which leaves no empty row
// behind: removing "14/2025;" from "3/2024;\r\n14/2025;\r\n" leaves "3/2024;\r\n".
QString EgyebEloirat::torol(const QString &memo, const QString &sor)
{
    // Whole lines only: "14/2025;" leaves "114/2025;" alone.
    const QRegularExpression re(QStringLiteral("(?:^|(?<=\n))") + QRegularExpression::escape(sor)
                                    + QStringLiteral("(?:\r\n|\n|\r(?!\n)|$)"),
                                QRegularExpression::CaseInsensitiveOption);
    QString out = memo;
    out.remove(re);
    return out;
}

SzerelesService::SzerelesService(QSqlDatabase db)
    : m_db(std::move(db))
{
}

QString SzerelesService::iktatoszam(qint64 foszamID) const
{
    const QVariant v = runScalar(m_db, QStringLiteral("SELECT iktatoFoszam_osszerak(?) AS iktatoszam"), {foszamID});
    return v.isNull() ? QString() : v.toString();
}

QString SzerelesService::eloiratRogzitese(qint64 foszamID, qint64 eloiratID, const QString &eloiratSzoveg,
                                          const QDate &selejtezes, const QDate &levertar) const
{
    const Dialect &d = Dialect::of(m_db);
    QString utoirat;
    runInTransaction(m_db, [&] {
        // A predecessor replaced no longer names this case as its successor.
        runStatement(m_db,
                     QStringLiteral("UPDATE IktFoszam SET IFUtoiratID = NULL, IFUtoirat = NULL "
                                    "WHERE IFUtoiratID = ? AND IktFoszamID <> ?"),
                     {foszamID, eloiratID});
        // Read within the transaction; the same text goes into the predecessor's row and back to
        // the caller.
        utoirat = iktatoszam(foszamID);
        QString sql = QStringLiteral("UPDATE IktFoszam SET IFUtoirat = ?, IFUtoiratID = ?");
        QVariantList binds{utoirat, foszamID};
        // Each optional column adds its "?" and its value together, which keeps the two in step.
        // An invalid date adds neither, so the predecessor keeps the date it has.
        if (selejtezes.isValid()) {
            sql += QStringLiteral(", IFSelejtezesdatuma = ?");
            binds << d.dateToSql(selejtezes);
        }
        if (levertar.isValid()) {
            sql += QStringLiteral(", IFLevertardatuma = ?");
            binds << d.dateToSql(levertar);
        }
        // The id belongs to the "?" in the WHERE clause at the end of the text, so it has to be
        // added after the optional dates. With both dates set, five values are bound.
        binds << eloiratID;
        runStatement(m_db, sql + QStringLiteral(" WHERE IktFoszamID = ?"), binds);
        // The other half of the link, on the case's own row; in the same transaction, so neither
        // half can be stored alone.
        runStatement(m_db, QStringLiteral("UPDATE IktFoszam SET IFEloirat = ?, IFEloiratID = ? WHERE IktFoszamID = ?"),
                     {eloiratSzoveg, eloiratID, foszamID});
    });
    return utoirat;
}

// The two flags govern only the neighbours' rows. With a flag off, the rows on that side go on
// naming this case, although its own links are emptied either way.
void SzerelesService::szetszedes(qint64 foszamID, bool eloiratbol, bool utoiratbol) const
{
    runInTransaction(m_db, [&] {
        // The case's own row is excluded here and below because the last statement clears it, with
        // 0 in the ids where the neighbours get NULL.
        if (eloiratbol)
            runStatement(m_db,
                         QStringLiteral("UPDATE IktFoszam SET IFUtoiratID = NULL, IFUtoirat = NULL "
                                        "WHERE IFUtoiratID = ? AND IktFoszamID <> ?"),
                         {foszamID, foszamID});
        if (utoiratbol)
            runStatement(m_db,
                         QStringLiteral("UPDATE IktFoszam SET IFEloiratID = NULL, IFEloirat = NULL "
                                        "WHERE IFEloiratID = ? AND IktFoszamID <> ?"),
                         {foszamID, foszamID});
        runStatement(m_db,
                     QStringLiteral("UPDATE IktFoszam SET IFEloirat = NULL, IFEloiratID = 0, IFUtoirat = NULL, "
                                    "IFUtoiratID = 0 WHERE IktFoszamID = ?"),
                     {foszamID});
    });
}

// The link is looked for from both ends: first the successor text on the case itself, then other
// rows that name it as predecessor. The second check finds a link even when this case's own
// IFUtoirat is empty.
QString SzerelesService::atvezetesAkadaly(qint64 foszamID) const
{
    const QVariant utoirat = runScalar(m_db, QStringLiteral("SELECT IFUtoirat FROM IktFoszam WHERE IktFoszamID = ?"),
                                       {foszamID});
    if (!utoirat.isNull() && !utoirat.toString().isEmpty())
        return SzerelesSzoveg::VanUtoirat;
    if (szerelesSzam(
            runScalar(m_db, QStringLiteral("SELECT COUNT(*) AS DB FROM IktFoszam WHERE IFEloiratID = ?"), {foszamID}))
        > 0)
        return SzerelesSzoveg::MasikEloirata;
    return QString();
}

QList<std::pair<QString, QVariant>> SzerelesService::atvezetesErtekei(qint64 forrasID) const
{
    // This list both builds the SELECT and gives each value's position in the row, so a column can
    // be added or moved here without the two drifting apart.
    static const QStringList oszlopok = {QStringLiteral("IFFoszam"),
                                         QStringLiteral("IFEv"),
                                         QStringLiteral("IFUgyTipus"),
                                         QStringLiteral("IFIrattariJel"),
                                         QStringLiteral("IFTargy"),
                                         QStringLiteral("IFUgyiratHelye"),
                                         QStringLiteral("IFUgyfelID"),
                                         QStringLiteral("IFJogiSzemelyID"),
                                         QStringLiteral("kozosID"),
                                         QStringLiteral("IFEloado"),
                                         QStringLiteral("IFEljarastInditotta"),
                                         QStringLiteral("IFEljarasJellege"),
                                         QStringLiteral("IFAgazatID")};
    const QList<QVariantList> sorok = runRows(
        m_db, QStringLiteral("SELECT %1 FROM IktFoszam WHERE IktFoszamID = ?").arg(oszlopok.join(QStringLiteral(", "))),
        {forrasID});
    QList<std::pair<QString, QVariant>> out;
    // An unknown source gives an empty list, without even the predecessor link.
    if (sorok.isEmpty())
        return out;
    const QVariantList &sor = sorok.first();
    // A name missing from oszlopok has index -1, for which value() gives an invalid QVariant; the
    // loops below would then skip that column silently.
    const auto ertek = [&](const char *nev) { return sor.value(oszlopok.indexOf(QString::fromLatin1(nev))); };
    // Columns that are NULL in the source are left out rather than passed on as NULL.
    for (const char *nev : {"IFUgyTipus", "IFIrattariJel", "IFTargy", "IFUgyiratHelye", "kozosID", "IFEloado",
                            "IFEljarastInditotta", "IFEljarasJellege", "IFAgazatID"})
        if (!ertek(nev).isNull())
            out.append({QString::fromLatin1(nev), ertek(nev)});
    // A party id counts only above 0, so a stored 0 is left out just like a NULL.
    for (const char *nev : {"IFUgyfelID", "IFJogiSzemelyID"})
        if (szerelesSzam(ertek(nev)) > 0)
            out.append({QString::fromLatin1(nev), ertek(nev)});
    // The source becomes the new case's predecessor: IFFoszam 14 and IFEv 2025 give "14/2025".
    out.append({QStringLiteral("IFEloirat"),
                QStringLiteral("%1/%2").arg(szerelesSzam(ertek("IFFoszam"))).arg(szerelesSzam(ertek("IFEv")))});
    out.append({QStringLiteral("IFEloiratID"), forrasID});
    return out;
}

// Opens no transaction of its own, so it shares the fate of the caller's. The number is read from
// the new case's stored row, which must therefore be written before this call.
void SzerelesService::utoiratBeirasa(qint64 forrasID, qint64 ujID) const
{
    const QList<QVariantList> uj = runRows(
        m_db, QStringLiteral("SELECT IFFoszam, IFEv FROM IktFoszam WHERE IktFoszamID = ?"), {ujID});
    // If the new row is not there, the source stays unchanged and nothing is reported.
    if (uj.isEmpty())
        return;
    runStatement(m_db, QStringLiteral("UPDATE IktFoszam SET IFUtoirat = ?, IFUtoiratID = ? WHERE IktFoszamID = ?"),
                 {QStringLiteral("%1/%2").arg(szerelesSzam(uj.first().value(0))).arg(szerelesSzam(uj.first().value(1))),
                  ujID, forrasID});
}
