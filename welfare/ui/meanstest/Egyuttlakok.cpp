/*
 * Loads the income rows of the persons living with a client, lets the user correct them, and
 * stores them on OK. ShowEgyuttlakokDlg() packs the caller's keys into one parameter struct, has
 * Init() fill the model and then runs the dialog. The model's rows are the working copy: the click
 * handler and JovedelemModositas() change them in place and announce it with tagValtozott(), while
 * Frissites() replaces the whole list. accept() hands the rows to the service and then computes
 * the per-capita figure, which the caller reads once the dialog has closed.
 */
#include "welfare/ui/meanstest/Egyuttlakok.h"

#include "common/model/base/DataModule.h"
#include "welfare/ui/lists/EgyfoReport.h"
#include "welfare/model/meanstest/FogyEgysegService.h"
#include "welfare/ui/catalogue/JovOsszetevok.h"
#include "welfare/model/base/SzocGyvCommon.h"
#include "platform/core/MessageBox.h"
#include "platform/data/Dataset.h"
#include "ui_Egyuttlakok.h"

#include <QHeaderView>

namespace {

// The amount goes through kerekitesParosra() before truncated() takes the whole part, because the
// component dialog works with qint64 amounts.
qint64 egyuttlakForint(Currency c)
{
    return kerekitesParosra(c).truncated();
}

// Returns a pointer into t, so it can be read or written, and it is valid no longer than t itself.
// k must be 0 to 5.
Currency *egyuttlakKategoria(EgyuttlakTag &t, int k)
{
    // The order must match the columns MV to E and TFrmJovOsszetevok::Kategoria, since both are
    // used as the index. Column TP is 6 and MV is 4, so TP gives index 2, which is IncomeSick.
    Currency *mezok[] = {&t.IncomeWage,    &t.IncomeBusiness, &t.IncomeSick,
                         &t.IncomeRetired, &t.IncomeAutonomy, &t.IncomeOther};
    return mezok[k];
}

} // namespace

// ---------------------------------------------------------------------------

int EgyuttlakokModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : Count;
}

QVariant EgyuttlakokModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_tagok.size())
        return {};
    // A copy, because egyuttlakKategoria() takes a non-const reference and data() is const.
    EgyuttlakTag t = m_tagok[index.row()];
    const int c = index.column();
    // The Kell column has a check box but no text: it falls to the default branch of the switch
    // below.
    if (role == Qt::CheckStateRole && c == Kell)
        return t.kell ? Qt::Checked : Qt::Unchecked;
    if (role == Qt::TextAlignmentRole && c >= Jovedelem)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return {};
    switch (c) {
    case Nev: return t.ugyfelnev;
    case Szulido: return t.szulido.toString(QStringLiteral("yyyy.MM.dd"));
    case Jovedelem: return t.Jovedelem.format();
    case MV:
    case TS:
    case TP:
    case NY:
    case ONK:
    case E: return egyuttlakKategoria(t, c - MV)->format();
    default: return {};
    }
}

QVariant EgyuttlakokModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Indexed by Column, so a new or moved column needs its title at the same position.
    static const char *const titles[] = {
        "Ügyfélnév", "Szül.idő", "Figyelembe veendő", "Jövedelem összesen", "MV*", "TS*", "TP*", "NY*", "ÖNK*", "E*"};
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < Count)
        return QString::fromUtf8(titles[section]);
    return QAbstractTableModel::headerData(section, orientation, role);
}

// ---------------------------------------------------------------------------

Tfrm_Egyuttlakok::Tfrm_Egyuttlakok(QWidget *AOwner, int nUser, const EgyuttlakokParams &params)
    : QDialog(AOwner),
      ui(std::make_unique<Ui::Tfrm_Egyuttlakok>()),
      m_user(nUser),
      m_p(params)
{
    ui->setupUi(this);
    m_model = new EgyuttlakokModel(this);
    ui->dbgTagok->setModel(m_model);
    // The view's own editors stay off; rows change through the click handler and the component
    // dialog.
    ui->dbgTagok->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ui->dbgTagok->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    ui->dbgTagok->addActions({ui->actJovedelem, ui->actFrissites, ui->actNyomtatas});
    ui->lJelmagyarazat->setText(GetJovedelemJelMagyarazat().replace(QLatin1Char('\r'), QLatin1Char('\n')));
    const QString frissites = m_p.Csalad ? QStringLiteral("Családtagok frissítése")
                                         : QStringLiteral("Háztartástagok frissítése");
    ui->btnFrissites->setText(frissites);
    ui->actFrissites->setText(frissites);

    // Remembers the clicked column, which later decides where the component dialog puts its focus,
    // and flips the mark when the click was in the Kell column.
    connect(ui->dbgTagok, &QTableView::clicked, this, [this](const QModelIndex &i) {
        m_utolsoOszlop = i.column();
        if (i.column() == EgyuttlakokModel::Kell && i.row() < m_model->rowCount()) {
            EgyuttlakTag &t = m_model->tag(i.row());
            t.kell = !t.kell;
            m_model->tagValtozott(i.row());
        }
    });
    // The Kell column is left out because a click there already toggles the mark.
    connect(ui->dbgTagok, &QTableView::doubleClicked, this, [this](const QModelIndex &i) {
        m_utolsoOszlop = i.column();
        if (i.column() != EgyuttlakokModel::Kell)
            JovedelemModositas();
    });
    connect(ui->btnJovedelem, &QPushButton::clicked, this, &Tfrm_Egyuttlakok::JovedelemModositas);
    connect(ui->actJovedelem, &QAction::triggered, this, &Tfrm_Egyuttlakok::JovedelemModositas);
    connect(ui->btnFrissites, &QPushButton::clicked, this, &Tfrm_Egyuttlakok::Frissites);
    connect(ui->actFrissites, &QAction::triggered, this, &Tfrm_Egyuttlakok::Frissites);
    connect(ui->btnNyomtatas, &QPushButton::clicked, this, &Tfrm_Egyuttlakok::Nyomtatas);
    connect(ui->actNyomtatas, &QAction::triggered, this, &Tfrm_Egyuttlakok::Nyomtatas);
    connect(ui->btnOK, &QPushButton::clicked, this, &Tfrm_Egyuttlakok::accept);
    // Connected after setModel(), so the view has already dropped its current index when this
    // runs. JovedelemModositas() works on the current row, so the first row is selected when none
    // is.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        const bool van = m_model->rowCount() > 0;
        ui->btnJovedelem->setEnabled(van);
        ui->actJovedelem->setEnabled(van);
        if (van && !ui->dbgTagok->currentIndex().isValid())
            ui->dbgTagok->setCurrentIndex(m_model->index(0, 0));
    });
}

