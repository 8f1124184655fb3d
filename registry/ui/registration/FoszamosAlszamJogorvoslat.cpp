// TfrmFoszamosIktatas: the remedies row of the current document (appeal, court, supervisory and
// prosecutor levels, enforcement), shown on the document's remedy pages and edited together with
// the document. The row is read for the document the list stands on; while the document is edited
// it is open for input, and leaving the edit (save or cancel) drops the input and reads it again.

#include "registry/ui/registration/FoszamosIktatas.h"

#include "platform/data/DataSource.h"
#include "platform/data/Dataset.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DataAwareControl.h"
#include "registry/ui/registration/IktatasValasztok.h"

namespace {

// The columns of the remedies row the clerk enters.
const char *const JogorvoslatMezok[] = {
    "IAJogElsofokuHatosag", "IAJogFellebbezes",         "IAJogFellebbezesOk",   "IAJogBiroi",
    "IAJogBiroiOk",         "IAJogFelugyeleti",         "IAJogFelugyeletiOk",   "IAJogUgyeszi",
    "IAJogUgyesziOk",       "IAJogVegrehajtIntezkedes", "IAJogVegrehajtKifogas"};

bool jogorvoslatMezo(const char *mezo)
{
    for (const char *m : JogorvoslatMezok)
        if (qstrcmp(m, mezo) == 0)
            return true;
    return false;
}

} // namespace

Dataset *TfrmFoszamosIktatas::valasztoRekord(const IktValaszto &v) const
{
    if (!v.irat)
        return quMaster;
    return quJogorvoslat && jogorvoslatMezo(v.mezo) ? quJogorvoslat : quDetail;
}

void TfrmFoszamosIktatas::jogorvoslatBekotese()
{
    quJogorvoslat = new Dataset(this);
    quJogorvoslat->setObjectName(QStringLiteral("quJogorvoslat"));
    quJogorvoslat->setConnectionName(quDetail->connectionName());
    quJogorvoslat->setSql(QStringLiteral("SELECT * FROM IktAlszamJogorvoslat WHERE IktAlszamID = :IktAlszamID"));
    // Editable in memory only: the row is written by the document save's routine.
    quJogorvoslat->setUpdateTable(QStringLiteral("IktAlszamJogorvoslat"), {QStringLiteral("IktAlszamID")});
    dsJogorvoslat = new DataSource(quJogorvoslat, this);
    dsJogorvoslat->setAutoEdit(false);

    // The remedy combos over the pickers' own lists, read at set-up with the other lists.
    for (const IktValaszto &v : iktValasztok()) {
        if (!v.irat || !jogorvoslatMezo(v.mezo) || !v.combo || !v.lista)
            continue;
        auto *combo = findChild<DBLookupComboBox *>(QString::fromLatin1(v.combo));
        auto *lista = findChild<Dataset *>(QString::fromLatin1(v.lista));
        if (!combo || !lista)
            continue;
        combo->bindLookup(new DataSource(lista, this), QStringLiteral("ID"),
                          v.fajta == IktValasztoFajta::ExpKodTabla ? QStringLiteral("kodmegnevezes")
                                                                   : QStringLiteral("Megnevezes"),
                          dsJogorvoslat, QString::fromLatin1(v.mezo));
    }

    connect(dsDetail, &DataSource::dataChanged, this, [this](Field *field) {
        // Another document, or the list read again.
        if (!field && !quDetail->isEditing())
            jogorvoslatOlvasasa(quDetail->isActive() && !quDetail->isEmpty()
                                    ? quDetail->fieldByName(QStringLiteral("IktAlszamID"))->value().toLongLong()
                                    : 0);
    });
    connect(dsDetail, &DataSource::stateChanged, this, [this] { jogorvoslatAllapot(); });
    jogorvoslatOlvasasa(0);
}

void TfrmFoszamosIktatas::jogorvoslatOlvasasa(qint64 alszamID)
{
    try {
        if (quJogorvoslat->isEditing())
            quJogorvoslat->cancel();
        quJogorvoslat->close();
        quJogorvoslat->setParam(QStringLiteral("IktAlszamID"), alszamID);
        quJogorvoslat->open();
    } catch (const DatasetError &e) {
        HandleDatabaseErrors(e.code(), e.message());
    }
}

void TfrmFoszamosIktatas::jogorvoslatAllapot()
{
    try {
        if (quDetail->isEditing()) {
            if (quJogorvoslat->isEditing())
                return;
            // A new document starts with an empty remedies row.
            if (quDetail->state() == DatasetState::Insert)
                jogorvoslatOlvasasa(0);
            quJogorvoslat->edit(); // appends when the document has no row yet
        } else if (quJogorvoslat->isEditing()) {
            // Saved or cancelled: the input is dropped and the stored row read again.
            const QVariant id = quDetail->isActive() && !quDetail->isEmpty()
                ? quDetail->fieldByName(QStringLiteral("IktAlszamID"))->value()
                : QVariant();
            jogorvoslatOlvasasa(id.toLongLong());
        }
    } catch (const DatasetError &e) {
        HandleDatabaseErrors(e.code(), e.message());
    }
}

QVariantMap TfrmFoszamosIktatas::JogorvoslatErtekei()
{
    QVariantMap ertekek;
    if (!quJogorvoslat || !quJogorvoslat->isEditing())
        return ertekek;
    updateDataControls(quJogorvoslat);
    for (const char *m : JogorvoslatMezok) {
        const QString nev = QString::fromLatin1(m);
        const Field *f = quJogorvoslat->findField(nev);
        ertekek.insert(nev, f ? f->value() : QVariant());
    }
    return ertekek;
}
