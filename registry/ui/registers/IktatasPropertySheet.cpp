/*
 * Shows the program's settings on property pages and carries them between the controls and the
 * settings store. FormCreate fills the location combos first, since the saved keys can only be
 * selected among listed items. SerializeRegIniFile works in both directions: the plain check boxes
 * go through the Kapcsolok table, the other settings one by one. Fuggosegek derives which controls
 * are enabled from the check boxes, after loading, saving or a click. The sheet also offers the
 * deletion of a year's registration data, behind a right and repeated questions.
 */
#include "registry/ui/registers/IktatasPropertySheet.h"

#include "common/ui/administration/MainBase.h"
#include "common/model/base/DataModule.h"
#include "common/ui/base/IgenKerdes.h"
#include "common/model/base/ProgramIdentity.h"
#include "common/ui/templates/SelectIratminta.h"
#include "platform/settings/SettingsKey.h"
#include "platform/ui/WindowHost.h"
#include "registry/ui/shell/Iktatasdatumbellitas.h"
#include "registry/model/shell/TavrinContext.h"
#include "registry/model/registers/IktatasPropertySheetService.h"
#include "ui_IktatasPropertySheet.h"
#include "ui_IktatasPropertySheetAlkalmazas.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QSlider>

namespace {

// The position in this array is the index in the combo and the number saved as Alszamtargyvalaszt.
// Reordering it would change what existing settings mean, and IktPSEgyeb must stay the index of
// the last, free text entry.
const QString IktPSAlszamtargyak[] = {QStringLiteral("Intézkedés"), QStringLiteral("Tárgy"), QStringLiteral("Egyéb")};
constexpr int IktPSEgyeb = 2;
const QString IktPSTorlesKerdes = QStringLiteral(
    "Biztosan törölni akarja a megadott év iktatás adatait? Az adott év minden adat el fog veszni!");
constexpr int IktPSFeher = 0xFFFFFF;

QString iktPSMp(int ertek)
{
    return QStringLiteral("%1 mp").arg(ertek);
}

// A location combo's key, 0 when none is chosen.
int iktPSHelyKulcs(const QComboBox *combo)
{
    return combo->currentIndex() >= 0 ? combo->currentData().toInt() : 0;
}

// A key of 0 means no location, matching what iktPSHelyKulcs returns for an empty combo. A key
// that is no longer in the list is not found, and findData's -1 then leaves the combo empty as
// well.
void iktPSHelyBeallitas(QComboBox *combo, bool bejelolt, int kulcs)
{
    combo->setCurrentIndex(bejelolt && kulcs > 0 ? combo->findData(kulcs) : -1);
}

} // namespace

// Each row holds the name in the settings, the value used when the name is missing, and the check
// box as a member pointer. Reading and writing both loop over it, so a new plain check box needs
// one row to be loaded and saved.
const QList<TfrmIktatasPropertySheet::Kapcsolo> &TfrmIktatasPropertySheet::Kapcsolok()
{
    using S = TfrmIktatasPropertySheet;
    static const QList<Kapcsolo> kapcsolok = {
        {"KilepesMegerosit", false, &S::cbKilepesMegerosit},
        {"Adatokviewlogolas", false, &S::cbAdatokviewlogolas},
        {"IrattarijelUgytipusbol", false, &S::cbIrattarijelUgytipusbol},
        {"EgyIktatoKonyvLatszodik", false, &S::cbEgyIktatoKonyvLatszodik},
        {"iktatoA3nyomtatas", false, &S::cbiktatoA3nyomtatas},
        {"Alapertelemezetteloadoivbellitasa", false, &S::cbAlapertelemezetteloadoivbellitasa},
        {"Alapertelemezetteloadoivnyomtatasikep", true, &S::cbAlapertelemezetteloadoivnyomtatasikep},
        {"KellLt", false, &S::cbKellLt},
        {"Irataritetelfa", false, &S::cbIrataritetelfa},
        {"Adatlapkiallitoazeloado", false, &S::cbAdatlapkiallitoazeloado},
        {"Eladoiviratmintabol", false, &S::cbEladoiviratmintabol},
        {"EloadoiIvA3nyomtatas", false, &S::cbEloadoiIvA3nyomtatas},
        {"A3nyomtatasMagyarazattal", false, &S::cbA3nyomtatasMagyarazattal},
        {"UjFoszamUjalszam", false, &S::cbUjFoszamUjalszam},
        {"UjalszamUgyiratHelyeChecked", false, &S::cbUjalszamUgyiratHelye},
        {"UtolsoElintezveUgyiratHelyeChecked", false, &S::cbUtolsoElintezveUgyiratHelye},
        {"Defaulteloadomegjegyzese", true, &S::cbDefaulteloadomegjegyzese},
        {"Javitasvisible", false, &S::cbJavitasvisible},
    };
    return kapcsolok;
}

