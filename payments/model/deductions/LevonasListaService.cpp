#include "payments/model/deductions/LevonasListaService.h"

#include "payments/model/splits/PugyBontas.h"
#include "platform/core/Currency.h"
#include "platform/data/Dialect.h"
#include "platform/files/XlsxReader.h"
#include "platform/files/XlsxWriter.h"

#include <QDateTime>
#include <algorithm>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace LevonasListaService {

namespace {

// The deduction of the grant behind a split row: same title and target, covering the row's due
// month (an open end is NULL). A deduction starting within the month is the one the split rule
// recorded on the row.
const char *const LevonasIlleszt =
    "LEFT JOIN PugyLevonas PL ON PL.FelvetelID = F.FelvetelID AND PL.LevonasJogcimID = PB.BontasJogcimID\n"
    "    AND (PL.LevonasKezdete <= PB.EsedekesDatum OR PL.LevonasID = PB.LevonasID)\n"
    "    AND (PL.LevonasVege IS NULL OR PB.EsedekesDatum <= PL.LevonasVege)\n"
    "    AND COALESCE(PB.CimzettJogiSzemelyID, 0) = COALESCE(PL.CelJogiSzemelyID, 0)\n"
    "    AND COALESCE(PB.CimzettUgyfelID, 0) = COALESCE(PL.CelUgyfelID, 0)\n";

QVariant napKezdete(const Dialect &d, const QDate &nap)
{
    return d.dateTimeToSql(QDateTime(nap, QTime(0, 0)));
}

QVariant napVege(const Dialect &d, const QDate &nap)
{
    return d.dateTimeToSql(QDateTime(nap, QTime(23, 59, 59)));
}

QString datumSzoveg(const Dialect &d, const QVariant &v)
{
    const QDate nap = d.dateFromSql(v);
    return nap.isValid() ? nap.toString(QStringLiteral("yyyy.MM.dd")) : QString();
}

bool ures(const QVariant &v)
{
    return !v.isValid() || v.isNull();
}

// An amount cell: whole forints as a number, empty for none.
QVariant osszegCella(const Dialect &d, const QVariant &v)
{
    if (ures(v))
        return QString();
    return double(d.currencyFromSql(v).roundedToWhole().toDouble());
}

bool fixOsszegu(int ellForma)
{
    return ellForma == 5033 || ellForma == 5035;
}

QString szoveg(const QVariant &v)
{
    if (v.typeId() == QMetaType::Double)
        return QString::number(v.toDouble(), 'f', 0);
    return v.toString();
}

} // namespace

QString ListaSql(const Dialect &d)
{
    return QStringLiteral(
               "SELECT U.UgyfelNev, U.SzulIdo, U.AnyjaNeve, PL.FogyasztoiSzam, PL.FizetoKod, F.FelvUgyiratszam, "
               "F.FolyositasDatum, F.MegszunesDatuma, EF.EllFormaTeljesNev, J.Jogcim AS JogcimTeljesNev, J.Jogcim, "
               "L.LevonasJogcim, PB.Osszeg, PB.EsedekesDatum, PB.CimzettUgyfelID, PB.CimzettJogiSzemelyID, "
               "PB.UtalasDatum, P.Fizetve, P.Kiegeszites, P.UtalasOsszeg, "
               "P.UtalasOsszeg - COALESCE(P.Kiegeszites, 0) AS Normativa, CV.Utca, CV.Hazszam, CV.Telepules, "
               "CV.IrSzam, U.Telefon, U.Mobil, PL.Azonosito3, PL.Azonosito4\n"
               "FROM PugyPenzugyBontas PB\n"
               "LEFT JOIN LevonasJogcim L ON L.LevonasJogcimID = PB.BontasJogcimID\n"
               "LEFT JOIN PugyPenzugy P ON P.PugyID = PB.PugyID\n"
               "LEFT JOIN SzeUgyfel U ON U.UgyfelID = P.CimzettUgyfelID\n"
               "LEFT JOIN SzeUgyfelCimView CV ON CV.UgyfelID = U.UgyfelID\n"
               "LEFT JOIN EllFelvetel F ON F.FelvetelID = P.FelvetelID\n"
               "LEFT JOIN EllForma EF ON EF.EllFormaID = F.EllFormaID\n"
               "LEFT JOIN EllJogcim J ON J.JogcimID = F.JogcimID\n")
        + QString::fromUtf8(LevonasIlleszt)
        + QStringLiteral("WHERE PB.BontasJogcimID <> %1\n"
                         "  AND ((:ed = 1 AND PB.EsedekesDatum BETWEEN :Datumtol AND :Datumig)\n"
                         "       OR (:ed2 = 0 AND PB.UtalasDatum BETWEEN :Datumtol2 AND :Datumig2))\n"
                         "  AND (:BontID = 0 OR PB.BontasJogcimID = :BontID2)\n"
                         "  AND (:JSZID = 0 OR PB.CimzettJogiSzemelyID = :JSZID2)\n"
                         "  AND (:TAM = 0 OR F.EllFormaID = :TAM2)\n"
                         "ORDER BY %2")
              .arg(PugyBontas::UgyfelnekJogcim)
              .arg(d.collateHu(QStringLiteral("U.UgyfelNev")));
}

