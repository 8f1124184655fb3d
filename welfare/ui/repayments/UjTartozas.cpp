/*
 * Collects one new repayment obligation in a modal dialog and stores it through TartozasService.
 * FormCreate creates a one-row table and keeps its row in edit state; the four date pickers and
 * two of the lookups write into it, while the other inputs keep their values in the widgets.
 * Choosing a grant prefills the inputs, and the income and interest calculations add theirs.
 * Mentes gathers both sources into one record, has it checked and stores it. jovhandle and jovment
 * track income data gathered along the way, which lezaras discards if nothing was saved. The last
 * three functions are free helpers and the entry point.
 */
#include "welfare/ui/repayments/UjTartozas.h"

#include "common/model/base/DataModule.h"
#include "common/model/base/ProgramIdentity.h"
#include "common/model/base/SessionToken.h"
#include "common/ui/codetables/KodTablak.h"
#include "common/ui/clients/Ugyfel.h"
#include "welfare/ui/meanstest/Egyuttlakok.h"
#include "welfare/ui/repayments/FRVFizReszletek.h"
#include "welfare/model/repayments/TartozasService.h"
#include "welfare/model/repayments/VFizDataModul.h"
#include "platform/core/MessageBox.h"
#include "platform/data/DataSource.h"
#include "platform/data/Dataset.h"
#include "platform/ui/DBControls.h"
#include "ui_UjTartozas.h"

#include <QKeyEvent>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace {

// The palette is copied, changed and set back, because a label's palette can't be modified in
// place. setColor without a colour group covers the disabled state too.
void ujtSzinez(QLabel *label, const QColor &color)
{
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, color);
    label->setPalette(p);
}

// Cuts the fraction off instead of rounding: 1234.56 becomes "1234".
QString ujtEgesz(Currency c)
{
    return QString::number(c.truncated());
}

} // namespace

TfrmUjTartozas::TfrmUjTartozas(QObject *AOwner, int nUser, TVFizDataModul *dataModul, const VFizElore &elore)
    : TfrmDBBase(AOwner, nUser, 0, FormStyleModal),
      m_dm(dataModul),
      m_elore(elore)
{
    setObjectName(QStringLiteral("frmUjTartozas"));
    Ui::TfrmUjTartozas::setupUi(this);
    setWindowTitle(QStringLiteral("Visszatérítésre kötelezés"));

    FRVFizReszletek = new TFRVFizReszletek(GBReszletek);
    GBReszletek->layout()->addWidget(FRVFizReszletek);
    for (QLabel *l : {lbJogosulatlan, lbTudomas, LBVisszafizKot, lbOsszeg, lbIktszam, lbKelte})
        ujtSzinez(l, Qt::red);
    // Stays hidden until rendszeressegValtozas sees the key "X".
    ERendszEgyeb->setVisible(false);
    DTPKelte->setMinimumDate(QDate(1900, 1, 1));

    // Button and action share this one path. When Mentes returns false the dialog stays open with
    // the input intact, so the user can correct it.
    connect(A_Ment, &QAction::triggered, this, [this] {
        if (Mentes())
            SetModalResult(IDOK);
    });
    connect(Btn_Ment, &QPushButton::clicked, A_Ment, &QAction::trigger);
    connect(Btn_bezar, &QPushButton::clicked, this, [this] { Eldob(); });
    connect(BTamogatas, &QPushButton::clicked, this, [this] { TamogatasValasztas(); });
    connect(BUgyfel, &QPushButton::clicked, this, [this] { ugyfelValasztas(); });
    connect(BCalcKamat, &QPushButton::clicked, this, [this] { KamatSzamitas(); });
    connect(bCalcEgyFoJov, &QPushButton::clicked, this, [this] { EgyFoJovSzamitas(); });
    connect(bDologiJavakDlg, &QPushButton::clicked, this,
            [this] { kodTabla(QStringLiteral("EllDologiJavak"), DCDologiJavak, "DologiJavak"); });
    connect(bMEDlg, &QPushButton::clicked, this, [this] { kodTabla(QStringLiteral("EllVisszaFizME"), DCME, "ME"); });
    connect(CBRendszeresseg, &DBLookupComboBox::keyValueChanged, this, [this] { rendszeressegValtozas(); });
    // Choosing goods in kind fills an empty amount with 0; an amount already typed is left alone.
    connect(DCDologiJavak, &DBLookupComboBox::keyValueChanged, this, [this](const QVariant &v) {
        if (!v.isNull() && Edit_osszeg->text().isEmpty())
            Edit_osszeg->setText(QStringLiteral("0"));
    });
    // Digits and backspace only.
    for (QLineEdit *e : {Edit_osszeg, eEredetiOsszeg, eEgyFoJov})
        e->installEventFilter(this);
    for (DBLookupComboBox *c : {DCDologiJavak, DCME})
        c->installEventFilter(this);
}

