#pragma once
// The fixture of the register window tests (users, groups, staff, rights): a connected data
// module, the first administrator, statement, key and list helpers.

#include "AdminTestSupport.h"
#include "tests/support/TestLookup.h"

#include "common/ui/lists/BaseZimra.h"
#include "platform/ui/DBGrid.h"

#include <QTest>

namespace admintest {

class RegisterTest : public AdministratorDbTest {
protected:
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
};

} // namespace admintest
