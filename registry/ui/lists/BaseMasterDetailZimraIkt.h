#pragma once
// TfrmBaseMasterDetailZimraIkt: the registry's master-detail window. Everything of the shared
// TfrmBaseMasterDetailZimra, and: the year line "Év:" (cbEv over the descendant's year query
// qukonyvev, column FLEv, newest first) above the master list, whose parameters come from the
// year query's current row; toggle columns drawn over the shared drawing (the master grid only
// for a Tag of exactly -2, the detail grid for any flag set holding 2); the master double-click
// toggling, once a descendant binds it (ConnectMasterToggling); "Mentés Fájlba" of the master
// and of the detail list in four kinds.
//
//   qukonyvev->setSql("SELECT DISTINCT KonyvEv AS FLEv FROM Konyv ORDER BY KonyvEv DESC");
//   quMaster->setSql("SELECT ... FROM Konyv WHERE KonyvEv = :FLEv");
//   ... FormCreate: inherited, then OpenYears() and RefreshMaster().

#include "common/ui/lists/BaseMasterDetailZimra.h"

#include <functional>

class QComboBox;
class QLabel;
class QToolButton;

class TfrmBaseMasterDetailZimraIkt : public TfrmBaseMasterDetailZimra {
    Q_OBJECT
public:
    TfrmBaseMasterDetailZimraIkt(QObject *AOwner, int nUser, int nType, int nFormStyle);

    QLabel *Label17 = nullptr;
    QComboBox *cbEv = nullptr;
    Dataset *qukonyvev = nullptr;
    DataSource *dskonyvev = nullptr;
    QAction *FileSaveAsMasterExport = nullptr;
    QAction *FileSaveAsDetailExport = nullptr;

    // The processing year when the window was created; the year chosen first.
    int Ev = 0;
    bool IsFormType1 = false;
    QString ExportFileName;
    QString ExportTableName;

    // The four kinds of the export dialogs, in their order ("Név|*.x|...").
    static QString MasterDetailExportFilter();
    // Opens the year query and stands on Ev, or on the newest year when Ev is not listed;
    // the combo shows the year the master list shows.
    void OpenYears();
    // The year the year query stands on (0 without years).
    int SelectedYear() const;
    // Chooses a year of the combo: the year query moves to it and the master list is read anew.
    void SelectYear(int year);

    // Binds the master double-click to the toggling.
    void ConnectMasterToggling();
    void dbgMasterDblClick();

    // Writes the master or the detail list in the kind of the four-kind filter (from 1).
    void FileSaveAsMasterExportAccept(const QString &fileName, int filterIndex);
    void FileSaveAsDetailExportAccept(const QString &fileName, int filterIndex);
    bool SaveQueryToXMLFile(Dataset *query, const QString &fileName, const QString &tableName);

    // Enabled only while the master (detail) list is edited or inserted.
    void EnableOnMasterEdit(QObject *action);
    void EnableOnDetailEdit(QObject *action);

    // A "..." picker of the detail's edit area: runs execute, enabled while the detail is
    // edited; the button's action when one is given.
    QAction *DetailPickerAction(const char *name, QToolButton *button, const std::function<void()> &execute);
    template <class W>
    QAction *valasztoAkcio(const char *name, QToolButton *button, void (W::*execute)())
    {
        W *w = static_cast<W *>(this);
        return DetailPickerAction(name, button, [w, execute] { (w->*execute)(); });
    }

protected:
    void FormCreate(QObject *Sender) override;

private:
    void exportList(Dataset &query, const QString &fileName, int filterIndex);
    void chooseAndExport(Dataset &query, bool master);
    void fillYears();

    bool m_masterToggling = false;
};
