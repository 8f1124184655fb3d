#include "welfare/ui/lists/ListaAblak.h"

#include "common/model/base/DataModule.h"
#include "common/ui/lists/BaseZimra.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>

SorSzinRacsDelegate::SorSzinRacsDelegate(DBGrid *grid, TfrmBaseZimra *form, SzinFv szin)
    : ZimraGridDelegate(grid, form, false),
      m_grid(grid),
      m_szin(std::move(szin))
{
}

void SorSzinRacsDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    Dataset *ds = m_grid->dataSource() ? m_grid->dataSource()->dataset() : nullptr;
    if (ds && ds->state() == DatasetState::Browse) {
        const Mezo mezo = [&](const char *name) {
            const Field *f = ds->findField(QString::fromLatin1(name));
            return f ? f->valueAt(index.row()) : QVariant();
        };
        const RacsSorSzin szin = m_szin(mezo, opt);
        if (opt.state & QStyle::State_Selected) {
            opt.palette.setColor(QPalette::Highlight, szin.szoveg);
            opt.palette.setColor(QPalette::HighlightedText, QColor(Qt::white));
        } else {
            opt.palette.setColor(QPalette::Text, szin.szoveg);
            if (szin.hatter.isValid())
                opt.backgroundBrush = szin.hatter;
        }
    }
    QStyle *style = opt.widget ? opt.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
}

Dataset *OldalLista(QObject *parent, const char *name, const QString &sql)
{
    auto *ds = new Dataset(parent);
    ds->setObjectName(QString::fromLatin1(name));
    ds->setConnectionName(TDataModule1::adbOmniraName);
    ds->setSql(sql);
    return ds;
}

Dataset *FixOldalLista(QObject *parent, const char *name, FieldKind kulcs, const QList<QPair<QVariant, QString>> &sorok)
{
    auto *ds = new Dataset(parent);
    ds->setObjectName(QString::fromLatin1(name));
    ds->addField(QStringLiteral("ID"), kulcs, kulcs == FieldKind::String ? 1 : 0);
    ds->addField(QStringLiteral("Nev"), FieldKind::String, 60);
    ds->createDataSet();
    for (const auto &[id, nev] : sorok)
        TDataModule1::InsClientDataSet(*ds, {id, nev});
    return ds;
}

Field &ListaMezo(Dataset &ds, const char *mezo, FieldKind fajta, const char *felirat, const char *eredet, int meret)
{
    Field &f = ds.addField(QString::fromLatin1(mezo), fajta, meret);
    f.setDisplayLabel(QString::fromUtf8(felirat));
    if (eredet)
        f.setOrigin(QString::fromLatin1(eredet));
    return f;
}

TPrintFieldList NyomtatottOszlopok(const TfrmBaseZimra &form, const std::function<int(int n, int szelesseg)> &szelesseg)
{
    TPrintFieldList mezok;
    int n = 0;
    for (int c = 0; c < form.dbgMaster->model()->columnCount(); ++c) {
        if (form.dbgMaster->isColumnHidden(c))
            continue;
        Field *f = form.MasterColumnField(c);
        if (!f)
            continue;
        mezok.append({f->fieldName(), szelesseg(n, form.dbgMaster->columnWidth(c))});
        ++n;
    }
    return mezok;
}
