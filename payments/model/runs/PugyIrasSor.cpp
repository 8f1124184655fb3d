/*
 * Turns a list query into IrasSor rows and gives the file writers their shared checks, number
 * fields and message boxes. A writer reads its rows with IrasSor::all, runs ListaHiba and
 * SzamMezoHiba, and only then opens the file with AtadoFajlNyitas and ends it with AtadoFajlZaras.
 * The checks return their message as text, empty when nothing is wrong, and leave showing it to
 * the caller; the two file functions show theirs themselves.
 */
#include "payments/model/runs/PugyIrasSor.h"

#include "common/model/lib/FixedText.h"
#include "payments/model/runs/PugyRun.h"
#include "payments/model/runs/PugyTransferFile.h"
#include "platform/core/MessageBox.h"
#include "platform/data/Dialect.h"

#include <QFile>
#include <QSqlRecord>

namespace PugyRun {

QList<IrasSor> IrasSor::all(QSqlQuery &q, const QString &osszegMezo, const Dialect &d)
{
    // Column positions are looked up once, before the loop. A missing column gives -1, which
    // becomes an empty text or a 0 id, so queries with fewer columns can be read too.
    const QSqlRecord r = q.record();
    const auto at = [&r](const char *mezo) { return r.indexOf(QString::fromLatin1(mezo)); };
    const int id = at("PugyBontasID"), cimzettId = at("CimzettID"), nev = at("CimzettNev"),
              telepules = at("TelepulesNev"), utca = at("UtcaNev"), hazszam = at("CimzettHazszam"),
              irSzam = at("IrSzam"), szamla = at("CimzettSzamlaSzam"), cim = at("UtalasCim"), k1 = at("Kozlemeny1"),
              k2 = at("Kozlemeny2"), k3 = at("Kozlemeny3"), osszeg = r.indexOf(osszegMezo), dij = at("UtalvanyDij");
    const auto text = [&q](int i) { return i < 0 ? QString() : q.value(i).toString(); };
    QList<IrasSor> out;
    while (q.next()) {
        IrasSor s;
        s.pugyBontasId = id < 0 ? 0 : q.value(id).toLongLong();
        s.cimzettId = text(cimzettId);
        s.cimzettNev = text(nev);
        s.telepulesNev = text(telepules);
        s.utcaNev = text(utca);
        s.cimzettHazszam = text(hazszam);
        s.irSzam = text(irSzam);
        s.cimzettSzamlaSzam = text(szamla);
        s.utalasCim = text(cim);
        s.kozlemeny1 = text(k1);
        s.kozlemeny2 = text(k2);
        s.kozlemeny3 = text(k3);
        // The amount has no fallback for a missing column: osszegMezo must name a column of the
        // query.
        s.osszeg = d.currencyFromSql(q.value(osszeg));
        // The fee stays unset both when the column is missing and when it is NULL, so no fee can
        // be told from a fee of zero.
        if (dij >= 0 && !q.isNull(dij))
            s.utalvanyDij = d.currencyFromSql(q.value(dij));
        out << s;
    }
    return out;
}

bool IrasKezelo::megerosites(const QString &text)
{
    return AskUtalasConfirm(text);
}

void IrasKezelo::hiba(const QString &text)
{
    ShowUtalasError(text);
}

void ShowUtalasInfo(const QString &text)
{
    ShowMessageBox(text, applicationTitle(), MB_ICONASTERISK, MB_OK);
}

void ShowUtalasError(const QString &text)
{
    ShowMessageBox(text, applicationTitle(), MB_ICONHAND, MB_OK);
}

bool AskUtalasConfirm(const QString &text)
{
    return ShowMessageBox(text, applicationTitle(), MB_ICONQUESTION, MB_OKCANCEL) == IDOK;
}

bool SzamFer(qint64 n, int width)
{
    // A minus sign has no place in these fields, so negative numbers never fit.
    if (n < 0)
        return false;
    // Raises limit to 10^width but stops once it passes n, so a large width does not overflow it.
    // With width 6, 999999 fits because limit reaches 1000000, while 1000000 does not.
    qint64 limit = 1;
    for (int i = 0; i < width && limit <= n; ++i)
        limit *= 10;
    return n < limit;
}

qint64 Egesz(const Currency &c)
{
    // The rounding has to come first: 12.50 becomes 13, where truncating alone would give 12.
    return c.roundedToWhole().truncated();
}

// 42 in width 6 gives "000042". The range is not checked here; SzamFer or SzamMezoHiba must have
// accepted the number before.
QString SzamMezo(qint64 n, int width)
{
    return LPAD(QString::number(n), width, QLatin1Char('0'));
}

QString SzamMezoHiba(const Currency &osszeg, int width, const QString &mi)
{
    // Tests the rounded value, because rounding can add a digit: 9999.50 becomes 10000 and no
    // longer fits 4 digits.
    if (SzamFer(Egesz(osszeg), width))
        return {};
    return QStringLiteral("%1 (%2) nem fér el az állomány %3 jegyű mezőjében. Az állomány nem készült el.")
        .arg(mi, osszeg.format())
        .arg(width);
}

QString FoglalasHiba(const QSqlDatabase &db, qint64 runId, const QList<IrasSor> &lista)
{
    // The run's claims are read once into a set, so the loop needs no query per row.
    const QSet<qint64> sajat = PugyRunClaims(db, runId);
    for (const IrasSor &s : lista)
        if (!sajat.contains(s.pugyBontasId))
            return QStringLiteral("A(z) \"%1\" tétele nem ennek az utalásnak a része (másik utalás vette át, vagy már "
                                  "kifizették). Az állomány nem készült el.")
                .arg(s.cimzettNev);
    return {};
}

QString IrasHiba(const QString &path)
{
    return QStringLiteral("Hiba történt a következő állomány írásakor: %1").arg(path);
}

QString CserelveUzenet(int csere)
{
    if (csere <= 0)
        return {};
    return QStringLiteral("Az állományba %1 karakter ékezet nélkül vagy \"?\" jellel került, mert a kódtábla nem "
                          "tartalmazza.")
        .arg(csere);
}

QString ListaHiba(const QSqlDatabase &db, qint64 runId, bool osszesitett, const QList<IrasSor> &lista, int darabHossz)
{
    if (!SzamFer(lista.size(), darabHossz))
        return QStringLiteral("Az állomány legfeljebb 999999 tételt tartalmazhat. Az állomány nem készült el.");
    // The claim check compares one split row id per list row, so it is left out for a summed list.
    return osszesitett ? QString() : FoglalasHiba(db, runId, lista);
}

bool AtadoFajlNyitas(PugyTransferFile &f, const QSqlDatabase &db, const QString &fajl)
{
    if (f.open(fajl, PugyTransferFile::kodTabla852(db)))
        return true;
    ShowUtalasError(PugyTransferFile::openError(fajl));
    return false;
}

bool AtadoFajlZaras(PugyTransferFile &f, const QString &fajl)
{
    if (!f.close()) {
        // An incomplete file is removed so that it cannot be taken for a finished transfer.
        QFile::remove(fajl);
        ShowUtalasError(IrasHiba(fajl));
        return false;
    }
    // Replaced characters only bring a note; the file is kept and the result is still true.
    const QString csere = CserelveUzenet(f.replaced());
    if (!csere.isEmpty())
        ShowUtalasInfo(csere);
    return true;
}

} // namespace PugyRun
