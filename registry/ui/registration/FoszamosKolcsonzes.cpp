// The registration window's case officer sheet, documents from templates, statistical data
// sheets and the lending of a case or a document. The sheets, previews and the data-sheet
// dialog come from the registry's printed-sheet services (iktNyomtatvanyok): their actions
// join once those are registered.

#include "registry/ui/registration/FoszamosIktatas.h"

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
#include "registry/model/shell/TavrinContext.h"

#include <QLineEdit>

namespace {

constexpr int KolcsNaploEsemeny = 13;
// The template group goes both to the chooser and to WriteWPFileIktDM: 1 for documents from
// templates, 3 for the case officer sheet. The two calls of one action have to use the same group.
constexpr int KolcsIratmintaCsoport = 1;
constexpr int KolcsEloadoiIvCsoport = 3;
// Cases and documents number their states separately: lent is 6 in the case's IktAllapotID but 5
// in the document's IktAlszamAllapotID. The two must not be exchanged in the tests that choose
// between lending and taking back.
constexpr int KolcsFoszamKolcsonzott = 6;
constexpr int KolcsAlszamKolcsonzott = 5;
constexpr int KolcsAlszamElintezett = 3;
const QString KolcsIktatasKerdes = QStringLiteral("Szeretné az elkészített iratot iktatni?");
const QString KolcsRosszIratminta = QStringLiteral("Rosszul van beállítva az alapértelmezett iratminta !");
const QString KolcsNincsTetel = QStringLiteral("Nincs köklcsönzésre kijelölt tétel!");
const QString KolcsNincsKolcsonzesiTetel = QStringLiteral("A kölcsönzött tételhez nem tartozik kölcsönzési tétel!");

// A closed or empty list and an unknown field all give an invalid QVariant, which reads as 0
// through toLongLong() and as null through isNull(). The list pointer itself must not be null.
QVariant kolcsMezo(Dataset *ds, const char *name)
{
    const Field *f = ds->isActive() && !ds->isEmpty() ? ds->findField(QString::fromLatin1(name)) : nullptr;
    return f ? f->value() : QVariant();
}

// Gives the formatted text of the current row where kolcsMezo() gives the raw value; the same
// three cases yield an empty string.
QString kolcsSzoveg(Dataset *ds, const char *name)
{
    const Field *f = ds->isActive() && !ds->isEmpty() ? ds->findField(QString::fromLatin1(name)) : nullptr;
    return f ? f->displayText() : QString();
}

// The row of a look-up list whose key holds id, without moving the list; -1 when none.
int kolcsSorja(Dataset *ds, const char *kulcs, qint64 id)
{
    const Field *f = ds && ds->isActive() ? ds->findField(QString::fromLatin1(kulcs)) : nullptr;
    // 0 is refused up front because a null key also converts to 0 and would otherwise be found as
    // a match. A null or closed list is accepted and simply has no such row.
    if (!f || id == 0)
        return -1;
    for (int r = 0; r < ds->recordCount(); ++r)
        if (f->valueAt(r).toLongLong() == id)
            return r;
    return -1;
}

QString kolcsSorSzoveg(Dataset *ds, int sor, const char *name)
{
    // Takes the result of kolcsSorja() directly: -1 gives an empty text, and since the row is
    // tested first, a list that was null there is not touched here either.
    const Field *f = sor >= 0 ? ds->findField(QString::fromLatin1(name)) : nullptr;
    return f ? f->displayTextAt(sor) : QString();
}

// Runs the work with the action off meanwhile.
class KolcsAkcioTiltas {
public:
    // Held as a local, it switches the action back on at every way out of the work, early returns
    // and exceptions included. Meanwhile a second trigger cannot start the same work inside an
    // open dialog.
    explicit KolcsAkcioTiltas(QAction *a)
        : m_a(a)
    {
        m_a->setEnabled(false);
    }
    ~KolcsAkcioTiltas() { m_a->setEnabled(true); }
    // A copy would enable the action when the first of the two objects ends, while the work is
    // still running.
    KolcsAkcioTiltas(const KolcsAkcioTiltas &) = delete;
    KolcsAkcioTiltas &operator=(const KolcsAkcioTiltas &) = delete;

private:
    QAction *m_a;
};

} // namespace

