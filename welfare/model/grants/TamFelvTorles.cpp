/*
 * Deletes a grant together with the rows that hang on it, clears what an abandoned edit wrote, and
 * stores the defaults for the next grant. Torles makes its refusal checks first, then detaches or
 * deletes the dependent rows in one transaction and removes the EllFelvetel row last. It does not
 * ask Jogosult itself, so the caller has to check the right beforehand. Defaults go through
 * AlapertekekIrasa into the settings section, come back through AlapertekekOlvasasa, and
 * UjSorErtekei keeps those that the current lists still hold.
 */
#include "welfare/model/grants/TamFelvTorles.h"

#include "common/model/base/UserIds.h"
#include "welfare/model/grants/EloirasService.h"
#include "platform/data/Dataset.h"
#include "platform/data/Dialect.h"
#include "platform/data/SqlRun.h"
#include "platform/settings/SettingsKey.h"

namespace TamFelvTorles {

namespace {

bool tftUres(const QVariant &v)
{
    return v.isNull() || !v.isValid();
}

// A number counts only when its "Null" companion exists and reads false and the number itself
// exists. Anything else gives an invalid QVariant, so a section never written yields no defaults,
// while a stored 0 with a false companion comes back as 0.
QVariant tftOlvas(SettingsKey &ri, const QString &section, const char *cimke)
{
    const QString nev = QString::fromUtf8(cimke);
    const QString nullNev = nev + QStringLiteral("Null");
    if (!ri.valueExists(section, nullNev) || ri.readBool(section, nullNev, true) || !ri.valueExists(section, nev))
        return {};
    return ri.readInteger(section, nev, 0);
}

void tftIr(SettingsKey &ri, const QString &section, const char *cimke, const QVariant &v)
{
    const QString nev = QString::fromUtf8(cimke);
    const bool ures = tftUres(v);
    // An empty value removes the old number as well as setting the companion, so no earlier
    // default lingers. A value of 12 leaves the number 12 and a companion of false.
    if (ures)
        ri.deleteValue(section, nev);
    else
        ri.writeInteger(section, nev, v.toInt());
    ri.writeBool(section, nev + QStringLiteral("Null"), ures);
}

} // namespace

bool Jogosult(const QSqlDatabase &db, int user, const QVariant &ellForma)
{
    // The service user has no kinds of its own and may change every one.
    if (user == ServiceUserID)
        return true;
    // An empty kind is bound as 0, so it passes only if the user has a row for kind 0.
    return runScalar(db, QStringLiteral("SELECT COUNT(*) FROM EllFormaUserKapcs WHERE UserID = ? AND EllformaID = ?"),
                     {user, tftUres(ellForma) ? QVariant(0) : ellForma})
               .toInt()
        > 0;
}

QString JogHiba(const QSqlDatabase &db, const QVariant &ellForma, bool torles)
{
    const QString nev =
        runScalar(db, QStringLiteral("SELECT EllFormaTeljesNev FROM EllForma WHERE EllFormaID = ?"),
                  {tftUres(ellForma) ? QVariant(0) : ellForma})
            .toString();
    return QStringLiteral("Nincs joga a(z) '") + nev
        + (torles ? QStringLiteral("' Ellátások törléséhez") : QStringLiteral("' Ellátások módosításához"));
}

QString ElbiralasAzonUzenet()
{
    return QStringLiteral("A tétel csak akkor törölhető, ha visszavonja a ptell rendszerből is,\r"
                          "és ezután innen törli az elbírálás azonosítót");
}

QString ElbiralasAzon(const QSqlDatabase &db, const QVariant &felvetel)
{
    // The register row with the lowest ID supplies the identifier. Trimming makes one of blanks
    // only count as none, so it does not stop the delete.
    return runScalar(db, QStringLiteral("SELECT MegallapitAzon FROM PTell WHERE FelvetelID = ? ORDER BY ID"), {felvetel})
        .toString()
        .trimmed();
}

Eredmeny Torles(const QSqlDatabase &db, const QVariant &felvetel)
{
    if (tftUres(felvetel))
        return {false, NemTorolhetoUzenet()};
    if (!ElbiralasAzon(db, felvetel).isEmpty())
        return {false, ElbiralasAzonUzenet()};
    // The kind is read while the grant's row still exists; it chooses below which calculator and
    // debt-settlement rows are detached.
    const int ellForma =
        runScalar(db, QStringLiteral("SELECT EllFormaID FROM EllFelvetel WHERE FelvetelID = ?"), {felvetel}).toInt();
    // A paid or transferred item keeps the grant; nothing is changed.
    if (runScalar(db, QStringLiteral("SELECT COUNT(*) FROM PugyPenzugy WHERE FelvetelID = ? AND Fizetve <> 'N'"),
                  {felvetel})
            .toInt()
        > 0)
        return {false, NemTorolhetoUzenet()};
    // This must be read before runInTransaction opens a transaction, since afterwards the answer
    // would no longer tell whose it is. The catch below turns error 547, SQL Server's constraint
    // conflict, into a refusal only when the transaction was opened here.
    const bool sajat = !Dialect::of(db).inTransaction(db);
    try {
        runInTransaction(db, [&] {
            runStatement(db, QStringLiteral("DELETE FROM PugyPenzugy WHERE FelvetelID = ? AND Fizetve = 'N'"), {felvetel});
            // The calculators' rows stay with their application.
            if (EloirasService::AktivKoru(ellForma)) {
                runStatement(db, QStringLiteral("UPDATE EllRSzSParameter SET EllFelvetelID = NULL WHERE EllFelvetelID = ?"),
                             {felvetel});
                runStatement(db, QStringLiteral("UPDATE EllRSzSUgyfelParam SET FelvetelID = NULL WHERE FelvetelID = ?"),
                             {felvetel});
            } else if (EloirasService::LakasFenntartas(ellForma)) {
                runStatement(db, QStringLiteral("UPDATE EllLftParameter SET FelvetelID = NULL WHERE FelvetelID = ?"),
                             {felvetel});
                runStatement(db, QStringLiteral("UPDATE EllLftUgyfelParam SET FelvetelID = NULL WHERE FelvetelID = ?"),
                             {felvetel});
            }
            // The error rows are found through PTell, so they go first; with the PTell rows gone
            // the subselect would match nothing.
            runStatement(db,
                         QStringLiteral("DELETE FROM PTELL_IOValidHibaLista WHERE ID IN"
                                        " (SELECT ID FROM PTell WHERE FelvetelID = ?)"),
                         {felvetel});
            runStatement(db, QStringLiteral("DELETE FROM PTell WHERE FelvetelID = ?"), {felvetel});
            if (ellForma == 5033 || ellForma == 5035) {
                runStatement(db, QStringLiteral("UPDATE EllFelvetelAdosRendPlus SET FelvetelID = NULL WHERE FelvetelID = ?"),
                             {felvetel});
                // This covers the whole table, not just this grant's rows. A detached row that
                // still names an application stays with it.
                runStatement(db, QStringLiteral("DELETE FROM EllFelvetelAdosRendPlus WHERE FelvetelID IS NULL"
                                                " AND KerelemID IS NULL"));
            }
            runStatement(db, QStringLiteral("DELETE FROM EllFelvetel WHERE FelvetelID = ?"), {felvetel});
        });
    } catch (const DatasetError &e) {
        // Inside the caller's transaction the refusal goes up, so the caller rolls back.
        if (sajat && e.code() == 547)
            return {false, NemTorolhetoUzenet()};
        throw;
    }
    return {true, QString()};
}

void ParameterElvetes(const QSqlDatabase &db, qint64 peldany)
{
    // 0 stands for no token. Without this return, rows stored with Handle 0 would be deleted.
    if (peldany == 0)
        return;
    runStatement(db, QStringLiteral("DELETE FROM EllLftParameter WHERE Handle = ?"), {peldany});
    runStatement(db, QStringLiteral("DELETE FROM EllRSzSParameter WHERE Handle = ?"), {peldany});
}

void Elvetes(const QSqlDatabase &db, qint64 jovHandle, qint64 peldany)
{
    // One transaction keeps a cancel from clearing the parameters and leaving the incomes. Income
    // rows of other join types under the same token stay.
    runInTransaction(db, [&] {
        ParameterElvetes(db, peldany);
        if (jovHandle != 0)
            runStatement(db, QStringLiteral("DELETE FROM SzeUgyfelJov WHERE JoinType IN (1, 2, 4) AND Handle = ?"),
                         {jovHandle});
    });
}

// Writing and reading must use the same kind label, otherwise the kind reads back as empty while
// the other four defaults return.
void AlapertekekIrasa(SettingsKey &ri, const QString &section, const Alapertekek &a, const char *ellFormaCimke)
{
    tftIr(ri, section, ellFormaCimke, a.ellForma);
    tftIr(ri, section, JogcimCimke, a.jogcim);
    tftIr(ri, section, PenznemCimke, a.penznem);
    tftIr(ri, section, UgyintezoCimke, a.ugyintezo);
    tftIr(ri, section, UtalasTipusCimke, a.utalasTipus);
}

Alapertekek AlapertekekOlvasasa(SettingsKey &ri, const QString &section, const char *ellFormaCimke)
{
    Alapertekek a;
    a.ellForma = tftOlvas(ri, section, ellFormaCimke);
    a.jogcim = tftOlvas(ri, section, JogcimCimke);
    a.penznem = tftOlvas(ri, section, PenznemCimke);
    a.ugyintezo = tftOlvas(ri, section, UgyintezoCimke);
    a.utalasTipus = tftOlvas(ri, section, UtalasTipusCimke);
    return a;
}

UjSor UjSorErtekei(const Alapertekek &emlek, int bejelentkezett, const Listak &l)
{
    // A list function that is not set counts as a list without the value, so the field stays
    // empty.
    const auto listan = [](const std::function<bool(const QVariant &)> &lista, const QVariant &v) {
        return !tftUres(v) && lista && lista(v) ? v : QVariant();
    };
    UjSor u;
    u.ellForma = listan(l.ellForma, emlek.ellForma);
    // The picker's title is asked for only when none is remembered. A remembered title that does
    // not belong to the kind is dropped, not replaced, and without a listed kind there is no title
    // at all.
    const QVariant jogcim =
        !tftUres(emlek.jogcim) ? emlek.jogcim : (l.elsoJogcim ? l.elsoJogcim(u.ellForma) : QVariant());
    if (!tftUres(u.ellForma) && !tftUres(jogcim) && l.jogcim && l.jogcim(u.ellForma, jogcim))
        u.jogcim = jogcim;
    u.utalasTipus = listan(l.utalasTipus, emlek.utalasTipus);
    u.penznem = listan(l.penznem, emlek.penznem);
    // A logged-in user outside the active staff leaves the field empty; the remembered officer is
    // considered only when bejelentkezett is 0.
    u.ugyintezo = listan(l.ugyintezo, bejelentkezett != 0 ? QVariant(bejelentkezett) : emlek.ugyintezo);
    return u;
}

} // namespace TamFelvTorles
