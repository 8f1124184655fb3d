#pragma once
// TfrmLakTamKieg "Beállítások normatív lakásfenntartási kiegészítéshez": the supplement settings
// of the housing support. The basic page, or the extended page for offices with
// LftKibovitettBeallitas; amount fields take digits only; the three kind switches exclude each
// other. OK saves (the extended page with the titles' marks, then the basic page) in one
// transaction; "Mégse" saves nothing.

#include "welfare/model/meanstest/LakTamKiegService.h"

#include <QDialog>
#include <memory>

namespace Ui {
class TfrmLakTamKieg;
}

class TfrmLakTamKieg : public QDialog {
    Q_OBJECT
public:
    TfrmLakTamKieg(QWidget *AOwner, bool kibovitett);
    ~TfrmLakTamKieg() override;

    bool Kibovitett() const { return m_kibovitett; }
    void accept() override;

private:
    void betolt();

    std::unique_ptr<Ui::TfrmLakTamKieg> ui;
    bool m_kibovitett = false;
};

int ShowLakTamKieg(QObject *pOwner, int nType);
