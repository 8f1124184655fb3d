/*
 * Turns one month's housing-support deductions into the cells of a spreadsheet, using two tables
 * that hold working rows per session token. The routine's step 1 stores one row per client with a
 * column per deduction class, step 2 aggregates those rows into the summary table, and step 3
 * deletes both sets. CellaLista reads what the steps left behind, so steps 1 and 2 must have run
 * with the same token before it, and step 3 belongs after it. The token is stored as UserID in
 * LFTStat and as SessionID in STAT_LFTJogosultsag.
 */
#include "welfare/model/statistics/LFTNormService.h"

#include "welfare/model/base/SzocGyvCommon.h"

#include "common/model/base/ProgramFolder.h"
#include "common/model/lib/CommFunc.h"
#include "database/Routines.h"
#include "platform/data/Dataset.h"
#include "platform/data/Dialect.h"
#include "platform/data/SqlRows.h"
#include "platform/data/SqlRun.h"

#include <QDir>
#include <QHash>
#include <array>

namespace {

// 12 - 4 + 1 = 9 classes. Arrays of this size are indexed by class - 4, so class 4 is at 0 and
// class 12 at 8.
constexpr int LftOsztalyok = LFTNormUtolsoOsztaly - LFTNormElsoOsztaly + 1;
// Rows of one multi-row INSERT: few round trips; the statement is kept prepared and its values
// bound by position.
constexpr int LftSorokEgyInsertben = 64;

QString kshOszlop(int osztaly)
{
    return QStringLiteral("KSH%1").arg(osztaly);
}

// The ascending order is relied on elsewhere: step 1 binds its sums by position and CellaLista
// reads class i from result column 3 + i.
QString kshOszlopok()
{
    QStringList out;
    for (int k = LFTNormElsoOsztaly; k <= LFTNormUtolsoOsztaly; ++k)
        out << kshOszlop(k);
    return out.join(QStringLiteral(", "));
}

// A null percent counts as zero. The decimal text is parsed first so that no binary rounding
// enters; the double is the fallback for values whose text does not parse.
Currency szazalekErtek(const QVariant &v)
{
    if (v.isNull())
        return {};
    if (const std::optional<Currency> c = Currency::parse(v.toString()))
        return *c;
    return Currency::fromDouble(v.toDouble());
}

void deleteSession(RoutineCall &c, const QVariant &session)
{
    c.exec(QStringLiteral("DELETE FROM LFTStat WHERE UserID = ?"), {session});
    c.exec(QStringLiteral("DELETE FROM STAT_LFTJogosultsag WHERE SessionID = ?"), {session});
}

// Step 1: the month's deductions summed per client and class into STAT_LFTJogosultsag.
void lftJogosultsagok(RoutineCall &c, const QDate &honap, const QVariant &session)
{
    const Dialect &d = c.dialect();
    // The month is a half-open range: any day of February 2024 gives from 1 February up to but not
    // including 1 March. The same two bounds select the deductions that overlap the month, which
    // is why they are bound a second time in reverse order.
    const QDate elso(honap.year(), honap.month(), 1);
    const QVariant tol = d.dateTimeToSql(QDateTime(elso, QTime(0, 0)));
    const QVariant ig = d.dateTimeToSql(QDateTime(elso.addMonths(1), QTime(0, 0)));
    // Read straight off the statement: no copy of the 15,000-odd rows.
    QSqlQuery rows = c.exec(
        QStringLiteral(
            "SELECT F.UgyfelID, J.KshStatID, P.UtalasOsszeg, L.Osszeg, L.Szazalek FROM PugyPenzugy P "
            "JOIN EllFelvetel F ON F.FelvetelID = P.FelvetelID "
            "JOIN PugyLevonas L ON L.FelvetelID = P.FelvetelID "
            "JOIN LevonasJogcim J ON J.LevonasJogcimID = L.LevonasJogcimID "
            "WHERE P.EsedekesDatum >= ? AND P.EsedekesDatum < ? AND P.Torolve = 0 "
            "AND J.KshStatID BETWEEN ? AND ? "
            "AND L.LevonasKezdete < ? AND (L.LevonasVege IS NULL OR L.LevonasVege >= ?) "
            "AND EXISTS (SELECT 1 FROM EllJogcimBesorolas B WHERE B.BesorolasID = ? AND B.JogcimID = F.JogcimID)"),
        {tol, ig, LFTNormElsoOsztaly, LFTNormUtolsoOsztaly, ig, tol, LFTNormBesorolasID});

    // The join yields a row per payment item and deduction of the same grant, so a client with two
    // items and one fixed deduction of 1,000 gets 2,000. The list beside the hash keeps the
    // clients in the order first read, since QHash iteration has no defined order.
    QHash<int, std::array<Currency, LftOsztalyok>> ugyfelek;
    QList<int> sorrend;
    while (rows.next()) {
        const int ugyfel = rows.value(0).toInt();
        // The query's BETWEEN keeps this in 4 to 12, so the array index below stays within 0 to 8.
        const int osztaly = rows.value(1).toInt();
        auto it = ugyfelek.find(ugyfel);
        if (it == ugyfelek.end()) {
            it = ugyfelek.insert(ugyfel, {});
            sorrend << ugyfel;
        }
        (*it)[osztaly - LFTNormElsoOsztaly] += LFTNormLevonas(d.currencyFromSql(rows.value(2)), rows.value(3), rows.value(4), d);
    }

    const QString fej = QStringLiteral("INSERT INTO STAT_LFTJogosultsag (SessionID, UgyfelID, %1) VALUES ")
                            .arg(kshOszlopok());
    const QString egySor = QStringLiteral("(?, ?") + QStringLiteral(", ?").repeated(LftOsztalyok) + u')';
    auto insert = [&](qsizetype sorok) {
        return fej + QStringList(sorok, egySor).join(QStringLiteral(", "));
    };
    // Full batches share one statement text; a shorter last batch gets its own. 150 clients go out
    // as 64, 64 and 22 rows, with 11 values per row.
    const QString teljes = insert(LftSorokEgyInsertben);
    // A zero sum is stored as NULL, which CellaLista skips as "nothing in this class".
    const QVariant ures(QMetaType::fromType<QString>());
    QVariantList binds;
    binds.reserve(LftSorokEgyInsertben * (2 + LftOsztalyok));
    for (qsizetype i = 0; i < sorrend.size(); i += LftSorokEgyInsertben) {
        const qsizetype db = std::min<qsizetype>(LftSorokEgyInsertben, sorrend.size() - i);
        binds.clear();
        for (qsizetype j = i; j < i + db; ++j) {
            binds << session << sorrend.at(j);
            for (const Currency &osszeg : ugyfelek.value(sorrend.at(j)))
                binds << (osszeg.isZero() ? ures : d.currencyToSql(osszeg));
        }
        try {
            runRows(c.db(), db == LftSorokEgyInsertben ? teljes : insert(db), binds);
        } catch (const DatasetError &e) {
            throw RoutineError(e.code(), e.message());
        }
    }
}

// Step 2: the summary rows of the session.
void lftOsszesites(RoutineCall &c, const QVariant &session)
{
    const Dialect &d = c.dialect();
    QStringList kifejezesek;
    // Each class adds two result columns, count then sum, so class k is read back at (k - 4) * 2
    // and the one after it. Without GROUP BY the query returns one row even when the session has
    // no clients.
    for (int k = LFTNormElsoOsztaly; k <= LFTNormUtolsoOsztaly; ++k) {
        const QString o = kshOszlop(k);
        kifejezesek << QStringLiteral("COUNT(CASE WHEN %1 > 0 THEN 1 END)").arg(o)
                    << QStringLiteral("SUM(CASE WHEN %1 > 0 THEN %1 END)").arg(o);
    }
    const RowSet osszeg = c.select(QStringLiteral("SELECT %1 FROM STAT_LFTJogosultsag WHERE SessionID = ?")
                                       .arg(kifejezesek.join(QStringLiteral(", "))),
                                   {session});
    QVariantList binds;
    qint64 ugyfelekOssz = 0;
    Currency osszegOssz;
    // Each call adds two table rows of four values. The count is converted to Currency because it
    // shares the ertek column with the sums.
    auto sor = [&](int s, qint64 szam, Currency ertek) {
        binds << session << s << QStringLiteral("B") << d.currencyToSql(Currency::fromInt(szam));
        binds << session << s << QStringLiteral("C") << d.currencyToSql(ertek);
    };
    for (int k = LFTNormElsoOsztaly; k <= LFTNormUtolsoOsztaly; ++k) {
        const int i = (k - LFTNormElsoOsztaly) * 2;
        const qint64 szam = osszeg.value(0, i).toLongLong();
        const Currency ertek = d.currencyFromSql(osszeg.value(0, i + 1));
        // Class 4 goes to row 2 and class 12 to row 10, which leaves row 11 for the totals.
        sor(k - 2, szam, ertek);
        ugyfelekOssz += szam;
        osszegOssz += ertek;
    }
    // The total count adds up the class counts, so a client with amounts in two classes is counted
    // twice.
    sor(LFTNormUtolsoOsztaly - 1, ugyfelekOssz, osszegOssz);
    const int sorok = int(binds.size() / 4);
    c.exec(QStringLiteral("INSERT INTO LFTStat (UserID, sor, oszlop, ertek) VALUES ")
               + QStringList(sorok, QStringLiteral("(?, ?, ?, ?)")).join(QStringLiteral(", ")),
           binds);
}

int lftStatHavi(RoutineCall &c)
{
    const int lepes = c.param(QStringLiteral("Lepes")).toInt();
    const QVariant session = c.param(QStringLiteral("SessionID")).toLongLong();
    const QVariant datum = c.param(QStringLiteral("Datum"));
    // The date may arrive as a plain date or as a date with time; both are reduced to the day.
    const QDate honap = datum.typeId() == QMetaType::QDate ? datum.toDate() : datum.toDateTime().date();
    switch (lepes) {
    case 1:
        // Clearing both tables first makes the step repeatable and keeps an earlier summary from
        // outliving the rows it was computed from.
        deleteSession(c, session);
        lftJogosultsagok(c, honap, session);
        return 0;
    case 2:
        // Step 1's rows must stay, as they are the input here; just the summary is replaced, so a
        // repeat does not duplicate it.
        c.exec(QStringLiteral("DELETE FROM LFTStat WHERE UserID = ?"), {session});
        lftOsszesites(c, session);
        return 0;
    case 3: deleteSession(c, session); return 0;
    default: throw RoutineError(DbError::Other, QStringLiteral("Ismeretlen lépés: %1").arg(lepes));
    }
}

} // namespace

