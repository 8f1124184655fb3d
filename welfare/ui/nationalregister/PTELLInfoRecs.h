#pragma once
// TfPTELLInfoRecs "PTell információk": the user's grants and rejected applications handed to the
// national-register interface service in the last days, with a done / in progress / failed
// state, counts, a search, a refresh every three seconds keeping the selected grant, the error
// dialog of the selected row and a check whether the service runs. The statement is
// PTell::InfoLekerdezes; the check asks and waits through timers, so the window answers input.

#include "common/ui/base/DBBaseForm.h"

#include <QVariant>
#include "platform/ui/DesignerForm.h"
#include "ui_PTELLInfoRecs.h"

class QTimer;

class TfPTELLInfoRecs : public TfrmDBBase, public DesignerForm<Ui::TfPTELLInfoRecs> {
    Q_OBJECT
public:
    // felvetelID: the grant to select; null from the application window.
    TfPTELLInfoRecs(QObject *AOwner, int nUser, const QVariant &felvetelID);

    // Rebuilds the list and keeps the selected grant (or application).
    void Frissites();
    void Kereses();
    void KeresesTorles();
    // Starts the service check.
    void PingInditas();
    void PingBezaras();
    bool PingFut() const;
    void Hibak();

    // The intervals of the refresh and of the check's tries (tests shorten them).
    void setFrissitesIdokoz(int ms);
    void setPingIdokoz(int ms);
    int PingProbak() const { return m_pingProba; }
    bool FrissitesFut() const;
    // The selected row's grant and application.
    QVariant FelvetelID() const;
    QVariant KerelemID() const;

    inline static constexpr int PingProbaMax = 55;

    // --- design ---
    Dataset *quLista = nullptr;

protected:
    void FormCreate(QObject *Sender) override;

private:
    void mindenTetel(bool be);
    void pingLepes();
    void pingSor(const QString &szoveg, bool ujSor);

    QVariant m_felvetelID;
    QString m_napok = QStringLiteral("60");
    QString m_nevKereses, m_hatarozatKereses;
    QTimer *m_frissito = nullptr;
    QTimer *m_ping = nullptr;
    int m_pingProba = 0;
    bool m_oszlopok = false;
};

// Shows the send list modally for the user, on the grant (null: none) and frees it.
int ShowPTELLInfoRecs(QObject *pOwner, int nUser, const QVariant &felvetelID);
