#pragma once
// TframeListaGYVBeallitas: the page "Lista adatai" of the child-protection benefit listing on the
// shared settings frame (ListaBeallitasBase.h), in the section "Classes\TframeListaGYVBeallitas",
// with the five types and column tables of ListaGYVService.h and the listed person (the child
// or its representative, type 0 only).

#include "welfare/ui/lists/ListaBeallitasBase.h"

class QGroupBox;
class QRadioButton;

class TframeListaGYVBeallitas : public TframeListaBeallitasBase {
    Q_OBJECT
public:
    explicit TframeListaGYVBeallitas(QWidget *parent = nullptr);

    void Open(int nUserID);

    // Whether the listed person is "Képviselő (Szülő)".
    bool IsKepviseloListazva() const;
    void RefreshSQL() override;

    // --- design ---
    QCheckBox *ChB_CsakUgyfel = nullptr;
    QGroupBox *rgpUgyfel = nullptr;
    QRadioButton *rbEllatott = nullptr;
    QRadioButton *rbKepviselo = nullptr;

protected:
    QString beallitasSection() const override;
    QList<ListaService::Mezo> mezoTabla() const override;
    void tipusValtozott() override;
};