void bindLista(QSqlQuery &q, const Dialect &d, const Szuro &s)
{
    q.bindValue(QStringLiteral(":ed"), s.utalas ? 0 : 1);
    q.bindValue(QStringLiteral(":Datumtol"), napKezdete(d, s.tol));
    q.bindValue(QStringLiteral(":Datumig"), napVege(d, s.ig));
    q.bindValue(QStringLiteral(":ed2"), s.utalas ? 0 : 1);
    q.bindValue(QStringLiteral(":Datumtol2"), napKezdete(d, s.tol));
    q.bindValue(QStringLiteral(":Datumig2"), napVege(d, s.ig));
    q.bindValue(QStringLiteral(":BontID"), s.jogcim);
    q.bindValue(QStringLiteral(":BontID2"), s.jogcim);
    q.bindValue(QStringLiteral(":JSZID"), s.jogiSzemely);
    q.bindValue(QStringLiteral(":JSZID2"), s.jogiSzemely);
    q.bindValue(QStringLiteral(":TAM"), s.ellForma);
    q.bindValue(QStringLiteral(":TAM2"), s.ellForma);
}

QString JogcimekSql()
{
    return QStringLiteral("SELECT 0 AS LevonasJogcimID, ' Mind' AS LevonasJogcim\n"
                          "UNION\n"
                          "SELECT L.LevonasJogcimID, L.LevonasJogcim FROM LevonasJogcim L WHERE L.LevonasJogcimID <> %1\n"
                          "ORDER BY 2")
        .arg(PugyBontas::UgyfelnekJogcim);
}

QString JogiSzemelyekSql()
{
    return QStringLiteral("SELECT 0 AS JogiSzemelyID, ' Mind' AS Nev\n"
                          "UNION\n"
                          "SELECT JogiSzemelyID, Nev FROM JogiSzemely WHERE Aktiv = 1\n"
                          "ORDER BY 2");
}

QString EllFormakSql()
{
    return QStringLiteral("SELECT EllFormaID, EllFormaTeljesNev FROM EllForma\n"
                          "WHERE EllFormaID IN (5001, 5002, 5033, 5035) AND Aktiv = 1\n"
                          "ORDER BY 2 DESC");
}

QString SzolgaltatoSql(const Dialect &d)
{
    return QStringLiteral("SELECT %1 FROM JogiSzemely J\n"
                          "LEFT JOIN TarsasagiForma T ON T.TarsasagiFormaID = J.TarsasagiFormaID\n"
                          "WHERE J.JogiSzemelyID = (SELECT L.CelJogiSzemelyID FROM LevonasJogcim L "
                          "WHERE L.LevonasJogcimID = :JogcimID)")
        .arg(d.concat({QStringLiteral("J.Nev"), QStringLiteral("' '"),
                       QStringLiteral("COALESCE(T.RovidNev, T.Nev, '')")}));
}

