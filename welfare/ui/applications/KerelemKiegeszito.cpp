// TfrmKerelem: the filter shift, the pickers' small behaviours, the holiday-meal page and the
// decision letter.

#include "welfare/ui/applications/Kerelem.h"

#include "common/model/base/DBCommFunc.h"
#include "common/ui/templates/SelectIratminta.h"
#include "common/model/output/SzovegSzerkInditas.h"
#include "common/ui/output/SzovegSzerkKornyezet.h"
#include "common/ui/clients/RacsEltolas.h"
#include "welfare/model/catalogue/EllformaUserKapcsService.h"
#include "welfare/ui/grants/FrFrameSzunEtk.h"
#include "welfare/model/catalogue/JogcimService.h"
#include "welfare/model/base/SzocGyvCommon.h"
#include "welfare/ui/letters/SzovegSzerkDM.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"

#include <QAbstractItemView>
#include <QMenu>
#include <QMouseEvent>
#include <QTabWidget>
#include <QToolButton>

using namespace KerelemService;

// ---------------------------------------------------------------------------
// Filter shift, picker behaviours and the holiday-meal page

void TfrmKerelem::kiegeszitoVezerlok()
{
    btnSzukitoJobbra = new QToolButton(plMasterBottom);
    btnSzukitoJobbra->setObjectName(QStringLiteral("btnSzukitoJobbra"));
    btnSzukitoJobbra->setText(QStringLiteral(">"));
    btnSzukitoJobbra->setToolTip(QStringLiteral("Szűkítőmezők jobbra"));
    btnSzukitoBalra = new QToolButton(plMasterBottom);
    btnSzukitoBalra->setObjectName(QStringLiteral("btnSzukitoBalra"));
    btnSzukitoBalra->setText(QStringLiteral("<"));
    btnSzukitoBalra->setToolTip(QStringLiteral("Szűkítőmezők balra"));
    btnSzukitoBalra->setEnabled(false);
    if (auto *box = qobject_cast<QBoxLayout *>(plMasterBottom->layout())) {
        box->insertWidget(0, btnSzukitoBalra);
        box->insertWidget(0, btnSzukitoJobbra);
    }
    connect(btnSzukitoJobbra, &QToolButton::clicked, this, [this] { SzukitoJobbra(); });
    connect(btnSzukitoBalra, &QToolButton::clicked, this, [this] { SzukitoBalra(); });
    // The pickers' events reach eventFilter through the list window's application-wide filter.
}

void TfrmKerelem::kiegeszitoEsemeny(QObject *watched, QEvent *event)
{
    if (watched == luAllapot && event->type() == QEvent::MouseButtonPress
        && static_cast<QMouseEvent *>(event)->button() == Qt::RightButton)
        AllapotJobbKlikk();
    else if (watched == luKerelmezo && event->type() == QEvent::Resize)
        KerelmezoLenyiloSzelesseg();
    // The popup's frame hides when the list closes up.
    else if (event->type() == QEvent::Hide && watched->parent() == luEllForma && watched->isWidgetType()
             && static_cast<QWidget *>(watched)->isWindow())
        EllFormaCloseUp();
}

void TfrmKerelem::SzukitoJobbra()
{
    int eltolas = 5;
    for (int c = 0; c < 5 && c < dbgMaster->model()->columnCount(); ++c)
        eltolas += dbgMaster->columnWidth(c);
    m_szukitoEltolas = eltolas;
    RacsKitolas({plMasterGrid, dbgMaster, plMasterFilter, btnSzukitoJobbra, btnSzukitoBalra}, m_szukitoEltolas);
}

void TfrmKerelem::SzukitoBalra()
{
    RacsVisszahuzas({plMasterGrid, dbgMaster, plMasterFilter, btnSzukitoJobbra, btnSzukitoBalra}, m_szukitoEltolas);
}

void TfrmKerelem::AllapotJobbKlikk()
{
    if (allapot() == QLatin1String("F"))
        return;
    lbAllapotDatum->setVisible(true);
    dtAllapotDatum->setVisible(true);
}

