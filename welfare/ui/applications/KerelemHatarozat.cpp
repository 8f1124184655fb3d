/*
 * Puts a print action and its tool button on the application window and runs the letter from
 * template choice to editor. Frissites derives both controls' state from the master dataset and
 * the user's right to the application's kind. HatarozatNyomtatas calls it again before acting, so
 * its own guard is simply the action's enabled flag.
 */
#include "welfare/ui/applications/KerelemHatarozat.h"

#include "common/model/output/SzovegSzerkInditas.h"
#include "common/ui/output/SzovegSzerkKornyezet.h"
#include "common/ui/templates/SelectIratminta.h"
#include "welfare/model/catalogue/EllformaUserKapcsService.h"
#include "welfare/ui/applications/Kerelem.h"
#include "welfare/ui/letters/SzovegSzerkDM.h"
#include "platform/core/MessageBox.h"

#include <QAction>
#include <QLayout>
#include <QMenu>
#include <QToolButton>

KerelemHatarozat::KerelemHatarozat(TfrmKerelem &w)
    : m_w(w)
{
    aHatarozatNyomtatas = new QAction(QStringLiteral("Határozat nyomtatás"), &w);
    aHatarozatNyomtatas->setObjectName(QStringLiteral("aHatarozatNyomtatas"));
    aHatarozatNyomtatas->setToolTip(QStringLiteral("Iratminta kiválasztása"));
    // The lambda captures this, so the object must live as long as the window can trigger the
    // action.
    QObject::connect(aHatarozatNyomtatas, &QAction::triggered, &w, [this] { HatarozatNyomtatas(); });
    w.addAction(aHatarozatNyomtatas);
    if (w.popupMaster)
        w.popupMaster->addAction(aHatarozatNyomtatas);
    btnHatarozatNyomtatas = new QToolButton(w.plMasterTop);
    btnHatarozatNyomtatas->setObjectName(QStringLiteral("btnHatarozatNyomtatas"));
    btnHatarozatNyomtatas->setToolButtonStyle(Qt::ToolButtonTextOnly);
    btnHatarozatNyomtatas->setDefaultAction(aHatarozatNyomtatas);
    if (w.plMasterTop->layout())
        w.plMasterTop->layout()->addWidget(btnHatarozatNyomtatas);
    Frissites();
}

void KerelemHatarozat::Frissites()
{
    Dataset *q = m_w.quMaster;
    // A closed or empty dataset short-circuits the next line, so the right is looked up only when
    // there is a row.
    const bool van = q->isActive() && !q->isEmpty();
    const bool modosithat = m_w.CanModify() && van && isEllformaJog(q->database(), m_w.UserID(), m_w.EllForma());
    aHatarozatNyomtatas->setVisible(modosithat);
    // A tool button takes its text and enabled state from its default action but not its
    // visibility, hence the separate call.
    btnHatarozatNyomtatas->setVisible(modosithat);
    // While the row is being edited or inserted the action stays visible but disabled.
    aHatarozatNyomtatas->setEnabled(modosithat && q->state() == DatasetState::Browse);
}

void KerelemHatarozat::HatarozatNyomtatas()
{
    Frissites();
    if (!aHatarozatNyomtatas->isEnabled())
        return;
    const int kerelem = m_w.quMaster->fieldByName(QStringLiteral("KerelemID"))->asInteger();
    QVariant iratminta;
    bool kulso = false;
    // An empty std::function tests false, so the real dialog opens unless a replacement was
    // assigned.
    const int rc = IratmintaValaszto ? IratmintaValaszto(&m_w, m_w.UserID(), m_w.EllForma(), iratminta, kulso)
                                     : ShowSelectIratmintaDlg(&m_w, m_w.UserID(), m_w.EllForma(), 0, iratminta, kulso);
    // OK without a chosen template ends the same way as a cancel.
    if (rc != IDOK || iratminta.isNull())
        return;
    try {
        // The merge variables are written before the editor starts; a false return or a
        // DatasetError leaves it unopened.
        if (!WriteWPFileDM(&m_w, m_w.UserID(), 0, kerelem))
            return;
    } catch (const DatasetError &e) {
        m_w.HandleDatabaseErrors(e.code(), e.message());
        return;
    }
    SzovegSzerkesztoInditas(ProgramSzovegSzerkKornyezet(), m_w.UserID(), iratminta.toInt(), kulso);
}
