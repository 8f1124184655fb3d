/*
 * Carries a window through creation, showing, closing and freeing, whether it stands alone, sits
 * in an MDI frame or runs inside a modal frame. Both constructors end in init; FormCreate comes
 * later, through AfterConstruction, which Show and ShowModal call. Closing passes through
 * closeEvent, which asks the form's handlers, saves the layout and takes the frame along. Settings
 * go through one key, m_riName, held from OpenRegIniFile to CloseRegIniFile. The flags m_bCreated
 * and m_bDestroyed keep the two ends of this life from running twice.
 */
#include "common/ui/base/BaseForm.h"

#include "common/model/base/ErrorLog.h"
#include "common/model/base/ProgramIdentity.h"
#include "common/ui/base/SaveFileDialog.h"
#include "platform/process/Process.h"
#include "platform/ui/DesktopOpener.h"
#include "platform/ui/LookupRefresh.h"
#include "platform/ui/ObjectTag.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFileDialog>
#include <QIcon>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QPalette>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTextEdit>
#include <QAbstractItemView>
#include <QLayout>
#include <QShowEvent>
#include <QSplitter>

namespace {

const QString ClassesSection = QStringLiteral("Classes");
constexpr int DefaultHighLightColor = 15780518; // 0xF0CAA6, light sky blue

// The user's size and splitters of a window (below, beside the settings).
void placeWindowLayout(TfrmBase *form);
void saveWindowLayout(TfrmBase *form);

QWidget *widgetOf(QObject *owner)
{
    return qobject_cast<QWidget *>(owner);
}

QString classNameOf(const QObject *object)
{
    if (auto *form = qobject_cast<const TfrmBase *>(object))
        return form->ClassName();
    return QString::fromLatin1(object->metaObject()->className());
}

// The exact class name decides, not inheritance: a subclass with its own Q_OBJECT name is
// highlighted only when that name is in the list too.
bool isHighlightedKind(const QWidget *control)
{
    return control
        && TfrmBase::HighlightedControlKinds().contains(QString::fromLatin1(control->metaObject()->className()));
}

bool isReadOnlyControl(const QWidget *control)
{
    // Asked by property name, so one test serves every kind of control. A control without such a
    // property, a combo box for example, counts as writable.
    const QVariant v = control->property("readOnly");
    return v.isValid() && v.toBool();
}

QColor controlColor(const QWidget *control)
{
    return control->palette().color(QPalette::Base);
}

void setControlColor(QWidget *control, const QColor &color)
{
    QPalette p = control->palette();
    p.setColor(QPalette::Base, color);
    control->setPalette(p);
}

// The radio buttons of a radio group (a group box holding radio buttons), in order.
QList<QRadioButton *> radioButtonsOf(QWidget *control)
{
    if (!qobject_cast<QGroupBox *>(control))
        return {};
    // Direct children only, so the buttons of a group box nested inside do not shift the index
    // that SerializeControl stores.
    return control->findChildren<QRadioButton *>(Qt::FindDirectChildrenOnly);
}

// The text editor behind the focused control, for the edit actions.
struct EditTarget {
    // focusedEditor sets at most one of the three pointers, which lets the methods below test them
    // in turn.
    QLineEdit *line = nullptr;
    QTextEdit *text = nullptr;
    QPlainTextEdit *plain = nullptr;

    bool isValid() const { return line || text || plain; }
    bool readOnly() const
    {
        if (line)
            return line->isReadOnly();
        if (text)
            return text->isReadOnly();
        // With no editor at all this gives false, as hasSelection does, so callers ask isValid as
        // well.
        return plain && plain->isReadOnly();
    }
    bool hasSelection() const
    {
        if (line)
            return line->hasSelectedText();
        if (text)
            return text->textCursor().hasSelection();
        return plain && plain->textCursor().hasSelection();
    }
};

EditTarget focusedEditor()
{
    EditTarget t;
    QWidget *w = QApplication::focusWidget();
    if (!w)
        return t;
    if ((t.line = qobject_cast<QLineEdit *>(w)))
        return t;
    if (auto *combo = qobject_cast<QComboBox *>(w)) {
        // A combo box that is not editable has no line edit; the target stays invalid and the edit
        // actions are disabled.
        t.line = combo->lineEdit();
        return t;
    }
    if (qobject_cast<QAbstractSpinBox *>(w)) {
        t.line = w->findChild<QLineEdit *>();
        return t;
    }
    // Climbs from the focused widget, since the focus may be on an inner part of the editor. The
    // search ends at the window, so an editor outside it is never taken.
    for (QWidget *p = w; p && !t.isValid(); p = p->parentWidget()) {
        t.text = qobject_cast<QTextEdit *>(p);
        t.plain = qobject_cast<QPlainTextEdit *>(p);
        if (p->isWindow())
            break;
    }
    return t;
}

enum EditCommand { EditCut, EditCopy, EditPaste };

} // namespace

// ---------------------------------------------------------------------------
// Construction and destruction

TfrmBase::TfrmBase(TFormParams *pParams)
    : QWidget(widgetOf(pParams ? pParams->Owner() : nullptr), Qt::Window)
{
    // Null parameters stand for no owner, type 0 and form style 0.
    init(pParams ? pParams->Owner() : nullptr, pParams ? pParams->ParamType() : 0, pParams ? pParams->FormStyle() : 0,
         pParams);
}

TfrmBase::TfrmBase(QObject *AOwner, int nType, int nFormStyle)
    : QWidget(widgetOf(AOwner), Qt::Window)
{
    init(AOwner, nType, nFormStyle, nullptr);
}

// Does the work shared by both constructors. FormCreate is not called from here: during the base
// constructor a virtual call would not reach the override of a derived form.
void TfrmBase::init(QObject *owner, int type, int formStyle, TFormParams *params)
{
    // Files and links a window opens go to the desktop's programs, unless an opener is already
    // in place (a test's, set before the process's first window).
    static const bool desktopOpener = hasDesktopOpener() || (installDesktopOpener(), true);
    Q_UNUSED(desktopOpener);
    m_pOwner = owner;
    m_nType = type;
    m_nFormStyle = formStyle;
    m_pParams = params;
    m_clTemp = QApplication::palette().color(QPalette::Base);
    m_clHighLight = colorFromTColor(DefaultHighLightColor);
    setWindowFlags(windowFlagsFor(m_BorderStyle, m_nBorderIcons, false));
    setWindowTitle(QStringLiteral("Alapform"));
    setMinimumSize(352, 288);
    createDesign();
    // Activated again, the window's lookup lists show what other windows wrote meanwhile.
    refreshLookupListsOnActivation(this);
    // The signal comes from the application, so each form hears of focus moves in other windows
    // too, and ActiveControlChanged sorts them out. The connection is kept for the destructor to
    // cut.
    m_focusConnection = connect(qApp, &QApplication::focusChanged, this, &TfrmBase::ActiveControlChanged);
}

