/*
 * Shows a child's data, grants and kindergarten support verdict in a modal form and can hand the
 * findings back as note lines. The constructor stores the parameters and builds an in-memory list;
 * FormCreate reads everything through OvodaztatasiService and fills the controls. Moving in the
 * list updates the attendance dates beside it. ShowOvodaztatasitamogatasDlg runs the form and
 * copies the results out before it is destroyed.
 */
#include "welfare/ui/grants/Ovodaztatasi.h"

#include "common/model/base/DataModule.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/DBGrid.h"
#include "ui_Ovodaztatasi.h"
#include "common/model/lib/CommFunc.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlDatabase>

namespace {

} // namespace

Tfrmovodaztatasi::Tfrmovodaztatasi(QObject *AOwner, int nUser, bool kerelem, bool szerkesztes, const QDate &datum,
                                   const QVariant &ugyfelID, const QVariant &felvetelID)
    : TfrmDBBase(AOwner, nUser, 0, FormStyleModal),
      m_kerelem(kerelem),
      m_szerkesztes(szerkesztes),
      m_datum(datum),
      m_ugyfelID(ugyfelID),
      m_felvetelID(felvetelID)
{
    setObjectName(QStringLiteral("frmovodaztatasi"));
    Ui::Tfrmovodaztatasi::setupUi(this);

    cdsFelvetel = new Dataset(this);
    cdsFelvetel->setObjectName(QStringLiteral("cdsFelvetel"));
    // Adds a field and returns it, so that each call can go on setting its format or visibility.
    // The order of the calls matters: FormCreate inserts the values as a bare list of eight in
    // this same order.
    const auto mezo = [this](const char *nev, FieldKind fajta, const char *felirat, int meret = 0) -> Field & {
        return cdsFelvetel->addField(QString::fromLatin1(nev), fajta, meret).setDisplayLabel(QString::fromUtf8(felirat));
    };
    mezo("FelvetelID", FieldKind::Integer, "Azonosító").setVisible(false);
    mezo("FolyositasDatum", FieldKind::Date, "Folyósítás dátuma").setDisplayFormat(QStringLiteral("yyyy.MM.dd"));
    mezo("FelvUgyiratszam", FieldKind::String, "Megállapító hat.sz.", 30);
    mezo("Ellatas", FieldKind::String, "Ellátás", 100);
    mezo("Jogcim", FieldKind::String, "Jogcím", 150);
    mezo("Kepviselo", FieldKind::String, "Képviselő", 50);
    // The two attendance dates are hidden in the grid because latogatasok shows them in labels for
    // the current row.
    mezo("ElsoLatogatas", FieldKind::Date, "Első óvodalátogatási").setVisible(false);
    mezo("TovabbiLatogatas", FieldKind::Date, "További óvodalátogatási").setVisible(false);
    cdsFelvetel->createDataSet();
    // Set before any row exists, so that every later move in the list reaches the labels.
    cdsFelvetel->afterScroll = [this](Dataset &) { latogatasok(); };
    dbgFelvetel->setDataSource(new DataSource(cdsFelvetel, this));

    // The printout exists but is not offered.
    addAction(aNyomtatasKep);

    connect(btnOK, &QPushButton::clicked, this, [this] { Rendben(); });
    connect(btnBezaras, &QPushButton::clicked, this, [this] { SetModalResult(IDCANCEL); });
}

