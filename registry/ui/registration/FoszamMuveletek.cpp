/*
 * Carries out the window's operations on the current case (quMaster) and the current document
 * (quDetail). akciok creates the actions and must run first; lezarasBekotes and bekotes then
 * attach the handlers. A handler typically checks that its list has a row, and often that nothing
 * is being edited, reads the keys, and lets a service or dialog do the work. Where the case itself
 * changes, the case list is re-read, the same row is sought again by key and Kapuzas brings the
 * window in line. Printed sheets and template documents go through the registered functions of
 * iktNyomtatvanyok and the word processor instead.
 */
#include "registry/ui/registration/FoszamMuveletek.h"
#include "ui_FoszamElintezesLap.h"
#include "ui_FoszamAlszamLap.h"
#include "ui_FoszamAdatokLap.h"
#include "registry/ui/registration/FoszamElintezesLap.h"
#include "registry/ui/registration/FoszamAlszamLap.h"
#include "registry/ui/registration/FoszamAdatokLap.h"

#include "registry/ui/registration/FoszamosIktatas.h"
#include "registry/ui/registration/FoszamosMezok.h"
#include "registry/ui/registration/FoszamIratLista.h"
#include "registry/ui/registration/FoszamJogorvoslat.h"
#include "registry/ui/registration/FoszamKapuzas.h"

#include "common/model/base/BaseSqlFunctions.h"
#include "common/model/base/ProgramIdentity.h"
#include "common/ui/templates/SelectIratminta.h"
#include "common/model/output/IniCreate.h"
#include "common/model/output/SzovegSzerkInditas.h"
#include "common/ui/output/SzovegSzerkKornyezet.h"
#include "platform/core/MessageBox.h"
#include "platform/data/Dataset.h"
#include "platform/settings/SettingsKey.h"
#include "platform/ui/DBControls.h"
#include "registry/ui/archive/Kolcsonzesikonyvek.h"
#include "registry/ui/archive/Kolcsonzesitetelek.h"
#include "registry/ui/archive/KolcsonzesNyomtatvanyok.h"
#include "registry/model/archive/KolcsonzesService.h"
#include "registry/model/registration/FoszamSzerkesztes.h"
#include "registry/model/shell/TavrinContext.h"

#include <QLineEdit>
#include <QToolButton>

namespace {

constexpr int KolcsNaploEsemeny = 13;
// Template groups: the number goes both to the template chooser and to WriteWPFileIktDM, so the
// two stay in step within one operation.
constexpr int KolcsIratmintaCsoport = 1;
constexpr int KolcsEloadoiIvCsoport = 3;
// Cases and documents have separate state numbers: 6 is compared with the case's IktAllapotID, 5
// and 3 with the document's IktAlszamAllapotID.
constexpr int KolcsFoszamKolcsonzott = 6;
constexpr int KolcsAlszamKolcsonzott = 5;
constexpr int KolcsAlszamElintezett = 3;
const QString KolcsIktatasKerdes = QStringLiteral("Szeretné az elkészített iratot iktatni?");
const QString KolcsRosszIratminta = QStringLiteral("Rosszul van beállítva az alapértelmezett iratminta !");
const QString KolcsNincsTetel = QStringLiteral("Nincs köklcsönzésre kijelölt tétel!");
const QString KolcsNincsKolcsonzesiTetel = QStringLiteral("A kölcsönzött tételhez nem tartozik kölcsönzési tétel!");

// Raw value of a field in the current row. A closed or empty list and an unknown field name all
// give a null value, which callers turn into 0 with toLongLong or toInt.
QVariant kolcsMezo(Dataset *ds, const char *name)
{
    const Field *f = ds->isActive() && !ds->isEmpty() ? ds->findField(QString::fromLatin1(name)) : nullptr;
    return f ? f->value() : QVariant();
}

// Like kolcsMezo, but gives the text as displayed, so formatted dates and numbers come out the way
// the field shows them; a missing row or field gives an empty text.
QString kolcsSzoveg(Dataset *ds, const char *name)
{
    const Field *f = ds->isActive() && !ds->isEmpty() ? ds->findField(QString::fromLatin1(name)) : nullptr;
    return f ? f->displayText() : QString();
}

// The row of a look-up list whose key holds id, without moving the list; -1 when none.
int kolcsSorja(Dataset *ds, const char *kulcs, qint64 id)
{
    // Key 0 stands for nothing chosen and is refused before the search, as are a closed list and
    // an unknown key field.
    const Field *f = ds && ds->isActive() ? ds->findField(QString::fromLatin1(kulcs)) : nullptr;
    if (!f || id == 0)
        return -1;
    // Reading by row number leaves the current row alone, so controls bound to the list do not
    // jump. The first matching row wins.
    for (int r = 0; r < ds->recordCount(); ++r)
        if (f->valueAt(r).toLongLong() == id)
            return r;
    return -1;
}

// Takes the row found by kolcsSorja. Its -1 passes straight through to an empty text, so callers
// need no check of their own between the two calls.
QString kolcsSorSzoveg(Dataset *ds, int sor, const char *name)
{
    const Field *f = sor >= 0 ? ds->findField(QString::fromLatin1(name)) : nullptr;
    return f ? f->displayTextAt(sor) : QString();
}

// Runs the work with the action off meanwhile.
class KolcsAkcioTiltas {
public:
    // Guards against starting the same action again while its dialogs are open. Create it after
    // the early checks, as a named local, so that it lasts to the end of the handler.
    explicit KolcsAkcioTiltas(QAction *a)
        : m_a(a)
    {
        m_a->setEnabled(false);
    }
    // Runs on each way out of the scope, early returns and exceptions included. It enables the
    // action outright and does not remember an earlier state, so it belongs in handlers started
    // from an enabled action.
    ~KolcsAkcioTiltas() { m_a->setEnabled(true); }
    // A copy would enable the action as soon as it went out of scope, while the first guard was
    // still meant to hold it off.
    KolcsAkcioTiltas(const KolcsAkcioTiltas &) = delete;
    KolcsAkcioTiltas &operator=(const KolcsAkcioTiltas &) = delete;

private:
    QAction *m_a;
};

} // namespace

