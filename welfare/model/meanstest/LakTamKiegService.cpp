/*
 * Keeps the settings of the housing-support supplement in DBParams, turns them into one rule and
 * applies that rule to an amount. A supplement passes through Alap, lftKiegSzabaly and
 * lftKiegeszites in turn; the last two work on values alone and touch no database. Mentes writes
 * the settings back in one transaction under the same parameter names the readers use, so a
 * renamed parameter has to change in both places. Separately, lftKiegKivezetes rewrites stored
 * prescriptions so that the supplement is gone from a given day; it is reached by its routine name
 * or through LFTKiegKivezetes.
 */
#include "welfare/model/meanstest/LakTamKiegService.h"

#include "database/Routines.h"
#include "platform/data/Dialect.h"
#include "platform/data/SqlRows.h"
#include "platform/data/SqlRun.h"

#include <QSqlQuery>

namespace {

// 1 is on; anything else is off.
bool lftKiegKapcsolo(int v)
{
    return v == 1;
}

// Returns 0 with the number of prescriptions handled in the result, or 1 with nothing read or
// changed for a month other than 3 or 4. A second run for the same month deducts nothing twice:
// the prescription then in force on the day has kiegeszites 0, which the query leaves out.
int lftKiegKivezetes(RoutineCall &c, int honap)
{
    if (honap != 3 && honap != 4)
        return 1;
    const Dialect &d = c.dialect();
    // Bound twice below: once to keep grants that end on or after the day, once as the latest date
    // the chosen prescription may have.
    const QVariant nap = d.dateTimeToSql(QDateTime(QDate(2012, honap, 1), QTime(0, 0)));
    // The prescription in force on the day of each running regular housing-support grant.
    const RowSet rows = c.select(
        QStringLiteral("SELECT E.EloirasID, E.FelvetelID, E.EloirasDatum, E.PenzOsszeg, E.kiegeszites, E.PenznemID, "
                       "E.IntezkedesId FROM EllEloiras E JOIN EllFelvetel F ON F.FelvetelID = E.FelvetelID "
                       "JOIN EllJogcim J ON J.JogcimID = F.JogcimID "
                       "WHERE F.EllFormaID = ? AND J.Folyositas = 'R' AND F.Megszunt = 0 "
                       "AND (F.MegszunesDatuma IS NULL OR F.MegszunesDatuma >= ?) "
                       "AND E.EloirasDatum = (SELECT MAX(E2.EloirasDatum) FROM EllEloiras E2 "
                       "WHERE E2.FelvetelID = E.FelvetelID AND E2.EloirasDatum <= ?) "
                       "AND E.kiegeszites > 0 ORDER BY E.FelvetelID"),
        {LftEllFormaID, nap, nap});
    int db = 0;
    for (int i = 0; i < rows.size(); ++i) {
        const Currency osszeg = d.currencyFromSql(rows.value(i, 3));
        const Currency kieg = d.currencyFromSql(rows.value(i, 4));
        // The floor is 0: an amount of 12,000 with a supplement of 3,000 becomes 9,000, but 3,000
        // with a supplement of 5,000 becomes 0.
        const Currency uj = std::max(Currency(), osszeg - kieg);
        // A prescription starting on the day itself is changed in place. For an older one a new
        // row is added instead, so the old amount and its supplement stay on record for the time
        // before the day.
        const bool azonNap = d.dateTimeFromSql(rows.value(i, 2)).date() == QDate(2012, honap, 1);
        if (azonNap)
            c.exec(QStringLiteral("UPDATE EllEloiras SET PenzOsszeg = ?, kiegeszites = 0 WHERE EloirasID = ?"),
                   {d.currencyToSql(uj), rows.value(i, 0)});
        else
            c.exec(QStringLiteral("INSERT INTO EllEloiras (FelvetelID, EloirasDatum, PenzOsszeg, PenznemID, "
                                  "IntezkedesId, kiegeszites) VALUES (?, ?, ?, ?, ?, 0)"),
                   {rows.value(i, 1), nap, d.currencyToSql(uj), rows.value(i, 5), rows.value(i, 6)});
        ++db;
    }
    RowSet out;
    out.columns = {QStringLiteral("Darab")};
    out.rows << QVariantList{db};
    c.result() = out;
    return 0;
}

} // namespace