void Tfrmovodaztatasi::FormCreate(QObject *Sender)
{
    TfrmDBBase::FormCreate(Sender);
    // Without the edit flag the form is for viewing, and closing is the way out; the note question
    // in Rendben is then out of reach.
    btnOK->setEnabled(m_szerkesztes);
    // The reads share one block, so an exception in one skips those after it. The code below does
    // not depend on success: it works with whatever the members hold, for example an empty grant
    // list.
    TryShowingError([&] {
        const OvodaztatasiService::Ovodaztatasi s(TDataModule1::programConnection());
        m_gyermek = s.gyermek(m_ugyfelID);
        m_felvetelek = s.Felvetelek(m_ugyfelID);
        m_itelet = s.Ellenoriz(m_ugyfelID, m_datum);
        // The multiply disadvantaged state is asked for today, while the verdict above is for
        // m_datum, so the two can refer to different days.
        cbHHH->setChecked(s.HHH(m_ugyfelID, QDate::currentDate(), QDate::currentDate()));
    });
    edVezNev->setText(m_gyermek.vezNev);
    edUtoNev->setText(m_gyermek.utoNev);
    edSzulIdo->setText(shortDateForm(m_gyermek.szulido));
    // The age is the one reached on m_datum, not today's. An unknown birth date leaves the box
    // empty rather than showing a number computed from an invalid date.
    edKor->setText(m_gyermek.szulido.isValid() ? QString::number(OvodaztatasiService::Kor(m_gyermek.szulido, m_datum)) : QString());
    // The controls are detached during the fill, so the grid does not follow each inserted row; it
    // is attached again once the list stands on its first row.
    cdsFelvetel->disableControls();
    // An invalid date is passed as a null value, so the field is stored as empty.
    for (const OvodaztatasiService::Felvetel &f : m_felvetelek)
        TDataModule1::InsClientDataSet(*cdsFelvetel,
                                       {f.felvetelID, f.folyositas.isValid() ? QVariant(f.folyositas) : QVariant(),
                                        f.ugyiratszam, f.ellatas, f.jogcim, f.kepviselo,
                                        f.elsoLatogatas.isValid() ? QVariant(f.elsoLatogatas) : QVariant(),
                                        f.tovabbiLatogatas.isValid() ? QVariant(f.tovabbiLatogatas) : QVariant()});
    cdsFelvetel->first();
    cdsFelvetel->enableControls();
    // Called directly as well, so the labels are right even when the list is empty and there is no
    // row to move to.
    latogatasok();
    lbItelet->setText(OvodaztatasiService::IteletSzoveg(m_itelet.jogosult));
}

// Shows the attendance dates of the current grant. With a closed or empty list both labels are
// emptied, and no field is read.
void Tfrmovodaztatasi::latogatasok()
{
    const bool van = cdsFelvetel->isActive() && !cdsFelvetel->isEmpty();
    const auto nap = [&](const char *mezo) {
        return van ? shortDateForm(cdsFelvetel->fieldByName(QString::fromLatin1(mezo))->asDate()) : QString();
    };
    lbElsoLatogatas->setText(nap("ElsoLatogatas"));
    lbTovabbiLatogatas->setText(nap("TovabbiLatogatas"));
}

void Tfrmovodaztatasi::Rendben()
{
    // Emptied first, so that after a "No" the caller gets no lines, not even from an earlier run.
    // The lines are made with today's date, but with the age on the examined date, as on the form.
    m_megjegyzes.clear();
    if (ShowConfirmationMessage(QStringLiteral("Írjuk be a fenti adatokat a segély megjegyzés rovatába?"), MB_YESNO)
        == IDYES)
        m_megjegyzes = OvodaztatasiService::MegjegyzesSorok(QDate::currentDate(), m_gyermek, OvodaztatasiService::Kor(m_gyermek.szulido, m_datum), m_felvetelek,
                                       m_itelet);
    SetModalResult(IDOK);
}

int ShowOvodaztatasitamogatasDlg(QObject *pOwner, Dataset *dataset, int nUser, bool kerelem, QStringList &Megjegyzes,
                                 bool &Jogosult, bool szerkesztes, const QDate &datum, const QVariant &ugyfelID,
                                 const QVariant &felvetelID)
{
    Q_UNUSED(dataset);
    FormPtr<Tfrmovodaztatasi> form(
        CreateForm<Tfrmovodaztatasi>(pOwner, nUser, kerelem, szerkesztes, datum, ugyfelID, felvetelID));
    const int result = form->ShowModal();
    // Both results are copied while the form still exists, and on Cancel too: the verdict is then
    // still delivered, and the caller's Megjegyzes is overwritten with an empty list, as only
    // Rendben fills it.
    Jogosult = form->Jogosult();
    Megjegyzes = form->Megjegyzes();
    return result;
}
