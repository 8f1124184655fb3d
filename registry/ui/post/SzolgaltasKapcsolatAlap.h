#pragma once
// TfrmSzolgaltasKapcsolatAlap: the layout and work of the post's two link windows. The master list
// (active rows with a post code) stands above; its page holds the check list of the active
// services with a post code. The checks show the master row's links on every move and after a
// cancel; they change only while the master row is edited, and its save replaces the links in
// the same transaction. Rows are neither inserted nor deleted here.

#include "common/ui/lists/Register.h"
#include "registry/model/post/SzolgaltasKapcsolatService.h"

#include <optional>
#include "platform/ui/DesignerForm.h"
#include "ui_SzolgaltasKapcsolatAlap.h"

class QListWidgetItem;

class TfrmSzolgaltasKapcsolatAlap : public TfrmRegister, public DesignerForm<Ui::TfrmSzolgaltasKapcsolatAlap> {
    Q_OBJECT
public:
    // The window's own texts.
    struct Feliratok {
        QString lap;
        QString keret;
        QString mindetKijelol;
    };

    TfrmSzolgaltasKapcsolatAlap(QObject *AOwner, int nUser, int nType, int nFormStyle,
                                const RegisterDescription &description,
                                const SzolgaltasKapcsolatService::Kapcsolat &kapcsolat, const Feliratok &feliratok);
    // The register of a link window: its master list under the caption and right.
    static RegisterDescription Leiras(const char *name, const QString &caption, int right,
                                      const SzolgaltasKapcsolatService::Kapcsolat &kapcsolat);

    // The IDs of the checked services, in list order.
    QList<qint64> Kijelolt() const;
    // Checks every changeable item; clears every item.
    void MindetKijelolClick();
    void MindetTorolClick();

protected:
    void RegisterCreate() override;
    void quMasterAfterScroll(Dataset &DataSet) override;
    void quMasterAfterCancel(Dataset &DataSet) override;
    void quMasterStateChange(Dataset &DataSet) override;
    void quMasterBeforePost(Dataset &DataSet) override;
    void MasterPostInTransaction() override;
    void ListAfterOpen(ListPane &pane) override;
    // The service that may not go with the master row (none by default).
    virtual std::optional<qint64> SajatSzolgaltatas() const { return std::nullopt; }

private:
    QVariant masterID() const;
    // The master row's stored links as checks.
    void mutat();
    // Which items can change, and the fonts of checked and disabled ones.
    void allapot();
    void betu(QListWidgetItem *item);

    SzolgaltasKapcsolatService m_service;
    // The checks of a save under way: back on the items when a failed save returns to editing.
    std::optional<QList<qint64>> m_mentendo;
    bool m_beallit = false;
};
