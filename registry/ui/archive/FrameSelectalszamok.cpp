/*
 * Lists the sub-numbers of the main number in the given dataset's current row and paints them in
 * the colour their own row carries. OpenAlszamok fixes the key and starts the query, openSql binds
 * it and declares the columns, and the delegate set in the constructor reads the hidden colour
 * column while the grid paints.
 */
#include "registry/ui/archive/FrameSelectalszamok.h"

#include "common/model/lib/CommFunc.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/RowStyleDelegate.h"
#include "platform/ui/WindowHost.h"
#include "registry/model/archive/SelejtezesService.h"

TframeSelectalszamok::TframeSelectalszamok(QWidget *parent)
    : TframeSelect(parent)
{
    setObjectName(QStringLiteral("frameSelectalszamok"));
    // A row whose state has a colour: the selected cell on that background with a contrasting text,
    // other cells in that text colour.
    dbgSelGrid1->setItemDelegate(
        new RowStyleDelegate(dbgSelGrid1, [ds = qSelect](QStyleOptionViewItem *option, const QModelIndex &index) {
            // The field is looked up at each paint because openSql clears and re-creates the field
            // list, so a pointer kept from an earlier query would no longer fit.
            Field *f = ds->isActive() ? ds->findField(QStringLiteral("color")) : nullptr;
            // valueAt reads the painted row without moving the dataset's cursor. A missing field
            // or a value of 0 leaves the default look.
            const int szin = f ? f->valueAt(index.row()).toInt() : 0;
            if (szin == 0)
                return;
            if (option->state & QStyle::State_Selected) {
                option->backgroundBrush = colorFromTColor(szin);
                option->palette.setColor(QPalette::Highlight, colorFromTColor(szin));
                const QColor szoveg = colorFromTColor(InvertColor(szin, 0x800000));
                option->palette.setColor(QPalette::HighlightedText, szoveg);
                option->palette.setColor(QPalette::Text, szoveg);
            } else {
                option->palette.setColor(QPalette::Text, colorFromTColor(szin));
            }
        }));
}

void TframeSelectalszamok::OpenAlszamok(int nUserID, Dataset *ds)
{
    Field *f = ds && ds->isActive() && !ds->isEmpty() ? ds->findField(QStringLiteral("IktFoszamID")) : nullptr;
    // The key is stored before ReQuery because openSql binds it. Without a usable row or value it
    // is 0.
    m_foszamID = f && !f->isNull() ? f->value() : QVariant(0);
    TframeSelect::Open(nUserID);
    ReQuery(SelejtezesService::AlszamokSql());
    SetSortIndex(2);
    SetColumnsAutoSort(true);
}

bool TframeSelectalszamok::openSql(const QString &sql)
{
    qSelect->close();
    // Clearing first lets the same method serve repeated queries without declaring a column twice.
    qSelect->clearFields();
    qSelect->setParam(QStringLiteral("IktFoszamID"), m_foszamID);
    qSelect->addField(QStringLiteral("IAAlszam"), FieldKind::Integer).setDisplayLabel(QStringLiteral("Alszám"));
    qSelect->addField(QStringLiteral("IATargy"), FieldKind::String, 150)
        .setDisplayLabel(QStringLiteral("Tárgy"))
        .setDisplayWidth(200);
    qSelect->addField(QStringLiteral("IABeerkezesideje"), FieldKind::Date)
        .setDisplayLabel(QStringLiteral("Beérkezés"))
        .setDisplayWidth(80);
    qSelect->addField(QStringLiteral("IAElintezve"), FieldKind::Date)
        .setDisplayLabel(QStringLiteral("Elintézve"))
        .setDisplayWidth(60);
    qSelect->addField(QStringLiteral("Alszamallapotneve"), FieldKind::String, 50)
        .setDisplayLabel(QStringLiteral("Állapot"))
        .setDisplayWidth(80);
    // "color" has to stay in this list although it is hidden: the delegate finds it by name, and
    // without it the rows would lose their colours.
    for (const char *rejtett : {"IktAlszamID", "color", "ElintIdo", "HataridoOka", "UgyiratJellege", "Nev"})
        qSelect->addField(QString::fromLatin1(rejtett)).setVisible(false);
    return TframeSelect::openSql(sql);
}