FoszamMuveletek::FoszamMuveletek(TfrmFoszamosIktatas &w)
    : m_w(w)
{
}

// Must run before the binding methods and lezarasGomb, which use these pointers. The pages
// TSFoadatai and TSElintezes must exist by then too, as their buttons receive the data sheet
// actions here.
void FoszamMuveletek::akciok()
{
    ActEloadoiIv = m_w.MunkaAkcio("ActEloadoiIv", "Előadói ív");
    ActFoszamTorol = m_w.MunkaAkcio("ActFoszamTorol", "Töröl");
    ActLezaras = m_w.MunkaAkcio("ActLezaras", "Ügyirat lezárása");
    ActFoszamNyitas = m_w.MunkaAkcio("ActFoszamNyitas", "Főszám nyitás");
    ActIratKiemeles = m_w.MunkaAkcio("ActIratKiemeles", "Irat kiemelése");
    ActIratKeszites = m_w.MunkaAkcio("ActIratKeszites", "Irat készítése");
    ActKolcsonzes = m_w.MunkaAkcio("ActKolcsonzes", "Kölcsönzés");
    ActAdatlap = m_w.MunkaAkcio("ActAdatlap", "Adatlap");
    ActAlszamAdatlap = m_w.MunkaAkcio("ActAlszamAdatlap", "Adatlap");
    // The cast is unchecked: the window has to keep pages of exactly these classes in these two
    // members.
    static_cast<FoszamAdatokLap *>(m_w.TSFoadatai)->ui().btnAdatlap->setDefaultAction(ActAdatlap);
    static_cast<FoszamElintezesLap *>(m_w.TSElintezes)->ui().btnAlszamAdatlap->setDefaultAction(ActAlszamAdatlap);
}

void FoszamMuveletek::lezarasBekotes()
{
    m_w.Bekot(ActLezaras, [this] { LezarasExecute(); });
    m_w.Bekot(ActFoszamNyitas, [this] { FoszamNyitasExecute(); });
    m_w.Bekot(ActFoszamTorol, [this] { FoszamTorolExecute(); });
}

void FoszamMuveletek::bekotes()
{
    m_w.Bekot(ActIratKiemeles, [this] { IratKiemelesExecute(); });
    m_w.Bekot(ActKolcsonzes, [this] { KolcsonzesExecute(); });
    m_w.Bekot(ActIratKeszites, [this] { IratKeszitesExecute(); });
    // The officer sheet is bound when all three functions are registered, because EloadoiIvExecute
    // picks among them by the settings and calls the chosen one without testing it.
    const IktNyomtatvanyok &n = iktNyomtatvanyok();
    if (n.WriteWPFileIktDM && n.PreviewEloadoiIv && n.PreviewEloadoiIvA3)
        m_w.Bekot(ActEloadoiIv, [this] { EloadoiIvExecute(); });
    if (n.ShowIktAdatlap2007Dlg) {
        // Both actions start out with the caption "Adatlap"; the letters tell them apart once the
        // dialog behind them is available.
        ActAdatlap->setText(QStringLiteral("\"A\" adatlap"));
        ActAlszamAdatlap->setText(QStringLiteral("\"B\" adatlap"));
        m_w.Bekot(ActAdatlap, [this] { AdatlapExecute(QStringLiteral("A")); });
        m_w.Bekot(ActAlszamAdatlap, [this] { AdatlapExecute(QStringLiteral("B")); });
    }
}

QString FoszamMuveletek::HosszuDatum(const QDate &datum)
{
    return LongYearMonthDay(datum);
}

// Returns the chooser's dialog result and leaves the choice in iratminta. Callers test for IDOK
// and for a null value, since either can mean there is no template to open.
int FoszamMuveletek::iratmintaValasztas(int csoport, QVariant &iratminta)
{
    // The chooser starts at template 1; whatever the caller had in the variable is overwritten.
    iratminta = 1;
    return IratmintaValaszto
        ? IratmintaValaszto(&m_w, m_w.UserID(), csoport, iratminta)
        : ShowSelectIratmintaDlg(&m_w, m_w.UserID(), 0, csoport, iratminta);
}

