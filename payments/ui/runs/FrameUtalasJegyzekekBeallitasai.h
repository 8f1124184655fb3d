#pragma once
// TFrameUtalasJegyzekekBeallitasai: the layout options of the printed payment lists and the
// signature captions printed at their end, on the tab "Jegyzékek beállításai" of both run
// windows. The options are kept under the run window's section; the captions in the order the
// user left them, each with its mark. The pop-up menu of the captions adds, renames and deletes.

#include "payments/model/lists/KifizetesiJegyzek.h"

#include <QFrame>
#include <QString>
#include "platform/ui/DesignerForm.h"
#include "ui_FrameUtalasJegyzekekBeallitasai.h"

class QAction;
class QMenu;
class SettingsKey;

class TFrameUtalasJegyzekekBeallitasai : public QFrame, public DesignerForm<Ui::TFrameUtalasJegyzekekBeallitasai> {
    Q_OBJECT
public:
    explicit TFrameUtalasJegyzekekBeallitasai(QWidget *parent = nullptr);

    // Reads the options and the captions of the section; in the summed window (osszesitett) the
    // beneficiary option is off and hidden.
    void LoadJegyzekSettings(SettingsKey *key, const QString &section, bool osszesitett);
    // Writes them back under the section read.
    void SaveJegyzekSettings();
    // What the lists take from the frame: the options and the checked captions.
    KifizetesiJegyzek::Beallitasok JegyzekBeallitasok() const;
    KifizetesiJegyzek::JegyzekOpciok Opciok() const;
    QList<KifizetesiJegyzek::Alairas> Alairasok() const;

    // Design
    QMenu *pmAlairas = nullptr;
    QAction *miUj = nullptr;
    QAction *miModosit = nullptr;
    QAction *miTorol = nullptr;

private:
    void ujAlairas();
    void modositAlairas();
    void torolAlairas();
    void allapot();
    void hozzaad(const KifizetesiJegyzek::Alairas &a);
    int helye(const QString &felirat) const;

    SettingsKey *m_key = nullptr;
    QString m_section;
    bool m_osszesitett = false;
};
