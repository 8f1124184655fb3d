/*
 * Keeps one remedies record in step with the document list through that list's signals: a
 * whole-row change reads the record again, a state change opens it for input or drops the input.
 * Both paths go through olvasas, where an ID of 0 stands for "no document". The entered values can
 * be had only while the record is in edit, so the save has to collect them before the document
 * leaves its own edit state. Database errors from reading or opening for edit end in the callback
 * and do not leave the slots.
 */
#include "registry/ui/registration/FoszamJogorvoslat.h"

#include "platform/data/DataSource.h"
#include "platform/data/Dataset.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DataAwareControl.h"
#include "registry/ui/registration/IktatasValasztok.h"

#include <QWidget>

namespace {

// The columns of the remedies row the clerk enters.
const char *const JogorvoslatMezok[] = {
    "IAJogElsofokuHatosag", "IAJogFellebbezes",         "IAJogFellebbezesOk",   "IAJogBiroi",
    "IAJogBiroiOk",         "IAJogFelugyeleti",         "IAJogFelugyeletiOk",   "IAJogUgyeszi",
    "IAJogUgyesziOk",       "IAJogVegrehajtIntezkedes", "IAJogVegrehajtKifogas"};

} // namespace

bool FoszamJogorvoslat::mezo(const char *nev)
{
    for (const char *m : JogorvoslatMezok)
        if (qstrcmp(m, nev) == 0)
            return true;
    return false;
}

FoszamJogorvoslat::FoszamJogorvoslat(DataSource *irat, QWidget *lapok, std::function<void(const DatasetError &)> hiba)
    : QObject(lapok),
      m_irat(irat),
      m_rekord(new Dataset(this)),
      m_hiba(std::move(hiba))
{
    m_rekord->setObjectName(QStringLiteral("quJogorvoslat"));
    m_rekord->setConnectionName(irat->dataset()->connectionName());
    m_rekord->setSql(QStringLiteral("SELECT * FROM IktAlszamJogorvoslat WHERE IktAlszamID = :IktAlszamID"));
    // Editable in memory only: the row is written by the document save's routine.
    m_rekord->setUpdateTable(QStringLiteral("IktAlszamJogorvoslat"), {QStringLiteral("IktAlszamID")});
    m_forras = new DataSource(m_rekord, this);
    // Typing in a bound control must not open the record by itself; allapot alone puts it in edit,
    // together with the document.
    m_forras->setAutoEdit(false);

    // The remedy combos over the pickers' own lists, read at set-up with the other lists.
    for (const IktValaszto &v : iktValasztok()) {
        if (!v.irat || !mezo(v.mezo) || !v.combo || !v.lista)
            continue;
        // Found by object name, so the window's combos and lists must exist before this
        // constructor runs; a pair with either one missing stays unbound.
        auto *combo = lapok->findChild<DBLookupComboBox *>(QString::fromLatin1(v.combo));
        auto *lista = lapok->findChild<Dataset *>(QString::fromLatin1(v.lista));
        if (!combo || !lista)
            continue;
        combo->bindLookup(new DataSource(lista, this), QStringLiteral("ID"),
                          v.fajta == IktValasztoFajta::ExpKodTabla ? QStringLiteral("kodmegnevezes")
                                                                   : QStringLiteral("Megnevezes"),
                          m_forras, QString::fromLatin1(v.mezo));
    }

    // A null field means the whole row changed. A reload during the document's edit would throw
    // away the remedies typed so far.
    connect(irat, &DataSource::dataChanged, this, [this](Field *field) {
        // Another document, or the list read again.
        if (!field && !m_irat->dataset()->isEditing())
            olvasas(iratID());
    });
    connect(irat, &DataSource::stateChanged, this, [this] { allapot(); });
    olvasas(0);
}

qint64 FoszamJogorvoslat::iratID() const
{
    Dataset *irat = m_irat->dataset();
    return irat->isActive() && !irat->isEmpty() ? irat->fieldByName(QStringLiteral("IktAlszamID"))->value().toLongLong()
                                                : 0;
}

void FoszamJogorvoslat::olvasas(qint64 alszamID)
{
    try {
        if (m_rekord->isEditing())
            m_rekord->cancel();
        m_rekord->close();
        m_rekord->setParam(QStringLiteral("IktAlszamID"), alszamID);
        m_rekord->open();
    } catch (const DatasetError &e) {
        m_hiba(e);
    }
}

void FoszamJogorvoslat::allapot()
{
    const Dataset *irat = m_irat->dataset();
    try {
        if (irat->isEditing()) {
            // A repeated state signal during the same edit must leave the typed input alone.
            if (m_rekord->isEditing())
                return;
            // A new document starts with an empty remedies row.
            if (irat->state() == DatasetState::Insert)
                olvasas(0);
            m_rekord->edit(); // appends when the document has no row yet
        } else if (m_rekord->isEditing()) {
            // Saved or cancelled: the input is dropped and the stored row read again.
            olvasas(iratID());
        }
    } catch (const DatasetError &e) {
        m_hiba(e);
    }
}

QVariantMap FoszamJogorvoslat::ertekek() const
{
    QVariantMap ertekek;
    if (!m_rekord->isEditing())
        return ertekek;
    updateDataControls(m_rekord);
    for (const char *m : JogorvoslatMezok) {
        const QString nev = QString::fromLatin1(m);
        // Once in edit the map holds all eleven columns, an absent one as an invalid value, so an
        // empty map can only mean that nothing is being entered.
        const Field *f = m_rekord->findField(nev);
        ertekek.insert(nev, f ? f->value() : QVariant());
    }
    return ertekek;
}
