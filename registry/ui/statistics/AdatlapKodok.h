#pragma once
// What the two "A" data-sheet windows share: a code list per coded field (active rows, "Kod |
// Megnevezes" shown), the shown code column of each coded field of the list, the edit pages'
// lookup boxes bound to them, the item titles of a year applied to the grid's columns and the
// pages' labels, the cell's text as its hint, and the save of a row's changed codes.

#include "registry/model/listings/KimutatasRiportService.h"
#include "registry/model/statistics/AdatlapkarbantartService.h"

#include <QHash>
#include <QObject>
#include <QString>

#include <functional>

class ActionList;
class DBGrid;
class DBLookupComboBox;
class DataSource;
class QAction;
class QLabel;
class QWidget;

class AdatlapKodok : public QObject {
    Q_OBJECT
public:
    // Declares the shown column "<field>Nev" after each coded field of lista (the coded field
    // itself hidden) and a code list for it.
    AdatlapKodok(QObject *owner, Dataset *lista);

    // The shown column's name of a coded field.
    static QString NevMezo(const QString &mezo) { return mezo + QStringLiteral("Nev"); }
    // Binds a page's box of a coded field (named "DBLC<field>") and its label ("l<field>").
    void Kot(QWidget *lap, DataSource *forras);
    // Reads the code lists.
    void Nyit();
    // The year's titles: the grid column and the page label of each row's field take its title
    // and visibility.
    void Cimek(const QList<AdatlapkarbantartService::Sor> &sorok);
    // The hint of a data cell is its text.
    static void CellaTipp(DBGrid *grid);
    // "Lista nyomtatása" in actions, its button first on bar; runs execute.
    static QAction *ListaNyomtatasAkcio(ActionList *actions, QWidget *bar, const std::function<void()> &execute);
    // The list as printed: its statement in the order shown (order), with its parameters' values.
    static Kimutatas::KotottSql NyomtatasLista(Dataset &lista, const QString &order);
    // The row's fields that differ from what was read, among the coded and sheet fields.
    QStringList Valtozott() const;
    // The save of the sheet's row with the columns the edit changed; the document's own two codes
    // went with the list's row.
    AdatlapkarbantartService::Mentes Mentes(QStringList valtozott) const;

    Dataset *Lista(const QString &mezo) const { return m_listak.value(mezo); }

private:
    Dataset *m_lista;
    QHash<QString, Dataset *> m_listak;
    QHash<QString, QLabel *> m_cimkek;
    QHash<QString, QWidget *> m_vezerlok;
};
