/*
 * Shows a grant's suspensions in a grid, with read-only controls for the details of one row.
 * bind() puts the grid and the controls on a single DataSource, so the controls follow the row
 * selected in the grid, and it keeps the dataset. betolt() loads one grant's rows through that
 * kept dataset, so bind() has to come first.
 */
#include "welfare/ui/grants/TamFelvSzSzunetelesekLap.h"

#include "platform/data/DataSource.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "ui_TamFelvSzSzunetelesekLap.h"

#include <utility>

TamFelvSzSzunetelesekLap::TamFelvSzSzunetelesekLap(QWidget *parent)
    : QWidget(parent),
      m_ui(std::make_unique<Ui::TamFelvSzSzunetelesekLap>())
{
    m_ui->setupUi(this);
}

TamFelvSzSzunetelesekLap::~TamFelvSzSzunetelesekLap() = default;

DataSource *TamFelvSzSzunetelesekLap::bind(Dataset *szunetek)
{
    m_szunetek = szunetek;
    auto *ds = new DataSource(szunetek, this);
    m_ui->dbgSzunet->setDataSource(ds);
    const auto kot = [ds](auto *control, const char *field) {
        control->setDataSource(ds);
        control->setDataField(QString::fromLatin1(field));
        control->setReadOnly(true);
    };
    const Ui::TamFelvSzSzunetelesekLap &u = *m_ui;
    // Only the first entry is spelled out as a std::pair: it fixes the element type of the whole
    // list. Controls of another class need a list of their own, hence the second loop and the
    // single call after it.
    for (const auto &[control, mezo] : {std::pair{u.dtSzKezdete, "Kezdete"},
                                        {u.dtSzVege, "Vege"},
                                        {u.dtSzVarhatoVege, "VarhatoVege"},
                                        {u.dtSzHatKelte, "Hat_Kelte"},
                                        {u.dtSzJogero, "Jogero"},
                                        {u.dtSzVegeHatKelte, "VegeHat_Kelte"},
                                        {u.dtSzVegeJogero, "VegeJogero"},
                                        {u.dtSzJelentkezesIdeje, "JelentkezesIdeje"}})
        kot(control, mezo);
    for (const auto &[control, mezo] : {std::pair{u.edSzOka, "SzunetOka"},
                                        {u.edSzKezdeteHatSzam, "KezdeteHatSzam"},
                                        {u.edSzElbirAzon, "ElbirAzon"},
                                        {u.edSzVegeHatSzam, "VegeHatSzam"},
                                        {u.edSzVegeElbirAzon, "VegeElbirAzon"}})
        kot(control, mezo);
    kot(u.cbSzFellebbezett, "Fellebbezett");
    return ds;
}

void TamFelvSzSzunetelesekLap::betolt(int felvetel)
{
    const QString param = QStringLiteral("FELVETELID");
    // A closed list is loaded even if its parameter already holds this grant, so closing the
    // dataset forces a fresh read.
    if (m_szunetek->isActive() && m_szunetek->param(param).toInt() == felvetel)
        return;
    m_szunetek->close();
    m_szunetek->setParam(param, felvetel);
    m_szunetek->open();
}
