#pragma once
// Which values a field's change sets in a grant's row while it is edited: computed here from the
// row as it stands, applied by the window. What else the change refreshes (lists, labels, pages)
// is the window's.

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

namespace TamFelvReakcio {

// A value to set; `kodbol` marks a field the user cannot type into, filled only by the code.
struct Beiras {
    QString mezo;
    QVariant ertek;
    bool kodbol = false;
    bool operator==(const Beiras &o) const { return mezo == o.mezo && ertek == o.ertek && kodbol == o.kodbol; }
};

// The payee pair: a client and a legal person exclude each other. The other field of the pair,
// or none when the field is not of it.
std::optional<QString> FizetoParMasik(const QString &mezo);
// Setting one of the pair clears the other; clearing it sets nothing.
QList<Beiras> FizetoPar(const QString &mezo, const QVariant &ertek);

// What the welfare grant's reactions read besides the changed field.
struct SzocSor {
    // The row's current value of a field.
    std::function<QVariant(const QString &mezo)> ertek;
    // The income's currency when none is set (read only when needed).
    std::function<QVariant()> alapPenznem;
    // The picked kind's row value of a field (null when the kind is not listed).
    std::function<QVariant(const QString &mezo)> forma;
};

// The welfare grant's reaction to a field's change (the payee pair's is FizetoPar); empty for a
// field that sets nothing.
QList<Beiras> Szoc(const QString &mezo, const QVariant &ertek, const SzocSor &sor);

// What the child-protection grant's reactions read besides the changed field.
struct GyvSor {
    std::function<QVariant(const QString &mezo)> ertek;
    // The user chose the representative himself.
    bool direktKepviselo = false;
    // The representative the client brings along (null: none); read only when needed.
    std::function<QVariant(const QVariant &ugyfel)> sajatKepviselo;
    // The income's currency remembered from the last new grant (null: none).
    QVariant penznem;
};

// The child-protection grant's reaction to a field's change, in the order to set (the payee
// pair's is FizetoPar).
QList<Beiras> Gyv(const QString &mezo, const QVariant &ertek, const GyvSor &sor);

// What the application chosen for a new welfare grant hands it, in the order to set: the client,
// kind, title, dates, file number and legal status; `kerelem` reads the application's column.
QList<Beiras> SzocKerelembol(const std::function<QVariant(const QString &mezo)> &kerelem);
// The application's per-capita income, set after its kind, unless that kind computes its own.
QList<Beiras> SzocKerelemJovedelme(const QVariant &jovSzamolas, const QVariant &egyFoJov);
// The chosen tender's client and per-capita income.
QList<Beiras> SzocPalyazatbol(const QVariant &ugyfel, const QVariant &egyFoJov);
// "Megszüntetés/megszűnés": the end (today unless it has one), the decision's day today, its
// number the granting decision's; the terminated mark comes last.
QList<Beiras> SzocMegszuntetes(const QDate &ma, const QVariant &vege, const QVariant &felvUgyiratszam);
// "Visszavonás": the terminating decision's number, reason, income and currency cleared, the
// mark last.
QList<Beiras> SzocVisszavonas();

} // namespace TamFelvReakcio