TfrmIktatasPropertySheet::TfrmIktatasPropertySheet(QObject *AOwner, int PSType, int nUser)
    : TfrmPropertySheet(AOwner, PSType),
      m_nUser(nUser)
{
    setObjectName(QStringLiteral("frmIktatasPropertySheet"));
    setWindowTitle(QStringLiteral("Tulajdonságok"));
    SetTag(11905);

    // This form object is local and gone after the constructor, while its widgets live on under
    // plAlkalmazas. The ones used later are therefore copied into members.
    Ui::TfrmIktatasPropertySheetAlkalmazas alkalmazas;
    auto *plAlkalmazas = new QWidget(TabSheet1);
    alkalmazas.setupUi(plAlkalmazas);
    // Inserted before the last item of the page's layout, so that item stays at the bottom.
    if (auto *box = qobject_cast<QBoxLayout *>(TabSheet1->layout()))
        box->insertWidget(box->count() - 1, plAlkalmazas);
    cbKilepesMegerosit = alkalmazas.cbKilepesMegerosit;
    ebLevelelkuldesiszin = alkalmazas.ebLevelelkuldesiszin;
    btnLevelelkuldesiszin = alkalmazas.btnLevelelkuldesiszin;
    cbAdatokviewlogolas = alkalmazas.cbAdatokviewlogolas;
    ebMasterColor->setText(QStringLiteral("Elsődleges táblázatszín"));
    ebDetailColor->setText(QStringLiteral("Másodlagos táblázatszín"));

    Ui::TfrmIktatasPropertySheet::setupUi(PageControl1);

    lbRevexaDBFpath->setText(QStringLiteral("Helyi adó program adatbázisának könyvtára:"));
    for (const QString &t : IktPSAlszamtargyak)
        cbAlszamtargyvalaszt->addItem(t);
    ActionList1->addActions({actIktatasUrit});
    // Hidden from the start; eventFilter shows it.
    btnIktatasUrit->setVisible(false);
    for (QCheckBox *a3 : {cbiktatoA3nyomtatas, cbEloadoiIvA3nyomtatas})
        a3->installEventFilter(this);

    connect(btnIktatasUrit, &QPushButton::clicked, actIktatasUrit, &QAction::trigger);
    connect(actIktatasUrit, &QAction::triggered, this, [this] { actIktatasUritExecute(); });
    // The clicked signal comes from the user only, not from setChecked. Loading the settings
    // therefore does not pass through here, and SerializeRegIniFile calls Fuggosegek itself.
    for (QCheckBox *b : {cbEladoiviratmintabol, cbEloadoiIvA3nyomtatas, cbAlapertelemezetteloadoivbellitasa})
        connect(b, &QCheckBox::clicked, this, [this] { Fuggosegek(); });
    // With toggled instead of clicked, ticking these boxes from the settings would also clear
    // their location combos.
    for (QCheckBox *b : {cbUjalszamUgyiratHelye, cbUtolsoElintezveUgyiratHelye})
        connect(b, &QCheckBox::clicked, this, [this, b] { HelyKattintas(b); });
    connect(cbAlszamtargyvalaszt, &QComboBox::activated, this, [this] { AlszamtargyValasztas(); });
    connect(tbCommandTimeout, &QSlider::valueChanged, this, [this](int v) {
        // The track bar moves in steps of ten.
        const int kerek = qBound(10, (v + 5) / 10 * 10, 300);
        // Rounds to the nearest ten within 10 and 300: 104 gives 100, 105 gives 110 and 3 gives
        // 10. Setting the rounded value emits the signal again, and that second call writes the
        // label, so this one returns. A rounded value rounds to itself, which ends the recursion.
        if (kerek != v) {
            tbCommandTimeout->setValue(kerek);
            return;
        }
        lbCommandTimeout->setText(iktPSMp(v));
    });
    connect(btnEloadoiv, &QToolButton::clicked, this, [this] { EloadoivValasztas(); });
    connect(btnRevexaDBFpath, &QToolButton::clicked, this,
            [this] { konyvtarValasztas(edRevexaDBFpath, lbRevexaDBFpath->text()); });
    connect(btnIratmintaPath, &QToolButton::clicked, this,
            [this] { konyvtarValasztas(edIratmintaPath, QStringLiteral("Iratminta könyvtár")); });
    connect(btnLevelelkuldesiszin, &QToolButton::clicked, this, [this] { levelSzin(); });
}

