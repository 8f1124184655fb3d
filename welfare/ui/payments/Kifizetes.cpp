/*
 * Lists the payment items of a chosen month, kind and title in a coloured grid and, in form type
 * 2, sets one amount on a group of them. The constructor defines the dataset's fields and connects
 * the controls; FormCreate fills the choosers, reads the colours, adapts the window to its form
 * type and runs the first list. Szuro turns the controls into the condition that the list, the
 * count and the change all take. After a change RefreshMaster has to run again for the grid to
 * show the new amounts.
 */
#include "welfare/ui/payments/Kifizetes.h"
#include "common/ui/lists/ListWindowSupport.h"

#include "common/model/base/DataModule.h"
#include "common/model/base/ProgramIdentity.h"
#include "common/ui/controls/YMDate.h"
#include "common/ui/output/PrintDS.h"
#include "welfare/ui/payments/GeneralasCombo.h"
#include "welfare/ui/catalogue/Jogcim2.h"
#include "platform/core/MessageBox.h"
#include "platform/settings/SettingsKey.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/WindowHost.h"
#include "platform/ui/RowStyleDelegate.h"
#include "ui_Kifizetes.h"
#include "common/model/base/NamedDataset.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

TfrmKifizetes::TfrmKifizetes(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmDBBase(AOwner, nUser, nType, nFormStyle)
{
    Ui::TfrmKifizetes::setupUi(this);
    YMDate1->SetCanFirstDay(true);

    quMaster = NewNamedDataset(this, TDataModule1::adbOmniraName, "quMaster");
    const auto rejtett = [this](const char *name) {
        quMaster->addField(QString::fromLatin1(name), FieldKind::Integer).setVisible(false);
    };
    rejtett("PugyID");
    rejtett("ModulID");
    rejtett("EllFormaID");
    rejtett("JogcimID");
    quMaster->addField(QStringLiteral("UgyfelNev"), FieldKind::String, 50)
        .setDisplayLabel(QStringLiteral("Ellátásban részesülő"));
    quMaster->addField(QStringLiteral("SzulIdo"), FieldKind::Date).setDisplayLabel(QStringLiteral("Szül.idő"));
    quMaster->addField(QStringLiteral("AnyjaNeve"), FieldKind::String, 50).setDisplayLabel(QStringLiteral("Anyja neve"));
    quMaster->addField(QStringLiteral("UtalasOsszeg"), FieldKind::Currency)
        .setDisplayLabel(QStringLiteral("Összeg"))
        .setDisplayFormat(QStringLiteral("#,##0.##"));
    quMaster->addField(QStringLiteral("RovidNev"), FieldKind::String, 6).setDisplayLabel(QStringLiteral("Pénznem"));
    quMaster->addField(QStringLiteral("Kepviselo"), FieldKind::String, 50).setDisplayLabel(QStringLiteral("Képviselő"));
    quMaster->addField(QStringLiteral("Fizetve"), FieldKind::String, 1).setVisible(false);
    quMaster->addField(QStringLiteral("FizetveSzoveg"), FieldKind::String, 20).setDisplayLabel(QStringLiteral("Fizetve"));
    quMaster->addField(QStringLiteral("EsedekesDatum"), FieldKind::Date).setDisplayLabel(QStringLiteral("Esedékes"));
    dsMaster = new DataSource(quMaster, this);
    dbgMaster->setDataSource(dsMaster);
    dbgMaster->setSortingEnabled(true);
    // Unpaid rows in the unpaid colour, paid ones in the paid colour; a selected cell has that
    // colour as background and white text.
    dbgMaster->setItemDelegate(
        new RowStyleDelegate(dbgMaster, [this](QStyleOptionViewItem *option, const QModelIndex &index) {
            // The value is taken by row number because the row being painted need not be the
            // current record, and the row is checked against the record count first. The colours
            // come from the getters at each painting, which is why FormCreate can set them after
            // the delegate is made.
            const Field *fizetve = quMaster->fieldByName(QStringLiteral("Fizetve"));
            if (!fizetve || index.row() >= quMaster->recordCount())
                return;
            const QString f = fizetve->valueAt(index.row()).toString();
            if (f != QStringLiteral("N") && f != QStringLiteral("F"))
                return;
            const QColor szin = f == QStringLiteral("N") ? NemFizetettSzin() : FizetettSzin();
            option->palette.setColor(QPalette::Text, szin);
            option->palette.setColor(QPalette::Highlight, szin);
            option->palette.setColor(QPalette::HighlightedText, Qt::white);
        }));

    connect(dbluEllatas, &QComboBox::currentIndexChanged, this, [this] { OpenJogcim(); });
    connect(btnRefresh, &QPushButton::clicked, this, [this] { RefreshMaster(); });
    connect(sbtnJogcim, &QToolButton::clicked, this, [this] {
        QVariant ellForma = Generalas::ComboErtek(dbluEllatas);
        QVariant jogcim = Generalas::ComboErtek(dbluJogcim);
        const bool ok = ShowJogcim2Dlg(this, UserID(), ellForma, jogcim) == IDOK;
        // The key is kept before OpenJogcim refills the box and selects the first row; SetJogcimID
        // then puts it back. A cancelled dialog keeps the earlier title, though the list is still
        // read again.
        const int valasztott = ok ? jogcim.toInt() : Generalas::ComboErtek(dbluJogcim);
        OpenJogcim();
        SetJogcimID(valasztott);
    });
    connect(edOsszeg, &QLineEdit::textChanged, this, [this] { UpdateModositas(); });
    connect(btnUpdate, &QPushButton::clicked, this, [this] { Modositas(); });
    connect(btnPrint, &QPushButton::clicked, this, [this] { Nyomtatas(); });
    connect(btnBezar, &QPushButton::clicked, this, [this] { Close(); });
}

void TfrmKifizetes::FormCreate(QObject *Sender)
{
    TfrmDBBase::FormCreate(Sender);
    const int program = DataModule1 ? DataModule1->GetDBAppType() : 14;
    // The module is the program type, as this window has no chooser for it. It must be set before
    // the kinds are loaded and before Szuro is first used.
    m_nModul = program;
    YMDate1->SetCurrentDate(QDate::currentDate());
    Generalas::ComboFeltolt(dbluEllatas, Kifizetes::Ellatasok(DataModule1->adbOmnira(), m_nModul));
    // These defaults cover a null RegIniFile; the reads below repeat them for settings that are
    // absent.
    m_clNincsFizetve = colorFromTColor(255);
    m_clFizetve = colorFromTColor(0);
    if (SettingsKey *ri = RegIniFile()) {
        m_clNincsFizetve = colorFromTColor(ri->readInteger(ProgramSettingsSection, QStringLiteral("Nincs fizetve"), 255));
        m_clFizetve = colorFromTColor(ri->readInteger(ProgramSettingsSection, QStringLiteral("Fizetve"), 0));
        // An absent setting reads as -1 and leaves the first kind chosen; 0 and above are looked
        // up by key.
        const int ellForma = ri->readInteger(GetRegSectionName(), QStringLiteral("dbluEllatas"), -1);
        if (ellForma >= 0)
            SetEllFormaID(ellForma);
        SetJogcimID(ri->readInteger(GetRegSectionName(), QStringLiteral("dbluJogcim"), 0));
    }
    OpenJogcim();
    const bool modosito = FormType() == 2;
    pageEdit->setVisible(modosito);
    btnUpdate->setVisible(modosito);
    if (modosito) {
        setWindowTitle(QStringLiteral("Ellátás összegének csoportos módosítása"));
        SetTag(12019);
    } else {
        setWindowTitle(QStringLiteral("Kifizetések listázása"));
        SetTag(12017);
    }
    // The representative is not shown in the welfare program.
    quMaster->fieldByName(QStringLiteral("Kepviselo"))->setVisible(!ProgramIdentity::ofType(program).IsSocialPolicy());
    RefreshMaster();
}

void TfrmKifizetes::FormDestroy(QObject *Sender)
{
    if (SettingsKey *ri = RegIniFile()) {
        // Keys are stored instead of row positions, so an entry can still be found after others
        // were added or removed.
        ri->writeInteger(GetRegSectionName(), QStringLiteral("dbluEllatas"), Generalas::ComboErtek(dbluEllatas));
        ri->writeInteger(GetRegSectionName(), QStringLiteral("dbluJogcim"), Generalas::ComboErtek(dbluJogcim));
    }
    TfrmDBBase::FormDestroy(Sender);
}

Kifizetes::Szuro TfrmKifizetes::Szuro() const
{
    // The values are positional: first day of the month, module, kind, title. The last three are
    // all plain integers, so a swapped pair would still compile.
    return {YMDate1->FirstDayDate(), m_nModul, Generalas::ComboErtek(dbluEllatas), Generalas::ComboErtek(dbluJogcim)};
}

void TfrmKifizetes::SetEllFormaID(int id)
{
    Generalas::ComboValaszt(dbluEllatas, id);
}

void TfrmKifizetes::SetJogcimID(int id)
{
    Generalas::ComboValaszt(dbluJogcim, id);
}

// A change of the kind sets the title to "<Minden tétel>".
void TfrmKifizetes::OpenJogcim()
{
    // For kind 3 the box gets that kind's titles and the title button works. For 0 it gets a
    // single row with key 0 and the button is disabled, as there is no kind to choose titles
    // within.
    const int ellForma = Generalas::ComboErtek(dbluEllatas);
    Generalas::ComboFeltolt(dbluJogcim, ellForma > 0 ? Kifizetes::Jogcimek(DataModule1->adbOmnira(), ellForma)
                                              : QList<Generalas::Elem>{{0, Generalas::MindenTetel()}});
    sbtnJogcim->setEnabled(ellForma > 0);
}

void TfrmKifizetes::RefreshMaster()
{
    // Lekerdezes prepares the dataset for the current condition and open runs it. The button is
    // updated last because its state depends on whether rows came back.
    Kifizetes::Lekerdezes(*quMaster, Szuro());
    quMaster->open();
    UpdateModositas();
}

void TfrmKifizetes::UpdateModositas()
{
    // Runs after each list and each edit of the amount; an amount of blanks alone counts as empty.
    btnUpdate->setEnabled(quMaster->isActive() && !quMaster->isEmpty() && !edOsszeg->text().trimmed().isEmpty());
}

void TfrmKifizetes::Modositas()
{
    // The method is public, so the button's state is tested again for callers other than the
    // click.
    if (!btnUpdate->isEnabled())
        return;
    const QString szoveg = edOsszeg->text().trimmed();
    const std::optional<Currency> osszeg = Currency::parse(szoveg);
    if (szoveg.isEmpty()) {
        ShowWarningMessage(QStringLiteral("A(z) \"Összeg\" mező kitöltése kötelező!"));
        return;
    }
    // Zero is a valid amount: 0 passes, while -1 or text that cannot be parsed is refused and the
    // focus returns to the field.
    if (!osszeg || *osszeg < Currency()) {
        ShowErrorMessage(QStringLiteral("A(z) \"Összeg\" mező tartalma érvénytelen!\r\rAz érték nem lehet kisebb, mint 0."));
        edOsszeg->setFocus();
        return;
    }
    // One copy of the condition serves the count and the change, so the number in the question
    // belongs to the same month, kind and title that are written.
    const Kifizetes::Szuro sz = Szuro();
    const int n = Kifizetes::ModositandokSzama(DataModule1->adbOmnira(), sz);
    if (ShowConfirmationMessage(QStringLiteral("Az adott hónapban a kiválasztott ellátás és jogcím összege módosulni "
                                               "fog, az összeg mezőben megadott értékre.\rMódosuló tételek száma: %1\r"
                                               "Folytatja a módosítást?")
                                    .arg(n))
        != IDYES)
        return;
    // A failed change leaves the typed amount in place and does not run the list again.
    if (!TryShowingError([&] { Kifizetes::CsoportosModositas(DataModule1->adbOmnira(), sz, *osszeg); }))
        return;
    RefreshMaster();
}

void TfrmKifizetes::Nyomtatas()
{
    if (!quMaster->isActive() || quMaster->isEmpty())
        return;
    TPrintFieldList mezok;
    int oszlop = 0;
    for (const char *nev : {"UgyfelNev", "SzulIdo", "AnyjaNeve", "UtalasOsszeg", "RovidNev", "Kepviselo",
                            "FizetveSzoveg", "EsedekesDatum"}) {
        // Positions count from 1 and decide the widths: 2 is SzulIdo with 70, 5 is RovidNev with
        // 60, 8 is EsedekesDatum with 70, the others get 0. Inserting or moving a name shifts
        // these pairs, so the numbers must move with it.
        ++oszlop;
        mezok << TPrintField{QString::fromLatin1(nev), oszlop == 2 ? 70 : oszlop == 5 ? 60 : oszlop == 8 ? 70 : 0};
    }
    PrintDatasetFix(this, mezok, quMaster, windowTitle(), false, QPageLayout::Portrait);
}

TfrmKifizetes *ShowKifizetesFrm(QObject *pOwner, int nUser, int nType, bool bOneFrm)
{
    // openRegister takes the one-window flag before the form type, the reverse of this function's
    // order.
    return openRegister<TfrmKifizetes>(pOwner, nUser, bOneFrm, nType);
}