Currency LFTNormLevonas(Currency tetel, const QVariant &osszeg, const QVariant &szazalek, const Dialect &d)
{
    if (!osszeg.isNull()) {
        const Currency o = d.currencyFromSql(osszeg);
        // A non-zero amount wins over the percent. A zero amount gives way to a percent if there
        // is one, and otherwise stands as zero.
        if (!o.isZero() || szazalek.isNull())
            return o;
    }
    const Currency pct = szazalekErtek(szazalek);
    // tetel and pct in ten-thousandths: forints = tetel * pct / (100 * Scale * Scale).
    const __int128 num = __int128(tetel.raw()) * pct.raw();
    const __int128 den = __int128(100) * Currency::Scale * Currency::Scale;
    // For 2,500 forints at 0.1 percent the quotient is 2.5 and rounds to 2; for 3,500 it is 3.5
    // and rounds to 4.
    return Currency::fromInt(divideHalfEven(num, den));
}

LFTNormService::LFTNormService(QSqlDatabase db)
    : m_db(std::move(db))
{
}

void LFTNormService::Lepes(int lepes, const QDate &honap, qint64 session) const
{
    // The parameter names must match those lftStatHavi asks for. The month matters to step 1
    // alone; the other steps work from the session token.
    const RoutineResult r = RoutineRegistry::run(
        m_db, QStringLiteral("LFTStatHavi"), lftStatHavi,
        {{QStringLiteral("Lepes"), lepes}, {QStringLiteral("Datum"), honap}, {QStringLiteral("SessionID"), session}});
    r.throwIfFailed();
}

