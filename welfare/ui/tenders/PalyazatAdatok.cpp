/*
 * Edits one housing grant application on tabs, checks it against the grant's conditions and writes
 * it together with its loans, real estate and building works. FormCreate loads the record, the
 * works text, the saved child rows and the household, while the two grid frames are filled only
 * when their tab is first opened. On saving, aMentExecute takes the child rows from a frame if it
 * was loaded, otherwise from the rows read at the start. Lookup lists, deadlines and the
 * percentage belong to the owning list form, and FormDestroy hands the edited settings back to it.
 */
#include "welfare/ui/tenders/PalyazatAdatok.h"

#include "common/model/base/DataModule.h"
#include "common/ui/base/Wait.h"
#include "common/ui/addresses/Telepules.h"
#include "common/ui/addresses/Utca.h"
#include "common/ui/households/Haztartas.h"
#include "common/model/lib/CommFunc.h"
#include "common/ui/lists/ListRoutines.h"
#include "common/ui/clients/Ugyfel.h"
#include "welfare/ui/tenders/FramePalyazatJovNyil.h"
#include "welfare/ui/tenders/FramePalyazatKolcsonok.h"
#include "welfare/ui/tenders/Palyazatok.h"
#include "platform/ui/DBControls.h"
#include "ui_PalyazatAdatok.h"

#include <QAction>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <stdexcept>

namespace {

// Closes the wait window on every way out.
struct PalyazatVarakozas {
    PalyazatVarakozas(QObject *owner, const QString &text) { ShowWaitFrm(owner, text); }
    ~PalyazatVarakozas() { StopWaiting(); }
};

// Casts the owner to the applications list and throws for a null owner or one of another class, so
// Lista is never null in the form.
TFrmPalyazatok *palyazatLista(QObject *owner)
{
    auto *lista = qobject_cast<TFrmPalyazatok *>(owner);
    if (!lista)
        throw std::runtime_error("A hívónak csak TFrmPalyazatok tipus megengedett!");
    return lista;
}

// Keeps an empty amount apart from a zero one: a missing or null field gives no value, a stored 0
// gives 0. The income calculation receives this difference.
std::optional<Currency> palyazatPenzMezo(const Field *f)
{
    if (!f || f->isNull())
        return std::nullopt;
    return f->asCurrency();
}

// Builds the labelled lines of one spouse in a fixed order. An invalid birth date leaves its label
// with nothing after it.
QStringList palyazatSzemelySorok(const PalyazatService::Szemely &p)
{
    return {QStringLiteral("név: ") + p.nev,
            QStringLiteral("születési hely: ") + p.szulHely,
            QStringLiteral("születési idő: ")
                + (p.szulIdo.isValid() ? p.szulIdo.toString(QStringLiteral("yyyy.MM.dd")) : QString()),
            QStringLiteral("anyja neve: ") + p.anyjaNeve,
            QStringLiteral("munkahelye: ") + p.munkahely,
            QStringLiteral("foglalkozása: ") + p.foglalkozas,
            QStringLiteral("munkahelyélnek címe: ") + p.munkahelyCim,
            QStringLiteral("állandó lakcíme: ") + p.allandoLakcim,
            QStringLiteral("tartózkodási helye: ") + p.tartozkodasiHely};
}

} // namespace

