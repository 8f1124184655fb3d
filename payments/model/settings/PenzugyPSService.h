#pragma once
// What the finance settings sheet reads and writes in the database parameters (DBParams), shared
// by every workstation and read by the payout runs and transfer-file writers:
//
//   PugyAdatKuldesPath             folder of the transfer files; empty or a Windows drive path
//                                  ("a:\", "C:\...") reads as "Adatküldés" in the user's
//                                  documents folder (AdatKuldesMappa)
//   PugyKodTabla                   "852" (default) or "WIN1250"; anything but "852" is "WIN1250"
//   PugyKellMasolatFloppy          1 (default) / 0: a copy of each transfer file
//   PugyBrowseForOutputFolder      0 (default) / 1: the folder is asked before each send
//   PugySELECTALLTAMOGATAS         0 (default) / 1: every benefit preselected for a payout
//   UtalasLevalogatasFrame_qtmind  0 (default) / 1, an integer: the payout selection lists all
//   PugyUgyfelAzonosito            customer id at the postal clearing centre, at most 8
//   PugyTechnikaiAzonosito         technical id of the OTP files, at most 13
//   PUGY_OTPT_ORSZAGKOD            "HU" (default)
//   PUGY_OTPT_JOGCIM               "000" (default)
//   DBTipus                        organisation type: 0 municipality, 1 district office
//
// The two ids go into file names and onto the encryption program's command line: they are
// kept in upper case and refused unless they hold letters and digits only.

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace PenzugyPS {

inline const QString AdatKuldesPathParam = QStringLiteral("PugyAdatKuldesPath");
inline const QString KodTablaParam = QStringLiteral("PugyKodTabla");
inline const QString KellMasolatParam = QStringLiteral("PugyKellMasolatFloppy");
inline const QString BrowseForOutputFolderParam = QStringLiteral("PugyBrowseForOutputFolder");
inline const QString SelectAllTamogatasParam = QStringLiteral("PugySELECTALLTAMOGATAS");
inline const QString QtMindParam = QStringLiteral("UtalasLevalogatasFrame_qtmind");
inline const QString UgyfelAzonositoParam = QStringLiteral("PugyUgyfelAzonosito");
inline const QString TechnikaiAzonositoParam = QStringLiteral("PugyTechnikaiAzonosito");
inline const QString OrszagkodParam = QStringLiteral("PUGY_OTPT_ORSZAGKOD");
inline const QString JogcimkodParam = QStringLiteral("PUGY_OTPT_JOGCIM");
inline const QString DBTipusParam = QStringLiteral("DBTipus");

inline const QString KodTabla852 = QStringLiteral("852");
inline const QString KodTablaWin1250 = QStringLiteral("WIN1250");
inline constexpr int UgyfelAzonositoHossz = 8;
inline constexpr int TechnikaiAzonositoHossz = 13;
// The audit event of a changed organisation type (a change of the data).
inline constexpr int SzervezetTipusEsemeny = 13;

// The sheet's database parameters but the organisation type.
struct Parameterek {
    QString adatKuldesPath;
    QString kodTabla = KodTabla852;
    bool kellMasolat = true;
    bool browseForOutputFolder = false;
    bool selectAllTamogatas = false;
    bool qtMind = false;
    QString ugyfelAzonosito;
    QString technikaiAzonosito;
    QString orszagkod = QStringLiteral("HU");
    QString jogcimkod = QStringLiteral("000");

    bool operator==(const Parameterek &) const = default;
};

// The folder transfer files go to for a stored value: the value itself, unless it is empty or a
// Windows drive path, which read as "Adatküldés" in the user's documents folder.
QString AdatKuldesMappa(const QString &stored);
// The stored code page as the writers take it: "852" or "WIN1250".
QString KodTabla(const QString &stored);
// An id as it is kept: trimmed, in upper case.
QString Azonosito(const QString &typed);

// Reads the parameters with their defaults; the folder and code page as above.
Parameterek Olvasas(const QSqlDatabase &db);
// What refuses a save, in the user's words: an id too long or holding other than letters and
// digits. Empty when the parameters can be written.
QStringList UgyfelAzonositoProblemak(const QString &azonosito);
QStringList TechnikaiAzonositoProblemak(const QString &azonosito);
QStringList Problemak(const Parameterek &p);
// Writes every parameter in the order of the list above, in one transaction; check boxes as 1
// or 0. Raises DatasetError (nothing written).
void Iras(const QSqlDatabase &db, const Parameterek &p);

// The organisation type (0 when missing).
int SzervezetTipus(const QSqlDatabase &db);
QString SzervezetTipusNev(int tipus);
// Writes the organisation type and its audit row for the user in one transaction.
void SzervezetTipusIras(const QSqlDatabase &db, int programType, const QVariant &user, int tipus);

} // namespace PenzugyPS