// Connects the actions to their methods. An action skipped here stays hidden, since MunkaAkcio()
// creates it so and only a bound one can be shown. The services are tested at the moment of this
// call, so they have to be registered before it.
void TfrmFoszamosIktatas::kolcsonzesBekotese()
{
    Bekot(ActIratKiemeles, [this] { IratKiemelesExecute(); });
    Bekot(ActKolcsonzes, [this] { KolcsonzesExecute(); });
    Bekot(ActIratKeszites, [this] { IratKeszitesExecute(); });
    // All three are required together because EloadoiIvExecute() picks among them by the settings
    // and calls its choice without a further test.
    const IktNyomtatvanyok &n = iktNyomtatvanyok();
    if (n.WriteWPFileIktDM && n.PreviewEloadoiIv && n.PreviewEloadoiIvA3)
        Bekot(ActEloadoiIv, [this] { EloadoiIvExecute(); });
    if (n.ShowIktAdatlap2007Dlg) {
        // The captions are set only when the actions are going to be bound; both run the same
        // method and differ in the letter passed.
        ActAdatlap->setText(QStringLiteral("\"A\" adatlap"));
        ActAlszamAdatlap->setText(QStringLiteral("\"B\" adatlap"));
        Bekot(ActAdatlap, [this] { AdatlapExecute(QStringLiteral("A")); });
        Bekot(ActAlszamAdatlap, [this] { AdatlapExecute(QStringLiteral("B")); });
    }
}

QString TfrmFoszamosIktatas::HosszuDatum(const QDate &datum)
{
    return LongYearMonthDay(datum);
}

int TfrmFoszamosIktatas::iratmintaValasztas(int csoport, QVariant &iratminta)
{
    // The variant is preset to 1 before the chooser sees it and carries the choice back. Callers
    // have to test both the result for IDOK and the variant for null, because a closed dialog and
    // a missing choice are separate cases. When the IratmintaValaszto hook is set, it takes the
    // place of the dialog.
    iratminta = 1;
    return IratmintaValaszto ? IratmintaValaszto(this, UserID(), csoport, iratminta)
                             : ShowSelectIratmintaDlg(this, UserID(), 0, csoport, iratminta);
}

void TfrmFoszamosIktatas::szovegszerkeszto(int iratminta)
{
    // The hook, when set, replaces the real start of the editor and receives the same user,
    // template and external-editor setting.
    if (SzovegszerkesztoInditas)
        SzovegszerkesztoInditas(UserID(), iratminta, m_beall.KulsoSzovegszerkeszto);
    else
        SzovegSzerkesztoInditas(ProgramSzovegSzerkKornyezet(), UserID(), iratminta, m_beall.KulsoSzovegszerkeszto);
}

// ---------------------------------------------------------------------------
// The case officer sheet

void TfrmFoszamosIktatas::EloadoiIvExecute()
{
    if (quMaster->isEmpty())
        return;
    const KolcsAkcioTiltas tiltas(ActEloadoiIv);
    const IktNyomtatvanyok &n = iktNyomtatvanyok();
    // The key and the number are read before any sheet or dialog opens, so the log entry at the
    // end names the case the work began with.
    const qint64 foszamID = kolcsMezo(quMaster, "IktFoszamID").toLongLong();
    const QString foszam = kolcsSzoveg(quMaster, "IFFoszam");
    try {
        // The settings choose one of four ways, tested in this order: the preset template, a
        // template picked by the user, the A3 preview, the plain preview. With Eladoiviratmintabol
        // on and Alapertelemezetteloadoivbellitasa off, for example, the chooser opens and the A3
        // setting plays no part; it counts only when templates are off.
        if (m_beall.Eladoiviratmintabol && m_beall.Alapertelemezetteloadoivbellitasa) {
            const int minta = m_beall.Alapertelemezetteloadoiv;
            // The preset number comes from the settings and may no longer have a file, so this is
            // checked before any data is written or the editor started.
            if (!KolcsonzesService(quMaster->database(), windowTitle(), UserID(), programIdentity().ProgramType)
                     .iratmintaFajlVan(minta)) {
                ShowErrorMessage(KolcsRosszIratminta);
            } else {
                n.WriteWPFileIktDM(this, UserID(), KolcsEloadoiIvCsoport, QString::number(foszamID),
                                   QStringLiteral("F"));
                // With this setting on, the sheet opens in the editor; otherwise it goes to the
                // printing start, through the hook when one is set.
                if (m_beall.Alapertelemezetteloadoivnyomtatasikep)
                    szovegszerkeszto(minta);
                else if (SzovegszerkesztoNyomtatas)
                    SzovegszerkesztoNyomtatas(UserID(), minta);
                else
                    SzovegSzerkesztoInditasNyomtatas(ProgramSzovegSzerkKornyezet(), UserID(), minta);
            }
        } else if (m_beall.Eladoiviratmintabol) {
            QVariant minta;
            // A cancelled chooser skips both the data and the editor, and the method goes on to
            // the log entry.
            if (iratmintaValasztas(KolcsEloadoiIvCsoport, minta) == IDOK && !minta.isNull()) {
                n.WriteWPFileIktDM(this, UserID(), KolcsEloadoiIvCsoport, QString::number(foszamID),
                                   QStringLiteral("F"));
                szovegszerkeszto(minta.toInt());
            }
        } else if (m_beall.EloadoiIvA3nyomtatas) {
            n.PreviewEloadoiIvA3(this, foszamID, m_beall.A3nyomtatasMagyarazattal);
        } else {
            n.PreviewEloadoiIv(this, foszamID);
        }
    } catch (const DatasetError &e) {
        HandleDatabaseErrors(e.code(), e.message());
    }
    // Also after a cancelled chooser or the error.
    const IktNaploSor sor = iktNaploSor(IktNaplo::EloadoiIv, {windowTitle(), foszam});
    audit(sor.esemeny, sor.szoveg);
}