// Declares the record's fields, binds the controls and connects the buttons. Lista is set in the
// initializer list because the lookups below bind straight to its datasets.
TFRMPalyazatAdatok::TFRMPalyazatAdatok(QObject *Owner, int UserID, const QVariant &ID, int Method)
    : TFrmBaseDataRow(Owner, UserID, QStringLiteral("EllPalyazatok"), QStringLiteral("ID"), ID, Method),
      Lista(palyazatLista(Owner))
{
    setObjectName(QStringLiteral("FRMPalyazatAdatok"));
    setWindowTitle(QStringLiteral("Pályázat adatai"));
    // Each column selected here is declared again by name in the add calls below; a new column has
    // to go in both places.
    quMaster->setSql(QStringLiteral(
        "SELECT ID, UgyfelID, Datum, ElbiralasModja, Iktatoszam, EllFormaID, DontesDatum, LakTelepulesID, LakUtcaID,"
        " LakHazSzam, LakHelyrajziSzam, LakSzobaSzam, LakFullm2, LakLakcelUm2, LakKomfor, Epitk, EpitkKolts,"
        " EpitkKesz, LakVasarla, LakVasarlaAR, SajatEro, EgyebEro, EgyebEroFajtak, JovNyil1, JovNyil2, EgyHaviJov1,"
        " EgyHaviJov2, EgyFoJov, LakhelyTol1, LakhelyTol2, ElutOkaID, MellekletCsatolva FROM EllPalyazatok"));
    // Returns the new field by reference, so that required flags and formats can be chained to the
    // call.
    const auto add = [this](const char *name, FieldKind kind, const char *label, int size = 0) -> Field & {
        return quMaster->addField(QString::fromLatin1(name), kind, size).setDisplayLabel(QString::fromUtf8(label));
    };
    const QString penz = QStringLiteral("### ### ##0");
    add("ID", FieldKind::Integer, "ID").setAutoIncrement(true);
    add("UgyfelID", FieldKind::Integer, "Pályázat benyújtó").setRequired(true);
    add("Datum", FieldKind::DateTime, "Benyújtás időpontja").setRequired(true);
    add("ElbiralasModja", FieldKind::String, "Elbírálás módja", 1).setRequired(true);
    add("Iktatoszam", FieldKind::String, "Iktatószám", 30);
    add("EllFormaID", FieldKind::Integer, "EllFormaID");
    add("DontesDatum", FieldKind::DateTime, "Jogerőre emelkedett");
    add("LakTelepulesID", FieldKind::Integer, "Település");
    add("LakUtcaID", FieldKind::Integer, "Közterület");
    add("LakHazSzam", FieldKind::Integer, "Házszám");
    add("LakHelyrajziSzam", FieldKind::String, "Helyrajzi szám", 30);
    add("LakSzobaSzam", FieldKind::Float, "A lakás szobaszáma");
    add("LakFullm2", FieldKind::Float, "A lakás alapterülete");
    add("LakLakcelUm2", FieldKind::Float, "Lakáscélú alapterület");
    add("LakKomfor", FieldKind::Integer, "Komfortfokozat");
    add("Epitk", FieldKind::Boolean, "Építkezés");
    add("EpitkKolts", FieldKind::Currency, "A lakás építési költsége").setDisplayFormat(penz);
    add("EpitkKesz", FieldKind::Integer, "Készenléti foka");
    add("LakVasarla", FieldKind::Boolean, "Lakás vásárlás");
    add("LakVasarlaAR", FieldKind::Currency, "A lakás vételára").setDisplayFormat(penz);
    add("SajatEro", FieldKind::Currency, "Saját erő").setDisplayFormat(penz);
    add("EgyebEro", FieldKind::Currency, "Egyéb források").setDisplayFormat(penz);
    add("EgyebEroFajtak", FieldKind::String, "Egyéb források felsorolása", 120);
    for (const char *f : {"JovNyil1", "JovNyil2"})
        add(f, FieldKind::Currency, "12 havi Összeg(Ft)")
            .setDisplayFormat(penz)
            .setEditFormat(QStringLiteral("########0"));
    for (const char *f : {"EgyHaviJov1", "EgyHaviJov2"})
        add(f, FieldKind::Currency, "Havi nettó jövedelem(Ft)")
            .setDisplayFormat(penz)
            .setEditFormat(QStringLiteral("########0"));
    add("EgyFoJov", FieldKind::Currency, "Egy főre jutó havi nettó jövedelem")
        .setDisplayFormat(penz)
        .setEditFormat(QStringLiteral("########0"));
    add("LakhelyTol1", FieldKind::DateTime, "A férj lakóhelye vagy munkahelye a településen");
    add("LakhelyTol2", FieldKind::DateTime, "A feleség lakóhelye vagy munkahelye a településen");
    add("ElutOkaID", FieldKind::Integer, "Elutasítás oka");
    add("MellekletCsatolva", FieldKind::Boolean, "Mellékletek csatolva");
    // Writes go to EllPalyazatok with ID as the key.
    quMaster->setUpdateTable(QStringLiteral("EllPalyazatok"), {QStringLiteral("ID")});

    auto *box = new QVBoxLayout(PanelMain);
    box->setContentsMargins(0, 0, 0, 0);
    PageControlPalyazat = new QTabWidget(PanelMain);
    box->addWidget(PageControlPalyazat);
    Ui::TFRMPalyazatAdatok::setupUi(PageControlPalyazat);

    // Binds a combo box to a list owned by Lista: key is stored in the named field of the record,
    // shown is what the user sees. The lists are shared with the applications list, so a refresh
    // made here is seen there too.
    const auto lookup = [this](DBLookupComboBox *b, Dataset *list, const char *key, const char *shown,
                               const char *field) {
        b->bindLookup(new DataSource(list, this), QString::fromLatin1(key), QString::fromLatin1(shown), dsMaster,
                      QString::fromLatin1(field));
    };
    lookup(luUgyfel, Lista->qUgyfel, "UgyfelID", "UgyfelNev", "UgyfelID");
    lookup(luElbiralas, Lista->qElbiralas, "ID", "NEV", "ElbiralasModja");
    lookup(luElutOka, Lista->qElutOka, "ID", "NEV", "ElutOkaID");
    lookup(luLakTelepules, Lista->qTelepules, "TelepulesID", "TelepulesNev", "LakTelepulesID");
    lookup(luLakUtca, Lista->qUtca, "UtcaID", "UtcaNev", "LakUtcaID");
    lookup(luLakKomfor, Lista->qKomfort, "ID", "MEGNEVEZES", "LakKomfor");
    const QList<QPair<QWidget *, const char *>> bound{
        {dtDatum, "Datum"},
        {dtDontesDatum, "DontesDatum"},
        {dtLakhelyTol1, "LakhelyTol1"},
        {dtLakhelyTol2, "LakhelyTol2"},
        {cbMelleklet, "MellekletCsatolva"},
        {edIktatoszam, "Iktatoszam"},
        {edLakHazSzam, "LakHazSzam"},
        {edLakHelyrajziSzam, "LakHelyrajziSzam"},
        {edLakSzobaSzam, "LakSzobaSzam"},
        {edLakFullm2, "LakFullm2"},
        {edLakLakcelUm2, "LakLakcelUm2"},
        {cbEpitk, "Epitk"},
        {edEpitkKolts, "EpitkKolts"},
        {edEpitkKesz, "EpitkKesz"},
        {cbLakVasarla, "LakVasarla"},
        {edLakVasarlaAR, "LakVasarlaAR"},
        {edSajatEro, "SajatEro"},
        {edEgyebEro, "EgyebEro"},
        {edEgyebEroFajtak, "EgyebEroFajtak"},
        {edEgyHaviJov1, "EgyHaviJov1"},
        {edEgyHaviJov2, "EgyHaviJov2"},
        {edJovNyil1, "JovNyil1"},
        {edJovNyil2, "JovNyil2"},
        {edEgyFoJov, "EgyFoJov"},
    };
    // The control's class decides how it is bound. A control that is none of the three classes is
    // passed over without a message, so a new kind of control needs its own branch.
    for (const auto &[w, field] : bound) {
        if (auto *e = qobject_cast<DBEdit *>(w)) {
            e->setDataSource(dsMaster);
            e->setDataField(QString::fromLatin1(field));
        } else if (auto *p = qobject_cast<DBDateTimePicker *>(w)) {
            p->setDataSource(dsMaster);
            p->setDataField(QString::fromLatin1(field));
        } else if (auto *c = qobject_cast<DBCheckBox *>(w)) {
            c->setDataSource(dsMaster);
            c->setDataField(QString::fromLatin1(field));
        }
    }

    addAction(aEllenorzesKi);
    setContextMenuPolicy(Qt::ActionsContextMenu);

    connect(btnUgyfel, &QToolButton::clicked, this, [this] { UgyfelExecute(); });
    connect(btnLakTelepules, &QToolButton::clicked, this, [this] { LakTelepulesExecute(); });
    connect(btnLakUtca, &QToolButton::clicked, this, [this] { LakUtcaExecute(); });
    // Connected after setupUi, so adding the pages there does not run PageChange.
    connect(PageControlPalyazat, &QTabWidget::currentChanged, this, [this](int index) { PageChange(index); });
    connect(btnHaztartas, &QPushButton::clicked, this, [this] { HaztartasExecute(); });
    connect(btnSzamolas, &QPushButton::clicked, this, [this] { SzamolasExecute(); });
    connect(edSzazalek, &QLineEdit::textChanged, this, [this] { HatarSzamol(); });
    // A null field counts as a change of the whole record. Otherwise only the three fields that
    // ElbiralasMegjelenit reads cause a redraw.
    connect(dsMaster, &DataSource::dataChanged, this, [this](Field *field) {
        if (!field || field->fieldName() == QLatin1String("ElbiralasModja")
            || field->fieldName() == QLatin1String("Epitk") || field->fieldName() == QLatin1String("LakVasarla"))
            ElbiralasMegjelenit();
    });
}