// Defined here because the unique_ptr needs the complete Ui class to delete it.
Tfrm_Egyuttlakok::~Tfrm_Egyuttlakok() = default;

// A database error leaves an empty list and a message. Nothing is returned, so
// ShowEgyuttlakokDlg() opens the dialog in either case.
void Tfrm_Egyuttlakok::Init()
{
    try {
        m_model->setTagok(EgyuttlakokService(DataModule1->adbOmnira()).Tagok(m_p));
    } catch (const DatasetError &e) {
        m_model->setTagok({});
        ShowErrorMessage(e.message());
    }
}

void Tfrm_Egyuttlakok::Frissites()
{
    // The row number is taken before the list is replaced and selected again afterwards if it
    // still exists; it may then belong to another person. An exception from the service comes
    // before setTagok(), so the old rows remain and the completion message is skipped.
    if (!TryShowingError([&] {
            const int row = ui->dbgTagok->currentIndex().row();
            m_model->setTagok(EgyuttlakokService(DataModule1->adbOmnira()).Frissites(m_p, m_model->tagok()));
            if (row >= 0 && row < m_model->rowCount())
                ui->dbgTagok->setCurrentIndex(m_model->index(row, 0));
        }))
        return;
    ShowInformationMessage(m_p.Csalad ? QStringLiteral("Családtagok frissítése kész.")
                                      : QStringLiteral("Háztartástagok frissítése kész."));
}

void Tfrm_Egyuttlakok::JovedelemModositas()
{
    const int row = ui->dbgTagok->currentIndex().row();
    if (row < 0 || row >= m_model->rowCount())
        return;
    // A reference into the model, so the assignments after the dialog change the row itself.
    EgyuttlakTag &t = m_model->tag(row);
    QList<qint64> ertekek;
    for (int k = 0; k < TFrmJovOsszetevok::KategoriaCount; ++k)
        ertekek << egyuttlakForint(*egyuttlakKategoria(t, k));
    // Focus follows the last clicked column: NY is 7, so 7 - 4 = 3 selects the fourth category.
    // Any column outside MV to E, or the initial -1, selects MV.
    const TFrmJovOsszetevok::Kategoria fokusz = m_utolsoOszlop >= EgyuttlakokModel::MV
            && m_utolsoOszlop <= EgyuttlakokModel::E
        ? TFrmJovOsszetevok::Kategoria(m_utolsoOszlop - EgyuttlakokModel::MV)
        : TFrmJovOsszetevok::MV;
    TFrmJovOsszetevok dlg(this);
    dlg.Init(ertekek, t.kell, fokusz);
    if (dlg.exec() != QDialog::Accepted)
        return;
    const QList<qint64> uj = dlg.Ertekek();
    // value(k) yields 0 for a missing entry. The total is taken from the dialog, not added up
    // again here.
    for (int k = 0; k < TFrmJovOsszetevok::KategoriaCount; ++k)
        *egyuttlakKategoria(t, k) = Currency::fromInt(uj.value(k));
    t.Jovedelem = Currency::fromInt(dlg.Osszesen());
    t.kell = dlg.Kell();
    m_model->tagValtozott(row);
}

void Tfrm_Egyuttlakok::Nyomtatas()
{
    PreviewEgyfoReport(this, m_model->tagok());
}

void Tfrm_Egyuttlakok::accept()
{
    try {
        EgyuttlakokService(DataModule1->adbOmnira()).Tarolas(m_p, m_model->tagok());
    } catch (const DatasetError &e) {
        // Nothing stored; the dialog stays open with the user's rows.
        ShowErrorMessage(e.message());
        return;
    }
    // Set after a successful store, so a failed OK followed by Cancel still reports 0.
    m_egyfo = egyFoJovedelem(m_model->tagok());
    QDialog::accept();
}

int ShowEgyuttlakokDlg(QWidget *AOwner, int nUser, int nHaztartasID, int nUgyfelID, bool bCsalad, int nFelvetelID,
                       int nKerelemID, int &nSzemelyek, qint64 Handle, int nJoinType, qint64 &nEgyfoJov)
{
    EgyuttlakokParams p;
    p.HaztartasID = nHaztartasID;
    p.UgyfelID = nUgyfelID;
    p.Csalad = bCsalad;
    p.FelvetelID = nFelvetelID;
    p.KerelemID = nKerelemID;
    p.Handle = Handle;
    p.JoinType = nJoinType;
    Tfrm_Egyuttlakok dlg(AOwner, nUser, p);
    dlg.Init();
    const int result = dlg.exec() == QDialog::Accepted ? IDOK : IDCANCEL;
    // Read on Cancel as well: the income is then 0, while the person count reflects the marks as
    // they stood on closing.
    nEgyfoJov = dlg.EgyfoJov();
    nSzemelyek = dlg.Szemelyek();
    return result;
}
