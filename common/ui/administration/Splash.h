#pragma once
// The connection chooser: the start window of every program. The user picks the office whose
// database the program opens, from the suite's list of stored connection strings; tests or
// sets up a connection, saves the list to a file or loads one, and may call remote support.
//
// The connection list file ("Kapcsolatlista mentése..."): code page 1250, CRLF line ends:
//   REGEDIT4
//   <empty line>
//   [HKEY_CURRENT_USER\Software\Kalvora\Settings\Kapcsolatok]
//   "ConnectionString0"="<string>"      one line per string, n from 0; the string as held,
//   ...                                 nothing escaped, its Password value scrambled
//   <empty line>
// The file is readable by its owner only. Loading reads the file itself: only the
// "ConnectionString<n>"="..." values of that section are taken, and they go to the suite's
// stored list (not to the open chooser's working copy).
//
// Remote support starts the remote-desktop tool named by the suite setting
// Settings\TavsegitsegProgram, when that names an executable; otherwise it tells so and opens
// the support page of Settings\TavsegitsegOldal.

#include "common/ui/base/BaseForm.h"

#include <QAction>
#include <QByteArray>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QMap>
#include <QMenu>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <optional>
#include "platform/ui/DesignerForm.h"
#include "ui_Splash.h"

class TfrmSplash : public TfrmBase, public DesignerForm<Ui::TfrmSplash> {
    Q_OBJECT
public:
    explicit TfrmSplash(QObject *AOwner);

    // The chooser's working copy of the suite's connection list (index = connection index).
    QStringList Connections;

    // Writes the connection list file from Connections; false (after an error message) when
    // it could not be written.
    bool SaveConnectionList(const QString &fileName);
    // Loads a connection list file into the suite's stored list; false when nothing was loaded.
    bool LoadConnectionList(const QString &fileName);

    // Design
    QMenu *popupLista = nullptr;
    QTimer *Timer1 = nullptr;

    // The connection index of the selected entry; -1 when none is selected.
    int SelectedConnectionIndex() const;

protected:
    void FormCreate(QObject *Sender) override;
    void SerializeRegIniFile(SettingsKey &riName, bool bRead) override;
    void FileOpen1Accept(const QString &fileName) override;
    void FileSaveAs1Accept(const QString &fileName) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    // Enter opens, Esc leaves, wherever the focus is (keys the controls leave alone).
    void keyPressEvent(QKeyEvent *event) override;

private:
    void actMegnyitasExecute();
    void actKilepesExecute();
    void actEllenorzesExecute();
    void actBeallitasExecute();
    void Label2Click();
    void lbEMailClick();
    void lbHonlapClick();
    void Timer1Timer();
    void showVersion();
};

// Creates the chooser, shows it modally and frees it: 1 when a database was opened, else 2
// (the application is then told to quit).
int ShowSplashDlg(QObject *pOwner);

// "[HKEY_CURRENT_USER\Software\Kalvora\Settings\Kapcsolatok]", set when a chooser is created.
extern QString IDS_RI_CONNECTION_SECTION_FULL_PATH;

// The bytes of the connection list file for the strings.
QByteArray ConnectionListFileContent(const QStringList &connections);
// The "ConnectionString<n>" values of the list's section by n; none when the file has no
// section line.
std::optional<QMap<int, QString>> ReadConnectionListFile(const QByteArray &content);

// Suite settings (section "Settings") of the support functions; empty when not configured.
inline const QString RemoteSupportToolValue = QStringLiteral("TavsegitsegProgram");
inline const QString RemoteSupportPageValue = QStringLiteral("TavsegitsegOldal");
inline const QString SupportEMailValue = QStringLiteral("TamogatasEmail");
inline const QString SupportWebSiteValue = QStringLiteral("TamogatasHonlap");
