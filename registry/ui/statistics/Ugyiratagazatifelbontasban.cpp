/*
 * Shows cases under a three-level tree, with four statements built once from the caller's
 * condition and then steered by parameters alone. The year, the book and the condition's values
 * are kept in members; parameterek() copies them to the datasets and must run before the tree is
 * read. Reading the tree leads to the list, whose node keys are set from the current tree path
 * just before each read. In browsing mode the frame above the list supplies the book, otherwise
 * the caller's book stays until the frame reports another.
 */
#include "registry/ui/statistics/Ugyiratagazatifelbontasban.h"

#include "common/ui/base/Wait.h"
#include "platform/ui/DBGrid.h"
#include "registry/ui/base/LevelTree.h"
#include "registry/ui/statistics/FrameEvesIktatokonyv.h"
#include "platform/ui/BoxInsert.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QHelpEvent>
#include <QToolTip>

namespace ugyiratagazatifelbontasban_ablak {

// Adds a field with the SQL expression it stands for and returns the field itself, so callers can
// chain the label, the width or the visibility.
Field &mezo(Dataset *ds, const QString &nev, FieldKind kind, int size, const QString &origin)
{
    return ds->addField(nev, kind, size).setOrigin(origin);
}

// The list's columns other than the three shown.
const char *const RejtettOszlopok[] = {
    "IktFoszamID", "IFEv", "IFFoGyujto", "IFUgyTipus", "IFIrattariJel", "IFUgyiratHelye", "IFUgyfelID",
    "IFJogiSzemelyID", "IFEloado", "IFEljarastInditotta", "IFEljarasJellege", "IFEloirat", "IFUtoirat",
    "IFEloiratID", "IFUtoiratID", "IFMegjegyzes", "IFGyujtoElintIdo", "IFAgazatID", "Aktiv", "RogzitoID",
    "RogzitesDatuma", "IFIktatoKonyvID", "IFSavID", "IFSzervEgysegID", "IFEgyebEloirat", "IFhataridobe",
    "IFirataridatum", "IFSelejtezesdatuma", "IFLogolas", "IFIrattariJelKod", "IFLevertardatuma", "IktAllapotID",
    "kozosID", "IktKolcsonzesitetelID"};

} // namespace ugyiratagazatifelbontasban_ablak

