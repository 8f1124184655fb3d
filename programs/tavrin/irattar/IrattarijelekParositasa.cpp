/*
 * Pairs the central filing-plan items in the left tree with the local items in the right tree, for
 * a chosen year and type. Both trees have three levels, group, branch and item, and the keys on
 * the two current paths tell the service what to work on. The pairing actions read those keys, run
 * through vegrehajt and end in a reload, so a selection must be read before the change, not after
 * it. m_ev is the year shared by the queries and the service calls, and it has to be set before
 * ujraTolt.
 */
#include "programs/tavrin/irattar/IrattarijelekParositasa.h"

#include "platform/core/MessageBox.h"
#include "platform/settings/SettingsKey.h"
#include "platform/ui/ActionList.h"
#include "programs/tavrin/base/LevelTree.h"
#include "programs/tavrin/irattar/IrataritetelekService.h"
#include "ui_IrattarijelekParositasa.h"

#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QToolButton>

namespace irattarijelek_parositasa_ablak {

const QString Beallitasok = QStringLiteral("Settings");
const QString AlapTipus = QStringLiteral("Defaultonkmtipus");

// Ties the wait cursor to a scope: the destructor restores it on an exception as well as on a
// normal exit.
struct Homokora {
    Homokora() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Homokora() { QApplication::restoreOverrideCursor(); }
};

} // namespace irattarijelek_parositasa_ablak

