/*
 * Shows the household members in a grid, lets the user choose who counts and edit incomes, and
 * leaves the per-capita result in EgyFoJov. The dialog and the grid share the caller's work table,
 * and the handlers act on its current row. Filling, storing and calculating are left to
 * KolcsonService.
 */
#include "welfare/ui/meanstest/EgyFoJovSzamol.h"

#include "common/model/base/DataModule.h"
#include "welfare/ui/meanstest/JovAdatok.h"
#include "welfare/model/repayments/KolcsonService.h"
#include "platform/data/DataSource.h"
#include "platform/data/Dataset.h"
#include "platform/ui/DBGrid.h"
#include "ui_EgyFoJovSzamol.h"

#include <QLabel>
#include <QPushButton>

TFRMEgyFoJovSzamol::TFRMEgyFoJovSzamol(QObject *AOwner, bool Post, int JoinType, int KerelemID, int RecordID, bool Fill,
                                       Dataset *Work, int UgyfelID)
    : TfrmBase(AOwner, 0, FormStyleModal),
      m_work(Work)
{
    setObjectName(QStringLiteral("FRMEgyFoJovSzamol"));
    setWindowTitle(QStringLiteral("Egy főre eső jövedelem számolása"));
    const QSqlDatabase db = TDataModule1::programConnection();
    // In this mode the constructor does the whole job and returns before setupUi, so there are no
    // widgets and the form must not be shown.
    if (Post) {
        KolcsonService::JovedelmekMentese(db, RecordID, *m_work);
        return;
    }
    // Without Fill the dialog shows the rows the caller already has in the work table.
    if (Fill)
        KolcsonService::FillWorkTable(db, *m_work, UgyfelID, JoinType, KerelemID, RecordID);

    Ui::TFRMEgyFoJovSzamol::setupUi(this);
    m_source = new DataSource(m_work, this);
    dbgTagok->setDataSource(m_source);
    QStringList legend;
    for (int i = 0; i < 5; ++i)
        legend << KolcsonService::KategoriaRovid(i) + QStringLiteral(": ") + KolcsonService::KategoriaSzoveg(i);
    lbJelmagyarazat->setText(legend.join(QLatin1Char('\n')));
    lbJelmagyarazat->setWordWrap(true);
    connect(dbgTagok, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) {
        const Field *f = dbgTagok->columnField(index.column());
        if (f && f->fieldName() == QLatin1String("Need"))
            NeedClick();
    });
    connect(dbgTagok, &QAbstractItemView::doubleClicked, this, [this] { JovAdatokExecute(); });
    connect(btnOK, &QPushButton::clicked, this, [this] { OKExecute(); });
    connect(btnMegsem, &QPushButton::clicked, this, [this] { SetModalResult(IDCANCEL); });
}

void TFRMEgyFoJovSzamol::NeedClick()
{
    if (m_work->isEmpty())
        return;
    m_work->edit();
    Field *need = m_work->fieldByName(QStringLiteral("Need"));
    need->setAsBoolean(!need->asBoolean());
    m_work->post();
}

void TFRMEgyFoJovSzamol::JovAdatokExecute()
{
    if (m_work->isEmpty())
        return;
    // The row is put into edit mode before the box opens on the same dataset. The box may have
    // ended the edit itself, so post is called only if it is still open.
    m_work->edit();
    FormPtr<TFRMJovAdatok> box(new TFRMJovAdatok(this, m_work));
    box->ShowModal();
    if (m_work->isEditing())
        m_work->post();
}

void TFRMEgyFoJovSzamol::OKExecute()
{
    // A pending edit is posted first so that the calculation sees it, and EgyFoJov is set before
    // the modal result ends the dialog.
    if (m_work->isEditing())
        m_work->post();
    EgyFoJov = KolcsonService::EgyFoJov(*m_work);
    SetModalResult(IDOK);
}
