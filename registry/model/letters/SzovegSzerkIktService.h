#pragma once
// The merge variables of the registry's templates: for a template kind and its key, the
// registry's statements run and their columns go into the word processor's variable file as
// "&" + column name + "=" + value, single values into MASTER and lists into numbered detail
// blocks (common/model/output/IniCreate.h). Column names are quoted aliases: their case is
// the variable's. Every key and every condition value is bound.
//
// Kinds: 1 letter of a sub-number (adds to the caller's file), 2 data sheet, 3 case officer
// sheet, 4 year closing, 5 envelope, 15 officer's work log, 16 disposal record, 17
// archive-transfer record, 18 item-level register, 20 piece-level register, 21 lending slip,
// 22 lending log, 23 arrival-book extract.

#include "common/model/base/ProgramIdentity.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

namespace SzovegSzerkIkt {

// A condition of a list statement: SQL text over the views the statement reads, its values
// by name (":name" in the text) and the ordering apart (empty: none).
struct Feltetel {
    QString where;
    QList<QPair<QString, QVariant>> ertekek;
    QString rendezes;
};

struct Kerdes {
    int tipus = 0;
    QString valaszto; // the selector letter(s) of the kind
    QString kulcs; // the record's id, the closed year or the arrival book's id
    int eloadoId = 0; // kind 15: the listing's officer (0: none)
    Feltetel feltetel; // kinds 15 and 23
    OfficeEntry office;
    QDate ma;
    QStringList szolgaltato; // TVRK_NEVE ... TVRK_WEB, in that order
    QString modulInfo;
    // A statement that failed: the engine's text + "SQl:" + the statement.
    std::function<void(const QString &)> hiba;
    // The progress (0..100) and its text.
    std::function<void(int, const QString &)> lepes;
    // When set, receives every statement run with its values, in order.
    QList<QPair<QString, QList<QPair<QString, QVariant>>>> *naplo = nullptr;
};

// The names of the service provider's lines, in order; also the names of their settings.
const QStringList &SzolgaltatoNevek();

// "2026. március 2."; empty for an invalid date.
QString DateToLongHungarian(const QDate &date);

// Sets "&" + name to value in list (" " when value is empty), replacing a line of that name.
int SetWPFieldValue(QStringList &list, const QString &name, const QString &value);

// Runs the kind on the connection and writes the variable file. True when the run completed
// (a failing statement goes to hiba and the run goes on); false for an unknown kind or when
// the file could not be written.
bool Ir(const QString &connectionName, const Kerdes &kerdes);

} // namespace SzovegSzerkIkt
