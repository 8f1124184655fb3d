/*
 * Keeps a benefit kind combo and a title combo in step with the record of a host window. Open
 * stores the host's dataset and loads the kinds; from there, and after a new choice in the kind
 * combo, control ends in refreshTitles, which reloads the titles and settles which one is current.
 * While the host is editing, that refresh also writes the title into the host's record; while it
 * is browsing, the record is left alone. Host fields are reached through hostField, which answers
 * null when there is no open dataset or no such field, so the frame also works with hosts lacking
 * one of them.
 */
#include "welfare/ui/catalogue/EllFields.h"

#include "common/ui/lists/ListWindowSupport.h"
#include "common/model/base/DataModule.h"
#include "common/model/base/DBCommFunc.h"
#include "common/model/base/ProgramIdentity.h"
#include "welfare/ui/catalogue/Jogcim2.h"
#include "platform/data/SqlRun.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/DBControls.h"
#include "ui_EllFields.h"

#include <QAbstractItemView>
#include <QLabel>
#include <QToolButton>

TframeEllFields::TframeEllFields(QWidget *parent)
    : QFrame(parent)
{
    Ui::TframeEllFields::setupUi(this);

    // The lists are created with empty SQL; the modes get theirs below, the kinds in openKinds and
    // the titles in refreshTitles.
    const auto dataset = [this](const char *name) { return OldalLista(this, name, QString()); };
    qEllatas = dataset("qEllatas");
    qJogcim = dataset("qJogcim");
    qSzamolasMod = dataset("qSzamolasMod");
    dsEllatas = new DataSource(qEllatas, this);
    dsJogcim = new DataSource(qJogcim, this);
    dsSzamolasMod = new DataSource(qSzamolasMod, this);
    m_hostSource = new DataSource(nullptr, this);

    qEllatas->setKeyFields({QStringLiteral("EllFormaID")});
    qJogcim->setKeyFields({QStringLiteral("JogcimID")});
    qSzamolasMod->setSql(
        QStringLiteral("SELECT SzamolasModID, SzamolasMod, Aktiv FROM EllSzamolasMod ORDER BY SzamolasMod"));

    dbluEllatas->setListSource(dsEllatas);
    dbluEllatas->setKeyField(QStringLiteral("EllFormaID"));
    dbluEllatas->setListField(QStringLiteral("Tamogatas"));
    dbluJogcim->setListSource(dsJogcim);
    dbluJogcim->setKeyField(QStringLiteral("JogcimID"));
    dbluJogcim->setListField(QStringLiteral("JogcimText"));

    // The button takes its enabled state from the action, so updateAction only has to switch
    // aJogcim.
    btnJogcim->setDefaultAction(aJogcim);
    connect(aJogcim, &QAction::triggered, this, [this] { jogcimExecute(); });
    connect(m_hostSource, &DataSource::stateChanged, this, [this] { updateAction(); });
    // Choosing a kind moves the kind list, and the titles follow.
    connect(dbluEllatas, &DBLookupComboBox::keyValueChanged, this, [this](const QVariant &key) {
        if (qEllatas->isActive() && !key.isNull())
            qEllatas->locate(QStringLiteral("EllFormaID"), key);
        // The new key is passed on directly, so the titles don't depend on whether the host's
        // field already holds it.
        refreshTitles(key);
    });
}

TframeEllFields::~TframeEllFields() = default;

// The host has to be stored before openKinds, because hostKind reads it and refreshTitles opens
// the titles only when there is one. AutoResize likewise has to be on before resizeControls, which
// otherwise returns at once.
void TframeEllFields::Open(int nUser, Dataset *master)
{
    m_user = nUser;
    m_master = master;
    m_hostSource->setDataset(master);
    AutoResize = true;
    try {
        qSzamolasMod->close();
        qSzamolasMod->open();
    } catch (const DatasetError &e) {
        // A failure with the calculation modes is reported and the kinds are still opened.
        ReportDatabaseError(e.message());
    }
    openKinds();
    updateAction();
    resizeControls();
}

// The host is kept, so a later RefreshJogcim opens the titles again.
void TframeEllFields::Close()
{
    qEllatas->close();
    qJogcim->close();
    qSzamolasMod->close();
}