TfrmBase::~TfrmBase()
{
    // The focus may still move while the widget parts go away: stop listening first.
    disconnect(m_focusConnection);
    // The handlers of aProperty and FileCloseAll1 call methods of this form, so they must go
    // before the form does.
    if (ActionList1)
        ActionList1->clearUpdateHandlers();
    // Windows carried or owned by this one are still whole here: let them write their settings.
    const QList<TfrmBase *> inner = findChildren<TfrmBase *>();
    // The list holds guarded pointers because the FormDestroy of one window may free another one
    // further down the list.
    for (const QPointer<TfrmBase> &f : QList<QPointer<TfrmBase>>(inner.begin(), inner.end()))
        if (f)
            f->BeforeDestruction();
    // Reached when the form is deleted without Free or a freeing close. The derived part is gone
    // by now and virtual calls no longer reach its overrides, so what a subclass has to write must
    // be written from BeforeDestruction.
    if (!m_bDestroyed) {
        m_bDestroyed = true;
        CloseRegIniFile(true);
    }
}

// Makes the standard actions and ties them to the form. A triggered action calls its method; the
// update handlers set the enabled state whenever UpdateActions runs.
void TfrmBase::createDesign()
{
    ActionList1 = new ActionList(this, QStringLiteral("ActionList1"));
    const QString file = QStringLiteral("File");
    const QString edit = QStringLiteral("Edit");

    FileNew1 = ActionList1->addAction(QStringLiteral("FileNew1"), QStringLiteral("Új"),
                                      QKeySequence(Qt::CTRL | Qt::Key_N), file);
    FileClose1 = ActionList1->addAction(QStringLiteral("FileClose1"), QStringLiteral("Bezár"), QKeySequence(), file);
    FileOpen1 = ActionList1->addAction(QStringLiteral("FileOpen1"), QStringLiteral("Megnyit..."),
                                       QKeySequence(Qt::CTRL | Qt::Key_O), file);
    FileSaveAs1 = ActionList1->addAction(QStringLiteral("FileSaveAs1"), QStringLiteral("Mentés..."),
                                         QKeySequence(Qt::CTRL | Qt::Key_S), file);
    FileExit1 = ActionList1->addAction(QStringLiteral("FileExit1"), QStringLiteral("Vége"), QKeySequence(), file);
    EditCut1 = ActionList1->addAction(QStringLiteral("EditCut1"), QStringLiteral("Kivágás"),
                                      QKeySequence(Qt::CTRL | Qt::Key_X), edit);
    EditCopy1 = ActionList1->addAction(QStringLiteral("EditCopy1"), QStringLiteral("Másolás"),
                                       QKeySequence(Qt::CTRL | Qt::Key_C), edit);
    EditPaste1 = ActionList1->addAction(QStringLiteral("EditPaste1"), QStringLiteral("Beillesztés"),
                                        QKeySequence(Qt::CTRL | Qt::Key_V), edit);
    HelpAbout1 = ActionList1->addAction(QStringLiteral("HelpAbout1"), QStringLiteral("Névjegy..."), QKeySequence(),
                                        QStringLiteral("Help"));
    aProperty = ActionList1->addAction(QStringLiteral("aProperty"), QStringLiteral("Tulajdonságok..."));
    aProperty->setEnabled(false);
    FileCloseAll1 = ActionList1->addAction(QStringLiteral("FileCloseAll1"), QStringLiteral("Mindent bezár"));
    // Icons from the desktop's icon theme (platform/ui/IconTheme.h).
    FileNew1->setIcon(QIcon::fromTheme(QStringLiteral("document-new")));
    FileClose1->setIcon(QIcon::fromTheme(QStringLiteral("window-close")));
    FileOpen1->setIcon(QIcon::fromTheme(QStringLiteral("document-open")));
    FileSaveAs1->setIcon(QIcon::fromTheme(QStringLiteral("document-save-as")));
    FileExit1->setIcon(QIcon::fromTheme(QStringLiteral("application-exit")));
    EditCut1->setIcon(QIcon::fromTheme(QStringLiteral("edit-cut")));
    EditCopy1->setIcon(QIcon::fromTheme(QStringLiteral("edit-copy")));
    EditPaste1->setIcon(QIcon::fromTheme(QStringLiteral("edit-paste")));
    HelpAbout1->setIcon(QIcon::fromTheme(QStringLiteral("help-about")));
    aProperty->setIcon(QIcon::fromTheme(QStringLiteral("document-properties")));

    connect(FileClose1, &QAction::triggered, this, [this] { FileClose1Execute(FileClose1); });
    connect(FileExit1, &QAction::triggered, this, [this] { FileExit1Execute(FileExit1); });
    connect(FileOpen1, &QAction::triggered, this, [this] {
        // A remembered file name goes before the initial folder, so the dialog opens where that
        // file is.
        const QString dir = FileOpen1Dialog.FileName.isEmpty() ? FileOpen1Dialog.InitialDir : FileOpen1Dialog.FileName;
        const QString chosen = QFileDialog::getOpenFileName(this, FileOpen1Dialog.Title, dir, FileOpen1Dialog.Filter);
        if (!chosen.isEmpty())
            FileOpen1Accept(chosen);
    });
    connect(FileSaveAs1, &QAction::triggered, this, [this] {
        // The save dialog asks before overwriting a file.
        int index = FileSaveAs1Dialog.FilterIndex;
        const QString chosen = ChooseSaveFile(this, FileSaveAs1Dialog.Title, FileSaveAs1Dialog.Filter, &index,
                                              FileSaveAs1Dialog.FileName);
        if (chosen.isEmpty())
            return;
        // Taken over before the accept call, so that FileSaveAs1Accept finds the chosen filter
        // here. An empty name has returned above and leaves the old index.
        FileSaveAs1Dialog.FilterIndex = index;
        FileSaveAs1Accept(chosen);
    });
    connect(EditCut1, &QAction::triggered, this, [this] { runEditAction(EditCut); });
    connect(EditCopy1, &QAction::triggered, this, [this] { runEditAction(EditCopy); });
    connect(EditPaste1, &QAction::triggered, this, [this] { runEditAction(EditPaste); });
    connect(aProperty, &QAction::triggered, this, [this] { aPropertyExecute(aProperty); });
    connect(FileCloseAll1, &QAction::triggered, this, [this] { FileCloseAll1Execute(FileCloseAll1); });

    ActionList1->setOnUpdate(aProperty, [this](QAction *a) { aPropertyUpdate(a); });
    ActionList1->setOnUpdate(FileCloseAll1, [this](QAction *a) { FileCloseAll1Update(a); });
    ActionList1->setOnUpdate(EditCut1, [](QAction *a) {
        const EditTarget t = focusedEditor();
        a->setEnabled(t.isValid() && !t.readOnly() && t.hasSelection());
    });
    // Unlike cutting, copying is allowed in a read-only editor.
    ActionList1->setOnUpdate(EditCopy1, [](QAction *a) {
        const EditTarget t = focusedEditor();
        a->setEnabled(t.isValid() && t.hasSelection());
    });
    ActionList1->setOnUpdate(EditPaste1, [](QAction *a) {
        const EditTarget t = focusedEditor();
        const QClipboard *clip = QApplication::clipboard();
        // A clipboard that holds only a picture has no text and leaves the action disabled.
        a->setEnabled(t.isValid() && !t.readOnly() && clip && !clip->text().isEmpty());
    });
}