QString FizetveSzoveg(const QVariant &fizetve)
{
    return fizetve.toString() == QLatin1String("F") ? QStringLiteral("Igen") : QStringLiteral("Nem");
}

QString TablazatElofeltetel(const Szuro &s)
{
    if (s.jogiSzemely == 0)
        return NincsJogiSzemely;
    if (!s.utalas)
        return NemUtalas;
    return {};
}

QString JavasoltNev(const QString &szolgaltato, const QDate &nap)
{
    QString nev = szolgaltato + QLatin1Char('_') + nap.toString(QStringLiteral("yyyy_MM_dd")) + QStringLiteral("_analitika");
    static const QRegularExpression tiltott(QStringLiteral("[\"'?*\\\\/:<>|\\x00-\\x1f\\x7f]"));
    nev.remove(tiltott);
    while (nev.contains(QStringLiteral("..")))
        nev.replace(QStringLiteral(".."), QStringLiteral("."));
    return nev;
}

QString TablazatSql(const Dialect &d, bool bovitett)
{
    const QString egyEv = d.addMonths(QStringLiteral("F.FolyositasDatum"), QStringLiteral("12"));
    const QString rkMegszunes =
        QStringLiteral("CASE WHEN F.MegszunesDatuma IS NOT NULL AND %1 = 0 THEN NULL ELSE F.MegszunesDatuma END")
            .arg(d.daysBetween(egyEv, d.addDays(QStringLiteral("F.MegszunesDatuma"), QStringLiteral("1"))));
    const QString bovites = bovitett ? QStringLiteral(", PL.Azonosito3, PL.Azonosito4, COALESCE(U.Mobil, U.Telefon) AS Telefon")
                                     : QString();
    const QString bovitesCsoport = bovitett ? QStringLiteral(", PL.Azonosito3, PL.Azonosito4, U.Mobil, U.Telefon") : QString();
    return QStringLiteral(
               "SELECT ' ' AS hivatal, F.FelvUgyiratszam, U.UgyfelNev, U.SzulIdo, T.IrSzam, T.TelepulesNev AS Telepules, "
               "CU.KozteruletNev, CJ.Megnevezes, C.HazSz, C.Epulet, C.LepcsoHaz, C.Emelet, C.Ajto, PL.FogyasztoiSzam, "
               "PL.FizetoKod, F.FolyositasDatum, COALESCE(F.MegszunesDatuma, %1) AS Vege, PB.Osszeg AS HaviOsszeg, "
               "CASE WHEN SUM(PB.Osszeg) <> PB.Osszeg THEN SUM(PB.Osszeg) END AS EsetiOsszeg, "
               "CASE WHEN SUM(PB.Osszeg) <> PB.Osszeg THEN MIN(PB.EsedekesDatum) END AS HonapTol, "
               "CASE WHEN SUM(PB.Osszeg) <> PB.Osszeg THEN MAX(PB.EsedekesDatum) END AS HonapIg, "
               "SUM(PB.Osszeg) AS UtalOsszeg, %2 AS RkMegszunes%3, F.EllFormaID\n"
               "FROM PugyPenzugyBontas PB\n"
               "LEFT JOIN PugyPenzugy P ON P.PugyID = PB.PugyID\n"
               "LEFT JOIN SzeUgyfel U ON U.UgyfelID = P.CimzettUgyfelID\n"
               "LEFT JOIN SzeUgyfelCim C ON C.UgyfelID = U.UgyfelID AND C.Elsodleges = 1 AND C.CimID = "
               "(SELECT MIN(C2.CimID) FROM SzeUgyfelCim C2 WHERE C2.UgyfelID = U.UgyfelID AND C2.Elsodleges = 1)\n"
               "LEFT JOIN CimTelepules T ON T.TelepulesID = C.TelepulesID\n"
               "LEFT JOIN CimUtca CU ON CU.UtcaID = C.UtcaID\n"
               "LEFT JOIN CimKozterJellege CJ ON CJ.KozJellegID = CU.JellegID\n"
               "LEFT JOIN EllFelvetel F ON F.FelvetelID = P.FelvetelID\n")
               .arg(egyEv, rkMegszunes, bovites)
        + QString::fromUtf8(LevonasIlleszt)
        + QStringLiteral("WHERE PB.CimzettJogiSzemelyID = :JSZID2 AND PB.UtalasDatum BETWEEN :Fizetvetol AND :Fizetveig\n"
                         "  AND (:mind = 0 OR PB.BontasJogcimID = :BontID)\n"
                         "  AND (:TAM = 0 OR F.EllFormaID = :TAM2)\n"
                         "GROUP BY F.FelvUgyiratszam, U.UgyfelNev, U.SzulIdo, T.IrSzam, T.TelepulesNev, CU.KozteruletNev, "
                         "CJ.Megnevezes, C.HazSz, C.Epulet, C.LepcsoHaz, C.Emelet, C.Ajto, PL.FogyasztoiSzam, PL.FizetoKod, "
                         "F.FolyositasDatum, PB.Osszeg, F.MegszunesDatuma, F.EllFormaID%1\n"
                         "ORDER BY %2")
              .arg(bovitesCsoport, d.collateHu(QStringLiteral("U.UgyfelNev")));
}

