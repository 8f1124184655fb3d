#pragma once
// The office's own postal data (IkTIntezmeny, one row) apart from its window: the list, the
// values a new row starts with and what the key filters let through.

#include <QChar>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

namespace IntezmenyPostaiAdatok {

inline const QString HivatalCim = QStringLiteral("Hivatal adatai");
inline const QString IntezmenyCim = QStringLiteral("Intézmény adatai");
inline constexpr int Jog = 18065;

QString listSql();

// The general office row (intezmeny, tipus 1): what a new row of postal data takes from it.
struct AltalanosAdatok {
    bool van = false;
    QVariant telefon, fax, email, webcim, adoszam, szamlaszam;
};
AltalanosAdatok altalanosAdatok(const QSqlDatabase &db);

// The office as the sender printed on slips and return receipts: its name, then postal code and
// town, then street. Empty texts while the table has no row.
struct Felado {
    QString nev, cim1, cim2;
};
Felado felado(const QSqlDatabase &db);

// The counters, the agreement number and the treasury id take digits; the postal id also "A"
// and "F".
bool szamjegy(QChar c);
bool postaiAzonositoJel(QChar c);

} // namespace IntezmenyPostaiAdatok