// Gives 0 when the record is closed or has no applicant yet; callers treat 0 as no applicant.
int TFRMPalyazatAdatok::palyazatUgyfel() const
{
    const Field *f = quMaster->isActive() ? quMaster->findField(QStringLiteral("UgyfelID")) : nullptr;
    return f && !f->isNull() ? f->asInteger() : 0;
}

// Gives 0 for a record without an ID, which frameBetolt takes as having no saved rows.
int TFRMPalyazatAdatok::palyazatID() const
{
    const Field *f = quMaster->isActive() ? quMaster->findField(QStringLiteral("ID")) : nullptr;
    return f && !f->isNull() ? f->asInteger() : 0;
}

QString TFRMPalyazatAdatok::ferjNev() const
{
    return HaztartasAdat.ferj ? HaztartasAdat.ferj->nev : QString();
}

QString TFRMPalyazatAdatok::felesegNev() const
{
    return HaztartasAdat.feleseg ? HaztartasAdat.feleseg->nev : QString();
}

// Fills the page's frame if needed, then moves the focus to the page's first control.
void TFRMPalyazatAdatok::PageChange(int index)
{
    QWidget *page = PageControlPalyazat->widget(index);
    // The frame has to be prepared before it gets the names, since its Init fills the owner list
    // that SetTulajdonosNevek rebuilds. The names are passed on each visit because the household
    // may have been reloaded in between.
    frameBetolt(page);
    if (page == tsJovedelem)
        FramePalyazatJovNyil1->SetTulajdonosNevek(ferjNev(), felesegNev());
    QWidget *first = nullptr;
    if (page == tsAdatok)
        first = luUgyfel;
    else if (page == tsLakas)
        first = luLakTelepules;
    else if (page == tsPenzugy)
        first = edSajatEro;
    else if (page == tsHaztartas)
        first = lwFerj;
    else if (page == tsJovedelem)
        first = edEgyHaviJov1;
    // A disabled control gets no focus; the focus then stays where it was.
    if (first && first->isEnabled())
        first->setFocus(Qt::OtherFocusReason);
}

