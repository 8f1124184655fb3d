#pragma once
// Another workstation that writes without taking the lock: on a connection of its own it runs
// one statement in a transaction and holds that open until the test's own transaction starts.

#include "platform/data/ConnectionString.h"
#include "platform/data/Dataset.h"
#include "platform/data/SqlRun.h"

#include <QSqlDatabase>

#include <functional>
#include <latch>
#include <thread>

namespace testwriter {

struct Errors {
    QString other; // the other connection's open or statement
    QString mine; // the test's own transaction
};

// otherSql runs on a new connection `name` to connectionString; once it has run, mine runs in a
// transaction on db. Returns the error messages of both (empty when none).
inline Errors whileAnotherHoldsItsInsert(const QString &connectionString, const QString &name, const QString &otherSql,
                                         const QSqlDatabase &db, const std::function<void()> &mine)
{
    Errors errors;
    std::latch inserted(1), starting(1);
    std::thread other([&] {
        {
            if (!ConnectionString::parse(connectionString).open(name, &errors.other)) {
                inserted.count_down();
                return;
            }
            QSqlDatabase own = QSqlDatabase::database(name, false);
            try {
                runInTransaction(own, [&] {
                    runStatement(own, otherSql);
                    inserted.count_down();
                    starting.wait();
                });
            } catch (const DatasetError &e) {
                errors.other = e.message();
            }
            own.close();
        }
        QSqlDatabase::removeDatabase(name);
    });
    inserted.wait();
    starting.count_down();
    try {
        runInTransaction(db, mine);
    } catch (const DatasetError &e) {
        errors.mine = e.message();
    }
    other.join();
    return errors;
}

} // namespace testwriter