TCellaLista LFTNormService::CellaLista(qint64 session) const
{
    const Dialect &d = Dialect::of(m_db);
    TCellaLista lista;
    for (const QVariantList &r : runRows(m_db,
                                         QStringLiteral("SELECT sor, oszlop, ertek FROM LFTStat WHERE UserID = ? "
                                                        "ORDER BY sor, oszlop"),
                                         {session}))
        lista.AddNumber(1, r.at(0).toInt(), r.at(1).toString(), d.currencyFromSql(r.at(2)));

    // The first title of each class.
    std::array<QString, LftOsztalyok> cimek;
    std::array<bool, LftOsztalyok> vanCim{};
    for (const QVariantList &r : runRows(m_db,
                                         QStringLiteral("SELECT KshStatID, LevonasJogcim FROM LevonasJogcim "
                                                        "WHERE KshStatID BETWEEN ? AND ? ORDER BY LevonasJogcimID"),
                                         {LFTNormElsoOsztaly, LFTNormUtolsoOsztaly})) {
        const int i = r.at(0).toInt() - LFTNormElsoOsztaly;
        // Rows come by ascending LevonasJogcimID, so the lowest ID names the class. A class
        // without any title keeps an empty string.
        if (i >= 0 && i < LftOsztalyok && !vanCim[i]) {
            vanCim[i] = true;
            cimek[i] = r.at(1).toString();
        }
    }

    // The clients in name order once, each class sum put on its band's list: every band and
    // class keeps the order of the one sorted read.
    struct Kliens {
        QString nev;
        QString szul;
        QString anyja;
    };
    struct Tetel {
        // An index into kliensek rather than a pointer, because the list can reallocate while it
        // grows.
        qsizetype kliens;
        Currency osszeg;
    };
    constexpr int savok = int(std::size(LFTNormSavok));
    std::array<std::array<QList<Tetel>, LftOsztalyok>, savok> tetelek;
    QList<Kliens> kliensek;
    // Sums below 100 or above 9,000,000 reach no band sheet, yet step 2 still counts them: 60
    // forints appears in the summary alone.
    const Currency legkisebb = Currency::fromInt(LFTNormSavok[0].Also);
    const Currency legnagyobb = Currency::fromInt(LFTNormSavok[savok - 1].Felso);
    const QList<QVariantList> rows = runRows(
        m_db,
        QStringLiteral("SELECT U.UgyfelNev, U.SzulIdo, U.AnyjaNeve, %1 FROM STAT_LFTJogosultsag S "
                       "JOIN SzeUgyfel U ON U.UgyfelID = S.UgyfelID WHERE S.SessionID = ? ORDER BY %2, U.SzulIdo")
            .arg(kshOszlopok(), d.collateHu(QStringLiteral("U.UgyfelNev"))),
        {session});
    for (const QVariantList &r : rows) {
        qsizetype kliens = -1;
        for (int i = 0; i < LftOsztalyok; ++i) {
            const QVariant &v = r.at(3 + i);
            if (v.isNull())
                continue;
            const Currency osszeg = d.currencyFromSql(v);
            if (osszeg < legkisebb || osszeg > legnagyobb)
                continue;
            // Searches from the highest band down by lower limit: 5,000 passes 8,000 and 6,000 and
            // stops at 4,000, sheet 5. The check against legkisebb guarantees that the loop ends.
            // Inner upper limits are not consulted, so a fractional 2,499.50 still lands on sheet
            // 2.
            int b = savok - 1;
            while (osszeg < Currency::fromInt(LFTNormSavok[b].Also))
                --b;
            // The client is stored at the first sum that falls in a band and reused for its other
            // classes; one with no such sum is never stored.
            if (kliens < 0) {
                const QDate szul = d.dateFromSql(r.at(1));
                kliensek.append({r.at(0).toString(),
                                 szul.isValid() ? szul.toString(QStringLiteral("yyyy.MM.dd")) : QString(),
                                 r.at(2).toString()});
                kliens = kliensek.size() - 1;
            }
            tetelek[b][i].append({kliens, osszeg});
        }
    }

    // Six cells a client and class, some 30 characters each.
    qsizetype cellak = 0;
    for (const auto &sav : tetelek)
        for (const QList<Tetel> &osztaly : sav)
            cellak += 6 * osztaly.size();
    lista.Reserve(cellak * 32 + 4096);
    for (int b = 0; b < savok; ++b) {
        const int lap = LFTNormSavok[b].Lap;
        // Rows run on across the classes of a sheet while the numbering in column A restarts at 1.
        // Three clients of class 4 fill rows 2 to 4, row 5 stays blank and the next class with
        // clients starts at row 6; an empty class takes no row.
        int sor = 2;
        for (int i = 0; i < LftOsztalyok; ++i) {
            int n = 1;
            for (const Tetel &t : tetelek[b][i]) {
                const Kliens &k = kliensek.at(t.kliens);
                lista.AddText(lap, sor, QStringLiteral("A"), QString::number(n));
                lista.AddText(lap, sor, QStringLiteral("B"), k.nev);
                lista.AddText(lap, sor, QStringLiteral("C"), k.szul);
                lista.AddText(lap, sor, QStringLiteral("D"), k.anyja);
                lista.AddText(lap, sor, QStringLiteral("E"), cimek[i]);
                lista.AddNumber(lap, sor, QStringLiteral("F"), t.osszeg);
                ++sor;
                ++n;
            }
            if (!tetelek[b][i].isEmpty())
                ++sor;
        }
    }
    return lista;
}

QString LFTNormService::SablonPath()
{
    return QDir(MainProgramFolder()).filePath(QStringLiteral("lftStat.xls"));
}

QString LFTNormService::AlapCel(const QDate &ma)
{
    // The name is appended directly to getDocumentPath(), with no separator added here; 5 March
    // 2024 gives "lft_statisztika_2024.03.05.xls".
    return getDocumentPath() + QStringLiteral("lft_statisztika_") + ma.toString(QStringLiteral("yyyy.MM.dd"))
        + QStringLiteral(".xls");
}

void registerLFTNormRoutines()
{
    // Registers the same function that Lepes passes directly, so a call by name and a call through
    // the service behave alike.
    RoutineRegistry::instance().add(QStringLiteral("LFTStatHavi"), lftStatHavi);
    RoutineRegistry::instance().setParameters(
        QStringLiteral("LFTStatHavi"), {QStringLiteral("Lepes"), QStringLiteral("Datum"), QStringLiteral("SessionID")});
}
