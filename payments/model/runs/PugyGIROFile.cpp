/*
 * Builds and writes a GIRO group transfer from fixed-width fields: a header, one item per list row
 * and a trailer. WriteGIROFile runs the whole path: GIROHiba checks, the folder is chosen,
 * GIROFajlNev names the file, and the record builders feed PugyTransferFile line by line. The
 * builders and the file name check nothing themselves, so GIROHiba has to pass first. Check, items
 * and trailer all take amounts through Egesz, which keeps them in agreement.
 */
#include "payments/model/runs/PugyGIROFile.h"

#include "common/model/base/ProgramIdentity.h"
#include "common/model/lib/FixedText.h"
#include "payments/model/runs/PugyRun.h"
#include "payments/model/runs/PugyTransferFile.h"
#include "payments/model/settings/PenzugyPSService.h"

#include <QFile>

namespace PugyRun {

namespace {

const QString SorszamJelek = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ");
constexpr int GiroTetelOsszegHossz = 10;
constexpr int GiroDarabHossz = 6;
constexpr int GiroOsszegHossz = 16;
constexpr QChar GiroSzokoz = QLatin1Char(' ');
constexpr QChar GiroNulla = QLatin1Char('0');

QString szamla(const QString &s)
{
    return RPAD(DigitsOnly(s), 24, GiroSzokoz);
}

} // namespace

// The field widths add up to 174: 8 + 1 + 13 + 8 + 4 + 24 + 8 + 3 + 35 + 70.
QString GIROFej(const GIROParameterek &p)
{
    const QString nev = p.utaloNeve.isEmpty() ? programIdentity().SelectedOffice.OfficeName : p.utaloNeve;
    return QStringLiteral("01ATUTAL") + (p.eredeti ? QStringLiteral("0") : QStringLiteral("1"))
        + RPAD(p.azonosito, 13, GiroSzokoz) + DateToYYYYMMDD(p.eloallitasDatum) + SzamMezo(p.napiSorszam, 4)
        + szamla(p.szamlaszam) + DateToYYYYMMDD(p.terhelesDatum) + RPAD(p.jogcimKod, 3, GiroSzokoz)
        + RPAD(nev.left(35), 35, GiroSzokoz) + RPAD(p.kozlemeny, 70, GiroSzokoz);
}

// The widths add up to 249: 2 + 6 + 8 + 10 + 24 + 24 + 35 + 35 + 35 + 70. The name fills two
// fields, one on each side of the address.
QString GIROTetel(const GIROParameterek &p, const IrasSor &s, int sorszam)
{
    QString t;
    t.reserve(249);
    t += QStringLiteral("02");
    t += SzamMezo(sorszam, GiroDarabHossz);
    t += DateToYYYYMMDD(p.terhelesDatum);
    t += SzamMezo(Egesz(s.osszeg), GiroTetelOsszegHossz);
    t += szamla(s.cimzettSzamlaSzam);
    t += RPAD(s.cimzettId, 24, GiroSzokoz);
    const QString nev = RPAD(s.cimzettNev, 35, GiroSzokoz);
    t += nev;
    t += RPAD(s.utalasCim, 35, GiroSzokoz);
    t += nev;
    t += RPAD(s.kozlemeny1 + GiroSzokoz + s.kozlemeny2 + GiroSzokoz + s.kozlemeny3, 70, GiroSzokoz);
    return t;
}

QString GIROZaro(const QList<IrasSor> &lista)
{
    // Adds the rounded items, not the raw amounts: 100.50 and 200.50 are written as 101 and 201,
    // so the total is 302, while rounding their sum would give 301.
    qint64 osszeg = 0;
    for (const IrasSor &s : lista)
        osszeg += Egesz(s.osszeg);
    return QStringLiteral("03") + SzamMezo(lista.size(), GiroDarabHossz) + SzamMezo(osszeg, GiroOsszegHossz);
}

QString GIROFajlNev(const QString &folder, const GIROParameterek &p)
{
    // The sequence indexes SorszamJelek directly: 9 gives "9", 10 gives "A", 35 gives "Z". No
    // separator is added after folder, so it has to end with one.
    return folder + QStringLiteral("MU") + szamla(p.szamlaszam).left(5) + SorszamJelek.at(p.napiSorszam)
        + QStringLiteral(".")
        + (p.erste ? LPAD(DayOfYearText(p.eloallitasDatum), 3, GiroNulla) : QStringLiteral("121"));
}

QString GIROHiba(const QSqlDatabase &db, const GIROParameterek &p, const QList<IrasSor> &lista)
{
    QString hiba = TechnikaiAzonositoHiba(p.azonosito);
    if (!hiba.isEmpty())
        return hiba;
    if (p.azonosito.size() > PenzugyPS::TechnikaiAzonositoHossz)
        return QStringLiteral("A technikai azonosító legfeljebb %1 karakter lehet!")
            .arg(PenzugyPS::TechnikaiAzonositoHossz);
    // Keeps the index used by GIROFajlNev within the 36 characters; 0 is refused too, which leaves
    // 1 to 35.
    if (p.napiSorszam < 1 || p.napiSorszam >= SorszamJelek.size())
        return QStringLiteral("Hibás napisorszám! A napisorszám 1 és %1 között lehet!").arg(SorszamJelek.size() - 1);
    hiba = ListaHiba(db, p.runId, p.osszesitett, lista, GiroDarabHossz);
    if (!hiba.isEmpty())
        return hiba;
    Currency osszeg;
    for (const IrasSor &s : lista) {
        hiba = SzamMezoHiba(s.osszeg, GiroTetelOsszegHossz,
                            QStringLiteral("A(z) \"%1\" tétel összege").arg(s.cimzettNev));
        if (!hiba.isEmpty())
            return hiba;
        // Sums the same rounded values as GIROZaro, so the total checked below is the one the
        // trailer will carry.
        osszeg += Currency::fromInt(Egesz(s.osszeg));
    }
    return SzamMezoHiba(osszeg, GiroOsszegHossz, QStringLiteral("Az állomány végösszege"));
}

bool WriteGIROFile(const QSqlDatabase &db, const GIROParameterek &p, const QList<IrasSor> &lista, IrasKezelo &kezelo)
{
    const QString hiba = GIROHiba(db, p, lista);
    if (!hiba.isEmpty()) {
        ShowUtalasError(hiba);
        return false;
    }
    QString folder;
    if (!GetAdatKuldesFolder(db, kezelo, folder))
        return false;
    const QString fajl = GIROFajlNev(folder, p);
    ShowUtalasInfo(DiskettePromptText(IsRemovableDrive(folder), p.eredeti, folder));
    PugyTransferFile f;
    if (!AtadoFajlNyitas(f, db, fajl))
        return false;
    f.writeLine(GIROFej(p));
    {
        // The scope ends before the trailer, so the list's controls are released before any
        // closing message box appears.
        VezerlokFagyasztva fagyasztva(kezelo);
        int n = 0;
        for (const IrasSor &s : lista) {
            f.writeLine(GIROTetel(p, s, ++n));
            // A summed list does not step the progress here.
            if (!p.osszesitett)
                kezelo.lepes();
        }
    }
    f.writeLine(GIROZaro(lista));
    if (!AtadoFajlZaras(f, fajl))
        return false;
    ShowUtalasInfo(FileDoneText(IsRemovableDrive(fajl), p.eredeti, fajl));
    return true;
}

} // namespace PugyRun
