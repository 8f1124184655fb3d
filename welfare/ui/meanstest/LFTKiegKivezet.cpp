/*
 * Lets the user pick one of two months and passes it to a function supplied by the caller, which
 * does the actual work. The dialog closes with OK only when that function returns true; after a
 * false result it stays open, so the user can try again or cancel.
 */
#include "welfare/ui/meanstest/LFTKiegKivezet.h"

#include "platform/core/MessageBox.h"
#include "ui_LFTKiegKivezet.h"

#include <QApplication>

Tfrm_LFTKiegKivezet::Tfrm_LFTKiegKivezet(QWidget *AOwner, LFTKiegFuttato futtato)
    : QDialog(AOwner),
      ui(std::make_unique<Ui::Tfrm_LFTKiegKivezet>()),
      m_futtato(std::move(futtato))
{
    ui->setupUi(this);
    connect(ui->btnRendben, &QPushButton::clicked, this, &Tfrm_LFTKiegKivezet::Rendben);
    connect(ui->btnMegse, &QPushButton::clicked, this, &QDialog::reject);
}

Tfrm_LFTKiegKivezet::~Tfrm_LFTKiegKivezet() = default;

int Tfrm_LFTKiegKivezet::Honap() const
{
    return ui->rbMarcius->isChecked() ? 3 : 4;
}

void Tfrm_LFTKiegKivezet::Rendben()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // An empty runner counts as not done, because && stops before the call. Honap() gives 4
    // whenever the March option is not checked.
    const bool kesz = m_futtato && m_futtato(Honap());
    QApplication::restoreOverrideCursor();
    if (!kesz)
        return;
    ShowMessageBox(QStringLiteral("A művelet befejeződött!"), QStringLiteral("Kész"), MB_ICONASTERISK, MB_OK);
    accept();
}

int ShowLFTKiegKivezetDlg(QObject *pOwner, int nUser, bool bOneFrm, const LFTKiegFuttato &futtato)
{
    Q_UNUSED(nUser);
    Q_UNUSED(bOneFrm);
    Tfrm_LFTKiegKivezet dlg(qobject_cast<QWidget *>(pOwner), futtato);
    return dlg.exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}
