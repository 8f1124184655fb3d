/*
 * Calculates a household's income per person or per consumption unit in a dialog with two pages,
 * members and summary. FogyTagokTabla handles the members page and writes edits straight into
 * FogyTagokModel. m_eredmeny carries the figures: Init() seeds it, Osszesites() recomputes it from
 * the rows, mutat() displays it, and Nyomtatas() and accept() pass it on. Init() must return true
 * before the dialog is run, and OK stays disabled until Osszesites() has been called.
 * ShowFogyEgysegDlg() performs these steps in order and copies the results out on OK.
 */
#include "welfare/ui/meanstest/FogyEgyseg.h"

#include "common/model/base/DataModule.h"
#include "common/model/base/ProgramIdentity.h"
#include "common/model/base/SessionToken.h"
#include "database/Routines.h"
#include "welfare/model/meanstest/FogyEgysegRoutines.h"
#include "welfare/ui/meanstest/FogyEgysegQR.h"
#include "welfare/ui/meanstest/InputLFTTagOsszeg.h"
#include "welfare/model/base/SzocGyvCommon.h"
#include "platform/core/MessageBox.h"
#include "platform/data/Dataset.h"
#include "platform/settings/SettingsKey.h"
#include "ui_FogyEgyseg.h"

#include <QHeaderView>
#include <QKeyEvent>

namespace {

const QString HibaCim = QStringLiteral("HIBA!");

// Cuts the last three characters, which relies on format() ending in a separator and two decimals:
// 1500,00 becomes 1500. Nothing is rounded, so 99,60 shows as 99.
QString egesz(Currency c)
{
    QString s = c.format();
    return s.left(s.size() - 3);
}

// Like egyuttlakForint() in the co-residents dialog, but narrowed to 32 bits for TLFTCalcOsszegek,
// so the amount must not exceed 2,147,483,647.
qint32 fogyForint(Currency c)
{
    return qint32(kerekitesParosra(c).truncated());
}

} // namespace

// ---------------------------------------------------------------------------

void FogyTagokModel::toggle(int row, int column)
{
    // Click, Space and the button all end here, so this one check enforces the read-only state. It
    // also absorbs row -1, which the view reports when no cell is current.
    if (m_readOnly || row < 0 || row >= m_tagok.size())
        return;
    FogyTag &t = m_tagok[row];
    switch (column) {
    case Kell: t.kell = !t.kell; break;
    case Kiskoru: t.Kiskoru = !t.Kiskoru; break;
    case Fogyatek: t.Fogyatek = !t.Fogyatek; break;
    case EgyedulNevel: t.EgyedulNevel = !t.EgyedulNevel; break;
    // Leaves before tagValtozott(), so a column without a flag causes no change notice.
    default: return;
    }
    tagValtozott(row);
}

int FogyTagokModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : Count;
}

QVariant FogyTagokModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_tagok.size())
        return {};
    const FogyTag &t = m_tagok[index.row()];
    const int c = index.column();
    // The range test needs Kell, Kiskoru, Fogyatek and EgyedulNevel to stay adjacent and in this
    // order in Column. The click handlers of FogyTagokTabla rely on the same range.
    if (role == Qt::CheckStateRole && c >= Kell && c <= EgyedulNevel) {
        const bool on = c == Kell ? t.kell : c == Kiskoru ? t.Kiskoru : c == Fogyatek ? t.Fogyatek : t.EgyedulNevel;
        return on ? Qt::Checked : Qt::Unchecked;
    }
    if (role == Qt::TextAlignmentRole && c >= Jovedelem)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return {};
    switch (c) {
    case Nev: return t.ugyfelnev;
    case Szulido: return t.szulido.toString(QStringLiteral("yyyy.MM.dd"));
    case Taj: return t.taj;
    case Jovedelem: return t.jovedelem.format();
    case MV: return t.JovMunkaviszony.format();
    case TS: return t.JovTarsas.format();
    case TP: return t.JovTappenz.format();
    case NY: return t.JovNyug.format();
    case ONK: return t.JovMugy.format();
    case E: return t.JovEgyeb.format();
    default: return {};
    }
}

