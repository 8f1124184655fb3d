#pragma once
// The frames of the current payment item, read only: its split rows (TFrameLevonasok, the
// "Bontás" pages) and its supplements (Tframekiegeszitesek, the "Kiegészítés" pages). A frame
// follows the item of the owner's list bound with SetDataSource, or is opened on an item with
// OpenFor. A statement that fails is written to the error log with its SQL and shown; the frame
// stays closed.

#include "common/ui/lists/SelectFrame.h"

#include <QVariant>

class TframePugyTetel : public TframeSelect {
    Q_OBJECT
public:
    explicit TframePugyTetel(QWidget *parent = nullptr);

    // On the shared connection, on the item the bound list stands on (none: no rows).
    void Open(int nUserID) override;
    // The owner's list (its field PugyID): once open, the frame follows its current item.
    void SetDataSource(DataSource *owner);
    // Closes the frame and opens it on the item; false when the statement failed.
    bool OpenFor(const QVariant &pugyID);
    QVariant PugyID() const;

protected:
    virtual QString Sql() const = 0;
    bool openSql(const QString &sql) override;

private:
    void ownerMoved();
    QVariant ownerItem() const;

    DataSource *m_owner = nullptr;
    bool m_opened = false;
};

// The split rows: "Összeg felvételére jogosult", "Jogcím", "Összeg", "Pénznem".
class TFrameLevonasok : public TframePugyTetel {
    Q_OBJECT
public:
    explicit TFrameLevonasok(QWidget *parent = nullptr);

protected:
    QString Sql() const override;
};

// The supplements: "Kiegészítés összege pénzben" and the currency; the due date is hidden.
class Tframekiegeszitesek : public TframePugyTetel {
    Q_OBJECT
public:
    explicit Tframekiegeszitesek(QWidget *parent = nullptr);

protected:
    QString Sql() const override;
};

// The owners call it when their list moves to another item while browsing.
void OpenKiegeszitesek(Tframekiegeszitesek *frame, const QVariant &pugyID);
