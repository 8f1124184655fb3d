/*
 * Merges duplicate streets through two lists that are both queried from one state, the key list
 * m_kivalasztas. Adding or removing a street changes that list and reopens both queries, and list
 * 2's current row fills the new name and type boxes. Modosit passes the keys, the surviving street
 * and the new name to UtcaEgyesitesService, then clears the selection. If the group came from one
 * of the two automatic searches, it looks for the next group straight away, until a search finds
 * none.
 */
#include "common/ui/addresses/UtcaEgyesites.h"

#include "common/ui/lists/ListWindowSupport.h"
#include "common/model/base/DBCommFunc.h"
#include "common/model/base/DataModule.h"
#include "common/model/addresses/UtcaEgyesitesService.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/ActionList.h"
#include "platform/ui/DBGrid.h"
#include "ui_UtcaEgyesites.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace ues = UtcaEgyesitesService;

namespace {

// Both lists share these fields. Only UtcaNev is shown; the hidden ones supply the key for the
// selection and the merge, and the separate name and type that lista2Valtozott copies into the
// edit boxes.
Dataset *newUtcaLista(QObject *owner, const char *name)
{
    Dataset *ds = OldalLista(owner, name, QString());
    ds->addField(QStringLiteral("UtcaID"), FieldKind::Integer).setVisible(false);
    ds->addField(QStringLiteral("UtcaNev"), FieldKind::String, 81).setDisplayLabel(QStringLiteral("Utcanév"));
    ds->addField(QStringLiteral("KozteruletNev"), FieldKind::String, 50).setVisible(false);
    ds->addField(QStringLiteral("JellegID"), FieldKind::Integer).setVisible(false);
    return ds;
}

} // namespace

Tutca_karbForm::Tutca_karbForm(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmDBBase(AOwner, nUser, nType, nFormStyle)
{
    SetTag(12090);
    Ui::Tutca_karbForm::setupUi(this);

    quUtca1 = newUtcaLista(this, "quUtca1");
    quUtca2 = newUtcaLista(this, "quUtca2");
    DBGrid1->setDataSource(DataSource::of(quUtca1));
    DBGrid2->setDataSource(DataSource::of(quUtca2));
    // Both hooks are set so that the name and type boxes follow list 2 when the user moves in it
    // as well as when it is reopened.
    quUtca2->afterScroll = [this](Dataset &) { lista2Valtozott(); };
    quUtca2->afterOpen = [this](Dataset &) { lista2Valtozott(); };

    ActionList1->addActions({aModosit, aAzonosNevek, aPontosNevek});
    connect(aModosit, &QAction::triggered, this, [this] { Modosit(); });
    connect(aAzonosNevek, &QAction::triggered, this, [this] { AzonosNevek(); });
    connect(aPontosNevek, &QAction::triggered, this, [this] { PontosNevek(); });
    connect(btnModosit, &QPushButton::clicked, this, [this] { Modosit(); });
    connect(btnHozzaad, &QPushButton::clicked, this, [this] { Hozzaad(); });
    connect(btnTorol, &QPushButton::clicked, this, [this] { Torol(); });
    connect(btnKilepes, &QPushButton::clicked, this, [this] { Close(); });
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this] { Hozzaad(); });
    connect(edKereses, &QLineEdit::textChanged, this, [this](const QString &t) { keres(t); });
    // The filter sits on each control that can hold the focus, so the keypad shortcuts work
    // wherever the user is in the window.
    for (QWidget *w : std::initializer_list<QWidget *>{edKereses, DBGrid1, DBGrid2, edUjNev, cbJelleg, btnHozzaad,
                                                       btnTorol, btnModosit, btnKilepes})
        w->installEventFilter(this);
    SetCloseOnEscape(true);
}

void Tutca_karbForm::FormCreate(QObject *Sender)
{
    TfrmDBBase::FormCreate(Sender);
    // The type's key is stored as item data; lista2Valtozott finds the item by it and Modosit
    // passes it to the merge.
    for (const auto &[id, nev] : ues::KozterJellegek(TDataModule1::programConnection()))
        cbJelleg->addItem(nev, id);
    // Nothing survives from an earlier opening.
    m_kivalasztas.clear();
    m_mod = Mod::Nincs;
    listakNyitasa(0);
    // listakNyitasa has opened both lists; list 2 is closed again because nothing is selected yet.
    // The buttons are then updated a second time to match.
    quUtca2->close();
    gombokAllapota();
}

void Tutca_karbForm::listakNyitasa(int pozicio1)
{
    quUtca1->close();
    quUtca1->setSql(ues::Lista1Sql(m_kivalasztas));
    quUtca1->open();
    // The requested position is kept within the reopened list: position 4 in a list that now has 4
    // rows becomes min(4, 3) = 3, the last row. An empty list is left out, as the limit would be
    // -1.
    if (!quUtca1->isEmpty())
        quUtca1->moveTo(std::min(pozicio1, quUtca1->recordCount() - 1));
    quUtca2->close();
    quUtca2->setSql(ues::Lista2Sql(m_kivalasztas));
    quUtca2->open();
    gombokAllapota();
}

void Tutca_karbForm::lista2Valtozott()
{
    // With no current row the boxes keep their contents.
    if (!quUtca2->isActive() || quUtca2->isEmpty())
        return;
    edUjNev->setText(quUtca2->fieldByName(QStringLiteral("KozteruletNev"))->asString());
    // A type missing from the combo box gives index -1, that is no selection, and Modosit then
    // refuses to run until a type is chosen.
    cbJelleg->setCurrentIndex(cbJelleg->findData(quUtca2->fieldByName(QStringLiteral("JellegID"))->asInteger()));
}

