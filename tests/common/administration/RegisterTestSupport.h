#pragma once
// The fixture of the user, group and staff register tests: a connected data module, the first
// administrator, statement and key helpers.

#include "AdminTestSupport.h"

#include "common/administration/ElsoRendszergazda.h"
#include "common/base/lists/BaseZimra.h"
#include "platform/ui/DBGrid.h"

#include <QTest>

namespace admintest {

class RegisterTest : public AdminDbTest
{
protected:
    void SetUp() override
    {
        AdminDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        connectDataModule();
        m_admin = CreateFirstAdministrator(AdminName, AdminFullName, AdminPassword);
        ASSERT_GT(m_admin, 0);
    }

    void exec(const QString &sql, const QVariantList &binds = {})
    {
        QSqlQuery q(conn());
        ASSERT_TRUE(q.prepare(sql)) << q.lastError().text().toStdString();
        for (const QVariant &b : binds)
            q.addBindValue(b);
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString() << " " << sql.toStdString();
    }

    void grant(int group, int right, int programType = 14)
    {
        exec(QStringLiteral("INSERT INTO AdmJogCsop (CsoportID, JogID, TipusID) VALUES (?, ?, ?)"), {group, right, programType});
    }

    // A user of group 3 (Felhasználók), valid for a year.
    int addPlainUser(const QString &name)
    {
        return addUser(name, QStringLiteral("Jelszo-123"), name + QStringLiteral(" Teljes"),
                       QDateTime::currentDateTime().addYears(1));
    }

    template <class T>
    static FormPtr<T> openForm(T *w)
    {
        w->Show();
        QApplication::processEvents();
        return FormPtr<T>(w);
    }

    // As the idle update does before a key reaches an action.
    static void press(TfrmBase *w, QWidget *target, int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        w->UpdateActions();
        QTest::keyClick(target, Qt::Key(key), mods);
        w->UpdateActions();
    }

    // Types text as keys (letters beyond ASCII as text events).
    static void type(QWidget *w, const QString &text)
    {
        for (const QChar c : text) {
            if (c.unicode() < 128)
                QTest::keyClick(w, c.toLatin1());
            else
                QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }

    // Replaces the text of an edit by typing.
    static void retype(QWidget *w, const QString &text)
    {
        w->setFocus();
        QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(w, Qt::Key_Delete);
        type(w, text);
    }

    static QStringList texts(const ScriptedMessageBoxes &boxes)
    {
        QStringList out;
        for (const MessageBoxRequest &r : boxes.shown())
            out << r.text;
        return out;
    }

    // The values of a field over the whole list.
    static QStringList column(Dataset *ds, const QString &field)
    {
        QStringList out;
        const int row = ds->recNo();
        for (ds->first(); !ds->eof(); ds->next())
            out << ds->fieldByName(field)->asString();
        ds->moveTo(row);
        return out;
    }

    int m_admin = 0;
};

}  // namespace admintest
