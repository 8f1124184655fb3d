#pragma once
// TfrmBase: the root of every window of the programs. It fixes how a window is created and
// shown (form style and form type), keeps the window's settings in the program's settings
// key, highlights the focused control, offers the message boxes as methods, asks before
// closing while data is unsaved, finds open child windows of the main window, hides empty
// submenus and writes errors to the error log with the chain of owning components.
//
// Life of a window:
// - Create it with CreateForm<T>(...): the constructor builds the window's design (controls
//   and actions), then FormCreate runs on the whole object (virtual calls reach the most
//   derived class there, as they do in FormDestroy). Descendants override FormCreate, call
//   the inherited one first and then add their own steps (typically OpenRegIniFile(true)).
// - Show it with Show() (a child window of the main window, or an ordinary window) or
//   ShowModal() (returns the modal result, 1 = OK). A window reaches the main window's
//   multiple-document area through mainMdiArea() (platform/ui/WindowHost.h).
// - A child window of the main window frees itself when closed; every other window is freed
//   by its creator with Free() (or a FormPtr), which runs FormDestroy first.
//
// Every window class declares Q_OBJECT and lives in the global namespace: its class name
// ("TfrmUgyfel") names its settings section "Classes\TfrmUgyfel".

#include "common/model/base/BaseClasses.h"
#include "common/model/lib/CommFunc.h"
#include "platform/settings/SettingsKey.h"
#include "platform/ui/ActionList.h"
#include "platform/ui/WindowHost.h"

#include <QAction>
#include <QPushButton>
#include <QColor>
#include <QMetaObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>
#include <exception>
#include <memory>
#include <utility>

class QCloseEvent;
class QKeyEvent;

// What closing a window does (FormClose may change it).
enum TCloseAction { caNone, caHide, caFree, caMinimize };

// What a file dialog action shows.
struct TFileDialogOptions {
    QString Title;
    QString Filter; // Qt filter text: "Szöveg (*.txt);;Minden fájl (*)"
    QString InitialDir;
    QString FileName;
    int FilterIndex = 1; // the filter chosen (from 1), set before the save dialog's accept
};

class TfrmBase : public QWidget {
    Q_OBJECT
public:
    // Form type, form style, parameter object and owner from pParams (none when pParams is none).
    explicit TfrmBase(TFormParams *pParams);
    // The same from plain values; no parameter object.
    TfrmBase(QObject *AOwner, int nType, int nFormStyle);
    ~TfrmBase() override;

    // Runs the creation handler once; CreateForm calls it right after the constructor.
    void AfterConstruction();
    bool IsCreated() const { return m_bCreated; }
    // Runs the destruction handler once (settings are written); Free and closing call it.
    void BeforeDestruction();
    // Runs the destruction handler, then frees the window.
    void Free();

    QObject *Owner() const { return m_pOwner; }
    // The window's class name: the most derived class's name.
    virtual QString ClassName() const;
    // A right number or another value of the window's creator.
    int Tag() const;
    void SetTag(int tag);

    // Properties
    int GetFormStyle() const { return m_nFormStyle; }
    SettingsKey *RegIniFile() const { return m_riName.get(); }
    QColor HighLightColor() const { return m_clHighLight; }
    void SetHighLightColor(const QColor &color) { m_clHighLight = color; }
    bool IsHighLightColor() const { return m_bIsHighLightColor; }
    void SetIsHighLightColor(bool on) { m_bIsHighLightColor = on; }
    bool AutoSaveSize() const { return m_bAutoSaveSize; }
    void SetAutoSaveSize(bool on) { m_bAutoSaveSize = on; }
    // "Classes\" + class name.
    QString RegSectionName() const;
    int FormType() const { return m_nType; }
    bool ConfirmClose() const { return m_bModified; }
    void SetConfirmClose(bool on) { m_bModified = on; }
    TFormParams *ParamObject() const { return m_pParams; }
    bool ChildProperty() const { return m_bProperty; }
    void SetChildProperty(bool on) { m_bProperty = on; }
    // Name of the program's settings key, set when the settings are opened.
    QString Application_Titles;

    // Border of the window when it runs on its own or as a dialog.
    TFormBorderStyle BorderStyle() const { return m_BorderStyle; }
    void SetBorderStyle(TFormBorderStyle style);
    int BorderIcons() const { return m_nBorderIcons; }
    void SetBorderIcons(int icons);

