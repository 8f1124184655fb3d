#pragma once
// Linked cases ("Szerelés"): a case names the earlier case it continues as its predecessor
// (IFEloirat, IFEloiratID), the earlier one names it as its successor (IFUtoirat, IFUtoiratID),
// and further earlier cases are listed as text lines in IFEgyebEloirat. A link and its
// counterpart are written together in one transaction, with bound values; statements raise
// DatasetError.

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace SzerelesSzoveg {
inline const QString VanEloirat = QStringLiteral(
    "A kiválasztott főszámnak már van előirata!\r Módosítani akarja az előiratot ? ");
inline const QString OnmagaHoz = QStringLiteral(
    "Az ügyiratot nem lehet hozzászerelni saját magához!\rVálasszon másik tételt!");
inline const QString EgyebTorlesKerdes = QStringLiteral("Biztosan törli az előiratot a főszámtól?");
inline const QString NincsSzerelve = QStringLiteral(
    "Ez az ügyirat nincs szerelve másik ügyirathoz, így a szétszedés nem szükséges.");
inline const QString SzetszedesKerdes = QStringLiteral("Biztosan szétszedi?");
inline const QString SzetszedesKesz = QStringLiteral("A szétszedés megtörtént.");
inline const QString VanUtoirat = QStringLiteral("A kiválasztott főszámnak már van utóirata! Nem lehet átvezetni!");
inline const QString MasikEloirata = QStringLiteral(
    "A kiválasztott főszám már tartozik egy másik főszámhoz előiratként, nem lehet átvezetni!");
inline const QString AtvezetesEve = QStringLiteral("Adja meg azt az évet, amibe szeretné átvezetni a főszámot!");
// "A %s évre nem lehet iktatni !" with the year.
QString zartEv(int ev);
} // namespace SzerelesSzoveg

// The further predecessors' text: one case per line, each ending in ";".
namespace EgyebEloirat {
// The lines as the grid shows them (a closing line break makes no empty row).
QStringList sorok(const QString &memo);
// The memo with the case's text, ";" and a line break appended on a line of its own.
QString hozzaad(const QString &memo, const QString &szoveg);
// The memo without any whole line equal to sor (letter case ignored), each with its line break.
QString torol(const QString &memo, const QString &sor);
} // namespace EgyebEloirat

class SzerelesService {
public:
    explicit SzerelesService(QSqlDatabase db);

    // A case's registration number text (the schema's iktatoFoszam_osszerak).
    QString iktatoszam(qint64 foszamID) const;

    // An existing case takes eloiratID as its predecessor: in one transaction the case records
    // eloiratSzoveg and the id, and the predecessor records this case's registration number and
    // id as its successor with the case's disposal date and transfer deadline where they are set;
    // a predecessor it replaces loses its successor link. Answers the successor text written.
    QString eloiratRogzitese(qint64 foszamID, qint64 eloiratID, const QString &eloiratSzoveg, const QDate &selejtezes,
                             const QDate &levertar) const;

    // Separates the case from its neighbours in one transaction: with eloiratbol the cases that
    // name it as successor, with utoiratbol those that name it as predecessor lose that link;
    // the case's own links are emptied (ids 0).
    void szetszedes(qint64 foszamID, bool eloiratbol, bool utoiratbol) const;

    // Why the case cannot be carried into another year (the text to show), or empty.
    QString atvezetesAkadaly(qint64 foszamID) const;
    // The values a case carried over from forrasID starts with, in the order to set them.
    QList<std::pair<QString, QVariant>> atvezetesErtekei(qint64 forrasID) const;
    // The source learns the new case ("main number/year" and id) as its successor; run inside
    // the new case's save.
    void utoiratBeirasa(qint64 forrasID, qint64 ujID) const;

private:
    QSqlDatabase m_db;
};
