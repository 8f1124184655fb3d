#pragma once
// TfrmVisszafizetendo "Visszatérítésre kötelezett": the register of repayment obligations (the
// obligation with its client, amount, repaid total and balance) and the repayments made against
// each (detail). New obligations are entered through the new-obligation dialog, existing ones are
// edited in place with their instalments and incomes; the list and a client's repayment sheet
// print. Owns its repayment data module.

#include "common/ui/lists/BaseMasterDetailZimra.h"
#include "welfare/ui/repayments/UjTartozas.h"

class DBDateTimePicker;
class DBEdit;
class DBLookupComboBox;
class QPushButton;
class QToolButton;
class TFRVFizReszletek;
class TVFizDataModul;

class TfrmVisszafizetendo : public TfrmBaseMasterDetailZimra {
    Q_OBJECT
public:
    TfrmVisszafizetendo(QObject *AOwner, int nUser, int nType, int nFormStyle, const VFizElore &elore = {});

    void RefreshMaster() override;

    // The new-obligation dialog (the master's new-record button).
    void UjTartozas();
    void KamatSzamitas();
    void EgyFoJovSzamitas();
    void ListaNyomtatas();
    void UgyfelNyomtatas();
    // ">": the filter fields and the grid shifted left by GridTabMove; "<": back.
    void SzukitoJobbra();
    void SzukitoBalra();

    TVFizDataModul *DataModul() const { return m_dm; }
    const VFizElore &Elore() const { return m_elore; }

    qint64 jovhandle = 0;
    bool jovment = false;
    int GridTabMove = 0;

    // --- design ---
    TFRVFizReszletek *FRVFizReszletek = nullptr;
    QAction *aTartozok = nullptr, *aListaNyomtat = nullptr, *aUgyfelNyomtat = nullptr;
    QPushButton *btnListaNyomtat = nullptr, *btnUgyfelNyomtat = nullptr, *btnKamat = nullptr, *btnDologiJavak = nullptr,
                *btnME = nullptr, *btnEgyFoJov = nullptr;
    QToolButton *btnBalra = nullptr, *btnJobbra = nullptr;
    DBLookupComboBox *lucbMeltanyossag = nullptr, *lucbDologiJavak = nullptr, *lucbME = nullptr,
                     *lucbRendszeresseg = nullptr, *lucbEllForma = nullptr, *lucbJogcim = nullptr,
                     *lucbBDologiJavak = nullptr, *lucbBME = nullptr;
    DBEdit *edRendszEgyeb = nullptr, *edBOsszeg = nullptr, *edToke = nullptr, *edKamat = nullptr, *edOsszeg = nullptr,
           *edEgyFoJov = nullptr;
    QLabel *lbJogosulatlan = nullptr, *lbTudomas = nullptr, *lbToke = nullptr;

protected:
    void FormCreate(QObject *Sender) override;
    void FormClose(QObject *Sender, TCloseAction &Action) override;
    void showEvent(QShowEvent *event) override;
    void executeDataSetAction(QAction *action) override;
    void ListAfterScroll(ListPane &pane) override;
    void ListBeforeEdit(ListPane &pane) override;
    void ListNewRecord(ListPane &pane) override;
    void ListAfterInsert(ListPane &pane) override;
    void ListBeforePost(ListPane &pane) override;
    void ListAfterPost(ListPane &pane) override;
    void ListAfterCancel(ListPane &pane) override;
    void ListStateChange(ListPane &pane) override;
    void MasterPostInTransaction() override;

private:
    QVariant mester(const char *name) const;
    bool adossag() const;
    void vezerlokAllapota();
    void kodTabla(const QString &table, DBLookupComboBox *box, const char *field);
    void tamogatasListak();

    TVFizDataModul *m_dm = nullptr;
    VFizElore m_elore;
    bool m_eloreElinditva = false;
    bool EllFormasLoaded = false, JogcimLoaded = false;
    Dataset *qEllForma = nullptr, *qJogcim = nullptr;
};

// With bOneWindow an open window is brought to the front; otherwise a new child of the main window.
TfrmVisszafizetendo *ShowVisszafizetendoFrm(QObject *pOwner, int nUser, bool bOneWindow = true);
// The window as a modal dialog that opens the new-obligation dialog at once with the values.
int ShowVisszafizetendoDLGAutoInsert(QObject *pOwner, int nUser, int ugyfelID, int felvetelID, const QDate &kezdete,
                                     const QDate &hatarido, const QDate &datum, Currency osszeg);
