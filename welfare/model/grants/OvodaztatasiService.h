#pragma once
// Rules and statements of the kindergarten support check: the child, the child's running
// regular grants of kinds 1201 and 1101 with their attendance dates (add-on kinds -2 first and
// -3 further attendance), the verdict on a check date and the note lines. Every value is bound.

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace OvodaztatasiService {

// The kinds checked: kindergarten support and regular child-protection support.
inline constexpr int OvodaztatasiForma = 1201;
inline constexpr int GyvForma = 1101;
// Add-on kinds holding the attendance dates (Field4).
inline constexpr int ElsoLatogatasAddon = -2;
inline constexpr int TovabbiLatogatasAddon = -3;

// The age limit: 1 January of the year five years before the check date's year.
QDate KorHatar(const QDate &datum);
// Young enough: born on the limit or later; a missing birth date counts as young enough.
bool ElegFiatal(const QDate &szulido, const QDate &datum);
// The latest attendance date that still qualifies: two months before the check date.
QDate LatogatasHatar(const QDate &datum);
// The year of the check date minus the year of birth; 0 without a birth date.
int Kor(const QDate &szulido, const QDate &datum);
// "Jogosult" or "Nem jogosult".
QString IteletSzoveg(bool jogosult);

struct Gyermek {
    QString vezNev;
    QString utoNev;
    QDate szulido;
};

struct Felvetel {
    int felvetelID = 0;
    QDate folyositas;
    QString ugyiratszam;
    QString ellatas;
    QString jogcim; // title, " / ", "Rendszeres" or "Egyszeri"
    QString kepviselo;
    QDate elsoLatogatas;
    QDate tovabbiLatogatas;
};

struct Itelet {
    bool hhh = false;
    bool fiatal = false;
    QDate latogatas; // invalid when the grants hold none
    bool latogatasOk = false;
    bool jogosult = false;
};

// The note lines: the check day (today), birth date, age, the grants with their dates, the
// attendance date found and the verdict; dates yyyy.MM.dd.
QStringList MegjegyzesSorok(const QDate &ma, const Gyermek &gyermek, int kor, const QList<Felvetel> &felvetelek,
                            const Itelet &itelet);

class Ovodaztatasi {
public:
    explicit Ovodaztatasi(const QSqlDatabase &db);

    Gyermek gyermek(const QVariant &ugyfel) const;
    // hasUgyfelHHHIdoszakban of the client over tol..ig: a non-zero answer is yes, none is no.
    bool HHH(const QVariant &ugyfel, const QDate &tol, const QDate &ig) const;
    // Grants of kinds 1201 and 1101 not terminated, of a regular title, by payment start.
    QList<Felvetel> Felvetelek(const QVariant &ugyfel) const;
    // From every grant of kind 1201 the earliest further attendance date, else the earliest
    // first one; when those give none, the same from kind 1101. Invalid without any.
    QDate LatogatasDatum(const QVariant &ugyfel) const;
    // The verdict on the check date: multiply disadvantaged, young enough and attending early
    // enough.
    Itelet Ellenoriz(const QVariant &ugyfel, const QDate &datum) const;

private:
    QSqlDatabase m_db;
};

} // namespace OvodaztatasiService