// ---------------------------------------------------------------------------
// A document from a template

QStringList TfrmFoszamosIktatas::IratKeszitesValtozok(const QDate &ma) const
{
    QStringList sorok;
    // Adds one line of the form &name=value. An empty value becomes a single blank, as in "&targy=
    // ", so the variable is still defined for the template. With kihagyhato the line is left out
    // instead, which only foszam and ugyfelneve ask for.
    const auto tesz = [&sorok](const QString &nev, const QString &ertek, bool kihagyhato = false) {
        if (ertek.isEmpty() && kihagyhato)
            return;
        sorok << QLatin1Char('&') + nev + QLatin1Char('=') + (ertek.isEmpty() ? QStringLiteral(" ") : ertek);
    };
    const auto ugy = [this](const char *mezo) { return kolcsSzoveg(quMaster, mezo); };
    const auto irat = [this](const char *mezo) { return kolcsSzoveg(quDetail, mezo); };
    // The text the bound look-up combo shows for the field's value.
    const auto kombo = [this](Dataset *ds, const char *mezo) {
        // Several fields hold only a key whose wording is in the look-up list, such as IFSavID for
        // "sav". The first combo in the window bound to this data set and field supplies the text,
        // with field names compared regardless of case. A combo without a selection gives an empty
        // text; only when no combo is bound to the field does its own display text serve.
        // Rebinding a combo on a page therefore changes what the templates receive.
        const QString nev = QString::fromLatin1(mezo);
        for (DBLookupComboBox *c : findChildren<DBLookupComboBox *>())
            if (c->dataSource() && c->dataSource()->dataset() == ds
                && c->dataField().compare(nev, Qt::CaseInsensitive) == 0)
                return c->currentIndex() < 0 ? QString() : c->currentText();
        return kolcsSzoveg(ds, mezo);
    };
    const auto ugyKombo = [&](const char *mezo) { return kombo(quMaster, mezo); };
    const auto iratKombo = [&](const char *mezo) { return kombo(quDetail, mezo); };
    // The remedies data set may not exist, and kombo() would dereference it in its fallback, so
    // null is answered here with an empty text.
    const auto jogKombo = [&](const char *mezo) { return quJogorvoslat ? kombo(quJogorvoslat, mezo) : QString(); };

    tesz(QStringLiteral("foszam"), ugy("IFFoszam"), true);
    tesz(QStringLiteral("ugyfelneve"), ugy("Neve").trimmed(), true);
    tesz(QStringLiteral("eloado"), ugy("EloadoNev"));
    tesz(QStringLiteral("iktatasiev"), ugy("IFEv"));
    // The row is searched once for both name and code. With no book chosen the key is 0, the row
    // -1, and both variables become a blank.
    const int konyvSor = kolcsSorja(quIktatoKonyv, "IktatoKonyvID", IktatoKonyvID());
    const QString konyvNev = kolcsSorSzoveg(quIktatoKonyv, konyvSor, "IKNev");
    const QString konyvKod = kolcsSorSzoveg(quIktatoKonyv, konyvSor, "IKKod");
    tesz(QStringLiteral("iktatokonyv"), konyvNev);
    tesz(QStringLiteral("iktatokonyvKod"), konyvKod);
    tesz(QStringLiteral("targy"), ugy("IFTargy"));
    tesz(QStringLiteral("eljarasindoto"), ugyKombo("IFEljarastInditotta"));
    tesz(QStringLiteral("ugyirathelye"), ugyKombo("IFUgyiratHelye"));
    tesz(QStringLiteral("ugytipus"), ugyKombo("IFUgyTipus"));
    const QVariant jel = kolcsMezo(quMaster, "IFIrattariJel");
    // A null mark is turned into row -1 directly, so code and name both end up blank.
    const int jelSor = jel.isNull() ? -1 : kolcsSorja(quIrattarijel, "ID", jel.toLongLong());
    const QString jelKod = kolcsSorSzoveg(quIrattarijel, jelSor, "Kod");
    const QString jelNev = kolcsSorSzoveg(quIrattarijel, jelSor, "Megnevezes");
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
    // The remaining days are taken from the control on the page and not from a field, so the
    // template gets what the user sees; without the control the value is blank.
    tesz(QStringLiteral("hatralevo_napok"), edHatraVanNap ? edHatraVanNap->text() : QString());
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
    // The key itself is written here, while Elintezesi_ido_megnevezese above gives the wording of
    // the same field. A key of 4 gives "&elintezesi_ido=4", and a null gives a blank rather than
    // 0.
    const QVariant elintIdo = kolcsMezo(quDetail, "IAElintIdo");
    tesz(QStringLiteral("elintezesi_ido"), elintIdo.isNull() ? QString() : QString::number(elintIdo.toLongLong()));
    tesz(QStringLiteral("alhataridobe"), irat("IAhataridobe"));
    tesz(QStringLiteral("alirataridatum"), irat("IAirataridatum"));
    tesz(QStringLiteral("alselejtezesidatum"), irat("IASelejtezesdatuma"));
    tesz(QStringLiteral("albekuldoneve"), irat("bekuldoneve").trimmed());
    tesz(QStringLiteral("albekuldocime"), irat("bekuldocime").trimmed());
    tesz(QStringLiteral("kikuldo"), iratKombo("IAKikuldo"));
    // Both date forms come from the one day passed in, so they agree even if the work runs past
    // midnight.
    tesz(QStringLiteral("DATEHB"), HosszuDatum(ma));
    tesz(QStringLiteral("dateh"), QLocale(QLocale::Hungarian).toString(ma, QLocale::ShortFormat));
    const OfficeEntry &o = programIdentity().SelectedOffice;
    // The office name and the town are each written under two variable names, so a change to
    // either source has to reach both lines.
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
    // Each name serves both as the key in the settings and as the variable in the template, so the
    // two cannot be renamed apart.
    for (const char *nev : {"TVRK_NEVE", "TVRK_CIME", "TVRK_TELEFON", "TVRK_EMAIL", "TVRK_WEB"})
        tesz(QString::fromLatin1(nev),
             telepites.readString(QStringLiteral("Settings"), QString::fromLatin1(nev), QString()));
    return sorok;
}