// The condition is copied into a member because its values are needed again each time the
// parameters are set, long after the caller's object may be gone.
TfrmUgyiratagazatifelbontasban::TfrmUgyiratagazatifelbontasban(QObject *AOwner, int nUser, int nType, int nFormStyle,
                                                               const QString &cim, const UgyiratFeltetel &feltetel,
                                                               qint64 konyvID, int mod, int ev)
    : TfrmBaseTreeMasterZimra(AOwner, nUser, nType, nFormStyle),
      m_feltetel(feltetel),
      m_konyv(konyvID),
      m_mod(mod),
      m_ev(ev)
{
    using namespace ugyiratagazatifelbontasban_ablak;
    using S = UgyiratagazatifelbontasbanService;
    setObjectName(QStringLiteral("frmUgyiratagazatifelbontasban"));
    setWindowTitle(cim);
    SetTableIDName(QStringLiteral("IktFoszamID"));

    // --- the tree, the condition in place once ---
    quTreeroot->setSql(S::CsoportSql(m_feltetel));
    mezo(quTreeroot, QStringLiteral("AgazatCsoportID"), FieldKind::Integer, 0,
         QStringLiteral("agazatokcsoport.AgazatCsoportID"));
    mezo(quTreeroot, QStringLiteral("Megnevezes"), FieldKind::String, 202,
         QStringLiteral("agazatokcsoport.ACBetu || ' ' || agazatokcsoport.ACNev"))
        .setDisplayLabel(QStringLiteral("Ágazati csoport"));
    quTreechiel->setSql(S::AgazatSql(m_feltetel));
    mezo(quTreechiel, QStringLiteral("IktAgazatID"), FieldKind::Integer, 0, QStringLiteral("agazatok.IktAgazatID"));
    mezo(quTreechiel, QStringLiteral("AgazatCsoportID"), FieldKind::Integer, 0,
         QStringLiteral("agazatok.AgazatCsoportID"));
    // The branch code may be null, and in SQL joining null to text gives null. With coalesce such
    // a branch still shows its name, after a leading blank.
    mezo(quTreechiel, QStringLiteral("Megnevezes"), FieldKind::String, 203,
         QStringLiteral("coalesce(agazatok.AGAgazat, '') || ' ' || agazatok.AGNev"))
        .setDisplayLabel(QStringLiteral("Ágazat"));
    qutetelek->setSql(S::TetelSql(m_feltetel));
    mezo(qutetelek, QStringLiteral("ID"), FieldKind::Integer, 0, QStringLiteral("Irattarijel.ID"));
    mezo(qutetelek, QStringLiteral("IktAgazatID"), FieldKind::Integer, 0, QStringLiteral("Irattarijel.IktAgazatID"));
    mezo(qutetelek, QStringLiteral("KodMegnevezes"), FieldKind::String, 553,
         S::TetelszamKifejezes(QStringLiteral("Irattarijel")) + QStringLiteral(" || '-' || Irattarijel.Megnevezes"))
        .setDisplayLabel(QStringLiteral("Irattári tétel"));
    // One entry for each level: group, branch, filing item. Both lists must keep this order and
    // length, as the key and the text of a level are found by position.
    TreeKeyFields = {QStringLiteral("AgazatCsoportID"), QStringLiteral("IktAgazatID"), QStringLiteral("ID")};
    DBMasterTreeView->DisplayFields = {QStringLiteral("Megnevezes"), QStringLiteral("Megnevezes"),
                                       QStringLiteral("KodMegnevezes")};

    // --- the cases of the node; the list takes its keys from the node rule, not the branch row ---
    quMaster->setMasterSource(nullptr);
    quMaster->setSql(S::ListaSql(m_feltetel));
    quMaster->setKeyFields({QStringLiteral("IktFoszamID")});
    mezo(quMaster, QStringLiteral("IFFoszam"), FieldKind::Integer, 0, QStringLiteral("F.IFFoszam"))
        .setDisplayLabel(QStringLiteral("Főszám"));
    // Missing address parts become empty text, so a client with a name but no address is still
    // shown instead of the whole expression turning null.
    mezo(quMaster, QStringLiteral("Ugyfel"), FieldKind::String, 300,
         QStringLiteral("U.Nev || ' , ' || coalesce(U.Telepules, '') || ' ' || coalesce(U.Utca, '') || ' ' || "
                        "coalesce(U.Hazszam, '')"))
        .setDisplayLabel(QStringLiteral("Ügyfél"))
        .setDisplayWidth(40);
    mezo(quMaster, QStringLiteral("IFTargy"), FieldKind::String, 150, QStringLiteral("F.IFTargy"))
        .setDisplayLabel(QStringLiteral("Tárgy"))
        .setDisplayWidth(50);
    // The origin is made from the field's own name, so IFEv reads F.IFEv. A name added to the
    // array must therefore be a column under the alias F.
    for (const char *nev : RejtettOszlopok)
        quMaster->addField(QString::fromLatin1(nev)).setOrigin(QStringLiteral("F.") + QString::fromLatin1(nev)).setVisible(false);
    // The same column as IFMegjegyzes under a second name. It stands outside the loop because
    // there the field name and the column name have to agree.
    quMaster->addField(QStringLiteral("megjegyzes")).setOrigin(QStringLiteral("F.IFMegjegyzes")).setVisible(false);
    // The frame does not exist yet, so this call can use only the members set from the arguments.
    // FormCreate sets the parameters again once the book is known.
    parameterek();

    // --- the year and the book ---
    FrameEvesIktatokonyv = new TFrameEvesIktatokonyv;
    insertIntoBox(plMaster, 0, FrameEvesIktatokonyv);
    // With a condition the frame is hidden but still created, so the code that opens it and asks
    // it for the book needs no null test.
    FrameEvesIktatokonyv->setVisible(m_feltetel.isEmpty());
    FrameEvesIktatokonyv->Hiba = [this](const DatasetError &e) { HandleDatabaseErrors(e.code(), e.message()); };
    // A new year can bring a different book, so browsing mode asks the frame again; in the other
    // modes the caller's book is kept. The members change first, then the parameters, then the
    // tree, or the statements would run with the old year.
    connect(FrameEvesIktatokonyv, &TFrameEvesIktatokonyv::evValtozott, this, [this](int ujEv) {
        m_ev = ujEv;
        if (m_mod == UgyiratagazatifelbontasbanService::Bongeszo)
            m_konyv = FrameEvesIktatokonyv->IktatokonyvID();
        parameterek();
        RefreshTree();
    });
    // Here the signal carries both values, so the book is taken from it in any mode.
    connect(FrameEvesIktatokonyv, &TFrameEvesIktatokonyv::konyvValtozott, this, [this](int ujEv, qint64 konyv) {
        m_ev = ujEv;
        m_konyv = konyv;
        parameterek();
        RefreshTree();
    });
    // Qt delivers tooltip events for cells to the grid's viewport, not to the grid itself, so the
    // filter must sit there; eventFilter compares against the same object.
    dbgMaster->viewport()->installEventFilter(this);
}

// The frame has to be opened before its book can be asked for, and the book must be known before
// the parameters are set and the tree is read. Reading the tree earlier would use the
// constructor's book.
void TfrmUgyiratagazatifelbontasban::FormCreate(QObject *Sender)
{
    using namespace ugyiratagazatifelbontasban_ablak;
    TfrmBaseTreeMasterZimra::FormCreate(Sender);
    ShowWaitFrm(this, UgyiratagazatifelbontasbanService::Inicializalas);
    const WaitingScope varakozasVege;
    // If Open throws, the assignment after it is skipped and m_konyv keeps the constructor's
    // value, which is 0 for a window opened from ShowUgyiratagazatifelbontasbanFrm.
    TryDatabase([&] {
        FrameEvesIktatokonyv->Open(quMaster->database(), m_ev);
        if (m_mod == UgyiratagazatifelbontasbanService::Bongeszo)
            m_konyv = FrameEvesIktatokonyv->IktatokonyvID();
    });
    SetMasterReadOnly();
    SetMasterSort(1);
    SetColumnsAutoSort(true);
    parameterek();
    RefreshTree();
}

