/*
 * Edits the single row of the office's postal data through the generic register window, which
 * takes its table, SQL and columns from one shared static description. Creation reads the
 * institutional mode once and sets captions and hidden parts by it. Each refresh then inserts a
 * row if the table is empty, the new-record handler prefills it, and the before-post handler
 * settles three text fields just before saving. Typing is limited separately, by an event filter
 * on five edits of the form.
 */
#include "registry/ui/post/IntezmenyPostaiAdtok.h"

#include "common/model/base/ProgramIdentity.h"
#include "common/ui/lists/ListWindowSupport.h"
#include "platform/data/Dataset.h"
#include "platform/ui/DBControls.h"
#include "registry/model/post/IntezmenyPostaiAdatokService.h"
#include "registry/model/shell/TavrinContext.h"
#include "ui_IntezmenyPostaiAdtok.h"

#include <QKeyEvent>
#include <QLabel>
#include <QTabWidget>

namespace {

// Builds a column description without setting its kind, so the struct's default kind applies; the
// ID and date columns are therefore written out in full. By default a column is neither required
// nor visible, so a call passes true only where it departs from that.
RegisterColumn mezo(const char *name, int size, const char *label, bool required = false, bool visible = false)
{
    return {.name = name, .size = size, .label = QString::fromUtf8(label), .visible = visible, .required = required};
}

} // namespace

const RegisterDescription &TfrmIntezmenyPostaiAdtok::Description()
{
    // Built on the first call and shared by every window of this type. The caption in it is
    // therefore fixed to the office wording, and the institutional wording has to be set per
    // window in RegisterCreate.
    static const RegisterDescription s{
        .name = "frmIntezmenyPostaiAdtok",
        .caption = IntezmenyPostaiAdatok::HivatalCim,
        .right = IntezmenyPostaiAdatok::Jog,
        .table = QStringLiteral("IkTIntezmeny"),
        .listSql = IntezmenyPostaiAdatok::listSql(),
        .columns = {{.name = "ID", .kind = FieldKind::Integer, .visible = false},
                    mezo("Azonosito", 14, "Postai azonosító"),
                    mezo("Nev", 35, "Intézmény neve", true, true),
                    mezo("Iranyitoszam", 4, "Irányítószám", true),
                    mezo("Helyseg", 35, "Település", true),
                    mezo("Utca", 35, "Postacím:", true),
                    mezo("Megallapodas", 8, "Postai megállapodás szám:"),
                    mezo("Kezdoallas", 10, "Bérmentesítő-gép kezdő állása:"),
                    mezo("Zaroallas", 10, "Bérmentesítő-gép záró állása:"),
                    mezo("Telefon", 15, "Telefon", false, true),
                    mezo("Fax", 15, "Fax", false, true),
                    mezo("EMail", 50, "EMail"),
                    mezo("Webcim", 50, "Weboldal"),
                    mezo("Adoszam", 20, "Adószám:"),
                    mezo("Szamlaszam", 30, "Számlaszám"),
                    mezo("kincstarazonosito", 9, "Magyar Államkincstár által közzétett azonosítója"),
                    mezo("TelepulesKod", 6, ""),
                    {.name = "RogzitoID", .kind = FieldKind::Integer, .visible = false},
                    {.name = "RogzitesDatuma", .kind = FieldKind::DateTime, .visible = false}},
    };
    return s;
}

