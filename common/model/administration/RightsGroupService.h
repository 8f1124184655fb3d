#pragma once
// Rights groups and their grants apart from any window: the program types a group may cover
// (AdmTipus), the rights of a program (AdmJog), a group's grants (AdmJogCsop) and their
// writing, the next free right number of a program type. Statements raise DatasetError.

#include <QList>
#include <QSet>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <functional>

class RightsGroupService {
public:
    struct ProgramType {
        int tipusID = 0;
        int modul = 0;
        QString prgName;
    };
    struct Right {
        int jogID = 0;
        QString name;
        bool visible = true;
    };
    enum class ProgramOrder { ByName, ByType };

    explicit RightsGroupService(QSqlDatabase db);

    // The visible program types, in Hungarian order of their names or by number.
    QList<ProgramType> programTypes(ProgramOrder order) const;
    // The rights of modul (every bit of it), the hidden ones too when withHidden, in Hungarian
    // order.
    QList<Right> rights(int modul, bool withHidden) const;
    // The rights groupID holds in program type appType.
    QSet<int> grants(int appType, const QVariant &groupID) const;

    // Replaces groupID's grants in appType: the grants of visible rights and of the hidden
    // rights listed go, then one row per ticked right, in the given order. Runs in the
    // caller's transaction.
    void writeGrants(const QVariant &groupID, int appType, const QList<int> &listedHidden,
                     const QList<int> &ticked) const;
    // Removes groupID's grants of visible rights in appType (before the group goes).
    void deleteVisibleGrants(const QVariant &groupID, int appType) const;

    // The number a new right of program type nType gets: one above the highest of the type,
    // at least the start of the type's range.
    int nextRightID(int nType) const;

    // Runs work in a transaction of its own unless one is open (then inside it); a failure
    // rolls the own transaction back and is raised again.
    void runInTransaction(const std::function<void()> &work) const;

private:
    QSqlDatabase m_db;
};
