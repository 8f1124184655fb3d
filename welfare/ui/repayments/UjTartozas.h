#pragma once
// TfrmUjTartozas "Visszatérítésre kötelezés": enters a new repayment obligation with its grant,
// client, dates, amount (capital and interest), goods in kind, decision, rhythm and instalment
// schedule; checks the time limits, computes the interest, proposes a debt-settlement grant's
// schedule and stores it all through Pugy_Egyeb_Visszafizetendo in one transaction. Its date
// and code fields sit in a one-row table of the connection (TBMezok), the instalment frame's
// master.

#include "common/ui/base/DBBaseForm.h"
#include "platform/core/Currency.h"

#include <QDate>
#include <QPointer>
#include <functional>
#include "platform/ui/DesignerForm.h"
#include "ui_UjTartozas.h"

class DBLookupComboBox;
class TFRVFizReszletek;
class TVFizDataModul;

// Values a new obligation starts with when the obligations window was opened for a grant.
struct VFizElore {
    int UgyfelID = 0;
    int FelvetelID = 0;
    Currency Osszeg;
    QDate Datum; // date of use
    QDate Kezdete; // knowledge date; set only with pre-set values
    QDate Hatarido; // deadline
    bool van() const { return Kezdete.isValid(); }
};

class TfrmUjTartozas : public TfrmDBBase, public DesignerForm<Ui::TfrmUjTartozas> {
    Q_OBJECT
public:
    TfrmUjTartozas(QObject *AOwner, int nUser, TVFizDataModul *dataModul, const VFizElore &elore = {});

    // The grant picker of the grant window (the welfare program sets it): on OK value holds the
    // chosen grant. Returns the modal result.
    using TamogatasValasztoFn = std::function<int(QObject *owner, int user, QVariant &value)>;
    static inline TamogatasValasztoFn TamogatasValaszto;
    // The client picker (default: the client register's picker on "UgyfelID").
    using UgyfelValasztoFn = std::function<int(QObject *owner, int user, QVariant &value, bool &changed)>;
    static inline UgyfelValasztoFn UgyfelValaszto;
    // The co-residents dialog: household, handle, grant, family flag, client; per-capita income.
    using EgyuttlakokFn = std::function<int(QObject *owner, int user, int haztartas, qint64 handle, int felvetel,
                                            bool csalad, int ugyfel, qint64 &egyFoJov)>;
    static inline EgyuttlakokFn Egyuttlakok;
    // Today (tests set it).
    static inline std::function<QDate()> Ma;

    // The grant's key, none: 0.
    int FelvetelID() const;
    // Takes the chosen grant into the dialog (the picker's OK).
    void TamogatasBeallit(int felvetelID);
    void TamogatasValasztas();
    void EgyFoJovSzamitas();
    void KamatSzamitas();
    // Checks and stores; true when stored (the dialog closes with OK).
    bool Mentes();
    void Eldob();

    QVariant NewID;
    qint64 jovhandle = 0;
    bool jovment = false;
    QString MezokTableName;

    // --- design ---
    TFRVFizReszletek *FRVFizReszletek = nullptr;

protected:
    void FormCreate(QObject *Sender) override;
    void FormClose(QObject *Sender, TCloseAction &Action) override;
    void FormDestroy(QObject *Sender) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void mezo(const char *name, const QVariant &value);
    QDate mezoDatum(const char *name) const;
    void rendszeressegValtozas();
    void kodTabla(const QString &table, DBLookupComboBox *box, const char *field);
    void ugyfelValasztas();
    // Discards the schedule and drops the field table, once.
    void lezaras();
    QDate ma() const;

    QPointer<TVFizDataModul> m_dm;
    VFizElore m_elore;
    bool m_lezarva = false;
};

// What both obligation windows share: the code-table editor over a lookup's list (on OK the list
// is read again and value holds the chosen key), and the co-residents dialog with join type 5 on
// the income handle (the family counted in the child-protection program); false when it was not
// confirmed (egyFoJov 0).
bool VFizKodTabla(QObject *owner, int user, const QString &table, DBLookupComboBox *box, QVariant &value);
bool VFizEgyuttlakok(QObject *owner, int user, int haztartas, qint64 handle, int felvetel, int ugyfel,
                     qint64 &egyFoJov);

// Shows the dialog modally on the data module: 1 after a save (newID the new obligation), 2
// otherwise (newID null). The owner's pre-set values (an obligations window's) start it filled.
int ShowUjTartozasDlg(QObject *pOwner, int nUser, QVariant &newID, TVFizDataModul *dataModul,
                      const VFizElore &elore = {});
