#pragma once
// UgyfelSzemelyiLap: the "Személyi adatok" page of the client window. Beside the personal data
// both client windows carry (bound by the window) it holds the TAJ number with its boxes, the
// marital state and spouse, citizenship, legal status, activity with the reason and date of
// ending, the date of majority, the guardianship and education boxes and the note. It shows
// and enables its rows as the program and the legal status say; the window decides. Its own
// code lists (reason of ending, education institution), the marital state and spouse pickers
// and the reactions to its fields' changes are its own.

#include "common/model/clients/UgyfelService.h"

#include <QWidget>

#include <functional>
#include <memory>

class ActionList;
class DBCheckBox;
class DBDateTimePicker;
class DBEdit;
class DBLookupComboBox;
class DataSource;
class Dataset;
class QAction;
class QLabel;

namespace Ui {
class UgyfelSzemelyiLap;
}

class UgyfelSzemelyiLap : public QWidget {
    Q_OBJECT
public:
    explicit UgyfelSzemelyiLap(QWidget *parent = nullptr);
    ~UgyfelSzemelyiLap() override;

    const Ui::UgyfelSzemelyiLap &ui() const { return *m_ui; }

    // The window's lists the page's lookup boxes show.
    struct Listak {
        Dataset *csaladiAllapot = nullptr, *szemelyek = nullptr, *jogallas = nullptr;
    };
    // The page's own boxes onto the client's row. "TAJ számmal nem rendelkezik" and "M.o.-n nem
    // rendelkezik TAJ számmal" exclude each other as they are clicked; tajValtozott runs after
    // either click and after a change of the number or its declarations, so the window can
    // colour the number.
    void bind(DataSource *ugyfel, const Listak &listak, std::function<void()> tajValtozott);
    // The marital state and spouse pickers ("...") as actions of the window's list, opened over
    // owner; szemelyekValtoztak runs when the spouse picker saved or deleted a client.
    void pickers(QObject *owner, ActionList *actions, int user, std::function<void()> szemelyekValtoztak);
    // The rows the program shows; the TAJ rule is the program's.
    void programSzerint(const UgyfelService::ProgramBeallitas &p, int programType);
    // The legal status row (hidden in the representative mode when the program says so).
    void jogallasLathato(bool on);
    // A field of the client's row changed.
    void mezoValtozott(const QString &name);
    // The TAJ number red while its check (ellenorzes) is on and it fails.
    void tajSzinez(bool ellenorzes);
    // "Törvényes képviselő hiányzik!"
    void kepviseloHianyzik(bool on);
    // What the legal status enables and shows (kozoktatas: the program has the institution rows).
    void tipusSzerint(const UgyfelService::TipusLathatosag &v, bool kozoktatas);
    // What of the rules' controls is visible now (recorded once, at the first showing).
    UgyfelService::OrigLathatosagok lathatosagok() const;
    // The reason and date of ending: enabled for an inactive client.
    void megszunes();
    // The date of majority from the birth date, while the client is edited.
    void nagykorusag();
    // The spouse's row: shown for the marital states of living together (egyutteloAllapotok).
    void hazastars();
    void egyutteloAllapotok(const QList<int> &allapotok) { m_egyuttelo = allapotok; }
    // What the page shows for the client the list stands on: the TAJ rule, the ending, the
    // spouse's row and the missing representative.
    void ugyfelre();
    // TAJ required by the program's rule and the two declarations.
    void tajKotelezo();

    // The page's own code lists.
    Dataset *qMegszunesJogcim = nullptr;
    Dataset *CDSKozokt = nullptr;
    QAction *CsaladiAllapotDlg = nullptr;
    QAction *aHazastarsElettars = nullptr;
    // Controls the window reaches.
    DBEdit *edTAJ = nullptr;
    DBCheckBox *cbNincsTAJ = nullptr;
    DBLookupComboBox *lucbJogallas = nullptr, *lucbMegszunesJogcim = nullptr, *lucbKozoktIntTipus = nullptr,
                     *lucbHazastarsElettars = nullptr;
    DBDateTimePicker *dtpNagykoruvaValas = nullptr;

private:
    void csaladiAllapotValasztas();
    void hazastarsValasztas();

    std::unique_ptr<Ui::UgyfelSzemelyiLap> m_ui;
    Dataset *m_ugyfel = nullptr;
    int m_programType = 0;
    QList<int> m_egyuttelo;
    std::function<void()> m_tajValtozott;
    QObject *m_owner = nullptr;
    int m_user = 0;
    std::function<void()> m_szemelyekValtoztak;
};
