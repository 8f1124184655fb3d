#pragma once
// Rules and SQL of the user and benefit-kind links (EllFormaUserKapcs): the bulk links of the
// links window (TfrmEllformaUserKapcs), its duplicate check and isEllformaJog. Every statement
// binds its values; each change runs in one transaction.

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

class EllformaUserKapcsService {
public:
    explicit EllformaUserKapcsService(const QSqlDatabase &db);

    // The master list: the visible users.
    static QStringList UserListSql();
    // The detail list: the user's links (:UserID) whose kind belongs to program type :ModulId.
    static QStringList LinkListSql();
    // The kind chooser: the kinds of program type :ModulId by name; EllFormaValaszto shows each with
    // its payment mode and code, as kinds may share a name.
    static QString KindChooserSql();

    // "Mindet hozzá rendel": links the user to every kind of the program type not yet linked;
    // the number of links added.
    int AddAll(int userID, int programType) const;
    // "Mindent töröl": removes the user's links to the kinds of the program type (links to
    // other programs' kinds stay); the number of links removed.
    int DeleteAll(int userID, int programType) const;
    // Removes one link.
    int DeleteOne(int kapcsID) const;
    // Another link of the user to the kind (kapcsID: the link being changed, null for a new one).
    bool Exists(const QVariant &kapcsID, int userID, int ellformaID) const;

private:
    QSqlDatabase m_db;
};

// Whether the user is linked to the benefit kind.
bool isEllformaJog(const QSqlDatabase &db, int userID, int ellformaID);
