/*
 * Reads and writes the finance settings as database parameters, normalising values on the way in
 * and out. The folder and code page pass through the same helper in Olvasas and Iras, so both
 * directions agree on what a stored value means. Iras does not check the ids itself: a caller runs
 * Problemak first and saves only when the list comes back empty. The organisation type has its own
 * read and write, because changing it also leaves an audit row.
 */
#include "payments/model/settings/PenzugyPSService.h"

#include "common/model/base/DataModuleOn.h"
#include "platform/data/SqlRun.h"

#include <QDir>
#include <QRegularExpression>
#include <QStandardPaths>

namespace PenzugyPS {

namespace {

const QString AdatKuldesMappaNev = QStringLiteral("Adatküldés");

// "Ügyfélazonosító (max. 8 karakter)" and the like: the field's label in the messages.
QStringList azonositoProblemak(const QString &cimke, const QString &ertek, int hossz)
{
    // Lower case fails this pattern, so an id should pass through Azonosito before it is checked.
    // An empty id matches and is accepted.
    static const QRegularExpression betukSzamok(QStringLiteral("^[A-Z0-9]*$"));
    QStringList out;
    // The two checks are independent: with a limit of 8, "ABC-12345" has 9 characters and a
    // hyphen, and gets both messages.
    if (ertek.size() > hossz)
        out << QStringLiteral("A(z) \"%1\" mező tartalma érvénytelen!\r\rLegfeljebb %2 karakter lehet.")
                   .arg(cimke)
                   .arg(hossz);
    if (!betukSzamok.match(ertek).hasMatch())
        out << QStringLiteral("A(z) \"%1\" mező tartalma érvénytelen!\r\rCsak ékezet nélküli betűt és számjegyet "
                              "tartalmazhat.")
                   .arg(cimke);
    return out;
}

// Olvasas takes a switch as on only when the stored number equals 1, so exactly 1.0 has to be
// written here.
double kapcsolo(bool on)
{
    return on ? 1.0 : 0.0;
}

} // namespace

QString AdatKuldesMappa(const QString &stored)
{
    // Matches "C:", "C:\x" and "C:/x", but not "C:x" or "/srv/x", which are kept as folders.
    static const QRegularExpression meghajto(QStringLiteral("^[A-Za-z]:([\\\\/]|$)"));
    const QString ertek = stored.trimmed();
    if (!ertek.isEmpty() && !meghajto.match(ertek).hasMatch())
        return ertek;
    return QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).filePath(AdatKuldesMappaNev);
}

QString KodTabla(const QString &stored)
{
    return stored == KodTabla852 ? KodTabla852 : KodTablaWin1250;
}

QString Azonosito(const QString &typed)
{
    return typed.trimmed().toUpper();
}

Parameterek Olvasas(const QSqlDatabase &db)
{
    Parameterek p;
    p.adatKuldesPath = AdatKuldesMappa(GetStrDBParamOn(db, AdatKuldesPathParam, QString()));
    // The default is given here because KodTabla turns everything but "852" into "WIN1250"; with
    // an empty default a missing parameter would read as "WIN1250".
    p.kodTabla = KodTabla(GetStrDBParamOn(db, KodTablaParam, KodTabla852));
    p.kellMasolat = GetFloatDBParamOn(db, KellMasolatParam, 1) == 1;
    p.browseForOutputFolder = GetFloatDBParamOn(db, BrowseForOutputFolderParam, 0) == 1;
    p.selectAllTamogatas = GetFloatDBParamOn(db, SelectAllTamogatasParam, 0) == 1;
    p.qtMind = GetIntDBParamOn(db, QtMindParam, 0) == 1;
    p.ugyfelAzonosito = GetStrDBParamOn(db, UgyfelAzonositoParam, QString());
    p.technikaiAzonosito = GetStrDBParamOn(db, TechnikaiAzonositoParam, QString());
    p.orszagkod = GetStrDBParamOn(db, OrszagkodParam, QStringLiteral("HU"));
    p.jogcimkod = GetStrDBParamOn(db, JogcimkodParam, QStringLiteral("000"));
    return p;
}

QStringList UgyfelAzonositoProblemak(const QString &azonosito)
{
    return azonositoProblemak(QStringLiteral("Ügyfélazonosító (max. 8 karakter)"), azonosito, UgyfelAzonositoHossz);
}

QStringList TechnikaiAzonositoProblemak(const QString &azonosito)
{
    return azonositoProblemak(QStringLiteral("Technikai azonosító"), azonosito, TechnikaiAzonositoHossz);
}

QStringList Problemak(const Parameterek &p)
{
    return UgyfelAzonositoProblemak(p.ugyfelAzonosito) + TechnikaiAzonositoProblemak(p.technikaiAzonosito);
}

void Iras(const QSqlDatabase &db, const Parameterek &p)
{
    // One transaction keeps the settings consistent: a failure at any parameter leaves the earlier
    // ones unchanged too.
    runInTransaction(db, [&] {
        SetStrDBParamOn(db, AdatKuldesPathParam, AdatKuldesMappa(p.adatKuldesPath));
        SetStrDBParamOn(db, KodTablaParam, KodTabla(p.kodTabla));
        SetFloatDBParamOn(db, KellMasolatParam, kapcsolo(p.kellMasolat));
        SetFloatDBParamOn(db, BrowseForOutputFolderParam, kapcsolo(p.browseForOutputFolder));
        SetFloatDBParamOn(db, SelectAllTamogatasParam, kapcsolo(p.selectAllTamogatas));
        // Goes through the integer call, as its reading in Olvasas does; change the two together.
        SetIntDBParamOn(db, QtMindParam, p.qtMind ? 1 : 0);
        SetStrDBParamOn(db, UgyfelAzonositoParam, Azonosito(p.ugyfelAzonosito));
        SetStrDBParamOn(db, TechnikaiAzonositoParam, Azonosito(p.technikaiAzonosito));
        SetStrDBParamOn(db, OrszagkodParam, p.orszagkod);
        SetStrDBParamOn(db, JogcimkodParam, p.jogcimkod);
    });
}

int SzervezetTipus(const QSqlDatabase &db)
{
    return GetIntDBParamOn(db, DBTipusParam, 0);
}

QString SzervezetTipusNev(int tipus)
{
    // Every value but 1 gets the municipality name, including the 0 that stands for a missing
    // parameter.
    return tipus == 1 ? QStringLiteral("Járási hivatal") : QStringLiteral("Önkormányzat");
}

void SzervezetTipusIras(const QSqlDatabase &db, int programType, const QVariant &user, int tipus)
{
    runInTransaction(db, [&] {
        SetIntDBParamOn(db, DBTipusParam, tipus);
        // For type 1 the logged text is "A szervezet típusa: Járási hivatal (1)."; the number
        // keeps the entry exact when several values share a name.
        SaveLogOn(db, programType, user, SzervezetTipusEsemeny,
                  QStringLiteral("A szervezet típusa: %1 (%2).").arg(SzervezetTipusNev(tipus)).arg(tipus));
    });
}

} // namespace PenzugyPS
