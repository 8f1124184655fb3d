#include "welfare/ui/lists/FrameListaUgyfel.h"
#include "ui_FrameListaUgyfel.h"

#include "common/model/base/DataModule.h"
#include "common/ui/controls/DateFromTo.h"
#include "platform/data/Dialect.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>

void TframeListaUgyfel::FillLookup(QComboBox *box, const FrameListaUgyfel::Lista &items)
{
    box->clear();
    for (const auto &item : items)
        box->addItem(item.second, item.first);
}

int TframeListaUgyfel::LookupKey(const QComboBox *box)
{
    return box->currentIndex() >= 0 ? box->currentData().toInt() : 0;
}

TframeListaUgyfel::TframeListaUgyfel(QWidget *parent)
    : QFrame(parent)
{
    Ui::TframeListaUgyfel ui;
    ui.setupUi(this);
    // clang-format off
    cbSzulDatum = ui.cbSzulDatum;
    dftSzulDatum = ui.dftSzulDatum;
    lKor = ui.lKor;
    seKorTol = ui.seKorTol;
    seKorIg = ui.seKorIg;
    cbUtca = ui.cbUtca;
    lucbUtca = ui.lucbUtca;
    cbUtcaCsoport = ui.cbUtcaCsoport;
    lucbUtcaCsoport = ui.lucbUtcaCsoport;
    cbVegzettseg = ui.cbVegzettseg;
    lucbVegzettseg = ui.lucbVegzettseg;
    cbKozoktInt = ui.cbKozoktInt;
    cbxKozoktInt = ui.cbxKozoktInt;
    cbNeme = ui.cbNeme;
    rbFerfi = ui.rbFerfi;
    rbNo = ui.rbNo;
    cbSzakkepzettseg = ui.cbSzakkepzettseg;
    lucbSzakkepzettseg = ui.lucbSzakkepzettseg;
    cbUgyfel = ui.cbUgyfel;
    lucbUgyfel = ui.lucbUgyfel;
    // clang-format on
    for (QCheckBox *box :
         {cbSzulDatum, cbUtca, cbUtcaCsoport, cbVegzettseg, cbKozoktInt, cbNeme, cbSzakkepzettseg, cbUgyfel})
        connect(box, &QCheckBox::toggled, this, &TframeListaUgyfel::enableControls);
    connect(seKorTol, &QSpinBox::valueChanged, this,
            [this](int kor) { dftSzulDatum->SetEndDate(FrameListaUgyfel::korVege(kor, QDate::currentDate().year())); });
    connect(seKorIg, &QSpinBox::valueChanged, this, [this](int kor) {
        dftSzulDatum->SetStartDate(FrameListaUgyfel::korKezdete(kor, QDate::currentDate().year()));
    });
    enableControls();
}

void TframeListaUgyfel::enableControls()
{
    const bool szul = cbSzulDatum->isChecked();
    dftSzulDatum->SetEnabled(szul);
    lKor->setEnabled(szul);
    seKorTol->setEnabled(szul);
    seKorIg->setEnabled(szul);
    lucbUtca->setEnabled(cbUtca->isChecked());
    lucbUtcaCsoport->setEnabled(cbUtcaCsoport->isChecked());
    lucbVegzettseg->setEnabled(cbVegzettseg->isChecked());
    cbxKozoktInt->setEnabled(cbKozoktInt->isChecked());
    rbFerfi->setEnabled(cbNeme->isChecked());
    rbNo->setEnabled(cbNeme->isChecked());
    lucbSzakkepzettseg->setEnabled(cbSzakkepzettseg->isChecked());
    lucbUgyfel->setEnabled(cbUgyfel->isChecked());
}

void TframeListaUgyfel::Open(int nUserID)
{
    Open(nUserID, DataModule1->adbOmnira(), DataModule1->GetDBAppType());
}

void TframeListaUgyfel::Open(int nUserID, const QSqlDatabase &db, int programType)
{
    Q_UNUSED(nUserID);
    m_db = db;
    m_programType = programType;
    dftSzulDatum->SetYear(QDate::currentDate().year());
    FillLookup(lucbUtca, FrameListaUgyfel::utcak(m_db));
    FillLookup(lucbUtcaCsoport, FrameListaUgyfel::utcaCsoportok(m_db));
    FillLookup(cbxKozoktInt, FrameListaUgyfel::kozoktIntTipusok());
    cbxKozoktInt->setCurrentIndex(-1);
    FillLookup(lucbVegzettseg, FrameListaUgyfel::vegzettsegek(m_db));
    FillLookup(lucbSzakkepzettseg, FrameListaUgyfel::szakkepzettsegek(m_db));
    FillLookup(lucbUgyfel, FrameListaUgyfel::ugyfelek(m_db));
    lucbUgyfel->setCurrentIndex(-1);
}

void TframeListaUgyfel::Close()
{
    for (QComboBox *box : {lucbUtca, lucbUtcaCsoport, lucbVegzettseg, lucbSzakkepzettseg, lucbUgyfel})
        box->clear();
}

FrameListaUgyfel::Feltetel TframeListaUgyfel::feltetel() const
{
    FrameListaUgyfel::Feltetel f;
    f.SzulDatum = cbSzulDatum->isChecked();
    f.SzulTol = dftSzulDatum->GetStartDate();
    f.SzulIg = dftSzulDatum->GetEndDate();
    f.Utca = cbUtca->isChecked();
    f.UtcaID = LookupKey(lucbUtca);
    f.UtcaCsoport = cbUtcaCsoport->isChecked();
    f.CsoportID = LookupKey(lucbUtcaCsoport);
    f.Vegzettseg = cbVegzettseg->isChecked();
    f.VegzettsegID = LookupKey(lucbVegzettseg);
    f.KozoktInt = cbKozoktInt->isChecked();
    f.KozoktIntTipus = cbxKozoktInt->currentIndex() >= 0 ? cbxKozoktInt->currentData().toString() : QString();
    f.Neme = cbNeme->isChecked();
    f.Ferfi = rbFerfi->isChecked();
    f.Szakkepzettseg = cbSzakkepzettseg->isChecked();
    f.SzakkepzettsegID = LookupKey(lucbSzakkepzettseg);
    f.Ugyfel = cbUgyfel->isChecked();
    f.UgyfelID = LookupKey(lucbUgyfel);
    return f;
}

QString TframeListaUgyfel::GetWhereStr() const
{
    return FrameListaUgyfel::whereStr(Dialect::of(m_db), feltetel());
}
