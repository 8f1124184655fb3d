#pragma once
// TfrmBasePugySumUtalas "Összevont utalás - <kind>": the payout of one transfer kind summed per
// payee. The rows of a payee (by "Összevonás mértéke" also of a legal title and a month) make one
// line, one file record and one payment, with the fee band of the line's sum. A run claims every
// split row behind the lines; the lines are then read over the run's rows only. The pages: the
// institution frame with the degree ("Állomány beállításai"), the list settings and the line's
// details ("Részletek"). The pop-up opens the postal summary of the lines.

#include "payments/ui/runs/PugyUtalasAlap.h"

class DBEdit;
class QComboBox;

class TfrmBasePugySumUtalas : public TfrmPugyUtalasAlap {
    Q_OBJECT
public:
    TfrmBasePugySumUtalas(QObject *AOwner, int nUser, int nType, int nFormStyle, int tipus);

    PugyRun::OsszevonasMerteke Mertek() const;
    void RefreshMaster() override;
    // "Erzsébet utalvány összesítő a postának.": the postal summary of the lines.
    void ActgyermekvedelmpostazoExecute();

    QComboBox *CB_OsszVonMert = nullptr;
    DBEdit *edEllForma = nullptr, *edJogcim = nullptr;
    QAction *Actgyermekvedelmpostazo = nullptr;

protected:
    void FormCreate(QObject *Sender) override;
    QString ListaSql() const override;
    QString Rendezes() const override;
    bool Osszesitett() const override { return true; }
    bool SoronkentiSav() const override { return false; }
    void PrintJegyzekek() override;
    QList<qint64> FoglalandoSorok() override;
    TFrameUtalasPenzintezetek::FajlLista FajlLista() const override;

private:
    QList<qint64> m_sorok;
};

// With bOneWindow an open summed window (of any kind) comes to the front; otherwise a new child
// of the main window for the kind.
TfrmBasePugySumUtalas *ShowBasePugySumUtalasFrm(QObject *pOwner, int nUser, int tipus, bool bOneWindow = true);