QVariant FogyTagokModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Indexed by Column, two titles to a line; the order must follow the enum.
    static const char *const titles[] = {"Ügyfélnév",     "Szülidő",
                                         "TAJ",           "Figyelembevétel",
                                         "Kiskorú",       "Emelt arányszám",
                                         "Egyedül nevel", "Jövedelem összesen",
                                         "MV*",           "TS*",
                                         "TP*",           "NY*",
                                         "ÖNK*",          "E*"};
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < Count)
        return QString::fromUtf8(titles[section]);
    return QAbstractTableModel::headerData(section, orientation, role);
}

// ---------------------------------------------------------------------------

FogyTagokTabla::FogyTagokTabla(QTableView *dbgTagok, FogyTagokModel *model, QLabel *lJelmagyarazat)
    : QObject(dbgTagok),
      m_dbg(dbgTagok),
      m_model(model)
{
    m_dbg->setModel(m_model);
    m_dbg->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_dbg->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Lets eventFilter() see Space before the table does.
    m_dbg->installEventFilter(this);
    lJelmagyarazat->setText(GetJovedelemJelMagyarazat().replace(QLatin1Char('\r'), QLatin1Char('\n')));
    connect(m_dbg, &QTableView::clicked, this, [this](const QModelIndex &i) {
        if (i.column() >= FogyTagokModel::Kell && i.column() <= FogyTagokModel::EgyedulNevel)
            m_model->toggle(i.row(), i.column());
    });
    // The flag columns are excluded, so clicking quickly on a check box does not open the income
    // dialog.
    connect(m_dbg, &QTableView::doubleClicked, this, [this](const QModelIndex &i) {
        if (i.column() < FogyTagokModel::Kell || i.column() > FogyTagokModel::EgyedulNevel)
            JovedelemModositas();
    });
}

void FogyTagokTabla::Figyelembevetel()
{
    // Toggles Kell whichever column is current.
    m_model->toggle(m_dbg->currentIndex().row(), FogyTagokModel::Kell);
}

void FogyTagokTabla::JovedelemModositas()
{
    const int row = m_dbg->currentIndex().row();
    if (m_model->readOnly() || row < 0 || row >= m_model->rowCount())
        return;
    FogyTag &t = m_model->tag(row);
    // The dialog edits this copy, so cancelling leaves the row as it was.
    TLFTCalcOsszegek o;
    o.MV = fogyForint(t.JovMunkaviszony);
    o.TS = fogyForint(t.JovTarsas);
    o.TP = fogyForint(t.JovTappenz);
    o.NY = fogyForint(t.JovNyug);
    o.ONK = fogyForint(t.JovMugy);
    o.E = fogyForint(t.JovEgyeb);
    o.OSSZ = fogyForint(t.jovedelem);
    o.kell = t.kell;
    // The positions 0, 1 and 2 stand for Kiskoru, Fogyatek and EgyedulNevel, and must be the same
    // where the flags are read back below.
    o.AranyModositok[0] = t.Kiskoru;
    o.AranyModositok[1] = t.Fogyatek;
    o.AranyModositok[2] = t.EgyedulNevel;
    const QString cim = t.ugyfelnev + QStringLiteral(", szül.:") + t.szulido.toString(QStringLiteral("yyyy.MM.dd"));
    if (!InputLFTTagOsszeg::ShowModal(cim, o))
        return;
    // Accepting writes back whole amounts, so a fraction is lost even in a field the user did not
    // touch. The total comes from OSSZ and is not added up again here.
    t.JovMunkaviszony = Currency::fromInt(o.MV);
    t.JovTarsas = Currency::fromInt(o.TS);
    t.JovTappenz = Currency::fromInt(o.TP);
    t.JovNyug = Currency::fromInt(o.NY);
    t.JovMugy = Currency::fromInt(o.ONK);
    t.JovEgyeb = Currency::fromInt(o.E);
    t.jovedelem = Currency::fromInt(o.OSSZ);
    t.kell = o.kell;
    t.Kiskoru = o.AranyModositok[0];
    t.Fogyatek = o.AranyModositok[1];
    t.EgyedulNevel = o.AranyModositok[2];
    m_model->tagValtozott(row);
}