void TfrmIktatasPropertySheet::FormCreate(QObject *Sender)
{
    // The locations are listed before the settings are read into the combos.
    helyekBetoltese();
    TfrmPropertySheet::FormCreate(Sender);
    // ShowPage is called for the pages this class adds; the base class has dealt with its own by
    // then.
    for (QWidget *page : {TSIktatasBeallitasai, TSFoszamos, TSSpecialis})
        ShowPage(page);
    resize(449, 520);
    Fuggosegek();
}

// Loads the locations once and gives the same list to the three combos, with the name as text and
// the id as item data. Without DataModule1 the list is empty, and so are the combos.
void TfrmIktatasPropertySheet::helyekBetoltese()
{
    QList<IktatasPropertySheetService::UgyiratHely> helyek;
    TryShowingError([&] {
        if (DataModule1)
            helyek = IktatasPropertySheetService::UgyiratHelyek(DataModule1->adbOmnira());
    });
    for (QComboBox *c : {cbUjalszamUgyiratHelyeKey, cbUjalszamUgyiratRegiHelyeKey, cbUtolsoElintezveUgyiratHelyeKey}) {
        c->clear();
        for (const auto &h : helyek)
            c->addItem(h.megnevezes, h.id);
        // A combo selects its first item when it is filled, so the selection is removed; otherwise
        // a location nobody chose would be shown and saved.
        c->setCurrentIndex(-1);
    }
}

