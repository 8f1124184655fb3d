/*
 * Supplies the statements behind the payment item windows and carries out the changes made there:
 * correcting an item, undoing its payout and filling remarks in bulk. The correction and the undo
 * first lock the item's row, then test it, then write, so the order of their steps matters. An
 * item and its split rows must agree, so a correction ends by having PugyBontas rebuild the rows,
 * an undo has it refresh the item's state, and the bulk fill copies the remark down itself.
 * Refusals come back as a text or a code, while engine errors are raised to the caller.
 */
#include "payments/model/items/PugyPenzugyService.h"

#include "common/model/base/DataModuleOn.h"
#include "payments/model/runs/PugyRun.h"
#include "payments/model/splits/PugyBontas.h"
#include "platform/data/Dialect.h"
#include "platform/data/SqlParams.h"
#include "platform/data/SqlRows.h"
#include "platform/data/SqlRun.h"

#include <QDateTime>
#include <QStringList>
#include <QVariantList>

namespace PugyPenzugyService {

namespace {

// Items named in one statement; the rest follow in further statements of the same transaction.
constexpr int Adag = 400;
// The width of a remark column.
constexpr int KozlemenyHossz = 70;

// Binds a day as its midnight, in the form the dialect stores date-times.
QVariant napSql(const Dialect &d, const QDate &nap)
{
    return d.dateTimeToSql(QDateTime(nap, QTime(0, 0)));
}

// A split row that keeps its item as it is: claimed, paid, partly paid or advanced.
const QString FoglaltSor = QStringLiteral(
    "B.ProcessID IS NOT NULL OR B.TranzakcioID IS NOT NULL OR B.UtalasDatum IS NOT NULL OR B.Fizetve <> 'N' "
    "OR EXISTS (SELECT 1 FROM PugyPenzugyEloleg E WHERE E.PugyBontasID = B.PugyBontasID)");

} // namespace

// Blanks and letter case are ignored, so " r" reads as "R". A null becomes an empty text and falls
// through to the empty result.
QString AllapotSzoveg(const QVariant &fizetve)
{
    const QString b = fizetve.toString().trimmed().toUpper();
    if (b == QLatin1String("N"))
        return QStringLiteral("Nics fizetve");
    if (b == QLatin1String("R"))
        return QStringLiteral("Részben fizetve");
    if (b == QLatin1String("F"))
        return QStringLiteral("Fizetve");
    return QString();
}

// The reverse of AllapotSzoveg, but matched exactly, spelling and case included. If a text changes
// there it must change here too, or its letter is lost and null is returned.
QVariant AllapotBetu(const QString &szoveg)
{
    if (szoveg == QLatin1String("Nics fizetve"))
        return QStringLiteral("N");
    if (szoveg == QStringLiteral("Részben fizetve"))
        return QStringLiteral("R");
    if (szoveg == QLatin1String("Fizetve"))
        return QStringLiteral("F");
    return QVariant(QMetaType::fromType<QString>());
}

// A value outside the three states gives no condition, so a caller has to test for an empty text
// before joining it with AND. The column goes into the text as it stands.
QString AllapotFeltetel(int szukites, const QString &oszlop)
{
    switch (szukites) {
    case Fizetve:
        return oszlop + QStringLiteral("='F'");
    case NincsFizetve:
        return oszlop + QStringLiteral("='N'");
    case ReszbenFizetve:
        return oszlop + QStringLiteral("='R'");
    default:
        return QString();
    }
}

// Any day of December 2025 gives 2025-12-01 and 2026-01-01. An invalid day gives two invalid
// dates.
HonapTartomany Honap(const QDate &nap)
{
    const QDate tol(nap.year(), nap.month(), 1);
    return {tol, tol.addMonths(1)};
}

// The parameters take the two ends returned by Honap. The exclusive upper end keeps items of the
// last day in the month whatever time they carry.
QString HonapFeltetel(const QString &oszlop)
{
    return QStringLiteral("%1 >= :%2 AND %1 < :%3").arg(oszlop, EsedekesTolParam, EsedekesIgParam);
}

// The sum covers only split rows paid to the item's own client; for an item without a client payee
// it is null, because null equals nothing in SQL. Rows with DBTipus 2 are listed for every
// program. The outer brackets round the WHERE let further conditions be added with AND, and the
// alias P fits the default columns of AllapotFeltetel and HonapFeltetel.
QString PenzugyListaSql()
{
    return QStringLiteral(
        "SELECT P.PugyID, P.PugyID as pPugyID, P.CimzettNev, P.CimzettUgyfelID, P.CimzettJogiSzemelyID,\n"
        "       P.CimzettTelepulesID, P.CimzettUtcaID, P.CimzettHazszam, P.CimzettSzamlaSzam, P.UtalasOsszeg,\n"
        "       (select sum(B.Osszeg) from PugyPenzugyBontas B\n"
        "        where B.CimzettUgyfelID=P.CimzettUgyfelID and B.PugyID=P.PugyID) as fizetendo,\n"
        "       P.EsedekesDatum, P.PugyUtalasTipusID, P.Kozlemeny1, P.Kozlemeny2, P.Kozlemeny3, P.Fizetve,\n"
        "       P.Megjegyzes, P.TelepulesNev, P.IrSzam, P.UtcaNev, P.UtalasCim, P.EllForma, P.EllFormaID,\n"
        "       P.Jogcim, P.UgyfelNev, P.FelvUgyiratSzam, P.SzulIdo, tart.TeljesCim as tartozkodasicim\n"
        "FROM   PugyPenzugyView as P\n"
        "Left join SzeUgyfelTartozkodasiCimView as tart on tart.SzeUgyfelID=P.UgyfelID\n"
        "WHERE ((P.DBTipus = 2) or (:DBTIP0 = 0) or (P.DBTipus = :DBTIP1))");
}

QString TetelSql()
{
    return QStringLiteral("SELECT P.PugyID, P.UtalasOsszeg, P.EsedekesDatum, P.EgyediOsszeg, P.PugyUtalasTipusID,\n"
                          "       P.Kozlemeny1, P.Kozlemeny2, P.Kozlemeny3\n"
                          "FROM   PugyPenzugy P Where P.PugyID=:PugyID");
}

// Finds the grant through the item, so the same :PugyID serves this statement and TetelSql.
QString FelvetelSql()
{
    return QStringLiteral("select F.FelvetelID, F.UtalasTipusID from EllFelvetel F\n"
                          "where F.FelvetelID=(\n"
                          "      select P.FelvetelID from PugyPenzugy P\n"
                          "      Where P.PugyID=:PugyID)");
}

QString UtalasTipusSql()
{
    return QStringLiteral("select PugyUtalasTipusID, PugyUtalasTipus from PugyUtalasTipus order by PugyUtalasTipus");
}

// Has no WHERE of its own; a narrowing on the alias P can be added at the end.
QString ReszletListaSql()
{
    return QStringLiteral("SELECT P.CimzettUgyfelNev, P.SzulIdo, P.FelvUgyiratSzam, P.EllForma, P.EsedekesDatum,\n"
                          "       P.UtalasOsszeg, P.Kifizetendo, P.PugyID, P.PugyBontasID, P.UtalasDatum, P.Fizetve,\n"
                          "       P.Jogcim, P.UgyfelNev, P.PenznemID\n"
                          "FROM   PugyTetelekView as P");
}

// The currency is joined by equality, so an advance without a matching currency row does not
// appear.
QString ElolegSql()
{
    return QStringLiteral("SELECT E.KifizetesDatum, E.Eloleg, E.Megjegyzes, E.PugyElolegID, E.PugyBontasID, E.PenznemID,\n"
                          "       P.RovidNev\n"
                          "FROM   PugyPenzugyEloleg as E,\n"
                          "       Penznem as P\n"
                          "Where  E.PenznemID=P.PenzNemID\n"
                          "and    E.PugyBontasID=:PugyBontasID");
}

QString EllatasokSql()
{
    return QStringLiteral("SELECT UgyfelNev, SzulIdo, FelvUgyiratSzam, EllForma, Jogcim, FelvetelDatuma, FelvetelID\n"
                          "FROM PugyEllatasokView");
}

QString EllatasTetelekSql()
{
    return QStringLiteral("SELECT P.CimzettNev, P.EsedekesDatum, P.UtalasOsszeg, P.PugyID, P.Fizetve\n"
                          "FROM   PugyPenzugyView as P\n"
                          "Where\n"
                          "   P.FelvetelID=:FelvetelID");
}

// The query returns the item only when nothing blocks it, so an unknown id also gives false, while
// an unpaid item without split rows gives true. The brackets round %1 are needed because
// FoglaltSor is a chain of ORs that would otherwise break out of the AND.
bool Modosithato(const QSqlDatabase &db, qint64 pugyID)
{
    return !runRows(db,
                    QStringLiteral("SELECT P.PugyID FROM PugyPenzugy P WHERE P.PugyID = ? AND P.Fizetve = 'N' "
                                   "AND NOT EXISTS (SELECT 1 FROM PugyPenzugyBontas B WHERE B.PugyID = P.PugyID AND (%1))")
                        .arg(FoglaltSor),
                    {pugyID})
                .isEmpty();
}

QString TetelHiba(const TetelModositas &m)
{
    // Tested before the value is read, as a missing amount would convert to zero and pass the next
    // check.
    if (m.utalasOsszeg.isNull() || !m.utalasOsszeg.isValid())
        return QStringLiteral("A(z) \"Összeg\" mező kitöltése kötelező!");
    // Zero itself is accepted; only a negative amount stops the save.
    if (m.utalasOsszeg.value<Currency>() < Currency())
        return QStringLiteral("A(z) \"Összeg\" mező tartalma érvénytelen!\r\rAz érték nem lehet kisebb, mint 0.");
    if (!m.esedekes.isValid())
        return QStringLiteral("A(z) \"Esedékes\" mező kitöltése kötelező!");
    return QString();
}

// The input is checked before the transaction opens, the state of the item inside it. Both kinds
// of refusal leave by the same uzenet, which the lambda fills by reference.
Eredmeny TetelMentes(const QSqlDatabase &db, const TetelModositas &m)
{
    Eredmeny e;
    e.uzenet = TetelHiba(m);
    if (!e.ok())
        return e;
    const Dialect &d = Dialect::of(db);
    // Empty remarks are stored as null, so a cleared field and one never filled look the same in
    // the table.
    const auto szoveg = [](const QVariant &v) {
        return v.isNull() || v.toString().isEmpty() ? QVariant(QMetaType::fromType<QString>()) : v;
    };
    runInTransaction(db, [&] {
        // The item is held while it is tested, so no run claims it between the test and the save.
        runRows(db, QStringLiteral("SELECT PugyID FROM PugyPenzugy WHERE PugyID = ?%1").arg(d.forUpdate()), {m.pugyID});
        // Leaving the lambda here ends the transaction before the first update, so a blocked item
        // keeps its values and its grant keeps its transfer type.
        if (!Modosithato(db, m.pugyID)) {
            e.uzenet = NemModosithato;
            return;
        }
        // The transfer type is a column of the grant, not of the item, so this changes it for the
        // whole grant. A null choice clears it.
        runStatement(db,
                     QStringLiteral("UPDATE EllFelvetel SET UtalasTipusID = ? WHERE FelvetelID = "
                                    "(SELECT P.FelvetelID FROM PugyPenzugy P WHERE P.PugyID = ?)"),
                     {m.utalasTipusID.isNull() ? QVariant(QMetaType::fromType<int>()) : m.utalasTipusID, m.pugyID});
        // The due date is moved to the first of its month: 2025-10-17 is stored as 2025-10-01.
        runStatement(db,
                     QStringLiteral("UPDATE PugyPenzugy SET UtalasOsszeg = ?, EsedekesDatum = ?, EgyediOsszeg = ?, "
                                    "Kozlemeny1 = ?, Kozlemeny2 = ?, Kozlemeny3 = ? WHERE PugyID = ?"),
                     {d.currencyToSql(m.utalasOsszeg.value<Currency>()), napSql(d, Honap(m.esedekes).tol),
                      m.egyediOsszeg ? 1 : 0, szoveg(m.kozlemeny1), szoveg(m.kozlemeny2), szoveg(m.kozlemeny3),
                      m.pugyID});
        // Must follow the update, since the rows are rebuilt from the item as it now stands.
        PugyBontas::PugyBontasKeszit(db, m.pugyID);
    });
    return e;
}

QString VisszavonasNaplo(const QString &caption, qint64 pugyID)
{
    return QStringLiteral("A(z)  %1 nevű ablakon %2 tétel kifizetése visszavonásra került.").arg(caption).arg(pugyID);
}

// Takes back only the row with the title UgyfelnekJogcim, then lets the item's state and the
// transaction follow from what remains.
int PugyVisszavonas(const QSqlDatabase &db, qint64 pugyID, int userID, int programType, const QString &caption)
{
    const Dialect &d = Dialect::of(db);
    int result = 0;
    runInTransaction(db, [&] {
        // Locks the item and tells whether it exists in one step; with no row found, nothing is
        // written, not even the log.
        if (runRows(db, QStringLiteral("SELECT PugyID FROM PugyPenzugy WHERE PugyID = ?%1").arg(d.forUpdate()),
                    {pugyID})
                .isEmpty()) {
            result = 1;
            return;
        }
        // Read before the update below, which clears the id and with it the only link from this
        // row to its transaction.
        const QVariant tranzakcio = runScalar(
            db, QStringLiteral("SELECT TranzakcioID FROM PugyPenzugyBontas WHERE PugyID = ? AND BontasJogcimID = ?"),
            {pugyID, PugyBontas::UgyfelnekJogcim});
        runStatement(db,
                     QStringLiteral("UPDATE PugyPenzugyBontas SET UtalasDatum = NULL, TranzakcioID = NULL, "
                                    "KifizetettOsszeg = NULL, Fizetve = 'N' WHERE PugyID = ? AND BontasJogcimID = ?"),
                     {pugyID, PugyBontas::UgyfelnekJogcim});
        // Runs after the row has been reset, so the item's state is worked out from the new state
        // of its rows.
        PugyBontas::PugyAllapotFrissit(db, pugyID);
        // A transaction can cover several items. With two items in it, the first undo leaves it in
        // place because the other row still refers to it, and the second removes it.
        if (!tranzakcio.isNull())
            runStatement(db,
                         QStringLiteral("DELETE FROM PugyTranzakcio WHERE TranzakcioID = ? AND NOT EXISTS "
                                        "(SELECT 1 FROM PugyPenzugyBontas B WHERE B.TranzakcioID = ?)"),
                         {tranzakcio, tranzakcio});
        // Logged inside the transaction, next to the changes it describes.
        SaveLogOn(db, programType, userID, PugyRun::TorlesEsemeny, VisszavonasNaplo(caption, pugyID));
    });
    return result;
}

// The month is not padded, so March gives "2025/3". Without a valid date the text ends after the
// three blanks.
QString RovidNevSzoveg(const QString &rovidNev, const QDate &esedekes)
{
    const QString honap = esedekes.isValid()
        ? QStringLiteral("%1/%2").arg(esedekes.year()).arg(esedekes.month())
        : QString();
    return rovidNev + QStringLiteral(",   ") + honap;
}

// Works through the ids in portions, each with one read and two updates, all in a single
// transaction.
int KozlemenyKitoltes(const QSqlDatabase &db, const QList<qint64> &pugyIDs, int szam, Kozlemeny fajta)
{
    // The number becomes part of a column name, so the range check keeps the statements to
    // Kozlemeny1, Kozlemeny2 and Kozlemeny3.
    if (pugyIDs.isEmpty() || szam < 1 || szam > 3)
        return 0;
    const Dialect &d = Dialect::of(db);
    const QString oszlop = QStringLiteral("Kozlemeny%1").arg(szam);
    int irt = 0;
    runInTransaction(db, [&] {
        // A list of 1000 ids is handled as 400, 400 and 200.
        for (qsizetype from = 0; from < pugyIDs.size(); from += Adag) {
            const QList<qint64> adag = pugyIDs.mid(from, Adag);
            QVariantList kulcsok;
            for (qint64 id : adag)
                kulcsok << id;
            // The texts of the items, as the grant and the benefit give them.
            const auto sorok = runRows(
                db,
                QStringLiteral("SELECT P.PugyID, F.FelvUgyiratszam, EF.Rovidnev, P.EsedekesDatum,\n"
                               "       (SELECT A.Field1 FROM EllAddonsView A WHERE A.FelvetelID = P.FelvetelID\n"
                               "        AND A.AddTorzsID = 6 ORDER BY A.AddonsMovID LIMIT 1)\n"
                               "FROM PugyPenzugy P\n"
                               "JOIN EllFelvetel F ON F.FelvetelID = P.FelvetelID\n"
                               "LEFT JOIN EllForma EF ON EF.EllFormaID = F.EllFormaID\n"
                               "WHERE P.PugyID IN (%1)")
                    .arg(bindMarks(adag.size())),
                kulcsok);
            // With no items found the CASE below would have no WHEN branch, which is not valid
            // SQL. The next portion is still tried.
            if (sorok.isEmpty())
                continue;
            QString eset;
            QVariantList ertekek;
            QVariantList kiirt;
            for (const QVariantList &s : sorok) {
                QString szoveg;
                switch (fajta) {
                case Kozlemeny::Hatarozatszam:
                    szoveg = s.at(1).toString();
                    break;
                // The first add-on of kind 6 by AddonsMovID. An item without one has no text here,
                // and its earlier remark is cleared.
                case Kozlemeny::Fogyasztoiszam:
                    szoveg = s.at(4).toString();
                    break;
                case Kozlemeny::RovidNev:
                    szoveg = RovidNevSzoveg(s.at(2).toString(), d.dateTimeFromSql(s.at(3)).date());
                    break;
                }
                // Each item adds two marks here and two values in the same order below. For items
                // 7 and 9 the bound list is 7, text, 9, text, and then 7, 9 for the IN list.
                eset += QStringLiteral(" WHEN ? THEN ?");
                ertekek << s.at(0) << szoveg.left(KozlemenyHossz);
                kiirt << s.at(0);
            }
            // Lists the items found, not the ids asked for, so each updated row has its WHEN
            // branch and none falls through to null.
            const QString hely = bindMarks(kiirt.size());
            runStatement(db,
                         QStringLiteral("UPDATE PugyPenzugy SET %1 = CASE PugyID%2 END WHERE PugyID IN (%3)")
                             .arg(oszlop, eset, hely),
                         ertekek + kiirt);
            // Copies the remark from the item, so it has to run after the update above. Only rows
            // with the title UgyfelnekJogcim take it; the other split rows keep theirs.
            runStatement(db,
                         QStringLiteral("UPDATE PugyPenzugyBontas SET %1 = (SELECT P.%1 FROM PugyPenzugy P "
                                        "WHERE P.PugyID = PugyPenzugyBontas.PugyID) "
                                        "WHERE BontasJogcimID = %2 AND PugyID IN (%3)")
                             .arg(oszlop)
                             .arg(PugyBontas::UgyfelnekJogcim)
                             .arg(hely),
                         kiirt);
            // Ids without an item are not counted, so the result can be lower than the length of
            // the list.
            irt += static_cast<int>(kiirt.size());
        }
    });
    return irt;
}

// With 8000 payable and an edited advance that was 2000, the limit is 10000, so the old amount
// does not count against its own replacement. For a new advance regiEloleg is null and the limit
// is the payable amount alone.
Currency ElolegMaximum(Currency kifizetendo, const QVariant &regiEloleg)
{
    if (regiEloleg.isNull() || !regiEloleg.isValid())
        return kifizetendo;
    return kifizetendo + regiEloleg.value<Currency>();
}

} // namespace PugyPenzugyService
