#pragma once
// TframeLogSelect: a change log on the select frame. Above the grid the top panel (Designer
// form LogSelect.ui): "Művelet:" (the operation kinds), "Művelet időszaka:" with the two dates
// and the "..." month menu, the kind switches "Gyűjtő számok" / "Főszámok" of the main-number
// and sub-number logs, and the filter panel built from the grid's visible columns. The query
// (LogSelectQuery) binds every value; the filter cells are read as the list windows read
// theirs (ListPane::FilterOfCells) and the order is made in the database. The four log
// frames give their settings (LogSelectService.h) and override nothing.

#include "common/ui/lists/SelectFrame.h"
#include "registry/model/log/LogSelectService.h"

#include <QDate>
#include <QList>
#include <QString>
#include "platform/ui/DesignerForm.h"
#include "ui_LogSelect.h"

class QAction;
class QMenu;
class QTimer;
class TSQLExported;
class QToolButton;

class TframeLogSelect : public TframeSelect, public DesignerForm<Ui::frameLogSelectTop> {
    Q_OBJECT
public:
    TframeLogSelect(const LogBeallitas &beallitas, QWidget *parent = nullptr);

    // The period, the rights to the exports and the first query (operation kind: the first).
    void Open(int nUserID) override;
    void Close() override;

    // The log's settings; the subject caption may change before the first opening.
    const LogBeallitas &Beallitas() const { return m_beallitas; }
    void SetOszlopFelirat(const QString &field, const QString &caption);

    // Reads the log anew with the current kind, period, switches, filter and sort.
    bool Requery();
    // As a click on the title of a grid column: sorts by it, the second time descending.
    void OszlopRendezes(int column);
    // The month menu's item (1-12): the whole month of the from-date's year.
    void HonapValasztas(int month);
    // The filter cells emptied (the bold "-").
    void SzuresTorles();
    // The operation kind chosen now (0 when none).
    int Muvelet() const;
    // 0 none; +n / -n ascending / descending by grid column n - 1.
    int Rendezes() const { return m_sort; }
    // The condition of the last query's filter (empty: none) and its order line.
    QString OrderLine() const { return m_orderLine; }
    // The filter cells, in column order.
    QList<QWidget *> SzuroMezok() const;

    // The simple or the advanced export: the save dialog ("Napló állomány mentése", the five
    // kinds, the frame's file name), then the file and its audit line.
    void Mentes(bool fejlett);
    // Writes the rows as the kind (1 SQL, 2 XML, 3 XML data set, 4 CSV, 5 spreadsheet) and
    // the audit line; false when nothing was written.
    bool MentesFajlba(const QString &fileName, int kind, bool fejlett);

    // Design (LogSelect.ui, the top panel)
    QWidget *plTop = nullptr;
    QMenu *pmHonapok = nullptr;
    QToolButton *btnSzuresTorles = nullptr;
    QAction *ActSzuresTorles = nullptr;
    // The exports, bound to the window's buttons; the advanced one in the grid's menu too.
    QAction *ActMentes = nullptr;
    QAction *ActFejlettMentes = nullptr;
    QMenu *PopupMenu1 = nullptr;
    QTimer *timSzures = nullptr;

protected:
    // Today (tests give their own day).
    virtual QDate MaiNap() const;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void declareFields();
    void buildFilterPanel();
    void layoutFilterPanel();
    void filterChanged();
    void datumValtozas(bool tolValtozott);
    void applyWidths();
    void updateHint();
    QString orderTerm(const Field *field) const;

    LogBeallitas m_beallitas;
    // The simple export's script writer: it keeps its form between exports.
    TSQLExported *m_sqlExport = nullptr;
    int m_sort = 0;
    QString m_orderLine;
    bool m_filterBuilt = false;
    bool m_clearing = false;
    bool m_opening = false;
    int m_filterRows = 1;
};