void TfrmFoszamosIktatas::IratKeszitesExecute()
{
    if (quDetail->isEmpty())
        return;
    const KolcsAkcioTiltas tiltas(ActIratKeszites);
    QVariant minta;
    // Leaving here happens before ClearIniFile(), so a cancelled choice does not disturb the
    // variables already stored, and nothing is logged.
    if (iratmintaValasztas(KolcsIratmintaCsoport, minta) != IDOK || minta.isNull())
        return;
    // The store is emptied before the new variables are added, otherwise values of an earlier
    // document could remain among them. If adding fails, the editor is not started.
    ClearIniFile();
    if (!AddMaster(IratKeszitesValtozok(QDate::currentDate())))
        return;
    // This service is optional here, unlike for the officer sheet: the action is bound without it,
    // and the editor then opens with the stored variables alone.
    if (const auto &iro = iktNyomtatvanyok().WriteWPFileIktDM)
        iro(this, UserID(), KolcsIratmintaCsoport, kolcsSzoveg(quDetail, "IktAlszamID"), QStringLiteral("F"));
    szovegszerkeszto(minta.toInt());
    if (ShowConfirmationMessage(KolcsIktatasKerdes, MB_YESNO) == IDYES) {
        // The gating is computed again because the state may have changed since the action
        // started, and isEnabled() is read straight afterwards.
        Kapuzas();
        if (ActUjAlszamKozvetlen->isEnabled())
            ActUjAlszamKozvetlen->trigger();
    }
    // Reached whether or not the user wants the document registered, but not after a cancelled
    // choice.
    const IktNaploSor sor = iktNaploSor(IktNaplo::Iratkeszites, {windowTitle()});
    audit(sor.esemeny, sor.szoveg);
}

