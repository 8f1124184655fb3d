/*
 * Works out and stores the register state that a grant keeps in its PTell row. Betoltes reads the
 * row, SaveReady computes the next state from the window's values without touching the database,
 * and Iras writes the result through ptfMent, which first checks that the row still holds what was
 * loaded. The flag set by SaveReady selects the routine that UtolsoLepes runs: re-send, withdrawal
 * or closing. Those routines read the row again and branch on the family of its Ready value. The
 * routines are also registered by name in registerPTellFelvRoutines.
 */
#include "welfare/model/nationalregister/PTellFelvService.h"

#include "common/model/base/UserIds.h"
#include "database/Routines.h"
#include "welfare/model/nationalregister/PTellService.h"
#include "platform/data/Dataset.h"
#include "platform/data/Dialect.h"
#include "platform/data/SqlRun.h"

#include <QSqlQuery>

namespace PTellFelv {

QStringList FeladasElemek(Modul m)
{
    // These texts are also the values SaveReady compares mod1 with, so list and rules must use the
    // same constants.
    QStringList l{UjUgylet, UgyletUjrafeladas};
    if (m == Modul::Szoc)
        l << HibaJavitas;
    return l;
}

QStringList Mod2Elemek(Modul m)
{
    // The empty first item stands for no choice: SaveReady then matches neither withdrawal nor
    // closing and goes on to its later steps.
    QStringList l{QString(), UgyletVisszavonas, UgyletLezaras};
    if (m == Modul::Gyv)
        l << QString();
    return l;
}

QString ValtozottUzenet()
{
    return QStringLiteral("A PTELL adatok közben megváltoztak, ezért nem írtuk felül őket.");
}

namespace {

// A numeric test on an empty or non-numeric state is false.
bool ptfSzam(const QString &r, int *ertek)
{
    bool ok = false;
    // The text is trimmed before parsing, so " 7 " counts as 7. On a failed parse ertek is left as
    // it was, which is why callers give it a starting value.
    const int v = r.trimmed().toInt(&ok);
    if (ok && ertek)
        *ertek = v;
    return ok;
}

bool ptfUresVagyNulla(const QString &r)
{
    // An empty state and "0" are treated alike here, while text that is not a number is neither.
    // ptfMent does keep the two apart when storing: NULL for empty, 0 for "0".
    int v = 0;
    return r.isEmpty() || (ptfSzam(r, &v) && v == 0);
}

bool ptfEgy(const QString &r)
{
    int v = 0;
    return ptfSzam(r, &v) && v == 1;
}

} // namespace

SaveReadyEredmeny SaveReady(const Mentes &m, const QDateTime &most)
{
    // Steps 1 to 4 each end the calculation; steps 5 to 11 build on each other, reading e.R as the
    // earlier steps left it, so their order matters. Example for welfare with the box ticked, R
    // "0", S and EA filled, MA empty, a terminated grant and no PTLKER transition: step 5 sets the
    // date, step 7 makes R "1", step 10 clears the processing identifier and makes R "7", and step
    // 11 no longer applies.
    SaveReadyEredmeny e;
    e.R = m.R;
    e.IOFeldolg = m.IOFeldolg;
    e.feladas = m.feladas;
    e.flag = m.flag;
    const bool szoc = m.modul == Modul::Szoc;
    // Every return goes through this lambda, so the child protection date is set on the early
    // exits too. Welfare gets its new date in step 5 alone, which means that its repair, re-send
    // and declaration exits keep the loaded date.
    const auto vege = [&] {
        // Child protection sends with today's date whenever the box is ticked.
        if (!szoc && m.pipa)
            e.feladas = QDateTime(most.date(), QTime(0, 0));
        return e;
    };
    // 1. The task the register does not find: the repair statements alone. The processing
    // identifier they clear is not written back.
    if (szoc && m.pipa && m.mod1 == HibaJavitas) {
        // The state R stays as loaded. ptfMent sees the operation and runs the repair statements
        // after its normal write of the row.
        e.muvelet = Muvelet::Javitas;
        e.IOFeldolg.clear();
        return vege();
    }
    // 2. Re-send.
    if (m.pipa && m.mod1Lathato && m.mod1 == UgyletUjrafeladas) {
        // R is set to 0 for the save itself; the flag makes UtolsoLepes run ptfUjrafeladas, which
        // clears the task fields.
        e.R = QStringLiteral("0");
        e.flag = FlagUjrafeladas;
        return vege();
    }
    // 3. Withdrawal and closing.
    if (!m.pipa && m.mod2Lathato) {
        // Withdrawal and closing leave R and the date alone here, since their routines set both in
        // the database. Any other choice falls through to the steps below.
        if (m.mod2 == UgyletVisszavonas) {
            e.flag = FlagVisszavonas;
            return vege();
        }
        if (m.mod2 == UgyletLezaras) {
            e.flag = FlagLezaras;
            return vege();
        }
    }
    // 4. The declaration after an excluding-case warning.
    if (m.pipa && m.flag == FlagNyilatkozat) {
        // Only the operation is set: the state, the date and the processing identifier go back as
        // they were loaded.
        e.muvelet = Muvelet::Nyilatkozat;
        return vege();
    }
    // 5. A new send date unless the case is established.
    if (szoc && m.pipa && !ptfEgy(e.R))
        e.feladas = most;
    // 6. Error offsets are dropped on a new send.
    int r = 0;
    // The remainder keeps the family digit: 107 becomes 7 and 204 becomes 4. A state of 99 or
    // less, such as 54, is not changed by this step.
    if (m.pipa && ptfSzam(e.R, &r) && r > 99)
        e.R = QString::number(r % 100);
    // S and EA are the pair that marks an established case. Steps 7 and 9 can both act in one
    // save: an empty R with S, EA and MA filled on a terminated grant becomes 1 and then 9.
    const bool sEa = !m.S.isEmpty() && !m.EA.isEmpty();
    // 7. Both identifiers: established.
    if (sEa && ptfUresVagyNulla(e.R))
        e.R = QStringLiteral("1");
    // 8. Nothing yet: an establishing case to send.
    if (m.pipa && m.EA.isEmpty() && m.S.isEmpty() && e.R.isEmpty())
        e.R = QStringLiteral("0");
    // 9. A terminated grant with all three identifiers is closed.
    if (m.megszunt && sEa && !m.MA.isEmpty() && ptfEgy(e.R))
        e.R = QStringLiteral("9");
    // This transition holds state 1 where it is in steps 10 and 11, so neither 7 nor 4 is set.
    // Step 10 still clears the processing identifier in that case.
    const bool ptlker = szoc && m.T.contains(PTell::TranzicioPtlker);
    // 10. The termination to report. The processing identifier keeps its value unless the
    // state is 1.
    if (m.pipa && m.megszunt && m.MA.isEmpty() && sEa) {
        // The identifier is tested before R changes below; after the move to 7 the test for state
        // 1 would fail and the old identifier would stay.
        if (ptfEgy(e.R))
            e.IOFeldolg.clear();
        if (ptfUresVagyNulla(e.R))
            e.R = QStringLiteral("1");
        else if (ptfEgy(e.R) && !ptlker)
            e.R = QStringLiteral("7");
    }
    // 11. A review not yet reported.
    if (m.pipa && sEa && m.tempready == 4 && !ptlker) {
        // A termination set to 7 in step 10 is no longer state 1, so it takes precedence over the
        // review.
        if (ptfUresVagyNulla(e.R))
            e.R = QStringLiteral("1");
        else if (ptfEgy(e.R))
            e.R = QStringLiteral("4");
    }
    return vege();
}

QString KapcsolasHiba(Modul m, const QVariant &ugyfel, const QVariant &ellForma, const QDate &dontes,
                      const Kerelem &k)
{
    // The first failing check gives the message, and an empty string means the application may be
    // linked. Keys are compared as integers, so NULL and 0 count as equal.
    if (m == Modul::Szoc) {
        if (ugyfel.toInt() != k.UgyfelID.toInt())
            return QStringLiteral("Az ügyfél nem egyezik meg a kiválasztottal!");
        if (ellForma.toInt() != k.EllFormaID.toInt())
            return QStringLiteral("Az ellátás nem egyezik meg a kiválasztottal!");
    }
    // Applies to both modules. The decision may fall on the same day as the application's status
    // date but not before it; if either date is missing, the check is skipped.
    if (dontes.isValid() && k.AllapotDatum.isValid() && dontes < k.AllapotDatum)
        return QStringLiteral("Az kiválasztott jogosultság dátuma nem megfelelő!");
    return QString();
}

namespace {

// Running and registration both use these names, so a changed name stays the same in the two
// places.
const QString ptfRoutineMent = QStringLiteral("PTellFelvetelMent");
const QString ptfRoutineUjra = QStringLiteral("PTellUjrafeladas");
const QString ptfRoutineVissza = QStringLiteral("PTellVisszavonas");
const QString ptfRoutineLezar = QStringLiteral("PTellLezaras");

// The nulls carry a type, so a bound NULL still tells the driver what kind of value it stands for.
// ptfSzoveg and ptfKulcs build on them: empty text and key 0 are stored as NULL, which the IS NULL
// and COALESCE conditions in this code depend on.
QVariant ptfNullInt() { return QVariant(QMetaType::fromType<int>()); }
QVariant ptfNullStr() { return QVariant(QMetaType::fromType<QString>()); }
QVariant ptfSzoveg(const QString &s) { return s.isEmpty() ? ptfNullStr() : QVariant(s); }
QVariant ptfKulcs(const QVariant &v) { return v.isNull() || !v.isValid() || v.toInt() == 0 ? ptfNullInt() : QVariant(v.toInt()); }

// The row a window loads: the grant's own, or (welfare) its application's row without a grant.
QString ptfSorFeltetel(bool szoc)
{
    // The number of placeholders here and in ptfSorRend must match the list from ptfSorKotes, and
    // the condition has to come before the order in the statement.
    return szoc ? QStringLiteral("(P.FelvetelID = ? OR (P.FelvetelID IS NULL AND P.KerelemID = ?))")
                : QStringLiteral("P.FelvetelID = ?");
}
QVariantList ptfSorKotes(bool szoc, const QVariant &felvetel, const QVariant &kerelem)
{
    // Welfare needs three values: two for the condition and the grant key again for the ORDER BY.
    // Grant 12 with application 34 gives 12, 34, 12. A missing application is bound as 0.
    const QVariant f = felvetel.toInt();
    if (!szoc)
        return {f};
    return {f, kerelem.isNull() ? 0 : kerelem.toInt(), f};
}
QString ptfSorRend(bool szoc)
{
    // Callers take one row, so the grant's own row must sort before the application's; the ID
    // settles ties.
    return szoc ? QStringLiteral(" ORDER BY CASE WHEN P.FelvetelID = ? THEN 0 ELSE 1 END, P.ID") : QStringLiteral(" ORDER BY P.ID");
}

// NULL and empty text become the same here, and Ready becomes decimal text. Betoltes and the check
// in ptfMent both use these two functions, so a loaded value and a stored one compare equal when
// nothing has changed.
QString ptfSzovegOf(const QVariant &v) { return v.isNull() ? QString() : v.toString(); }
QString ptfReadyOf(const QVariant &v) { return v.isNull() ? QString() : QString::number(v.toInt()); }

bool ptfGyv(RoutineCall &c) { return c.param(QStringLiteral("GyVedelem")).toInt() != 0; }

// PTellFelvetelMent: the grant's register row, when it still holds the loaded state.
int ptfMent(RoutineCall &c)
{
    // Works in a fixed order: compare with the loaded state, bring the application's row and the
    // grant's row together, write the row, then run the extra statements of the operation. The
    // result has one column, Irva: 1 after a write, 0 when the comparison fails. Without a grant
    // key it returns 1 before reading anything.
    const Dialect &d = c.dialect();
    const bool szoc = !ptfGyv(c);
    const QVariant f = c.param(QStringLiteral("FelvetelID"));
    const QVariant k = ptfKulcs(c.param(QStringLiteral("KerelemID")));
    if (f.isNull() || f.toInt() == 0)
        return 1;
    // Compare-and-set on what the window loaded.
    const RowSet most = c.select(
        d.limit(QStringLiteral("SELECT P.Ready, P.IOFeldolgAzon, P.OTranzicioNev FROM PTell P WHERE %1%2")
                    .arg(ptfSorFeltetel(szoc), ptfSorRend(szoc)),
                1),
        ptfSorKotes(szoc, f, k));
    // The row above is picked with the same condition and order as in Betoltes, so the comparison
    // is made with the row the window showed.
    const QString voltR = c.param(QStringLiteral("VoltReady")).toString();
    const QString voltIO = c.param(QStringLiteral("VoltIOFeldolgAzon")).toString();
    const QString voltT = c.param(QStringLiteral("VoltTranzicio")).toString();
    // If there is no row now, this matches only when the window also loaded empty values.
    // Otherwise the state, the processing identifier and the transition must all be equal.
    const bool egyezik = most.isEmpty()
        ? voltR.isEmpty() && voltIO.isEmpty() && voltT.isEmpty()
        : ptfReadyOf(most.value(0, 0)) == voltR && ptfSzovegOf(most.value(0, 1)) == voltIO
            && ptfSzovegOf(most.value(0, 2)) == voltT;
    c.result().columns = {QStringLiteral("Irva")};
    // A changed row is a normal outcome and not a failure: the routine returns 0 with Irva 0, Iras
    // returns false, and nothing has been written.
    if (!egyezik) {
        c.result().rows.append(QVariantList{0});
        return 0;
    }
    // The order is fixed: establishing, benefit, termination. The merge loop below relies on it to
    // pair each entry with a selected column.
    QVariantList ids{ptfSzoveg(c.param(QStringLiteral("MegallapitAzon")).toString()),
                     ptfSzoveg(c.param(QStringLiteral("EllatasAzon")).toString()),
                     ptfSzoveg(c.param(QStringLiteral("MegszAzon")).toString())};
    // sajat is the grant's own row and sor the row to write. sor can become the application's row
    // below; if it is still NULL after that, a new row is inserted.
    const QVariant sajat = c.value(QStringLiteral("SELECT ID FROM PTell WHERE FelvetelID = ?"), {f});
    QVariant sor = sajat;
    if (szoc && !k.isNull()) {
        // One register row per grant: the application's own row joins the grant's.
        const RowSet kerSor = c.select(QStringLiteral("SELECT ID, MegallapitAzon, EllatasAzon, MegszAzon, ElutasitasAzon,"
                                                      " UgyAzon FROM PTell WHERE FelvetelID IS NULL AND KerelemID = ?"),
                                       {k});
        if (!kerSor.isEmpty()) {
            const QVariant kerID = kerSor.value(0, 0);
            // With no row of its own, the grant takes over the application's row by receiving its
            // key, so the columns not written below keep their values.
            if (sajat.isNull()) {
                c.exec(QStringLiteral("UPDATE PTell SET FelvetelID = ? WHERE ID = ?"), {f, kerID});
                sor = kerID;
            } else {
                // The grant's identifiers are read before any change, and the application's are
                // already in kerSor, so that row can be deleted before its values are merged.
                const RowSet sajatSor = c.select(QStringLiteral("SELECT MegallapitAzon, EllatasAzon, MegszAzon,"
                                                                " ElutasitasAzon, UgyAzon FROM PTell WHERE ID = ?"),
                                                 {sajat});
                c.exec(QStringLiteral("DELETE FROM PTell WHERE ID = ?"), {kerID});
                // COALESCE lets the grant's own values win; the application's fill the gaps only.
                c.exec(QStringLiteral("UPDATE PTell SET ElutasitasAzon = COALESCE(ElutasitasAzon, ?),"
                                      " UgyAzon = COALESCE(UgyAzon, ?) WHERE ID = ?"),
                       {kerSor.value(0, 4), kerSor.value(0, 5), sajat});
                // The identifiers the grant's row lacked and the window left empty.
                for (int i = 0; i < 3; ++i) {
                    // Column i + 1 is used because kerSor starts with the ID. An identifier the
                    // grant's row did have but the window left empty counts as cleared by the user
                    // and is not filled in again.
                    if (ids[i].isNull() && ptfSzovegOf(sajatSor.value(0, i)).isEmpty())
                        ids[i] = ptfSzoveg(ptfSzovegOf(kerSor.value(0, i + 1)));
                }
            }
        }
    }
    // An empty state is stored as NULL, not as 0: ptfSorOlvas skips rows without a state, while 0
    // is a state the later routines work on.
    const QVariant ready = c.param(QStringLiteral("Ready")).toString().isEmpty()
        ? ptfNullInt()
        : QVariant(c.param(QStringLiteral("Ready")).toInt());
    const QVariant feladas = c.param(QStringLiteral("FeladasDatum"));
    // Only the day is kept: a date of 14:35 is stored as 00:00 of the same day. An invalid date
    // becomes NULL.
    const QVariant fd = feladas.isNull() || !feladas.toDateTime().isValid()
        ? QVariant(QMetaType::fromType<QDateTime>())
        : d.dateTimeToSql(QDateTime(feladas.toDateTime().date(), QTime(0, 0)));
    const QVariant fa = ptfSzoveg(c.param(QStringLiteral("IOFeldolgAzon")).toString());
    if (sor.isNull()) {
        c.exec(QStringLiteral("INSERT INTO PTell (FelvetelID, KerelemID, MegallapitAzon, EllatasAzon, MegszAzon,"
                              " FeladasDatum, Ready) VALUES (?, ?, ?, ?, ?, ?, ?)"),
               {f, k, ids[0], ids[1], ids[2], fd, ready});
    } else {
        // The bindings follow the column order, with the grant key second. Welfare has one more
        // value before the row ID: the application key, where COALESCE keeps the stored link if
        // none was given.
        c.exec(QStringLiteral("UPDATE PTell SET MegallapitAzon = ?, FelvetelID = ?, EllatasAzon = ?, MegszAzon = ?,"
                              " Ready = ?, IOFeldolgAzon = ?, FeladasDatum = ?%1 WHERE ID = ?")
                   .arg(szoc ? QStringLiteral(", KerelemID = COALESCE(?, KerelemID)") : QString()),
               szoc ? QVariantList{ids[0], f, ids[1], ids[2], ready, fa, fd, k, sor}
                    : QVariantList{ids[0], f, ids[1], ids[2], ready, fa, fd, sor});
    }
    // Child protection keeps no separate row of the grant's application.
    if (!szoc && !k.isNull())
        c.exec(QStringLiteral("DELETE FROM PTell WHERE FelvetelID IS NULL AND KerelemID = ?"), {k});
    // Runs after the row is written, because the statements find it by the grant key, which a new
    // or taken-over row has only by now.
    switch (c.param(QStringLiteral("Muvelet")).toInt()) {
    case int(Muvelet::Javitas):
        // ErrorID is left in place here, since the next statement uses it to find the error entry
        // whose texts it empties.
        c.exec(QStringLiteral("UPDATE PTell SET IOUgylettipus = 'EMPTYTASK', IOFeldolgAzon = NULL, IOFeladatID = NULL"
                              " WHERE FelvetelID = ?"),
               {f});
        c.exec(QStringLiteral("UPDATE PTELL_IOValidHibaLista SET OHiba = NULL, Message = NULL"
                              " WHERE ID IN (SELECT Z.ErrorID FROM PTell Z WHERE Z.FelvetelID = ?)"),
               {f});
        break;
    case int(Muvelet::Nyilatkozat):
        // The condition on the current transition means that a row in any other transition is left
        // alone by this operation.
        c.exec(QStringLiteral("UPDATE PTell SET OTranzicioNev = 'NYILATKOZAT' WHERE FelvetelID = ?"
                              " AND OTranzicioNev = 'JOVAHAGYASRA_VAR'"),
               {f});
        break;
    default:
        break;
    }
    c.result().rows.append(QVariantList{1});
    return 0;
}

// The register row of the grant as the after-save statements read it first.
struct PtfSor {
    bool van = false;
    QVariant id;
    int ready = 0;
    int csalad = 0;
    QString tranzicio;
    QString megsz, ellatas, megallapit, elutasitas;
};

PtfSor ptfSorOlvas(RoutineCall &c, const QVariant &f)
{
    // With several rows for one grant, the one with the lowest ID is used. van stays false without
    // a row or without a state, and the callers then stop at once.
    const RowSet r = c.select(
        c.dialect().limit(QStringLiteral("SELECT ID, Ready, OTranzicioNev, MegszAzon, EllatasAzon, MegallapitAzon,"
                                         " ElutasitasAzon FROM PTell WHERE FelvetelID = ? ORDER BY ID"),
                          1),
        {f});
    PtfSor s;
    // A row without a state is never touched.
    if (r.isEmpty() || r.value(0, 1).isNull())
        return s;
    s.van = true;
    s.id = r.value(0, 0);
    s.ready = r.value(0, 1).toInt();
    // The routines below branch on this family number, while ready keeps the exact value for
    // removing the error offsets.
    s.csalad = PTell::ReadyCsalad(s.ready).alap;
    s.tranzicio = ptfSzovegOf(r.value(0, 2));
    s.megsz = ptfSzovegOf(r.value(0, 3));
    s.ellatas = ptfSzovegOf(r.value(0, 4));
    s.megallapit = ptfSzovegOf(r.value(0, 5));
    s.elutasitas = ptfSzovegOf(r.value(0, 6));
    return s;
}

bool ptfCsaladban(int csalad, int tol, int ig) { return csalad >= tol && csalad <= ig; }

// The row is worked on unless it is an established case that is closed or has no transition.
bool ptfNyitott(const PtfSor &s)
{
    // Families other than 1 are always open, whatever their transition.
    return s.csalad != 1 || (!s.tranzicio.isEmpty() && !s.tranzicio.contains(PTell::TranzicioEnd));
}

// The identifiers re-send and withdrawal clear, by the family the row was in.
QString ptfAzonTorles(const PtfSor &s)
{
    // Each piece starts with a comma because it is appended after "Ready = ?" in the SET list.
    // Family 1 gets the first two pieces, so four identifiers are cleared; families 2 to 6 get an
    // empty string.
    QString sql;
    if (s.csalad == 0 || s.csalad == 1)
        sql += QStringLiteral(", EllatasAzon = NULL, UgyAzon = NULL");
    if (s.csalad == 1)
        sql += QStringLiteral(", MegallapitAzon = NULL, ElutasitasAzon = NULL");
    if (s.csalad == 7 || s.csalad == 8)
        sql += QStringLiteral(", MegszAzon = NULL");
    return sql;
}

QString ptfFeladatTorles(bool szoc)
{
    // A piece of a SET list without a comma at either end; the caller's statement supplies them.
    // The case type is cleared for welfare alone.
    return QStringLiteral("IOFeldolgAzon = NULL, IOUgyletAzon = NULL, IOEllatasAzon = NULL, IOFeladatID = NULL,"
                          " OTranzicioNev = NULL, ErrorID = NULL")
        + (szoc ? QStringLiteral(", IOUgylettipus = NULL") : QString());
}

// Pending sub-decisions (SubReady 0) of the grant: the identifier cleared, SubReady set.
void ptfAlTorles(RoutineCall &c, const QString &tabla, const QVariant &f, const QVariant &subReady)
{
    const Dialect &d = c.dialect();
    // The table name goes into the SQL text itself, so it must be a constant of this code, as in
    // both calls. The condition on SubReady leaves decisions that are no longer pending as they
    // are.
    c.exec(QStringLiteral("UPDATE %1 SET ElbirAzon = NULL, SubReady = ? WHERE FelvetelID = ? AND SubReady = ?").arg(tabla),
           {subReady.isNull() ? QVariant(QMetaType::fromType<bool>()) : d.valueToSql(subReady), f,
            d.valueToSql(QVariant(false))});
}

int ptfUjraVissza(RoutineCall &c, bool visszavonas)
{
    const Dialect &d = c.dialect();
    const bool szoc = !ptfGyv(c);
    const QVariant f = c.param(QStringLiteral("FelvetelID"));
    const PtfSor s = ptfSorOlvas(c, f);
    if (!s.van)
        return 0;
    // Re-sending keeps the sub-decision pending with false, so it is picked up again; withdrawal
    // sets NULL, and it no longer counts as pending.
    const QVariant sub = visszavonas ? QVariant(QMetaType::fromType<bool>()) : QVariant(false);
    if (ptfCsaladban(s.csalad, 4, 6))
        ptfAlTorles(c, QStringLiteral("EllFelulvizsgalat"), f, sub);
    if (ptfCsaladban(s.csalad, 2, 3))
        ptfAlTorles(c, QStringLiteral("EllSzunet"), f, sub);
    // Stops for a family 1 row that is settled, so its state and identifiers stay.
    if (!ptfNyitott(s))
        return 0;
    QVariant ready = s.ready;
    if (visszavonas) {
        // Withdrawing an establishing case leaves no state at all, while withdrawing a later step,
        // such as a review or a termination, goes back to established, 1.
        ready = s.csalad <= 1 ? ptfNullInt() : QVariant(1);
    } else if (s.csalad == 1) {
        ready = 0;
    } else if (szoc && s.ready >= 52) {
        // The error offsets of the welfare families 2-9 are dropped.
        for (int offset : {50, 100, 200, 300}) {
            // The ranges do not overlap, so at most one offset applies: 54 becomes 4 and 107
            // becomes 7. A value between the ranges, such as 110, is kept.
            if (s.ready >= offset + 2 && s.ready <= offset + 9)
                ready = s.ready - offset;
        }
    }
    // The identifiers to clear follow from the family read at the start, not from the new state.
    // The date keeps its time of day here, unlike in ptfMent.
    c.exec(QStringLiteral("UPDATE PTell SET FeladasDatum = ?, %1, Ready = ?%2 WHERE ID = ?")
               .arg(ptfFeladatTorles(szoc), ptfAzonTorles(s)),
           {d.dateTimeToSql(QDateTime::currentDateTime()), ready, s.id});
    return 0;
}

int ptfUjrafeladas(RoutineCall &c) { return ptfUjraVissza(c, false); }
int ptfVisszavonas(RoutineCall &c) { return ptfUjraVissza(c, true); }

int ptfLezaras(RoutineCall &c)
{
    // Closes in two stages: first the pending reviews or suspensions that have become final are
    // marked as settled, then the register row itself is closed if nothing holds it back. The
    // first stage stands even when the second does not happen.
    const Dialect &d = c.dialect();
    const QVariant f = c.param(QStringLiteral("FelvetelID"));
    const QVariant k = ptfKulcs(c.param(QStringLiteral("KerelemID")));
    const PtfSor s = ptfSorOlvas(c, f);
    if (!s.van)
        return 0;
    const QVariant nulla = d.valueToSql(QVariant(false)), egy = d.valueToSql(QVariant(true));
    // Counts the grant's sub-decisions that are still pending. It queries at each call, so the
    // result depends on whether the updates below have run.
    const auto fuggo = [&](const QString &tabla, const QString &extra) {
        return c.value(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE FelvetelID = ? AND SubReady = ?%2").arg(tabla, extra),
                       {f, nulla})
            .toInt();
    };
    // The count behind megszunteto has to come before the updates: they set SubReady to true, and
    // a terminating review would then no longer be found as pending.
    const bool felulvizsgalat = ptfCsaladban(s.csalad, 4, 6), szunet = ptfCsaladban(s.csalad, 2, 3);
    // The review being closed ends the benefit.
    const bool megszunteto = felulvizsgalat && fuggo(QStringLiteral("EllFelulvizsgalat"), QStringLiteral(" AND DONTES_TIPUSA = 'M'")) > 0;
    // Only a review with an identifier and a date of legal force is settled. Any other stays
    // pending and blocks the closing below.
    if (felulvizsgalat)
        c.exec(QStringLiteral("UPDATE EllFelulvizsgalat SET SubReady = ? WHERE FelvetelID = ? AND SubReady = ?"
                              " AND COALESCE(ElbirAzon, '') <> '' AND HatJogero IS NOT NULL"),
               {egy, f, nulla});
    if (szunet)
        c.exec(QStringLiteral("UPDATE EllSzunet SET SubReady = ? WHERE FelvetelID = ? AND SubReady = ?"
                              " AND COALESCE(ElbirAzon, '') <> '' AND VegeJogero IS NOT NULL"),
               {egy, f, nulla});
    if (!ptfNyitott(s))
        return 0;
    // A NULL key answers false without a query, as for a grant that has no application.
    const auto van = [&](const QString &sql, const QVariant &kulcs) {
        return !kulcs.isNull() && c.value(sql, {kulcs}).toInt() > 0;
    };
    bool lezarhato = false;
    // Each family has its own condition. Suspensions and reviews need no pending row left: with
    // two reviews, one of them not yet final, the count is 1 and the row stays open. A termination
    // needs its identifier and its date of legal force. An establishing case needs the benefit
    // identifier with either a final grant or a final rejection on the application. Family 9 meets
    // none of these, so it is not closed again.
    if (szunet)
        lezarhato = fuggo(QStringLiteral("EllSzunet"), QString()) == 0;
    else if (felulvizsgalat)
        lezarhato = fuggo(QStringLiteral("EllFelulvizsgalat"), QString()) == 0;
    else if (s.csalad == 7 || s.csalad == 8)
        lezarhato = !s.megsz.isEmpty()
            && van(QStringLiteral("SELECT COUNT(*) FROM EllFelvetel WHERE FelvetelID = ? AND Megsz_HatJogero IS NOT NULL"), f);
    else if (s.csalad <= 1)
        lezarhato = (!s.ellatas.isEmpty() && !s.megallapit.isEmpty()
                     && van(QStringLiteral("SELECT COUNT(*) FROM EllFelvetel WHERE FelvetelID = ? AND HatJogero IS NOT NULL"), f))
            || (!s.ellatas.isEmpty() && !s.elutasitas.isEmpty()
                && van(QStringLiteral("SELECT COUNT(*) FROM EllKerelem WHERE KerelemID = ? AND JogeroreEmelkedesDatuma IS NOT NULL"),
                       k));
    if (!lezarhato)
        return 0;
    // Terminations and terminating reviews end the benefit: state 9 with the end transition.
    // Everything else returns to state 1 without a transition, which ptfNyitott treats as settled.
    const bool inaktiv = s.csalad == 7 || s.csalad == 8 || (felulvizsgalat && megszunteto);
    c.exec(QStringLiteral("UPDATE PTell SET FeladasDatum = ?, IOFeldolgAzon = NULL, IOUgyletAzon = NULL,"
                          " IOEllatasAzon = NULL, IOFeladatID = NULL, ErrorID = NULL, MigrAzon = NULL,"
                          " IOUgylettipus = NULL, IOEllatasTipus = NULL, Ready = ?, OTranzicioNev = ? WHERE ID = ?"),
           {d.dateTimeToSql(QDateTime::currentDateTime()), inaktiv ? 9 : 1,
            inaktiv ? QVariant(PTell::TranzicioPtltorEnd) : ptfNullStr(), s.id});
    return 0;
}

void ptfHiba(const RoutineResult &r)
{
    // Turns a failed routine result into an exception, so callers need not check a return value
    // for database errors.
    if (!r.ok())
        throw DatasetError(r.failureText(), r.code);
}

} // namespace

Service::Service(const QSqlDatabase &db, Modul modul)
    : m_db(db),
      m_modul(modul)
{
}

bool Service::Jogosultsag(int userID) const
{
    // The service user needs no row in AdmUser; anyone else needs a register user name that is not
    // empty.
    if (userID == ServiceUserID)
        return true;
    return runScalar(m_db,
                     QStringLiteral("SELECT COUNT(1) FROM AdmUser WHERE UserID = ? AND COALESCE(PTellUserName, '') <> ''"),
                     {userID})
               .toInt()
        > 0;
}

Adatok Service::Betoltes(const QVariant &felvetel, const QVariant &kerelem) const
{
    // Without a grant key or a row the result stays empty. Passed on to Iras as the loaded state,
    // those empty values match only if there is still nothing stored.
    Adatok a;
    if (felvetel.isNull() || felvetel.toInt() == 0)
        return a;
    const Dialect &d = Dialect::of(m_db);
    const bool szoc = m_modul == Modul::Szoc;
    // The column name except is a reserved word in SQL, so the dialect quotes it. The outer join
    // keeps the register row when it has no error entry.
    QSqlQuery q = runStatement(
        m_db,
        d.limit(QStringLiteral("SELECT P.MegallapitAzon, P.EllatasAzon, P.MegszAzon, P.Ready, P.IOFeldolgAzon,"
                               " P.OTranzicioNev, P.FeladasDatum, H.%1, P.MigrAzon"
                               " FROM PTell P LEFT JOIN PTELL_IOValidHibaLista H ON H.ID = P.ID WHERE %2%3")
                    .arg(d.quoteIdentifier(QStringLiteral("except")), ptfSorFeltetel(szoc), ptfSorRend(szoc)),
                1),
        ptfSorKotes(szoc, felvetel, kerelem));
    if (!q.next())
        return a;
    a.MegallapitAzon = ptfSzovegOf(q.value(0));
    a.EllatasAzon = ptfSzovegOf(q.value(1));
    a.MegszAzon = ptfSzovegOf(q.value(2));
    a.Ready = ptfReadyOf(q.value(3));
    a.IOFeldolg = ptfSzovegOf(q.value(4));
    a.Tranzicio = ptfSzovegOf(q.value(5));
    a.Feladas = q.value(6).isNull() ? QDateTime() : d.dateTimeFromSql(q.value(6));
    a.HibaExp = ptfSzovegOf(q.value(7));
    // Only the presence of the migration identifier is passed on, not its value.
    a.Migr = !ptfSzovegOf(q.value(8)).isEmpty();
    return a;
}

Kerelem Service::KerelemOlvas(const QVariant &kerelem) const
{
    Kerelem k;
    if (kerelem.isNull())
        return k;
    QSqlQuery q = runStatement(m_db, QStringLiteral("SELECT UgyfelID, EllFormaID, AllapotDatum FROM EllKerelem WHERE KerelemID = ?"),
                               {kerelem});
    if (!q.next())
        return k;
    // van tells a found application from an empty result. A NULL status date stays invalid, and
    // KapcsolasHiba then skips its date check.
    k.van = true;
    k.UgyfelID = q.value(0);
    k.EllFormaID = q.value(1);
    k.AllapotDatum = q.value(2).isNull() ? QDate() : Dialect::of(m_db).dateTimeFromSql(q.value(2)).date();
    return k;
}

bool Service::Iras(const QVariant &felvetel, const QVariant &kerelem, const SaveReadyEredmeny &e, const QString &S,
                   const QString &EA, const QString &MA, const Adatok &betoltott) const
{
    // betoltott must be what the window loaded at opening; values read again just before saving
    // would make the comparison in ptfMent pass even after another user's change.
    const RoutineResult r = RoutineRegistry::run(
        m_db, ptfRoutineMent, ptfMent,
        {{QStringLiteral("FelvetelID"), felvetel},
         {QStringLiteral("KerelemID"), kerelem},
         {QStringLiteral("GyVedelem"), m_modul == Modul::Gyv ? 1 : 0},
         {QStringLiteral("MegallapitAzon"), S},
         {QStringLiteral("EllatasAzon"), EA},
         {QStringLiteral("MegszAzon"), MA},
         {QStringLiteral("Ready"), e.R},
         {QStringLiteral("IOFeldolgAzon"), e.IOFeldolg},
         {QStringLiteral("FeladasDatum"), e.feladas.isValid() ? QVariant(e.feladas) : QVariant()},
         {QStringLiteral("Muvelet"), int(e.muvelet)},
         {QStringLiteral("VoltReady"), betoltott.Ready},
         {QStringLiteral("VoltIOFeldolgAzon"), betoltott.IOFeldolg},
         {QStringLiteral("VoltTranzicio"), betoltott.Tranzicio}});
    ptfHiba(r);
    // False means that the row had changed and nothing was written; a failed routine has already
    // thrown by this point.
    return r.rows.value(0, QStringLiteral("Irva")).toInt() == 1;
}

void Service::UtolsoLepes(int flag, const QVariant &felvetel, const QVariant &kerelem) const
{
    // The cast in the last branch gives all four pairs the same type. Any other flag yields a null
    // routine, and the call then does nothing.
    const auto [nev, rutin] = flag == FlagUjrafeladas ? std::pair{ptfRoutineUjra, &ptfUjrafeladas}
        : flag == FlagVisszavonas                     ? std::pair{ptfRoutineVissza, &ptfVisszavonas}
        : flag == FlagLezaras                         ? std::pair{ptfRoutineLezar, &ptfLezaras}
                                                      : std::pair{QString(), static_cast<int (*)(RoutineCall &)>(nullptr)};
    if (!rutin)
        return;
    ptfHiba(RoutineRegistry::run(m_db, nev, rutin,
                                 {{QStringLiteral("FelvetelID"), felvetel},
                                  {QStringLiteral("KerelemID"), kerelem},
                                  {QStringLiteral("GyVedelem"), m_modul == Modul::Gyv ? 1 : 0}}));
}

void Service::KerelemKapcsolas(const QVariant &felvetel, const QVariant &kerelem) const
{
    if (felvetel.isNull() || kerelem.isNull())
        return;
    // Welfare replaces the application key on the grant's row. A separate row of that application
    // stays until ptfMent merges it at a save with the same key.
    if (m_modul == Modul::Szoc) {
        runStatement(m_db, QStringLiteral("UPDATE PTell SET KerelemID = ? WHERE FelvetelID = ?"), {kerelem, felvetel});
        return;
    }
    // The application's row is deleted only if the grant has a row of its own without an
    // application key; otherwise the statement changes nothing.
    runStatement(m_db,
                 QStringLiteral("DELETE FROM PTell WHERE FelvetelID IS NULL AND KerelemID = ? AND EXISTS"
                                " (SELECT 1 FROM PTell G WHERE G.FelvetelID = ? AND G.KerelemID IS NULL)"),
                 {kerelem, felvetel});
}

void Service::Torles(const QVariant &felvetel) const
{
    // The error rows go with their register row.
    runStatement(m_db, QStringLiteral("DELETE FROM PTell WHERE FelvetelID = ?"), {felvetel});
}

void Service::MigrTorles(const QVariant &felvetel) const
{
    // Betoltes reports Migr as false from then on; the rest of the row is untouched.
    runStatement(m_db, QStringLiteral("UPDATE PTell SET MigrAzon = NULL WHERE FelvetelID = ?"), {felvetel});
}

} // namespace PTellFelv