void TfrmBase::AfterConstruction()
{
    if (m_bCreated)
        return;
    // Set before the call, so a Show made from within FormCreate does not start it a second time.
    m_bCreated = true;
    FormCreate(this);
}

// Runs the closing work once, while the derived part of the form still exists. closeEvent, Free
// and the destructor of a surrounding form all come here, and the first call wins.
void TfrmBase::BeforeDestruction()
{
    if (m_bDestroyed)
        return;
    m_bDestroyed = true;
    // A window freed while it shows keeps its layout as closing it would.
    if (isVisible())
        saveWindowLayout(this);
    // Last, because the base FormDestroy closes the settings key that saveWindowLayout writes
    // through while it is open.
    FormDestroy(this);
}

// Deletes the form and then the MDI frame that carried it. The frame must be looked up first,
// because no member can be used after the delete; it goes by deleteLater, since it may be handling
// an event just now.
void TfrmBase::Free()
{
    QPointer<MdiChildFrame> frame = mdiFrameOf(this);
    BeforeDestruction();
    delete this;
    if (frame)
        frame->deleteLater();
}

QString TfrmBase::ClassName() const
{
    return QString::fromLatin1(metaObject()->className());
}

int TfrmBase::Tag() const
{
    return objectTag(this);
}

void TfrmBase::SetTag(int tag)
{
    setObjectTag(this, tag);
}

QString TfrmBase::RegSectionName() const
{
    // Until FormCreate sets a name the section is worked out from the class: TfrmWhatIsNew gives
    // "Classes\TfrmWhatIsNew".
    return m_szRegSectionName.isEmpty() ? QStringLiteral("Classes\\") + ClassName() : m_szRegSectionName;
}

QWidget *TfrmBase::ownerWidget() const
{
    return widgetOf(m_pOwner);
}

// ---------------------------------------------------------------------------
// Event handlers

void TfrmBase::FormCreate(QObject *)
{
    m_bProperty = true;
    m_clTemp = QApplication::palette().color(QPalette::Base);
    m_pWinCtrlTemp = nullptr;
    // Drops an open key without writing or syncing it, so an override must call this base method
    // before OpenRegIniFile.
    m_riName.reset();
    m_szRegSectionName = QStringLiteral("Classes\\") + ClassName();
    // A name given by the design is kept. Otherwise the class name without its leading T serves:
    // TfrmWhatIsNew becomes frmWhatIsNew.
    if (objectName().isEmpty()) {
        QString name = ClassName();
        if (name.startsWith(QLatin1Char('T')))
            name.remove(0, 1);
        setObjectName(name);
    }
    m_bModified = false;
    // A first value only: SetDialogForm and SetMDIForm below set it again for their styles, so it
    // lasts just for the other form styles.
    m_bAutoSaveSize = m_BorderStyle != bsDialog;
    switch (m_nFormStyle) {
    case FormStyleModal:
    case FormStyleTool:
    case FormStyleSystemMenu:
        HostWindow()->setWindowState(Qt::WindowNoState);
        SetDialogForm();
        break;
    case FormStyleMDIChild: SetMDIForm(); break;
    default: break;
    }
}

void TfrmBase::FormCloseQuery(QObject *, bool &CanClose)
{
    // Only an explicit yes lets a modified form close. An unmodified one leaves CanClose as
    // closeEvent set it, which is true.
    if (m_bModified)
        CanClose = ShowConfirmationMessage(
                       QStringLiteral("Ha bezárja az ablakot az el nem mentett adatai elvesznek.\rKilép?"), MB_YESNO)
            == IDYES;
}

void TfrmBase::FormClose(QObject *, TCloseAction &Action)
{
    // An MDI child is freed when closed; other windows keep the action the caller passed in, which
    // from closeEvent is caHide.
    if (IsMDIChild())
        Action = caFree;
}

void TfrmBase::FormDestroy(QObject *)
{
    CloseRegIniFile(true);
}

void TfrmBase::FileExit1Execute(QObject *)
{
    Close();
}

void TfrmBase::FileClose1Execute(QObject *)
{
    Close();
}

void TfrmBase::FileCloseAll1Update(QObject *Sender)
{
    if (auto *action = qobject_cast<QAction *>(Sender))
        action->setEnabled(MDIChildCount() > 1);
}

void TfrmBase::FileCloseAll1Execute(QObject *)
{
    const QList<QWidget *> children = MDIChildren();
    // Closing one child may free others, so each is held by a guarded pointer and tested before
    // use. The walk goes from the last child to the first, and a child that refuses to close does
    // not stop it.
    QList<QPointer<QWidget>> guarded(children.begin(), children.end());
    for (auto it = guarded.crbegin(); it != guarded.crend(); ++it) {
        QWidget *child = *it;
        if (!child)
            continue;
        if (auto *form = qobject_cast<TfrmBase *>(child))
            form->Close();
        else if (QMdiSubWindow *frame = qobject_cast<QMdiSubWindow *>(child->parentWidget()))
            frame->close();
    }
}

void TfrmBase::FileOpen1Accept(const QString &)
{
}

void TfrmBase::FileSaveAs1Accept(const QString &)
{
}

void TfrmBase::aPropertyUpdate(QObject *Sender)
{
    auto *action = qobject_cast<QAction *>(Sender);
    if (!action)
        action = aProperty;
    // When a child form is active and this form allows properties, the action mirrors the child's
    // own aProperty; otherwise m_bProperty alone decides.
    auto *child = qobject_cast<TfrmBase *>(ActiveMDIChild());
    if (child && m_bProperty && child->aProperty)
        action->setEnabled(child->aProperty->isEnabled());
    else
        action->setEnabled(m_bProperty);
}

