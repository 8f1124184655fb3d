#pragma once
// TframeKiegeszites: the supplements of a grant (amounts paid on top of the prescribed monthly
// amount for a range of months, with a note), edited in a temporary table of the connection and
// moved by EllKiegeszitesMove: loaded when another grant becomes current and when an insert or
// edit of the grant starts, reloaded on a cancel, stored inside the grant's save, emptied on
// close. While its page is hidden the frame is open but loads and stores nothing.

#include "common/lists/BaseFrame.h"
#include "gyvszoc/tamfelv/TamFelvFrame.h"
#include "platform/core/Currency.h"

class DBEdit;
class DBLookupComboBox;
class DBMemo;
class QPushButton;
class TDBYMDate;

class TframeKiegeszites : public TframeBase, public TamFelvFrame {
    Q_OBJECT
public:
    explicit TframeKiegeszites(QWidget *parent = nullptr);

    // Creates the temporary table ("#KiegeszitesTmp", or szTmpTableName when given) and opens
    // the frame for the grant list.
    void Open(int nUserID, Dataset *dsMaster, const QString &szTmpTableName);
    void Open(int user, Dataset *master) override { Open(user, master, QString()); }
    using TframeBase::Open;
    void Close() override;
    // Runs the move routine for the current grant with the state.
    int RefreshTable(int nState, bool bOpen);
    using TframeBase::RefreshTable;

    // Adds a supplement unless the month of its start already has two.
    void AddRow(const QDate &dtKiegeszitesKezdete, const QDate &dtKiegeszitesVege, Currency dOsszeg, int nPenznemID);
    // Appends and posts a row when the amount is above 0 (the checks apply; a failing one raises).
    void InsertRow(const QDate &dtKiegeszitesKezdete, const QDate &dtKiegeszitesVege, Currency dOsszeg, int nPenznemID);

    // Whether the page shows (the setting of the grant window): only then the rows follow the grant.
    void SetLapLathato(bool on) { m_lapLathato = on; }
    bool LapLathato() const { return m_lapLathato; }

    // TamFelvFrame
    void Reload() override;
    void Store(const QVariant &felvetelID) override;

    Dataset *qPenznem = nullptr;
    TDBYMDate *ymKezdete = nullptr;
    TDBYMDate *ymVege = nullptr;
    DBEdit *edPenzOsszeg = nullptr;
    DBLookupComboBox *luPenznem = nullptr;
    DBMemo *mmMegjegyzes = nullptr;
    QPushButton *btnSzamolas = nullptr;

protected:
    void tbFrTableBeforePost(Dataset &DataSet) override;
    void dsFrTableStateChange() override;

private:
    void createDesign();
    void declareFields();
    void newRecord();
    void allapotValtozas();
    QVariant felvetel() const;
    TMoveProcedure move(const QVariant &felvetelID) const;
    // Loads the grant's rows unless they are loaded already (always with force).
    void betolt(const QVariant &felvetelID, bool force);

    bool m_lapLathato = true;
    int m_elozoAllapot = 0;
    // The grant whose rows the table holds: 0 a new grant, -1 none.
    int m_betoltott = -1;
};
