#pragma once
// TVFizDataModul: the data module of the repayment windows, one per obligations window (which
// creates and frees it) and handed to the new-obligation dialog. Every dataset runs on the
// connection the window names; the module opens none of them itself.

#include <QObject>
#include <QString>

class Dataset;
class DataSource;

class TVFizDataModul : public QObject {
    Q_OBJECT
public:
    explicit TVFizDataModul(const QString &connectionName, QObject *parent = nullptr);

    // The stored procedure that stores a new obligation (the new-obligation dialog calls it).
    static inline const QString SP_Ment = QStringLiteral("Pugy_Egyeb_Visszafizetendo");

    // Active clients: UgyfelID, UgyfelNev, SzulIdo, AnyjaNeve and Cim (postcode, settlement,
    // street and house number of the primary address joined with blanks), by name and birth date.
    Dataset *Q_ugyfel = nullptr;
    DataSource *DS_ugyfel = nullptr;
    // The welfare grants (module 14) with their client, by client name, then newest first;
    // Kelte is the issue date, Jogeros the date of finality, either the start of payment when empty.
    Dataset *qTamogatasok = nullptr;
    DataSource *dTamogatasok = nullptr;
    // The new-obligation dialog's one-row field table (the dialog gives its statement).
    Dataset *TBMezok = nullptr;
    DataSource *DSMezok = nullptr;
    // The value lists (Kod, Megnevezes), headed by a row with null key and empty text.
    Dataset *qMeltanyossag = nullptr;
    DataSource *dsMeltanyossag = nullptr;
    Dataset *qRendszeresseg = nullptr;
    DataSource *dsRendszeresseg = nullptr;
    // The goods in kind and the units of quantity (ID, NEV).
    Dataset *qDologiJavak = nullptr;
    DataSource *dsDologiJavak = nullptr;
    Dataset *qME = nullptr;
    DataSource *dsME = nullptr;
    // The latest debt-settlement row of the grant given in :ID, with Fizetendo = debt minus
    // own share (a null counting as 0).
    Dataset *QGETAdosR = nullptr;
    // The income copy statement of the new-obligation dialog (the dialog gives its statement).
    Dataset *QJovAtemel = nullptr;
    // A scratch query.
    Dataset *qTemp = nullptr;

private:
    Dataset *dataset(const QString &name, DataSource **source = nullptr, const QString &sourceName = QString());

    QString m_connectionName;
};