QDate TfrmUjTartozas::ma() const
{
    return Ma ? Ma() : QDate::currentDate();
}

// Guards the whole-number inputs and gives the two field-bound lookups a way to be emptied.
// Returning true swallows the key. In the inputs a decimal point or a letter is dropped, while
// keys without text, such as function keys, pass. Text set by code doesn't come through here, so
// KamatSzamitas can still show an amount with a fraction.
bool TfrmUjTartozas::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        if (watched == Edit_osszeg || watched == eEredetiOsszeg || watched == eEgyFoJov) {
            const QString t = k->text();
            const bool szamjegy = t.size() == 1 && t[0] >= QLatin1Char('0') && t[0] <= QLatin1Char('9');
            const bool szerkeszto = k->key() == Qt::Key_Backspace || k->key() == Qt::Key_Left
                || k->key() == Qt::Key_Right || k->key() == Qt::Key_Home || k->key() == Qt::Key_End
                || k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab || t.isEmpty();
            if (!szamjegy && !szerkeszto)
                return true;
        } else if ((watched == DCDologiJavak || watched == DCME) && k->key() == Qt::Key_Delete) {
            // The cast holds because the condition above admits just these two lookups. Both the
            // row's field and the shown key are emptied, so Mentes, which reads the field, agrees
            // with the screen.
            auto *box = static_cast<DBLookupComboBox *>(watched);
            mezo(box == DCME ? "ME" : "DologiJavak", QVariant());
            box->setKeyValue(QVariant());
            return true;
        }
    }
    return TfrmDBBase::eventFilter(watched, event);
}