// ---------------------------------------------------------------------------
// Data sheets

void TfrmFoszamosIktatas::AdatlapExecute(const QString &lap)
{
    const auto &dlg = iktNyomtatvanyok().ShowIktAdatlap2007Dlg;
    // The document must not be in edit already, since the method opens an edit of its own below
    // and saves it; a pending one would be saved along with it.
    if (!dlg || quDetail->isEmpty() || quDetail->state() != DatasetState::Browse)
        return;
    const qint64 alszamID = kolcsMezo(quDetail, "IktAlszamID").toLongLong();
    // The number in the log joins case and document, for example 12/3 for document 3 of case 12.
    // It is read before the save, which may move the lists.
    const QString szam = kolcsSzoveg(quMaster, "IFFoszam") + QLatin1Char('/') + kolcsSzoveg(quDetail, "IAAlszam");
    dlg(this, UserID(), alszamID, lap);
    // The old state is kept before it is overwritten, for the comparison and the log text below.
    const int regi = kolcsMezo(quDetail, "IktAlszamAllapotID").toInt();
    try {
        quDetail->edit();
        quDetail->fieldByName(QStringLiteral("IktAlszamAllapotID"))->setValue(KolcsAlszamElintezett);
    } catch (const DatasetError &e) {
        HandleDatabaseErrors(e.code(), e.message());
        return;
    }
    // The state change is logged once the save took it; a refused save leaves the document in edit.
    if (AlszamMentes() && regi != KolcsAlszamElintezett) {
        // A document that already had state 3 is saved but gets no state entry. The inner block
        // keeps a failed look-up of the state names apart, so the entry for the data sheet itself
        // is still written.
        try {
            const KolcsonzesService s(quDetail->database(), windowTitle(), UserID(), programIdentity().ProgramType);
            const IktNaploSor sor = iktNaploSor(
                IktNaplo::AlszamAllapot,
                {windowTitle(), szam, s.alszamAllapotNev(regi), s.alszamAllapotNev(KolcsAlszamElintezett)});
            audit(sor.esemeny, sor.szoveg);
        } catch (const DatasetError &e) {
            HandleDatabaseErrors(e.code(), e.message());
        }
    }
    // Any letter other than B is logged as sheet A.
    const IktNaploSor sor = iktNaploSor(lap == QLatin1String("B") ? IktNaplo::AdatlapB : IktNaplo::AdatlapA,
                                        {windowTitle(), szam});
    audit(sor.esemeny, sor.szoveg);
}

// ---------------------------------------------------------------------------
// Lending

bool TfrmFoszamosIktatas::kolcsonzesiKonyvVan()
{
    bool van = false;
    try {
        van = KolcsonzesService(quMaster->database(), windowTitle(), UserID(), programIdentity().ProgramType)
                  .vanKonyv(tavrinContext().IktatasEve());
    } catch (const DatasetError &e) {
        HandleDatabaseErrors(e.code(), e.message());
        // An error is reported as such and ends here, so the user is not also told that no lending
        // book exists.
        return false;
    }
    // Without a book the window for lending books is opened, but the answer stays false even if
    // one is added there. The caller stops and the user starts the lending again.
    if (!van) {
        // The test uses the processing date's year; the message names the window's.
        ShowInformationMessage(KolcsonzesSzoveg::nincsKonyv(m_ev));
        ShowKolcsonzesikonyvekFrm(Owner(), UserID(), true);
    }
    return van;
}

// Common ending of lending and taking back, for a case or a document. The caller passes the number
// as text, because the refresh can change the current row it was read from.
void TfrmFoszamosIktatas::kolcsonzesUtan(qint64 foszamID, qint64 alszamID, IktNaplo naplo, const QString &szam)
{
    try {
        // The case has to be found before the document, since the document list shows the rows of
        // the current case. An alszamID of 0 means the whole case was lent, and the document list
        // is left alone.
        RefreshMaster();
        if (quMaster->isActive())
            quMaster->locate(QStringLiteral("IktFoszamID"), foszamID);
        if (alszamID != 0 && quDetail->isActive())
            quDetail->locate(QStringLiteral("IktAlszamID"), alszamID);
    } catch (const DatasetError &e) {
        HandleDatabaseErrors(e.code(), e.message());
    }
    // The loan is already made at this point, so it is logged even when refreshing the lists
    // failed.
    const IktNaploSor sor = iktNaploSor(naplo, {windowTitle(), szam});
    audit(sor.esemeny, sor.szoveg);
    Kapuzas();
}