void Tutca_karbForm::gombokAllapota()
{
    const bool van = quUtca2->isActive() && !quUtca2->isEmpty();
    btnModosit->setEnabled(van);
    btnTorol->setEnabled(van);
    aModosit->setEnabled(van);
}

void Tutca_karbForm::keres(const QString &text)
{
    // Moves to the first street whose name begins with the typed text, regardless of case, so
    // "kos" can find "Kossuth". Clearing the box leaves the current row where it is.
    if (quUtca1->isActive() && !text.isEmpty())
        quUtca1->locate(QStringLiteral("UtcaNev"), text, Dataset::CaseInsensitive | Dataset::PartialKey);
}

void Tutca_karbForm::Hozzaad()
{
    if (!quUtca1->isActive() || quUtca1->isEmpty())
        return;
    // The position is read before the reopening, so that the user stays at the same place in list
    // 1 and can add several neighbouring streets in a row.
    const int pozicio = quUtca1->recNo();
    m_kivalasztas << quUtca1->fieldByName(QStringLiteral("UtcaID"))->asInteger();
    listakNyitasa(pozicio);
}

void Tutca_karbForm::Torol()
{
    if (!quUtca2->isActive() || quUtca2->isEmpty())
        return;
    // removeAll takes out each occurrence of the key, so a street that was added twice still
    // disappears in one step.
    m_kivalasztas.removeAll(quUtca2->fieldByName(QStringLiteral("UtcaID"))->asInteger());
    listakNyitasa(quUtca1->isActive() ? quUtca1->recNo() : 0);
}

void Tutca_karbForm::Modosit()
{
    // Checked here too, because F3 and the button both lead here and the merge needs a current row
    // in list 2 as the surviving street.
    if (m_kivalasztas.isEmpty() || !quUtca2->isActive() || quUtca2->isEmpty())
        return;
    const QString ujNev = edUjNev->text().trimmed();
    if (ujNev.isEmpty() || cbJelleg->currentIndex() < 0) {
        ShowErrorMessage(
            QStringLiteral("A(z) \"%1\" mező kitöltése kötelező!")
                .arg(ujNev.isEmpty() ? QStringLiteral("Új utcanév") : QStringLiteral("Közterület jellege")));
        return;
    }
    // The survivor and the position must be read now; the lists are reopened after the merge and
    // their current rows change.
    const int megmarado = quUtca2->fieldByName(QStringLiteral("UtcaID"))->asInteger();
    const int pozicio = quUtca1->isActive() ? quUtca1->recNo() : 0;
    try {
        ues::Egyesit(TDataModule1::programConnection(), m_kivalasztas, megmarado, ujNev,
                     cbJelleg->currentData().toInt());
    } catch (const DatasetError &e) {
        ReportDatabaseError(QString::fromUtf8(e.what()));
        // On a database error the selection, both lists and the search mode stay as they were, so
        // the user can correct the data and try again.
        return;
    }
    m_kivalasztas.clear();
    listakNyitasa(pozicio);
    quUtca2->close();
    gombokAllapota();
    // The search only proposes the next group; merging it takes another Modosit. The recursion
    // therefore does not run through the groups by itself.
    if (m_mod == Mod::AzonosNev)
        AzonosNevek();
    else if (m_mod == Mod::Pont)
        PontosNevek();
}

void Tutca_karbForm::parokMutatasa(const QList<int> &kulcsok)
{
    // Replaces whatever was selected by hand; the proposed keys are not added to it.
    m_kivalasztas = kulcsok;
    listakNyitasa(quUtca1->isActive() ? quUtca1->recNo() : 0);
    quUtca2->first();
    // Called directly so that the boxes show the first row even if first() caused no scroll, the
    // list being there already.
    lista2Valtozott();
}

void Tutca_karbForm::AzonosNevek()
{
    // The mode is cleared before the search and set again only when a group is found. This ends
    // the chain started from Modosit: once no group is left, the next merge is a single one.
    m_mod = Mod::Nincs;
    const QList<int> kulcsok = ues::AzonosNevek(TDataModule1::programConnection());
    if (kulcsok.isEmpty())
        return;
    m_mod = Mod::AzonosNev;
    parokMutatasa(kulcsok);
}

void Tutca_karbForm::PontosNevek()
{
    m_mod = Mod::Nincs;
    const QList<int> kulcsok = ues::PontosNevek(TDataModule1::programConnection());
    if (kulcsok.isEmpty()) {
        // With no group left, list 2 is closed and the buttons that depend on it are disabled.
        quUtca2->close();
        gombokAllapota();
        return;
    }
    m_mod = Mod::Pont;
    parokMutatasa(kulcsok);
}

bool Tutca_karbForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        // Only the keypad's plus and minus act as shortcuts; the same characters on the main
        // keyboard can still be typed into the name and search boxes.
        const bool keypad = k->modifiers().testFlag(Qt::KeypadModifier);
        if (keypad && k->key() == Qt::Key_Plus) {
            Hozzaad();
            return true;
        }
        if (keypad && k->key() == Qt::Key_Minus) {
            Torol();
            return true;
        }
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && watched == DBGrid1) {
            Hozzaad();
            return true;
        }
        // Lets the user type a name and step straight into the list at the row found by keres.
        // With an empty list the key goes on to the base class.
        if (k->key() == Qt::Key_Down && watched == edKereses && quUtca1->isActive() && !quUtca1->isEmpty()) {
            DBGrid1->setFocus();
            return true;
        }
    }
    return TfrmDBBase::eventFilter(watched, event);
}

Tutca_karbForm *ShowUtcaEgyesitesFrm(QObject *pOwner, int nUser, bool bOneFrm)
{
    return openRegister<Tutca_karbForm>(pOwner, nUser, bOneFrm, 0);
}