// Opens the template in the word processor, through the replaceable hook when one is set. The
// setting KulsoSzovegszerkeszto is handed on in both cases.
void FoszamMuveletek::szovegszerkeszto(int iratminta)
{
    if (SzovegszerkesztoInditas)
        SzovegszerkesztoInditas(m_w.UserID(), iratminta, m_w.Beallitasok().KulsoSzovegszerkeszto);
    else
        SzovegSzerkesztoInditas(ProgramSzovegSzerkKornyezet(), m_w.UserID(), iratminta,
                                m_w.Beallitasok().KulsoSzovegszerkeszto);
}

// ---------------------------------------------------------------------------
// Closing, reopening, deleting and restoring a case

void FoszamMuveletek::LezarasExecute()
{
    // A case in edit or insert is left alone: the service works on the database, where unsaved
    // changes on the window are not yet present.
    if (!foszamosVanSor(m_w.quMaster) || m_w.quMaster->state() != DatasetState::Browse)
        return;
    const qint64 id = foszamosErtek(m_w.quMaster, "IktFoszamID").toLongLong();
    const bool intezmenyi = tavrinContext().IntezmenyiIktato();
    // Obstacles are looked for before the question, so the user is not asked to confirm a closing
    // that would be refused.
    const IktatasEredmeny akadaly = foszamLezarasAkadalya(m_w.quMaster->database(), id, intezmenyi);
    if (!akadaly.ok) {
        // A refusal shows its message and then passes on the field concerned with the page it lies
        // on; the case stays as it was.
        m_w.szerkesztesUzenet(akadaly.fajta, akadaly.uzenet);
        m_w.szerkesztesHelye(akadaly.mezo, foszamMezoUgyLapja(akadaly.mezo), std::nullopt);
        return;
    }
    if (ShowConfirmationMessage(IktatasLezaras::Kerdes) != IDYES)
        return;
    // The service's answer, good or bad, goes to ugyValtozasUtan, which shows it and re-reads the
    // list on the same case.
    ugyValtozasUtan(foszamLezarasa(m_w.quMaster->database(), m_w.windowTitle(), m_w.UserID(),
                                       programIdentity().ProgramType, id, intezmenyi),
                        id);
}

// Reopening has no separate obstacle check as closing has: after the question the service decides,
// and its result is reported by ugyValtozasUtan.
void FoszamMuveletek::FoszamNyitasExecute()
{
    if (!foszamosVanSor(m_w.quMaster) || m_w.quMaster->state() != DatasetState::Browse)
        return;
    const qint64 id = foszamosErtek(m_w.quMaster, "IktFoszamID").toLongLong();
    if (ShowConfirmationMessage(IktatasLezaras::NyitasKerdes) != IDYES)
        return;
    ugyValtozasUtan(
        foszamMegnyitasa(m_w.quMaster->database(), m_w.windowTitle(), m_w.UserID(), programIdentity().ProgramType, id),
        id);
}

// One action serves two directions. The Aktiv flag of the current case picks them: set means
// delete, not set means restore.
void FoszamMuveletek::FoszamTorolExecute()
{
    if (!foszamosVanSor(m_w.quMaster) || m_w.quMaster->state() != DatasetState::Browse)
        return;
    const qint64 id = foszamosErtek(m_w.quMaster, "IktFoszamID").toLongLong();
    const QString ugy = foszamosErtek(m_w.quMaster, "IFFoszam").toString();
    const IktatasService s(m_w.quMaster->database(), m_w.windowTitle(), m_w.UserID(), programIdentity().ProgramType);
    if (foszamosJelzo(m_w.quMaster, "Aktiv")) {
        if (ShowConfirmationMessage(IktatasKerdes::foszamTorles(ugy)) != IDYES)
            return;
        ugyValtozasUtan(s.torolFoszam(id), id);
        return;
    }
    if (ShowConfirmationMessage(IktatasKerdes::foszamVisszaallitas(ugy)) != IDYES)
        return;
    // This second question decides the scope alone: answering no still restores the case, just
    // without its documents.
    const bool alszamokIs = ShowConfirmationMessage(IktatasKerdes::foszamAlszamaiVisszaallitasa(ugy)) == IDYES;
    ugyValtozasUtan(s.visszaallitFoszam(id, alszamokIs), id);
}

// ---------------------------------------------------------------------------
// The case officer sheet