// Prepares the loans or the real estate frame when its page is opened and does nothing for other
// pages or a frame already loaded. Reloading a loaded frame would throw away rows typed but not
// yet saved.
void TFRMPalyazatAdatok::frameBetolt(QWidget *page)
{
    // The frames load on their first visit: a saved application's rows, none for a new one.
    const int id = m_Method == 3 ? 0 : palyazatID();
    try {
        if (page == tsPenzugy && !KolcsonokBetoltve) {
            FramePalyazatKolcsonok1->Init(this, m_UserID, quMaster);
            if (id > 0)
                FramePalyazatKolcsonok1->Refresh(id);
            else
                FramePalyazatKolcsonok1->New();
            FramePalyazatKolcsonok1->setEnabledButtonDetail();
            // Set last, so a failed load leaves it false and the next visit tries again. The flag
            // also tells aMentExecute to read the rows from the frame, which must not happen
            // before they are there.
            KolcsonokBetoltve = true;
        } else if (page == tsJovedelem && !JovNyilBetoltve) {
            FramePalyazatJovNyil1->Init(this, m_UserID, QStringLiteral("EllPalyazatVagyonNyil"), quMaster,
                                        Lista->qTelepules, Lista->qUtca);
            if (id > 0)
                FramePalyazatJovNyil1->Refresh(id);
            else
                FramePalyazatJovNyil1->New();
            FramePalyazatJovNyil1->setEnabledButtonDetail();
            JovNyilBetoltve = true;
        }
    } catch (const EAbort &) {
    } catch (const DatasetError &e) {
        ShowErrorMessage(e.message());
    }
}