// The base class handles its own settings first. Names and defaults must agree between the two
// branches, since what one writes the other reads back.
void TfrmIktatasPropertySheet::SerializeRegIniFile(SettingsKey &riName, bool bRead)
{
    TfrmPropertySheet::SerializeRegIniFile(riName, bRead);
    const QString &s = ProgramSettingsSection;
    const QString program = MainProgramFolder();
    if (bRead) {
        // The check boxes have to be set before the location combos further down, which depend on
        // two of them.
        for (const Kapcsolo &k : Kapcsolok())
            (this->*k.doboz)->setChecked(riName.readBool(s, QString::fromLatin1(k.ertek), k.alap));
        // Holds the custom colours of the colour dialog as text, sixteen whites when nothing is
        // saved. The chosen colour itself is a separate setting, read next.
        Levelelkuldesiszin = riName.readString(s, QStringLiteral("Levelelkuldesiszin"),
                                               CustomColorsText(QList<QColor>(16, QColor(Qt::white))));
        SetBoxColor(ebLevelelkuldesiszin,
                    colorFromTColor(riName.readInteger(s, QStringLiteral("Levelelkuldesiszingrid"), IktPSFeher)));
        edRevexaDBFpath->setText(
            riName.readString(s, QStringLiteral("RevexaDBFpath"), QDir(program).filePath(QStringLiteral("Backup"))));
        edIratmintaPath->setText(
            riName.readString(s, QStringLiteral("IratmintaPath"), QDir(program).filePath(QStringLiteral("Iratminta"))));
        Eloadoiv = riName.readInteger(s, QStringLiteral("Alapertelemezetteloadoiv"), 0);
        // Only the number is stored; the name shown is looked up each time, so a renamed template
        // appears under its new name.
        eloadoivNev();
        const int valasztas = riName.readInteger(s, QStringLiteral("Alszamtargyvalaszt"), 1);
        // A number outside the three choices, such as 7 or -1, falls back to 1, "Tárgy".
        cbAlszamtargyvalaszt->setCurrentIndex(valasztas >= 0 && valasztas <= IktPSEgyeb ? valasztas : 1);
        edAlszamtargy->setText(riName.readString(s, QStringLiteral("Alszamtargy"), IktPSAlszamtargyak[1]));
        // Must run after the text is read. It shows or hides the edit and, for the two fixed
        // choices, replaces the saved text with the fixed one. It is called directly because
        // setCurrentIndex does not emit activated.
        AlszamtargyValasztas();
        // A saved key counts only when its check box is ticked; with the box off the combo stays
        // empty even if a key is stored.
        iktPSHelyBeallitas(cbUjalszamUgyiratHelyeKey, cbUjalszamUgyiratHelye->isChecked(),
                           riName.readInteger(s, QStringLiteral("UjalszamUgyiratHelyeKey"), 0));
        iktPSHelyBeallitas(cbUjalszamUgyiratRegiHelyeKey, cbUjalszamUgyiratHelye->isChecked(),
                           riName.readInteger(s, QStringLiteral("UjalszamUgyiratRegiHelyeKey"), 0));
        iktPSHelyBeallitas(cbUtolsoElintezveUgyiratHelyeKey, cbUtolsoElintezveUgyiratHelye->isChecked(),
                           riName.readInteger(s, QStringLiteral("UtolsoElintezveUgyiratHelyeKey"), 0));
        const int timeout = riName.readInteger(s, QStringLiteral("quMaster"), 100);
        tbCommandTimeout->setValue(timeout);
        // The slider emits nothing when the value stays the same, so the label is set here too. It
        // is taken from the slider, which may have limited or rounded the number that was read.
        lbCommandTimeout->setText(iktPSMp(tbCommandTimeout->value()));
    } else {
        for (const Kapcsolo &k : Kapcsolok())
            riName.writeBool(s, QString::fromLatin1(k.ertek), (this->*k.doboz)->isChecked());
        riName.writeString(s, QStringLiteral("Levelelkuldesiszin"), Levelelkuldesiszin);
        riName.writeInteger(s, QStringLiteral("Levelelkuldesiszingrid"), colorToTColor(BoxColor(ebLevelelkuldesiszin)));
        riName.writeString(s, QStringLiteral("RevexaDBFpath"), edRevexaDBFpath->text());
        riName.writeString(s, QStringLiteral("IratmintaPath"), edIratmintaPath->text());
        riName.writeInteger(s, QStringLiteral("Alapertelemezetteloadoiv"), Eloadoiv);
        riName.writeInteger(s, QStringLiteral("Alszamtargyvalaszt"), cbAlszamtargyvalaszt->currentIndex());
        riName.writeString(s, QStringLiteral("Alszamtargy"), edAlszamtargy->text());
        // An empty combo is saved as 0, which reads back as no choice.
        riName.writeInteger(s, QStringLiteral("UjalszamUgyiratHelyeKey"), iktPSHelyKulcs(cbUjalszamUgyiratHelyeKey));
        riName.writeInteger(s, QStringLiteral("UjalszamUgyiratRegiHelyeKey"),
                            iktPSHelyKulcs(cbUjalszamUgyiratRegiHelyeKey));
        riName.writeInteger(s, QStringLiteral("UtolsoElintezveUgyiratHelyeKey"),
                            iktPSHelyKulcs(cbUtolsoElintezveUgyiratHelyeKey));
        riName.writeInteger(s, QStringLiteral("quMaster"), tbCommandTimeout->value());
        // The same value is saved under two names; the read branch above uses quMaster.
        riName.writeInteger(s, QStringLiteral("COMMANDTIMEOUT"), tbCommandTimeout->value());
        // Derived from the check box at every save: 0 when ticked, 6 when not. Reading does not
        // use it, as the box is restored from Javitasvisible.
        riName.writeInteger(s, QStringLiteral("Javitasvisible_number"), cbJavitasvisible->isChecked() ? 0 : 6);
    }
    Fuggosegek();
}

