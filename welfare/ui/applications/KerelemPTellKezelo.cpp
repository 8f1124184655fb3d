/*
 * Drives the register controls of the application window: it reads the register row of the current
 * application, shows or hides the fields by the decision state, and takes a copy of what a save
 * has to write. Init fixes the right and wires the buttons. After that an edit opens with Uj or
 * SzerkesztesKezdete, passes ElottMentes before the post, and ends with Mentve or Elvetve. m_ptell
 * holds the row as loaded, m_mentendo that row with the user's texts laid over it.
 */
#include "welfare/ui/applications/KerelemPTellKezelo.h"

#include "common/model/base/UserIds.h"
#include "common/ui/administration/MainBase.h"
#include "welfare/model/base/SzocGyvCommon.h"
#include "welfare/ui/applications/Kerelem.h"
#include "welfare/ui/applications/KerelemAdatokLap.h"
#include "welfare/ui/nationalregister/PTELLInfoRecs.h"
#include "welfare/ui/nationalregister/PTRinfo.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/WindowHost.h"
#include "ui_KerelemAdatokLap.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

void KerelemPTellKezelo::Init()
{
    try {
        const KerelemPTell::Service s(m_w.quMaster->database());
        const auto *main = qobject_cast<TfrmMainBase *>(mainWindow());
        // The main window's own flag is used where there is one; otherwise the setting is asked of
        // the service.
        const bool hasznalat = main ? main->isPTELLUse() : s.InterfeszHasznalat();
        m_jog = s.Jog(m_w.UserID(), hasznalat);
    } catch (const DatasetError &e) {
        // A failed query does not stop the window from opening; the right then falls back to the
        // service user alone.
        TfrmBaseZimra::ErrorSaveFile(e.message());
        m_jog = m_w.UserID() == ServiceUserID;
    }
    const KerelemAdatokLap &lap = *m_w.adatokLap();
    QObject::connect(lap.btnPTellInfo, &QPushButton::clicked, &m_w, [this] { PTellInformacio(); });
    QObject::connect(lap.btnPTellHibak, &QPushButton::clicked, &m_w, [this] { PTellHibak(); });
    SetPTellControls();
}

void KerelemPTellKezelo::PTellBetoltes()
{
    Dataset *q = m_w.quMaster;
    // Reset first, so that a new row, an empty list or a failed read leaves blank fields and not
    // those of the previous row.
    m_ptell = KerelemPTell::Adatok();
    if (q->isActive() && !q->isEmpty() && q->state() != DatasetState::Insert) {
        try {
            m_ptell = KerelemPTell::Service(q->database())
                          .Betoltes(q->fieldByName(QStringLiteral("KerelemID"))->value());
        } catch (const DatasetError &e) {
            TfrmBaseZimra::ErrorSaveFile(e.message());
        }
    }
    const KerelemAdatokLap &lap = *m_w.adatokLap();
    lap.edElutasitasAzon->setText(m_ptell.ElutasitasAzon);
    lap.edMegszAzon->setText(m_ptell.MegszAzon);
    lap.edEllatasAzon->setText(m_ptell.EllatasAzon);
    lap.edReady->setText(m_ptell.Ready);
}

void KerelemPTellKezelo::PTellInformacio()
{
    // The user's send list, on no grant; then the register fields and a browsing list again.
    ShowPTELLInfoRecs(&m_w, m_w.UserID(), QVariant());
    if (m_w.quMaster->state() != DatasetState::Insert)
        PTellBetoltes();
    // The master is refreshed in browse state only, so an open edit keeps its row.
    if (m_w.quMaster->state() == DatasetState::Browse)
        m_w.RefreshMaster();
}

void KerelemPTellKezelo::PTellHibak()
{
    Dataset *q = m_w.quMaster;
    if (!q->isActive() || q->isEmpty() || q->state() == DatasetState::Insert)
        return;
    ShowPTRinfo(&m_w, 0, q->fieldByName(QStringLiteral("KerelemID"))->asInteger(), m_w.UserID());
}

