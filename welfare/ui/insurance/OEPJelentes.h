#pragma once
// TFrm_OEPJelentes "OEP Jelentés": the reporter data of the office, the settings of the
// report, the run that compares today's entitlements with every earlier report ("Lekérdezés"),
// the report shown by its number (renumbered, trimmed, finalised or deleted here), the error
// list of a stopped run, the certificates of the report's items and the search over all rows.
// Rules and SQL: OEPJelentesService; the office data through TDataModule2.
//
// "zimra.ini" (section "OEP") lives in the user's data folder; while it is missing there, the
// one beside the program gives the defaults.

#include "common/ui/base/DBBaseForm.h"
#include "welfare/model/insurance/OEPExportService.h"
#include "welfare/model/insurance/OEPJelentesService.h"

#include <QString>
#include <QStringList>
#include <functional>
#include "platform/ui/DesignerForm.h"
#include "ui_OEPJelentes.h"

class DataSource;
class Dataset;
class QAction;
class QLineEdit;
class QMenu;
class TDataModule2;
class TFrameOEPEllenorzesFrame;

class TFrm_OEPJelentes : public TfrmDBBase, public DesignerForm<Ui::TFrm_OEPJelentes> {
    Q_OBJECT
public:
    TFrm_OEPJelentes(QObject *AOwner, int nUser, TDataModule2 *dm);

    // "zimra.ini" of the user, and the one beside the program read while that is missing.
    static QString ZimraIniFileName();
    static QString ProgramZimraIniFileName();
    // The open dialog of the certificate template; tests replace it. Empty: cancelled.
    static inline std::function<QString(QWidget *parent, const QString &folder)> IratmintaValasztas;

    // The opening steps of the menu entry, then shown: the next report number and this year.
    void Elokeszit();
    void BeallitasokBetolt();
    void BeallitasokMent();

    void LekerdezesExecute();
    void VeglegesitesExecute();
    void ModositasClick();
    void KivetelExecute();
    void VeglegesTorlesExecute();
    void UtolsoTorlesExecute();
    void ListaExportExecute();
    // Certificates of the selected item, or of every item of the report shown.
    void IgazolasExecute(bool osszes);
    void KiadottIgazolasokExecute();
    void KeresesExecute();
    void IratmintaClick();
    // Writes the report shown to the entitlement file of the chosen layout.
    void ExportExecute(bool ujProgram);
    // Binds "Export" to the chosen layout's action.
    void Setnewoep();
    // The boxes the file's header line prints.
    OEPFejlec Fejlec() const;
    // The report of the number box and the year box into the list.
    void JelentesMutat();
    void LapSzabalyok();

    bool uj = false;
    QString uj_ev, uj_Jsz;
    QStringList m_slLista;

    // --- design ---
    QLineEdit *edBankszamla = nullptr;
    TFrameOEPEllenorzesFrame *FrameOEPEllenorzes1 = nullptr;
    QAction *aVeglegesites = nullptr, *aKivetel = nullptr, *aVeglegesTorles = nullptr, *aUtolsoTorles = nullptr,
            *aIgazolas = nullptr, *aOsszesIgazolas = nullptr, *aKiadottIgazolasok = nullptr, *aKereses = nullptr,
            *aListaExport = nullptr, *aExport = nullptr, *aExportUj = nullptr;
    QMenu *pmLista = nullptr;
    Dataset *quLista = nullptr;
    DataSource *dsLista = nullptr;

protected:
    void FormCloseQuery(QObject *Sender, bool &CanClose) override;
    void FormDestroy(QObject *Sender) override;

private:
    OEPJelentesService service() const;
    void lapLathato(QWidget *lap, bool lathato);
    void fajlNevMutat();
    // The list read again on its current row (the report shown stays).
    void listaFrissit();
    void veglegesit();
    void elvet();
    qint64 kivalasztottKulcs() const;

    TDataModule2 *m_dm = nullptr;
};

// The menu entry's steps: prepares the window, shows it modally and frees it.
int ShowOEPJelentesDlg(QObject *pOwner, int nUser, TDataModule2 *dm);
