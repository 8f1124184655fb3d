#pragma once
// Tutca_karbForm ("Utca egyesítés"): duplicates of one street are collected from list 1 into
// list 2; list 2's current street survives with the new name and type, every address of the
// others points to it and the others are deleted (UtcaEgyesitesService, one transaction). F4
// and F5 propose groups one after the other (equal own names, a trailing dot); F3 merges.

#include "common/ui/base/DBBaseForm.h"

#include <QList>
#include "platform/ui/DesignerForm.h"
#include "ui_UtcaEgyesites.h"

class Tutca_karbForm : public TfrmDBBase, public DesignerForm<Ui::Tutca_karbForm> {
    Q_OBJECT
public:
    Tutca_karbForm(QObject *AOwner, int nUser, int nType, int nFormStyle);

    // Automatic pairing mode of the merge: none, equal names (F4), trailing dot (F5).
    enum class Mod { Nincs, AzonosNev, Pont };

    // Design
    Dataset *quUtca1 = nullptr;
    Dataset *quUtca2 = nullptr;

    // The selected street keys, in the order added.
    const QList<int> &Kivalasztas() const { return m_kivalasztas; }
    Mod AktualisMod() const { return m_mod; }

    void Hozzaad();
    void Torol();
    // "Módosítás - F3".
    void Modosit();
    // F4 and F5.
    void AzonosNevek();
    void PontosNevek();

protected:
    void FormCreate(QObject *Sender) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void listakNyitasa(int pozicio1);
    void lista2Valtozott();
    void keres(const QString &text);
    void parokMutatasa(const QList<int> &kulcsok);
    void gombokAllapota();

    QList<int> m_kivalasztas;
    Mod m_mod = Mod::Nincs;
};

// The window as a child of the main window (the open one with bOneFrm).
Tutca_karbForm *ShowUtcaEgyesitesFrm(QObject *pOwner, int nUser, bool bOneFrm);