TfrmIrattarijelekparositasaKozosIratarijelel::TfrmIrattarijelekparositasaKozosIratarijelel(QObject *AOwner, int nUser,
                                                                                           int nType, int nFormStyle)
    : TfrmBaseLeftRightDbtree(AOwner, nUser, nType, nFormStyle)
{
    using S = IrattarijelekParositasaService;
    setObjectName(QStringLiteral("frmIrattarijelekparositasaKozosIratarijelel"));
    setWindowTitle(S::Cim);

    // The item lists follow the branch lists through their master source and use the left root
    // list's connection. The source argument is a reference, so the lambda fills the form's own
    // member. With auto edit off, a bound control cannot put a row into edit by itself.
    auto tetelek = [this](const char *name, DataSource *master, DataSource *&source) {
        auto *ds = new Dataset(this);
        ds->setObjectName(QString::fromLatin1(name));
        ds->setConnectionName(quLeftTreeroot->connectionName());
        ds->setMasterSource(master);
        source = new DataSource(ds, this);
        source->setAutoEdit(false);
        return ds;
    };
    quLefttetelek = tetelek("quLefttetelek", dsLeftTreechiel, dsLefttetelek);
    quRighttetelek = tetelek("quRighttetelek", dsRightTreechiel, dsRighttetelek);
    quLeftTreeroot->setSql(S::KozpontiCsoportSql());
    quLeftTreechiel->setSql(S::KozpontiAgazatSql());
    quLefttetelek->setSql(S::KozpontiTetelSql());
    quRightTreeroot->setSql(S::HelyiCsoportSql());
    quRightTreechiel->setSql(S::HelyiAgazatSql());
    quRighttetelek->setSql(S::HelyiTetelSql());
    // These are the keys of levels 0 and 1; setLevel below adds ID for level 2. kulcs counts on
    // this order when it takes a key from the path by its level.
    LeftKeyFields = RightKeyFields = {QStringLiteral("AgazatCsoportID"), QStringLiteral("IktAgazatID")};
    for (auto [tree, items] :
         {std::pair{LeftDBTreeView, quLefttetelek}, std::pair{RightDBTreeView, quRighttetelek}}) {
        tree->DisplayFields = {QStringLiteral("Megnevezes"), QStringLiteral("Megnevezes"), QStringLiteral("rovidnev")};
        tree->setLevel(2, items, QStringLiteral("ID"));
        connect(tree, &LevelTree::currentNodeChanged, this, [this] {
            labText();
            Engedelyezes();
        });
    }

    lbMainleiras->setText(QStringLiteral(
        "A baloldali mezőben 29/2009. (X. 30.) ÖM rendelet mellékletében szereplő tételek szerepelnek, a jobb oldali "
        "mezőben az intézményné lévő irattári tételek szerepelnek. Be kell sorolni az egyes tételeket az "
        "önkormányzathoz.\r\nElőtte állítsa be az önkormányzat típusát. A párosírás az ablak középső részén található "
        "gombok segítségével lehetséges."));
    lbleftleiras->setText(QStringLiteral("29/2009. (X. 30.) ÖM rendelet mellékletében szereplő tételek"));
    lbrightleiras->setText(QStringLiteral(" Az önkormányzatnál használandó központi irattári tételek"));

    // felso only carries pointers to the widgets setupUi creates under plFelso, so the two boxes
    // copied into members outlive this local object.
    Ui::TfrmIrattarijelekParositasa felso;
    plFelso = new QWidget;
    felso.setupUi(plFelso);
    Dblonkorm = felso.Dblonkorm;
    cbEv = felso.cbEv;
    if (auto *box = qobject_cast<QBoxLayout *>(plMasterTop->layout()))
        box->addWidget(plFelso);
    // activated is emitted for the user's choice and not for setCurrentIndex, so filling the boxes
    // in FormCreate does not start a type or year change.
    connect(Dblonkorm, &QComboBox::activated, this, [this](int i) { DblonkormClick(Dblonkorm->itemData(i).toInt()); });
    connect(cbEv, &QComboBox::activated, this, [this](int i) { EvValasztas(cbEv->itemText(i).toInt()); });

    actoneselectleft->setText(QStringLiteral(">"));
    actoneselectleft->setToolTip(QStringLiteral("Irattári tétel módosítása"));
    actallselectleft->setText(QStringLiteral("+ >"));
    actallselectleft->setToolTip(QStringLiteral("Új irattári tétel felvitele"));
    actallirattarijel = ActionList1->addAction(QStringLiteral("actallirattarijel"), QStringLiteral("+> >"));
    actallirattarijel->setToolTip(QStringLiteral("Összes új irattári tétel felvitele"));
    sballlefttoright->setDefaultAction(actallirattarijel);
    sballlefttoright->setVisible(true);
    for (QAction *rejtett : {actoneselectright, actallseleftright, actLeftallselectcaption, ActallselectRightcap})
        rejtett->setVisible(false);
    connect(actoneselectleft, &QAction::triggered, this, [this] { actoneselectleftExecute(); });
    connect(actallselectleft, &QAction::triggered, this, [this] { actallselectleftExecute(); });
    connect(actallirattarijel, &QAction::triggered, this, [this] { actallirattarijelExecute(); });
    connect(Actexit, &QAction::triggered, this, [this] { FinishDialog(IDCANCEL); });
    for (QAction *frissites : {Actleftrefresh, actrightrefresh, Frissts1, MenuItem1})
        connect(frissites, &QAction::triggered, this, [this] { ujraTolt(); });
}

IrattarijelekParositasaService TfrmIrattarijelekparositasaKozosIratarijelel::service() const
{
    // A service is built for each use and keeps nothing between two actions.
    return IrattarijelekParositasaService(quLeftTreeroot->database(), UserID());
}

int TfrmIrattarijelekparositasaKozosIratarijelel::Onkmtipus() const
{
    return Dblonkorm->currentIndex() >= 0 ? Dblonkorm->currentData().toInt() : 0;
}