// Prepares the dialog in a fixed order: lookup lists, the one-row table, the control bindings, the
// instalment frame and finally the preset values. The presets have to come last, since mezo does
// nothing until TBMezok is open, and the lookups need their lists bound before a key is set.
void TfrmUjTartozas::FormCreate(QObject *Sender)
{
    TfrmDBBase::FormCreate(Sender);
    QSqlDatabase db = DataModule1->adbOmnira();
    jovhandle = TartozasService::UjJovHandle(currentSessionToken());
    jovment = false;
    DTPKelte->setDate(ma());
    TryShowingError([&] {
        m_dm->Q_ugyfel->close();
        m_dm->Q_ugyfel->open();
        m_dm->qTamogatasok->close();
        m_dm->qTamogatasok->open();
        for (Dataset *l : {m_dm->qMeltanyossag, m_dm->qRendszeresseg, m_dm->qME, m_dm->qDologiJavak}) {
            l->close();
            l->open();
        }
        // The table name is kept because lezaras needs it to drop the table again.
        MezokTableName = TartozasService::MezokLetrehoz(db);
        Dataset *t = m_dm->TBMezok;
        t->close();
        t->setSql(QStringLiteral("SELECT * FROM %1").arg(MezokTableName));
        t->setUpdateTable(MezokTableName, {QStringLiteral("ID")});
        t->open();
        // The single row is posted once so that it exists in the table, then reopened for editing.
        // From here on the controls and mezo write into an edit buffer, and mezoDatum reads their
        // values back from it.
        t->append();
        t->fieldByName(QStringLiteral("ID"))->setValue(1);
        t->fieldByName(QStringLiteral("TudomasSzerzes"))->setAsDateTime(QDateTime(ma(), QTime(0, 0)));
        t->post();
        t->edit();
    });
    m_dm->DSMezok->setAutoEdit(true);
    // The first four lookups get no target data source: their choice lives in the widget, and
    // Mentes reads it with keyValue. DCDologiJavak and DCME are bound to the row instead, so
    // Mentes takes those two from TBMezok.
    LCTamogatas->bindLookup(m_dm->dTamogatasok, QStringLiteral("FelvetelID"), QStringLiteral("FelvUgyiratszam"),
                            nullptr, QString());
    DBLuCB_ugyfel->bindLookup(m_dm->DS_ugyfel, QStringLiteral("UgyfelID"), QStringLiteral("UgyfelNev"), nullptr,
                              QString());
    CBMeltanyossag->bindLookup(m_dm->dsMeltanyossag, QStringLiteral("Kod"), QStringLiteral("Megnevezes"), nullptr,
                               QString());
    CBRendszeresseg->bindLookup(m_dm->dsRendszeresseg, QStringLiteral("Kod"), QStringLiteral("Megnevezes"), nullptr,
                                QString());
    DCDologiJavak->bindLookup(m_dm->dsDologiJavak, QStringLiteral("ID"), QStringLiteral("NEV"), m_dm->DSMezok,
                              QStringLiteral("DologiJavak"));
    DCME->bindLookup(m_dm->dsME, QStringLiteral("ID"), QStringLiteral("NEV"), m_dm->DSMezok, QStringLiteral("ME"));
    const QList<QPair<DBDateTimePicker *, const char *>> datumok{{DPJogosulatlan, "JogosulatlanIgenybevetel"},
                                                                 {DPTudomasSzerz, "TudomasSzerzes"},
                                                                 {DTPHatJogeros, "HatJogeros"},
                                                                 {DTPVisszafizVege, "VisszafizVege"}};
    for (const auto &[p, nev] : datumok) {
        p->setDataSource(m_dm->DSMezok);
        p->setDataField(QString::fromLatin1(nev));
    }
    // Opened after TBMezok has its row, because the frame takes that dataset as its master.
    FRVFizReszletek->Open(UserID(), m_dm->TBMezok, m_dm);

    // The presets go straight into the controls without TamogatasBeallit, so the caller's dates
    // and amount aren't replaced by those of the grant. A key of 0 means none and leaves the
    // lookup empty. An invalid date is stored as null, and the knowledge date needs no such test
    // because van() requires it to be valid.
    if (m_elore.van()) {
        if (m_elore.FelvetelID)
            LCTamogatas->setKeyValue(m_elore.FelvetelID);
        if (m_elore.UgyfelID)
            DBLuCB_ugyfel->setKeyValue(m_elore.UgyfelID);
        mezo("JogosulatlanIgenybevetel",
             m_elore.Datum.isValid() ? QVariant(QDateTime(m_elore.Datum, QTime(0, 0))) : QVariant());
        mezo("TudomasSzerzes", QDateTime(m_elore.Kezdete, QTime(0, 0)));
        mezo("VisszafizVege",
             m_elore.Hatarido.isValid() ? QVariant(QDateTime(m_elore.Hatarido, QTime(0, 0))) : QVariant());
        Edit_osszeg->setText(ujtEgesz(m_elore.Osszeg));
    }
}

// The single way for code here to write into the row after it was created. It quietly does nothing
// when the module is gone or the table is closed, and reopens the edit if the row was posted in
// between.
void TfrmUjTartozas::mezo(const char *name, const QVariant &value)
{
    Dataset *t = m_dm ? m_dm->TBMezok : nullptr;
    if (!t || !t->isActive())
        return;
    if (!t->isEditing())
        t->edit();
    t->fieldByName(QString::fromLatin1(name))->setValue(value);
}

// Turns a null field, a closed table or a missing module into an invalid QDate, which callers test
// with isValid. The time part is dropped.
QDate TfrmUjTartozas::mezoDatum(const char *name) const
{
    Dataset *t = m_dm ? m_dm->TBMezok : nullptr;
    if (!t || !t->isActive())
        return QDate();
    const Field *f = t->fieldByName(QString::fromLatin1(name));
    return f->isNull() ? QDate() : f->asDateTime().date();
}

// Maps an empty lookup to 0, so 0 can't be used as a real grant key; callers turn it back into a
// null variant where the service or picker expects one.
int TfrmUjTartozas::FelvetelID() const
{
    const QVariant v = LCTamogatas->keyValue();
    return v.isNull() ? 0 : v.toInt();
}

