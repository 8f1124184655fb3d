/*
 * Runs the data page of an application: it ties the controls to the row's fields, opens pickers
 * and hides or relabels rows by program, kind and state. bind must come first, since it stores the
 * row's source, the lists and the program flag that the other methods read. The row is reached
 * through kerelem(), and its editing state decides whether a picked value is written back.
 * Beneficiary data comes from KerelemService and feeds both the date labels and the
 * missing-representative warning. Mouse, resize and hide events arrive through esemeny, which the
 * owner's event filter has to call.
 */
#include "welfare/ui/applications/KerelemAdatokLap.h"

#include "common/ui/administration/Dolgozo.h"
#include "common/ui/clients/Ugyfel.h"
#include "common/ui/legalpersons/JogiSzemelyek.h"
#include "welfare/model/applications/KerelemService.h"
#include "welfare/model/base/SzocGyvCommon.h"
#include "welfare/ui/catalogue/Elutasitasoka.h"
#include "platform/core/MessageBox.h"
#include "platform/data/DataSource.h"
#include "platform/data/Dataset.h"
#include "platform/ui/DBControls.h"
#include "ui_KerelemAdatokLap.h"

#include <QAbstractItemView>
#include <QMouseEvent>
#include <QVBoxLayout>

KerelemAdatokLap::KerelemAdatokLap(QWidget *parent)
    : QWidget(parent),
      m_ui(std::make_unique<Ui::KerelemAdatokLap>())
{
    m_ui->setupUi(this);
    // These members are plain copies of the form's pointers, so they are valid only after setupUi
    // and own nothing.
    const Ui::KerelemAdatokLap &u = *m_ui;
    // clang-format off
    plKerelmezo = u.plKerelmezo; plUgyfel = u.plUgyfel; plKepviselo = u.plKepviselo; plOsszeg = u.plOsszeg;
    gbElutasitas = u.gbElutasitas; lbUgyfel = u.lbUgyfel; lbNyugdijKorhatar = u.lbNyugdijKorhatar;
    lbKepviseloHiany = u.lbKepviseloHiany; lbEgyfoJov = u.lbEgyfoJov; lbAllapotDatum = u.lbAllapotDatum;
    luKerelmezo = u.luKerelmezo; luUgyfel = u.luUgyfel; luEllForma = u.luEllForma; luJogcim = u.luJogcim;
    luAllapot = u.luAllapot; luElutOka = u.luElutOka; btnUgyfel = u.btnUgyfel; btnSzamol = u.btnSzamol;
    btnPTellInfo = u.btnPTellInfo; btnPTellHibak = u.btnPTellHibak; dtBeadasDatuma = u.dtBeadasDatuma;
    dtAllapotDatum = u.dtAllapotDatum; edOsszeg = u.edOsszeg; edElutindok = u.edElutindok;
    edElutasitasAzon = u.edElutasitasAzon; edMegszAzon = u.edMegszAzon; edEllatasAzon = u.edEllatasAzon;
    edReady = u.edReady; cbPTellFeladas = u.cbPTellFeladas; luUgyintezo = u.luUgyintezo; edEgyfoJov = u.edEgyfoJov;
    edUgyiratszam = u.edUgyiratszam;
    // clang-format on
}

// Defaulted here and not in the header, because the unique_ptr needs the complete Ui type, which
// the header only forward declares.
KerelemAdatokLap::~KerelemAdatokLap() = default;

// Null until bind has stored the source, which is why several callers test the result before using
// it.
Dataset *KerelemAdatokLap::kerelem() const
{
    return m_kerelem ? m_kerelem->dataset() : nullptr;
}

