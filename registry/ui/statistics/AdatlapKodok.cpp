/*
 * Ties the coded fields of a list dataset to their code lists, grid columns and page controls. The
 * constructor declares the lookup columns, Kot finds the page's boxes and labels by name, and Nyit
 * reads the code lists. Cimek works from what Kot recorded, so titles reach a page's labels only
 * once Kot has run. For a save, Valtozott names the fields that differ from their old values, the
 * caller keeps that list, and Mentes packs it with the row's current values.
 */
#include "registry/ui/statistics/AdatlapKodok.h"

#include "platform/data/DataSource.h"
#include "platform/data/Dialect.h"
#include "platform/ui/ActionButton.h"
#include "platform/ui/ActionList.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "registry/model/datasheet/AdatlapService.h"

#include <QAction>
#include <QBoxLayout>
#include <QEvent>
#include <QHelpEvent>
#include <QLabel>
#include <QToolTip>

namespace {

// Shows a grid cell's text as its hint.
class CellaTippSzuro : public QObject {
public:
    // The grid is the QObject parent, so the filter is destroyed with it and needs no other owner.
    CellaTippSzuro(DBGrid *grid)
        : QObject(grid),
          m_grid(grid)
    {
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The filter sits on the viewport, so the event's position is already in the coordinates
        // indexAt expects. An empty cell hides a hint left from the previous cell, and the event
        // counts as handled either way.
        if (event->type() == QEvent::ToolTip) {
            auto *help = static_cast<QHelpEvent *>(event);
            const QModelIndex cell = m_grid->indexAt(help->pos());
            const QString szoveg = cell.isValid() ? cell.data(Qt::DisplayRole).toString().trimmed() : QString();
            if (szoveg.isEmpty())
                QToolTip::hideText();
            else
                QToolTip::showText(help->globalPos(), szoveg, m_grid->viewport());
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    DBGrid *m_grid;
};

} // namespace

AdatlapKodok::AdatlapKodok(QObject *owner, Dataset *lista)
    : QObject(owner),
      m_lista(lista)
{
    for (const AdatlapkarbantartService::Kod &k : AdatlapkarbantartService::Kodok()) {
        const QString mezo = QString::fromLatin1(k.mezo);
        auto *ds = new Dataset(this);
        ds->setObjectName(QStringLiteral("qu") + QString::fromLatin1(k.tabla));
        ds->setConnectionName(lista->connectionName());
        ds->setSql(Adatlap::AdatlapService::kodListaSql(lista->dialect(), QString::fromLatin1(k.tabla)));
        ds->setKeyFields({QStringLiteral("ID")});
        m_listak.insert(mezo, ds);
        // A field the window has already declared keeps its origin and base; a plain integer field
        // is added only when the list lacks one.
        Field *nyers = lista->findField(mezo);
        if (!nyers)
            nyers = &lista->addField(mezo, FieldKind::Integer);
        nyers->setVisible(false);
        // The lookup takes the raw code, finds it under ID in the code list and shows
        // KodMegnevezes, so a coded field X appears as column XNev.
        lista
            ->addLookupField(NevMezo(mezo), FieldKind::String, ds, mezo, QStringLiteral("ID"),
                             QStringLiteral("KodMegnevezes"), 130)
            .setDisplayLabel(k.cim)
            .setDisplayWidth(25);
    }
}

void AdatlapKodok::Kot(QWidget *lap, DataSource *forras)
{
    for (auto it = m_listak.cbegin(); it != m_listak.cend(); ++it) {
        // A page need not have a box for each coded field; a missing one is skipped and the grid
        // column still works.
        auto *box = lap->findChild<DBLookupComboBox *>(QStringLiteral("DBLC") + it.key());
        if (!box)
            continue;
        box->bindLookup(new DataSource(it.value(), this), QStringLiteral("ID"), QStringLiteral("KodMegnevezes"), forras,
                        it.key());
        // Keys are stored in lower case because Cimek lowers the names it receives before looking
        // them up.
        m_vezerlok.insert(it.key().toLower(), box);
        if (auto *cimke = lap->findChild<QLabel *>(QStringLiteral("l") + it.key()))
            m_cimkek.insert(it.key().toLower(), cimke);
    }
    // The sheet's other items: their labels follow the titles too.
    for (const QString &mezo : AdatlapkarbantartService::AdatlapMezok()) {
        if (m_cimkek.contains(mezo.toLower()))
            continue;
        auto *cimke = lap->findChild<QLabel *>(QStringLiteral("l") + mezo);
        if (!cimke)
            continue;
        m_cimkek.insert(mezo.toLower(), cimke);
        // The control is found through the label's buddy; without a buddy only the label follows
        // the year's title and visibility.
        if (QWidget *v = cimke->buddy())
            m_vezerlok.insert(mezo.toLower(), v);
    }
}

void AdatlapKodok::Nyit()
{
    for (Dataset *ds : std::as_const(m_listak)) {
        // Closing first makes a repeated call read the codes again.
        ds->close();
        ds->open();
    }
}

void AdatlapKodok::Cimek(const QList<AdatlapkarbantartService::Sor> &sorok)
{
    for (const AdatlapkarbantartService::Sor &s : sorok) {
        if (s.mezo.isEmpty())
            continue;
        const QString kulcs = s.mezo.toLower();
        if (Field *f = m_lista->findField(s.mezo)) {
            // For a coded field the title belongs on the lookup column, since the raw field is
            // hidden. The key is the field's own name because the hash distinguishes case.
            Field *latszo = m_listak.contains(f->fieldName()) ? m_lista->findField(NevMezo(f->fieldName())) : f;
            if (latszo) {
                latszo->setDisplayLabel(s.megnevezes);
                // A plain field that is hidden at this point stays hidden even if its row is
                // visible; a lookup column follows the row both ways.
                if (latszo != f || f->isVisible() || !s.lathato)
                    latszo->setVisible(s.lathato);
            }
        }
        if (QLabel *cimke = m_cimkek.value(kulcs)) {
            cimke->setText(s.megnevezes);
            cimke->setVisible(s.lathato);
        }
        if (QWidget *v = m_vezerlok.value(kulcs))
            v->setVisible(s.lathato);
    }
}

void AdatlapKodok::CellaTipp(DBGrid *grid)
{
    grid->viewport()->installEventFilter(new CellaTippSzuro(grid));
}

QStringList AdatlapKodok::Valtozott() const
{
    QStringList mezok;
    QStringList jeloltek = AdatlapkarbantartService::AdatlapMezok();
    jeloltek << QStringLiteral("EljarasJellege") << QStringLiteral("IAHatHozoSzerv") << QStringLiteral("IAHatTartalma");
    for (const QString &m : std::as_const(jeloltek)) {
        Field *f = m_lista->findField(m);
        if (!f)
            continue;
        // Null is compared separately, so a change from null to 0 counts while null to null does
        // not.
        const QVariant uj = f->value(), regi = f->oldValue();
        if (uj.isNull() != regi.isNull() || (!uj.isNull() && uj != regi))
            mezok << m;
    }
    return mezok;
}

AdatlapkarbantartService::Mentes AdatlapKodok::Mentes(QStringList valtozott) const
{
    AdatlapkarbantartService::Mentes m;
    // With IAHatTartalma and ALUjraDontA changed, only ALUjraDontA remains in the list handed on.
    valtozott.removeAll(QStringLiteral("IAHatHozoSzerv"));
    valtozott.removeAll(QStringLiteral("IAHatTartalma"));
    m.valtozott = std::move(valtozott);
    m.foszamID = m_lista->fieldByName(QStringLiteral("IktFoszamID"))->value();
    m.alszamID = m_lista->fieldByName(QStringLiteral("IktAlszamID"))->value();
    for (Field *f : m_lista->fields())
        m.ertekek.insert(f->fieldName(), f->value());
    return m;
}

QAction *AdatlapKodok::ListaNyomtatasAkcio(ActionList *actions, QWidget *bar, const std::function<void()> &execute)
{
    QAction *a = actions->addAction(QStringLiteral("ActListaNyomtatas"), QStringLiteral("Lista nyomtatása"));
    // The bar is the connection's context, so execute is no longer called once the bar is gone.
    QObject::connect(a, &QAction::triggered, bar, [execute] { execute(); });
    auto *gomb = new ActionButton(bar, a);
    gomb->setObjectName(QStringLiteral("btnListaNyomtatas"));
    if (auto *sor = qobject_cast<QBoxLayout *>(bar->layout()))
        sor->insertWidget(0, gomb);
    return a;
}

Kimutatas::KotottSql AdatlapKodok::NyomtatasLista(Dataset &lista, const QString &order)
{
    // Parameters travel by name and value beside the text, so the printed statement is bound to
    // the same values as the list at the moment of the call.
    Kimutatas::KotottSql kotott{AdatlapkarbantartService::NyomtatasSql(lista.dialect(), lista.sql(), order), {}};
    for (const Param &p : lista.params())
        kotott.ertekek << qMakePair(p.name, p.value);
    return kotott;
}