// The switches are tested in order of priority, so with both the percentage and the top-up switch
// on, the percentage wins and the other value is ignored. With none on, the kind stays Nincs and
// no supplement results. VanKieg plays no part in the choice.
LftKiegSzabaly lftKiegSzabaly(const LakTamKiegAlap &a)
{
    LftKiegSzabaly s;
    if (a.KiegSzazalekkal) {
        s.Fajta = LftKiegFajta::Szazalekkal;
        s.X = a.KiegSzazalekkalErtek;
    } else if (a.KiegOsszeggel) {
        s.Fajta = LftKiegFajta::Osszeggel;
        s.X = a.KiegOsszeggelErtek;
    } else if (a.KiegOsszegre) {
        s.Fajta = LftKiegFajta::Osszegre;
        s.X = a.KiegOsszegreErtek;
    }
    // The stored 0 is replaced here and not in Alap, so a caller that reads the settings still
    // sees that no limit was entered.
    s.L = a.KiegFelsoHatar == 0 ? LftAlapKiegFelsoHatar : a.KiegFelsoHatar;
    return s;
}

// Osszeg is the amount with the supplement included. A P of 0 or less comes back unchanged with a
// supplement of 0, so no kind can turn a zero amount into a payment.
LftKiegEredmeny lftKiegeszites(const LftKiegSzabaly &s, Currency P)
{
    LftKiegEredmeny e{Currency(), P};
    if (P <= Currency())
        return e;
    const Currency X = Currency::fromInt(s.X);
    const Currency L = Currency::fromInt(s.L);
    switch (s.Fajta) {
    // Tops P up to X and ignores L: with X 5,000, a P of 3,200 gets 1,800, and a P of 5,000 or
    // more gets nothing.
    case LftKiegFajta::Osszegre:
        if (P < X)
            e.Kiegeszites = X - P;
        break;
    // The full X is added as long as P is below L; at exactly L nothing is added. Only P is
    // compared with L, so the sum may pass it.
    case LftKiegFajta::Osszeggel:
        if (P < L)
            e.Kiegeszites = X;
        break;
    case LftKiegFajta::Szazalekkal:
        if (P < L) {
            // X percent of P, up to a whole multiple of 5 Ft.
            const qint64 ot = 5 * Currency::Scale;
            // The division by 100 is left to the single rounding step, so no fraction is lost
            // before it. The product is held in 128 bits because a raw amount times the percentage
            // can outgrow 64.
            const __int128 resz = __int128(P.raw()) * s.X; // hundredths of the raw value
            const __int128 egyseg = __int128(ot) * 100;
            // Adding one less than the divisor makes the integer division round up: 10 percent of
            // 4,110 is 411 and gives 83 fives, so 415, while 10 percent of 4,100 is 410 and stays
            // 410.
            const __int128 n = (resz + egyseg - 1) / egyseg;
            e.Kiegeszites = Currency::fromRaw(qint64(n * ot));
        }
        break;
    case LftKiegFajta::Nincs: break;
    }
    e.Osszeg = P + e.Kiegeszites;
    return e;
}

LakTamKiegService::LakTamKiegService(const QSqlDatabase &db)
    : m_db(db)
{
}

// The default stands in only for a missing row. A row whose ParamInt is null reads as 0, whatever
// default the caller gave.
int LakTamKiegService::IntParam(const QString &name, int alap) const
{
    QSqlQuery q = runStatement(m_db, QStringLiteral("SELECT ParamInt FROM DBParams WHERE ParamName = ?"), {name});
    if (!q.next())
        return alap;
    return q.value(0).isNull() ? 0 : q.value(0).toInt();
}

// The upsert is keyed on ParamName, so the first save of a setting adds its row and later ones
// overwrite it. The bound values must keep the order of the column list.
void LakTamKiegService::SetIntParam(const QString &name, int value) const
{
    const Dialect &d = Dialect::of(m_db);
    runStatement(m_db,
                 d.upsert(QStringLiteral("DBParams"), {QStringLiteral("ParamName")},
                          {QStringLiteral("ParamName"), QStringLiteral("ParamInt")}),
                 {name, value});
}

