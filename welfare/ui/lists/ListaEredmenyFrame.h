#pragma once
// TframeListaEredmeny: the list builder's result grid, a TframeSelect whose money columns
// (ListaService::penzOszlopok) are read as Currency.

#include "common/ui/lists/SelectFrame.h"

class TframeListaEredmeny : public TframeSelect {
    Q_OBJECT
public:
    explicit TframeListaEredmeny(QWidget *parent = nullptr);

protected:
    bool openSql(const QString &sql) override;
};