// Call it once per page: each valasztoGomb call adds another click connection, so a second bind
// would open every picker twice per click.
void KerelemAdatokLap::bind(DataSource *kerelem, const Listak &l, QObject *owner, int user, bool szoc, bool gyv)
{
    m_kerelem = kerelem;
    m_owner = owner;
    m_user = user;
    m_gyv = gyv;
    m_ugyfelLista = l.ugyfel;
    const auto lookup = [this, kerelem](DBLookupComboBox *b, Dataset *list, const char *key, const char *shown,
                                        const char *field) {
        b->bindLookup(new DataSource(list, this), QString::fromLatin1(key), QString::fromLatin1(shown), kerelem,
                      QString::fromLatin1(field));
    };
    const Ui::KerelemAdatokLap &u = *m_ui;
    // Both kind sources are kept as members because szerkesztes switches between them. It changes
    // the list source alone, so both datasets need the key and name columns given here.
    m_ellForma = new DataSource(l.ellForma, this);
    m_ellFormaUser = new DataSource(l.ellFormaUser, this);
    u.luEllForma->bindLookup(m_ellForma, QStringLiteral("EllFormaID"), QStringLiteral("EllFormaTeljesNev"), kerelem,
                             QStringLiteral("EllFormaID"));
    // The beneficiary, applicant and cared-for pickers share one client list, so a single refresh
    // of it serves all three.
    lookup(u.luUgyfel, l.ugyfel, "UgyfelID", "UgyfelNev", "UgyfelID");
    lookup(u.luKerelmezo, l.ugyfel, "UgyfelID", "UgyfelNev", "KerelmezoID");
    lookup(u.luApolt, l.ugyfel, "UgyfelID", "UgyfelNev", "ApoltID");
    lookup(u.luJogiSzemely, l.jogiSzemely, "JogiSzemelyID", "Nev", "JogiSzemelyID");
    lookup(u.luUgyintezo, l.ugyintezo, "DolgozoID", "DolgozoNev", "UgyintezoID");
    lookup(u.luJogcim, l.jogcim, "JogcimID", "JogcimTeljesNev", "JogcimID");
    lookup(u.luElutOka, l.elutOka, "ID", "Nev", "ElutOkaID");
    lookup(u.luRokoniAg, l.rokoniAg, "ID", "MEGNEVEZES", "RokoniAgID");
    lookup(u.luAllapot, l.allapot, "ID", "Nev", "Allapot");
    lookup(u.luJogallas, l.jogallas, "ID", "Nev", "Jogallas");
    lookup(u.luEljarasiCselekmeny, l.eljarasiCselekmeny, "ID", "Nev", "EljarasiCselekmenyID");
    const auto bind = [kerelem](auto *control, const char *field) {
        control->setDataSource(kerelem);
        control->setDataField(QString::fromLatin1(field));
    };
    bind(u.dtBeadasDatuma, "BeadasDatuma");
    bind(u.dtAllapotDatum, "AllapotDatum");
    bind(u.edUgyiratszam, "Ugyiratszam");
    bind(u.edEgyfoJov, "EgyfoJov");
    bind(u.edOsszeg, "Osszeg");
    u.edOsszeg->setMaxLength(10);
    bind(u.edElutindok, "Elutindok");
    bind(u.edKiegeszites, "Kiegeszites");
    bind(u.edElutIktatoSzam, "ElutIktatoSzam");
    bind(u.dtElutKelte, "ElutKelte");
    bind(u.dtJogeroreEmelkedesDatuma, "JogeroreEmelkedesDatuma");
    bind(u.dtEloterjesztes, "Eloterjesztes");
    bind(u.edTestuletiHatszam, "TestuletiHatszam");
    bind(u.cbFellebbezett, "Fellebbezett");
    bind(u.cbElozetesenEM, "ElozetesenEM");

    valasztoGomb(u.btnUgyfel, "Ugyfel", l.ugyfel, "UgyfelID");
    valasztoGomb(u.btnKerelmezo, "Ugyfel", l.ugyfel, "KerelmezoID");
    valasztoGomb(u.btnApolt, "Ugyfel", l.ugyfel, "ApoltID");
    valasztoGomb(u.btnJogiSzemely, "JogiSzemely", l.jogiSzemely, "JogiSzemelyID");
    valasztoGomb(u.btnUgyintezo, "Dolgozo", l.ugyintezo, "UgyintezoID");
    valasztoGomb(u.btnElutOka, "ElutOka", l.elutOka, "ElutOkaID");
    // The label's events go to the owner, so a click on the warning works only when the owner
    // passes them on to esemeny.
    u.lbKepviseloHiany->installEventFilter(owner);

    u.lbUgyfel->setText(szoc ? QStringLiteral("Ellátásban részesülő neve:") : QStringLiteral("Gyermek neve:"));
    // removeWidget takes the rows out of the layout without deleting them, so they can go back in
    // program order. With gyv the beneficiary lands at 0 and the applicant at 1, otherwise the
    // reverse; later rows stay below.
    u.vlKerelem->removeWidget(u.plKerelmezo);
    u.vlKerelem->removeWidget(u.plUgyfel);
    u.vlKerelem->insertWidget(0, gyv ? u.plUgyfel : u.plKerelmezo);
    u.vlKerelem->insertWidget(1, gyv ? u.plKerelmezo : u.plUgyfel);
    u.lbNyugdijKorhatar->setVisible(szoc);
    u.lbNyugdijDatum->setVisible(szoc);
    // Hidden until a beneficiary has been checked; kepviseloMutat decides from then on.
    u.plKepviselo->setVisible(false);
}

