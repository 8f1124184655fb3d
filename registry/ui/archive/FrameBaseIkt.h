#pragma once
// TframeBaseIkt: the registry's sub-list over a connection-private work table (TframeBase), with
// the caption strip Label_grid above the grid, look-up boxes read-only while the rows are
// browsed, the grid usable only while browsing, and optional change-log texts: with Logging on,
// each post and delete leaves key=text lines in LogTexts and key=event type lines in LogEvents
// (13 a modification, 15 an insert, 4 a delete). A field whose Tag carries flag 1 is left out,
// unless it also carries 64, which logs its changes but leaves it out of insert and delete
// lines.
//
//   frame->Open(user, true, "ID", master);          // logging on, entries keyed by field ID
//   frame->SetLogKeyField(master->fieldByName("Nev"));
//   frame->RefreshTable(move, 1, true);              // builds the header from the key field

#include "common/ui/lists/BaseFrame.h"
#include "platform/ui/DesignerForm.h"
#include "ui_FrameBaseIkt.h"

class TframeBaseIkt : public TframeBase, public DesignerForm<Ui::TframeBaseIkt> {
    Q_OBJECT
public:
    explicit TframeBaseIkt(QWidget *parent = nullptr);

    using TframeBase::Open;
    void Open(int nUserID, Dataset *dsMaster) override;
    // Forgets both log lists, keeps the key field's name and switches logging.
    void Open(int nUserID, bool bLogging, const QString &logKeyFieldName, Dataset *dsMaster);
    // The move routine, then (state 2 with a key field) the descendants' hook, or the header of
    // the log texts from the master's key field.
    int RefreshTable(TMoveProcedure &spMove, int nState, bool bOpen) override;

    // --- change-log texts ---
    bool Logging() const { return m_logging; }
    void SetLogging(bool on) { m_logging = on; }
    // Keeps the header, switches logging on and empties the lists (a consumed list is started
    // anew).
    void SetLogHeader(const QString &header);
    QString LogHeader() const { return m_logHeader; }
    QString LogKeyFieldName() const { return m_logKeyFieldName; }
    // The master's field whose value names the record in the header.
    void SetLogKeyField(Field *field) { m_logKeyField = field; }
    // The control whose text names the window in the header.
    void SetOwnerControl(QWidget *w) { m_ownerControl = w; }
    QStringList LogTexts;
    QStringList LogEvents;
    bool LogConsumed = false;
    // The table's state at the last post: 2 edit, 3 insert.
    int PostState = 0;
    QStringList BeforeValues;
    QStringList AfterValues;
    // One text per field of the table, in field order ("Igen"/"Nem", "Üres").
    QStringList Snapshot() const;

    QWidget *PldbgFrGrid1 = nullptr;

protected:
    // State 2 with a key field: for descendants that log the written rows.
    virtual void LogAfterMove() { }

    void tbFrTableAfterOpen(Dataset &DataSet) override;
    void tbFrTableBeforePost(Dataset &DataSet) override;
    void tbFrTableAfterPost(Dataset &DataSet) override;
    void tbFrTableBeforeDelete(Dataset &DataSet) override;
    void tbFrTableAfterScroll(Dataset &DataSet) override;
    void dsFrTableStateChange() override;

private:
    QString entryKey(const Field *field) const;
    void addEntry(const Field *field, const QString &text, int event);

    bool m_logging = false;
    QString m_logHeader;
    QString m_logKeyFieldName;
    QPointer<QWidget> m_ownerControl;
    Field *m_logKeyField = nullptr;
};