void FoszamMuveletek::EloadoiIvExecute()
{
    // Chooses one of four ways from the settings: the default template, a template picked by the
    // user, the A3 report or the ordinary report. The template settings come first, so the A3
    // setting counts just when templates are off.
    if (m_w.quMaster->isEmpty())
        return;
    const KolcsAkcioTiltas tiltas(ActEloadoiIv);
    const IktNyomtatvanyok &n = iktNyomtatvanyok();
    const qint64 foszamID = kolcsMezo(m_w.quMaster, "IktFoszamID").toLongLong();
    // Key and number are taken before any dialog opens, so the log entry at the end names the case
    // the sheet was started for.
    const QString foszam = kolcsSzoveg(m_w.quMaster, "IFFoszam");
    m_w.TryDatabase([&] {
        if (m_w.Beallitasok().Eladoiviratmintabol && m_w.Beallitasok().Alapertelemezetteloadoivbellitasa) {
            const int minta = m_w.Beallitasok().Alapertelemezetteloadoiv;
            // The template file is checked first; if it is missing, the error is shown and nothing
            // is written or printed.
            if (!KolcsonzesService(m_w.quMaster->database(), m_w.windowTitle(), m_w.UserID(),
                                   programIdentity().ProgramType)
                     .iratmintaFajlVan(minta)) {
                ShowErrorMessage(KolcsRosszIratminta);
            } else {
                // The case's data file is written before the word processor starts on the
                // template. The key passed here is the case's, whereas IratKeszitesExecute passes
                // the document's.
                n.WriteWPFileIktDM(&m_w, m_w.UserID(), KolcsEloadoiIvCsoport, QString::number(foszamID),
                                   QStringLiteral("F"));
                // With the print preview setting on, the template is opened for the user;
                // otherwise it goes to printing, through the hook if one is set.
                if (m_w.Beallitasok().Alapertelemezetteloadoivnyomtatasikep)
                    szovegszerkeszto(minta);
                else if (SzovegszerkesztoNyomtatas)
                    SzovegszerkesztoNyomtatas(m_w.UserID(), minta);
                else
                    SzovegSzerkesztoInditasNyomtatas(ProgramSzovegSzerkKornyezet(), m_w.UserID(), minta);
            }
        } else if (m_w.Beallitasok().Eladoiviratmintabol) {
            QVariant minta;
            // Cancelling or choosing nothing skips the writing and the opening, but the method
            // still runs on to its log entry.
            if (iratmintaValasztas(KolcsEloadoiIvCsoport, minta) == IDOK && !minta.isNull()) {
                n.WriteWPFileIktDM(&m_w, m_w.UserID(), KolcsEloadoiIvCsoport, QString::number(foszamID),
                                   QStringLiteral("F"));
                szovegszerkeszto(minta.toInt());
            }
        } else if (m_w.Beallitasok().EloadoiIvA3nyomtatas) {
            n.PreviewEloadoiIvA3(&m_w, foszamID, m_w.Beallitasok().A3nyomtatasMagyarazattal);
        } else {
            n.PreviewEloadoiIv(&m_w, foszamID);
        }
    });
    // Also after a cancelled chooser or the error.
    const IktNaploSor sor = iktNaploSor(IktNaplo::EloadoiIv, {m_w.windowTitle(), foszam});
    m_w.audit(sor.esemeny, sor.szoveg);
}

// ---------------------------------------------------------------------------
// A document from a template