bool OlvasTablazat(QSqlDatabase db, const Szuro &s, bool bovitett, const QString &hivatal, Tablazat *t, QString *error)
{
    const Dialect &d = Dialect::of(db);
    QSqlQuery q(db);
    q.setForwardOnly(true);
    const auto hiba = [&](const QSqlError &) {
        if (error)
            *error = QStringLiteral("Hiba, Az  adatlekérdezés összeállítása nem sikerült.");
        return false;
    };
    if (!q.prepare(TablazatSql(d, bovitett)))
        return hiba(q.lastError());
    q.bindValue(QStringLiteral(":JSZID2"), s.jogiSzemely);
    q.bindValue(QStringLiteral(":Fizetvetol"), napKezdete(d, s.tol));
    q.bindValue(QStringLiteral(":Fizetveig"), napVege(d, s.ig));
    q.bindValue(QStringLiteral(":mind"), s.jogcim);
    q.bindValue(QStringLiteral(":BontID"), s.jogcim);
    q.bindValue(QStringLiteral(":TAM"), s.ellForma);
    q.bindValue(QStringLiteral(":TAM2"), s.ellForma);
    if (!q.exec())
        return hiba(q.lastError());

    t->bovitett = bovitett;
    t->oszlopok = {QStringLiteral("Hivatal"), QStringLiteral("Határozatszám"), QStringLiteral("Név"),
                   QStringLiteral("Születési idő"), QStringLiteral("Irányítószám"), QStringLiteral("Település"),
                   QStringLiteral("Közterület"), QStringLiteral("Jellege"), QStringLiteral("Házszám"),
                   QStringLiteral("Épület"), QStringLiteral("Lépcsőház"), QStringLiteral("Emelet"), QStringLiteral("Ajtó"),
                   QStringLiteral("Fogyasztói szám"), QStringLiteral("Fizető kód"), QStringLiteral("Folyósítás kezdete"),
                   QStringLiteral("Vége"), QStringLiteral("Havi összeg"), QStringLiteral("Eseti összeg"),
                   bovitett ? QStringLiteral("Hónapok") : QStringLiteral("Honapok"), QStringLiteral("Utalt összeg"),
                   QStringLiteral("Megszűnés")};
    if (bovitett)
        t->oszlopok << QStringLiteral("Azonosító 3") << QStringLiteral("Azonosító 4") << QStringLiteral("Telefon");
    t->sorok.clear();
    while (q.next()) {
        QVariantList sor;
        sor << hivatal;
        for (int i = 1; i <= 16; ++i) {
            const bool datum = i == 3 || i == 15 || i == 16;
            sor << (datum ? datumSzoveg(d, q.value(i)) : q.value(i).toString());
        }
        sor << osszegCella(d, q.value(17)) << osszegCella(d, q.value(18));
        const QDate tol = d.dateFromSql(q.value(19)), ig = d.dateFromSql(q.value(20));
        // The first and the last due month as "yyyy.mm- yyyy.mm.".
        sor << (tol.isValid() ? tol.toString(QStringLiteral("yyyy.MM")) + QStringLiteral("- ")
                        + ig.toString(QStringLiteral("yyyy.MM."))
                              : QString());
        sor << osszegCella(d, q.value(21)) << datumSzoveg(d, q.value(22));
        int tovabb = 23;
        if (bovitett) {
            sor << q.value(23).toString() << q.value(24).toString() << q.value(25).toString();
            tovabb = 26;
        }
        if (fixOsszegu(q.value(tovabb).toInt())) {
            sor[EsetiOsszeg] = sor[HaviOsszeg];
            sor[HaviOsszeg] = QString();
            if (!bovitett)
                sor[Honapok] = QStringLiteral("1");
        }
        t->sorok << sor;
    }
    if (q.lastError().isValid())
        return hiba(q.lastError());
    return true;
}

