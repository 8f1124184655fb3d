#pragma once
// The connection check apart from any window: a throwaway connection with a connection string
// of the suite (its own password unscrambled first, or the stored one when it has none), the
// catalogue read once. An SQLite
// file that does not exist is not created.

#include <QString>
#include <functional>

struct ConnectionCheck {
    bool connected = false;
    QString error; // the reason it failed; may be empty
};

ConnectionCheck CheckConnectionString(const QString &szConnection);

// The connection string with the value of its Password entry passed through fn; every other
// character stays as it is. Unchanged when the string has no Password entry.
QString mapConnectionPassword(const QString &szConnection, const std::function<QString(const QString &)> &fn);