void KerelemAdatokLap::formaSzerint(const QString &jovedelemFelirat, bool apolas, bool adossag, bool lakohely)
{
    const Ui::KerelemAdatokLap &u = *m_ui;
    u.lbEgyfoJov->setText(jovedelemFelirat);
    u.plApolt->setVisible(apolas);
    u.lbOsszeg->setText(adossag ? QStringLiteral("Adósság összege:") : QStringLiteral("Támogatás alapösszege:"));
    // The residence row and the legal-person controls exclude each other: with lakohely true the
    // first shows and the other three widgets hide.
    u.plLakohely->setVisible(lakohely);
    u.lbJogiSzemely->setVisible(!lakohely);
    u.luJogiSzemely->setVisible(!lakohely);
    u.btnJogiSzemely->setVisible(!lakohely);
}

void KerelemAdatokLap::allapotSzerint(const QString &a)
{
    const Ui::KerelemAdatokLap &u = *m_ui;
    // N and M share one group box. N shows the reason panel under the refusal title; M changes the
    // title and hides that panel. For A the group and the amount disappear and the state date
    // shows; for E both the date and the amount show.
    const bool elut = a == QLatin1String("N"), megsz = a == QLatin1String("M");
    u.gbElutasitas->setVisible(elut || megsz);
    u.gbElutasitas->setTitle(megsz ? QStringLiteral("Megszüntetés adatai") : QStringLiteral("Elutasítás adatai"));
    u.plElutOk->setVisible(elut);
    const bool datum = a == QLatin1String("E") || a == QLatin1String("A");
    // This also undoes a date row that a right click in esemeny had revealed, as soon as the state
    // is applied again.
    u.lbAllapotDatum->setVisible(datum);
    u.dtAllapotDatum->setVisible(datum);
    const bool atadva = a == QLatin1String("A");
    u.plOsszeg->setVisible(!atadva);
    u.lbEljarasiCselekmeny->setVisible(!atadva);
    u.luEljarasiCselekmeny->setVisible(!atadva);
    elutIndok();
}

void KerelemAdatokLap::szerkesztes(bool szerkeszt)
{
    // While editing the kind picker offers the user's kinds; while browsing every kind.
    m_ui->luEllForma->setListSource(szerkeszt ? m_ellFormaUser : m_ellForma);
    m_ui->btnElutOka->setEnabled(szerkeszt);
}

void KerelemAdatokLap::elutIndok()
{
    // The test is on the displayed text, not the ID, so renaming that catalogue entry would leave
    // the free reason disabled. It has to run again whenever the chosen reason changes.
    m_ui->edElutindok->setEnabled(m_ui->luElutOka->displayText() == QStringLiteral("egyéb"));
}

QString KerelemAdatokLap::jovedelemFelirat() const
{
    QString felirat = m_ui->lbEgyfoJov->text();
    // Just one trailing colon is cut, and from a copy: "X:" gives "X", "X" stays as it is, and the
    // label keeps its text.
    if (felirat.endsWith(QLatin1Char(':')))
        felirat.chop(1);
    return felirat;
}

