#pragma once
// TframeSzunEtkValaszto: "Szünidei étkeztetés" of the child-protection listing's grant and
// application frames: the box and, shown only while it is ticked, the school year ("Tanév",
// 2000/2001 to 3900/3901, preset to the school year going on) and the holiday period
// ("Időszak"). The listing window reads the choice.

#include "childprotection/model/lists/FrameListaGYVService.h"

#include <QFrame>
#include <QSqlDatabase>
#include "platform/ui/DesignerForm.h"
#include "ui_SzunEtkValaszto.h"

class TframeSzunEtkValaszto : public QFrame, public DesignerForm<Ui::TframeSzunEtkValaszto> {
    Q_OBJECT
public:
    explicit TframeSzunEtkValaszto(QWidget *parent = nullptr);

    // Fills the periods and presets the school year by the day given.
    void Open(const QSqlDatabase &db, const QDate &ma);
    void Close();
    FrameListaGYV::SzunEtk valasztas() const;

private:
    void showChoices();
};