// Sets only enabled states and never a tick. With both cbEladoiviratmintabol and
// cbEloadoiIvA3nyomtatas ticked, the A3 box and its explanation box are disabled, but the A3 tick
// is kept and still saved, and it counts again once the first box is cleared.
void TfrmIktatasPropertySheet::Fuggosegek()
{
    const bool iratmintabol = cbEladoiviratmintabol->isChecked();
    const bool a3 = cbEloadoiIvA3nyomtatas->isChecked();
    cbA3nyomtatasMagyarazattal->setEnabled(a3 && !iratmintabol);
    cbEloadoiIvA3nyomtatas->setEnabled(!iratmintabol);
    cbAlapertelemezetteloadoivbellitasa->setEnabled(iratmintabol);
    // The default template and its print preview box need both ticks: the sheet is made from a
    // template, and a default one is wanted.
    const bool alapIv = iratmintabol && cbAlapertelemezetteloadoivbellitasa->isChecked();
    for (QWidget *w : {static_cast<QWidget *>(edEloadoiv), static_cast<QWidget *>(btnEloadoiv),
                       static_cast<QWidget *>(cbAlapertelemezetteloadoivnyomtatasikep)})
        w->setEnabled(alapIv);
    const bool uj = cbUjalszamUgyiratHelye->isChecked();
    for (QWidget *w :
         {static_cast<QWidget *>(cbUjalszamUgyiratHelyeKey), static_cast<QWidget *>(cbUjalszamUgyiratRegiHelyeKey),
          static_cast<QWidget *>(lbUjalszamUgyiratRegiHelye)})
        w->setEnabled(uj);
    cbUtolsoElintezveUgyiratHelyeKey->setEnabled(cbUtolsoElintezveUgyiratHelye->isChecked());
}

// Clears the locations on ticking as well as on unticking, so a newly ticked box starts without a
// choice and an unticked one leaves no key to save. Any box other than cbUjalszamUgyiratHelye is
// taken as the second one.
void TfrmIktatasPropertySheet::HelyKattintas(QCheckBox *doboz)
{
    if (doboz == cbUjalszamUgyiratHelye) {
        cbUjalszamUgyiratHelyeKey->setCurrentIndex(-1);
        cbUjalszamUgyiratRegiHelyeKey->setCurrentIndex(-1);
    } else {
        cbUtolsoElintezveUgyiratHelyeKey->setCurrentIndex(-1);
    }
    Fuggosegek();
}

void TfrmIktatasPropertySheet::AlszamtargyValasztas()
{
    const int valasztas = cbAlszamtargyvalaszt->currentIndex();
    const bool egyeb = valasztas == IktPSEgyeb;
    edAlszamtargy->setVisible(egyeb);
    // The fixed subject is written even though the edit is hidden, because saving reads the text
    // from the edit. On changing to "Egyéb" the previous text stays as a starting point. The test
    // for -1 guards the array when nothing is selected.
    if (!egyeb && valasztas >= 0)
        edAlszamtargy->setText(IktPSAlszamtargyak[valasztas]);
}