// Fills the form after the base has prepared the record: settings first, then the defaults of a
// new application or the saved details, and the household at the end because it is looked up by
// the applicant in the record.
void TFRMPalyazatAdatok::FormCreate(QObject *Sender)
{
    TFrmBaseDataRow::FormCreate(Sender);
    dtPAHATIDO->setDate(Lista->Beallitasok.beadasHatarido);
    dtPADHATIDO->setDate(Lista->Beallitasok.elbiralasHatarido);
    edSzazalek->setText(QString::number(Lista->Beallitasok.szazalek));
    // setText signals a change only if the text differs, so the limit is computed here in any
    // case.
    HatarSzamol();
    TryShowingError([&] {
        // Method 3 is a new application: it starts with today's date at midnight and "E" as the
        // way of decision.
        if (m_Method == 3) {
            quMaster->fieldByName(QStringLiteral("Datum"))->setAsDateTime(QDateTime(QDate::currentDate(), QTime(0, 0)));
            quMaster->fieldByName(QStringLiteral("ElbiralasModja"))->setValue(QStringLiteral("E"));
        } else if (quMaster->isActive() && !quMaster->isEmpty()) {
            const int id = quMaster->fieldByName(QStringLiteral("ID"))->asInteger();
            const QSqlDatabase db = quMaster->database();
            meEpitesiMunkak->setPlainText(PalyazatService::EpitesiMunkak(db, id));
            // Both row sets are read at the start even though the frames load later. If a tab is
            // never opened, the save writes these rows back; without them it would write an empty
            // list.
            VagyonSorok = PalyazatService::VagyonSorok(db, id);
            KolcsonSorok = PalyazatService::KolcsonSorok(db, id);
        }
        HaztartasBetolt();
    });
    // Run once more at the end so that visibility and the required decision date match the values
    // just loaded.
    ElbiralasMegjelenit();
}

void TFRMPalyazatAdatok::FormDestroy(QObject *Sender)
{
    // The deadlines and the percentage go back to the list, which writes the changed ones.
    Lista->Beallitasok.beadasHatarido = dtPAHATIDO->date();
    Lista->Beallitasok.elbiralasHatarido = dtPADHATIDO->date();
    // A percentage that is not a whole number is not handed back, and the list keeps the one it
    // had.
    bool ok = false;
    const int szazalek = edSzazalek->text().trimmed().toInt(&ok);
    if (ok)
        Lista->Beallitasok.szazalek = szazalek;
    TFrmBaseDataRow::FormDestroy(Sender);
}

// Recomputes the income limit from the percentage typed and the list's NyugdijMinimum. It runs on
// each change of the text, so half-typed input is normal here.
void TFRMPalyazatAdatok::HatarSzamol()
{
    bool ok = false;
    const int szazalek = edSzazalek->text().trimmed().toInt(&ok);
    // With text such as "" or "12a" the last limit computed stays in force. Spaces around a number
    // do not matter: " 150 " is read as 150.
    if (ok)
        SzamoltHatar = PalyazatService::SzamoltHatar(szazalek, Lista->NyugdijMinimum);
    // Only the label is cut to a whole amount; SzamoltHatar keeps its full value for the checks.
    // Before any limit exists the label is empty.
    lbHatar->setText(SzamoltHatar ? QString::number(SzamoltHatar->truncated()) : QString());
}

// Matches the controls to the way of decision and the two purpose flags. It runs on data changes,
// after loading and when a check rejects the application.
void TFRMPalyazatAdatok::ElbiralasMegjelenit()
{
    // The calls can come before a record is there, and the fields below need one.
    if (!quMaster->isActive() || quMaster->isEmpty())
        return;
    const QString e = quMaster->fieldByName(QStringLiteral("ElbiralasModja"))->asString();
    // With "E" the decision date is shown and required; with "N" the rejection reason appears as
    // well; with any other value both are hidden.
    const bool dontes = e == QLatin1String("E") || e == QLatin1String("N");
    lDontesDatum->setVisible(dontes);
    dtDontesDatum->setVisible(dontes);
    // The requirement has to follow the visibility, otherwise a save could ask for a date the user
    // cannot see.
    quMaster->fieldByName(QStringLiteral("DontesDatum"))->setRequired(dontes);
    lElutOka->setVisible(e == QLatin1String("N"));
    luElutOka->setVisible(e == QLatin1String("N"));
    const bool epit = quMaster->fieldByName(QStringLiteral("Epitk"))->asBoolean();
    // Building cost and readiness can be edited only while Epitk is set. Values already typed are
    // kept when it is cleared.
    for (QWidget *w : {static_cast<QWidget *>(edEpitkKolts), static_cast<QWidget *>(edEpitkKesz),
                       static_cast<QWidget *>(lEpitkKolts), static_cast<QWidget *>(lEpitkKesz)})
        w->setEnabled(epit);
    const bool vasar = quMaster->fieldByName(QStringLiteral("LakVasarla"))->asBoolean();
    edLakVasarlaAR->setEnabled(vasar);
    lLakVasarlaAR->setEnabled(vasar);
}