bool KerelemPTellKezelo::feladasLathato() const
{
    const QString a = m_w.Allapot();
    // An insert does not qualify: the box belongs to an edit of an existing row in state N or M.
    return m_jog && m_w.quMaster->state() == DatasetState::Edit && (a == QLatin1String("N") || a == QLatin1String("M"));
}

void KerelemPTellKezelo::SetPTellControls()
{
    const Ui::KerelemAdatokLap &u = m_w.adatokLap()->ui();
    const QString a = m_w.Allapot();
    const bool elut = a == QLatin1String("N"), megsz = a == QLatin1String("M");
    // The kind decides more than visibility: in state N edElutasitasAzon shows for any kind but is
    // enabled just for a register kind, while edEllatasAzon is hidden unless both hold.
    const bool regiszter = IsPTellEllForma(m_w.EllForma());
    const bool szerkeszt = m_w.quMaster->isEditing();
    u.lbPTellElutAzon->setVisible(elut);
    u.edElutasitasAzon->setVisible(elut);
    u.edElutasitasAzon->setEnabled(regiszter && elut);
    u.lbPTellMegszAzon->setVisible(megsz);
    u.edMegszAzon->setVisible(megsz);
    u.edMegszAzon->setEnabled(regiszter && megsz);
    u.lbEllatasAzon->setVisible(regiszter && elut);
    u.edEllatasAzon->setVisible(regiszter && elut);
    for (QLineEdit *e : {u.edElutasitasAzon, u.edMegszAzon, u.edEllatasAzon})
        e->setReadOnly(!szerkeszt);
    const bool szerviz = m_w.UserID() == ServiceUserID;
    u.lbReady->setVisible(szerviz);
    u.edReady->setVisible(szerviz);
    u.cbPTellFeladas->setVisible(feladasLathato());
}

void KerelemPTellKezelo::SzerkesztesKezdete()
{
    m_nyilatkozat = false;
    QCheckBox *feladas = m_w.adatokLap()->cbPTellFeladas;
    feladas->setChecked(false);
    PTellBetoltes();
    // This needs the row loaded just above, since the case is found from its Hiba and
    // TranzicioNev. Yes ticks the box and records the declaration together; any other answer
    // leaves both off.
    if (const auto eset = KerelemPTell::KizaroEsetOlvas(m_ptell.Hiba, m_ptell.TranzicioNev)) {
        if (ShowWarningMessage(KerelemPTell::KizaroUzenet(*eset), MB_YESNO) == IDYES) {
            feladas->setChecked(true);
            m_nyilatkozat = true;
        }
    }
}

void KerelemPTellKezelo::Uj()
{
    m_nyilatkozat = false;
    m_w.adatokLap()->cbPTellFeladas->setChecked(false);
    PTellBetoltes();
}

void KerelemPTellKezelo::ElottMentes()
{
    const KerelemAdatokLap &lap = *m_w.adatokLap();
    // A tick in a box that may not be shown does not count.
    m_feladas = feladasLathato() && lap.cbPTellFeladas->isChecked();
    // Starting from the loaded row keeps the members that are not read back from the controls,
    // such as Ready and Hiba; a new row starts blank, so nothing of an earlier row gets into it.
    m_mentendo = m_w.quMaster->state() == DatasetState::Insert ? KerelemPTell::Adatok() : m_ptell;
    m_mentendo.ElutasitasAzon = lap.edElutasitasAzon->text();
    m_mentendo.MegszAzon = lap.edMegszAzon->text();
    m_mentendo.EllatasAzon = lap.edEllatasAzon->text();
}

void KerelemPTellKezelo::Mentve()
{
    m_feladas = false;
    m_nyilatkozat = false;
}

void KerelemPTellKezelo::Elvetve()
{
    m_nyilatkozat = false;
    // Loading again puts the stored values back over what was typed.
    PTellBetoltes();
}