    // Showing and closing
    void Show();
    // Shows the window as a modal dialog and returns the modal result (1 OK, 2 Cancel ...);
    // 0 for a window that is a child of the main window.
    int ShowModal();
    // Closes the window (and the frame that carries it) after FormCloseQuery agreed.
    void Close();
    // Brings the window (or its frame in the main window) to the front, restored when minimised.
    void BringToFront();
    int ModalResult() const { return m_nModalResult; }
    // While the window is shown modally, a result other than 0 closes it with that result;
    // when the close is refused the result goes back to 0.
    void SetModalResult(int result);
    // A push button of the window's design: a click gives the modal result (none for 0);
    // the default button answers Enter.
    QPushButton *AddModalButton(const QString &objectName, const QString &caption, int modalResult,
                                bool isDefault = false);
    // Gives every push button of the window's form that carries the property "ModalResult"
    // (set in the .ui file) that modal result on a click. Called once after setupUi.
    void ConnectModalButtons();
    // Form styles 1 and 4.
    bool isDialog() const;
    // Carried by a frame of a multiple-document area.
    bool IsMDIChild() const;
    // The frame that carries the window, or the window itself.
    QWidget *HostWindow() const;

    // Message boxes of the four kinds (results 1 OK, 2 Cancel, 6 Yes, 7 No).
    int SoundMessageDlg(const QString &szMsg, unsigned char kind, int AButtons);
    int ShowWarningMessage(const QString &szMsg, int AButtons = MB_OK);
    int ShowErrorMessage(const QString &szMsg, int AButtons = MB_OK);
    int ShowInformationMessage(const QString &szMsg, int AButtons = MB_OK);
    int ShowConfirmationMessage(const QString &szMsg, int AButtons = MB_YESNO);

    // Settings
    bool OpenRegIniFile(bool bRead);
    void CloseRegIniFile(bool bWrite);
    virtual void ApplyRegIniFile();
    // Reads or writes one control's value in the window's section under the control's
    // object name; vDefValue is the default.
    virtual void SerializeControl(QWidget *pCtrl, const QVariant &vDefValue, bool bRead);
    virtual void SerializeRegIniFile(SettingsKey &riName, bool bRead);
    // RegSectionName, followed by the form type when it is not 0.
    QString GetRegSectionName() const;

    // Window style
    virtual void SetMDIForm();
    virtual void SetDialogForm();
    virtual void RefreshComponent();

    // Properties page of the window or of the active child window.
    virtual void aPropertyUpdate(QObject *Sender);
    virtual void aPropertyExecute(QObject *Sender);

    // Child windows (of the multiple-document area inside this window).
    QList<QWidget *> MDIChildren() const;
    int MDIChildCount() const { return static_cast<int>(MDIChildren().size()); }
    QWidget *ActiveMDIChild() const;
    // The first child window of fValue (of this window when none) of class clName or derived
    // from it; the typed form also requires a base window of form type nType.
    QWidget *FindMDIForm(const QMetaObject &clName, const QWidget *fValue = nullptr) const;
    TfrmBase *FindMDIForm(const QMetaObject &clName, int nType, const QWidget *fValue = nullptr) const;

    // Hides every submenu of mMenu (a QMenu or a QMenuBar) that has no visible entry; returns
    // the number of visible entries of mMenu that are not separators.
    static int TrimMenu(QWidget *mMenu);
    // AText contains one of values, without regard to case.
    static bool AnsiContainsTexts(const QString &AText, const QStringList &values);

    // Appends "Dátum: %s, Hiba: %s, Osztály: %s." for an error raised in the context of
    // Sender to the error log of the program file szAppName. Never raises.
    static void LogException(const QObject *Sender, const QString &szAppName, const QString &szMessage);
    static void LogException(const QObject *Sender, const QString &szAppName, const std::exception &E);
    // "->Class- Name:name" for Sender and each of its owners, the outermost first.
    static QString GetComponentHierarchia(const QObject *Sender);
    // The owner in that chain: a window's Owner; for any other object the nearest window
    // around it, else its parent.
    static QObject *ComponentOwner(const QObject *object);
    // The base window an object belongs to: the nearest one around it (itself included).
    static const TfrmBase *FormOf(const QObject *object);

