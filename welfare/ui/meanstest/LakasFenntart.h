#pragma once
// TfrmLakasFenntart "Települési lakásfenntartási(lakhatási) támogatás számolása képlettel": the
// members of the client's household with their incomes (always in consumption-unit mode, the
// minor flags of a refresh from the snapshot), then the formula page. OK saves the remembered
// inputs first, checks the counts, records the calculation under the program's instance key
// (EllLftParameter), writes the month's members to the caller's snapshot and hands the payable
// amount and the note back. An application with a linked grant reaches the formula page but
// OK stays disabled; a household without members cannot leave the members page.

#include "welfare/ui/meanstest/FogyEgyseg.h"
#include "welfare/ui/meanstest/LakasFenntartLap.h"
#include "welfare/model/meanstest/LakasFenntartService.h"

#include <QDialog>
#include <memory>

namespace Ui {
class TfrmLakasFenntart;
}
class Dataset;
class TLakasFenntartQR;

struct LakasFenntartParams : FogyEgysegParams {
    bool bEdit = false;
    QVariant JogcimID; // the record's legal title; null none
};

class TfrmLakasFenntart : public QDialog {
    Q_OBJECT
public:
    TfrmLakasFenntart(QWidget *AOwner, const LakasFenntartParams &params);
    ~TfrmLakasFenntart() override;

    // The opening; false (after its message) when the calculation cannot start.
    bool Init();

    void Frissites();
    void Tovabb();
    void VisszaTagokhoz();
    void JovedelemModositas();
    void Figyelembevetel();
    // The snapshot check: shows the refresh button and warns when the snapshot and the
    // household differ (only while the caller's record is edited). True when they differ.
    bool SnapshotEllenorzes();
    void Nyomtatas();
    void accept() override;
    void done(int r) override;

    FogyTagokModel *tagokModel() const { return m_model; }
    LakasFenntartLap *lap() const;
    bool KapcsolodoTamogatas() const { return m_readOnly; }
    const QStringList &Megjegyzes() const { return m_megjegyzes; }
    // The payable amount, computed afresh.
    Currency Fizetendo();
    // The printout's record as the page shows it.
    void NyomtatasAdatok(TLakasFenntartQR &p);

protected:
    void showEvent(QShowEvent *event) override;

private:
    std::unique_ptr<Ui::TfrmLakasFenntart> ui;
    LakasFenntartParams m_p;
    FogyTagokModel *m_model = nullptr;
    FogyTagokTabla *m_tabla = nullptr;
    QString m_nev;
    bool m_readOnly = false;
    bool m_kellMegjegyzes = true;
    bool m_elsoMegjelenes = true;
    int m_nyitoKoltseg = 0;
    int m_nyitoSzorzo = 0;
    QString m_osszegzes;
    QStringList m_megjegyzes;
};

// The note lines of OK, from the page's shown values, the eligibility text, the note and the
// summary.
QStringList lftMegjegyzesSorok(const LakasFenntartLap &lap, const QString &osszegzes,
                               const QDate &ma = QDate::currentDate());

// Creates the dialog, shows it modally, frees it and returns the modal result. On OK: dOsszeg
// the payable amount, dKiegOssz 0 (the caller adds the supplement, LakTamKiegService), megj the
// note. The snapshot key comes from the owner's property "ttnev"; the client from dsMaster's
// UgyfelID, or from the application or grant nFelvetelID; the limits from dsMaster's JogcimID.
// Normativ is accepted and not used.
int ShowLakasFenntartDlg(QObject *pOwner, Dataset *dsMaster, int nUser, bool elsoalkalom,
                         QList<FogyValtozas> *CDSJovSzamValtozasok, bool kerelem, QStringList *megj, int Normativ,
                         double &dKiegOssz, double &dOsszeg, bool bEdit, const QDate &dtDatum, int nFelvetelID);