QStringList FoszamMuveletek::IratKeszitesValtozok(const QDate &ma) const
{
    // Collects one line per variable from the case, the document, the remedy record, the office
    // and the settings. The names are what templates refer to, so renaming one here leaves
    // templates that use it without a value.
    QStringList sorok;
    // Appends "&name=value". An empty value becomes a single space, so an empty subject gives
    // "&targy= "; with kihagyhato set the line is dropped instead, as for foszam and ugyfelneve.
    const auto tesz = [&sorok](const QString &nev, const QString &ertek, bool kihagyhato = false) {
        if (ertek.isEmpty() && kihagyhato)
            return;
        sorok << QLatin1Char('&') + nev + QLatin1Char('=') + (ertek.isEmpty() ? QStringLiteral(" ") : ertek);
    };
    const auto ugy = [this](const char *mezo) { return kolcsSzoveg(m_w.quMaster, mezo); };
    const auto irat = [this](const char *mezo) { return kolcsSzoveg(m_w.quDetail, mezo); };
    // The text the bound look-up combo shows for the field's value.
    const auto kombo = [this](Dataset *ds, const char *mezo) {
        // Searches the whole window for a combo bound to this list and field, ignoring case in the
        // name. A combo with nothing chosen gives an empty text; with no such combo, the field's
        // own display text is used.
        const QString nev = QString::fromLatin1(mezo);
        for (DBLookupComboBox *c : m_w.findChildren<DBLookupComboBox *>())
            if (c->dataSource() && c->dataSource()->dataset() == ds
                && c->dataField().compare(nev, Qt::CaseInsensitive) == 0)
                return c->currentIndex() < 0 ? QString() : c->currentText();
        return kolcsSzoveg(ds, mezo);
    };
    const auto ugyKombo = [&](const char *mezo) { return kombo(m_w.quMaster, mezo); };
    const auto iratKombo = [&](const char *mezo) { return kombo(m_w.quDetail, mezo); };
    // The remedy fields are read from the remedy part's own record rather than from the document
    // list.
    const auto jogKombo = [&](const char *mezo) { return kombo(m_w.m_jogorvoslat->rekord(), mezo); };

    tesz(QStringLiteral("foszam"), ugy("IFFoszam"), true);
    tesz(QStringLiteral("ugyfelneve"), ugy("Neve").trimmed(), true);
    tesz(QStringLiteral("eloado"), ugy("EloadoNev"));
    tesz(QStringLiteral("iktatasiev"), ugy("IFEv"));
    // The book is looked up by the window's chosen key, not by the list's current row, which may
    // stand elsewhere.
    const int konyvSor = kolcsSorja(m_w.quIktatoKonyv, "IktatoKonyvID", m_w.IktatoKonyvID());
    const QString konyvNev = kolcsSorSzoveg(m_w.quIktatoKonyv, konyvSor, "IKNev");
    const QString konyvKod = kolcsSorSzoveg(m_w.quIktatoKonyv, konyvSor, "IKKod");
    tesz(QStringLiteral("iktatokonyv"), konyvNev);
    tesz(QStringLiteral("iktatokonyvKod"), konyvKod);
    tesz(QStringLiteral("targy"), ugy("IFTargy"));
    tesz(QStringLiteral("eljarasindoto"), ugyKombo("IFEljarastInditotta"));
    tesz(QStringLiteral("ugyirathelye"), ugyKombo("IFUgyiratHelye"));
    tesz(QStringLiteral("ugytipus"), ugyKombo("IFUgyTipus"));
    const QVariant jel = kolcsMezo(m_w.quMaster, "IFIrattariJel");
    // A null mark and a mark not found in the list both end as row -1, so code and name alike are
    // written as a single space.
    const int jelSor = jel.isNull() ? -1 : kolcsSorja(m_w.quIrattarijel, "ID", jel.toLongLong());
    const QString jelKod = kolcsSorSzoveg(m_w.quIrattarijel, jelSor, "Kod");
    const QString jelNev = kolcsSorSzoveg(m_w.quIrattarijel, jelSor, "Megnevezes");
    tesz(QStringLiteral("irattarijel"), jelKod);
    tesz(QStringLiteral("irattarijelmegnevezese"), jelNev);
    tesz(QStringLiteral("eljarasjellege"), ugyKombo("IFEljarasJellege"));
    tesz(QStringLiteral("sav"), ugyKombo("IFSavID"));
    tesz(QStringLiteral("szervezetiegyseg"), ugyKombo("IFSzervEgysegID"));
    tesz(QStringLiteral("eloirat"), ugy("IFEloirat"));
    tesz(QStringLiteral("utoirat"), ugy("IFUtoirat"));
    tesz(QStringLiteral("megjegyzes"), ugy("IFMegjegyzes"));
    tesz(QStringLiteral("fohataridobe"), ugy("IFhataridobe"));
    tesz(QStringLiteral("foirataridatum"), ugy("IFirataridatum"));
    tesz(QStringLiteral("foselejtezesidatum"), ugy("IFSelejtezesdatuma"));
    tesz(QStringLiteral("alszamok"), irat("IAAlszam"));
    tesz(QStringLiteral("intezkedes"), irat("IATargy"));
    tesz(QStringLiteral("Hataskor_cimzettje"), iratKombo("IACimzett"));
    tesz(QStringLiteral("Beerkezes_datuma"), irat("IABeerkezesideje"));
    tesz(QStringLiteral("Iktatas_datuma"), irat("IAUgyiratDatuma"));
    tesz(QStringLiteral("Elintezesi_ido_megnevezese"), iratKombo("IAElintIdo"));
    tesz(QStringLiteral("Elintezesi_ido_napok"), irat("ElintNapSzam"));
    // The days left are taken from the text on the document page, so the document carries the
    // figure the user sees there.
    tesz(QStringLiteral("hatralevo_napok"), static_cast<FoszamAlszamLap *>(m_w.TSAlszamFoadatai)->ui().edHatraVanNap->text());
    tesz(QStringLiteral("hatarido"), irat("ElintezesHatarido"));
    tesz(QStringLiteral("Hatarido_oka"), iratKombo("IAHataridoOka"));
    tesz(QStringLiteral("ugyirat_jellege"), iratKombo("IAUgyiratJellege"));
    tesz(QStringLiteral("Bekuldo"), iratKombo("IABekuldo"));
    tesz(QStringLiteral("felfuggesztestol"), irat("IAfelfuggesztesidotol"));
    tesz(QStringLiteral("felfuggesztesig"), irat("IAfelfuggesztesidoig"));
    tesz(QStringLiteral("felfuggesztesoka"), iratKombo("IAfelfuggesztesoka"));
    tesz(QStringLiteral("hivatkozasiszam"), irat("IAHivatkozasiSzam"));
    tesz(QStringLiteral("fellebbezes_eredmeny"), jogKombo("IAJogFellebbezes"));
    tesz(QStringLiteral("fellebbezes_ok"), jogKombo("IAJogFellebbezesOk"));
    tesz(QStringLiteral("biroi_dontes_eredmeny"), jogKombo("IAJogBiroi"));
    tesz(QStringLiteral("biroi_dontes_ok"), jogKombo("IAJogBiroiOk"));
    tesz(QStringLiteral("felugyeleti_intezkedes_eredmeny"), jogKombo("IAJogFelugyeleti"));
    tesz(QStringLiteral("felugyeleti_intezkedes_ok"), jogKombo("IAJogFelugyeletiOk"));
    tesz(QStringLiteral("ugyeszi_ovas_eredmeny"), jogKombo("IAJogUgyeszi"));
    tesz(QStringLiteral("ugyeszi_ovas_ok"), jogKombo("IAJogUgyesziOk"));
    tesz(QStringLiteral("elsofoku_hatosag"), jogKombo("IAJogElsofokuHatosag"));
    tesz(QStringLiteral("vegrehajtasi_intezkedes"), jogKombo("IAJogVegrehajtIntezkedes"));
    tesz(QStringLiteral("vegrehajtasi_kifogas_elbiralasa"), jogKombo("IAJogVegrehajtKifogas"));
    // The raw key of the same field whose wording went out above as Elintezesi_ido_megnevezese;
    // null is kept apart from 0, becoming a space and not "0".
    const QVariant elintIdo = kolcsMezo(m_w.quDetail, "IAElintIdo");
    tesz(QStringLiteral("elintezesi_ido"), elintIdo.isNull() ? QString() : QString::number(elintIdo.toLongLong()));
    tesz(QStringLiteral("alhataridobe"), irat("IAhataridobe"));
    tesz(QStringLiteral("alirataridatum"), irat("IAirataridatum"));
    tesz(QStringLiteral("alselejtezesidatum"), irat("IASelejtezesdatuma"));
    tesz(QStringLiteral("albekuldoneve"), irat("bekuldoneve").trimmed());
    tesz(QStringLiteral("albekuldocime"), irat("bekuldocime").trimmed());
    tesz(QStringLiteral("kikuldo"), iratKombo("IAKikuldo"));
    // Both dates come from the day passed in, not from the clock: DATEHB is the long form, such as
    // "2026. március 2.", and dateh the Hungarian short form.
    tesz(QStringLiteral("DATEHB"), HosszuDatum(ma));
    tesz(QStringLiteral("dateh"), QLocale(QLocale::Hungarian).toString(ma, QLocale::ShortFormat));
    const OfficeEntry &o = programIdentity().SelectedOffice;
    // The office name and the town each go out under two names, so a template may use either.
    tesz(QStringLiteral("fejlec"), o.OfficeName);
    tesz(QStringLiteral("in_nev"), o.OfficeName);
    tesz(QStringLiteral("telep"), o.Town);
    tesz(QStringLiteral("int_varos"), o.Town);
    tesz(QStringLiteral("cime"), o.OfficeAddress);
    tesz(QStringLiteral("int_irsz"), o.PostCode);
    tesz(QStringLiteral("int_utca"), o.Street);
    tesz(QStringLiteral("int_megye"), o.County);
    tesz(QStringLiteral("int_megye_kod"), o.CountyCode);
    tesz(QStringLiteral("int_telep_kod"), o.TownCode);
    // The software supplier's data: installation settings, empty unless set.
    const SettingsKey telepites = SettingsKey::suite();
    // A setting that is missing reads as empty and so still yields a line, with a space as its
    // value.
    for (const char *nev : {"TVRK_NEVE", "TVRK_CIME", "TVRK_TELEFON", "TVRK_EMAIL", "TVRK_WEB"})
        tesz(QString::fromLatin1(nev),
             telepites.readString(QStringLiteral("Settings"), QString::fromLatin1(nev), QString()));
    return sorok;
}

