#pragma once
// TfrmUjSzamla "Új számla készítése" (right 5004): one new invoice. The header (supplier and its
// account, buyer, payment mode, dates and deadline, currency, remark) on top; the items below, a
// list over the window's own temporary table with the edit panel and its live preview; the
// totals with the rounded gross; and "Lezár - F12", which checks the header, asks the engine's
// prefix and the copies, saves and finishes the invoice in one transaction, prints it and starts
// the next one.

#include "common/ui/lists/Register.h"
#include "invoicing/model/invoices/UjSzamlaService.h"
#include "invoicing/model/invoices/UjSzamlaSession.h"

#include <QPointer>
#include <functional>
#include <memory>

class DBComboBox;
class DBEdit;
class DBLookupComboBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class TfrmSzlaArucikk;

class TfrmUjSzamla : public TfrmRegister {
    Q_OBJECT
public:
    TfrmUjSzamla(QObject *AOwner, int nUser, int nType, int nFormStyle);
    ~TfrmUjSzamla() override;

    void RefreshMaster() override;

    // The item table of this window.
    QString TetelTablaNev() const { return description().table; }
    // The header as the window holds it.
    const UjSzamla::SzamlaFej &Fej() const { return m_fej; }

    // --- design: the header ---
    QWidget *plFej = nullptr;
    QComboBox *cbSzallito = nullptr;
    QComboBox *cbSzamlaszam = nullptr;
    QLabel *lSzallitoCim = nullptr;
    QLabel *lbSzallitoCim = nullptr;
    QToolButton *btnVevo = nullptr;
    QLineEdit *edVevoNev = nullptr;
    QLabel *lbVevoCim = nullptr;
    QComboBox *cbFizetesiMod = nullptr;
    QDateEdit *deTeljesites = nullptr;
    QDateEdit *deKelte = nullptr;
    QLabel *lNapok = nullptr;
    QLineEdit *edNapok = nullptr;
    QDateEdit *deHatarido = nullptr;
    QLineEdit *edPenznem = nullptr;
    QToolButton *btnPenznem = nullptr;
    QLineEdit *edMegrendeles = nullptr;
    QLineEdit *edKerekites = nullptr;
    QPlainTextEdit *edMegjegyzes = nullptr;
    QLabel *lbOsszesen = nullptr;
    QLabel *lbNetto = nullptr;
    QLabel *lbAfa = nullptr;
    QLabel *lbBrutto = nullptr;
    QPushButton *btnLezar = nullptr;
    // --- design: the item panel ---
    DBEdit *edAruCikkNev = nullptr;
    DBEdit *edSZJ = nullptr;
    DBEdit *edMennyiseg = nullptr;
    DBEdit *edEgysegAr = nullptr;
    DBEdit *edKedvezmeny = nullptr;
    DBComboBox *cbMEgyseg = nullptr;
    DBLookupComboBox *lucbAfa = nullptr;
    QLineEdit *edNettoE = nullptr;
    QLineEdit *edAfaE = nullptr;
    QLineEdit *edBruttoE = nullptr;
    QToolButton *btnAruCikk = nullptr;
    QToolButton *btnMEgyseg = nullptr;
    QToolButton *btnAfa = nullptr;
    QPushButton *btnEloleg = nullptr;
    Dataset *quAfa = nullptr;

    QAction *aLezar = nullptr;
    QAction *aVevo = nullptr;
    QAction *aTermeszetesSzemely = nullptr;
    QAction *aJogiSzemely = nullptr;
    QAction *aPenznem = nullptr;
    QAction *aAruCikk = nullptr;
    QAction *aMEgyseg = nullptr;
    QAction *aAfa = nullptr;
    QAction *aEloleg = nullptr;

protected:
    void RegisterCreate() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void FormCloseQuery(QObject *Sender, bool &CanClose) override;
    void FormDestroy(QObject *Sender) override;
    void quMasterNewRecord(Dataset &DataSet) override;
    void quMasterBeforePost(Dataset &DataSet) override;
    void dsMasterDataChange(Field *field) override;
    void ListAfterPost(ListPane &pane) override;
    void ListRecordDeleted(ListPane &pane) override;

private:
    void createHeader();
    void createItemPanel();
    void createActions();
    void readSettings();

    // --- the header ---
    void ujFej();
    void szallitoValasztas(int index);
    void szamlaszamValasztas(int index);
    void fizetesiModValtas(bool kerekites);
    void napokBeiras();
    void hataridoSzamitas();
    void vevoValasztas(bool jogi);
    void penznemValasztas();
    void fejKiiras();
    // The header from the controls.
    void fejOlvasas();
    const UjSzamla::Szallito *szallito() const;
    QWidget *mezoVezerlo(const QString &mezo) const;

    // --- the items ---
    void egysegLista();
    void afaLista();
    // The preview of the edited item from what its edits show (beirt) or from its fields.
    void elonezet(bool beirt = true);
    void osszesites();
    void arucikkValasztoKesz();
    void arucikkValasztas();
    void egysegValasztas();
    void afaValasztas();
    void eloleg();

    // --- closing ---
    void lezaras();
    bool lezarhato() const;

    std::unique_ptr<UjSzamla::TetelTabla> m_tabla;
    bool m_tablaKesz = false;
    UjSzamla::SzamlaFej m_fej;
    QList<UjSzamla::Szallito> m_szallitok;
    QList<UjSzamla::FizetesiMod> m_modok;
    QString m_osszegFormat;
    Currency m_kerekites = Currency::fromInt(5);
    Currency m_kerekitesKP = Currency::fromInt(5);
    bool m_szjKotelezo = false;
    int m_egysegKell = 1;
    QString m_egysegAlap;
    bool m_egysegNevvel = false;
    bool m_betoltes = false;
    QPointer<TfrmSzlaArucikk> m_valaszto;
};

// Opens the editor as a child of the main window (the open one with bOneFrm). Without an active
// supplier it asks first and opens szallitok (the supplier register, when given); still none:
// nothing opens.
TfrmUjSzamla *ShowUjSzamla(QObject *pOwner, int nUser, bool bOneFrm, const std::function<void()> &szallitok = {});
