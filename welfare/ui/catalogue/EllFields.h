#pragma once
// TframeEllFields: the kind-and-title picker that application and grant windows embed. The
// host binds dbluEllatas to its record's EllFormaID and dbluJogcim to its JogcimID, and opens
// the frame with its user and dataset. The kinds are the running program's (the user's own
// unless mind is 1); the titles follow the host's kind; "..." picks both in the kinds and
// titles window.

#include "platform/data/DataSource.h"
#include "platform/data/Dataset.h"

#include <QFrame>
#include <QPointer>
#include "platform/ui/DesignerForm.h"
#include "ui_EllFields.h"

class TframeEllFields : public QFrame, public DesignerForm<Ui::TframeEllFields> {
    Q_OBJECT
public:
    explicit TframeEllFields(QWidget *parent = nullptr);
    ~TframeEllFields() override;

    // Remembers the user and the host's dataset, switches automatic resizing on and opens the
    // calculation modes and the kinds.
    void Open(int nUser, Dataset *master);
    void Close();
    // Reopens the titles for the host's current kind (hosts call it on a new record too).
    void RefreshJogcim();
    void qEllatasAfterScroll() { RefreshJogcim(); }
    // Reloads the titles and answers the title combo's current key.
    QVariant GetJogcimID();
    // The kind combo is bound to a host field that is not empty.
    bool IsEllatas() const;
    void SetEllatasEnabled(bool on);
    // The Ellkeres flag of the title the title list stands on.
    bool needLevonas() const;
    // The review period in years of the host's kind; 0 without one.
    int Felulvizsgalatidoszak() const;
    // True lists only active titles (from the next reload on).
    void setCsakAktivKerelem(bool on);
    // 1: every kind of the program (a host record being browsed); 0: the user's kinds only.
    // Reopens the kinds.
    void setMind(int mind);
    int mind() const { return m_mind; }

    bool AutoResize = false;
    int UserID() const { return m_user; }

    // --- design ---
    Dataset *qEllatas = nullptr, *qJogcim = nullptr, *qSzamolasMod = nullptr;
    DataSource *dsEllatas = nullptr, *dsJogcim = nullptr, *dsSzamolasMod = nullptr;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void openKinds();
    // Reopens the titles of the kind.
    void refreshTitles(const QVariant &kind);
    void updateAction();
    void jogcimExecute();
    // The host's field of that name; none without a host or field.
    Field *hostField(const QString &name) const;
    bool hostEditing() const;
    QVariant hostKind() const;
    void resizeControls();

    int m_user = 0;
    int m_mind = 0;
    bool m_csakAktiv = false;
    QPointer<Dataset> m_master;
    DataSource *m_hostSource = nullptr;
};