void TfrmIrattarijelekparositasaKozosIratarijelel::FormCreate(QObject *Sender)
{
    TfrmBaseLeftRightDbtree::FormCreate(Sender);
    try {
        // The first year listed becomes the working year, in the box and in m_ev alike. An empty
        // list gives 0 and no selection.
        cbEv->clear();
        for (int ev : service().Evek())
            cbEv->addItem(QString::number(ev));
        m_ev = cbEv->count() > 0 ? cbEv->itemText(0).toInt() : 0;
        cbEv->setCurrentIndex(cbEv->count() > 0 ? 0 : -1);
        QStringList hibak;
        Dblonkorm->clear();
        for (const auto &t : IrataritetelekService(quLeftTreeroot->database()).Tipusok(&hibak))
            Dblonkorm->addItem(t.nev, t.id);
        // The type kept in the settings is selected if the list still has it, otherwise the first
        // one. 0 counts as nothing saved, being the default SerializeRegIniFile reads with.
        const int tipus = m_mentettTipus != 0 ? Dblonkorm->findData(m_mentettTipus) : -1;
        Dblonkorm->setCurrentIndex(tipus >= 0 ? tipus : (Dblonkorm->count() > 0 ? 0 : -1));
        if (!hibak.isEmpty())
            ShowErrorMessage(hibak.join(QLatin1Char('\n')));
    } catch (const DatasetError &e) {
        ShowErrorMessage(e.message());
    }
    aktualis();
    sballlefttoright->setVisible(true);
    ujraTolt();
}

void TfrmIrattarijelekparositasaKozosIratarijelel::SerializeRegIniFile(SettingsKey &riName, bool bRead)
{
    using namespace irattarijelek_parositasa_ablak;
    TfrmBaseLeftRightDbtree::SerializeRegIniFile(riName, bRead);
    // Only reading is handled here; when settings are written, this class adds nothing to what the
    // base does.
    if (bRead)
        m_mentettTipus = riName.readInteger(GetRegSectionName() + QLatin1Char('/') + Beallitasok, AlapTipus, 0);
}

void TfrmIrattarijelekparositasaKozosIratarijelel::aktualis()
{
    try {
        // homokora lives inside the try block, so the normal cursor is back before the handler
        // shows its message.
        irattarijelek_parositasa_ablak::Homokora homokora;
        service().Aktualis(m_ev);
    } catch (const DatasetError &e) {
        ShowErrorMessage(e.message());
    }
}

void TfrmIrattarijelekparositasaKozosIratarijelel::ujraTolt()
{
    // The year must be in the parameters before RefreshTrees reads the lists again. The captions
    // and buttons come last, because they are worked out from the new trees.
    for (Dataset *ds : {quRightTreeroot, quLeftTreeroot, quLefttetelek})
        ds->setParam(QStringLiteral("Ev"), m_ev);
    quLefttetelek->close();
    quRighttetelek->close();
    RefreshTrees();
    labText();
    Engedelyezes();
}

QVariant TfrmIrattarijelekparositasaKozosIratarijelel::kulcs(LevelTree *tree, int level) const
{
    // The path holds one key per level from the root. With a branch selected it has two entries:
    // level 1 gives the branch key, and level 2 gives an invalid value, for which isNull is true.
    const QVariantList path = tree->currentPath();
    return path.size() > level ? path.at(level) : QVariant();
}

void TfrmIrattarijelekparositasaKozosIratarijelel::labText()
{
    for (auto [tree, label, items] : {std::tuple{LeftDBTreeView, Lbleftfoottext, quLefttetelek},
                                      std::tuple{RightDBTreeView, LbRightfoottext, quRighttetelek}}) {
        // Away from the item level a caption is not cleared; it goes on showing the last item's
        // name.
        if (tree->currentLevel() != 2 || !items->isActive() || items->isEmpty())
            continue;
        if (Field *f = items->findField(QStringLiteral("Megnevezes")))
            label->setText(f->asString());
    }
}

void TfrmIrattarijelekparositasaKozosIratarijelel::Engedelyezes()
{
    // The test for 0 or more keeps two trees without a selected node from counting as being on the
    // same level.
    const int bal = LeftDBTreeView->currentLevel();
    const bool egyszintu = bal >= 0 && bal == RightDBTreeView->currentLevel();
    actoneselectleft->setEnabled(egyszintu);
    actallselectleft->setEnabled(egyszintu);
    const QVariant agazat = kulcs(RightDBTreeView, 1);
    bool ures = false;
    if (!agazat.isNull()) {
        try {
            // Adding all the items is offered only while the local branch has none. A failed count
            // disables the action without a message, since this runs at every change of the
            // current node.
            ures = service().TetelDb(agazat) == 0;
        } catch (const DatasetError &) {
            ures = false;
        }
    }
    actallirattarijel->setEnabled(ures);
}

