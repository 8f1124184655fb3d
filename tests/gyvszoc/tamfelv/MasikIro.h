#pragma once
// Another workstation writing while a grant window shows a box: a connection of its own that
// waits for no lock writes a client's row and the grant's own at each box. It keeps the texts
// shown, how many boxes showed while the window's connection held a transaction (SQLite; a
// PostgreSQL connection reads as busy while a list fetches) and the writes refused; each box
// is answered by valasz (by its text).

#include "platform/core/MessageBox.h"
#include "platform/data/ConnectionString.h"
#include "platform/data/Dialect.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>

class MasikIro {
public:
    MasikIro(const QString &kapcsolat, const QSqlDatabase &ablak, int ugyfel, int felvetel,
             std::function<int(const QString &)> valasz = {})
        : m_ablak(ablak)
    {
        QString hiba;
        EXPECT_TRUE(ConnectionString::parse(kapcsolat).open(QString::fromLatin1(Nev), &hiba)) << hiba.toStdString();
        QSqlDatabase c = iro();
        EXPECT_TRUE(Dialect::of(c).setLockTimeout(c, 0));
        m_elozo = setMessageBoxHandler([this, ugyfel, felvetel, valasz](const MessageBoxRequest &r) {
            szovegek << r.text;
            const Dialect &d = Dialect::of(m_ablak);
            if (d.isSQLite() && d.inTransaction(m_ablak))
                ++nyitott;
            QSqlQuery q(iro());
            for (const QString &sql : {QStringLiteral("UPDATE SzeUgyfel SET AnyjaNeve = '%1' WHERE UgyfelID = %2")
                                           .arg(szovegek.size())
                                           .arg(ugyfel),
                                       QStringLiteral("UPDATE EllFelvetel SET Megjegyzes = Megjegyzes WHERE FelvetelID = %1")
                                           .arg(felvetel)})
                if (!q.exec(sql))
                    irasHibak << q.lastError().text();
            return valasz ? valasz(r.text) : IDYES;
        });
    }
    ~MasikIro()
    {
        setMessageBoxHandler(m_elozo);
        iro().close();
        QSqlDatabase::removeDatabase(QString::fromLatin1(Nev));
    }
    MasikIro(const MasikIro &) = delete;
    MasikIro &operator=(const MasikIro &) = delete;

    QStringList szovegek, irasHibak;
    int nyitott = 0;

private:
    static constexpr const char *Nev = "tamogatas_masik_iro";
    static QSqlDatabase iro() { return QSqlDatabase::database(QString::fromLatin1(Nev), false); }
    QSqlDatabase m_ablak;
    MessageBoxHandler m_elozo;
};
