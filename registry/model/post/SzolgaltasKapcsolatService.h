#pragma once
// The post's service links apart from the windows: which special services (IktKuldesmodja) go
// with a mail kind (IktFajtaszolgaltatas), and which go with a service (Iktegyuteshasznalat).
// Masters and offered services are the active rows with a post code. A master's links are
// replaced inside the caller's transaction (the master's save), with bound values.

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

class SzolgaltasKapcsolatService {
public:
    // One link table: its master table, the table itself and the column of the master's ID.
    struct Kapcsolat {
        QString masterTabla;
        QString kapcsoloTabla;
        QString masterOszlop;
    };
    // Services per mail kind and services used together.
    static const Kapcsolat &Fajtaszolgaltatas();
    static const Kapcsolat &Egyuteshasznalat();

    // One offered service: its ID and its text "Megnevezes (Postakod) ".
    struct Szolgaltatas {
        qint64 id = 0;
        QString szoveg;
    };

    SzolgaltasKapcsolatService(QSqlDatabase db, const Kapcsolat &kapcsolat);

    // The master list: active rows with a post code.
    QString masterSql() const;
    // The active services with a post code, by name.
    QList<Szolgaltatas> szolgaltatasok() const;
    // The service IDs linked to the master row.
    QList<qint64> kapcsolt(const QVariant &masterID) const;
    // Replaces the master row's links by one row per ID, in the given order. Runs inside the
    // caller's transaction; raises DatasetError.
    void ment(const QVariant &masterID, const QList<qint64> &szolgaltatasIDk) const;

private:
    QSqlDatabase m_db;
    Kapcsolat m_k;
};