// ---------------------------------------------------------------------------
// The beneficiary and the representative

void KerelemAdatokLap::ugyfelAdatok()
{
    Dataset *k = kerelem();
    const Field *ugyfel = k && k->isActive() ? k->findField(QStringLiteral("UgyfelID")) : nullptr;
    // An inactive or empty dataset gives a null ID, so no stale beneficiary is looked up.
    const QVariant id = ugyfel && !k->isEmpty() ? ugyfel->value() : QVariant();
    const KerelemService::Kerelem::UgyfelAdatok a = KerelemService::Kerelem(k->database()).Ugyfel(id);
    m_ui->lbNyugdijDatum->setText(ShowNyugdijKorDatumInfo(QString(), a.szulido));
    // A missing date converts to an invalid QDate, whose text is empty, so the label is cleared
    // instead of keeping the previous client's date.
    m_ui->lbLakohelyKezdeteErtek->setText(a.allandoKezdete.toDate().toString(QStringLiteral("yyyy.MM.dd")));
    m_ui->lbLakohelyVegeErtek->setText(a.allandoVege.toDate().toString(QStringLiteral("yyyy.MM.dd")));
    // Hands over the data just read, which saves the second query KepviseloFigyelmeztetes would
    // make.
    kepviseloMutat(a);
}

bool KerelemAdatokLap::kepviseloVizsgalando() const
{
    Dataset *k = kerelem();
    // A row being inserted is left out, while a saved row under edit still counts.
    return m_gyv && k && k->isActive() && !k->isEmpty() && k->state() != DatasetState::Insert;
}

void KerelemAdatokLap::KepviseloFigyelmeztetes()
{
    Dataset *k = kerelem();
    // When the check does not apply, no query runs; the default data is passed on, and
    // kepviseloMutat hides the panel because it tests the same condition.
    kepviseloMutat(kepviseloVizsgalando()
                       ? KerelemService::Kerelem(k->database()).Ugyfel(k->fieldByName(QStringLiteral("UgyfelID"))->value())
                       : KerelemService::Kerelem::UgyfelAdatok());
}

