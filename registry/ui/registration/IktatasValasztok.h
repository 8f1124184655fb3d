#pragma once
// The "..." pickers of the registration window's coded fields: one row per picker with its
// action, field, picker window and code table, where it starts, the list behind the field's
// combo and the follow-up the window runs after the field was set. The window drives them the
// same way: only while the field's record is edited (otherwise silently nothing), Cancel changes
// nothing, OK re-reads the list and then sets the field.

#include <QKeySequence>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <functional>

class Dialect;
class QObject;

enum class IktValasztoFajta {
    KodTabla, // the plain code-table editor
    ExpKodTabla, // the code tables kept with codes
    Dolgozo, // officers (type 1)
    Ugytipus,
    UgyiratHelye,
    Elintezesiido,
    Irattarijel, // archive items of a year
    UgyfelIkt, // the registry's clients
    JogiSzemely, // legal persons
};

enum class IktValasztoUtana {
    Nincs,
    Ugytipus, // the case type's archive item into an empty item, and the case type's reactions
    IrattariJel, // the archive item's reactions
    Hatarido, // the handling deadline recomputed
};

struct IktValaszto {
    const char *akcio; // the action's object name
    const char *mezo; // the field it sets
    bool irat; // a field of the document (else of the case)
    IktValasztoFajta fajta;
    const char *tabla; // the code table of KodTabla and ExpKodTabla
    bool aktualis; // starts on the field's value (else on nothing)
    const char *combo; // the field's combo on the form, if it has one
    const char *lista; // the list behind the combo (a dataset of the window), if any
    IktValasztoUtana utana = IktValasztoUtana::Nincs;
    QKeySequence billentyu = {};
    bool evNyitottKell = false; // off while the year and book take no registrations
    bool megsemUtanIs = false; // the list is re-read after Cancel too
    bool ujraolvas = true; // the list is re-read after OK
};

// Every picker of the window, cases first.
const QList<IktValaszto> &iktValasztok();
const IktValaszto *iktValaszto(const QString &akcio);

// The statement of the list behind a code-table picker's combo: the plain tables every row by
// name; the tables kept with codes their active rows with "Kod | Megnevezes" as kodmegnevezes.
QString iktValasztoListaSql(const Dialect &d, const IktValaszto &v);

// Shows the picker modally on id (its start); 1 on OK with id the chosen row. ev: the window's
// year (the archive items). Tests replace IktValasztoMegjelenites.
int iktValasztoFuttat(QObject *owner, int userID, const IktValaszto &v, QVariant &id, int ev);
inline std::function<int(QObject *owner, int userID, const IktValaszto &v, QVariant &id, int ev)>
    IktValasztoMegjelenites;

// The archive item of a case type (IktIratariID); 0 when it has none.
qint64 iktUgytipusTetel(const QSqlDatabase &db, const QVariant &ugytipus);

// The party of a new case and of a collective document: the client and the legal-person
// pickers modally on id (helyette, a test's replacement, when set); IDOK with id the chosen row.
class Dataset;
class QWidget;
using IktPartnerValaszto = std::function<int(QWidget *owner, int user, QVariant &value)>;
int iktUgyfelValasztas(QWidget *owner, int user, QVariant &id, const IktPartnerValaszto &helyette);
int iktJogiSzemelyValasztas(QWidget *owner, int user, QVariant &id, const IktPartnerValaszto &helyette);
// The party list behind the party combo stood on kozos (its column kulcs): read anew for a legal
// person, whose name the picker may have changed, and for a party it lacks.
void iktPartnerListaRaall(Dataset *lista, const QString &kulcs, qint64 kozos);
// The picker's "..." button (btn_ and nev) right of the combo in the combo's grid; none when the
// combo does not stand in a grid.
class QAction;
void iktValasztoGomb(QWidget *combo, QAction *a, const QString &nev);