void TfrmBase::aPropertyExecute(QObject *)
{
    auto *child = qobject_cast<TfrmBase *>(ActiveMDIChild());
    // Passed on only to a child that says it has properties; without one the action does nothing
    // here, and a form with its own properties overrides this.
    if (child && child->ChildProperty())
        child->aPropertyExecute(child->aProperty);
}

void TfrmBase::RefreshComponent()
{
}

void TfrmBase::UpdateActions()
{
    if (ActionList1)
        ActionList1->UpdateActions();
}

void TfrmBase::runEditAction(int which)
{
    // The focus is read again at this moment, because it may have moved since the update handlers
    // last ran. With no editor in focus each branch below does nothing.
    const EditTarget t = focusedEditor();
    switch (which) {
    case EditCut:
        if (t.line)
            t.line->cut();
        if (t.text)
            t.text->cut();
        if (t.plain)
            t.plain->cut();
        break;
    case EditCopy:
        if (t.line)
            t.line->copy();
        if (t.text)
            t.text->copy();
        if (t.plain)
            t.plain->copy();
        break;
    case EditPaste:
        if (t.line)
            t.line->paste();
        if (t.text)
            t.text->paste();
        if (t.plain)
            t.plain->paste();
        break;
    default: break;
    }
}

// ---------------------------------------------------------------------------
// Window style, showing and closing

void TfrmBase::SetBorderStyle(TFormBorderStyle style)
{
    m_BorderStyle = style;
    applyWindowFlags();
}

void TfrmBase::SetBorderIcons(int icons)
{
    m_nBorderIcons = icons;
    applyWindowFlags();
}

void TfrmBase::applyWindowFlags()
{
    // A form carried by a frame is no window of its own, and setting window flags on it would tear
    // it out of the frame. The new style is still kept in the members, for ShowModal to use.
    if (!isWindow())
        return;
    const bool visible = isVisible();
    setWindowFlags(windowFlagsFor(m_BorderStyle, m_nBorderIcons, m_BorderStyle == bsDialog || isDialog()));
    // Qt hides a widget when its window flags change, so a visible one has to be shown again. The
    // plain show is used, since Show would also place and activate the window.
    if (visible)
        QWidget::show();
}

void TfrmBase::SetMDIForm()
{
    m_BorderStyle = bsSizeable;
    // Only a free-standing form is moved into the MDI area. With no area to go to it stays a
    // window of its own with a sizeable border.
    if (!IsMDIChild() && !modalFrameOf(this)) {
        if (QMdiArea *area = mainMdiArea()) {
            const bool visible = isVisible();
            hostInMdiArea(this, area);
            if (visible)
                Show();
        } else {
            applyWindowFlags();
        }
    }
    m_bAutoSaveSize = true;
}

void TfrmBase::SetDialogForm()
{
    // The system menu style changes only the icons and leaves the border as it was; the tool and
    // modal styles change only the border.
    if (m_nFormStyle == FormStyleSystemMenu)
        m_nBorderIcons = biSystemMenu;
    else
        m_BorderStyle = m_nFormStyle == FormStyleTool ? bsSizeToolWin : bsDialog;
    // A dialog cannot stay an MDI child, so it is taken out of its frame and given back to the
    // owner.
    if (IsMDIChild())
        releaseFromMdiFrame(this, ownerWidget(), windowFlagsFor(m_BorderStyle, m_nBorderIcons, true));
    // The next Show centres the window again.
    m_bPlaced = false;
    m_bAutoSaveSize = m_nFormStyle == FormStyleTool || m_nFormStyle == FormStyleSystemMenu;
    applyWindowFlags();
}

bool TfrmBase::isDialog() const
{
    return m_nFormStyle == FormStyleModal || m_nFormStyle == FormStyleSystemMenu;
}

bool TfrmBase::IsMDIChild() const
{
    return mdiFrameOf(this) != nullptr;
}

// Gives the outermost widget that stands for this form: its MDI frame, its modal frame or the form
// itself. Window state and stacking belong to that widget, so code that minimizes, restores or
// raises the form has to go through here.
QWidget *TfrmBase::HostWindow() const
{
    if (MdiChildFrame *frame = mdiFrameOf(this))
        return frame;
    if (ModalFrame *frame = modalFrameOf(this))
        return frame;
    return const_cast<TfrmBase *>(this);
}

void TfrmBase::Show()
{
    // Creation comes first, because FormCreate may change the border and move the form into or out
    // of a frame, and both the placing and the frame lookup below depend on that.
    AfterConstruction();
    placeWindowLayout(this);
    if (MdiChildFrame *frame = mdiFrameOf(this)) {
        QWidget::show();
        frame->show();
        if (QMdiArea *area = frame->mdiArea())
            area->setActiveSubWindow(frame);
        return;
    }
    // Centred on the first showing only, so a window the user has moved stays there when shown
    // again.
    if (isWindow() && !m_bPlaced) {
        m_bPlaced = true;
        centerOn(this);
    }
    QWidget::show();
    raise();
    activateWindow();
}

// Runs the form inside a temporary ModalFrame and returns the frame's result. A form already
// carried by a frame is not run, and the result is 0. Afterwards the form is free-standing again
// and still belongs to the caller.
int TfrmBase::ShowModal()
{
    AfterConstruction();
    if (IsMDIChild() || modalFrameOf(this))
        return 0;
    // Both the form and the frame may be freed while the modal loop runs, so each is watched and
    // tested afterwards.
    QPointer<TfrmBase> self(this);
    // The parent is the owner's window, or else the main window. If that is missing or is this
    // form, the active window takes its place, and when that is this form too there is no parent.
    QWidget *parent = ownerWidget() ? ownerWidget()->window() : mainWindow();
    if (!parent || parent == this)
        parent = QApplication::activeWindow() != this ? QApplication::activeWindow() : nullptr;

    hide();
    placeWindowLayout(this);
    auto *frame = new ModalFrame(this, parent);
    QPointer<ModalFrame> frameGuard(frame);
    frame->setObjectName(objectName() + QStringLiteral("Modal"));
    frame->setWindowFlags(windowFlagsFor(m_BorderStyle, m_nBorderIcons, true));
    frame->setWindowModality(Qt::ApplicationModal);
    // Fixed after placeWindowLayout has sized the form. MinimumKeeper knows such a frame by its
    // equal minimum and maximum sizes and fixes it anew when the content needs more room.
    if (!isSizeableBorder(m_BorderStyle))
        frame->setFixedSize(frame->size());
    centerOn(frame);
    // Cleared, or closing without a button would return the result of the previous run.
    m_nModalResult = 0;
    QWidget::show();

    const int result = frame->exec();

    if (frameGuard) {
        // The form must leave the frame before the delete, since Qt deletes children with their
        // parent.
        frame->releaseContent(self ? ownerWidget() : nullptr,
                              windowFlagsFor(m_BorderStyle, m_nBorderIcons, isDialog()));
        delete frame;
    }
    if (self)
        m_nModalResult = result;
    return result;
}

