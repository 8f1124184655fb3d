/*
 * Edits the invoicing settings on the pages of a property sheet and keeps them in two stores:
 * rounding mode, decimals, the zero-amount print flag and the remark go through Olvasas and Iras
 * to the database, the rest to the settings key. SerializeRegIniFile moves values both ways
 * between these stores and the controls. On OK, FormCloseQuery runs ellenorzes over the typed
 * numbers, and a bad one keeps the sheet open. Loading, checking and saving of these fields are
 * skipped when invoicingPages() is false.
 */
#include "invoicing/ui/settings/SzlaPropertySheet.h"

#include "common/model/base/DataModule.h"
#include "common/model/base/ProgramIdentity.h"
#include "invoicing/model/settings/SzlaBeallitasok.h"
#include "platform/data/Dataset.h"
#include "platform/settings/SettingsKey.h"
#include "ui_SzlaPropertySheet.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>

using namespace SzlaBeallitasok;

namespace {

// The pointer is tested first, so a data module that has not been created counts as not connected.
bool connected()
{
    return DataModule1 && DataModule1->Connected();
}

// A caption without its closing colon, as the messages name a field.
QString mezoNev(const QLabel *label)
{
    QString text = label->text();
    if (text.endsWith(QLatin1Char(':')))
        text.chop(1);
    return text;
}

} // namespace

TfrmSzlaPropertySheet::TfrmSzlaPropertySheet(QObject *AOwner, int PSType)
    : TfrmPropertySheet(AOwner, PSType)
{
    setObjectName(QStringLiteral("frmSzlaPropertySheet"));
    setWindowTitle(QStringLiteral("Beállítások"));

    // Builds the pages inside the base class's PageControl1. It must precede the lines below,
    // which use the buttons and labels it creates.
    Ui::TfrmSzlaPropertySheet::setupUi(PageControl1);

    // The ids are what gets stored: the rounding mode is saved as id + 1, the quantity unit choice
    // as the id itself. Renumbering the buttons would change the meaning of saved settings.
    m_kerekites = new QButtonGroup(this);
    m_kerekites->addButton(rbMindigFel, 0);
    m_kerekites->addButton(rbMindigLe, 1);
    m_kerekites->addButton(rbMatematikai, 2);
    m_mennyisegEgysege = new QButtonGroup(this);
    m_mennyisegEgysege->addButton(rbUres, 0);
    m_mennyisegEgysege->addButton(rbUtoljaraBeirt, 1);
    m_mennyisegEgysege->addButton(rbAlapertek, 2);
    lbKerekitesMerteke->setBuddy(edKerekitesMerteke);
    lbKerekitesMertekeKP->setBuddy(edKerekitesMertekeKP);
    lbKesedelmiMerteke->setBuddy(edKesedelmiMerteke);

    // One button of the group is enough to watch: choosing another unchecks this one, which also
    // emits toggled.
    connect(rbAlapertek, &QRadioButton::toggled, this, [this] { refreshControls(); });
    connect(cbHajtogatasjel, &QCheckBox::toggled, this, [this] { refreshControls(); });
}

void TfrmSzlaPropertySheet::FormCreate(QObject *Sender)
{
    TfrmPropertySheet::FormCreate(Sender);
    if (invoicingPages())
        for (QWidget *page : {TSSzamlazas, TSAlapertekek, TSNyomtatas})
            ShowPage(page);
    setMinimumSize(400, 450);
    // Only enlarges: a width of 380 becomes 400, while 600 stays.
    resize(qMax(width(), 400), qMax(height(), 450));
    refreshControls();
}

// Gives -1 when no button is checked.
int TfrmSzlaPropertySheet::KerekitesItem() const
{
    return m_kerekites->checkedId();
}

// An item that matches no id, such as -1 from a stored mode of 0, leaves every button unchecked.
void TfrmSzlaPropertySheet::setKerekitesItem(int item)
{
    // An exclusive group keeps one button checked: none is set with the group open.
    m_kerekites->setExclusive(false);
    for (QAbstractButton *b : m_kerekites->buttons())
        b->setChecked(m_kerekites->id(b) == item);
    m_kerekites->setExclusive(true);
}

// Opens the group for the same reason as setKerekitesItem: a value outside 0 to 2 must be able to
// clear all the buttons.
void TfrmSzlaPropertySheet::setMennyisegEgysegeKell(int value)
{
    m_mennyisegEgysege->setExclusive(false);
    for (QAbstractButton *b : m_mennyisegEgysege->buttons())
        b->setChecked(m_mennyisegEgysege->id(b) == value);
    m_mennyisegEgysege->setExclusive(true);
}

void TfrmSzlaPropertySheet::refreshControls()
{
    edDefMennyisegEgysege->setEnabled(rbAlapertek->isChecked());
    pnlHajtogatasjel->setVisible(cbHajtogatasjel->isChecked());
}

// Stops at the first field that cannot be read, names it in the message and selects its text for
// retyping.
bool TfrmSzlaPropertySheet::ellenorzes()
{
    struct Mezo {
        QLineEdit *edit;
        QLabel *label;
        bool lepeskoz;
    };
    const Mezo mezok[] = {
        {edKerekitesMerteke, lbKerekitesMerteke, true},
        {edKerekitesMertekeKP, lbKerekitesMertekeKP, true},
        {edKesedelmiMerteke, lbKesedelmiMerteke, false},
    };
    for (const Mezo &m : mezok) {
        // The two rounding steps must pass KerekitesMertek, while the late-charge rate only has to
        // be readable by Szam.
        const bool jo = m.lepeskoz ? KerekitesMertek(m.edit->text()).has_value() : Szam(m.edit->text()).has_value();
        if (jo)
            continue;
        ShowErrorMessage(QStringLiteral("Érvénytelen érték: ") + mezoNev(m.label));
        // The field's page is brought forward before the focus is set, as the field may be on a
        // page that is not showing.
        for (QWidget *page : {TSSzamlazas, TSAlapertekek})
            if (page->isAncestorOf(m.edit))
                PageControl1->setCurrentWidget(page);
        m.edit->setFocus();
        m.edit->selectAll();
        return false;
    }
    return true;
}