// The current grant is passed in as the preselection and the same variable brings back the choice.
// Without a registered picker the button has no effect, and an OK with a null key changes nothing.
void TfrmUjTartozas::TamogatasValasztas()
{
    QVariant valasztott = FelvetelID() ? QVariant(FelvetelID()) : QVariant();
    if (!TamogatasValaszto)
        return;
    if (TamogatasValaszto(this, UserID(), valasztott) != IDOK || valasztott.isNull())
        return;
    TamogatasBeallit(valasztott.toInt());
}

// Loads a grant's data into the dialog. A debt-settlement grant also brings amounts, dates and an
// instalment proposal from its latest settlement, and locks the inputs that don't apply to it. The
// steps share one lambda, so an exception in any of them skips those that follow.
void TfrmUjTartozas::TamogatasBeallit(int felvetelID)
{
    QSqlDatabase db = DataModule1->adbOmnira();
    TryShowingError([&] {
        // The list is read again before the key is set, so that a grant added while the picker was
        // open can be found in it.
        m_dm->qTamogatasok->close();
        m_dm->qTamogatasok->open();
        LCTamogatas->refreshList();
        LCTamogatas->setKeyValue(felvetelID);
        const TartozasService::Tamogatas tam = TartozasService::TamogatasAdatai(db, felvetelID);
        DBLuCB_ugyfel->setKeyValue(tam.UgyfelID);
        mezo("JogosulatlanIgenybevetel",
             tam.FolyositasDatum.isValid() ? QVariant(QDateTime(tam.FolyositasDatum, QTime(0, 0))) : QVariant());
        const bool adossag = TartozasService::AdossagRendezesi(tam.EllFormaID);
        if (adossag) {
            const TartozasService::AdosRend r = TartozasService::LegutolsoAdosRend(db, felvetelID);
            if (r.Van) {
                Edit_osszeg->setText(ujtEgesz(r.Fizetendo));
                eEredetiOsszeg->setText(Edit_osszeg->text());
                // A missing settlement date leaves the present value standing instead of clearing
                // it.
                if (r.ReszlFizKezdet.isValid()) {
                    DTPKelte->setDate(r.ReszlFizKezdet);
                    mezo("HatJogeros", QDateTime(r.ReszlFizKezdet, QTime(0, 0)));
                }
                if (r.ReszlFizVege.isValid())
                    mezo("VisszafizVege", QDateTime(r.ReszlFizVege, QTime(0, 0)));
                // The two dates are read back from the row, not from the settlement, so a date
                // entered earlier still counts when the settlement has none.
                const TartozasService::UtemJavaslat j = TartozasService::Utemezes(r.Fizetendo, mezoDatum("HatJogeros"),
                                                                                  mezoDatum("VisszafizVege"));
                if (j.Van) {
                    Dataset *f = FRVFizReszletek->tbFrTable;
                    // TablaUrit works on the table by name, behind the dataset's back; the refresh
                    // makes the dataset see the emptied table before the proposal is appended as
                    // its row.
                    TartozasService::TablaUrit(db, FRVFizReszletek->TableName());
                    f->refresh();
                    f->append();
                    f->fieldByName(QStringLiteral("Kezdete"))->setAsDateTime(QDateTime(j.Kezdete, QTime(0, 0)));
                    f->fieldByName(QStringLiteral("Vege"))->setAsDateTime(QDateTime(j.Vege, QTime(0, 0)));
                    f->fieldByName(QStringLiteral("Osszeg"))->setAsCurrency(j.Havi);
                    f->post();
                }
            }
            eEgyFoJov->setText(tam.FelvEgyFoJov ? ujtEgesz(*tam.FelvEgyFoJov) : QString());
            Edit_iktszam->setText(tam.FelvUgyiratszam);
            // rendszeressegValtozas is called directly as well, so the free-text field is brought
            // in line even if the key was already "H" and no change signal comes.
            CBRendszeresseg->setKeyValue(QStringLiteral("H"));
            rendszeressegValtozas();
            lbJogosulatlan->setText(QStringLiteral("Visszatérítés kezdő\nidőpontja"));
            CBMeltanyossag->setKeyValue(QVariant());
            eToke->clear();
            eKamat->clear();
        } else {
            lbJogosulatlan->setText(QStringLiteral("Jogosulatlan igénybevétel\nidőpontja"));
        }
        // Runs for both kinds of grant, so switching from a debt-settlement grant to another one
        // enables these inputs again.
        for (QWidget *w : std::initializer_list<QWidget *>{LBVisszafizKot, DBLuCB_ugyfel, BUgyfel, lbMeltanyossag,
                                                           CBMeltanyossag, lbToke, eToke, lbKamat, eKamat,
                                                           lbDologiJavak, DCDologiJavak, lbMennyiseg, EMennyiseg, lbME,
                                                           DCME, BCalcKamat, bMEDlg, bDologiJavakDlg, GBDologiJavak})
            w->setEnabled(!adossag);
        // Uses the same handle that EgyFoJovSzamitas gives the co-residents dialog and Mentes
        // gives to the save.
        TartozasService::JovedelemAtemel(db, felvetelID, jovhandle);
    });
}