// Rebuilds and reopens the kinds, puts the list on the host's kind and lets the titles follow.
// With mind at 1 the first half of the OR holds for every row and the user's links don't matter;
// with 0 a kind needs a row for this user in EllFormaUserKapcs.
void TframeEllFields::openKinds()
{
    const Dialect &d = qEllatas->dialect();
    qEllatas->setSql(QStringList{
        QStringLiteral("SELECT F.EllFormaID, F.EllForma, F.Fizetes, F.Szuneteltetheto, F.FelvizsgalatIdoszakeve,"),
        QStringLiteral(" F.EllFormaTeljesNev AS Tamogatas, F.Jogosultsag, F.JovSzamolas, F.SzamolasTip,"),
        QStringLiteral(" F.CsaladKizaras, F.HaztKizaras, F.HaztartasKotelezo"), QStringLiteral("FROM EllForma F"),
        QStringLiteral("WHERE F.ModulID = :MODULID AND F.EllFormaID NOT IN (4001, 4002) AND F.Aktiv = 1"),
        QStringLiteral(" AND (:mind = 1 OR F.EllFormaID IN (SELECT K.EllformaID FROM EllFormaUserKapcs K"
                       " WHERE K.UserID = :USERID))"),
        QStringLiteral("ORDER BY %1").arg(d.collateHu(QStringLiteral("F.EllFormaTeljesNev")))});
    qEllatas->setParam(QStringLiteral("MODULID"), programIdentity().ProgramType);
    qEllatas->setParam(QStringLiteral("mind"), m_mind);
    qEllatas->setParam(QStringLiteral("USERID"), m_user);
    try {
        qEllatas->close();
        qEllatas->open();
    } catch (const DatasetError &e) {
        ReportDatabaseError(e.message());
    }
    dbluEllatas->refreshList();
    const QVariant kind = hostKind();
    if (qEllatas->isActive() && !kind.isNull())
        qEllatas->locate(QStringLiteral("EllFormaID"), kind);
    RefreshJogcim();
}

// Before Open the value is only remembered, and Open then uses it. An unchanged value causes no
// reload.
void TframeEllFields::setMind(int mind)
{
    if (m_mind == mind)
        return;
    m_mind = mind;
    if (m_master)
        openKinds();
}

void TframeEllFields::setCsakAktivKerelem(bool on)
{
    m_csakAktiv = on;
}

Field *TframeEllFields::hostField(const QString &name) const
{
    return m_master && m_master->isActive() ? m_master->findField(name) : nullptr;
}

// False too once the host's dataset has been destroyed, as m_master is a QPointer and turns null.
bool TframeEllFields::hostEditing() const
{
    return m_master && m_master->isEditing();
}

// A host field wins even when it is null, so an empty record gives no kind whatever the combo
// shows. The combo's own key counts only when a host is set but offers no such field.
QVariant TframeEllFields::hostKind() const
{
    if (Field *f = hostField(QStringLiteral("EllFormaID")))
        return f->value();
    if (!m_master)
        return {};
    return dbluEllatas->keyValue();
}

void TframeEllFields::RefreshJogcim()
{
    refreshTitles(hostKind());
}

// Reloads the titles of one kind and chooses the current one. Say an editing host holds title 12
// and its kind changes to one with titles 40 and 41: 12 isn't found, the list goes to its first
// row, say 40, and 40 is written to the host. Had 12 been in the list, it would have been kept.
// Calling this on an editing host can therefore change its record.
void TframeEllFields::refreshTitles(const QVariant &kind)
{
    const Dialect &d = qJogcim->dialect();
    const QString text = d.concat({QStringLiteral("J.Jogcim"), QStringLiteral("' / '"),
                                   QStringLiteral("CASE J.Folyositas WHEN 'R' THEN 'Rendszeres' ELSE 'Egyszeri' END")});
    qJogcim->setSql(QStringList{
        QStringLiteral("SELECT J.JogcimID, J.Jogcim, J.Folyositas, J.SzamolasModID, M.SzamolasMod, %1 AS JogcimText,")
            .arg(text),
        QStringLiteral(" J.Ellkeres, J.MinOsszeg, J.MaxOsszeg, J.OktKezdete, J.OktVege, J.DEC31IG, J.MaxHonap,"),
        QStringLiteral(" J.GenOsszeg12, J.Futamido_ev, J.Futamido_nap, J.Visszafizetendo, J.Aktiv"),
        QStringLiteral("FROM EllJogcim J LEFT OUTER JOIN EllSzamolasMod M ON M.SzamolasModID = J.SzamolasModID"),
        QStringLiteral("WHERE J.EllFormaID = :EllFormaID AND (:CsakAktiv = 0 OR J.Aktiv = 1)"),
        QStringLiteral("ORDER BY %1").arg(d.collateHu(text))});
    // A missing kind is sent as -1, so the parameter is an integer in both cases.
    qJogcim->setParam(QStringLiteral("EllFormaID"), kind.isNull() ? QVariant(-1) : QVariant(kind.toInt()));
    qJogcim->setParam(QStringLiteral("CsakAktiv"), m_csakAktiv ? 1 : 0);
    try {
        // The query is closed first so that it runs again with the new parameters; without a host
        // it stays closed.
        qJogcim->close();
        if (m_master)
            qJogcim->open();
    } catch (const DatasetError &e) {
        ReportDatabaseError(e.message());
    }
    // The list stands on the host's title when it is among the kind's titles, else on the first.
    Field *title = hostField(QStringLiteral("JogcimID"));
    if (qJogcim->isActive() && !qJogcim->isEmpty()) {
        if (!title || title->isNull() || !qJogcim->locate(QStringLiteral("JogcimID"), title->value()))
            qJogcim->first();
    }
    dbluJogcim->refreshList();
    // A browsed record must not be changed. The combo is set by hand only when the host has no
    // title field to supply its key.
    if (!hostEditing()) {
        if (!title && qJogcim->isActive() && !qJogcim->isEmpty())
            dbluJogcim->setKeyValue(qJogcim->fieldByName(QStringLiteral("JogcimID"))->value());
        return;
    }
    if (!title)
        return;
    // A title can't stay without its kind, so it is cleared, as it is below when the kind has no
    // titles.
    if (kind.isNull())
        title->clear();
    else if (qJogcim->isActive() && !qJogcim->isEmpty())
        title->setValue(qJogcim->fieldByName(QStringLiteral("JogcimID"))->value());
    else
        title->clear();
}

