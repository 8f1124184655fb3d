/*
 * Keeps, for each login name, the number of failures in a row and the time of the last one, and
 * works out from these how long the name must wait. Nothing is scheduled: the remaining time is
 * computed anew at every question.
 */
#include "common/model/administration/LoginThrottle.h"

#include <QElapsedTimer>

LoginThrottle &LoginThrottle::instance()
{
    static LoginThrottle throttle;
    return throttle;
}

void LoginThrottle::setClock(Clock clock)
{
    m_clock = std::move(clock);
}

void LoginThrottle::reset()
{
    m_entries.clear();
}

qint64 LoginThrottle::now() const
{
    if (m_clock)
        return m_clock();
    static QElapsedTimer timer;
    if (!timer.isValid())
        timer.start();
    return timer.elapsed();
}

int LoginThrottle::delaySecondsAfter(int failures)
{
    if (failures < FreeAttempts)
        return 0;
    qint64 delay = FirstDelaySeconds;
    // Three failures give 5 seconds, four 10, five 20, and nine would give 320 but are cut to 300.
    // The loop stops at the maximum, so a large count cannot overflow.
    for (int n = FreeAttempts; n < failures && delay < MaxDelaySeconds; ++n)
        delay *= 2;
    return int(qMin<qint64>(delay, MaxDelaySeconds));
}

int LoginThrottle::remainingSeconds(const QString &name) const
{
    const auto it = m_entries.constFind(key(name));
    if (it == m_entries.constEnd())
        return 0;
    const qint64 pauseMs = qint64(delaySecondsAfter(it->failures)) * 1000;
    const qint64 left = it->lastFailure + pauseMs - now();
    // One millisecond left still gives 1 second, so 0 means the pause is really over.
    return left > 0 ? int((left + 999) / 1000) : 0;
}

void LoginThrottle::recordFailure(const QString &name)
{
    Entry &entry = m_entries[key(name)];
    ++entry.failures;
    entry.lastFailure = now();
}

void LoginThrottle::recordSuccess(const QString &name)
{
    m_entries.remove(key(name));
}

int LoginThrottle::failures(const QString &name) const
{
    return m_entries.value(key(name)).failures;
}
