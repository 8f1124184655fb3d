#pragma once
// FoszamSzinDelegate: the registration window's list rows coloured by their colour field
// (location of the case, state of the document); a selected cell takes the colour as its
// background and the inverse as its text; the hint of the case list's party column tells the
// party, its birth date and address.

#include "registry/ui/lists/IktToggleColumns.h"

class DBGrid;

class FoszamSzinDelegate : public IktToggleDelegate {
public:
    FoszamSzinDelegate(DBGrid *grid, TfrmBaseZimra *form, bool master, QString colorField);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;

private:
    DBGrid *m_grid;
    bool m_master;
    QString m_colorField;
};