// The refresh comes first and has its usual effect on an editing host, so the key returned is the
// one left after it.
QVariant TframeEllFields::GetJogcimID()
{
    RefreshJogcim();
    return dbluJogcim->keyValue();
}

// Goes by the combo's own binding, not by m_master, so a kind picked in an unbound combo doesn't
// count.
bool TframeEllFields::IsEllatas() const
{
    if (dbluEllatas->dataField().isEmpty() || !dbluEllatas->dataSource())
        return false;
    Dataset *ds = dbluEllatas->dataSource()->dataset();
    Field *f = ds && ds->isActive() ? ds->findField(dbluEllatas->dataField()) : nullptr;
    return f && !f->isNull();
}

void TframeEllFields::SetEllatasEnabled(bool on)
{
    lbEllatas->setEnabled(on);
    dbluEllatas->setEnabled(on);
}

bool TframeEllFields::needLevonas() const
{
    if (!qJogcim->isActive() || qJogcim->isEmpty())
        return false;
    return qJogcim->fieldByName(QStringLiteral("Ellkeres"))->asBoolean();
}

// Asks the EllForma table directly, so the answer doesn't depend on the kind being in the filtered
// list. The host must have the kind field; the combo's key isn't used instead.
int TframeEllFields::Felulvizsgalatidoszak() const
{
    const QVariant kind = hostField(QStringLiteral("EllFormaID")) ? hostKind() : QVariant();
    if (kind.isNull())
        return 0;
    const QVariant years = runScalar(qEllatas->database(),
                                     QStringLiteral("SELECT FelvizsgalatIdoszakeve FROM EllForma WHERE EllFormaID = ?"),
                                     {kind.toInt()});
    return years.isNull() ? 0 : years.toInt();
}

void TframeEllFields::updateAction()
{
    aJogcim->setEnabled(hostEditing());
}

void TframeEllFields::jogcimExecute()
{
    if (!hostEditing())
        return;
    QVariant kind = hostKind();
    Field *title = hostField(QStringLiteral("JogcimID"));
    QVariant jogcim = title ? title->value() : dbluJogcim->keyValue();
    if (kind.isNull())
        kind = 0;
    if (jogcim.isNull())
        jogcim = 0;
    // The host is checked again afterwards, since it may have left editing while the dialog was
    // open.
    if (ShowJogcim2Dlg(this, m_user, kind, jogcim) == IDOK && hostEditing()) {
        if (Field *f = hostField(QStringLiteral("EllFormaID")))
            f->setValue(kind);
        // Written after the kind: if that write sets off a title refresh, the refresh may put in
        // the first title, and the chosen one must win.
        if (title)
            title->setValue(jogcim);
    }
    RefreshJogcim();
}

void TframeEllFields::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    resizeControls();
}

void TframeEllFields::resizeControls()
{
    // Nothing is adjusted until Open has switched AutoResize on. After that a combo 250 wide gives
    // a list at least 250 wide, and one 520 wide gives 400.
    if (!AutoResize)
        return;
    // The layout splits the row; the kind list drops down at least as wide as its combo, to 400.
    dbluEllatas->view()->setMinimumWidth(dbluEllatas->width() > 400 ? 400 : dbluEllatas->width());
}
