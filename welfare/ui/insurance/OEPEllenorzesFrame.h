#pragma once
// TFrameOEPEllenorzesFrame: the page "Hibalista" of the health-insurance report window. The
// clients whose TAJ number (upper list, corrected by a double click) or citizenship (lower
// list, set to Hungarian at once) stopped a run, each client once per list. Once both lists
// are empty after a correction the report window runs its query again.

#include "welfare/model/insurance/OEPJelentesService.h"

#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include "platform/ui/DesignerForm.h"
#include "ui_OEPEllenorzesFrame.h"

class QListWidgetItem;
class TFrm_OEPJelentes;

class TFrameOEPEllenorzesFrame : public QWidget, public DesignerForm<Ui::TFrameOEPEllenorzesFrame> {
    Q_OBJECT
public:
    explicit TFrameOEPEllenorzesFrame(QWidget *parent = nullptr);

    // Asks for a TAJ number (caption "OEP jelentés"); false when cancelled. Tests replace it.
    static inline std::function<bool(QWidget *parent, QString &taj)> TajBekeres;

    TFrm_OEPJelentes *Frm_OEPJelentes = nullptr;

    void AddTAJLista(const QString &nev, const QString &taj, int ugyfelid);
    void AddAllampLista(const QString &nev, int ugyfelid);
    void Clear();
    // The line of an entry: the label and " - " and the TAJ text (the label alone without one).
    static QString TajSor(const QString &nev, const QString &taj);
    // The lines "Hibalista mentése..." writes; the first is the proposed file name.
    QStringList HibalistaSorok(const QDate &ma) const;

    void lbTAJDblClick(QListWidgetItem *item);
    void btnJavitasClick();
    void btnMentesClick();

private:
    void allapot();
    void ujraFuttatas();
    QString m_tajCim, m_allampCim;
};
