#pragma once
// Tfrmovodaztatasi "Óvodáztatási támogatás": checks the kindergarten support conditions of a
// child on a date. Shows the child (names, birth date, age, multiply disadvantaged today), the
// child's running regular grants of kinds 1201 and 1101 with the attendance dates of the chosen
// one, and the verdict. OK (only with the edit flag) asks whether to write the data into the
// caller's notes and closes with OK either way; "Bezárás" closes with Cancel.

#include "common/ui/base/DBBaseForm.h"
#include "welfare/model/grants/OvodaztatasiService.h"

#include <QDate>
#include <QStringList>
#include "platform/ui/DesignerForm.h"
#include "ui_Ovodaztatasi.h"

class Tfrmovodaztatasi : public TfrmDBBase, public DesignerForm<Ui::Tfrmovodaztatasi> {
    Q_OBJECT
public:
    Tfrmovodaztatasi(QObject *AOwner, int nUser, bool kerelem, bool szerkesztes, const QDate &datum,
                     const QVariant &ugyfelID, const QVariant &felvetelID);

    bool Jogosult() const { return m_itelet.jogosult; }
    const OvodaztatasiService::Itelet &Itelet() const { return m_itelet; }
    // The note lines; empty unless the user asked for them on OK.
    QStringList Megjegyzes() const { return m_megjegyzes; }
    // OK: the note question, then closing with OK.
    void Rendben();

    // --- design ---
    Dataset *cdsFelvetel = nullptr;

protected:
    void FormCreate(QObject *Sender) override;

private:
    void latogatasok();

    bool m_kerelem = false;
    bool m_szerkesztes = false;
    QDate m_datum;
    QVariant m_ugyfelID;
    QVariant m_felvetelID;
    OvodaztatasiService::Gyermek m_gyermek;
    QList<OvodaztatasiService::Felvetel> m_felvetelek;
    OvodaztatasiService::Itelet m_itelet;
    QStringList m_megjegyzes;
};

// Shows the check modally for the client on the date; afterwards Jogosult holds the verdict and
// Megjegyzes the note lines (empty unless the user asked for them). Returns the modal result.
int ShowOvodaztatasitamogatasDlg(QObject *pOwner, Dataset *dataset, int nUser, bool kerelem, QStringList &Megjegyzes,
                                 bool &Jogosult, bool szerkesztes, const QDate &datum, const QVariant &ugyfelID,
                                 const QVariant &felvetelID);
