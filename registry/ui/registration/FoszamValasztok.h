#pragma once
// FoszamValasztok: the "..." pickers of the registration window's coded fields (IktValaszto):
// their actions, the "..." button beside each field's combo, the code lists behind the combos,
// and the picking itself with its follow-up (the archive items, a case type's item, the
// deadline). A picker works only while its field's record is edited (otherwise silently
// nothing).

#include <QHash>
#include <QString>

class Dataset;
class QAction;
class TfrmFoszamosIktatas;
struct IktValaszto;

class FoszamValasztok {
public:
    explicit FoszamValasztok(TfrmFoszamosIktatas &w);

    // The actions, buttons and lists, once the window's pages are laid out.
    void letrehozas();
    // Runs the picker of the action.
    void futtat(const QString &akcio);
    QAction *akcio(const QString &nev) const { return m_akciok.value(nev); }
    // The record a picker's field belongs to: the case, the document or its remedies row.
    Dataset *rekord(const IktValaszto &v) const;

private:
    bool engedve(const IktValaszto &v) const;

    TfrmFoszamosIktatas &m_w;
    QHash<QString, QAction *> m_akciok;
};
