#pragma once
// TframeListaBeallitas: the list settings of the list builder ("Lista adatai"): the list type,
// "Csak ügyfél listázása", the new-page and combined-list boxes and the field items of the type
// (tick, caption, sort text), which the user reorders by dragging and sets through the pop-up
// menu. Per-user settings in the program key's section "Classes\TframeListaBeallitas": the
// new-page box there, each item's tick and sort text in a subsection named by the type's caption,
// written when the list is rebuilt for another type. RefreshSQL collects the ticked items into
// m_spSQL (ListaService.h).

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

class TframeListaBeallitas : public QFrame {
    Q_OBJECT
public:
    explicit TframeListaBeallitas(QWidget *parent = nullptr);
    ~TframeListaBeallitas() override;

    void Open(int nUserID);
    void Open(int nUserID, int programType);
    void Close();

    // The type box's index; -1 while no type is chosen.
    int GetType() const;
    // Whether a field item is ticked.
    bool IsCheckedItem() const;
    void RefreshSQL();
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

    // --- design ---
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
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString sectionOf(const QString &typeCaption) const;
    void addItem(const ListaService::Mezo &m);

    std::unique_ptr<SettingsKey> m_riName;
    QString m_szSection; // caption of the type the items were built for
    bool m_built = false;
    QHash<QString, std::shared_ptr<TSQLParams>> m_sql; // by caption
    int m_nUserID = 0;
    int m_programType = 0;
};