void TfrmFoszamosIktatas::IratKiemelesExecute()
{
    // The book test stands last because it can show a message and open another window; the quiet
    // conditions are settled first.
    if (quMaster->isEmpty() || quMaster->state() != DatasetState::Browse || !kolcsonzesiKonyvVan())
        return;
    const qint64 foszamID = kolcsMezo(quMaster, "IktFoszamID").toLongLong();
    const QString szam = kolcsSzoveg(quMaster, "IFFoszam");
    try {
        const KolcsonzesService s(quMaster->database(), windowTitle(), UserID(), programIdentity().ProgramType);
        // One action serves both directions: a case in state 6 is taken back, in any other state
        // it is lent. The 0 passed to the lending dialog in place of a document stands for the
        // case as a whole.
        if (kolcsMezo(quMaster, "IktAllapotID").toInt() == KolcsFoszamKolcsonzott) {
            const qint64 tetel = s.foszamTetele(foszamID);
            // An item key of 0 means none was found, so its book is not asked for. Both a missing
            // item and a missing book thus arrive at the same warning.
            const qint64 konyv = tetel == 0 ? 0 : s.tetelKonyve(tetel);
            if (konyv == 0) {
                ShowWarningMessage(KolcsNincsKolcsonzesiTetel);
                return;
            }
            if (ShowKolcsonzesVisszavetelDlg(this, UserID(), konyv, tetel) == IDOK)
                kolcsonzesUtan(foszamID, 0, IktNaplo::FoszamKolcsonzesVissza, szam);
        } else if (ShowKolcsonzesDlg(this, UserID(), foszamID, 0) == IDOK) {
            kolcsonzesUtan(foszamID, 0, IktNaplo::FoszamKolcsonzes, szam);
        }
    } catch (const DatasetError &e) {
        HandleDatabaseErrors(e.code(), e.message());
    }
}

void TfrmFoszamosIktatas::KolcsonzesExecute()
{
    // An empty document list gets a warning here, whereas the lending of a case just returns.
    if (quDetail->isEmpty()) {
        ShowWarningMessage(KolcsNincsTetel);
        return;
    }
    if (quDetail->state() != DatasetState::Browse || !kolcsonzesiKonyvVan())
        return;
    // Both keys are needed even for a single document, because kolcsonzesUtan() finds the case
    // again first. They are read before the dialogs and the refresh.
    const qint64 foszamID = kolcsMezo(quMaster, "IktFoszamID").toLongLong();
    const qint64 alszamID = kolcsMezo(quDetail, "IktAlszamID").toLongLong();
    const QString szam = kolcsSzoveg(quMaster, "IFFoszam") + QLatin1Char('/') + kolcsSzoveg(quDetail, "IAAlszam");
    try {
        const KolcsonzesService s(quDetail->database(), windowTitle(), UserID(), programIdentity().ProgramType);
        // Works as for a case, but by the document's own state: 5 leads to taking back, and any
        // other state opens the lending dialog with both keys.
        if (kolcsMezo(quDetail, "IktAlszamAllapotID").toInt() == KolcsAlszamKolcsonzott) {
            const qint64 tetel = s.alszamTetele(alszamID);
            const qint64 konyv = tetel == 0 ? 0 : s.tetelKonyve(tetel);
            if (konyv == 0) {
                ShowWarningMessage(KolcsNincsKolcsonzesiTetel);
                return;
            }
            if (ShowKolcsonzesVisszavetelDlg(this, UserID(), konyv, tetel) == IDOK)
                kolcsonzesUtan(foszamID, alszamID, IktNaplo::AlszamKolcsonzesVissza, szam);
        } else if (ShowKolcsonzesDlg(this, UserID(), foszamID, alszamID) == IDOK) {
            kolcsonzesUtan(foszamID, alszamID, IktNaplo::AlszamKolcsonzes, szam);
        }
    } catch (const DatasetError &e) {
        HandleDatabaseErrors(e.code(), e.message());
    }
}