// Works out the per-capita income by way of the client's household. Without a client nothing
// changes; a client without a household gets 0.
void TfrmUjTartozas::EgyFoJovSzamitas()
{
    const QVariant ugyfel = DBLuCB_ugyfel->keyValue();
    if (ugyfel.isNull() || ugyfel.toInt() == 0) {
        ShowWarningMessage(QStringLiteral("Nincs kiválasztva ügyfél."));
        return;
    }
    QSqlDatabase db = DataModule1->adbOmnira();
    const QVariant haztartas = TartozasService::Haztartas(db, ugyfel);
    if (haztartas.isNull()) {
        ShowWarningMessage(QStringLiteral("Az ügyfél nincs háztartásba sorolva."));
        eEgyFoJov->setText(QStringLiteral("0"));
        return;
    }
    qint64 egyFoJov = 0;
    // jovment is raised on a confirmed run and not lowered by a later cancelled one, because the
    // income confirmed earlier still has to be stored or discarded under the handle.
    if (VFizEgyuttlakok(this, UserID(), haztartas.toInt(), jovhandle, FelvetelID(), ugyfel.toInt(), egyFoJov))
        jovment = true;
    eEgyFoJov->setText(QString::number(egyFoJov));
}

// Needs the knowledge date, the start of the unentitled use and the capital, tested in that order;
// the first one missing is named by its label's text and ends the calculation before the inputs
// are touched.
void TfrmUjTartozas::KamatSzamitas()
{
    const auto hianyzik = [this](QLabel *label) {
        ShowWarningMessage(QStringLiteral("Nincs kitöltve egy szükséges adatmező: ") + label->text()
                           + QLatin1Char('.'));
    };
    const QDate tudomas = mezoDatum("TudomasSzerzes");
    const QDate kezdete = mezoDatum("JogosulatlanIgenybevetel");
    if (!tudomas.isValid())
        return hianyzik(lbTudomas);
    if (!kezdete.isValid())
        return hianyzik(lbJogosulatlan);
    const std::optional<Currency> toke = Currency::parse(TartozasService::FeherNelkul(eToke->text()));
    if (TartozasService::FeherNelkul(eToke->text()).isEmpty() || !toke)
        return hianyzik(lbToke);
    QSqlDatabase db = DataModule1->adbOmnira();
    // The grant's end date goes into KamatVege together with the knowledge date to fix the last
    // day for interest.
    const TartozasService::Tamogatas tam = TartozasService::TamogatasAdatai(db, FelvetelID());
    const TartozasService::KamatEredmeny k = TartozasService::Kamat(
        db, *toke, kezdete, TartozasService::KamatVege(tudomas, tam.MegszunesDatuma));
    if (!k.Ok) {
        ShowWarningMessage(k.Hiba);
        return;
    }
    eKamat->setText(ujtEgesz(k.Kamat));
    // The obligation is capital plus interest: 100000 and 2500 give 102500.
    const Currency osszeg = *toke + k.Kamat;
    // A whole sum is printed without decimals. Otherwise four decimals are written and trailing
    // zeros cut, so 1012.5 goes from "1012.5000" to "1012.5". The separate branch for whole sums
    // also keeps a bare decimal point from being left at the end.
    Edit_osszeg->setText(osszeg.raw() % Currency::Scale == 0
                             ? ujtEgesz(osszeg)
                             : osszeg.toPlainString(4).remove(QRegularExpression(QStringLiteral("0+$"))));
}

