#pragma once
// Pieces shared by the welfare list windows: a grid that colours its rows by their record, the
// side lists the windows read their choosers from, their fields and their printed columns.

#include "common/ui/lists/ListPane.h"
#include "common/ui/output/PrintDS.h"

#include <QColor>
#include <QList>
#include <QPair>
#include <QVariant>

#include <functional>

// The colours of a grid row: text and background (invalid background: the grid's own).
struct RacsSorSzin {
    QColor szoveg;
    QColor hatter;
};

// Rows coloured by the record they show, while the list is browsed: the selected cell takes the
// text colour as its background with white text. The colour function reads a field of the row
// through `mezo` and may change the cell's options further (a struck-out font).
class SorSzinRacsDelegate : public ZimraGridDelegate {
public:
    using Mezo = std::function<QVariant(const char *name)>;
    using SzinFv = std::function<RacsSorSzin(const Mezo &mezo, QStyleOptionViewItem &opt)>;

    SorSzinRacsDelegate(DBGrid *grid, TfrmBaseZimra *form, SzinFv szin);
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    DBGrid *m_grid;
    SzinFv m_szin;
};

// A side list read by a statement on the main connection (opened by its window).
Dataset *OldalLista(QObject *parent, const char *name, const QString &sql);
// A fixed list of ID (of the kind) and Nev rows.
Dataset *FixOldalLista(QObject *parent, const char *name, FieldKind kulcs,
                       const QList<QPair<QVariant, QString>> &sorok);

// Declares a field of a list with its caption (UTF-8) and, when given, its origin in the statement.
Field &ListaMezo(Dataset &ds, const char *mezo, FieldKind fajta, const char *felirat, const char *eredet,
                 int meret = 0);

// The visible columns of the window's grid that show a field, for printing the list: the width
// of the n-th printed column from its width in the grid.
TPrintFieldList NyomtatottOszlopok(const TfrmBaseZimra &form,
                                   const std::function<int(int n, int szelesseg)> &szelesseg);