QPushButton *TfrmBase::AddModalButton(const QString &objectName, const QString &caption, int modalResult,
                                      bool isDefault)
{
    auto *button = new QPushButton(caption, this);
    button->setObjectName(objectName);
    button->setDefault(isDefault);
    // A button with result 0 does not end the dialog; the caller connects it.
    if (modalResult != 0)
        connect(button, &QPushButton::clicked, this, [this, modalResult] { SetModalResult(modalResult); });
    return button;
}

// Links the buttons whose design carries a "ModalResult" property; a missing property reads as 0
// and is passed over. It sees only buttons that exist already, so it belongs after setupUi, and a
// second call would connect them twice.
void TfrmBase::ConnectModalButtons()
{
    const QList<QPushButton *> buttons = findChildren<QPushButton *>();
    for (QPushButton *button : buttons) {
        const int modalResult = button->property("ModalResult").toInt();
        if (modalResult != 0)
            connect(button, &QPushButton::clicked, this, [this, modalResult] { SetModalResult(modalResult); });
    }
}

void TfrmBase::SetModalResult(int result)
{
    m_nModalResult = result;
    ModalFrame *frame = modalFrameOf(this);
    // The result is stored in any case, but only a nonzero one ends the modal loop, and not when
    // the frame is already on its way out.
    if (result != 0 && frame && !frame->isClosing())
        frame->done(result);
}

void TfrmBase::Close()
{
    if (MdiChildFrame *mdi = mdiFrameOf(this))
        mdi->close();
    else if (ModalFrame *modal = modalFrameOf(this))
        modal->close();
    else
        QWidget::close();
}

void TfrmBase::FinishDialog(int result)
{
    // Lets one button serve both ways of showing: run modally the form ends with the result,
    // otherwise it just closes and the result is dropped.
    if (modalFrameOf(this))
        SetModalResult(result);
    else
        Close();
}

