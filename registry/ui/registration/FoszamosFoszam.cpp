// TfrmFoszamosIktatas: the "..." pickers and the attachments; the lists' "Új" ways bound, their
// events handed to the case list (FoszamUgyLista) and the document list (FoszamIratLista).

#include "registry/ui/registration/FoszamosIktatas.h"

#include "common/model/base/ProgramIdentity.h"
#include "platform/data/DataSource.h"
#include "platform/data/Dataset.h"
#include "registry/ui/registration/CsatoltAllomanyok.h"
#include "registry/ui/registration/FoszamIratLista.h"
#include "registry/ui/registration/FoszamUgyLista.h"
#include "registry/ui/registration/FoszamValasztok.h"

#include <QCursor>
#include <QMenu>
#include <QScopedValueRollback>
#include <QTabWidget>

// ---------------------------------------------------------------------------
// Pickers and attachments

void TfrmFoszamosIktatas::ValasztoExecute(const QString &akcio)
{
    m_valasztok->futtat(akcio);
}

QAction *TfrmFoszamosIktatas::ValasztoAkcio(const QString &akcio) const
{
    return m_valasztok->akcio(akcio);
}

void TfrmFoszamosIktatas::csatolmanyokBekotes()
{
    // A window without the attachments frame leaves the pointer null and binds nothing.
    csatoltAllomanyok = pageDetail->findChild<CsatoltAllomanyok *>(QStringLiteral("frCsatoltAllomanyok"));
    if (!csatoltAllomanyok)
        return;
    csatoltAllomanyok->setDataSource(dsDetail, QStringLiteral("IAMellekletek"));
    connect(csatoltAllomanyok, &CsatoltAllomanyok::valtozott, this, [this] { MellekletekValtoztak = true; });
    // Each edit of a document starts unmarked.
    connect(dsDetail, &DataSource::stateChanged, this, [this] {
        if (!quDetail->isEditing())
            MellekletekValtoztak = false;
    });
}

// ---------------------------------------------------------------------------
// Registering and changing a case

qint64 TfrmFoszamosIktatas::kulcsErtek(const QVariant &v)
{
    // Null, invalid and non-numeric values all give 0, so a caller cannot tell them from a stored
    // 0.
    return v.isNull() || !v.isValid() ? 0 : v.toLongLong();
}

QDate TfrmFoszamosIktatas::datumErtek(const Dataset *ds, const QVariant &v)
{
    return ds->dialect().dateFromSql(v);
}

// Built anew on each call, with the caption and user of that moment; nothing is kept between
// calls.
FoszamSzerkesztes TfrmFoszamosIktatas::ugySzerkesztes() const
{
    return FoszamSzerkesztes(quMaster->database(), windowTitle(), UserID(), programIdentity().ProgramType);
}

FoszamRogzites TfrmFoszamosIktatas::rogzites() const
{
    return FoszamRogzites(quMaster->database(), windowTitle(), UserID(), programIdentity().ProgramType);
}

void TfrmFoszamosIktatas::ujModokBekotese(const UjModok &m)
{
    // The setting is read through its pointer at each click, so a change takes effect without
    // binding again, and the pointed-to value must live as long as the action. The rest of m is
    // copied into the handler.
    Bekot(m.uj, [this, m] {
        if (*m.kozvetlenBeallitas)
            m.ujFv();
        else
            m.menu->popup(QCursor::pos());
    });
    Bekot(m.kozvetlen, m.ujFv);
    Bekot(m.sablonbol, m.sablonFv);
    // The post picker and the group wizard come with their own work; until then their
    // entries stay hidden.
    if (BejottValaszto)
        Bekot(m.bejott, m.bejottFv);
    // Tested once, at binding: a batch wizard set later does not bring its entry to life.
    if (KotegeltIktatas)
        Bekot(m.kotegelt, m.kotegeltFv);
}

// Writes a field on the program's behalf. A column the dataset lacks is skipped silently.
void TfrmFoszamosIktatas::mezoIr(Dataset *ds, const char *mezo, const QVariant &ertek)
{
    Field *f = ds->findField(QString::fromLatin1(mezo));
    if (!f)
        return;
    // While this is true ListDataChange does not take the write for typing, so setting one field
    // does not start the reactions to a typed change. The earlier value returns on leaving, after
    // an exception too, which keeps nested writes marked.
    const QScopedValueRollback tolt(m_tolt, true);
    f->setValue(ertek);
}

void TfrmFoszamosIktatas::ugyLapra(QWidget *lap)
{
    // Shown by the window; the user may move on from it.
    pageMaster->setCurrentWidget(lap);
}

void TfrmFoszamosIktatas::ListNewRecord(ListPane &pane)
{
    // The base class prepares the row first; the case or document list then sets its own values on
    // top.
    TfrmBaseMasterDetailZimraIkt::ListNewRecord(pane);
    if (&pane == detailPane()) {
        m_iratLista->ujSor();
        return;
    }
    if (&pane != masterPane())
        return;
    try {
        m_ugyLista->ujSor();
    } catch (const DatasetError &e) {
        HandleDatabaseErrors(e.code(), e.message());
    }
}

void TfrmFoszamosIktatas::ListDataChange(ListPane &pane, Field *field)
{
    TfrmBaseMasterDetailZimraIkt::ListDataChange(pane, field);
    // A null field means the whole record changed, for example by moving to another row, and is
    // not typing. Writes made through mezoIr are left out by m_tolt.
    if (&pane == masterPane() && field && !m_tolt && quMaster->isEditing())
        m_ugyLista->mezoValtozott(field);
}

// Diverts the saves of both lists and the document's insert to the window's own routines; other
// actions go to the base class.
void TfrmFoszamosIktatas::executeDataSetAction(QAction *action)
{
    // The same post action serves both lists, so its data source decides which one is meant. A
    // case that is not in edit falls through to the base class.
    if (action == aPostDS && actionDataSource(action) == dsMaster && quMaster->isEditing()) {
        FoszamMentes();
        return;
    }
    // No document reaches the table around the case service.
    const bool iratMentes = action == aPostDetailDS || (action == aPostDS && actionDataSource(action) == dsDetail);
    // Until the document save is bound the action is swallowed, whether or not the document is
    // being edited.
    if (iratMentes && !AlszamMentesBekotve)
        return;
    // AlszamMentes takes the place of the base class's post, and its result is not needed here: a
    // refusal simply ends the action.
    if (iratMentes && quDetail->isEditing()) {
        AlszamMentes();
        return;
    }
    // The document list's "Új" (Shift+F2): its pop-up unless it inserts at once.
    if (action == aInsertDetailDS && AlszamMentesBekotve) {
        // The enabled state may be stale when the call comes, so it is worked out again before a
        // new document is started or the menu opens.
        updateDataSetAction(action);
        if (!action->isEnabled())
            return;
        if (m_ujMenu.alszamKozvetlen)
            m_iratLista->UjAlszam();
        else
            popupUjAlszam->popup(QCursor::pos());
        return;
    }
    TfrmBaseMasterDetailZimraIkt::executeDataSetAction(action);
}

void TfrmFoszamosIktatas::UjFoszamBejott()
{
    m_ugyLista->UjFoszamBejott();
}

void TfrmFoszamosIktatas::FoszamKotegelt()
{
    m_ugyLista->FoszamKotegelt();
}

bool TfrmFoszamosIktatas::FoszamMentes()
{
    return m_ugyLista->FoszamMentes();
}