// Any result other than OK closes without the check, so unreadable text cannot hold up a cancel.
// The check is also skipped when the base class has already refused to close.
void TfrmSzlaPropertySheet::FormCloseQuery(QObject *Sender, bool &CanClose)
{
    TfrmPropertySheet::FormCloseQuery(Sender, CanClose);
    if (CanClose && ModalResult() == IDOK && invoicingPages())
        CanClose = ellenorzes();
}

void TfrmSzlaPropertySheet::SerializeRegIniFile(SettingsKey &riName, bool bRead)
{
    TfrmPropertySheet::SerializeRegIniFile(riName, bRead);
    if (!invoicingPages())
        return;
    const QString &s = ProgramSettingsSection;
    if (bRead) {
        Parameterek p;
        // Without a connection p keeps the defaults of Parameterek, and the controls are filled
        // from those.
        TryShowingError([&] {
            if (connected())
                p = Olvasas(*DataModule1);
        });
        // Stored modes count from 1 and button ids from 0: mode 3 checks the button with id 2.
        setKerekitesItem(p.Kerekites - 1);
        seTizedesek->setValue(p.Tizedesek);
        cbSzjKotelezo->setChecked(riName.readBool(s, SzjKotelezo, false));
        cbPrint0FT->setChecked(p.Print0FT);
        meMegjegyzes->setPlainText(p.Megjegyzes);
        edKerekitesMerteke->setText(SzamSzoveg(riName.readFloat(s, KerekitesMerteke, AlapKerekitesMertek)));
        edKerekitesMertekeKP->setText(SzamSzoveg(riName.readFloat(s, KerekitesMertekeKP, AlapKerekitesMertek)));
        setMennyisegEgysegeKell(riName.readInteger(s, DefMennyisegEgysegeKell, 1));
        edDefMennyisegEgysege->setText(riName.readString(s, DefMennyisegEgysege, QString()));
        cbListaNev->setCurrentIndex(riName.readInteger(s, MennyisegEgysegeListaNev, 0));
        edKesedelmiMerteke->setText(SzamSzoveg(riName.readFloat(s, KesedelmiMerteke, AlapKesedelmiMertek)));
        cbHitelesitette->setChecked(riName.readBool(s, AlairasHitelesitette, true));
        cbHajtogatasjel->setChecked(riName.readBool(s, HajtogatasjelKell, false));
        seHajtogatasjel1->setValue(riName.readInteger(s, Hajtogatasjel1, AlapHajtogatasjel1));
        seHajtogatasjel2->setValue(riName.readInteger(s, Hajtogatasjel2, AlapHajtogatasjel2));
        // Needed although toggled is connected: a setChecked that changes nothing emits no signal.
        refreshControls();
        return;
    }
    // Only after OK, whose check found every number readable.
    riName.writeBool(s, SzjKotelezo, cbSzjKotelezo->isChecked());
    // checkedId is -1 with no button checked, and qMax turns that into 0.
    riName.writeInteger(s, DefMennyisegEgysegeKell, qMax(m_mennyisegEgysege->checkedId(), 0));
    riName.writeString(s, DefMennyisegEgysege, edDefMennyisegEgysege->text());
    riName.writeInteger(s, MennyisegEgysegeListaNev, qMax(cbListaNev->currentIndex(), 0));
    riName.writeBool(s, AlairasHitelesitette, cbHitelesitette->isChecked());
    riName.writeBool(s, HajtogatasjelKell, cbHajtogatasjel->isChecked());
    riName.writeInteger(s, Hajtogatasjel1, seHajtogatasjel1->value());
    riName.writeInteger(s, Hajtogatasjel2, seHajtogatasjel2->value());
    // Text that cannot be read writes nothing, so the key keeps its earlier value; the next two
    // numbers work alike.
    if (const auto v = KerekitesMertek(edKerekitesMerteke->text()))
        riName.writeFloat(s, KerekitesMerteke, *v);
    if (const auto v = KerekitesMertek(edKerekitesMertekeKP->text()))
        riName.writeFloat(s, KerekitesMertekeKP, *v);
    if (const auto v = Szam(edKesedelmiMerteke->text()))
        riName.writeFloat(s, KesedelmiMerteke, *v);
    // The settings key has been written by this point; only the values held in Parameterek need
    // the database.
    if (!connected())
        return;
    Parameterek p;
    // Without a chosen item the stored mode stays.
    p.Kerekites = KerekitesItem() + 1;
    p.Tizedesek = seTizedesek->value();
    p.Print0FT = cbPrint0FT->isChecked();
    p.Megjegyzes = meMegjegyzes->toPlainText();
    TryShowingError([&] { Iras(*DataModule1, p); });
}

// Runs the sheet modally and returns its result, IDOK when accepted. FormPtr holds the sheet until
// the function returns.
int ShowSzlaPropertySheet(QWidget *owner, int mask)
{
    FormPtr<TfrmSzlaPropertySheet> sheet(TfrmPSBase::CreateEx<TfrmSzlaPropertySheet>(owner, mask));
    return sheet->ShowModal();
}