// The year, the book rule and the condition's values on every statement.
void TfrmUgyiratagazatifelbontasban::parameterek()
{
    using S = UgyiratagazatifelbontasbanService;
    // The mode and the book together decide these parameters, so they are worked out once and
    // given alike to the three tree statements and the list.
    const QList<Param> konyv = S::KonyvParameterek(m_mod, m_konyv);
    for (Dataset *ds : {quTreeroot, quTreechiel, qutetelek, quMaster}) {
        for (const Param &p : konyv)
            ds->setParam(p.name, p.value);
        for (const Param &p : m_feltetel.params)
            ds->setParam(p.name, p.value);
    }
    // Ev goes to the group statement alone, while Ev2 goes to all three tree levels. The list gets
    // neither here, so a year parameter added to its statement would have to be set separately.
    quTreeroot->setParam(QStringLiteral("Ev"), m_ev);
    for (Dataset *ds : {quTreeroot, quTreechiel, qutetelek})
        ds->setParam(QStringLiteral("Ev2"), m_ev);
}

void TfrmUgyiratagazatifelbontasban::RefreshTree()
{
    // The list is read once, after the tree.
    RefreshTreeJelezve(m_faOlvasas);
}

// Since the list has no master source, this is where the selected node reaches it. Both a node
// change and a direct refresh pass through here, so the keys of an earlier node are replaced
// before the read.
void TfrmUgyiratagazatifelbontasban::RefreshMaster()
{
    for (const Param &p : UgyiratagazatifelbontasbanService::CsomopontParameterek(DBMasterTreeView->currentPath()))
        quMaster->setParam(p.name, p.value);
    TfrmBaseTreeMasterZimra::RefreshMaster();
}

void TfrmUgyiratagazatifelbontasban::DBMasterTreeViewChange(int level)
{
    TfrmBaseTreeMasterZimra::DBMasterTreeViewChange(level);
    // The selection also moves while the tree is being filled, and reading the list at each step
    // would repeat the query for nodes the user never chose. RefreshTree hands this flag to the
    // tree reading for that reason.
    if (!m_faOlvasas)
        RefreshMaster();
}

bool TfrmUgyiratagazatifelbontasban::eventFilter(QObject *watched, QEvent *event)
{
    // Over a data cell its text; elsewhere the list's own hint.
    if (watched == dbgMaster->viewport() && event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        // The event was sent to the viewport, so pos() is already in the coordinates indexAt
        // expects; showText needs the screen position instead.
        const QModelIndex cell = dbgMaster->indexAt(help->pos());
        const QString szoveg = cell.isValid() ? cell.data(Qt::DisplayRole).toString() : QString();
        // An empty cell is treated like the area outside the rows and goes on to the base class.
        // Returning true after showing the text keeps the grid from replacing it with its own
        // hint.
        if (!szoveg.isEmpty()) {
            QToolTip::showText(help->globalPos(), szoveg, dbgMaster->viewport());
            return true;
        }
    }
    return TfrmBaseTreeMasterZimra::eventFilter(watched, event);
}

TfrmUgyiratagazatifelbontasban *ShowUgyiratagazatifelbontasbanFrm(QObject *pOwner, int nUser, int ev, bool bOneFrm,
                                                                  const QString &cim)
{
    // The empty condition makes the frame visible, and the book 0 is only a start value: in this
    // mode FormCreate replaces it with the frame's book.
    return openRegister<TfrmUgyiratagazatifelbontasban>(pOwner, nUser, bOneFrm, 0, cim, UgyiratFeltetel(), qint64(0),
                                                        int(UgyiratagazatifelbontasbanService::Bongeszo), ev);
}

// key serves both ways: it gives the case to stand on at opening and is passed on to take the
// choice.
int ShowUgyiratagazatifelbontasbanDlg(QObject *pOwner, int nUser, QVariant &key, const QString &cim,
                                      const UgyiratFeltetel &feltetel, qint64 konyvID, int mod, int ev)
{
    FormPtr<TfrmUgyiratagazatifelbontasban> form(CreateForm<TfrmUgyiratagazatifelbontasban>(
        pOwner, nUser, TfrmUgyiratagazatifelbontasban::FormTypeDialog, FormStyleModal, cim, feltetel, konyvID, mod, ev));
    // The wanted row must be set before the modal loop starts. An invalid, null or 0 key is
    // skipped, so a key of 1523 is looked for while 0 asks for no particular case.
    if (key.isValid() && !key.isNull() && key.toLongLong() != 0)
        form->SetSelectedFieldValue(key);
    return form->PickModal(key);
}
