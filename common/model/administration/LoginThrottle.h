#pragma once
// The growing delay after failed logins for one name. The first FreeAttempts failures in a
// row cost nothing; from then on the name may try again only when a pause has passed since
// its last failure: 5 seconds after the third failure, doubling with each further failure, at
// most 5 minutes. A successful login clears the name. Nothing blocks: an attempt made during
// the pause is refused at once, and the caller tells how many seconds are left.
//
// The record is kept in the running program (per workstation and process); names are compared
// without regard to case. The clock is injectable so tests need not wait.

#include <QHash>
#include <QString>
#include <functional>

class LoginThrottle {
public:
    static constexpr int FreeAttempts = 3;
    static constexpr int FirstDelaySeconds = 5;
    static constexpr int MaxDelaySeconds = 300;

    // Milliseconds of a steady clock.
    using Clock = std::function<qint64()>;

    // The one record of the program.
    static LoginThrottle &instance();

    // Replaces the clock (none: the steady clock of the process).
    void setClock(Clock clock);
    // Forgets every failure.
    void reset();

    // Seconds name must still wait before it may try again (rounded up); 0 when it may.
    int remainingSeconds(const QString &name) const;
    void recordFailure(const QString &name);
    void recordSuccess(const QString &name);
    // Failures in a row recorded for name.
    int failures(const QString &name) const;

    // The pause after that many failures in a row (0 while they are free).
    static int delaySecondsAfter(int failures);

private:
    struct Entry {
        int failures = 0;
        qint64 lastFailure = 0;
    };
    qint64 now() const;
    static QString key(const QString &name) { return name.trimmed().toCaseFolded(); }

    QHash<QString, Entry> m_entries;
    Clock m_clock;
};
