#include "payments/model/runs/PugyIrasSor.h"

#include "common/model/lib/FixedText.h"
#include "payments/model/runs/PugyRun.h"
#include "platform/core/MessageBox.h"
#include "platform/data/Dialect.h"

namespace PugyRun {

namespace {

QString szoveg(const QSqlRecord &r, const char *mezo)
{
    return r.value(QString::fromLatin1(mezo)).toString();
}

} // namespace

IrasSor IrasSor::of(const QSqlRecord &r, const QString &osszegMezo, const Dialect &d)
{
    IrasSor s;
    s.pugyBontasId = r.value(QStringLiteral("PugyBontasID")).toLongLong();
    s.cimzettId = szoveg(r, "CimzettID");
    s.cimzettNev = szoveg(r, "CimzettNev");
    s.telepulesNev = szoveg(r, "TelepulesNev");
    s.utcaNev = szoveg(r, "UtcaNev");
    s.cimzettHazszam = szoveg(r, "CimzettHazszam");
    s.irSzam = szoveg(r, "IrSzam");
    s.cimzettSzamlaSzam = szoveg(r, "CimzettSzamlaSzam");
    s.utalasCim = szoveg(r, "UtalasCim");
    s.kozlemeny1 = szoveg(r, "Kozlemeny1");
    s.kozlemeny2 = szoveg(r, "Kozlemeny2");
    s.kozlemeny3 = szoveg(r, "Kozlemeny3");
    s.osszeg = d.currencyFromSql(r.value(osszegMezo));
    const int dij = r.indexOf(QStringLiteral("UtalvanyDij"));
    if (dij >= 0 && !r.isNull(dij))
        s.utalvanyDij = d.currencyFromSql(r.value(dij));
    return s;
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
    if (n < 0)
        return false;
    qint64 limit = 1;
    for (int i = 0; i < width && limit <= n; ++i)
        limit *= 10;
    return n < limit;
}

qint64 Egesz(const Currency &c)
{
    return c.roundedToWhole().truncated();
}

QString SzamMezo(qint64 n, int width)
{
    return LPAD(QString::number(n), width, QLatin1Char('0'));
}

QString SzamMezoHiba(const Currency &osszeg, int width, const QString &mi)
{
    if (SzamFer(Egesz(osszeg), width))
        return {};
    return QStringLiteral("%1 (%2) nem fér el az állomány %3 jegyű mezőjében. Az állomány nem készült el.")
        .arg(mi, osszeg.format())
        .arg(width);
}

QString FoglalasHiba(const QSqlDatabase &db, qint64 runId, const QList<IrasSor> &lista)
{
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

} // namespace PugyRun