// On the first calculation the service fills in a copy of the rows, which then replaces the list,
// and valtozasok is ignored. Otherwise the caller's change rows replace the whole list; if they
// are null or empty, the loaded members stay.
void FogyTagokTabla::KezdoJovedelmek(const FogyEgysegService &s, bool elsoalkalom,
                                     const QList<FogyValtozas> *valtozasok)
{
    if (elsoalkalom) {
        QList<FogyTag> tagok = m_model->tagok();
        s.ElozoJovedelmek(tagok);
        m_model->setTagok(tagok);
    } else if (valtozasok && !valtozasok->isEmpty()) {
        m_model->setTagok(tagokValtozasokbol(*valtozasok));
    }
}

bool FogyTagokTabla::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_dbg && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Space) {
        Figyelembevetel();
        // Marks the key as handled, so the table does not also react to Space.
        return true;
    }
    return QObject::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------

QString readLFTCalc2Txt()
{
    return SettingsKey::program(QStringLiteral("Szociálpolitika"))
        .readString(QStringLiteral("Settings"), QStringLiteral("LFTCalc2Txt"));
}

// Section and value name must match those in readLFTCalc2Txt(), or the setting would not be found
// again.
void writeLFTCalc2Txt(bool on)
{
    SettingsKey::program(QStringLiteral("Szociálpolitika"))
        .writeString(QStringLiteral("Settings"), QStringLiteral("LFTCalc2Txt"),
                     on ? QStringLiteral("1") : QStringLiteral("0"));
}

