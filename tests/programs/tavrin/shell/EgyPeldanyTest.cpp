// One registry copy per log-on: the lock holder answers a later copy's call and comes forward;
// the lock passes on when its holder ends, and a dead holder's lock is taken over.

#include "registry/model/shell/EgyPeldany.h"

#include <QFile>
#include <QSysInfo>
#include <QLocalServer>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <memory>

TEST(EgyPeldanyTest, TheSecondCopyCallsTheFirstForwardAndTheLockPassesOnWhenItEnds)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    auto elso = std::make_unique<TavrinEgyPeldany>(dir.path());
    ASSERT_TRUE(elso->Elfoglal());
    EXPECT_TRUE(elso->Elfoglalva());
    EXPECT_TRUE(elso->SocketName().endsWith(QStringLiteral("-Iktatás")));
    QSignalSpy elohivas(elso.get(), &TavrinEgyPeldany::Elohivas);

    TavrinEgyPeldany masodik(dir.path());
    EXPECT_FALSE(masodik.Elfoglal());
    EXPECT_FALSE(masodik.Elfoglalva());
    EXPECT_TRUE(masodik.ElozotElohoz());
    EXPECT_EQ(elohivas.count(), 1);

    // Another log-on's folder is another guard.
    QTemporaryDir masik;
    TavrinEgyPeldany masikBejelentkezes(masik.path());
    EXPECT_TRUE(masikBejelentkezes.Elfoglal());

    elso.reset();
    EXPECT_FALSE(masodik.ElozotElohoz(1000));
    EXPECT_TRUE(masodik.Elfoglal());
}

TEST(EgyPeldanyTest, TheLockOfACopyThatDiedIsTakenOver)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TavrinEgyPeldany uj(dir.path());

    // The lock and socket file a killed copy left behind.
    QProcess halott;
    halott.start(QStringLiteral("true"), {});
    ASSERT_TRUE(halott.waitForStarted());
    const qint64 pid = halott.processId();
    ASSERT_TRUE(halott.waitForFinished());
    QFile lock(uj.LockFile());
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.write(QByteArray::number(pid) + "\ntavrin\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    lock.close();
    QFile socket(uj.SocketName());
    ASSERT_TRUE(socket.open(QIODevice::WriteOnly));
    socket.close();

    EXPECT_FALSE(uj.ElozotElohoz(1000));
    ASSERT_TRUE(uj.Elfoglal());
    TavrinEgyPeldany masodik(dir.path());
    EXPECT_FALSE(masodik.Elfoglal());
    EXPECT_TRUE(masodik.ElozotElohoz());
}
