#pragma once
// KerelemKiegeszito: the application list's own additions: the last-year switch, the state
// submenu and "Lista nyomtatáskép..." in the list's popup menu, the active-kinds box, the rows'
// colours and "<" / ">", which shift the filter fields and the grid left by the first five
// columns' width plus 5, and back.

#include <QList>

class QAction;
class QCheckBox;
class QMenu;
class QToolButton;
class TfrmKerelem;

class KerelemKiegeszito {
public:
    explicit KerelemKiegeszito(TfrmKerelem &w);

    // The printout title of the current state filter; empty for the terminated and transferred.
    QString ListaNyomtatasCim() const;
    // "Lista nyomtatáskép...": the visible columns as a portrait preview.
    void ListaNyomtatas();
    void SzukitoJobbra();
    void SzukitoBalra();
    int SzukitoEltolas() const { return m_szukitoEltolas; }

    QAction *aUtolsoEv = nullptr;
    QMenu *mAllapot = nullptr;
    QList<QAction *> aAllapotok;
    QAction *aListaNyomtatas = nullptr;
    QCheckBox *cbCsakAktiv = nullptr;
    QToolButton *btnSzukitoBalra = nullptr, *btnSzukitoJobbra = nullptr;

private:
    TfrmKerelem &m_w;
    int m_szukitoEltolas = 0;
};