// Reads the applicant's household again and rebuilds everything shown from it. HaztartasAdat,
// FerjID and FelesegID set here also feed the income calculation, the owner names and the checks
// on saving.
void TFRMPalyazatAdatok::HaztartasBetolt()
{
    HaztartasAdat = PalyazatService::HaztartasAdatok(quMaster->database(), palyazatUgyfel());
    // 0 stands for a spouse the household does not have.
    FerjID = HaztartasAdat.ferj ? HaztartasAdat.ferj->ugyfelID : 0;
    FelesegID = HaztartasAdat.feleseg ? HaztartasAdat.feleseg->ugyfelID : 0;
    // The lists are emptied first, so a second load replaces the lines instead of adding to them.
    lwFerj->clear();
    lwFeleseg->clear();
    lwGyermekek->clear();
    lwEgyebek->clear();
    if (HaztartasAdat.ferj)
        lwFerj->addItems(palyazatSzemelySorok(*HaztartasAdat.ferj));
    if (HaztartasAdat.feleseg)
        lwFeleseg->addItems(palyazatSzemelySorok(*HaztartasAdat.feleseg));
    for (const auto &p : HaztartasAdat.gyermekek)
        lwGyermekek->addItem(p.nev + QStringLiteral(", ") + p.szulHely + QStringLiteral(", ")
                             + p.szulIdo.toString(QStringLiteral("yyyy.MM.dd")) + QStringLiteral(", ") + p.anyjaNeve);
    for (const auto &p : HaztartasAdat.egyebek)
        lwEgyebek->addItem(p.nev);
    const QString ferj = HaztartasAdat.ferj ? HaztartasAdat.ferj->nev : QString();
    const QString feleseg = HaztartasAdat.feleseg ? HaztartasAdat.feleseg->nev : QString();
    lbFerjNev->setText(ferj);
    lbFerjNev->setVisible(!ferj.isEmpty());
    lbFelesegNev->setText(feleseg);
    lbFelesegNev->setVisible(!feleseg.isEmpty());
}

// Picks the applicant. The picker starts on the current value and hands the choice back in the
// same variable; on cancel the record is left untouched.
void TFRMPalyazatAdatok::UgyfelExecute()
{
    QVariant value = quMaster->fieldByName(QStringLiteral("UgyfelID"))->value();
    if (ShowUgyfelDlg(this, m_UserID, QStringLiteral("UgyfelID"), value, 0, 0, true) != IDOK)
        return;
    // Reloaded before the value is set, so that a client added in the picker is already in the
    // list and can be shown by name.
    Lista->qUgyfel->refresh();
    luUgyfel->refreshList();
    // The field can be set only while the record is being edited, so a record still being browsed
    // is switched first.
    if (!quMaster->isEditing())
        quMaster->edit();
    quMaster->fieldByName(QStringLiteral("UgyfelID"))->setValue(value);
}

// Works as UgyfelExecute does, for the settlement of the dwelling.
void TFRMPalyazatAdatok::LakTelepulesExecute()
{
    QVariant value = quMaster->fieldByName(QStringLiteral("LakTelepulesID"))->value();
    if (ShowTelepulesDlg(this, m_UserID, QStringLiteral("TelepulesID"), value) != IDOK)
        return;
    Lista->qTelepules->refresh();
    luLakTelepules->refreshList();
    if (!quMaster->isEditing())
        quMaster->edit();
    quMaster->fieldByName(QStringLiteral("LakTelepulesID"))->setValue(value);
}

// The same steps for the street of the dwelling; the street list is shared with the real estate
// frame.
void TFRMPalyazatAdatok::LakUtcaExecute()
{
    QVariant value = quMaster->fieldByName(QStringLiteral("LakUtcaID"))->value();
    if (ShowUtcaDlg(this, m_UserID, QStringLiteral("UtcaID"), value) != IDOK)
        return;
    Lista->qUtca->refresh();
    luLakUtca->refreshList();
    if (!quMaster->isEditing())
        quMaster->edit();
    quMaster->fieldByName(QStringLiteral("LakUtcaID"))->setValue(value);
}

