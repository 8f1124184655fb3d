#pragma once
// What the printed data sheets show: the "A" sheet of a case's document as nineteen point values
// with the code table of each code point, and the composite sheet of the other types ("B", "C",
// "D") as a header, point 1, one section per code point and a footer. The values come from the
// sheet as the window holds it; names and codes of the chosen codes and the lists of possible
// codes are read here. A code table is named only from the data sheet's own list.

#include "registry/model/datasheet/AdatlapService.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <functional>

namespace Adatlap {

// The "A" sheet's print parameters: point values 1-19 (index 0 is point 1), the code table of
// points 2-5 and 7-11 (empty for the others) and the registration number.
struct TAAdatlapPars {
    std::array<QString, 19> ertek;
    std::array<QString, 19> tabla;
    QString iktatoszam;
};

// A chosen code: its name and code, both empty when none is chosen.
struct KodErtek {
    QString nev;
    QString kod;
};

// One code point of the composite: caption, the chosen code and the list of possible codes.
struct OsszetettPont {
    QString felirat;
    KodErtek ertek;
    QString lista;
};

struct Osszetett {
    QString cim;       // "Az elsőfokú hatósági eljárás statisztikájához", ...
    QString lapFelirat; // "'A' ADATLAP", "'B' ADATLAP"
    QString iktatoszam;
    QString irattariJel; // point 1, cut to six characters
    QList<OsszetettPont> pontok;
    QString kiallito;   // the issuer's name
    QString expedialas; // the dispatch date as the sheet shows it (the window sets it)
};

// The sheet's values as the window holds them, by column name.
using Mezok = std::function<QVariant(const QString &)>;

// "1 234 567,5": a number with a decimal comma and without trailing zeros; empty for null.
QString szamSzoveg(const QVariant &v);
// The registration number of the prints: number + " - " + document + " / " + year.
QString iktatoszam(const Regisztracio &reg);

class AdatlapNyomtatas {
public:
    explicit AdatlapNyomtatas(QSqlDatabase db);

    // The active rows of a code table by Kod as "Megnevezes (Kod)" joined by ", "; empty for a
    // table outside the sheet's list, a table that cannot be read or one without active rows.
    QString kodLista(const QString &tabla) const;
    // The code of the id in a code table of the sheet's list; empty for none (id not above 0).
    KodErtek kod(const QString &tabla, const QVariant &id) const;

    // The "A" sheet of the registration and the sheet's values.
    TAAdatlapPars aPars(const Regisztracio &reg, const Mezok &mezo) const;
    // The composite of a "B", "C" or "D" sheet; ev is the statistics year of the point titles.
    Osszetett osszetett(Tipus t, const Regisztracio &reg, const Mezok &mezo, int ev) const;

private:
    QSqlDatabase m_db;
};

} // namespace Adatlap
