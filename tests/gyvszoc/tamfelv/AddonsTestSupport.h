#pragma once
// The add-on catalogue rows the add-on tests make: kinds, their assignment to a benefit kind, code
// values and a grant's stored value, on any fixture of the grants' tables.

#include <QString>
#include <QVariant>

template <class Base>
class AddonsRows : public Base {
protected:
    // A kind of add-on field of the control kind; its key.
    int torzs(const QString &nev, int control)
    {
        this->exec(QStringLiteral("INSERT INTO EllAddTorzs (TorzsNev, Control) VALUES (?, ?)"), {nev, control});
        return this->value(QStringLiteral("SELECT MAX(AddTorzsID) FROM EllAddTorzs")).toInt();
    }
    // The kind assigned to the benefit kind forma; the assignment's key.
    int mov(int forma, int torzsID)
    {
        this->exec(QStringLiteral("INSERT INTO EllAddonsMov (EllFormaID, AddTorzsID, Deleted) VALUES (?, ?, 0)"),
                   {forma, torzsID});
        return this->value(QStringLiteral("SELECT MAX(AddonsMovID) FROM EllAddonsMov")).toInt();
    }
    // An active code value of a list kind; its key.
    int tetel(int torzsID, const QString &nev)
    {
        this->exec(QStringLiteral("INSERT INTO EllAddTetel (Megnevezes, AddTorzsID, Aktiv) VALUES (?, ?, 1)"),
                   {nev, torzsID});
        return this->value(QStringLiteral("SELECT MAX(AddTetelID) FROM EllAddTetel")).toInt();
    }
    // The value column oszlop the grant stores for the assignment.
    QVariant mezo(int felvetelID, int movID, int oszlop)
    {
        return this->value(
            QStringLiteral("SELECT Field%1 FROM EllAddons WHERE FelvetelID = ? AND AddonsMovID = ?").arg(oszlop),
            {felvetelID, movID});
    }
};