void FoszamMuveletek::IratKeszitesExecute()
{
    if (m_w.quDetail->isEmpty())
        return;
    // Held until the method returns, so the action stays off through the chooser, the launch and
    // the registering question.
    const KolcsAkcioTiltas tiltas(ActIratKeszites);
    QVariant minta;
    // Cancelling ends here without a log entry, unlike the officer sheet, which is logged even
    // then.
    if (iratmintaValasztas(KolcsIratmintaCsoport, minta) != IDOK || minta.isNull())
        return;
    // The old variables are cleared before the new ones are added, and both must be done before
    // the word processor starts. If adding fails, nothing is opened.
    ClearIniFile();
    if (!AddMaster(IratKeszitesValtozok(QDate::currentDate())))
        return;
    // This action is bound even when no sheet functions are registered, so the writer is tested
    // here and simply left out if absent.
    if (const auto &iro = iktNyomtatvanyok().WriteWPFileIktDM)
        iro(&m_w, m_w.UserID(), KolcsIratmintaCsoport, kolcsSzoveg(m_w.quDetail, "IktAlszamID"), QStringLiteral("F"));
    szovegszerkeszto(minta.toInt());
    if (ShowConfirmationMessage(KolcsIktatasKerdes, MB_YESNO) == IDYES) {
        // The gating is refreshed first so that the enabled state tested next is current; a new
        // document is started just when that action is allowed.
        m_w.Kapuzas();
        if (m_w.m_iratLista->ActUjAlszamKozvetlen->isEnabled())
            m_w.m_iratLista->ActUjAlszamKozvetlen->trigger();
    }
    // Logged whether or not the user chose to register the finished document.
    const IktNaploSor sor = iktNaploSor(IktNaplo::Iratkeszites, {m_w.windowTitle()});
    m_w.audit(sor.esemeny, sor.szoveg);
}

// ---------------------------------------------------------------------------
// Data sheets