void TfrmIrattarijelekparositasaKozosIratarijelel::vegrehajt(
    const std::function<void(IrattarijelekParositasaService &)> &muvelet)
{
    try {
        // The operation runs before this method returns, so callers may capture their local keys
        // by reference. The reload follows a failure too, so the trees show what the database
        // really holds.
        IrattarijelekParositasaService s = service();
        muvelet(s);
    } catch (const DatasetError &e) {
        ShowErrorMessage(e.message());
    }
    ujraTolt();
}

void TfrmIrattarijelekparositasaKozosIratarijelel::actoneselectleftExecute()
{
    const int szint = LeftDBTreeView->currentLevel();
    if (szint != RightDBTreeView->currentLevel())
        return;
    const QVariant helyiAgazat = kulcs(RightDBTreeView, 1), kozpontiAgazat = kulcs(LeftDBTreeView, 1);
    // Two items are updated together with their branches, two branches by their own keys. A pair
    // of groups, level 0, changes nothing.
    if (szint == 2) {
        const QVariant helyi = kulcs(RightDBTreeView, 2), kozponti = kulcs(LeftDBTreeView, 2);
        vegrehajt([&](IrattarijelekParositasaService &s) {
            s.TetelFrissites(helyi, helyiAgazat, kozponti, kozpontiAgazat, m_ev);
        });
    } else if (szint == 1) {
        vegrehajt([&](IrattarijelekParositasaService &s) { s.AgazatFrissites(helyiAgazat, kozpontiAgazat); });
    }
}

void TfrmIrattarijelekparositasaKozosIratarijelel::actallselectleftExecute()
{
    const QVariant helyiAgazat = kulcs(RightDBTreeView, 1), kozpontiAgazat = kulcs(LeftDBTreeView, 1);
    const QVariant kozponti = kulcs(LeftDBTreeView, 2);
    // The left tree has to stand on an item, but on the right a branch or one of its items will
    // do, since only the branch key is used.
    if (helyiAgazat.isNull() || kozponti.isNull())
        return;
    vegrehajt([&](IrattarijelekParositasaService &s) { s.UjTetel(kozponti, helyiAgazat, kozpontiAgazat, m_ev); });
}

void TfrmIrattarijelekparositasaKozosIratarijelel::actallirattarijelExecute()
{
    const QVariant helyiAgazat = kulcs(RightDBTreeView, 1), kozpontiAgazat = kulcs(LeftDBTreeView, 1);
    // Both branch keys exist on the item level as well, so either tree may stand on a branch or
    // below it.
    if (helyiAgazat.isNull() || kozpontiAgazat.isNull())
        return;
    vegrehajt([&](IrattarijelekParositasaService &s) { s.OsszesUjTetel(helyiAgazat, kozpontiAgazat, m_ev, true); });
}

void TfrmIrattarijelekparositasaKozosIratarijelel::EvValasztas(int ev)
{
    // toInt turns text that is not a number into 0, which is ignored here so that the previous
    // year stays in force.
    if (ev <= 0)
        return;
    m_ev = ev;
    ujraTolt();
    aktualis();
}

void TfrmIrattarijelekparositasaKozosIratarijelel::DblonkormClick(int tipusID)
{
    // Brings the box into line when the type came from elsewhere. setCurrentIndex does not emit
    // activated, so this cannot start the same change again.
    if (const int i = Dblonkorm->findData(tipusID); i >= 0 && i != Dblonkorm->currentIndex())
        Dblonkorm->setCurrentIndex(i);
    vegrehajt([&](IrattarijelekParositasaService &s) { s.TipusValasztas(tipusID, m_ev); });
}

int ShowIrattarijelekParositasaDlg(QObject *pOwner, int nUser, int &value)
{
    Q_UNUSED(value);
    FormPtr<TfrmIrattarijelekparositasaKozosIratarijelel> form(
        CreateForm<TfrmIrattarijelekparositasaKozosIratarijelel>(pOwner, nUser, 1, FormStyleModal));
    form->SetDialogMode();
    return form->ShowModal();
}