void TfrmKerelem::EllFormaCloseUp()
{
    const Field *jov = quMaster->isActive() ? quMaster->findField(QStringLiteral("EgyfoJov")) : nullptr;
    QPalette p = lbEgyfoJov->palette();
    p.setColor(QPalette::WindowText, jov && jov->isRequired() ? QColor(Qt::red) : QColor(Qt::black));
    lbEgyfoJov->setPalette(p);
}

void TfrmKerelem::KerelmezoLenyiloSzelesseg()
{
    QAbstractItemView *lista = luKerelmezo->view();
    lista->setMinimumWidth(lista->minimumWidth() < luKerelmezo->width() ? luKerelmezo->width() : 240);
}

void TfrmKerelem::SzunEtkLap()
{
    bool lathato = false;
    if (program().IsChildProtection() && quMaster->isActive() && (quMaster->isEditing() || !quMaster->isEmpty())) {
        const Field *jogcim = quMaster->fieldByName(QStringLiteral("JogcimID"));
        lathato = !jogcim->isNull() && JogcimService(quMaster->database()).IsSzunEtkJogcim(jogcim->asInteger());
    }
    const int lap = pageMaster->indexOf(tsSzunEtk);
    if (!lathato && pageMaster->currentWidget() == tsSzunEtk)
        pageMaster->setCurrentWidget(tsKerelem);
    pageMaster->setTabVisible(lap, lathato);
}

// ---------------------------------------------------------------------------
// Decision letter

void TfrmKerelem::createHatarozatNyomtatas()
{
    aHatarozatNyomtatas = new QAction(QStringLiteral("Határozat nyomtatás"), this);
    aHatarozatNyomtatas->setObjectName(QStringLiteral("aHatarozatNyomtatas"));
    aHatarozatNyomtatas->setToolTip(QStringLiteral("Iratminta kiválasztása"));
    connect(aHatarozatNyomtatas, &QAction::triggered, this, [this] { HatarozatNyomtatas(); });
    addAction(aHatarozatNyomtatas);
    if (popupMaster)
        popupMaster->addAction(aHatarozatNyomtatas);
    btnHatarozatNyomtatas = new QToolButton(plMasterTop);
    btnHatarozatNyomtatas->setObjectName(QStringLiteral("btnHatarozatNyomtatas"));
    btnHatarozatNyomtatas->setToolButtonStyle(Qt::ToolButtonTextOnly);
    btnHatarozatNyomtatas->setDefaultAction(aHatarozatNyomtatas);
    if (plMasterTop->layout())
        plMasterTop->layout()->addWidget(btnHatarozatNyomtatas);
    refreshHatarozatNyomtatas();
}

void TfrmKerelem::refreshHatarozatNyomtatas()
{
    if (!aHatarozatNyomtatas)
        return;
    const bool van = quMaster->isActive() && !quMaster->isEmpty();
    // Shown only when the user may modify the current application.
    const bool modosithat = CanModify() && van && isEllformaJog(quMaster->database(), UserID(), ellForma());
    aHatarozatNyomtatas->setVisible(modosithat);
    btnHatarozatNyomtatas->setVisible(modosithat);
    aHatarozatNyomtatas->setEnabled(modosithat && quMaster->state() == DatasetState::Browse);
}

void TfrmKerelem::HatarozatNyomtatas()
{
    refreshHatarozatNyomtatas();
    if (!aHatarozatNyomtatas->isEnabled())
        return;
    const int kerelem = quMaster->fieldByName(QStringLiteral("KerelemID"))->asInteger();
    QVariant iratminta;
    bool kulso = false;
    const int rc = IratmintaValaszto ? IratmintaValaszto(this, UserID(), ellForma(), iratminta, kulso)
                                     : ShowSelectIratmintaDlg(this, UserID(), ellForma(), 0, iratminta, kulso);
    if (rc != IDOK || iratminta.isNull())
        return;
    try {
        if (!WriteWPFileDM(this, UserID(), 0, kerelem))
            return;
    } catch (const DatasetError &e) {
        HandleDatabaseErrors(e.code(), e.message());
        return;
    }
    SzovegSzerkesztoInditas(ProgramSzovegSzerkKornyezet(), UserID(), iratminta.toInt(), kulso);
}
