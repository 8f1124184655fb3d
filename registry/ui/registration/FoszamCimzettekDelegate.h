#pragma once
// CimzettekDelegate: the recipients grid of the registration window: officer rows red, unit rows
// blue (a selected cell in that colour with its text in the colour standing out against navy),
// the kind's picture in the position column, and the hints of the kind and of a party's address.

#include "platform/data/Dataset.h"
#include "registry/model/registration/CimzettekService.h"

#include <QStyledItemDelegate>

class DBGrid;

// A key of the recipients list's row (0 for none) and the row's kind.
inline qint64 cimzettMezo(const Dataset *ds, const char *mezo, int row)
{
    const Field *f = ds && ds->isActive() ? ds->findField(QString::fromLatin1(mezo)) : nullptr;
    const QVariant v = f ? f->valueAt(row) : QVariant();
    return v.isNull() || !v.isValid() ? 0 : v.toLongLong();
}

inline CimzettFajta cimzettSorFajta(const Dataset *ds, int row)
{
    if (cimzettMezo(ds, "IKPJogiSzemelyID", row) > 0)
        return CimzettFajta::JogiSzemely;
    if (cimzettMezo(ds, "IKPUgyfelID", row) > 0)
        return CimzettFajta::Ugyfel;
    if (cimzettMezo(ds, "IktPeloadoID", row) > 0)
        return CimzettFajta::Eloado;
    if (cimzettMezo(ds, "IKPSzervezetiID", row) > 0)
        return CimzettFajta::Szervezet;
    return CimzettFajta::Nincs;
}

// The grid's columns with their captions on the recipients list; the list's other columns hidden.
void cimzettekOszlopai(Dataset &lista);

class CimzettekDelegate : public QStyledItemDelegate {
public:
    explicit CimzettekDelegate(DBGrid *grid);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;

private:
    const Dataset *dataset() const;
    QString oszlop(const QModelIndex &index) const;
    bool sorszamOszlop(const QModelIndex &index) const;

    DBGrid *m_grid;
};
