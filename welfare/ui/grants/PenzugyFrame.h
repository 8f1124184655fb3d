#pragma once
// TframePenzugy: the payment items of a grant (one per due month: the gross amount, the paid
// state, the transfer data), edited in a temporary table of the connection and moved by
// EllPenzugyMove. Rows come only from AddRow (the monthly amounts of the grant window); the user
// may change the amount of an unpaid row or delete it while the grant is edited, mark a part of a
// paid item as repayable, look up the transactions that paid an item and print the client's
// payments. The payments program pays the items; the frame never writes the paid state.

#include "common/ui/lists/BaseFrame.h"
#include "welfare/model/grants/TamFelvFrame.h"
#include "platform/core/Currency.h"

#include <QColor>
#include <QDate>
#include <functional>
#include "platform/ui/DesignerForm.h"
#include "ui_PenzugyFrame.h"

class FelvetelKovetes;
class QWidget;

class TframePenzugy : public TframeBase, public TamFelvFrame, public DesignerForm<Ui::TframePenzugy> {
    Q_OBJECT
public:
    explicit TframePenzugy(QWidget *parent = nullptr);

    // The dialogs the actions open; tests replace them. The amount dialog: true on OK with the
    // amount; the period dialog: true on OK with the first days of the two months.
    static inline std::function<bool(qint64 &osszeg, qint64 maximum)> OsszegKeres;
    static inline std::function<bool(QDate &tol, QDate &ig)> IdoszakKeres;
    // Shows the printout (modal preview); tests replace it.
    static inline std::function<void(QWidget *owner, const QVariant &ugyfelID, const QDate &tol, const QDate &ig)>
        KifizetesekMutat;

    // Creates the temporary table ("#PenzugyTmp", or szTmpTableName), opens the frame for the
    // grant list with the settings of riName's section szSection, reads the colours.
    void OpenEx(int nUserID, Dataset *dsMaster, SettingsKey *riName, const QString &szSection,
                const QString &szTmpTableName);
    // The settings store and section a later Open reads (the grant window's "Settings").
    void SetBeallitasok(SettingsKey *riName, const QString &szSection)
    {
        m_riName = riName;
        m_szSection = szSection;
    }
    void Open(int user, Dataset *master) override { OpenEx(user, master, m_riName, m_szSection, QString()); }
    void OpenEx(int nUserID, Dataset *dsMaster, SettingsKey *riName, const QString &szSection) override
    {
        OpenEx(nUserID, dsMaster, riName, szSection, QString());
    }
    using TframeBase::Open;
    void Close() override;
    void SerializeRegIniFile(SettingsKey &riName, bool bRead) override;
    // Runs the move routine for the current grant with the state ("Utolsó 1 év" as LASTYEAR).
    int RefreshTable(int nState, bool bOpen);
    using TframeBase::RefreshTable;

    // The due month's row: inserted when the month has none, updated when it has one unpaid.
    void AddRow(const QDate &dtEsedekesseg, Currency dOsszeg, int nPenznemID, int kieg, Currency Kiegeszitesosszeg);
    // Appends and posts a row when the amount is above 0 (the checks apply; a failing one raises).
    void InsertRow(const QDate &dtEsedekesseg, Currency dOsszeg, int nPenznemID, int kieg, Currency Kiegeszitesosszeg);
    // The unpaid row of the month takes the amount; the rows changed.
    int UpdateRows(const QDate &dtEsedekesseg, Currency dOsszeg, Currency Kiegeszitesosszeg);
    int HasDuplicateDate(const QDate &dtEsedekesseg);
    Currency GetOsszeg(const QDate &dtEsedekesseg);
    // Removes the unpaid rows due after the grant's end; false when the database refused (the
    // message is in UtolsoHiba()).
    bool DeleteMegszuntTamogatas();
    QString UtolsoHiba() const { return m_hiba; }
    // The warning of a store inside the grant's save ("... időközben kifizettek ...") waits
    // for the commit: shown by HalasztottUzenet(), dropped by HalasztottElvetes().
    void HalasztottUzenet();
    void HalasztottElvetes() { m_halasztott.clear(); }
    // Posts the open row.
    void Post();
    bool CanKiegeszitesosszege() const { return FKiegeszitesosszege; }
    void SetCanKiegeszitesosszege(bool Value);

    // "Visszafizetendő", "Tranzakció szám lekérdezése", "Kifizetések listázása".
    void Visszafizetendo();
    void TranzakcioLekerdezes();
    void KifizetesekListazasa();

    // How a row of the grid is drawn.
    QColor SorSzin(int row) const;
    bool SorFelkover(int row) const;

    // TamFelvFrame
    void Reload() override;
    void Store(const QVariant &felvetelID) override;

    QVariant m_vUtalasOsszegTmp;
    QColor m_clNonePaid = QColor(0, 0, 128);
    QColor m_clPaid = QColor(255, 0, 0);
    int m_nModul = 0;

    Dataset *qPenznem = nullptr;
    Dataset *qTranzakcio = nullptr;

protected:
    void tbFrTableAfterOpen(Dataset &DataSet) override;
    void tbFrTableBeforePost(Dataset &DataSet) override;
    void tbFrTableBeforeDelete(Dataset &DataSet) override;
    void tbFrTableAfterScroll(Dataset &DataSet) override;
    void dsFrTableStateChange() override;

private:
    void createDesign();
    void declareFields();
    void newRecord();
    void afterEdit();
    void akciok();
    void cimzett();
    bool fizetetlen() const;
    QVariant felvetel() const;
    QVariant mester(const char *name) const;
    TMoveProcedure move(const QVariant &felvetelID) const;
    int mozgat(const QVariant &felvetelID, int nState, bool bOpen);

    bool FKiegeszitesosszege = false;
    QString m_hiba;
    QString m_halasztott;
    // Loads the rows of the grant window's current grant and stores them with it.
    FelvetelKovetes *m_kovetes = nullptr;
};