TfrmIntezmenyPostaiAdtok::TfrmIntezmenyPostaiAdtok(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmRegister(AOwner, nUser, nType, nFormStyle, Description())
{
    // The edit area must be set up first: the labels and edits used below are created by it. The
    // two labels are kept in members because RegisterCreate changes them later.
    setupEditArea<Ui::TfrmIntezmenyPostaiAdtok>(*this);
    m_kincstarCimke = lKincstar;
    m_nevCimke = lNev;
    for (DBEdit *e : {DBEKincstar, DBEAzonosito, DBEMegallapodas, DBEKezdoallas, DBEZaroallas})
        e->installEventFilter(this);
}

void TfrmIntezmenyPostaiAdtok::RegisterCreate()
{
    SetCanInsert(false);
    SetCanModify(true);
    SetCanDelete(false);
    const bool intezmenyi = tavrinContext().IntezmenyiIktato();
    const QString cim = intezmenyi ? IntezmenyPostaiAdatok::IntezmenyCim : IntezmenyPostaiAdatok::HivatalCim;
    setWindowTitle(cim);
    m_nevCimke->setText(cim);
    // The field label follows the window caption too, so that texts built from the field name the
    // same thing as the form.
    quMaster->fieldByName(QStringLiteral("Nev"))->setDisplayLabel(cim);
    DBEKincstar->setVisible(!intezmenyi);
    m_kincstarCimke->setVisible(!intezmenyi);
    // Neither shown nor reached by the keys.
    pageMaster->setTabVisible(pageMaster->indexOf(TSBermentesito), !intezmenyi);
    pageMaster->setTabEnabled(pageMaster->indexOf(TSBermentesito), !intezmenyi);
    pageMaster->setCurrentWidget(TSAdatok);
}

void TfrmIntezmenyPostaiAdtok::RefreshMaster()
{
    // The base class reads the table first; only then does emptiness mean anything. The Browse
    // test leaves a closed dataset alone and keeps a refresh during an unsaved insert from
    // starting a second one.
    TfrmRegister::RefreshMaster();
    // The one row is made as soon as the table is found empty.
    if (quMaster->state() == DatasetState::Browse && quMaster->isEmpty())
        quMaster->insert();
}

bool TfrmIntezmenyPostaiAdtok::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const bool azonosito = watched == DBEAzonosito;
        const bool szamos = azonosito || watched == DBEKincstar || watched == DBEMegallapodas
            || watched == DBEKezdoallas || watched == DBEZaroallas;
        // Shortcuts such as Ctrl+C carry a modifier and must get through, so they skip the
        // character test.
        const bool parancs = key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
        if (szamos && !parancs) {
            const QString t = key->text();
            const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
            // Arrows and function keys have no text, and Backspace or Tab give a control
            // character; both pass. Enter gives a control character as well, which is why it is
            // tested by its key code.
            const bool vezerlo = t.isEmpty() || t.at(0).category() == QChar::Other_Control;
            const bool jo = t.size() == 1
                && (azonosito ? IntezmenyPostaiAdatok::postaiAzonositoJel(t.at(0))
                              : IntezmenyPostaiAdatok::szamjegy(t.at(0)));
            // Returning true swallows the key before the edit sees it. Typing "A" passes in the
            // postal id but is dropped in the treasury id, which takes digits.
            if (enter || (!vezerlo && !jo))
                return true;
        }
    }
    return TfrmRegister::eventFilter(watched, event);
}

void TfrmIntezmenyPostaiAdtok::quMasterNewRecord(Dataset &DataSet)
{
    TfrmRegister::quMasterNewRecord(DataSet);
    // Each text is cut to the size its column has in Description(), so a postcode of six
    // characters keeps its first four.
    const OfficeEntry &hivatal = programIdentity().SelectedOffice;
    const auto set = [&DataSet](const char *name, const QVariant &v) {
        DataSet.fieldByName(QString::fromLatin1(name))->setValue(v);
    };
    set("ID", 1);
    set("Nev", hivatal.OfficeName.left(35));
    set("Iranyitoszam", hivatal.PostCode.left(4));
    set("Helyseg", hivatal.Town.left(35));
    set("Utca", hivatal.Street.left(35));
    set("RogzitoID", UserID());
    // The general office row is optional: unless it was read and van is set, the contact fields
    // stay unfilled and the row still has the identity values above.
    IntezmenyPostaiAdatok::AltalanosAdatok a;
    TryDatabase([&] { a = IntezmenyPostaiAdatok::altalanosAdatok(quMaster->database()); });
    if (a.van) {
        set("Telefon", a.telefon);
        set("Fax", a.fax);
        set("EMail", a.email);
        set("Webcim", a.webcim);
        set("Adoszam", a.adoszam);
        set("Szamlaszam", a.szamlaszam);
    }
}

void TfrmIntezmenyPostaiAdtok::quMasterBeforePost(Dataset &DataSet)
{
    TfrmRegister::quMasterBeforePost(DataSet);
    // A field left null or blank is stored as an empty string, not as NULL. This runs after the
    // base handler, so it has the last word on these three.
    for (const char *name : {"Megallapodas", "Kezdoallas", "Zaroallas"}) {
        Field *f = DataSet.fieldByName(QString::fromLatin1(name));
        if (f->isNull() || f->value().toString().isEmpty())
            f->setValue(QStringLiteral(""));
    }
}

TfrmIntezmenyPostaiAdtok *ShowIntezmenyPostaiAdtokFrm(QObject *pOwner, int nUser, bool bOneFrm)
{
    return openRegister<TfrmIntezmenyPostaiAdtok>(pOwner, nUser, bOneFrm);
}
