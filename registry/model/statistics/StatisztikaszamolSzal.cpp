#include "registry/model/statistics/StatisztikaszamolSzal.h"

#include "platform/data/ConnectionString.h"
#include "platform/data/Dataset.h"
#include "platform/data/StatementTimeout.h"

#include <QAtomicInteger>
#include <QSqlDatabase>
#include <exception>

namespace statisztikaszal {

// Each run's connection has a name of its own.
QString kapcsolatNev()
{
    static QAtomicInteger<qint64> szamlalo;
    return QStringLiteral("IktStatisztika_%1").arg(++szamlalo);
}

} // namespace statisztikaszal

TstatisztikaszamolSzal::TstatisztikaszamolSzal(const QString &connectionString, const IktStatParameterek &p,
                                               int parancsIdo, QObject *parent)
    : QThread(parent),
      m_kapcsolat(connectionString),
      m_p(p),
      m_parancsIdo(parancsIdo)
{
}

int TstatisztikaszamolSzal::Eredmeny() const
{
    QMutexLocker guard(&m_mutex);
    return m_eredmeny;
}

QStringList TstatisztikaszamolSzal::Szovegek() const
{
    QMutexLocker guard(&m_mutex);
    return m_szovegek;
}

void TstatisztikaszamolSzal::run()
{
    int eredmeny = 0;
    QStringList szovegek;
    const QString nev = statisztikaszal::kapcsolatNev();
    {
        QString hiba;
        // The busy time-out of SQLite is the connection's time-out: the window's reads and other
        // programs' writes wait for each other instead of failing.
        if (!ConnectionString::parse(m_kapcsolat).open(nev, &hiba, std::max(m_parancsIdo, 1))) {
            szovegek << IktStatSzoveg::Hiba + hiba;
        } else {
            QSqlDatabase db = QSqlDatabase::database(nev, false);
            try {
                StatementTimeoutScope ido(db, m_parancsIdo * 1000);
                eredmeny = GetIktStatRutin()(db, m_p);
                if (eredmeny != 0)
                    szovegek << IktStatSzoveg::Hiba + QString::number(eredmeny);
            } catch (const DatasetError &e) {
                // The routine's code is not read after an exception: there is none of this run.
                eredmeny = 0;
                szovegek << IktStatSzoveg::Hiba + e.message();
            } catch (const std::exception &e) {
                eredmeny = 0;
                szovegek << IktStatSzoveg::Hiba + QString::fromUtf8(e.what());
            } catch (...) {
                eredmeny = 0;
                szovegek << IktStatSzoveg::Hiba + QStringLiteral("ismeretlen hiba");
            }
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(nev);
    {
        QMutexLocker guard(&m_mutex);
        m_eredmeny = eredmeny;
        m_szovegek = szovegek;
    }
    m_kesz.store(true, std::memory_order_release);
}