void TfrmBase::keyPressEvent(QKeyEvent *event)
{
    // In a modal frame the key is not handled here but goes on to the frame.
    if (m_bCloseOnEscape && event->key() == Qt::Key_Escape && !modalFrameOf(this)) {
        Close();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Decides a close in three steps: FormCloseQuery may refuse it, FormClose chooses what becomes of
// the window, and then the layout is saved and the frame closed along with the form. A refusal
// ignores the event and clears the modal result, so a later close does not return a result chosen
// earlier.
void TfrmBase::closeEvent(QCloseEvent *event)
{
    ModalFrame *modal = modalFrameOf(this);
    bool CanClose = true;
    FormCloseQuery(this, CanClose);
    if (!CanClose) {
        event->ignore();
        if (modal)
            m_nModalResult = 0;
        return;
    }
    MdiChildFrame *mdi = mdiFrameOf(this);
    // The default FormClose starts from: an MDI child is freed and any other window only hidden.
    TCloseAction Action = mdi ? caFree : caHide;
    FormClose(this, Action);
    // A modal window is freed by its caller.
    if (modal && Action == caFree)
        Action = caHide;
    if (Action == caNone) {
        event->ignore();
        if (modal)
            m_nModalResult = 0;
        return;
    }
    if (Action == caMinimize) {
        event->ignore();
        HostWindow()->showMinimized();
        return;
    }
    event->accept();
    // Saved before BeforeDestruction closes the settings key, and while the window still shows,
    // because saveWindowLayout passes over splitters that are not visible.
    saveWindowLayout(this);
    if (mdi) {
        // Set or cleared each time, so an earlier close that freed the window does not decide this
        // one.
        mdi->setAttribute(Qt::WA_DeleteOnClose, Action == caFree);
        // The close began at the window itself: its frame goes too (it finds the window
        // already closing and does not ask again).
        if (!mdi->isClosing())
            mdi->close();
    } else if (modal) {
        // Closed without a button having set a result, the dialog ends with IDCANCEL.
        if (!modal->isClosing())
            modal->finish(m_nModalResult != 0 ? m_nModalResult : IDCANCEL);
    } else {
        setAttribute(Qt::WA_DeleteOnClose, Action == caFree);
    }
    // Qt carries out WA_DeleteOnClose by a later deletion, so the object is still whole here and
    // the FormDestroy of a derived form can run.
    if (Action == caFree)
        BeforeDestruction();
}

void TfrmBase::BringToFront()
{
    if (MdiChildFrame *frame = mdiFrameOf(this)) {
        // The form and its frame are hidden separately, so both have to be shown.
        if (frame->isHidden()) {
            QWidget::show();
            frame->show();
        }
        if (frame->isMinimized())
            frame->showNormal();
        if (QMdiArea *area = frame->mdiArea())
            area->setActiveSubWindow(frame);
        frame->raise();
        return;
    }
    QWidget *host = HostWindow();
    if (host->isMinimized())
        host->showNormal();
    host->raise();
    host->activateWindow();
}

// ---------------------------------------------------------------------------
// Messages

int TfrmBase::SoundMessageDlg(const QString &szMsg, unsigned char kind, int AButtons)
{
    // The global function is meant: without the leading colons the name would find this method and
    // call it again.
    return ::SoundMessageDlg(szMsg, kind, AButtons);
}

int TfrmBase::ShowWarningMessage(const QString &szMsg, int AButtons)
{
    return ::SoundMessageDlg(szMsg, mkWarning, AButtons);
}

int TfrmBase::ShowErrorMessage(const QString &szMsg, int AButtons)
{
    return ::SoundMessageDlg(szMsg, mkError, AButtons);
}

int TfrmBase::ShowInformationMessage(const QString &szMsg, int AButtons)
{
    return ::SoundMessageDlg(szMsg, mkInformation, AButtons);
}

int TfrmBase::ShowConfirmationMessage(const QString &szMsg, int AButtons)
{
    return ::SoundMessageDlg(szMsg, mkConfirmation, AButtons);
}

// ---------------------------------------------------------------------------
// Settings

QString TfrmBase::GetRegSectionName() const
{
    QString section = RegSectionName();
    // The type keeps the windows of one class apart: type 2 of TfrmWhatIsNew uses
    // "Classes\TfrmWhatIsNew2", and type 0 adds nothing.
    if (m_nType != 0)
        section += QString::number(m_nType);
    return section;
}

bool TfrmBase::OpenRegIniFile(bool bRead)
{
    Application_Titles = programRegistryKeyName();
    // A key that is already open is used again, so a second call can reread the settings without
    // losing values.
    if (!m_riName)
        m_riName = std::make_unique<SettingsKey>(SettingsKey::program(Application_Titles));
    if (bRead)
        SerializeRegIniFile(*m_riName, true);
    return m_riName != nullptr;
}

void TfrmBase::CloseRegIniFile(bool bWrite)
{
    // After an earlier close there is nothing to write, so FormDestroy and the destructor may both
    // call this.
    if (!m_riName)
        return;
    if (bWrite)
        SerializeRegIniFile(*m_riName, false);
    m_riName->sync();
    m_riName.reset();
}

// Writes the settings as closing would but keeps the key open, so the form can go on using it.
void TfrmBase::ApplyRegIniFile()
{
    if (!m_riName)
        return;
    SerializeRegIniFile(*m_riName, false);
    m_riName->sync();
}

// The base reads the highlight settings and writes the window size; neither goes the other way.
// The size is that of the host, frame included, while saveWindowLayout keeps the form's own size
// under other value names.
void TfrmBase::SerializeRegIniFile(SettingsKey &riName, bool bRead)
{
    if (bRead) {
        m_bIsHighLightColor = riName.readBool(ProgramSettingsSection, QStringLiteral("Aktiv szin van"), false);
        m_clHighLight = colorFromTColor(
            riName.readInteger(ProgramSettingsSection, QStringLiteral("Aktiv szin"), DefaultHighLightColor));
        return;
    }
    const QWidget *host = HostWindow();
    // The size of a minimized or maximized window is not the one to come back to, so it is not
    // stored.
    const bool normalState = !(host->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized));
    if (m_bAutoSaveSize && riName.readBool(ClassesSection, QStringLiteral("Position"), true)
        && programIdentity().StoresWindowSizes() && normalState) {
        const QString section = GetRegSectionName();
        riName.writeInteger(section, QStringLiteral("Height"), host->height());
        riName.writeInteger(section, QStringLiteral("Width"), host->width());
    }
}

namespace {

// The user's layout of a window: its size (a sizeable window in normal state) and the sizes
// of its named splitters, kept in the window's section as "WindowWidth", "WindowHeight" and
// "Splitter_" + the splitter's name while "Classes"/"Position" allows. Placed once before the
// window first shows (never under its design's size hint when nothing is kept); written when
// it closes.
const QString WindowWidthValue = QStringLiteral("WindowWidth");
const QString WindowHeightValue = QStringLiteral("WindowHeight");
const char *const LayoutPlacedProperty = "kalvoraLayoutPlaced";

QString splitterValue(const QSplitter *splitter)
{
    return QStringLiteral("Splitter_") + splitter->objectName();
}

// Returns the form's open key or, when none is open, a fresh one on the same program settings.
// saveWindowLayout has to sync the fresh one itself, because no CloseRegIniFile will do it.
SettingsKey layoutKey(const TfrmBase *form)
{
    return form->RegIniFile() ? *form->RegIniFile() : SettingsKey::program(programRegistryKeyName());
}

bool keepsLayout(const SettingsKey &key)
{
    return key.readBool(ClassesSection, QStringLiteral("Position"), true);
}

// Splitters of windows carried inside this one belong to those.
QList<QSplitter *> ownSplitters(const TfrmBase *form)
{
    QList<QSplitter *> result;
    // A splitter without a name is left out, as its sizes would have no value name of their own.
    for (QSplitter *splitter : form->findChildren<QSplitter *>())
        if (TfrmBase::FormOf(splitter) == form && !splitter->objectName().isEmpty())
            result << splitter;
    return result;
}

// Gives the window the size, and the frame that carries it the size around it.
void resizeHosted(QWidget *window, const QSize &size)
{
    if (MdiChildFrame *frame = mdiFrameOf(window)) {
        // With margins of 4 left, right and below and 24 above, a form of 400 by 300 needs a frame
        // of 408 by 328.
        const QMargins m = frame->contentsMargins();
        frame->resize(size.width() + m.left() + m.right(), size.height() + m.top() + m.bottom());
    } else if (ModalFrame *modal = modalFrameOf(window)) {
        modal->resize(size);
    }
    window->resize(size);
}

// Keeps a placed window at least as large as what it shows needs: a part shown later (an edit
// area on F2) grows the window instead of squeezing its lists below their rows.
class MinimumKeeper : public QObject {
public:
    // The form is the parent, so the filter lives exactly as long as the window it watches.
    explicit MinimumKeeper(QWidget *form)
        : QObject(form)
    {
        setObjectName(QStringLiteral("minimumKeeper"));
        form->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *form = qobject_cast<QWidget *>(watched);
        // Qt sends LayoutRequest when the layout needs redoing, as after a hidden part is shown.
        // Each path returns false, so the form still gets the event itself.
        if (event->type() != QEvent::LayoutRequest || !form || !form->isVisible() || !form->layout())
            return false;
        const QWidget *host = mdiFrameOf(form) ? static_cast<QWidget *>(mdiFrameOf(form)) : form->window();
        // A maximized or full-screen window takes its size from the screen and is left alone.
        if (host->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))
            return false;
        const QSize least = form->minimumSizeHint().expandedTo(form->minimumSize());
        if (form->width() >= least.width() && form->height() >= least.height())
            return false;
        // Each direction grows on its own: 400 by 300 with a least size of 380 by 350 becomes 400
        // by 350. The window never shrinks here.
        const QSize size = form->size().expandedTo(least);
        // A dialog's frame keeps its size fixed: it is fixed at the larger one.
        if (ModalFrame *modal = modalFrameOf(form); modal && modal->minimumSize() == modal->maximumSize())
            modal->setFixedSize(size);
        resizeHosted(form, size);
        return false;
    }
};

// Gives the window its first size and its splitters their stored positions. It runs once, before
// the first showing; the property set here also tells saveWindowLayout that there is a layout
// worth keeping.
void placeWindowLayout(TfrmBase *form)
{
    if (form->property(LayoutPlacedProperty).toBool())
        return;
    form->setProperty(LayoutPlacedProperty, true);
    new MinimumKeeper(form);
    const SettingsKey key = layoutKey(form);
    const QString section = form->GetRegSectionName();
    const bool kept = keepsLayout(key);

    // The layout has to be worked out first, as the size hints of a window not yet shown may be
    // out of date.
    if (form->layout())
        form->layout()->activate();
    QSize wanted = form->size().expandedTo(form->sizeHint());
    if (kept && isSizeableBorder(form->BorderStyle())) {
        // A value never stored reads as 0, and unless both are positive the design's size stands.
        const QSize stored(key.readInteger(section, WindowWidthValue, 0), key.readInteger(section, WindowHeightValue, 0));
        if (stored.width() > 0 && stored.height() > 0)
            wanted = stored;
    }
    // The limits hold for a stored size too: 300 by 200 with a minimum hint of 320 by 180 and a
    // minimum of 352 by 288 ends as 352 by 288.
    resizeHosted(form, wanted.expandedTo(form->minimumSizeHint()).expandedTo(form->minimumSize()));
    // Laid out again at the final size, because a splitter shares out the room it has at the
    // moment of setSizes.
    if (form->layout())
        form->layout()->activate();

    for (QSplitter *splitter : ownSplitters(form)) {
        // A part that holds a list never collapses: it keeps the rows its grid asks for.
        for (int i = 0; i < splitter->count(); ++i) {
            QWidget *part = splitter->widget(i);
            if (qobject_cast<QAbstractItemView *>(part) || part->findChild<QAbstractItemView *>())
                splitter->setCollapsible(i, false);
        }
        if (!kept)
            continue;
        QList<int> sizes;
        // The value is a list such as "120,380". A part that is no number or is negative ends the
        // reading, and the count then falls short: "120,x" leaves one size for two parts, and the
        // splitter keeps its designed sizes.
        for (const QString &part : key.readString(section, splitterValue(splitter)).split(QLatin1Char(','))) {
            bool ok = false;
            const int value = part.toInt(&ok);
            if (!ok || value < 0)
                break;
            sizes << value;
        }
        // Also guards against a value stored when the splitter had another number of parts.
        if (sizes.size() == splitter->count())
            splitter->setSizes(sizes);
    }
}

void saveWindowLayout(TfrmBase *form)
{
    // A window that was never placed has only its designed sizes, which must not replace the
    // user's.
    if (!form->property(LayoutPlacedProperty).toBool())
        return;
    SettingsKey key = layoutKey(form);
    if (!keepsLayout(key))
        return;
    const QString section = form->GetRegSectionName();
    const QWidget *host = form->HostWindow();
    const bool normalState = !(host->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized));
    if (isSizeableBorder(form->BorderStyle()) && normalState) {
        key.writeInteger(section, WindowWidthValue, form->width());
        key.writeInteger(section, WindowHeightValue, form->height());
    }
    for (QSplitter *splitter : ownSplitters(form)) {
        // A splitter on a hidden page has no real sizes to keep.
        if (!splitter->isVisible())
            continue;
        // A part hidden for now would come back collapsed.
        bool shown = true;
        QStringList sizes;
        for (int i = 0; i < splitter->count(); ++i) {
            shown = shown && !splitter->widget(i)->isHidden();
            sizes << QString::number(splitter->sizes().value(i));
        }
        if (shown)
            key.writeString(section, splitterValue(splitter), sizes.join(QLatin1Char(',')));
    }
    // The form's own key is synced when CloseRegIniFile closes it.
    if (!form->RegIniFile())
        key.sync();
}

} // namespace

