#pragma once
// Tfrmpostaiszolgaltasszamol "Szolgáltatás számolása": adds up fees of the post's editable fee
// tables. The "Új" button (and the list's own menu) offers one submenu per table; each offer
// chosen adds a line (the same one may be added again); the sum of the lines shows in bold.

#include "common/ui/base/DBBaseForm.h"
#include "platform/core/Currency.h"
#include "registry/model/post/PostaiSzolgaltatasSzabalyok.h"
#include "platform/ui/DesignerForm.h"
#include "ui_Postaiszolgaltasszamol.h"

class QMenu;

class Tfrmpostaiszolgaltasszamol : public TfrmDBBase, public DesignerForm<Ui::Tfrmpostaiszolgaltasszamol> {
    Q_OBJECT
public:
    static constexpr int Jog = 11032;

    Tfrmpostaiszolgaltasszamol(QObject *AOwner, int nUser);

    // The sum of the listed fees.
    Currency Osszeg() const { return m_osszeg; }

    // The "Új" button's menu and the list's own menu.
    QMenu *pmUj = nullptr, *pmLista = nullptr;
    QAction *aListaEgyTorles = nullptr;

protected:
    void FormCreate(QObject *Sender) override;

private:
    // One submenu per fee table into menu.
    void ajanlatMenuk(QMenu *menu);
    void hozzaad(const PostaiDijSzamolo::Ajanlat &a);
    void EgyTorlesClick();
    void MindTorlesClick();
    // The sum and the buttons after a change of the lines.
    void frissit();

    QList<PostaiDijSzamolo::Tabla> m_tablak;
    Currency m_osszeg;
};

// Shows the calculator modally and returns its result (1 for "OK"); the sum is handed back in
// every case.
int ShowPostaiszolgaltasszamolDlg(QObject *owner, int userID, Currency &sum);
