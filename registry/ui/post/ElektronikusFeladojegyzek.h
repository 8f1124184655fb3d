#pragma once
// The electronic list's page of the dispatch list wizard (its third page for the electronic
// list): the franking-machine counters, "Elektronikus feladójegyzék elkészítése" writing
// UGYFEL.XML and ADAT.XML into the wizard's folder, and the two viewers that show a written
// file as a tree. The working tables live as long as the page, that is as long as the wizard.

#include "registry/model/post/ElektronikusFeladojegyzekService.h"

#include <QWidget>
#include <memory>
#include "platform/ui/DesignerForm.h"
#include "ui_ElektronikusFeladojegyzek.h"

class QAction;
class Tfrmpostaifeladojegyzek;

class TElektronikusFeladojegyzekLap : public QWidget, public DesignerForm<Ui::TElektronikusFeladojegyzekLap> {
    Q_OBJECT
public:
    // Placed on the wizard's electronic page; creates the working tables.
    explicit TElektronikusFeladojegyzekLap(Tfrmpostaifeladojegyzek &varazslo);
    ~TElektronikusFeladojegyzekLap() override;

    // "Elektronikus feladójegyzék elkészítése".
    void WriteElectronicDispatchList();
    // Shows the file of the folder as a tree under the caption.
    void XmlMegjelenites(const QString &fajl, const QString &felirat);
    const ElektronikusTablak &Tablak() const { return *m_tablak; }

    // --- design ---
    QAction *ActElektronikus = nullptr, *ActAdatXml = nullptr, *ActUgyfelXml = nullptr;

private:
    bool fajlokIrasa();
    void megjelenitok(bool lathato);

    Tfrmpostaifeladojegyzek &m_varazslo;
    std::unique_ptr<ElektronikusTablak> m_tablak;
};

// Offers the electronic list in the dispatch list wizard (off: the wizard hides its choice).
void RegisterElektronikusFeladojegyzek(bool on = true);
