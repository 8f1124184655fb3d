/*
 * Fills the sender boxes once, then on a button click walks the caller's dataset and presents one
 * report object again and again, once for each row. The dataset's own cursor is the loop's
 * position: the addressee is read from whichever row is current. The sender is read from the boxes
 * when a run starts, so changes typed before the click count. The dataset is borrowed, so it has
 * to outlive the dialog.
 */
#include "registry/ui/post/NyomtatvanyTipus.h"

#include "common/model/base/DataModule.h"
#include "platform/core/MessageBox.h"
#include "registry/model/post/IntezmenyPostaiAdatokService.h"
#include "registry/ui/post/PostaiNyomtatvanyok.h"
#include "ui_NyomtatvanyTipus.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <memory>

TfrmNyomtatvany_tipus::TfrmNyomtatvany_tipus(QObject *AOwner, int nUser, Dataset *dataSet, const Mezok &mezok)
    : TfrmDBBase(AOwner, nUser, 0, FormStyleModal),
      m_ds(dataSet),
      m_mezok(mezok)
{
    Ui::TfrmNyomtatvany_tipus::setupUi(this);
    SetBorderStyle(bsDialog);
    SetBorderIcons(biSystemMenu);
    // No help file: "Súgó" stays hidden.
    btnSugo->hide();

    if (DataModule1 && DataModule1->Connected()) {
        const IntezmenyPostaiAdatok::Felado f = IntezmenyPostaiAdatok::felado(DataModule1->adbOmnira());
        edFelado->setText(f.nev);
        edFeladoCim1->setText(f.cim1);
        edFeladoCim2->setText(f.cim2);
    }

    connect(btnAjanlo, &QPushButton::clicked, this, [this] { Nyomtat(PostaiNyomtatvany::Fajta::Ajanloszelveny); });
    connect(btnTerti, &QPushButton::clicked, this, [this] { Nyomtat(PostaiNyomtatvany::Fajta::Tertiveveny); });
    connect(btnBezar, &QPushButton::clicked, this, [this] { Close(); });
}

PostaiNyomtatvany::Cimzett TfrmNyomtatvany_tipus::cimzett() const
{
    const auto mezo = [this](const QString &name) { return m_ds->fieldByName(name)->asString(); };
    return PostaiNyomtatvany::Cimzett{mezo(m_mezok.nev), mezo(m_mezok.telepules), mezo(m_mezok.iranyitoszam),
                                      mezo(m_mezok.utca), mezo(m_mezok.hazszam)};
}

bool TfrmNyomtatvany_tipus::Nyomtat(PostaiNyomtatvany::Fajta fajta)
{
    // With no dataset or a closed one there is nothing to print; that is not a printer failure, so
    // the result is true and no message appears.
    if (!m_ds || !m_ds->isActive())
        return true;
    const IntezmenyPostaiAdatok::Felado felado{edFelado->text(), edFeladoCim1->text(), edFeladoCim2->text()};
    std::unique_ptr<TPostaiNyomtatvany> report;
    // The two check boxes are read only for the slip; the return receipt is built from the sender
    // alone.
    if (fajta == PostaiNyomtatvany::Fajta::Ajanloszelveny)
        report = std::make_unique<Tfeladov>(nullptr, felado, cbAjanlott->isChecked(), cbTertiveveny->isChecked());
    else
        report = std::make_unique<TQrTertiVev>(nullptr, felado);

    bool sikerult = true;
    {
        // Taken before first() moves the cursor, so the guard below can put it back.
        const int sor = m_ds->recNo();
        m_ds->disableControls();
        for (QPushButton *b : {btnAjanlo, btnTerti, btnBezar})
            b->setEnabled(false);
        // Runs on every way out of the block, the break included. The row is restored before
        // enableControls(), so bound controls do not follow the jump back.
        const auto vissza = qScopeGuard([this, sor] {
            if (sor >= 0)
                m_ds->moveTo(sor);
            m_ds->enableControls();
            for (QPushButton *b : {btnAjanlo, btnTerti, btnBezar})
                b->setEnabled(true);
        });
        Gauge1->setRange(0, m_ds->recordCount());
        Gauge1->setValue(0);
        for (m_ds->first(); !m_ds->eof(); m_ds->next()) {
            // Counts the row before it is printed: with 5 rows and a failure on the third, the
            // gauge stops at 3.
            Gauge1->setValue(Gauge1->value() + 1);
            report->setCimzett(cimzett());
            // Lets the gauge repaint between pages; clicks and keys stay queued until the run is
            // over.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            if (!presentReport(*report, true, this)) {
                sikerult = false;
                break;
            }
        }
    }
    report.reset();
    if (!sikerult)
        ShowErrorMessage(NyomtatasiHiba);
    return sikerult;
}

int ShowNyomtatvanyTipusDlg(QObject *pOwner, int nUser, Dataset *dataSet, const QString &nevMezo,
                            const QString &telepulesMezo, const QString &iranyitoszamMezo, const QString &utcaMezo,
                            const QString &hazszamMezo)
{
    // Filled by position, and all five are strings, so a swapped pair would compile and print the
    // wrong data.
    const TfrmNyomtatvany_tipus::Mezok mezok{nevMezo, telepulesMezo, iranyitoszamMezo, utcaMezo, hazszamMezo};
    FormPtr<TfrmNyomtatvany_tipus> form(CreateForm<TfrmNyomtatvany_tipus>(pOwner, nUser, dataSet, mezok));
    return form->ShowModal();
}