void registerPTellFelvRoutines()
{
    using namespace PTellFelv;
    // The names listed must be the ones the routines read with c.param and Iras and UtolsoLepes
    // pass in, so a new parameter has to be added in each of these places.
    auto &reg = RoutineRegistry::instance();
    reg.add(ptfRoutineMent, ptfMent);
    reg.setParameters(ptfRoutineMent,
                      {QStringLiteral("FelvetelID"), QStringLiteral("KerelemID"), QStringLiteral("GyVedelem"),
                       QStringLiteral("MegallapitAzon"), QStringLiteral("EllatasAzon"), QStringLiteral("MegszAzon"),
                       QStringLiteral("Ready"), QStringLiteral("IOFeldolgAzon"), QStringLiteral("FeladasDatum"),
                       QStringLiteral("Muvelet"), QStringLiteral("VoltReady"), QStringLiteral("VoltIOFeldolgAzon"),
                       QStringLiteral("VoltTranzicio")});
    // The first entry spells out the pair type, and the other two take it over. The three routines
    // share one parameter list, although only closing reads the application key.
    for (const auto &[nev, rutin] : {std::pair<QString, Routine>{ptfRoutineUjra, ptfUjrafeladas},
                                     {ptfRoutineVissza, ptfVisszavonas},
                                     {ptfRoutineLezar, ptfLezaras}}) {
        reg.add(nev, rutin);
        reg.setParameters(nev, {QStringLiteral("FelvetelID"), QStringLiteral("KerelemID"), QStringLiteral("GyVedelem")});
    }
}
