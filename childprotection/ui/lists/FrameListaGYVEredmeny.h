#pragma once
// TframeListaGYVEredmeny: the child-protection listing's result grid: the list builder's
// result grid, sorted by a click on a column title, its text columns three pixels wide per
// character of their field after every opening.

#include "welfare/ui/lists/ListaEredmenyFrame.h"

class TframeListaGYVEredmeny : public TframeListaEredmeny {
    Q_OBJECT
public:
    explicit TframeListaGYVEredmeny(QWidget *parent = nullptr);

    void Open(int nUserID) override;

protected:
    bool openSql(const QString &sql) override;
};