// Reads or writes one control's value under its object name in the window's section. It needs an
// open key and a named control and otherwise does nothing. A widget matches one kind below at
// most; one that matches none is passed over without a sign.
void TfrmBase::SerializeControl(QWidget *pCtrl, const QVariant &vDefValue, bool bRead)
{
    if (!pCtrl || !m_riName || pCtrl->objectName().isEmpty())
        return;
    SettingsKey &ri = *m_riName;
    const QString section = GetRegSectionName();
    const QString name = pCtrl->objectName();

    if (auto *edit = qobject_cast<QLineEdit *>(pCtrl)) {
        if (bRead)
            edit->setText(ri.readString(section, name, vDefValue.toString()));
        else
            ri.writeString(section, name, edit->text());
    }
    if (auto *check = qobject_cast<QCheckBox *>(pCtrl)) {
        if (bRead)
            check->setChecked(ri.readBool(section, name, vDefValue.toBool()));
        else
            ri.writeBool(section, name, check->isChecked());
    }
    if (auto *combo = qobject_cast<QComboBox *>(pCtrl)) {
        // A stored index past the end picks the last entry: 7 in a list of five gives 4. An empty
        // list gives -1, no selection.
        if (bRead)
            combo->setCurrentIndex(qMin(ri.readInteger(section, name, vDefValue.toInt()), combo->count() - 1));
        else
            ri.writeInteger(section, name, combo->currentIndex());
    }
    if (auto *picker = qobject_cast<QDateTimeEdit *>(pCtrl)) {
        if (bRead) {
            const QDateTime value = ri.readDateTime(section, name, vDefValue.toDateTime());
            // An invalid value leaves the picker's present date.
            if (value.isValid())
                picker->setDateTime(value);
        } else {
            ri.writeDateTime(section, name, picker->dateTime());
        }
    }
    if (auto *spin = qobject_cast<QSpinBox *>(pCtrl)) {
        if (bRead)
            spin->setValue(ri.readInteger(section, name, vDefValue.toInt()));
        else
            ri.writeInteger(section, name, spin->value());
    }
    if (const QList<QRadioButton *> radios = radioButtonsOf(pCtrl); !radios.isEmpty()) {
        if (bRead) {
            const int index = ri.readInteger(section, name, vDefValue.toInt());
            for (int i = 0; i < radios.size(); ++i) {
                // Qt does not let the checked button of an exclusive group be unchecked, so
                // exclusiveness is lifted while the state is set. An index of -1 can then clear
                // the whole group.
                radios[i]->setAutoExclusive(false);
                radios[i]->setChecked(i == index);
                radios[i]->setAutoExclusive(true);
            }
        } else {
            // Stays -1 when no button is checked, which reads back as none checked.
            int index = -1;
            for (int i = 0; i < radios.size(); ++i)
                if (radios[i]->isChecked())
                    index = i;
            ri.writeInteger(section, name, index);
        }
    }
    if (auto *memo = qobject_cast<QPlainTextEdit *>(pCtrl)) {
        if (bRead)
            memo->setPlainText(ri.readString(section, name, vDefValue.toString()));
        else
            ri.writeString(section, name, memo->toPlainText());
    }
    // Only the plain text is kept; formatting is lost.
    if (auto *memo = qobject_cast<QTextEdit *>(pCtrl)) {
        if (bRead)
            memo->setPlainText(ri.readString(section, name, vDefValue.toString()));
        else
            ri.writeString(section, name, memo->toPlainText());
    }
}

// ---------------------------------------------------------------------------
// Focus highlight

