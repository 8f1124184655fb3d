#pragma once
// The party of a new case and of a collective document, both edited the same way under their
// own column names: a picked client or legal person, the common id of the party list and the
// subject with the party's macros; what an incoming post item fills of them.

#include "registry/model/registration/FoszamRogzites.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <utility>

struct UgyPartnerOszlopok {
    QString ugyfel, jogiSzemely, kozos, targy;
    QVariant nincs; // the value of the party column not chosen
};

// The case's party columns; the party not chosen is 0.
inline const UgyPartnerOszlopok UgyPartnerFoszam{QStringLiteral("IFUgyfelID"), QStringLiteral("IFJogiSzemelyID"),
                                                 QStringLiteral("kozosID"), QStringLiteral("IFTargy"), 0};

using UgyPartnerErtekek = QList<std::pair<QString, QVariant>>;

// The party list's common id: a legal person negative, a client positive, the unknown client 0.
qint64 ugyPartnerKozosID(qint64 ugyfel, qint64 jogiSzemely);

// The columns a picked party sets, in their order: the client (a negative one is the unknown
// client), the legal person, the common id, and the subject with the party's macros.
UgyPartnerErtekek ugyPartnerValasztva(const QSqlDatabase &db, const UgyPartnerOszlopok &o, qint64 ugyfel,
                                      qint64 jogiSzemely, const QString &targy);

// The columns a post item sets: its description as the subject and the party it names.
UgyPartnerErtekek ugyPartnerPostabol(const UgyPartnerOszlopok &o, const FoszamPosta &p);
