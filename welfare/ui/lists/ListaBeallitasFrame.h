#pragma once
// TframeListaBeallitas: the list settings of the list builder ("Lista adatai") on the shared
// settings frame (ListaBeallitasBase.h), in the section "Classes\TframeListaBeallitas", with the
// five types of ListaService.h. RefreshSQL collects the ticked items into m_spSQL.

#include "welfare/ui/lists/ListaBeallitasBase.h"

class TframeListaBeallitas : public TframeListaBeallitasBase {
    Q_OBJECT
public:
    explicit TframeListaBeallitas(QWidget *parent = nullptr);

    void Open(int nUserID);
    void Open(int nUserID, int programType);

    void RefreshSQL() override;

protected:
    QString beallitasSection() const override;
    QList<ListaService::Mezo> mezoTabla() const override;
    void tipusValtozott() override;

private:
    int m_programType = 0;
};
