/*
 * Turns the picker descriptions into actions, buttons and lookup lists, and runs one picker at a
 * time against the window's current records. Creation registers an action under each description's
 * name, and triggering it looks the description up again by that name. One check of edit state and
 * year both enables the action and guards the run. A pick is written into the field of the case,
 * the document or the remedies row, and then the follow-up named in the description runs.
 */
#include "registry/ui/registration/FoszamValasztok.h"
#include "ui_FoszamAdatokLap.h"
#include "registry/ui/registration/FoszamAdatokLap.h"

#include "common/model/base/ProgramIdentity.h"
#include "platform/data/DataSource.h"
#include "platform/data/Dataset.h"
#include "platform/ui/ActionList.h"
#include "platform/ui/DBControls.h"
#include "registry/ui/registration/FoszamJogorvoslat.h"
#include "registry/ui/registration/FoszamosIktatas.h"
#include "registry/ui/registration/FoszamListak.h"
#include "registry/ui/registration/FoszamosMezok.h"
#include "registry/ui/registration/IktatasValasztok.h"

FoszamValasztok::FoszamValasztok(TfrmFoszamosIktatas &w)
    : m_w(w)
{
}

// A remedies field goes to the remedies row only once m_jogorvoslat exists; before that it falls
// back to the document, like other document fields.
Dataset *FoszamValasztok::rekord(const IktValaszto &v) const
{
    if (!v.irat)
        return m_w.quMaster;
    return m_w.m_jogorvoslat && FoszamJogorvoslat::mezo(v.mezo) ? m_w.m_jogorvoslat->rekord() : m_w.quDetail;
}

// The edit state is that of the case or the document even for a remedies field, whose row is
// edited together with the document. An open year is demanded only where the description asks for
// it.
bool FoszamValasztok::engedve(const IktValaszto &v) const
{
    const Dataset *ds = v.irat ? m_w.quDetail : m_w.quMaster;
    return ds->isEditing() && (!v.evNyitottKell || m_w.EvNyitott());
}

void FoszamValasztok::letrehozas()
{
    const Dialect &d = m_w.quMaster->dialect();
    for (const IktValaszto &v : iktValasztok()) {
        const QString nev = QString::fromLatin1(v.akcio);
        QAction *a = m_w.ActionList1->addAction(nev, QStringLiteral("..."), v.billentyu);
        a->setIconText(a->text()); // the button shows the dots themselves
        m_akciok.insert(nev, a);
        a->setEnabled(false);
        QObject::connect(a, &QAction::triggered, &m_w, [this, nev] { futtat(nev); });
        // The handler keeps v by reference, so the descriptions behind iktValasztok() must outlive
        // the actions; the triggered handler keeps only the name.
        m_w.ActionList1->setOnUpdate(a, [this, &v](QAction *x) { x->setEnabled(engedve(v)); });
        auto *combo = v.combo ? m_w.findChild<DBLookupComboBox *>(QString::fromLatin1(v.combo)) : nullptr;
        // The code lists of the document's fields are the pickers' own.
        const QString listaNev = v.lista ? QString::fromLatin1(v.lista) : QString();
        const QString sql = iktValasztoListaSql(d, v);
        // A list is created once per name: a second picker naming the same list finds the first
        // one's dataset under the window and skips this block, its combo binding included.
        if (!listaNev.isEmpty() && !sql.isEmpty() && !m_w.findChild<Dataset *>(listaNev)
            && (v.fajta == IktValasztoFajta::KodTabla || v.fajta == IktValasztoFajta::ExpKodTabla
                || v.fajta == IktValasztoFajta::Elintezesiido)) {
            auto *lista = new Dataset(&m_w);
            lista->setObjectName(listaNev);
            lista->setConnectionName(m_w.quMaster->connectionName());
            lista->setSql(sql);
            m_w.TryDatabase([&] { lista->open(); });
            Dataset *sajat = v.irat ? m_w.quDetail : m_w.quMaster;
            // A combo that already has a list source keeps it. A field absent from the case or
            // document dataset is not bound here.
            if (combo && !combo->listSource() && sajat->findField(QString::fromLatin1(v.mezo)))
                combo->bindLookup(new DataSource(lista, &m_w), QStringLiteral("ID"),
                                  v.fajta == IktValasztoFajta::ExpKodTabla ? QStringLiteral("kodmegnevezes")
                                                                           : QStringLiteral("Megnevezes"),
                                  v.irat ? m_w.dsDetail : m_w.dsMaster, QString::fromLatin1(v.mezo));
        }
        // The "..." button beside the field's combo.
        iktValasztoGomb(combo, a, nev);
    }
}

