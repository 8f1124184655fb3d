#pragma once
// TfrmFogyEgyseg "Egy fogyasztási egységre jutó jövedelem számítása": the members of the
// client's household with their incomes, who counts and how (minor, raised ratio, raising a
// child alone), the count-up, the unit and the income per unit. OK records the calculation
// under the program's instance key (EllLftParameter), writes the month's members to the
// caller's monthly snapshot and hands the result and the note back. An application with a
// linked grant is shown read-only and OK stays disabled.

#include "welfare/model/meanstest/FogyEgysegService.h"
#include "welfare/ui/meanstest/TagokModel.h"

#include <QAbstractTableModel>
#include <QDialog>
#include <memory>

namespace Ui {
class TfrmFogyEgyseg;
}
class Dataset;
class QLabel;
class QLineEdit;
class QTableView;

// The members table of the dialog.
class FogyTagokModel : public TagokModel<FogyTag> {
    Q_OBJECT
public:
    enum Column { Nev, Szulido, Taj, Kell, Kiskoru, Fogyatek, EgyedulNevel, Jovedelem, MV, TS, TP, NY, ONK, E, Count };
    using TagokModel::TagokModel;

    void setReadOnly(bool on) { m_readOnly = on; }
    bool readOnly() const { return m_readOnly; }
    // Toggles a bit column of a row (nothing read-only).
    void toggle(int row, int column);

    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    bool m_readOnly = false;
};

// The members page of the household dialogs (TfrmFogyEgyseg, TfrmLakasFenntart): the table
// shows the model; a click on a bit column toggles it, Space toggles "Figyelembevétel" of the
// current row and a double click elsewhere edits the member's income.
class FogyTagokTabla : public QObject {
    Q_OBJECT
public:
    FogyTagokTabla(QTableView *dbgTagok, FogyTagokModel *model, QLabel *lJelmagyarazat);

    // Toggles "Figyelembevétel" of the current row.
    void Figyelembevetel();
    // The current member's income and flags through TfInputLFTTagOsszeg (nothing read-only).
    void JovedelemModositas();
    // The opening members: the previous incomes on the first calculation, otherwise the
    // caller's change rows when there are any.
    void KezdoJovedelmek(const FogyEgysegService &s, bool elsoalkalom, const QList<FogyValtozas> *valtozasok);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QTableView *m_dbg;
    FogyTagokModel *m_model;
};

// What the caller hands to the dialog.
struct FogyEgysegParams {
    int UgyfelID = 0;
    int nUser = 0;
    bool elsoalkalom = false;
    QList<FogyValtozas> *valtozasok = nullptr; // the caller's change rows; may be absent
    bool kerelem = true;
    QDate datum;
    int kulcs = 0; // application or grant key; 0 none
    qint64 snapshot = 0; // the caller's snapshot key; 0 none
};

// The parameters of a household dialog from its caller: the client of the application or grant
// kulcs (0 none), else dsMaster's UgyfelID; the snapshot key from the owner's property "ttnev".
void FogyParamsKitoltes(FogyEgysegParams &p, QObject *pOwner, Dataset *dsMaster, int nUser, bool elsoalkalom,
                        QList<FogyValtozas> *valtozasok, bool kerelem, const QDate &datum, int kulcs);

class TfrmFogyEgyseg : public QDialog {
    Q_OBJECT
public:
    TfrmFogyEgyseg(QWidget *AOwner, const FogyEgysegParams &params);
    ~TfrmFogyEgyseg() override;

    // The opening; false (after its message) when the calculation cannot start.
    bool Init();

    // The actions of the buttons.
    void Frissites();
    void Osszesites();
    void VisszaTagokhoz();
    void JovedelemModositas();
    void Figyelembevetel();
    // "Nyomtatás": the summary's figures in the preview of the printout.
    void Nyomtatas();
    void accept() override;
    void done(int r) override;

    FogyTagokModel *tagokModel() const { return m_model; }
    QLineEdit *field(const char *name) const;
    bool KapcsolodoTamogatas() const { return m_readOnly; }
    const FogyEredmeny &Eredmeny() const { return m_eredmeny; }
    const QStringList &Megjegyzes() const { return m_megjegyzes; }
    double EgyFoJov() const { return m_eredmeny.EgyFoJov.toDouble(); }

private:
    void mutat();

    std::unique_ptr<Ui::TfrmFogyEgyseg> ui;
    FogyEgysegParams m_p;
    FogyTagokModel *m_model = nullptr;
    FogyTagokTabla *m_tabla = nullptr;
    std::optional<FogyArany> m_arany;
    QString m_nev;
    bool m_readOnly = false;
    bool m_kellMegjegyzes = true;
    FogyEredmeny m_eredmeny;
    QString m_osszegzes;
    QStringList m_megjegyzes;
};

// The user's note switch LFTCalc2Txt, read and written as the dialogs store it.
QString readLFTCalc2Txt();
void writeLFTCalc2Txt(bool on);

// Creates the dialog, shows it modally, frees it and returns the modal result. On OK: dOsszeg
// the income per unit (per person before the unit mode), not rounded; Szemelyek the
// co-residents; dKiegOssz 0; megj the note. The snapshot key comes from the owner's property
// "ttnev"; the client from dsMaster's UgyfelID, or from the application or grant nFelvetelID.
// Normativ and bEdit are accepted and not used.
int ShowFogyEgysegDlg(QObject *pOwner, Dataset *dsMaster, int nUser, bool elsoalkalom,
                      QList<FogyValtozas> *CDSJovSzamValtozasok, int &Szemelyek, bool kerelem, QStringList *megj,
                      int Normativ, double &dKiegOssz, double &dOsszeg, bool bEdit, const QDate &dtDatum,
                      int nFelvetelID);
