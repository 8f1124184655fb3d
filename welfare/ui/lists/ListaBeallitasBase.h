#pragma once
// TframeListaBeallitasBase: what the list settings frames of the list builders share: the type
// box, "Csak ügyfél listázása", the new-page and combined-list boxes and the column items of the
// chosen type (tick, caption, sort text), which the user reorders by dragging and sets through
// the pop-up menu. Per-user settings in the program key's section "Classes\<frame class>": the
// new-page box there, each item's tick and sort text in a subsection named by the type's caption,
// written when the list is rebuilt for another type. A frame gives its widgets (from its .ui),
// its section, its column tables and how its ticked items make a statement (RefreshSQL).

#include "welfare/model/lists/ListaService.h"
#include "welfare/model/lists/SQLParams.h"

#include <QFrame>
#include <QHash>
#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QMenu;
class QTreeWidget;
class QTreeWidgetItem;
class SettingsKey;

class TframeListaBeallitasBase : public QFrame {
    Q_OBJECT
public:
    ~TframeListaBeallitasBase() override;

    void Close();

    // The type box's index; -1 while no type is chosen.
    int GetType() const;
    // Whether a column item is ticked.
    bool IsCheckedItem() const;
    // Rebuilds m_spSQL from the ticked items.
    virtual void RefreshSQL() = 0;
    // The frame's part of a type change: the items rebuilt, the boxes enabled for the type.
    void cbListaTipusChange();
    // Rebuilds the items for the current type, storing those of the type they were built for.
    void AddToRendezes();

    // The items in their order.
    QList<ListaService::Tetel> Tetelek() const;
    int ItemCount() const;
    QTreeWidgetItem *Item(int index) const;
    // Ticks or unticks the item of the caption; false when there is none.
    bool SetChecked(const QString &caption, bool checked);
    // Whether the item of the caption is ticked; false when there is none.
    bool IsChecked(const QString &caption) const;
    // The item of the caption; none when there is none.
    QTreeWidgetItem *ItemOf(const QString &caption) const;
    // The pop-up commands: a sort text into the selected item, every item ticked, unticked,
    // inverted.
    void SetOrderBy(const QString &text);
    void MindentKijelol();
    void EgyikSem();
    void Inverz();
    // Dropping the item at from onto the item at to: moved in front of it.
    void MoveItem(int from, int to);
    // Prepares the pop-up menu as when it opens: selects the last item when none is selected,
    // checks the sort item of the selected item.
    void PrepareMenu();

    std::unique_ptr<TSQLParams> m_spSQL;
    std::unique_ptr<TSQLGroupParams> m_spSQLGroup;

    // --- design (set by the frame from its .ui) ---
    QComboBox *cbListaTipus = nullptr;
    QCheckBox *cbCsakUgyfel = nullptr;
    QCheckBox *cbLTCsopUjOldalra = nullptr;
    QCheckBox *cbLTOsszevont = nullptr;
    QTreeWidget *lvRendezes = nullptr;
    QMenu *pmRendezes = nullptr;
    QAction *miNincs = nullptr;
    QAction *miNovekvo = nullptr;
    QAction *miCsokkeno = nullptr;
    QAction *miMindent = nullptr;
    QAction *miEgyikSem = nullptr;
    QAction *miInverz = nullptr;

protected:
    explicit TframeListaBeallitasBase(QWidget *parent = nullptr);
    // Wires the pop-up menu, the drop and the type box; called once the widgets are set.
    void init();
    // Opens the settings, reads the new-page box and runs the type change once.
    void openSettings(int nUserID);

    // "Classes\<frame class>".
    virtual QString beallitasSection() const = 0;
    // The column table of the current type.
    virtual QList<ListaService::Mezo> mezoTabla() const = 0;
    // The boxes of the type, after its items are built.
    virtual void tipusValtozott() { }

    bool eventFilter(QObject *watched, QEvent *event) override;

    int m_nUserID = 0;

private:
    QString sectionOf(const QString &typeCaption) const;
    void addItem(const ListaService::Mezo &m);

    std::unique_ptr<SettingsKey> m_riName;
    QString m_szSection; // caption of the type the items were built for
    bool m_built = false;
    QHash<QString, std::shared_ptr<TSQLParams>> m_sql; // by caption
};