// Builds the record, checks it and stores it. Amounts are handed over as text, so judging them is
// left to Ellenorzes. A false return means a message was shown and the dialog must stay open.
bool TfrmUjTartozas::Mentes()
{
    Dataset *t = m_dm->TBMezok;
    TartozasService::UjTartozas u;
    u.FelvetelID = FelvetelID() ? QVariant(FelvetelID()) : QVariant();
    u.UgyfelID = DBLuCB_ugyfel->keyValue();
    u.Osszeg = Edit_osszeg->text();
    u.IktSzam = Edit_iktszam->text();
    u.Kelte = DTPKelte->date();
    u.HatJogeros = mezoDatum("HatJogeros");
    u.VisszafizVege = mezoDatum("VisszafizVege");
    u.TudomasSzerzes = mezoDatum("TudomasSzerzes");
    u.JogosulatlanIgenybevetel = mezoDatum("JogosulatlanIgenybevetel");
    u.Rendszeresseg = CBRendszeresseg->keyValue().toString();
    u.RendszEgyeb = ERendszEgyeb->text();
    u.Meltanyossag = CBMeltanyossag->keyValue().toString();
    u.DologiJavak = t->fieldByName(QStringLiteral("DologiJavak"))->value();
    u.ME = t->fieldByName(QStringLiteral("ME"))->value();
    u.EredetiOsszeg = eEredetiOsszeg->text();
    u.EgyFoJov = eEgyFoJov->text();
    u.Toke = eToke->text();
    u.Kamat = eKamat->text();
    u.Mennyiseg = EMennyiseg->text();
    QSqlDatabase db = DataModule1->adbOmnira();
    // The grant decides the client: when its data is found, its client replaces the chosen one
    // both on screen and in the record, before the check runs.
    if (FelvetelID()) {
        const TartozasService::Tamogatas tam = TartozasService::TamogatasAdatai(db, FelvetelID());
        if (tam.Van) {
            DBLuCB_ugyfel->setKeyValue(tam.UgyfelID);
            u.UgyfelID = tam.UgyfelID;
        }
    }
    const QString hiba = TartozasService::Ellenorzes(db, u);
    if (!hiba.isEmpty()) {
        ShowWarningMessage(hiba);
        return false;
    }
    // Tidies what the user sees, and only after the check has passed; the record already holds its
    // own copies of the texts.
    for (QLineEdit *e : {eEredetiOsszeg, eToke, eKamat, eEgyFoJov, EMennyiseg})
        e->setText(TartozasService::FeherNelkul(e->text()));
    const TartozasService::MentesEredmeny m = TartozasService::Ment(db, u, UserID(), FRVFizReszletek->TableName(),
                                                                    jovhandle, jovment);
    if (!m.Hiba.isEmpty()) {
        // A null NewID marks the dialog as unsaved, which lezaras relies on to discard the income
        // data.
        NewID = QVariant();
        ShowErrorMessage(m.Hiba);
        return false;
    }
    NewID = m.NewID;
    mezo("VisszafizetendoID", NewID);
    return true;
}

// Leaves NewID null so that the caller gets no key, and discards confirmed income before the
// dialog closes with cancel.
void TfrmUjTartozas::Eldob()
{
    NewID = QVariant();
    if (jovment)
        TartozasService::JovedelemElvet(DataModule1->adbOmnira(), jovhandle);
    SetModalResult(IDCANCEL);
}

void TfrmUjTartozas::FormClose(QObject *Sender, TCloseAction &Action)
{
    lezaras();
    TfrmDBBase::FormClose(Sender, Action);
}

void TfrmUjTartozas::FormDestroy(QObject *Sender)
{
    lezaras();
    TfrmDBBase::FormDestroy(Sender);
}

// Called from both closing and destruction, so m_lezarva makes the second call harmless; it would
// otherwise touch a table already dropped. If the data module has gone first, there is nothing
// left to close here.
void TfrmUjTartozas::lezaras()
{
    if (m_lezarva || !m_dm)
        return;
    m_lezarva = true;
    // Also covers a window closed by other means than the close button, which doesn't pass through
    // Eldob.
    if (jovment && NewID.isNull())
        TartozasService::JovedelemElvet(DataModule1->adbOmnira(), jovhandle);
    Dataset *t = m_dm->TBMezok;
    // The order matters: the pending edit is cancelled, the dependent frame closed and the
    // controls detached while the dataset is still open, and the table is dropped last, when no
    // dataset reads it any more.
    if (t->isEditing())
        t->cancel();
    FRVFizReszletek->Close();
    for (DBDateTimePicker *p : {DPJogosulatlan, DPTudomasSzerz, DTPHatJogeros, DTPVisszafizVege})
        p->setDataSource(nullptr);
    DCDologiJavak->setDataSource(nullptr);
    DCME->setDataSource(nullptr);
    t->close();
    TartozasService::MezokEldob(DataModule1->adbOmnira(), MezokTableName);
}