void TfrmIktatasPropertySheet::eloadoivNev()
{
    QString nev;
    TryShowingError([&] {
        // 0 stands for no template, so the lookup is skipped and the name is emptied.
        if (DataModule1 && Eloadoiv > 0)
            nev = IktatasPropertySheetService::IratmintaNev(DataModule1->adbOmnira(), Eloadoiv);
    });
    edEloadoiv->setText(nev);
}

void TfrmIktatasPropertySheet::EloadoivValasztas()
{
    // The dialog opens on the current template, or on 1 when none is set. The same variable brings
    // back the choice, and Eloadoiv changes only after OK with a value that is not null.
    QVariant iratminta = Eloadoiv > 0 ? Eloadoiv : 1;
    if (ShowSelectIratmintaDlg(this, m_nUser, 0, 3, iratminta) != IDOK || iratminta.isNull())
        return;
    Eloadoiv = iratminta.toInt();
    eloadoivNev();
}

void TfrmIktatasPropertySheet::konyvtarValasztas(QLineEdit *edit, const QString &cim)
{
    const QString mappa = QFileDialog::getExistingDirectory(this, cim, edit->text());
    // Qt returns an empty text when the dialog is cancelled, and the old path is then kept. A
    // chosen folder is shown with the separators of the system.
    if (!mappa.isEmpty())
        edit->setText(QDir::toNativeSeparators(mappa));
}

// Passes the box's current colour and the custom colours to the dialog; the box is repainted only
// when the dialog reports a choice.
void TfrmIktatasPropertySheet::levelSzin()
{
    QColor szin;
    if (ExecuteColorDialog(QStringLiteral("ColorDialog4"), BoxColor(ebLevelelkuldesiszin), Levelelkuldesiszin, szin))
        SetBoxColor(ebLevelelkuldesiszin, szin);
}

// F9 on either of the two watched check boxes shows the delete button, if the user has the right
// UritesJog. The key is consumed there even without the right, so nothing else reacts to it; other
// events go on to the base class.
bool TfrmIktatasPropertySheet::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_F9
        && (watched == cbiktatoA3nyomtatas || watched == cbEloadoiIvA3nyomtatas)) {
        if (DataModule1 && DataModule1->IsActiveFunction(m_nUser, UritesJog))
            btnIktatasUrit->setVisible(true);
        return true;
    }
    return TfrmPropertySheet::eventFilter(watched, event);
}

void TfrmIktatasPropertySheet::actIktatasUritExecute()
{
    // The right is checked again here, because the action can be triggered without going through
    // the key handling that shows the button.
    if (!DataModule1 || !DataModule1->IsActiveFunction(m_nUser, UritesJog))
        return;
    if (ShowConfirmationMessage(IktPSTorlesKerdes) != IDYES)
        return;
    // The dialog starts from the current registration date, but only the year of the result
    // counts: with 17 May 2023 all of 2023 is deleted.
    QDate datum = tavrinContext().GetIktatasDatuma();
    if (ShowIktatasDatumaDlg(this, m_nUser, datum) != IDOK)
        return;
    // The same question is asked again now that the year is known, and the last dialog names that
    // year. Any answer other than the accepting one leaves before anything is deleted.
    if (ShowConfirmationMessage(IktPSTorlesKerdes) != IDYES)
        return;
    if (ShowIgenKerdesDlg(this, QStringLiteral("Iktató adatbázis ürítése: %1").arg(datum.year())) != IDOK)
        return;
    // 0 means success and ends silently; another code is turned into its message by TorlesHiba.
    const int kod = IktatasPropertySheetService::EvAdatainakTorlese(DataModule1->adbOmnira(), datum.year());
    if (kod != 0)
        ShowErrorMessage(IktatasPropertySheetService::TorlesHiba(kod));
}

int ShowIktatasPropertySheet(QWidget *owner, int mask, int nUser)
{
    // The holder is a local variable, so the sheet lives until the modal loop has returned its
    // result.
    FormPtr<TfrmIktatasPropertySheet> sheet(CreateForm<TfrmIktatasPropertySheet>(owner, mask, nUser));
    return sheet->ShowModal();
}
