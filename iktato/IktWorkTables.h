#pragma once
// The registry's "#" work tables: connection-private temporary tables named after the original
// ("#Iktkapjaktmp" becomes temp_Iktkapjaktmp_<n>, n unique within the process), made by the
// windows that hold them and dropped when the object goes (or with the connection).

#include <QSqlDatabase>
#include <QString>
#include <memory>

class IktTempTable {
public:
    // Creates the table; raises DatasetError when the engine refuses.
    IktTempTable(QSqlDatabase db, const QString &hashName, const QString &columnsDdl);
    ~IktTempTable();
    IktTempTable(const IktTempTable &) = delete;
    IktTempTable &operator=(const IktTempTable &) = delete;

    const QString &name() const { return m_name; }
    // Drops the rows and makes the table anew, so its identity starts at 1 again.
    void recreate();

private:
    QSqlDatabase m_db;
    QString m_name;
    QString m_columns;
};

// Recipients being edited in the registration window (the sub-number's "Címzettek" page).
std::unique_ptr<IktTempTable> CreateIktkapjaktmp(QSqlDatabase db);
// The group registration wizard: chosen parties, chosen cases, the imported client list.
std::unique_ptr<IktTempTable> CreateIktcsopalszam(QSqlDatabase db);
std::unique_ptr<IktTempTable> CreateIktcsopfoszam(QSqlDatabase db);
std::unique_ptr<IktTempTable> CreateIRIMPORTUGYFELEK(QSqlDatabase db);
// Committee members of a disposal book and of an archive-transfer book.
std::unique_ptr<IktTempTable> CreateIktselejtagok(QSqlDatabase db);
std::unique_ptr<IktTempTable> CreateIktLeveltarozoktagok(QSqlDatabase db);