void FoszamMuveletek::AdatlapExecute(const QString &lap)
{
    const auto &dlg = iktNyomtatvanyok().ShowIktAdatlap2007Dlg;
    // The document must be in browse state because this method puts it into edit itself further
    // down and saves it.
    if (!dlg || m_w.quDetail->isEmpty() || m_w.quDetail->state() != DatasetState::Browse)
        return;
    const qint64 alszamID = kolcsMezo(m_w.quDetail, "IktAlszamID").toLongLong();
    // Case number and document number joined by a slash: case 123 with document 4 gives "123/4".
    // It identifies the document in both log entries.
    const QString szam = kolcsSzoveg(m_w.quMaster, "IFFoszam") + QLatin1Char('/')
        + kolcsSzoveg(m_w.quDetail, "IAAlszam");
    dlg(&m_w, m_w.UserID(), alszamID, lap);
    // The former state is read before it is overwritten. If it was already 3, the document is
    // still saved, but no state change is logged.
    const int regi = kolcsMezo(m_w.quDetail, "IktAlszamAllapotID").toInt();
    if (!m_w.TryDatabase([&] {
            m_w.quDetail->edit();
            m_w.quDetail->fieldByName(QStringLiteral("IktAlszamAllapotID"))->setValue(KolcsAlszamElintezett);
        }))
        return;
    // The state change is logged once the save took it; a refused save leaves the document in edit.
    if (m_w.m_iratLista->AlszamMentes() && regi != KolcsAlszamElintezett) {
        // The state names are looked up in the database for the log text, hence the separate
        // guarded call after the save.
        m_w.TryDatabase([&] {
            const KolcsonzesService s(m_w.quDetail->database(), m_w.windowTitle(), m_w.UserID(),
                                      programIdentity().ProgramType);
            const IktNaploSor sor = iktNaploSor(
                IktNaplo::AlszamAllapot,
                {m_w.windowTitle(), szam, s.alszamAllapotNev(regi), s.alszamAllapotNev(KolcsAlszamElintezett)});
            m_w.audit(sor.esemeny, sor.szoveg);
        });
    }
    // The sheet itself is logged even if the save was refused, since the dialog has already been
    // shown. Anything other than "B" is logged as sheet A.
    const IktNaploSor sor = iktNaploSor(lap == QLatin1String("B") ? IktNaplo::AdatlapB : IktNaplo::AdatlapA,
                                        {m_w.windowTitle(), szam});
    m_w.audit(sor.esemeny, sor.szoveg);
}

// ---------------------------------------------------------------------------
// Lending

bool FoszamMuveletek::kolcsonzesiKonyvVan()
{
    // Tells whether lending can go ahead. A database error counts as no, and in that case the
    // books window is not offered.
    bool van = false;
    if (!m_w.TryDatabase([&] {
            van = KolcsonzesService(m_w.quMaster->database(), m_w.windowTitle(), m_w.UserID(),
                                    programIdentity().ProgramType)
                      .vanKonyv(tavrinContext().IktatasEve());
        }))
        return false;
    if (!van) {
        // The test uses the processing date's year; the message names the window's.
        ShowInformationMessage(KolcsonzesSzoveg::nincsKonyv(m_w.WindowEv()));
        ShowKolcsonzesikonyvekFrm(m_w.Owner(), m_w.UserID(), true);
    }
    // Still the result of the first test: after adding a book in the window just opened, the user
    // has to start the lending again.
    return van;
}

// Common ending of a lending or a return, for a case or a document; alszamID is 0 when the whole
// case was concerned.
void FoszamMuveletek::kolcsonzesUtan(qint64 foszamID, qint64 alszamID, IktNaplo naplo, const QString &szam)
{
    m_w.TryDatabase([&] {
        m_w.RefreshMaster();
        // Re-reading can change the current row, so the case is sought by key, and after it the
        // document.
        if (m_w.quMaster->isActive())
            m_w.quMaster->locate(QStringLiteral("IktFoszamID"), foszamID);
        if (alszamID != 0 && m_w.quDetail->isActive())
            m_w.quDetail->locate(QStringLiteral("IktAlszamID"), alszamID);
    });
    const IktNaploSor sor = iktNaploSor(naplo, {m_w.windowTitle(), szam});
    m_w.audit(sor.esemeny, sor.szoveg);
    // Comes last so that the gating is worked out from the re-read rows and their new states.
    m_w.Kapuzas();
}

