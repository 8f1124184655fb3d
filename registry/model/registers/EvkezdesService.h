#pragma once
// The rules of year opening (TFrmEvkezdes) without widgets: the new year's defaults, the
// macros each mask offers, the archive item masks of the two kinds of registry, the duplicate
// year and the lock of a year's numbering once it has a registered case.

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace EvkezdesService {

// The duplicate year; the locked numbering of a year with cases.
extern const QString MarRogzitve;
extern const QString VanIktatottUgyirat;

// The archive item number mask of a local government's registry (Onkormanyzati ticked) and
// of an institution's.
extern const QString OnkormanyzatiIrattariMaszk;
extern const QString IrattariMaszk;

// A column and its value in a new year record.
struct Alapertek {
    const char *oszlop;
    QVariant ertek;
};
// The defaults of a new year record beside the year and the document-handling type.
QList<Alapertek> UjEvAlapertekek();

// The macros offered by the "..." of a mask column (the first is the whole default pattern);
// empty for a column without macros.
QStringList Makrok(const QString &oszlop);
// The mask's text with the macro inserted at the caret position (kept inside the text).
QString MakroBeszurasa(const QString &szoveg, int pozicio, const QString &makro);

// The document-handling type first in name order: its key and its registration number mask.
struct Iratkezeles {
    QVariant id;
    QVariant maszk;
};
std::optional<Iratkezeles> ElsoIratkezeles(const QSqlDatabase &db);
// The registration number mask of a document-handling type (null for an unknown one).
QVariant IratkezelesMaszk(const QSqlDatabase &db, const QVariant &id);

// Whether the year already has a year record.
bool VanEv(const QSqlDatabase &db, const QVariant &ev);
// Whether a case or collective of the year is registered: its numbering is then fixed.
bool VanUgyirat(const QSqlDatabase &db, const QVariant &ev);

} // namespace EvkezdesService
