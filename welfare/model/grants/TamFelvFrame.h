#pragma once
// TamFelvFrame: what the grant window asks of a frame on one of its pages (prescriptions, payment
// items, split, review, environment study, supplement, contract, add-on fields, voluntary work,
// other benefits). The window opens every registered frame at its creation, reloads the frame of
// the active page on every move to another grant and on a page change while browsing, lets each
// frame store its rows inside the transaction of a grant's save, and closes them when it goes.

#include <QList>
#include <QMetaObject>
#include <QVariant>

class Dataset;

class TamFelvFrame {
public:
    virtual ~TamFelvFrame() = default;
    // At the window's creation: the user and the window's grant list.
    virtual void Open(int user, Dataset *master) = 0;
    // The current grant changed (or its page became active): show its rows.
    virtual void Reload() = 0;
    // Inside the save's transaction, after the grant row was written with its key.
    virtual void Store(const QVariant &felvetelID) { Q_UNUSED(felvetelID); }
    // The window closes.
    virtual void Close() = 0;

    // A failed save returns the grant row to its insert or edit: while the list is read again
    // and the row re-entered, the frames following that list keep their rows as typed.
    static bool Megtartva(const Dataset *master) { return master && s_megtartott == master; }
    static void Megtart(const Dataset *master) { s_megtartott = master; }

protected:
    // A field of the grant list's current row; null without one (a row being inserted counts)
    // or without the field.
    static QVariant MesterMezo(Dataset *master, const char *name);
    // The connections to the previous grant list cut.
    static void Lekapcsol(QList<QMetaObject::Connection> &kapcsolatok);

private:
    inline static const Dataset *s_megtartott = nullptr;
};