    // Class names of the controls the focus highlight colours (exact names, not derived ones).
    static const QStringList &HighlightedControlKinds();

    // Runs the update handlers of the window's actions.
    void UpdateActions();

    // Design: the action list and its actions.
    ActionList *ActionList1 = nullptr;
    QAction *FileNew1 = nullptr;
    QAction *FileClose1 = nullptr;
    QAction *FileOpen1 = nullptr;
    QAction *FileSaveAs1 = nullptr;
    QAction *FileExit1 = nullptr;
    QAction *EditCut1 = nullptr;
    QAction *EditCopy1 = nullptr;
    QAction *EditPaste1 = nullptr;
    QAction *HelpAbout1 = nullptr;
    QAction *aProperty = nullptr;
    QAction *FileCloseAll1 = nullptr;
    TFileDialogOptions FileOpen1Dialog;
    TFileDialogOptions FileSaveAs1Dialog;

protected:
    virtual void FormCreate(QObject *Sender);
    virtual void FormCloseQuery(QObject *Sender, bool &CanClose);
    virtual void FormClose(QObject *Sender, TCloseAction &Action);
    virtual void FormDestroy(QObject *Sender);

    void FileExit1Execute(QObject *Sender);
    void FileClose1Execute(QObject *Sender);
    void FileCloseAll1Update(QObject *Sender);
    void FileCloseAll1Execute(QObject *Sender);
    // The file chosen in the open and save-as dialogs; nothing in the base.
    virtual void FileOpen1Accept(const QString &fileName);
    virtual void FileSaveAs1Accept(const QString &fileName);

    // Ends a dialog that has its own OK and Cancel: with the result while shown modally, else
    // the window closes.
    void FinishDialog(int result);
    // With it on, Esc closes the window while it is not shown modally (a modal frame answers
    // Esc with Cancel itself). Off by default.
    void SetCloseOnEscape(bool on) { m_bCloseOnEscape = on; }

    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void init(QObject *owner, int type, int formStyle, TFormParams *params);
    void createDesign();
    void applyWindowFlags();
    QWidget *ownerWidget() const;
    void ActiveControlChanged(QWidget *oldControl, QWidget *newControl);
    void runEditAction(int which);

    int m_nFormStyle = 0;
    std::unique_ptr<SettingsKey> m_riName;
    QColor m_clTemp;
    QPointer<QWidget> m_pWinCtrlTemp;
    QColor m_clHighLight;
    bool m_bIsHighLightColor = false;
    bool m_bAutoSaveSize = true;
    QString m_szRegSectionName;
    int m_nType = 0;
    bool m_bModified = false;
    TFormParams *m_pParams = nullptr;
    bool m_bProperty = true;

    QPointer<QObject> m_pOwner;
    TFormBorderStyle m_BorderStyle = bsSizeable;
    int m_nBorderIcons = AllBorderIcons;
    int m_nModalResult = 0;
    bool m_bCreated = false;
    bool m_bDestroyed = false;
    bool m_bPlaced = false;
    bool m_bCloseOnEscape = false;
    QMetaObject::Connection m_focusConnection;
};

// Creates a window and runs its creation handler.
template <class T, class... Args>
T *CreateForm(Args &&...args)
{
    T *form = new T(std::forward<Args>(args)...);
    form->AfterConstruction();
    return form;
}

// Frees a window the way its creator should: destruction handler first.
struct FormDeleter {
    void operator()(TfrmBase *form) const
    {
        if (form)
            form->Free();
    }
};
template <class T>
using FormPtr = std::unique_ptr<T, FormDeleter>;

// The first child window of the multiple-document area of fValue (of the main window when
// none) of class clName or derived from it; the typed form also requires form type nType.
QWidget *FindMDIChild(const QMetaObject &clName, const QWidget *fValue);
TfrmBase *FindMDIChild(const QMetaObject &clName, int nType, const QWidget *fValue);

template <class T>
T *FindMDIChild(const QWidget *fValue = nullptr)
{
    return qobject_cast<T *>(FindMDIChild(T::staticMetaObject, fValue));
}

template <class T>
T *FindMDIChild(int nType, const QWidget *fValue = nullptr)
{
    return qobject_cast<T *>(FindMDIChild(T::staticMetaObject, nType, fValue));
}