// Shows the free-text field for the key "X". Focus moves there only once the dialog is visible, so
// prefilling during creation doesn't try to take it.
void TfrmUjTartozas::rendszeressegValtozas()
{
    const bool egyeb = CBRendszeresseg->keyValue().toString() == QLatin1String("X");
    ERendszEgyeb->setVisible(egyeb);
    if (egyeb && isVisible())
        ERendszEgyeb->setFocus();
}

// On OK the chosen key goes into both the row and the lookup; a cancelled editor leaves the two as
// they were.
void TfrmUjTartozas::kodTabla(const QString &table, DBLookupComboBox *box, const char *field)
{
    QVariant ertek = box->keyValue();
    if (!VFizKodTabla(this, UserID(), table, box, ertek))
        return;
    mezo(field, ertek);
    box->setKeyValue(ertek);
}

void TfrmUjTartozas::ugyfelValasztas()
{
    QVariant ertek = DBLuCB_ugyfel->keyValue();
    bool valtozott = false;
    const int eredmeny = UgyfelValaszto
        ? UgyfelValaszto(this, UserID(), ertek, valtozott)
        : ShowUgyfelDlg(this, UserID(), QStringLiteral("UgyfelID"), ertek, valtozott, 0, 0, true);
    if (eredmeny != IDOK)
        return;
    // The client list is read again just when the picker reports a change, and before the key is
    // set, so a newly recorded client can be displayed.
    if (valtozott) {
        m_dm->Q_ugyfel->close();
        m_dm->Q_ugyfel->open();
        DBLuCB_ugyfel->refreshList();
    }
    DBLuCB_ugyfel->setKeyValue(ertek);
}

// The lookup's own dataset is reopened after OK, as the editor may have added or renamed entries.
// The caller still has to set the key.
bool VFizKodTabla(QObject *owner, int user, const QString &table, DBLookupComboBox *box, QVariant &value)
{
    if (ShowKodTablakDlg(owner, 0, table, value, user) != IDOK)
        return false;
    Dataset *lista = box->listSource()->dataset();
    lista->close();
    lista->open();
    box->refreshList();
    return true;
}

// Uses the replaceable dialog if one is set, otherwise the built-in one, whose person count isn't
// needed here. egyFoJov is zeroed before the call and again after anything but OK, so a value
// written by a cancelled dialog can't reach the caller.
bool VFizEgyuttlakok(QObject *owner, int user, int haztartas, qint64 handle, int felvetel, int ugyfel, qint64 &egyFoJov)
{
    const bool csalad = programIdentity().IsChildProtection();
    egyFoJov = 0;
    int eredmeny = IDCANCEL;
    if (TfrmUjTartozas::Egyuttlakok) {
        eredmeny = TfrmUjTartozas::Egyuttlakok(owner, user, haztartas, handle, felvetel, csalad, ugyfel, egyFoJov);
    } else {
        int szemelyek = 0;
        eredmeny = ShowEgyuttlakokDlg(qobject_cast<QWidget *>(owner), user, haztartas, ugyfel, csalad, felvetel, 0,
                                      szemelyek, handle, 5, egyFoJov);
    }
    if (eredmeny != IDOK)
        egyFoJov = 0;
    return eredmeny == IDOK;
}

// The key is copied out while the form still exists, and any result other than IDOK is reported as
// IDCANCEL with a null key.
int ShowUjTartozasDlg(QObject *pOwner, int nUser, QVariant &newID, TVFizDataModul *dataModul, const VFizElore &elore)
{
    FormPtr<TfrmUjTartozas> form(CreateForm<TfrmUjTartozas>(pOwner, nUser, dataModul, elore));
    const int result = form->ShowModal();
    newID = result == IDOK ? form->NewID : QVariant();
    return result == IDOK ? IDOK : IDCANCEL;
}