// Opens the applicant's household, first creating one if the user agrees. The household data on
// the form is reloaded afterwards, since its members may have changed in the picker.
void TFRMPalyazatAdatok::HaztartasExecute()
{
    const int ugyfel = palyazatUgyfel();
    if (ugyfel == 0) {
        ShowWarningMessage(QStringLiteral("Nincs kiválasztva ügyfél!"));
        return;
    }
    try {
        const QSqlDatabase db = quMaster->database();
        // 0 means the applicant is in no household yet. Answering no to the question leaves before
        // anything is created or reloaded.
        if (PalyazatService::UgyfelHaztartasa(db, ugyfel) == 0) {
            // The name is read by row index, so the shared list keeps its current row. An
            // applicant missing from the list gives an empty name, and the question is still
            // asked.
            const int row = Lista->qUgyfel->findRow(QStringLiteral("UgyfelID"), ugyfel);
            const QString nev = row >= 0
                ? Lista->qUgyfel->fieldByName(QStringLiteral("UgyfelNev"))->valueAt(row).toString()
                : QString();
            if (ShowConfirmationMessage(nev + QStringLiteral(" még nincs háztartásban.") + QStringLiteral("\r")
                                            + QStringLiteral("Felvegyük új háztartásba?"),
                                        MB_YESNO)
                != IDYES)
                return;
            PalyazatService::UjHaztartas(db, ugyfel, m_UserID);
        }
        // The applicant's household in the household picker, its members only.
        if (const int haztartas = PalyazatService::UgyfelHaztartasa(db, ugyfel); haztartas != 0) {
            // The picker needs a variable to write to, but its choice is not used: the household
            // always comes from the applicant.
            QVariant value = haztartas;
            ShowHaztartasDlg(this, m_UserID, QStringLiteral("HaztartasID"), value, false);
        }
        HaztartasBetolt();
        // A frame not loaded yet needs no update here, as PageChange passes the names when its
        // page is opened.
        if (JovNyilBetoltve)
            FramePalyazatJovNyil1->SetTulajdonosNevek(ferjNev(), felesegNev());
    } catch (const DatasetError &e) {
        ShowErrorMessage(e.message());
    }
}

// Computes the income per head and both yearly incomes from the monthly ones. It runs only on the
// button, so later changes to the monthly amounts do not alter the results by themselves.
void TFRMPalyazatAdatok::SzamolasExecute()
{
    if (!quMaster->isEditing())
        quMaster->edit();
    const auto ferj = palyazatPenzMezo(quMaster->fieldByName(QStringLiteral("EgyHaviJov1")));
    const auto feleseg = palyazatPenzMezo(quMaster->fieldByName(QStringLiteral("EgyHaviJov2")));
    // An empty income is passed on as missing, not as 0. The children counted are those of the
    // household as last loaded.
    quMaster->fieldByName(QStringLiteral("EgyFoJov"))
        ->setAsCurrency(PalyazatService::EgyFoJov(ferj, feleseg, int(HaztartasAdat.gyermekek.size())));
    // Twelve times the monthly income: 150 000 a month gives 1 800 000. An empty monthly income
    // counts as 0 here, so the yearly field gets 0 and does not stay empty.
    quMaster->fieldByName(QStringLiteral("JovNyil1"))->setAsCurrency(ferj.value_or(Currency()) * 12);
    quMaster->fieldByName(QStringLiteral("JovNyil2"))->setAsCurrency(feleseg.value_or(Currency()) * 12);
}

