#pragma once
// Rules and SQL of the benefit-kind classification at first start (TfrmKonvert): the local
// kinds not yet classified (EllForma.ModulID = the program type, Konvertalt 0) and the central
// kinds not yet taken over (ModulID = minus the program type), the pairing aid, the merge of a
// local kind into a central one, the takeover of the central kinds left, the parameter
// "Besorolas" + type and the lock that lets one window per program type change data. Values
// are bound; each change runs in one transaction.

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

class Dialect;

// The right of "Ellátás besorolás" in both programs, a hidden tool that had none.
inline constexpr int JogEllatasBesorolas = 12092;

class KonvertService {
public:
    // The audit event of a merge.
    static constexpr int AuditEventType = 7;

    KonvertService(const QSqlDatabase &db, int programType);

    // The local list (qEredeti): the unclassified kinds of :MODUL by name with their number
    // of grants ("EllatasokSzama").
    static QStringList EredetiSql(const Dialect &d);
    // The central list (qCel): the kinds of :CELMODUL (minus the type) by name.
    static QStringList CelSql(const Dialect &d);
    // "Pénzben" for "P", "Természetben" for "T", the code itself otherwise.
    static QString FizetesText(const QString &fizetes);

    struct Kind {
        int id = 0;
        QString name;
        QString fizetes;
    };
    // The pairing aid: the central kind of the same name and payment mode, else the first of
    // the same name; 0 when none (the central list stays where it is).
    static int Parositas(const QString &name, const QString &fizetes, const QList<Kind> &central);

    // The name of the parameter that marks the end of the classification ("Besorolas14").
    QString ParamName() const;
    // The number of central kinds left.
    int CentralCount() const;

    // Merges the local kind into the central one in one transaction: the central kind's titles
    // become own titles (SajatJogcim 1); grants, applications, titles, user links and add-on
    // assignments of the local kind move to the central id; the row of the central id takes
    // the local kind's columns, except the name, payment mode, short name, suspendable and
    // active values, which stay the central kind's, and counts as classified; the local row
    // goes; an audit row (event 7, "EllForma / EllFormaID:<old> -> ÚjID:<new>") is written;
    // with no central kind left the parameter is set to 1. Raises DatasetError when either kind
    // is no longer in its list or a statement fails; nothing is changed then.
    void Egyesit(int localID, int centralID, int userID) const;
    // "Maradék felvétele": every central kind left becomes a classified kind of the program and
    // the parameter is set to 1, in one transaction; the number of kinds taken over.
    int MaradekFelvetele() const;

    // The lock of the program type's classification on this connection (another window or
    // workstation holding it: false); given back by Unlock or with the connection.
    bool TryLock() const;
    void Unlock() const;
    qint64 LockKey() const;

private:
    void setBesorolas() const;

    QSqlDatabase m_db;
    int m_programType;
};