// Runs one query per parameter. The default of 0 makes a switch that was never saved read as off.
LakTamKiegAlap LakTamKiegService::Alap() const
{
    LakTamKiegAlap a;
    a.VanKieg = lftKiegKapcsolo(IntParam(QStringLiteral("LFT_ChB_Van_kieg"), 0));
    a.KiegOsszegre = lftKiegKapcsolo(IntParam(QStringLiteral("LFT_ChB_Kieg_Osszegre"), 0));
    a.KiegOsszegreErtek = IntParam(QStringLiteral("LFT_Edit_Alap_KiegOsszegre"), 0);
    a.KiegOsszeggel = lftKiegKapcsolo(IntParam(QStringLiteral("LFT_ChB_Kieg_Osszeggel"), 0));
    a.KiegOsszeggelErtek = IntParam(QStringLiteral("LFT_Edit_Alap_KiegOsszeggel"), 0);
    a.KiegSzazalekkal = lftKiegKapcsolo(IntParam(QStringLiteral("LFT_ChB_Kieg_Szazalekkal"), 0));
    a.KiegSzazalekkalErtek = IntParam(QStringLiteral("LFT_Edit_Alap_KiegSzazalekkal"), 0);
    a.KiegFelsoHatar = IntParam(QStringLiteral("LFT_Edit_Alap_KiegFelsoHatar"), 0);
    a.Helyi = lftKiegKapcsolo(IntParam(QStringLiteral("LFT_Chb_Helyi"), 0));
    a.HelyiKoltseg = IntParam(QStringLiteral("LFT_Edit_Alap_Helyi_koltseg"), 0);
    a.HelyiAlso = IntParam(QStringLiteral("LFT_Edit_Alap_Helyi_also"), 0);
    a.HelyiFelso = IntParam(QStringLiteral("LFT_Edit_Alap_Helyi_felso"), 0);
    a.HelyiOsszeg = IntParam(QStringLiteral("LFT_Edit_Alap_Helyi_Osszeg"), 0);
    a.SzamMod = IntParam(QStringLiteral("LFT_Alap_RB_SzamMod"), 0);
    return a;
}

// The defaults repeat the initial values of LakTamKiegKibovitett; change both together, or a fresh
// struct and an unsaved setting will differ.
LakTamKiegKibovitett LakTamKiegService::Kibovitett() const
{
    LakTamKiegKibovitett k;
    k.KiegVan = lftKiegKapcsolo(IntParam(QStringLiteral("LFT_Kieg_Van"), 0));
    k.KiegOsszegre = IntParam(QStringLiteral("LFT_Kieg_Osszegre"), 5000);
    k.SzazalekEgyedul = IntParam(QStringLiteral("LFT_SZAZALEK_EGYEDUL"), 260);
    k.SzazalekKetten = IntParam(QStringLiteral("LFT_SZAZALEK_KETTEN"), 230);
    k.SzazalekCsalad = IntParam(QStringLiteral("LFT_SZAZALEK_CSALAD"), 200);
    k.HelyiOsszeg = IntParam(QStringLiteral("LFT_HELYI"), 5000);
    k.ElismKtsg = IntParam(QStringLiteral("LFT_ELISM_KTSG"), 600);
    return k;
}

