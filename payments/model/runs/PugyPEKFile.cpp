/*
 * Turns a list of payment rows into one fixed-width text file and, on request, hands it to the
 * encryption program. WritePEKFile drives the run: PEKHiba looks for a reason to stop, PEKTetel
 * and PEKFej build the lines in memory, then the folder is chosen, the file is written, and
 * PekdesFuttatas takes over if encryption is on. The check and the builders share the width
 * constants, and all of them take the fee from dij, so what was checked is what gets written.
 */
#include "payments/model/runs/PugyPEKFile.h"

#include "common/model/base/DataModuleOn.h"
#include "common/model/base/ProgramIdentity.h"
#include "common/model/lib/FixedText.h"
#include "payments/model/runs/PugyPekdes.h"
#include "payments/model/runs/PugyRun.h"
#include "payments/model/runs/PugyTransferFile.h"
#include "payments/model/settings/PenzugyPSService.h"
#include "platform/settings/SettingsKey.h"

#include <QFile>

namespace PugyRun {

namespace {

constexpr int PekTetelOsszegHossz = 9;
constexpr int PekDijHossz = 6;
constexpr int PekDarabHossz = 6;
constexpr int PekOsszegHossz = 16;
constexpr int PekDijOsszegHossz = 12;
constexpr QChar PekSzokoz = QLatin1Char(' ');
constexpr QChar PekNulla = QLatin1Char('0');

// A fee stored on a Volksbank row counts as 0 and so reaches neither the item nor the sums. A
// non-zero result also tells the caller that utalvanyDij holds a value.
qint64 dij(const IrasSor &s, bool volksbank)
{
    return volksbank || !s.utalvanyDij ? 0 : Egesz(*s.utalvanyDij);
}

// Leading zeros keep the header field and the file extension at three characters: 1 February is
// day 32 and gives "032".
QString napSorszam(const QDate &d)
{
    return LPAD(DayOfYearText(d), 3, PekNulla);
}

QString tetelNev(const IrasSor &s)
{
    return QStringLiteral("A(z) \"%1\" tétel").arg(s.cimzettNev);
}

// The second check runs when the first finds nothing. Joining an empty problem list gives an empty
// string, which PEKHiba reads as a valid id.
QString ugyfelkodHiba(const QString &kod)
{
    const QString ures = UgyfelAzonositoHiba(kod);
    if (!ures.isEmpty())
        return ures;
    return PenzugyPS::UgyfelAzonositoProblemak(kod).join(QStringLiteral("\r\r"));
}

} // namespace

QString PEKTetel(const IrasSor &s, bool volksbank)
{
    // The widths add up to 200: five texts of 24 and one of 4 make 124, the amount and fee bring
    // it to 139, three notes of 10 to 169, and the zeros fill the last 31. Changing one width
    // shifts every field after it.
    QString t;
    t.reserve(200);
    t += RPAD(s.cimzettId, 24, PekSzokoz);
    t += RPAD(s.cimzettNev.left(24), 24, PekSzokoz);
    // A name of 30 characters puts its last 6 here; one of 24 or fewer leaves 24 blanks, and
    // anything beyond 48 is cut.
    t += RPAD(s.cimzettNev.mid(24, 24), 24, PekSzokoz);
    t += RPAD(s.telepulesNev, 24, PekSzokoz);
    t += RPAD(s.utcaNev + PekSzokoz + s.cimzettHazszam, 24, PekSzokoz);
    t += RPAD(s.irSzam, 4, PekSzokoz);
    t += SzamMezo(Egesz(s.osszeg), PekTetelOsszegHossz);
    t += SzamMezo(dij(s, volksbank), PekDijHossz);
    t += RPAD(s.kozlemeny1, 10, PekSzokoz);
    t += RPAD(s.kozlemeny2, 10, PekSzokoz);
    t += RPAD(s.kozlemeny3, 10, PekSzokoz);
    // "0", then zero fields of 6, 4, 8 and 12.
    t += QString(31, PekNulla);
    return t;
}

QString PEKFej(const PEKParameterek &p, const QList<IrasSor> &lista)
{
    qint64 osszeg = 0;
    qint64 dijak = 0;
    // Rows of 1000 and 2000 with a fee of 100 each give 3000, 200 and a total of 3200; for
    // Volksbank the fees are 0 and the total is 3000.
    for (const IrasSor &s : lista) {
        osszeg += Egesz(s.osszeg);
        dijak += dij(s, p.volksbank);
    }
    QString fej = RPAD(p.ugyfelAzonosito, 8, PekSzokoz) + (p.eredeti ? QStringLiteral("E") : QStringLiteral("M"))
        + napSorszam(p.terhelesDatum) + SzamMezo(p.napiSorszam, 2)
        + (p.feladoNyomtatasa ? QStringLiteral("1") : QStringLiteral("0")) + QStringLiteral("81")
        + (p.pekJegyzek ? QStringLiteral("1") : QStringLiteral("0")) + SzamMezo(lista.size(), PekDarabHossz)
        + SzamMezo(osszeg, PekOsszegHossz) + SzamMezo(dijak, PekDijOsszegHossz)
        + SzamMezo(osszeg + dijak, PekOsszegHossz) + QString(12, PekNulla);
    if (p.electra) {
        const QString nev = p.utaloNeve.isEmpty() ? programIdentity().SelectedOffice.OfficeName : p.utaloNeve;
        fej += RPAD(nev.left(24), 24, PekSzokoz) + RPAD(DigitsOnly(p.szamlaszam), 24, PekSzokoz);
    }
    return fej;
}

QString PEKFajlNev(const QString &folder, const PEKParameterek &p, const QString &extension)
{
    QString nev = folder + RPAD(p.ugyfelAzonosito, 8, PekSzokoz)
        + (extension.isEmpty() ? QStringLiteral(".") + napSorszam(p.terhelesDatum) : AddLeadingDot(extension));
    // Replaces the last three characters whatever they are, so both ".TXT" and ".032" end as
    // ".pom".
    if (p.volksbank)
        nev = nev.left(nev.size() - 3) + QStringLiteral("pom");
    return nev;
}

QString PEKTitkositottNev(const QString &folder, const PEKParameterek &p)
{
    return folder + RPAD(p.ugyfelAzonosito, 8, PekSzokoz) + QStringLiteral(".") + napSorszam(p.terhelesDatum);
}

QString PEKHiba(const QSqlDatabase &db, const PEKParameterek &p, const QList<IrasSor> &lista, bool ugyfelkodKell)
{
    QString hiba = ugyfelkodHiba(p.ugyfelAzonosito);
    // The encryption program gets the id stored in the database parameter, not the one in p, so
    // that one is checked too when the command uses it.
    if (hiba.isEmpty() && ugyfelkodKell)
        hiba = ugyfelkodHiba(GetStrDBParamOn(db, PenzugyPS::UgyfelAzonositoParam, QString()));
    if (!hiba.isEmpty())
        return hiba;
    // The header gives the sequence two characters, hence the range 1 to 99.
    if (p.napiSorszam < 1)
        return QStringLiteral("Hibás napisorszám! A napisorszám nem lehet 1-nél kisebb!");
    if (p.napiSorszam > 99)
        return QStringLiteral("Hibás napisorszám! A napisorszám nem lehet 99-nél nagyobb!");
    hiba = ListaHiba(db, p.runId, p.osszesitett, lista, PekDarabHossz);
    if (!hiba.isEmpty())
        return hiba;
    Currency osszeg;
    Currency dijak;
    for (const IrasSor &s : lista) {
        hiba = SzamMezoHiba(s.osszeg, PekTetelOsszegHossz, tetelNev(s) + QStringLiteral(" összege"));
        // The dij test comes first because it guards the dereference: a row without a fee yields 0
        // and skips the check.
        if (hiba.isEmpty() && dij(s, p.volksbank) != 0)
            hiba = SzamMezoHiba(*s.utalvanyDij, PekDijHossz, tetelNev(s) + QStringLiteral(" postai díja"));
        if (!hiba.isEmpty())
            return hiba;
        osszeg += Currency::fromInt(Egesz(s.osszeg));
        dijak += Currency::fromInt(dij(s, p.volksbank));
    }
    hiba = SzamMezoHiba(osszeg + dijak, PekOsszegHossz, QStringLiteral("Az állomány végösszege"));
    return hiba.isEmpty() ? SzamMezoHiba(dijak, PekDijOsszegHossz, QStringLiteral("Az állomány díjainak összege"))
                          : hiba;
}

bool WritePEKFile(const QSqlDatabase &db, const PEKParameterek &p, const QList<IrasSor> &lista, SettingsKey &key,
                  IrasKezelo &kezelo)
{
    const PekdesBeallitas b = PekdesBeallitas::of(key);
    const QString hiba = PEKHiba(db, p, lista, p.titkositas && PekdesKellUgyfelkod(b.command));
    if (!hiba.isEmpty()) {
        ShowUtalasError(hiba);
        return false;
    }

    QStringList sorok;
    sorok.reserve(lista.size() + 1);
    // Holds the header's place so that the items can be appended behind it; it is filled once they
    // are all built.
    sorok << QString();
    {
        VezerlokFagyasztva fagyasztva(kezelo);
        for (const IrasSor &s : lista) {
            sorok << PEKTetel(s, p.volksbank);
            if (!p.osszesitett)
                kezelo.lepes();
        }
    }
    sorok[0] = PEKFej(p, lista);

    const QString kimenet = SelectAdatKuldesFolder(db, kezelo);
    // When encrypting, the plain text goes to the work folder as ".txt" and the chosen folder
    // receives the encrypted result. Otherwise the plain file goes straight to the chosen folder
    // with the extension from the settings.
    const QString fajl = p.titkositas ? PEKFajlNev(b.munkaMappa(), p, QStringLiteral(".txt"))
                                      : PEKFajlNev(kimenet, p, b.extension);
    ShowUtalasInfo(DiskettePromptText(IsRemovableDrive(kimenet), p.eredeti, kimenet));
    PugyTransferFile f;
    if (!AtadoFajlNyitas(f, db, fajl))
        return false;
    for (const QString &sor : std::as_const(sorok))
        f.writeLine(sor);
    if (!AtadoFajlZaras(f, fajl))
        return false;

    if (!p.titkositas) {
        ShowUtalasInfo(FileDoneText(IsRemovableDrive(fajl), p.eredeti, fajl));
        return true;
    }
    PekdesErtekek e;
    e.ugyfelkod = GetStrDBParamOn(db, PenzugyPS::UgyfelAzonositoParam, QString());
    e.datum = p.terhelesDatum;
    e.sorszam = p.napiSorszam;
    e.programFile = b.path;
    e.inputFile = PekdesInputFile(fajl, b.programMappa());
    e.outputFile = PEKTitkositottNev(kimenet, p);
    // Returns no result and reports its own failures, so true below stands for the plain file
    // having been written, not for a successful encryption.
    PekdesFuttatas(key, b, e, p.eredeti, kezelo);
    return true;
}

} // namespace PugyRun