QStringList CsvSorok(const QStringList &sablon, const Tablazat &t)
{
    QStringList out = sablon;
    static const QRegularExpression tiltott(QStringLiteral("[;,\"]"));
    for (const QVariantList &sor : t.sorok) {
        QString line;
        for (const QVariant &v : sor)
            line += szoveg(v).remove(tiltott) + QLatin1Char(';');
        out << line;
    }
    return out;
}

bool IrXlsx(const QString &fajl, const QString &sablon, const Tablazat &t, bool direkt, QString *error)
{
    QList<QStringList> fejlec;
    if (!sablon.isEmpty()) {
        XlsxReader r;
        if (!r.open(sablon)) {
            if (error)
                *error = QStringLiteral("Hiba, Nem lehet megnyitni a sablon fájlt: ") + sablon;
            return false;
        }
        QStringList elso = r.columnNames();
        // A header cell left empty comes back named by its column number.
        for (int i = 0; i < elso.size(); ++i)
            if (elso[i] == QStringLiteral("F%1").arg(i + 1))
                elso[i].clear();
        fejlec << elso;
        QVariantList masodik;
        if (r.next(masodik)) {
            QStringList m;
            for (const QVariant &v : masodik)
                m << v.toString();
            fejlec << m;
        }
    } else {
        fejlec << t.oszlopok;
    }

    XlsxWriter w;
    if (!w.open(fajl, QStringLiteral("Adatok"), error))
        return false;
    const int oszlopok = int(t.oszlopok.size());
    for (int c = FogyasztoiSzam; c <= 18; ++c)
        w.setColumnWidth(c, 18);
    int row = 0;
    for (const QStringList &f : std::as_const(fejlec)) {
        for (int c = 0; c < f.size(); ++c)
            if (!f[c].isEmpty())
                w.writeString(row, c, f[c]);
        ++row;
    }
    const int elsoAdat = row;
    double osszesen = 0;
    for (const QVariantList &sor : t.sorok) {
        for (int c = 0; c < sor.size() && c < oszlopok; ++c) {
            const QVariant &v = sor[c];
            if (v.typeId() == QMetaType::Double) {
                w.writeNumber(row, c, v.toDouble(), c == UtalOsszeg ? QStringLiteral("# ##0") : QString());
                if (c == UtalOsszeg)
                    osszesen += v.toDouble();
            } else if (c == FogyasztoiSzam || c == FizetoKod) {
                w.writeString(row, c, v.toString(), QStringLiteral("@"));
            } else if (!v.toString().isEmpty()) {
                w.writeString(row, c, v.toString());
            }
        }
        ++row;
    }
    w.writeString(row, 0, QStringLiteral("Utalás mindösszesen"));
    if (direkt)
        w.writeNumber(row, UtalOsszeg, osszesen, QStringLiteral("# ##0"));
    else
        w.writeFormula(row, UtalOsszeg,
                       QStringLiteral("=SUM(U%1:U%2)").arg(elsoAdat + 1).arg(std::max(row, elsoAdat + 1)),
                       QStringLiteral("# ##0"));
    return w.close(error);
}

} // namespace LevonasListaService
