#pragma once
// TfrmGyVSzocPS "Beállítások": the settings sheet of the welfare and child-protection programs,
// the general sheet with six pages of its own, all shown whatever the mask (the general page
// first and active):
//   "Iratminta intéző"       Settings/IratmintaPath, KulsoSzovegszerkeszto
//   "Határozat szám sablon"  DBParams HatarozatszamMask (TFrameHatszamMaskSettings)
//   "Speciális"              Settings/FilterDelay, SaveMasterSQL, COMMANDTIMEOUT; the query logs
//   "Egyéb"                  Settings/Chb_kerelem, Automatikusfelulvizsgalatdatum,
//                            TAMOGATASSZOCKiegerszites, LFTCalc2Txt
//   "PTELL interfész"        Settings/eJREPath, DBParams ONKSZERVEZET; set-up, start, stop,
//                            restart and the sign of life of the register's interface service
//   "Támogatás archívum"     restoring an archived benefit kind
// OK writes every value and the parameters; Cancel nothing (no apply button). The three
// administrator pages need right GyVSzocPS::AdminJog: without it they are disabled and the
// municipality code is not written.

#include "common/ui/base/PropertySheet.h"
#include "welfare/model/settings/GyVSzocPSService.h"
#include "platform/ui/DesignerForm.h"
#include "ui_GyVSzocPS.h"

class QTimer;
class TFrameHatszamMaskSettings;

class TfrmGyVSzocPS : public TfrmPropertySheet, public DesignerForm<Ui::TfrmGyVSzocPS> {
    Q_OBJECT
public:
    TfrmGyVSzocPS(QObject *AOwner, int PSType, int nUser);

    void SerializeRegIniFile(SettingsKey &riName, bool bRead) override;

    int UserID() const { return m_nUser; }
    bool Rendszergazda() const { return m_bAdmin; }

    // The register page's database list (filled when the page is first shown).
    void AdatbazisokBetoltese();
    const QList<GyVSzocPS::Adatbazis> &Adatbazisok() const { return m_adatbazisok; }
    void AdatbazisInfo();
    void Mind(bool bejelol);
    void JREValasztas();
    void Telepites();
    void Inditas();
    // Stop (JobLeallit) or restart (JobUjraindit) in every listed database.
    void Parancs(int job);
    // Asks the service and waits for its answer on a timer.
    void Ping();
    bool PingFut() const;
    // The wait between two looks (500 ms) and the number of looks (15).
    void setPingIdokoz(int ms) { m_pingIdokoz = ms; }
    void Visszaallitas();
    void QueryLogsMegnyitas();

    // The program's own stored connection (the program key's "Connection"), read at creation.
    QString SajatKapcsolat;

    // --- design ---
    TFrameHatszamMaskSettings *FrameHatszamMaskSettings = nullptr;

protected:
    void FormCreate(QObject *Sender) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void telepulesekBetoltese();
    void archivBetoltese();
    void pingLepes();
    void iratmintaValasztas();
    // The local rule of the program's own connection: false after the warning.
    bool helyiSzerver();
    QStringList bejeloltKatalogusok() const;

    int m_nUser = 0;
    bool m_bAdmin = false;
    bool m_bAdatbazisokBetoltve = false;
    QList<GyVSzocPS::Adatbazis> m_adatbazisok;
    QString m_onkSzervezet;
    QTimer *m_pingTimer = nullptr;
    int m_pingIdokoz = 500;
    int m_pingProbak = 0;
};

// The sheet for the mask (and the user: without one, the administrator pages are disabled),
// shown modally and freed; the modal result (1 OK, 2 Cancel).
int ShowGyVSzocPS(QWidget *owner, int mask);
int ShowGyVSzocPS(QWidget *owner, int mask, int nUser);
