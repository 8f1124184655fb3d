#pragma once
// Which values and required flags a field's change sets in an application's row while it is
// edited: computed here from the row as it stands, applied by the window. What else the change
// refreshes (lists, labels, pages) is the window's.

#include <QList>
#include <QString>
#include <QVariant>
#include <functional>

namespace KerelemReakcio {

// A value to set.
struct Beiras {
    QString mezo;
    QVariant ertek;
    bool operator==(const Beiras &o) const { return mezo == o.mezo && ertek == o.ertek; }
};
// A field becoming required or not.
struct Kotelezo {
    QString mezo;
    bool kotelezo = false;
    bool operator==(const Kotelezo &o) const { return mezo == o.mezo && kotelezo == o.kotelezo; }
};
struct Valasz {
    QList<Beiras> beirasok;
    QList<Kotelezo> kotelezok;
};

// What the reactions read besides the changed field (each read only when needed).
struct Sor {
    // The row's current value of a field.
    std::function<QVariant(const QString &mezo)> ertek;
    // The applicant a client brings: its representative, else itself.
    std::function<QVariant(const QVariant &ugyfel)> kerelmezo;
    // The kind's income computation (JovSzamolas).
    std::function<int(const QVariant &ellForma)> jovSzamolas;
};

// The fields the state makes required: the file number in every state but F, the reason in N,
// the decision's number and date in N and M.
QList<Kotelezo> AllapotKotelezok(const QString &allapot);

// The reaction to a field's change: the beneficiary brings the applicant while no legal person
// applies; the state sets its required fields; the kind makes the income required or not.
// Empty for a field that sets nothing.
Valasz Reakcio(const QString &mezo, const QVariant &ertek, const Sor &sor);

} // namespace KerelemReakcio
