#pragma once
// Tfrm_LevonasLista "Levonasok listázása": the deducted amounts of a period by due month or by
// payout date, narrowed by target legal person, benefit kind and deduction title; printed per
// title ("Nyomtatási kép") and per provider ("Bővitett nyomtatás"); the provider tables as a
// workbook under the office's template or a ";"-separated list, the provider's CSV layout, and
// the list as the "Export" workbook.

#include "common/ui/lists/BaseZimra.h"
#include "payments/model/deductions/LevonasListaService.h"
#include "platform/ui/DesignerForm.h"
#include "ui_LevonasLista.h"

class QCheckBox;
class QPushButton;

class Tfrm_LevonasLista : public TfrmBaseZimra, public DesignerForm<Ui::Tfrm_LevonasLista> {
    Q_OBJECT
public:
    Tfrm_LevonasLista(QObject *AOwner, int nUser, int nType, int nFormStyle);

    // The filter the controls hold.
    LevonasListaService::Szuro Szuro() const;
    void RefreshMaster() override;
    // "Lekérdezés".
    void Lekerdezes();
    // "Nyomtatási kép": the list per deduction title.
    void NyomtatasiKep();
    // "Bővitett nyomtatás": the list per provider.
    void BovitettNyomtatas();
    // "Szolgáltatói Táblázat" and "Bővített táblázat".
    void SzolgaltatoiTablazat(bool bovitett);
    // "CSV Szolgáltatói táblázat (Főgáz ZRT.)".
    void CsvSzolgaltatoiTablazat();
    // "Export".
    void Export();

    // Design
    QPushButton *btnNyomtatasiKep = nullptr;
    QPushButton *btnExport = nullptr;
    QPushButton *btnBovitettNyomtatas = nullptr;
    QPushButton *btnSzolgaltatoiTablazat = nullptr;
    QPushButton *btnCsvSzolgaltatoi = nullptr;
    QCheckBox *cbDirekt = nullptr;
    Dataset *quJogcim = nullptr;
    Dataset *quJogiSzemely = nullptr;
    Dataset *quEllForma = nullptr;

protected:
    void FormCreate(QObject *Sender) override;

private:
    // The save dialog opened in folder with the proposed name; the chosen file (empty when
    // cancelled) and the chosen filter (from 1).
    QString mentesHelye(const QString &szurok, const QString &mappa, const QString &nev, int *szuro);
    // The message of a provider output that cannot go on, in a box; true when it may go on.
    bool tablazatMehet(int ikon);
    QString hivatal() const;

    bool m_kiegeszites = false; // "LFT_Kieg_Van" is 1
};

// With bOneWindow an open window is brought to the front; otherwise a new child of the main window.
Tfrm_LevonasLista *ShowLevonasListaFrm(QObject *pOwner, int nUser, bool bOneWindow = true);