const QStringList &TfrmBase::HighlightedControlKinds()
{
    // Qt's plain editors and the data-aware controls, by their exact class names.
    static const QStringList kinds{
        QStringLiteral("QLineEdit"),
        QStringLiteral("QComboBox"),
        QStringLiteral("QDateTimeEdit"),
        QStringLiteral("QDateEdit"),
        QStringLiteral("QSpinBox"),
        QStringLiteral("DBEdit"),
        QStringLiteral("DBComboBox"),
        QStringLiteral("DBLookupComboBox"),
        QStringLiteral("DBDateTimePicker"),
        QStringLiteral("DBMemo"),
        QStringLiteral("TEdit"),
        QStringLiteral("TDBEdit"),
        QStringLiteral("TComboBox"),
        QStringLiteral("TDBComboBox"),
        QStringLiteral("TDBLookupComboBox"),
        QStringLiteral("TDateTimePicker"),
        QStringLiteral("TLabeledEdit"),
        QStringLiteral("TDBDateTimePicker"),
        QStringLiteral("TSpinEdit"),
        QStringLiteral("TDBMemo"),
    };
    return kinds;
}

// Moves the highlight along with the focus inside this form. m_pWinCtrlTemp is the control that
// last had the focus and m_clTemp its own colour. When the focus goes to another form or to
// nothing, the highlight stays where it is.
void TfrmBase::ActiveControlChanged(QWidget *, QWidget *newControl)
{
    if (!m_bIsHighLightColor || !newControl || FormOf(newControl) != this)
        return;
    // Restored before the new colour is read: when the focus comes back to the same control,
    // m_clTemp would otherwise take the highlight for the control's own colour.
    if (m_pWinCtrlTemp && isHighlightedKind(m_pWinCtrlTemp))
        setControlColor(m_pWinCtrlTemp, m_clTemp);
    m_pWinCtrlTemp = nullptr;
    if (isHighlightedKind(newControl)) {
        m_clTemp = controlColor(newControl);
        // A read-only control keeps its colour, but it is still remembered below and gets the same
        // colour back later.
        if (!isReadOnlyControl(newControl))
            setControlColor(newControl, m_clHighLight);
    }
    m_pWinCtrlTemp = newControl;
}

// ---------------------------------------------------------------------------
// Child windows and menus

QList<QWidget *> TfrmBase::MDIChildren() const
{
    return mdiChildren(findMdiArea(this));
}

QWidget *TfrmBase::ActiveMDIChild() const
{
    return activeMdiChild(findMdiArea(this));
}

QWidget *TfrmBase::FindMDIForm(const QMetaObject &clName, const QWidget *fValue) const
{
    // Without a starting widget the search begins at this form.
    return FindMDIChild(clName, fValue ? fValue : this);
}

TfrmBase *TfrmBase::FindMDIForm(const QMetaObject &clName, int nType, const QWidget *fValue) const
{
    return FindMDIChild(clName, nType, fValue ? fValue : this);
}

// Returns the first MDI child of the class or of one derived from it, in the order mdiChildren
// gives, or null. The overload below also asks for the form type, which tells apart windows of one
// class opened for different purposes.
QWidget *FindMDIChild(const QMetaObject &clName, const QWidget *fValue)
{
    for (QWidget *child : mdiChildren(findMdiArea(fValue)))
        if (child->metaObject()->inherits(&clName))
            return child;
    return nullptr;
}

TfrmBase *FindMDIChild(const QMetaObject &clName, int nType, const QWidget *fValue)
{
    for (QWidget *child : mdiChildren(findMdiArea(fValue))) {
        auto *form = qobject_cast<TfrmBase *>(child);
        if (form && child->metaObject()->inherits(&clName) && form->FormType() == nType)
            return form;
    }
    return nullptr;
}

// Hides submenus in which nothing is left to choose and returns the number of visible entries. The
// inner menus are done first, so a submenu emptied by the trimming no longer counts in the menu
// above it. Separators do not count: a submenu with one separator and two hidden entries gives 0
// and disappears.
int TfrmBase::TrimMenu(QWidget *mMenu)
{
    if (!mMenu)
        return 0;
    int count = 0;
    for (QAction *entry : mMenu->actions()) {
        QMenu *sub = entry->menu();
        // A submenu without any entries is not judged and keeps its visibility, since it may be
        // filled later.
        if (sub && !sub->actions().isEmpty())
            entry->setVisible(TrimMenu(sub) > 0);
        if (entry->isVisible() && !entry->isSeparator() && entry->text() != QLatin1String("-"))
            ++count;
    }
    return count;
}

bool TfrmBase::AnsiContainsTexts(const QString &AText, const QStringList &values)
{
    // Empty values are skipped, because every text contains the empty string and one of them would
    // always match.
    for (const QString &v : values)
        if (!v.isEmpty() && AText.contains(v, Qt::CaseInsensitive))
            return true;
    return false;
}

// ---------------------------------------------------------------------------
// Error log

QObject *TfrmBase::ComponentOwner(const QObject *object)
{
    if (!object)
        return nullptr;
    if (auto *form = qobject_cast<const TfrmBase *>(object))
        return form->Owner();
    // A control is owned by the nearest form above it, not by the panel or group box it sits in.
    // Outside a form the direct parent serves.
    for (QObject *p = object->parent(); p; p = p->parent())
        if (qobject_cast<TfrmBase *>(p))
            return p;
    return object->parent();
}

const TfrmBase *TfrmBase::FormOf(const QObject *object)
{
    // The search starts with the object itself, so a form is its own form.
    for (const QObject *p = object; p; p = p->parent())
        if (auto *form = qobject_cast<const TfrmBase *>(p))
            return form;
    return nullptr;
}

// Builds the path from the outermost owner down to the sender. An object without an owner adds
// nothing, so the top of the chain is left out: OKButton in a TfrmWhatIsNew owned by a main window
// gives "->TfrmWhatIsNew- Name:frmWhatIsNew->QPushButton- Name:OKButton".
QString TfrmBase::GetComponentHierarchia(const QObject *Sender)
{
    if (!Sender)
        return QString();
    const QObject *owner = ComponentOwner(Sender);
    if (!owner)
        return QString();
    return GetComponentHierarchia(owner) + QStringLiteral("->") + classNameOf(Sender) + QStringLiteral("- Name:")
        + Sender->objectName();
}

void TfrmBase::LogException(const QObject *Sender, const QString &szAppName, const QString &szMessage)
{
    try {
        // All three texts go into one arg call, so a "%3" inside the message is kept as it is and
        // not taken for a place to fill.
        const QString record = QStringLiteral("Dátum: %1, Hiba: %2, Osztály: %3.")
                                   .arg(ErrorLogDateTime(), ErrorLogQuoted(szMessage),
                                        ErrorLogQuoted(GetComponentHierarchia(Sender)));
        AppendErrorLog(record, szAppName);
    } catch (...) {
        // The log never raises.
    }
}

void TfrmBase::LogException(const QObject *Sender, const QString &szAppName, const std::exception &E)
{
    LogException(Sender, szAppName, QString::fromUtf8(E.what()));
}