// Saves in a fixed order: the base's own start, unfinished frame rows, the grant's conditions,
// then the write. A failure at any step returns before the write.
void TFRMPalyazatAdatok::aMentExecute()
{
    if (!mentesKezdete())
        return;
    // A row still edited in a frame stops the save.
    if ((KolcsonokBetoltve && !FramePalyazatKolcsonok1->IsPostable(true))
        || (JovNyilBetoltve && !FramePalyazatJovNyil1->IsPostable(true)))
        return;
    // While aEllenorzesKi is checked, the conditions and the earlier benefits are not examined at
    // all.
    if (!aEllenorzesKi->isChecked()) {
        std::optional<PalyazatService::Hiba> hiba;
        // Lives until the end of this block, so the wait window is gone before the write starts.
        PalyazatVarakozas varakozas(this, QStringLiteral("Feltételek vizsgálata..."));
        PalyazatService::Adatok a;
        a.ferjNev = HaztartasAdat.ferj ? HaztartasAdat.ferj->nev : QString();
        a.felesegNev = HaztartasAdat.feleseg ? HaztartasAdat.feleseg->nev : QString();
        a.ferjSzul = HaztartasAdat.ferj ? HaztartasAdat.ferj->szulIdo : QDate();
        a.felesegSzul = HaztartasAdat.feleseg ? HaztartasAdat.feleseg->szulIdo : QDate();
        a.elbiralas = quMaster->fieldByName(QStringLiteral("ElbiralasModja"))->asString();
        a.datum = quMaster->fieldByName(QStringLiteral("Datum"))->asDate();
        // True when the applicant is found in the list's client dataset; no address is read here.
        a.vanLakcim = Lista->qUgyfel->findRow(QStringLiteral("UgyfelID"), palyazatUgyfel()) >= 0;
        a.hatar = SzamoltHatar;
        // An income per head that was never calculated goes into the check as a default amount.
        a.egyFoJov = palyazatPenzMezo(quMaster->fieldByName(QStringLiteral("EgyFoJov"))).value_or(Currency());
        bool ok = false;
        const int szazalek = edSzazalek->text().trimmed().toInt(&ok);
        // If the text is no whole number, the percentage kept by the list is used.
        a.szazalek = ok ? szazalek : Lista->Beallitasok.szazalek;
        a.beadasHatarido = dtPAHATIDO->date();
        a.elbiralasHatarido = dtPADHATIDO->date();
        a.lakhelyTol1 = quMaster->fieldByName(QStringLiteral("LakhelyTol1"))->asDate();
        a.lakhelyTol2 = quMaster->fieldByName(QStringLiteral("LakhelyTol2"))->asDate();
        try {
            // The checks stop at the first fault: the spouses' earlier benefits are queried only
            // if the conditions passed, and the wife's only if the husband's query found nothing.
            hiba = PalyazatService::Ellenorzes(a);
            // A spouse's earlier local benefit, the husband's first.
            const QSqlDatabase db = quMaster->database();
            if (!hiba)
                hiba = PalyazatService::HelyiEllatas(db, FerjID, a.ferjNev, a.elbiralasHatarido);
            if (!hiba)
                hiba = PalyazatService::HelyiEllatas(db, FelesegID, a.felesegNev, a.elbiralasHatarido);
        } catch (const DatasetError &e) {
            // Closed by hand before the message, because the destructor would run only after the
            // user had dismissed it.
            StopWaiting();
            ShowErrorMessage(e.message());
            return;
        }
        if (hiba) {
            StopWaiting();
            // A rejecting fault turns the application to "N" on the form but does not save it; the
            // user sees the result and decides what comes next.
            if (hiba->elutasito) {
                quMaster->fieldByName(QStringLiteral("ElbiralasModja"))->setValue(QStringLiteral("N"));
                // The age reason is filled in only if the list of reasons has that ID, so the
                // field never gets a reason the combo box cannot show.
                if (hiba->korOk && Lista->qElutOka->findRow(QStringLiteral("ID"), PalyazatService::ElutOkaKor) >= 0)
                    quMaster->fieldByName(QStringLiteral("ElutOkaID"))->setValue(PalyazatService::ElutOkaKor);
                ElbiralasMegjelenit();
            }
            ShowWarningMessage(hiba->uzenet);
            if (hiba->lakhelyFokusz) {
                // Changing the page runs PageChange, which sets a focus of its own, so the date
                // gets the focus only after it.
                PageControlPalyazat->setCurrentIndex(0);
                dtLakhelyTol1->setFocus();
            }
            return;
        }
    }
    // A rolled-back write returns the record to editing (a new one as new) with what was typed.
    mentesSzolgaltatassal(
        [this](const std::function<int()> &post) {
            // The header record is posted through the callback inside the service, so that it is
            // written together with its rows. Rows of a tab never opened come from what FormCreate
            // read: three saved loans stay three loans.
            PalyazatService::PalyazatMentese(quMaster->database(), post, meEpitesiMunkak->toPlainText(),
                                             JovNyilBetoltve ? FramePalyazatJovNyil1->Sorok() : VagyonSorok,
                                             KolcsonokBetoltve ? FramePalyazatKolcsonok1->Sorok() : KolcsonSorok);
        },
        [this] { ElbiralasMegjelenit(); });
}