void FoszamMuveletek::IratKiemelesExecute()
{
    // The book test stands last because it can show a message and open a window; the silent checks
    // should rule the action out first.
    if (m_w.quMaster->isEmpty() || m_w.quMaster->state() != DatasetState::Browse || !kolcsonzesiKonyvVan())
        return;
    // Key and number are kept in locals, because the list is re-read before the log entry is
    // written.
    const qint64 foszamID = kolcsMezo(m_w.quMaster, "IktFoszamID").toLongLong();
    const QString szam = kolcsSzoveg(m_w.quMaster, "IFFoszam");
    try {
        const KolcsonzesService s(m_w.quMaster->database(), m_w.windowTitle(), m_w.UserID(),
                                  programIdentity().ProgramType);
        // State 6 means the case is out, so the action takes it back; in any other state it lends
        // it.
        if (kolcsMezo(m_w.quMaster, "IktAllapotID").toInt() == KolcsFoszamKolcsonzott) {
            const qint64 tetel = s.foszamTetele(foszamID);
            // Item 0 means none was found, and the book is then 0 without a query. Either gap
            // leads to the warning, as the return dialog needs both keys.
            const qint64 konyv = tetel == 0 ? 0 : s.tetelKonyve(tetel);
            if (konyv == 0) {
                ShowWarningMessage(KolcsNincsKolcsonzesiTetel);
                return;
            }
            if (ShowKolcsonzesVisszavetelDlg(&m_w, m_w.UserID(), konyv, tetel) == IDOK)
                kolcsonzesUtan(foszamID, 0, IktNaplo::FoszamKolcsonzesVissza, szam);
        } else if (ShowKolcsonzesDlg(&m_w, m_w.UserID(), foszamID, 0) == IDOK) {
            // The 0 given for the document, here and to the dialog, stands for the case as a
            // whole.
            kolcsonzesUtan(foszamID, 0, IktNaplo::FoszamKolcsonzes, szam);
        }
    } catch (const DatasetError &e) {
        // Errors of the service queries end up here; the case then stays selected and no lending
        // is logged.
        m_w.HandleDatabaseErrors(e.code(), e.message());
    }
}

void FoszamMuveletek::KolcsonzesExecute()
{
    // Unlike IratKiemelesExecute, which returns silently on an empty list, this one tells the user
    // that nothing is selected for lending.
    if (m_w.quDetail->isEmpty()) {
        ShowWarningMessage(KolcsNincsTetel);
        return;
    }
    if (m_w.quDetail->state() != DatasetState::Browse || !kolcsonzesiKonyvVan())
        return;
    // Both keys are needed: the case is found again first after the re-read, then the document
    // within the list.
    const qint64 foszamID = kolcsMezo(m_w.quMaster, "IktFoszamID").toLongLong();
    const qint64 alszamID = kolcsMezo(m_w.quDetail, "IktAlszamID").toLongLong();
    const QString szam = kolcsSzoveg(m_w.quMaster, "IFFoszam") + QLatin1Char('/')
        + kolcsSzoveg(m_w.quDetail, "IAAlszam");
    try {
        const KolcsonzesService s(m_w.quDetail->database(), m_w.windowTitle(), m_w.UserID(),
                                  programIdentity().ProgramType);
        // The same choice as for a case, but on the document's own state, where 5 means lent.
        if (kolcsMezo(m_w.quDetail, "IktAlszamAllapotID").toInt() == KolcsAlszamKolcsonzott) {
            const qint64 tetel = s.alszamTetele(alszamID);
            const qint64 konyv = tetel == 0 ? 0 : s.tetelKonyve(tetel);
            if (konyv == 0) {
                ShowWarningMessage(KolcsNincsKolcsonzesiTetel);
                return;
            }
            if (ShowKolcsonzesVisszavetelDlg(&m_w, m_w.UserID(), konyv, tetel) == IDOK)
                kolcsonzesUtan(foszamID, alszamID, IktNaplo::AlszamKolcsonzesVissza, szam);
        } else if (ShowKolcsonzesDlg(&m_w, m_w.UserID(), foszamID, alszamID) == IDOK) {
            // Reached only when the dialog was confirmed; a cancelled one changes and logs nothing
            // here.
            kolcsonzesUtan(foszamID, alszamID, IktNaplo::AlszamKolcsonzes, szam);
        }
    } catch (const DatasetError &e) {
        m_w.HandleDatabaseErrors(e.code(), e.message());
    }
}

void FoszamMuveletek::lezarasGomb()
{
    QToolButton *gomb = m_w.btnLezaras;
    if (!gomb)
        return;
    // One button stands for two opposite actions; the gating's flag says whether reopening or
    // closing is on offer.
    QAction *a = m_w.m_kapuzas->kapuk().lezarasGombNyitas ? ActFoszamNyitas : ActLezaras;
    // The default action is replaced just when it differs, which spares the button a needless
    // update on repeated calls.
    if (gomb->defaultAction() != a)
        gomb->setDefaultAction(a);
    // Visibility is copied at this moment and not followed afterwards, so this has to be called
    // again after the action's visibility changes.
    gomb->setVisible(a->isVisible());
}

// Used for success and refusal alike: the message is shown first, then the list is re-read in both
// cases, so the window shows what the database now holds.
void FoszamMuveletek::ugyValtozasUtan(const IktatasEredmeny &e, qint64 foszamID)
{
    m_w.szerkesztesUzenet(e.fajta, e.uzenet);
    try {
        m_w.RefreshMaster();
        if (m_w.quMaster->isActive())
            m_w.quMaster->locate(QStringLiteral("IktFoszamID"), foszamID);
    } catch (const DatasetError &hiba) {
        // The error is dealt with here rather than passed on, so the gating below still runs after
        // a failed re-read.
        m_w.HandleDatabaseErrors(hiba.code(), hiba.message());
    }
    m_w.Kapuzas();
}