void KerelemAdatokLap::kepviseloMutat(const KerelemService::Kerelem::UgyfelAdatok &a)
{
    Dataset *k = kerelem();
    const bool lathato = kepviseloVizsgalando() && KerelemService::KepviseloHianyzik(a.tipus, a.kepviselo, a.nagykoruvaValas);
    const bool szerkeszt = k && k->isEditing();
    QLabel *l = m_ui->lbKepviseloHiany;
    m_ui->plKepviselo->setVisible(lathato);
    QFont font = l->font();
    font.setBold(true);
    // Underline and hand cursor mark the warning as clickable, matching esemeny, which reacts only
    // while the row is editing. The look is therefore right only if this runs again when editing
    // starts or ends.
    font.setUnderline(lathato && szerkeszt);
    l->setFont(font);
    l->setStyleSheet(QStringLiteral("color: maroon;"));
    l->setCursor(szerkeszt ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void KerelemAdatokLap::KepviseloKattintas()
{
    Dataset *k = kerelem();
    Field *ugyfel = k->fieldByName(QStringLiteral("UgyfelID"));
    QVariant v = ugyfel->value();
    if (valaszt(QStringLiteral("Ugyfel"), v) == IDOK) {
        // The representative is read after the dialog closes, so one just entered there is found.
        // The lookup uses the row's own UgyfelID, not the value the picker returned in v.
        const KerelemService::Kerelem::UgyfelAdatok a = KerelemService::Kerelem(k->database()).Ugyfel(ugyfel->value());
        if (!a.kepviselo.isNull() && k->isEditing())
            k->fieldByName(QStringLiteral("KerelmezoID"))->setValue(a.kepviselo);
    }
    // Refreshed on cancel too, since client data may have been changed in the dialog before it was
    // closed.
    m_ugyfelLista->refresh();
    KepviseloFigyelmeztetes();
}

// ---------------------------------------------------------------------------
// Pickers

int KerelemAdatokLap::valaszt(const QString &kind, QVariant &value)
{
    // The replacement is static, so once set it answers for every page instance and no dialog
    // opens.
    if (Valaszto)
        return Valaszto(m_owner, m_user, kind, value);
    if (kind == QLatin1String("Ugyfel")) {
        bool changed = false;
        return ShowUgyfelDlg(m_owner, m_user, QStringLiteral("UgyfelID"), value, changed, 0, 0, true);
    }
    if (kind == QLatin1String("JogiSzemely"))
        return ShowJogiSzemelyekDlg(m_owner, m_user, value);
    if (kind == QLatin1String("Dolgozo"))
        return ShowDolgozoDlg(m_owner, m_user, 1, value);
    if (kind == QLatin1String("ElutOka"))
        return ShowElutasitasOkaDlg(m_owner, m_user, kerelem()->fieldByName(QStringLiteral("EllFormaID"))->value(),
                                    value);
    // An unknown kind counts as cancelled, so callers leave the field alone.
    return IDCANCEL;
}

void KerelemAdatokLap::valasztoGomb(QToolButton *gomb, const char *kind, Dataset *lista, const char *mezo)
{
    // The lambda keeps the bare pointers, so kind and mezo must be string literals or live as
    // long, and the list must outlive the button.
    connect(gomb, &QToolButton::clicked, this, [this, kind, lista, mezo] {
        Dataset *k = kerelem();
        const QString nev = QString::fromLatin1(mezo);
        QVariant v = k->isActive() ? k->fieldByName(nev)->value() : QVariant();
        const int r = valaszt(QString::fromLatin1(kind), v);
        // The list is read again before the field is set, so a record added in the dialog is
        // already there when the control looks up its name.
        lista->refresh();
        // While browsing, the picker still opens, but the choice is dropped.
        if (r == IDOK && k->isEditing())
            k->fieldByName(nev)->setValue(v);
    });
}

bool KerelemAdatokLap::esemeny(QObject *watched, QEvent *event)
{
    const Ui::KerelemAdatokLap &u = *m_ui;
    Dataset *k = kerelem();
    // Returning true ends the handling of this click; the branches below fall through to false, so
    // the control still gets its own event.
    if (watched == u.lbKepviseloHiany && event->type() == QEvent::MouseButtonRelease && k && k->isEditing()) {
        KepviseloKattintas();
        return true;
    }
    if (watched == u.luAllapot && event->type() == QEvent::MouseButtonPress
        && static_cast<QMouseEvent *>(event)->button() == Qt::RightButton) {
        const Field *allapot = k && k->isActive() ? k->findField(QStringLiteral("Allapot")) : nullptr;
        // A missing field or inactive dataset also reveals the date; only a state read as F keeps
        // it as it was.
        if (!allapot || allapot->asString() != QLatin1String("F")) {
            u.lbAllapotDatum->setVisible(true);
            u.dtAllapotDatum->setVisible(true);
        }
    } else if (watched == u.luKerelmezo && event->type() == QEvent::Resize) {
        QAbstractItemView *lista = u.luKerelmezo->view();
        lista->setMinimumWidth(lista->minimumWidth() < u.luKerelmezo->width() ? u.luKerelmezo->width() : 240);
    } else if (event->type() == QEvent::Hide && watched->parent() == u.luEllForma && watched->isWidgetType()
               && static_cast<QWidget *>(watched)->isWindow()) {
        // The popup's frame hides when the list closes up.
        const Field *jov = k && k->isActive() ? k->findField(QStringLiteral("EgyfoJov")) : nullptr;
        // The colour is set on every close-up, so a kind that does not require the income turns
        // the caption back to black.
        QPalette p = u.lbEgyfoJov->palette();
        p.setColor(QPalette::WindowText, jov && jov->isRequired() ? QColor(Qt::red) : QColor(Qt::black));
        u.lbEgyfoJov->setPalette(p);
    }
    return false;
}