TfrmFogyEgyseg::TfrmFogyEgyseg(QWidget *AOwner, const FogyEgysegParams &params)
    : QDialog(AOwner),
      ui(std::make_unique<Ui::TfrmFogyEgyseg>()),
      m_p(params)
{
    ui->setupUi(this);
    m_model = new FogyTagokModel(this);
    m_tabla = new FogyTagokTabla(ui->dbgTagok, m_model, ui->lJelmagyarazat);
    // Printing and OK need the figures of the summary, so both wait for Osszesites().
    ui->btnNyomtatas->setVisible(false);
    ui->btnOK->setEnabled(false);
    connect(ui->btnJovedelem, &QPushButton::clicked, this, &TfrmFogyEgyseg::JovedelemModositas);
    connect(ui->btnFigyelembe, &QPushButton::clicked, this, &TfrmFogyEgyseg::Figyelembevetel);
    connect(ui->btnFrissites, &QPushButton::clicked, this, &TfrmFogyEgyseg::Frissites);
    // One button serves both directions; the visible page decides which.
    connect(ui->btnLapValt, &QPushButton::clicked, this, [this] {
        if (ui->pcLapok->currentWidget() == ui->tsTagok)
            Osszesites();
        else
            VisszaTagokhoz();
    });
    connect(ui->btnNyomtatas, &QPushButton::clicked, this, &TfrmFogyEgyseg::Nyomtatas);
    connect(ui->btnOK, &QPushButton::clicked, this, &TfrmFogyEgyseg::accept);
    connect(ui->btnBezaras, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmFogyEgyseg::~TfrmFogyEgyseg() = default;

QLineEdit *TfrmFogyEgyseg::field(const char *name) const
{
    // Finds the edit by its object name; the result is null when there is no such child.
    return findChild<QLineEdit *>(QString::fromLatin1(name));
}

bool TfrmFogyEgyseg::Init()
{
    const QSqlDatabase db = DataModule1->adbOmnira();
    const FogyEgysegService s(db);
    m_arany = s.Arany(m_p.datum);
    m_eredmeny.FogyMod = fogyEgysegMod(m_p.datum, m_p.kerelem);
    // Missing ratios stop the opening only in unit mode; the per-person calculation does without
    // them.
    if (m_eredmeny.FogyMod && !m_arany) {
        ShowErrorMessage(fogyAranyHianyUzenet(m_p.datum));
        return false;
    }
    // Applies to a stored application with a linked grant. The model's own flag is needed besides
    // the disabled buttons, because clicks and Space in the table do not go through them.
    if (m_p.kerelem && m_p.kulcs > 0 && s.KapcsolodoTamogatas(m_p.kulcs)) {
        m_readOnly = true;
        m_model->setReadOnly(true);
        ui->lKapcsolodo->setVisible(true);
        ui->btnJovedelem->setEnabled(false);
        ui->btnFigyelembe->setEnabled(false);
        ui->btnFrissites->setEnabled(false);
    }
    m_kellMegjegyzes = megjegyzesKapcsolo(readLFTCalc2Txt());
    ui->plLetszam->setVisible(m_eredmeny.FogyMod);
    ui->lFogyEgyseg->setVisible(m_eredmeny.FogyMod);
    ui->ebFogyEgyseg->setVisible(m_eredmeny.FogyMod);
    m_nev = s.UgyfelNev(m_p.UgyfelID);

    // The household's figures.
    const RoutineResult r = HaztartasAdatokLF(db, m_p.UgyfelID, m_p.datum);
    // A failed or empty result leaves the total at its initial value.
    if (r.code == 0 && !r.rows.isEmpty())
        m_eredmeny.OsszJov = r.rows.value(0, QStringLiteral("OsszJovedelem")).value<Currency>();
    const FogyHaztartas h = s.Haztartas(m_p.UgyfelID, m_p.datum);
    m_eredmeny.Egyuttlakok = h.Egyuttlakok;
    m_eredmeny.Letszam.Kiskoru = h.Gyermekek;
    // Adults are the remainder: 5 co-residents with 2 children give 3.
    m_eredmeny.Letszam.Nagykoru = h.Egyuttlakok - h.Gyermekek;

    m_model->setTagok(s.KezdoTagok(m_p.UgyfelID, m_p.kerelem, m_p.kulcs, m_p.snapshot, m_p.datum));
    // The latest stored calculation takes precedence over the household's figures. Without one,
    // the total is summed from the member rows, and with no rows the total read above remains.
    if (const std::optional<FogyParameter> p = m_p.kulcs > 0 ? s.LegutobbiParameter(m_p.kerelem, m_p.kulcs)
                                                             : std::nullopt) {
        m_eredmeny.OsszJov = p->OsszJov;
        m_eredmeny.Letszam = p->Letszam;
        m_eredmeny.Egyuttlakok = p->Eggyuttlakok;
        m_eredmeny.Egyseg = p->Egyseg;
    } else if (!m_model->tagok().isEmpty()) {
        m_eredmeny.OsszJov = osszJovedelem(m_model->tagok());
    }
    m_eredmeny.EgyFoJov = egyFoJovedelem(m_eredmeny.OsszJov, m_eredmeny.Egyuttlakok, m_eredmeny.Egyseg,
                                         m_eredmeny.FogyMod);

    ui->pcLapok->setCurrentWidget(ui->tsTagok);
    // Must come before KezdoJovedelmek(), because the refresh replaces the list into which the
    // previous incomes are then filled.
    if (m_p.elsoalkalom && !m_readOnly)
        Frissites();
    m_tabla->KezdoJovedelmek(s, m_p.elsoalkalom, m_p.valtozasok);
    mutat();
    return true;
}

void TfrmFogyEgyseg::Frissites()
{
    // The button's state doubles as the mark that a refresh has been done, so a second call does
    // nothing.
    if (m_readOnly || !ui->btnFrissites->isEnabled())
        return;
    const FogyEgysegService s(DataModule1->adbOmnira());
    // The current rows are saved as change rows first, because FrissitettTagok() receives that
    // list when it builds the new members.
    if (m_p.valtozasok)
        *m_p.valtozasok = valtozasokTagokbol(m_model->tagok());
    m_model->setTagok(s.FrissitettTagok(m_p.UgyfelID, m_p.snapshot, m_p.valtozasok));
    // The snapshot is written at once and not just on OK; closing the dialog with Cancel does not
    // take it back.
    s.SnapshotIras(m_p.snapshot, m_p.datum, m_model->tagok());
    // Reached when the service calls have returned, so after an exception the refresh can be tried
    // again.
    ui->btnFrissites->setEnabled(false);
}

// Displays m_eredmeny without calculating, so it has to be called after the figures change.
void TfrmFogyEgyseg::mutat()
{
    const FogyEredmeny &e = m_eredmeny;
    ui->ebOsszJov->setText(egesz(e.OsszJov));
    ui->ebEgyuttlakok->setText(QString::number(e.Egyuttlakok));
    ui->ebFogyEgyseg->setText(fogyasztasiEgysegSzoveg(e.Egyseg));
    ui->ebEgyfoJov->setText(e.EgyFoJov.format());
    ui->EB_nagykoru->setText(QString::number(e.Letszam.Nagykoru));
    ui->EB_KisKoru->setText(QString::number(e.Letszam.Kiskoru));
    ui->EB_NKFogy->setText(QString::number(e.Letszam.NagykoruFogy));
    ui->EB_KKFogy->setText(QString::number(e.Letszam.KiskoruFogy));
    ui->EB_EgyedulNeveli->setText(QString::number(e.Letszam.EgyedulNevel));
}

void TfrmFogyEgyseg::Osszesites()
{
    const QList<FogyTag> &tagok = m_model->tagok();
    FogyEredmeny &e = m_eredmeny;
    e.OsszJov = osszJovedelem(tagok);
    // In unit mode the head count comes from the categories, and the unit from the ratios and that
    // head count. Otherwise the counted members are enough, and Letszam and Egyseg keep their
    // earlier values.
    if (e.FogyMod) {
        e.Letszam = fogyLetszam(tagok);
        e.Egyuttlakok = e.Letszam.Egyuttlakok();
        e.Egyseg = fogyasztasiEgyseg(m_arany, e.Letszam);
    } else {
        e.Egyuttlakok = szamoltTagok(tagok);
    }
    e.EgyFoJov = egyFoJovedelem(e.OsszJov, e.Egyuttlakok, e.Egyseg, e.FogyMod);
    // Kept in a member because accept() builds the note from this text.
    m_osszegzes = fogyOsszegzes(m_nev, m_p.datum, m_p.UgyfelID, tagok);
    ui->mOsszegzes->setPlainText(m_osszegzes);
    mutat();
    ui->pcLapok->setCurrentWidget(ui->tsOsszesito);
    ui->btnLapValt->setText(QStringLiteral("Vissza a jövedelem táblázathoz"));
    // The one place where OK becomes available; a read-only calculation can be viewed and printed
    // but not stored.
    ui->btnOK->setEnabled(!m_readOnly);
    ui->btnNyomtatas->setVisible(true);
}

void TfrmFogyEgyseg::VisszaTagokhoz()
{
    ui->pcLapok->setCurrentWidget(ui->tsTagok);
    ui->btnLapValt->setText(QStringLiteral("Tovább az összesített adatokhoz"));
    ui->btnNyomtatas->setVisible(false);
}

void TfrmFogyEgyseg::Nyomtatas()
{
    // isHidden() tests the button's own explicit state, so the check also works while the dialog
    // itself is not on screen.
    if (ui->btnNyomtatas->isHidden())
        return;
    const FogyEredmeny &e = m_eredmeny;
    // A local object passed by pointer, valid until this function returns.
    TLakasFenntartQR p(this);
    p.m_nNagykoru = e.Letszam.Nagykoru;
    p.m_nKisKoru = e.Letszam.Kiskoru;
    p.m_nNagyKoruFogy = e.Letszam.NagykoruFogy;
    p.m_nKisKoruFogy = e.Letszam.KiskoruFogy;
    p.m_nEgyedulNeveli = e.Letszam.EgyedulNevel;
    p.m_dFogyasztasiEgyseg = e.Egyseg;
    p.m_szNev = m_nev;
    p.m_dOsszJov = e.OsszJov;
    p.m_nEgyuttlakok = e.Egyuttlakok;
    p.m_dEgyfoJov = e.EgyFoJov;
    PrintFogyEgysegQR(this, &p, false);
}

void TfrmFogyEgyseg::Figyelembevetel()
{
    m_tabla->Figyelembevetel();
}

void TfrmFogyEgyseg::JovedelemModositas()
{
    m_tabla->JovedelemModositas();
}

void TfrmFogyEgyseg::accept()
{
    // accept() can be called without the button, so it repeats the button's condition.
    if (m_readOnly || !ui->btnOK->isEnabled())
        return;
    // An empty text means the figures passed the check; otherwise the message is shown and the
    // dialog stays open with nothing stored.
    const QString hiba = fogyEgysegHiba(m_eredmeny.Egyuttlakok, m_eredmeny.Letszam, m_eredmeny.FogyMod);
    if (!hiba.isEmpty()) {
        ShowMessageBox(hiba, HibaCim, MB_ICONHAND, MB_OK);
        return;
    }
    if (m_p.valtozasok)
        *m_p.valtozasok = valtozasokTagokbol(m_model->tagok());
    m_megjegyzes.clear();
    // The switch is turned back into the text form that kellMegjegyzes() expects. The note stays
    // empty unless that function, given the switch and the office's setting, asks for one.
    if (kellMegjegyzes(m_kellMegjegyzes ? QStringLiteral("1") : QStringLiteral("0"),
                       programIdentity().SelectedOffice.SzamitasMegjegyzesMindig))
        m_megjegyzes = fogyEgysegMegjegyzes(m_eredmeny, m_osszegzes);
    const FogyEgysegService s(DataModule1->adbOmnira());
    // Both writes come before QDialog::accept(), so an exception in either keeps the dialog from
    // closing as accepted.
    s.ParameterIras(currentInstanceHandle(), m_eredmeny);
    s.SnapshotIras(m_p.snapshot, m_p.datum, m_model->tagok());
    QDialog::accept();
}

// QDialog's accept() and reject() both end in done(), so the switch is saved on OK and on Cancel
// alike.
void TfrmFogyEgyseg::done(int r)
{
    writeLFTCalc2Txt(m_kellMegjegyzes);
    QDialog::done(r);
}

void FogyParamsKitoltes(FogyEgysegParams &p, QObject *pOwner, Dataset *dsMaster, int nUser, bool elsoalkalom,
                        QList<FogyValtozas> *valtozasok, bool kerelem, const QDate &datum, int kulcs)
{
    p.nUser = nUser;
    p.elsoalkalom = elsoalkalom;
    p.valtozasok = valtozasok;
    p.kerelem = kerelem;
    p.datum = datum;
    p.kulcs = kulcs;
    // A stored record decides the client, and kerelem selects which kind of record is looked up:
    // kulcs 12 with kerelem false asks FelvetelUgyfel(12) and ignores dsMaster. With neither a key
    // nor the field, UgyfelID keeps the value it had in p.
    if (kulcs > 0) {
        const FogyEgysegService s(DataModule1->adbOmnira());
        p.UgyfelID = (kerelem ? s.KerelemUgyfel(kulcs) : s.FelvetelUgyfel(kulcs)).toInt();
    } else if (dsMaster && dsMaster->findField(QStringLiteral("UgyfelID"))) {
        p.UgyfelID = dsMaster->findField(QStringLiteral("UgyfelID"))->asInteger();
    }
    // A missing property or text that is not a number converts to 0, which means no snapshot.
    if (pOwner)
        p.snapshot = pOwner->property("ttnev").toString().toLongLong();
}

int ShowFogyEgysegDlg(QObject *pOwner, Dataset *dsMaster, int nUser, bool elsoalkalom,
                      QList<FogyValtozas> *CDSJovSzamValtozasok, int &Szemelyek, bool kerelem, QStringList *megj,
                      int Normativ, double &dKiegOssz, double &dOsszeg, bool bEdit, const QDate &dtDatum,
                      int nFelvetelID)
{
    Q_UNUSED(Normativ);
    Q_UNUSED(bEdit);
    FogyEgysegParams p;
    // nFelvetelID is passed on as kulcs, so with kerelem true it is taken as the key of an
    // application.
    FogyParamsKitoltes(p, pOwner, dsMaster, nUser, elsoalkalom, CDSJovSzamValtozasok, kerelem, dtDatum, nFelvetelID);
    // An owner that is not a widget casts to null, and the dialog then opens without a parent.
    TfrmFogyEgyseg dlg(qobject_cast<QWidget *>(pOwner), p);
    // A failed opening returns the same code as Cancel. In both cases the reference results and
    // megj stay untouched, though a refresh may already have changed the caller's change rows.
    if (!dlg.Init())
        return IDCANCEL;
    if (dlg.exec() != QDialog::Accepted)
        return IDCANCEL;
    dOsszeg = dlg.EgyFoJov();
    Szemelyek = dlg.Eredmeny().Egyuttlakok;
    dKiegOssz = 0;
    if (megj)
        *megj = dlg.Megjegyzes();
    return IDOK;
}
