#pragma once
// TstatisztikaszamolSzal: the statistics run's worker thread. It opens a connection of its own
// to the program's database (Qt connections belong to the thread that opened them; SQLite in WAL
// mode with a busy time-out, so the window's reads go on meanwhile), runs the statistics routine
// with the command time-out, and keeps its return code and texts: "Hiba: " and the exception's
// text when the routine raised (no code is read then), else "Hiba: " and a code other than 0.
// The finished flag is set last, in every case. It touches no window.

#include "registry/model/statistics/IktStatisztikaService.h"

#include <QMutex>
#include <QString>
#include <QStringList>
#include <QThread>
#include <atomic>

class TstatisztikaszamolSzal : public QThread {
    Q_OBJECT
public:
    // connectionString: the program's connection (password in the clear); parancsIdo in seconds.
    TstatisztikaszamolSzal(const QString &connectionString, const IktStatParameterek &p, int parancsIdo,
                           QObject *parent = nullptr);

    bool Kesz() const { return m_kesz.load(std::memory_order_acquire); }
    // Read only after Kesz(): the routine's code (0 also after an exception) and the kept texts.
    int Eredmeny() const;
    QStringList Szovegek() const;

protected:
    void run() override;

private:
    QString m_kapcsolat;
    IktStatParameterek m_p;
    int m_parancsIdo;
    mutable QMutex m_mutex;
    int m_eredmeny = 0;
    QStringList m_szovegek;
    std::atomic<bool> m_kesz{false};
};