// A null k leaves the extended parameters and the marks of the titles as they are; the basic page
// is written in either case. Switches are stored as 1 or 0 because lftKiegKapcsolo accepts only 1
// as on.
void LakTamKiegService::Mentes(const LakTamKiegAlap &a, const LakTamKiegKibovitett *k, const QVariant &norma,
                               const QVariant &vegyes, const QVariant &helyi) const
{
    runInTransaction(m_db, [&] {
        if (k) {
            SetIntParam(QStringLiteral("LFT_Kieg_Van"), k->KiegVan ? 1 : 0);
            SetIntParam(QStringLiteral("LFT_Kieg_Osszegre"), k->KiegOsszegre);
            // The position in this array decides the mark: norma gets 1, vegyes 2, helyi 3. A null
            // title is skipped, and a title given twice keeps the later mark, so the same id as
            // norma and helyi ends with 3.
            const QVariant jogcimek[] = {norma, vegyes, helyi};
            for (int i = 0; i < 3; ++i)
                if (!jogcimek[i].isNull())
                    runStatement(m_db, QStringLiteral("UPDATE EllJogcim SET Normativ = ? WHERE JogcimID = ?"),
                                 {i + 1, jogcimek[i]});
            SetIntParam(QStringLiteral("LFT_SZAZALEK_EGYEDUL"), k->SzazalekEgyedul);
            SetIntParam(QStringLiteral("LFT_SZAZALEK_KETTEN"), k->SzazalekKetten);
            SetIntParam(QStringLiteral("LFT_SZAZALEK_CSALAD"), k->SzazalekCsalad);
            SetIntParam(QStringLiteral("LFT_HELYI"), k->HelyiOsszeg);
            SetIntParam(QStringLiteral("LFT_ELISM_KTSG"), k->ElismKtsg);
        }
        SetIntParam(QStringLiteral("LFT_ChB_Van_kieg"), a.VanKieg ? 1 : 0);
        SetIntParam(QStringLiteral("LFT_ChB_Kieg_Osszegre"), a.KiegOsszegre ? 1 : 0);
        SetIntParam(QStringLiteral("LFT_Edit_Alap_KiegOsszegre"), a.KiegOsszegreErtek);
        SetIntParam(QStringLiteral("LFT_ChB_Kieg_Osszeggel"), a.KiegOsszeggel ? 1 : 0);
        SetIntParam(QStringLiteral("LFT_Edit_Alap_KiegOsszeggel"), a.KiegOsszeggelErtek);
        SetIntParam(QStringLiteral("LFT_ChB_Kieg_Szazalekkal"), a.KiegSzazalekkal ? 1 : 0);
        SetIntParam(QStringLiteral("LFT_Edit_Alap_KiegSzazalekkal"), a.KiegSzazalekkalErtek);
        SetIntParam(QStringLiteral("LFT_Edit_Alap_KiegFelsoHatar"), a.KiegFelsoHatar);
        SetIntParam(QStringLiteral("LFT_Chb_Helyi"), a.Helyi ? 1 : 0);
        SetIntParam(QStringLiteral("LFT_Edit_Alap_Helyi_koltseg"), a.HelyiKoltseg);
        SetIntParam(QStringLiteral("LFT_Edit_Alap_Helyi_also"), a.HelyiAlso);
        SetIntParam(QStringLiteral("LFT_Edit_Alap_Helyi_felso"), a.HelyiFelso);
        SetIntParam(QStringLiteral("LFT_Edit_Alap_Helyi_Osszeg"), a.HelyiOsszeg);
        SetIntParam(QStringLiteral("LFT_Alap_RB_SzamMod"), a.SzamMod);
    });
}

LftKiegSzabaly LakTamKiegService::Szabaly() const
{
    return lftKiegSzabaly(Alap());
}

// Reads the settings again on each call, so a saved change counts at once. For many amounts, take
// Szabaly once and pass it to lftKiegeszites.
LftKiegEredmeny LakTamKiegService::Kiegeszites(Currency P) const
{
    return lftKiegeszites(Szabaly(), P);
}

QList<std::pair<int, QString>> LakTamKiegService::RendszeresJogcimek() const
{
    QList<std::pair<int, QString>> out;
    QSqlQuery q = runStatement(m_db,
                               QStringLiteral("SELECT JogcimID, Jogcim FROM EllJogcim WHERE EllFormaID = ? AND "
                                              "Folyositas = 'R' ORDER BY JogcimID"),
                               {LftEllFormaID});
    while (q.next())
        out << std::pair{q.value(0).toInt(), q.value(1).toString()};
    return out;
}

// The ordering decides the result when several titles carry the mark: the one with the lowest
// JogcimID is returned.
QVariant LakTamKiegService::JelolesJogcim(int normativ) const
{
    return runScalar(m_db,
                     Dialect::of(m_db).limit(QStringLiteral("SELECT JogcimID FROM EllJogcim WHERE EllFormaID = ? AND "
                                                            "Folyositas = 'R' AND Normativ = ? ORDER BY JogcimID"),
                                             1),
                     {LftEllFormaID, normativ});
}

// The replacement function, when set, takes over the whole call. Otherwise the month reaches the
// body through the lambda's capture, not as a routine argument.
RoutineResult LFTKiegKivezetes(const QSqlDatabase &db, int honap)
{
    if (LFTKiegKivezetesFuttato)
        return LFTKiegKivezetesFuttato(db, honap);
    return RoutineRegistry::run(db, QStringLiteral("ell_LFTKiegKIvezetes"),
                                [honap](RoutineCall &c) { return lftKiegKivezetes(c, honap); });
}

// The argument name declared in setParameters must match the one the body asks for with c.param,
// and both calls must use the same routine name.
void registerLakTamKiegRoutines()
{
    RoutineRegistry::instance().add(QStringLiteral("ell_LFTKiegKIvezetes"), [](RoutineCall &c) {
        return lftKiegKivezetes(c, c.param(QStringLiteral("Honap")).toInt());
    });
    RoutineRegistry::instance().setParameters(QStringLiteral("ell_LFTKiegKIvezetes"), {QStringLiteral("Honap")});
}
