/*
 * Handles the client criteria of a list, with most of the work in UgyfelSzuroVezerlok so that
 * other client frames can share it. The constructor copies the designed widgets' pointers into
 * that base, and every other base method relies on them. Open then fills the lists from the
 * connection, and GetWhereStr turns the current choices into a condition in that connection's
 * dialect.
 */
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

// Replaces the box's rows. Adding to an empty box selects the first row, so a caller that wants no
// selection must clear it afterwards.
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
    // The form object is only needed during construction: the widgets belong to the frame, so the
    // copied pointers outlive it.
    Ui::TframeListaUgyfel ui;
    ui.setupUi(this);
    // Must come before anything that uses the base's pointers, which are null until now.
    ugyfelVezerlok(ui);
    for (QCheckBox *box : ugyfelDobozok())
        connect(box, &QCheckBox::toggled, this, &TframeListaUgyfel::enableControls);
    korKovetes(this);
    enableControls();
}

void TframeListaUgyfel::enableControls()
{
    ugyfelEngedelyezes();
}

// Every box listed here gets connected to enableControls. A new criterion needs its box added here
// and its input in ugyfelEngedelyezes.
QList<QCheckBox *> UgyfelSzuroVezerlok::ugyfelDobozok() const
{
    return {cbSzulDatum, cbUtca, cbUtcaCsoport, cbVegzettseg, cbKozoktInt, cbNeme, cbSzakkepzettseg, cbUgyfel};
}

// The link goes one way: an age moves a birth date, but editing a date leaves the ages alone. The
// context object ends the connections when it is destroyed, so the captured range pointer isn't
// used after the frame has gone.
void UgyfelSzuroVezerlok::korKovetes(QObject *context) const
{
    TDateFromTo *szul = dftSzulDatum;
    // The ends are crossed because a lower age means a later birth: the lower age limit bounds the
    // latest birth date, the upper one the earliest.
    QObject::connect(seKorTol, &QSpinBox::valueChanged, context,
                     [szul](int kor) { szul->SetEndDate(FrameListaUgyfel::korVege(kor, QDate::currentDate().year())); });
    QObject::connect(seKorIg, &QSpinBox::valueChanged, context, [szul](int kor) {
        szul->SetStartDate(FrameListaUgyfel::korKezdete(kor, QDate::currentDate().year()));
    });
}

void UgyfelSzuroVezerlok::ugyfelEngedelyezes() const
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
    // One box governs both radio buttons.
    rbFerfi->setEnabled(cbNeme->isChecked());
    rbNo->setEnabled(cbNeme->isChecked());
    lucbSzakkepzettseg->setEnabled(cbSzakkepzettseg->isChecked());
    lucbUgyfel->setEnabled(cbUgyfel->isChecked());
}

// Reloads every list and sets the birth range to the current year. Streets, street groups and
// qualifications start on their first row, if there is one; the school kind and the client start
// empty, so the user has to pick them.
void UgyfelSzuroVezerlok::ugyfelListak(const QSqlDatabase &db, bool bolcsode) const
{
    dftSzulDatum->SetYear(QDate::currentDate().year());
    TframeListaUgyfel::FillLookup(lucbUtca, FrameListaUgyfel::utcak(db));
    TframeListaUgyfel::FillLookup(lucbUtcaCsoport, FrameListaUgyfel::utcaCsoportok(db));
    TframeListaUgyfel::FillLookup(cbxKozoktInt, FrameListaUgyfel::kozoktIntTipusok(bolcsode));
    cbxKozoktInt->setCurrentIndex(-1);
    TframeListaUgyfel::FillLookup(lucbVegzettseg, FrameListaUgyfel::vegzettsegek(db));
    TframeListaUgyfel::FillLookup(lucbSzakkepzettseg, FrameListaUgyfel::szakkepzettsegek(db));
    TframeListaUgyfel::FillLookup(lucbUgyfel, FrameListaUgyfel::ugyfelek(db));
    lucbUgyfel->setCurrentIndex(-1);
}

// The boxes filled from the database, which Close empties. cbxKozoktInt is left out, since its
// rows come from kozoktIntTipusok without a connection.
QList<QComboBox *> UgyfelSzuroVezerlok::ugyfelListaDobozok() const
{
    return {lucbUtca, lucbUtcaCsoport, lucbVegzettseg, lucbSzakkepzettseg, lucbUgyfel};
}

// Fills only the shared fields of f and leaves the rest, so a frame with criteria of its own can
// add them to the same structure.
void UgyfelSzuroVezerlok::ugyfelFeltetel(FrameListaUgyfel::Feltetel &f) const
{
    auto kulcs = [](const QComboBox *box) { return TframeListaUgyfel::LookupKey(box); };
    f.SzulDatum = cbSzulDatum->isChecked();
    f.SzulTol = dftSzulDatum->GetStartDate();
    f.SzulIg = dftSzulDatum->GetEndDate();
    f.Utca = cbUtca->isChecked();
    f.UtcaID = kulcs(lucbUtca);
    f.UtcaCsoport = cbUtcaCsoport->isChecked();
    f.CsoportID = kulcs(lucbUtcaCsoport);
    f.Vegzettseg = cbVegzettseg->isChecked();
    f.VegzettsegID = kulcs(lucbVegzettseg);
    f.KozoktInt = cbKozoktInt->isChecked();
    // This key is text, unlike the integer keys of the other lists, so LookupKey can't be used; no
    // selection gives an empty string.
    f.KozoktIntTipus = cbxKozoktInt->currentIndex() >= 0 ? cbxKozoktInt->currentData().toString() : QString();
    f.Neme = cbNeme->isChecked();
    // One flag carries the choice: false stands for anything but rbFerfi being selected, so it
    // means something only together with Neme.
    f.Ferfi = rbFerfi->isChecked();
    f.Szakkepzettseg = cbSzakkepzettseg->isChecked();
    f.SzakkepzettsegID = kulcs(lucbSzakkepzettseg);
    f.Ugyfel = cbUgyfel->isChecked();
    f.UgyfelID = kulcs(lucbUgyfel);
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
    // false asks for the school kinds without the nursery.
    ugyfelListak(m_db, false);
}

void TframeListaUgyfel::Close()
{
    for (QComboBox *box : ugyfelListaDobozok())
        box->clear();
}

FrameListaUgyfel::Feltetel TframeListaUgyfel::feltetel() const
{
    FrameListaUgyfel::Feltetel f;
    ugyfelFeltetel(f);
    return f;
}

QString TframeListaUgyfel::GetWhereStr() const
{
    return FrameListaUgyfel::whereStr(Dialect::of(m_db), feltetel());
}