void FoszamValasztok::futtat(const QString &akcio)
{
    const IktValaszto *v = iktValaszto(akcio);
    // Checked again because futtat can also be called by name, without going through the action's
    // enabled state.
    if (!v || !engedve(*v))
        return;
    Field *mezo = rekord(*v)->findField(QString::fromLatin1(v->mezo));
    // Without a current value to start from, or without the field, the picker opens on 0. The same
    // variable then brings back the picked value.
    QVariant id = v->aktualis && mezo ? mezo->value() : QVariant(0);
    const int eredmeny = iktValasztoFuttat(&m_w, m_w.UserID(), *v, id, m_w.WindowEv());
    Dataset *lista = v->lista ? m_w.findChild<Dataset *>(QString::fromLatin1(v->lista)) : nullptr;
    try {
        const auto ujraolvas = [lista] {
            if (lista) {
                lista->close();
                lista->open();
            }
        };
        // Only 1 means a pick; with any other result the field keeps its value, and the list is
        // read again only if the description wants that after a cancel too.
        if (eredmeny != 1) {
            if (v->megsemUtanIs)
                ujraolvas();
            return;
        }
        if (v->utana == IktValasztoUtana::IrattariJel) {
            // The items of the window's year, read again only for a case with a case type.
            if (foszamosErtek(m_w.quMaster, "IFUgyTipus").toLongLong() > 0)
                m_w.m_listak->readArchiveItems();
        } else if (v->ujraolvas && !v->megsemUtanIs) {
            // Read before the value is written, so that a row added inside the picker is already
            // in the list when the field changes. Lists marked megsemUtanIs are read after the
            // write instead.
            ujraolvas();
        }
        if (mezo)
            mezo->setValue(id);
        if (v->megsemUtanIs)
            ujraolvas();
        switch (v->utana) {
        case IktValasztoUtana::Ugytipus:
            // The case type's item fills an empty item whatever IrattarijelUgytipusbol says.
            if (foszamosErtek(m_w.quMaster, "IFIrattariJel").toLongLong() <= 0)
                if (const qint64 tetel = iktUgytipusTetel(m_w.quMaster->database(), id); tetel > 0)
                    m_w.quMaster->fieldByName(QStringLiteral("IFIrattariJel"))->setValue(tetel);
            break;
        case IktValasztoUtana::IrattariJel:
            if (id.toLongLong() != 0)
                if (auto *tetel = static_cast<FoszamAdatokLap *>(m_w.TSFoadatai)->ui().DBLCBIrattariJel)
                    tetel->setToolTip(tetel->currentText());
            break;
        case IktValasztoUtana::Hatarido:
            if (Field *hatarido = m_w.quDetail->findField(QStringLiteral("ElintezesHatarido"))) {
                const QVariant be = foszamosErtek(m_w.quDetail, "IABeerkezesideje");
                // A document without an arrival date passes an invalid QDate to hatarido, not
                // today's date.
                const QDate beerkezes = be.isNull() ? QDate() : m_w.quDetail->dialect().dateFromSql(be);
                hatarido->setValue(IktatasService(m_w.quDetail->database(), m_w.windowTitle(), m_w.UserID(),
                                                  programIdentity().ProgramType)
                                       .hatarido(id, beerkezes));
            }
            break;
        case IktValasztoUtana::Nincs: break;
        }
    } catch (const DatasetError &e) {
        m_w.HandleDatabaseErrors(e.code(), e.message());
    }
}
