/*
 * Shows a small stay-on-top tip window and stores whether the user wants it again. ShowTipFrm
 * builds the window; the constructor asks ShowtipService for the showing rule and loads the text
 * only on a yes. ShowTipFrm then either frees the unseen window or places and shows it. BezarClick
 * stores the check box before closing. The calls share showtip::nyitott, which points to the
 * window shown last.
 */
#include "registry/ui/archive/Showtip.h"

#include "common/ui/administration/MainBase.h"
#include "common/model/base/ProgramIdentity.h"
#include "platform/settings/SettingsKey.h"
#include "registry/model/archive/ShowtipService.h"
#include "ui_Showtip.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>

namespace showtip {

const QString Javitasvisible = QStringLiteral("Javitasvisible");
// A QPointer turns null when its window is destroyed, so a freed tip is not raised again.
QPointer<TfrmShowtip> nyitott;

} // namespace showtip

TfrmShowtip::TfrmShowtip(QObject *AOwner, int nUser, const QString &section, bool reset)
    : TfrmBase(AOwner, 0, FormStylePlain),
      m_section(section)
{
    Q_UNUSED(nUser);
    Ui::TfrmShowtip::setupUi(this);
    QFont bold = lbFejlec->font();
    bold.setBold(true);
    lbFejlec->setFont(bold);
    setWindowFlags(windowFlagsFor(bsSingle, biSystemMenu, false) | Qt::WindowStaysOnTopHint);
    setWindowOpacity(250.0 / 255.0);
    connect(btnBezar, &QPushButton::clicked, this, [this] { BezarClick(); });

    const bool javitas = SettingsKey::program(programRegistryKeyName())
                             .readBool(GetRegSectionName(), showtip::Javitasvisible, false);
    ShowtipService tippek;
    bool check = false;
    m_mutat = tippek.Mutatando(m_section, reset, javitas, &check);
    cbJavitasvisible->setChecked(check);
    if (m_mutat)
        szovegBetoltes();
}

// An empty file name leaves the text box as it is; a named file that does not exist hides the box.
void TfrmShowtip::szovegBetoltes()
{
    ShowtipService tippek;
    const QString fajl = tippek.SzovegFajl(m_section, MainProgramFolder());
    if (fajl.isEmpty())
        return;
    QFile f(fajl);
    if (!f.exists()) {
        reTipp->setVisible(false);
        return;
    }
    // A file that cannot be read is passed over.
    if (f.open(QIODevice::ReadOnly))
        reTipp->setPlainText(QString::fromUtf8(f.readAll()));
}

void TfrmShowtip::BezarClick()
{
    ShowtipService(ShowtipService::TippIniFajl()).Bezaras(m_section, cbJavitasvisible->isChecked());
    SettingsKey kulcs = SettingsKey::program(programRegistryKeyName());
    kulcs.writeBool(GetRegSectionName(), showtip::Javitasvisible, cbJavitasvisible->isChecked());
    kulcs.sync();
    Close();
}

void TfrmShowtip::FormClose(QObject *Sender, TCloseAction &Action)
{
    TfrmBase::FormClose(Sender, Action);
    Action = caFree;
}

// When an open window is reused it keeps its caption, heading and text: the showing rule is not
// asked again and reset has no effect.
TfrmShowtip *ShowTipFrm(QObject *pOwner, int nUser, const QString &heading, bool bOneFrm, bool reset,
                        const QString &caption, const QString &section)
{
    // Not openRegister: a free-standing window kept by its pointer, not shown while its tips are off.
    if (bOneFrm && showtip::nyitott) {
        showtip::nyitott->raise();
        showtip::nyitott->activateWindow();
        return showtip::nyitott;
    }
    auto *form = CreateForm<TfrmShowtip>(pOwner, nUser, section, reset);
    form->setWindowTitle(caption);
    form->lbFejlec->setText(heading.isEmpty() ? QStringLiteral("Újdonság") : heading);
    if (!form->Mutatando()) {
        form->Free();
        return nullptr;
    }
    // Sized before the move, because the centring uses the width and height: an owner centred on x
    // 500 and a form 300 wide give a left edge of 350.
    form->adjustSize();
    if (auto *owner = qobject_cast<QWidget *>(pOwner)) {
        const QRect o = owner->window()->frameGeometry();
        form->move(o.center() - QPoint(form->width() / 2, form->height() / 2));
    }
    showtip::nyitott = form;
    form->Show();
    return form;
}
