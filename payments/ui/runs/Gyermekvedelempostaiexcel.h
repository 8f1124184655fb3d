#pragma once
// Tfrmgyermekvedelempostaiexcel "Erzsébet utalvány összesítő a postának.": the lines of the
// summed run window's selection for the post, one row per line with the payee's address, the
// amount (rounded when the run rounds) and the number of the payee's rows; read-only, modal.
// "Adatok mentése" saves the list as a workbook (xlsx) or as CSV separated by ";".

#include "common/model/lists/ListFilter.h"
#include "common/ui/lists/BaseZimra.h"
#include "payments/model/runs/PugyUtalasLista.h"

class QPushButton;

class Tfrmgyermekvedelempostaiexcel : public TfrmBaseZimra {
    Q_OBJECT
public:
    // The summed window's selection: its degree, remarks, filter row and conditions.
    struct Kivalasztas {
        PugyRun::OsszevonasMerteke mertek = PugyRun::OsszevonasMerteke::JogcimHonap;
        bool kozlemeny = false;
        ListFilter szuro;
        PugyRun::UtalasFeltetelek feltetelek;
        bool kerekit = false; // the amount rounded for cash
    };

    Tfrmgyermekvedelempostaiexcel(QObject *AOwner, int nUser, int nType, int nFormStyle, const Kivalasztas &k);

    QString CalculateWhereString(QWidget *panel) override;
    // "Adatok mentése".
    void ActMentesExecute();

    QAction *ActMentes = nullptr;
    QPushButton *btnMentes = nullptr;

protected:
    void FormCreate(QObject *Sender) override;

private:
    Kivalasztas m_k;
};

// Opens the summary modally standing on the payee cimzett (the first row when empty); on OK
// cimzett takes the current row's payee. Returns the modal result.
int ShowGyermekvedelemPostaiExcel(QObject *pOwner, int nUser, const Tfrmgyermekvedelempostaiexcel::Kivalasztas &k,
                                  QVariant &cimzett);
