/*
 * Registers many cases (main numbers) or documents (sub-numbers) in one run, from a list of
 * persons or from imported rows. Each of the two run methods clears the shared store, opens or
 * resumes the run's record, and then sends the items one by one through a transaction that
 * registers the item and notes it as done. A failed item is counted and reported, and the run goes
 * on with the next. The store keeps templates, case values, names and deadlines for the length of
 * the run, so that they are not read again for each item. The record is closed when nothing
 * failed; until then the same list continues where it stopped.
 */
#include "registry/model/registration/CsoportosFuttatasService.h"

#include "platform/data/Dataset.h"
#include "platform/data/Dialect.h"
#include "platform/data/SqlRows.h"
#include "platform/data/SqlRun.h"
#include "platform/files/DbfTable.h"
#include "registry/model/base/IktFunc.h"
#include "registry/model/registration/CsoportosImportService.h"
#include "registry/model/registration/IktSablonAtvetel.h"
#include "registry/model/registration/IktatasService.h"
#include "registry/model/archive/MakroKiertekelo.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <optional>

namespace csoportos_futtatas {

// NULL, 0 and negative values count as not given.
bool pozitiv(const QVariant &v)
{
    return !v.isNull() && v.toLongLong() > 0;
}

// Buffers the lines of one registration; they reach the page after its commit.
class Puffer : public CsoportosFuttatasKijelzo {
public:
    void sor(const QString &szoveg) override { sorok << szoveg; }
    void kiir(CsoportosFuttatasKijelzo &k) const
    {
        for (const QString &s : sorok)
            k.sor(s);
    }
    QStringList sorok;
};

} // namespace csoportos_futtatas

using namespace csoportos_futtatas;

// Read once a run, as the run starts; outside a run every registration reads its own.
struct CsoportosFuttatasService::Tar {
    // Set by Futas; futasban() looks at it to see whether the store already belongs to a run.
    bool futasban = false;
    // The main-number template, the book and the settings' location.
    bool foszamKesz = false;
    // The template as read, which supplies the subject, and below it the values taken over from it
    // into a new case.
    QVariantMap foszamSablon;
    QVariantMap foszamAtvett;
    QVariant agazat;
    // At most the chosen book's row: its unit at index 0, its archive item at index 1; empty when
    // the book is not found.
    QList<QVariantList> konyv;
    // True when the settings name a location and IktUgyiratHelye has it.
    bool ugyiratHelye = false;
    // The sub-number template and the first handling time.
    bool alszamKesz = false;
    QVariantMap alszamSablon;
    // The smallest id of IktElintezesiIdo, used when the template gives no handling time.
    QVariant elsoElintIdo;
    // The template's values per person (common id); a person's values are the same under
    // every case.
    QHash<qint64, QVariantMap> atvettek;
    // The chosen cases' values for a new document: the case service's and the location.
    struct Ugy {
        QVariantMap uj;
        QVariant helye;
    };
    QHash<qint64, Ugy> ugyek;
    // The deadlines per handling time (-1: none), all counted from the processing date.
    QHash<qint64, QDate> hataridok;
    // The persons' names the run read (common id).
    QHash<qint64, QString> nevek;
    // The case this run made last, with the officer and location it gave it.
    struct UjUgy {
        // 0 until the run has made a case; alszam compares its case with this id.
        qint64 id = 0;
        QVariant eloado;
        QVariant helye;
    } ujUgy;
    // Empty means not read yet, while a NULL inside means read and not found, so the query is not
    // repeated in either case.
    std::optional<QVariant> irany; // IratIranya of a new document
    // One case service for the run: a new case's first document follows it without a new read.
    std::optional<IktatasService> szolgaltatas;
};

struct CsoportosFuttatasService::Nyilvantartas {
    // The id in IktCsoportosFutas.
    qint64 id = 0;
    // Read once when the run is resumed and not extended while it goes on. In a main-number run
    // the case is 0.
    QSet<std::pair<qint64, qint64>> kesz; // (source row, case) registered
};

// Marks the service's store as a run's for the run's length.
class CsoportosFuttatasService::Futas {
public:
    explicit Futas(Tar &t)
        : m_t(t)
    {
        // The store is replaced before the flag is set, since the assignment resets the flag as
        // well.
        m_t = Tar();
        m_t.futasban = true;
    }
    // A run shown on k: its display starts cleared, with the preparation's line.
    Futas(Tar &t, CsoportosFuttatasKijelzo &k)
        : Futas(t)
    {
        // The other constructor has finished by now, so the destructor clears the store even if
        // one of these display calls throws.
        k.torol();
        k.futas(0, 0);
        k.sor(QStringLiteral("Adatok előkészítése..."));
    }
    // Clears the store on each way out, an exception included, so values read under one run's
    // settings cannot serve the next.
    ~Futas() { m_t = Tar(); }
    Futas(const Futas &) = delete;
    Futas &operator=(const Futas &) = delete;

private:
    Tar &m_t;
};

CsoportosFuttatasService::CsoportosFuttatasService(const QSqlDatabase &db, int userID, int programType, QString ablak)
    : m_db(db),
      m_userID(userID),
      m_programType(programType),
      m_ablak(std::move(ablak)),
      m_tar(std::make_shared<Tar>())
{
}

// The store sits behind a pointer, which lets the const methods fill it.
CsoportosFuttatasService::Tar &CsoportosFuttatasService::tar() const
{
    return *m_tar;
}

// Runs the work in the store of the run around it, or opens a store for this one call and clears
// it afterwards. The public Insert methods can therefore be called alone, reading everything
// fresh, or from a run, sharing what it has read.
template <class Munka>
auto CsoportosFuttatasService::futasban(Munka &&munka) const
{
    // Outside a run, a registration reads everything for itself.
    std::optional<Futas> futas;
    if (!m_tar->futasban)
        futas.emplace(*m_tar);
    return munka();
}

// Created at first use and destroyed with the store, so the reference must not be kept beyond the
// run or the single call.
const IktatasService &CsoportosFuttatasService::szolgaltatas() const
{
    Tar &t = tar();
    if (!t.szolgaltatas)
        t.szolgaltatas.emplace(m_db, m_ablak, m_userID, m_programType);
    return *t.szolgaltatas;
}

// The presence test is case-sensitive while the replacement is not: a text with the macro in its
// exact spelling has its other spellings replaced too, and a text without the exact spelling is
// returned as it is.
QString CsoportosFuttatasService::nevvel(const QString &szoveg, qint64 kozos) const
{
    // As FillSubjectMacros puts the name in, from the name the run read.
    static const QString ugyfel = QStringLiteral("<Ugyfel>");
    if (kozos == 0 || !szoveg.contains(ugyfel))
        return szoveg;
    // Uses names already read by neve() and reads none itself. Without one, or when the name
    // contains the macro itself, the text goes on unchanged to the step that fills the macros.
    const auto nev = tar().nevek.constFind(kozos);
    if (nev == tar().nevek.cend() || nev->contains(ugyfel, Qt::CaseInsensitive))
        return szoveg;
    return QString(szoveg).replace(ugyfel, *nev, Qt::CaseInsensitive);
}

// Takes the ticked rows in the order of the list. The order matters beyond the display, because it
// is part of the key under which nyilvantartas finds a broken run again. The case type stays a
// QVariant, so NULL remains distinct from 0.
QList<CsoportosImportSor> CsoportosFuttatasService::importSorok(const QSqlDatabase &db)
{
    QList<CsoportosImportSor> out;
    const QList<QVariantList> sorok = runRows(
        db, QStringLiteral("SELECT ID, KozosID, UgytipusID, Adotargy FROM %1 WHERE kijelol = 1 ORDER BY sorszam, ID")
                .arg(CsoportosImportService::tabla()));
    for (const QVariantList &s : sorok)
        out.append({s.at(0).toLongLong(), s.at(1).toLongLong(), s.at(2), s.at(3).toString()});
    return out;
}

// The inner SELECT gives NULL for a user that AdmUser does not have, instead of storing an id
// without a partner.
void CsoportosFuttatasService::naploSor(const QString &szoveg) const
{
    runRows(m_db,
            QStringLiteral("INSERT INTO AdmLog (UserID, EventTypeID, EventStr, ModulID) "
                           "VALUES ((SELECT UserID FROM AdmUser WHERE UserID = ?), ?, ?, ?)"),
            {m_userID, NaploTipus, szoveg, m_programType});
}

// For lines about the run as a whole. The lines of a single registration go through Puffer, so
// that a rolled back one leaves none on the page.
void CsoportosFuttatasService::naplo(const QString &szoveg, CsoportosFuttatasKijelzo &k) const
{
    k.sor(szoveg);
    naploSor(szoveg);
}

// The sign of the common id tells the kind: -12 is legal person 12, and 12 is client 12. No value
// means that there is no such row, while an empty text means a row without a name. A name found is
// kept in the store, where nevvel looks for it.
std::optional<QString> CsoportosFuttatasService::neve(qint64 kozos) const
{
    // The address view's name, read from its own table (the view is not searched by key).
    const QList<QVariantList> sor
        = runRows(m_db,
                  kozos < 0 ? QStringLiteral("SELECT Nev FROM JogiSzemely WHERE JogiSzemelyID = ?")
                            : QStringLiteral("SELECT UgyfelNev FROM SzeUgyfel WHERE UgyfelID = ?"),
                  {kozos < 0 ? -kozos : kozos});
    if (sor.isEmpty())
        return std::nullopt;
    const QString nev = sor.first().value(0).toString();
    tar().nevek.insert(kozos, nev);
    return nev;
}

// For messages, where a person who is not found should give an empty name and not stop the run.
QString CsoportosFuttatasService::nev(qint64 kozos) const
{
    return neve(kozos).value_or(QString());
}

// Carries out one registration: number, log line and progress note share a transaction, so they
// stand or fall together. Returns false on failure after counting and showing it, which lets the
// caller go on. The name comes as a function, so that an import run reads it just when a message
// needs it.
bool CsoportosFuttatasService::egy(const std::function<QString()> &szemely, const QString &bejelentes,
                                   const std::function<void(CsoportosFuttatasKijelzo &)> &munka,
                                   CsoportosFuttatasKijelzo &k, Eredmeny &e) const
{
    if (!bejelentes.isEmpty())
        k.sor(bejelentes);
    Puffer p;
    const IktatasEredmeny r = iktatasTranzakcio(m_db, [&]() -> IktatasEredmeny {
        p.sorok.clear(); // a busy database runs the registration again
        if (!bejelentes.isEmpty())
            naploSor(bejelentes);
        munka(p);
        return {};
    });
    if (r.ok) {
        p.kiir(k);
        return true;
    }
    // The announcement logged inside the transaction was undone with it, so it is logged again to
    // leave a trace of the attempt.
    if (!bejelentes.isEmpty())
        naploSor(bejelentes);
    ++e.sikertelen;
    k.sor(QStringLiteral("Hiba: %1: %2").arg(szemely(), r.uzenet));
    return false;
}

// Builds the fields of a new case in layers, where a later insert replaces an earlier one:
// settings and book, template, subject, import row, unit, and last the fixed fields. Changing the
// order changes which source wins. A failure is thrown, so that the transaction around it is
// undone.
qint64 CsoportosFuttatasService::foszam(const CsoportosFuttatas &f, qint64 kozos, const CsoportosImportSor *sor,
                                        CsoportosFuttatasKijelzo &k) const
{
    const IktatasService &service = szolgaltatas();
    Tar &t = tar();
    // These reads depend on the settings alone, not on the person, so the first case of the run
    // does them for all the others.
    if (!t.foszamKesz) {
        t.foszamSablon = IktSablonAtvetel::FoszamSablon(m_db, f.foszamSablon);
        t.foszamAtvett = IktSablonAtvetel::FoszamAtvetel(t.foszamSablon);
        t.agazat = runScalar(m_db,
                             QStringLiteral("SELECT IFAgazatID FROM IktSablonFoszam WHERE IktSablonFoszamID = ?"),
                             {f.foszamSablon});
        t.konyv = runRows(
            m_db, QStringLiteral("SELECT SzervID, IFIrattariJel FROM IktIktatoKonyv WHERE IktatoKonyvID = ?"),
            {f.iktatoKonyvID});
        t.ugyiratHelye = f.ugyiratHelye > 0
            && runScalar(m_db, QStringLiteral("SELECT COUNT(*) FROM IktUgyiratHelye WHERE ID = ?"), {f.ugyiratHelye})
                    .toInt()
                != 0;
        t.foszamKesz = true;
    }
    QVariantMap m;
    // The location of the settings, which a template's own overrides.
    if (t.ugyiratHelye)
        m.insert(QStringLiteral("IFUgyiratHelye"), f.ugyiratHelye);
    // Goes in before the template's values, so it serves as the fallback: with 4 in the book, a
    // template with 0 leaves the 4 and a template with 9 replaces it.
    if (!t.konyv.isEmpty() && pozitiv(t.konyv.first().at(1)))
        m.insert(QStringLiteral("IFIrattariJel"), t.konyv.first().at(1));
    for (auto it = t.foszamAtvett.cbegin(); it != t.foszamAtvett.cend(); ++it)
        // A template without a case type or archive item leaves them empty (0 names no row).
        if ((it.key() != QLatin1String("IFIrattariJel") && it.key() != QLatin1String("IFUgyTipus"))
            || pozitiv(it.value()))
            m.insert(it.key(), it.value());
    if (pozitiv(t.agazat))
        m.insert(QStringLiteral("IFAgazatID"), t.agazat);
    // The common id is split by its sign into client and legal person: 7 is passed as 7 and 0, -12
    // as 0 and 12. The import row's own subject text is passed along for the macros; without a row
    // it is empty.
    m.insert(QStringLiteral("IFTargy"),
             FillSubjectMacros(nevvel(t.foszamSablon.value(QStringLiteral("IFTargy")).toString(), kozos),
                               sor ? sor->adotargy : QString(), kozos > 0 ? kozos : 0, kozos < 0 ? -kozos : 0, m_db));
    // Comes after the template, so the row's case type wins. NULL converts to 0 and leaves the
    // template's.
    if (sor && sor->ugytipusID.toLongLong() >= 1)
        m.insert(QStringLiteral("IFUgyTipus"), sor->ugytipusID);
    // The unit of the settings page, else the book's; a template's own does not survive.
    if (f.szervEgysegID > 0)
        m.insert(QStringLiteral("IFSzervEgysegID"), f.szervEgysegID);
    else if (!t.konyv.isEmpty())
        m.insert(QStringLiteral("IFSzervEgysegID"), t.konyv.first().at(0));
    else
        m.remove(QStringLiteral("IFSzervEgysegID"));
    // Set after the template's values, so a template cannot change whose case it is or its state.
    m.insert(QStringLiteral("kozosID"), kozos);
    m.insert(QStringLiteral("IktAllapotID"), FoszamAllapot::Iktatott);

    FoszamMentes fm;
    fm.ev = f.ev;
    fm.savID = f.savID; // the chosen band, however many are listed
    fm.mezok = m;
    // A common id of 0 stands for an unknown client.
    fm.ismeretlenUgyfel = kozos == 0;
    fm.ujLogolva = true; // a run's new case counts as changed
    const IktatasEredmeny e = service.mentFoszam(fm);
    if (!e.ok)
        throw DatasetError(e.uzenet);
    // Remembered from the fields just saved, so that the case's first document need not read them
    // back.
    t.ujUgy = {e.id, m.value(QStringLiteral("IFEloado")), m.value(QStringLiteral("IFUgyiratHelye"))};
    k.sor(QStringLiteral("A %1 sorszámú főszám iktatásra került.").arg(e.szam));
    return e.id;
}

qint64 CsoportosFuttatasService::InsertFoszamFromSablon(const CsoportosFuttatas &f, qint64 kozos,
                                                        CsoportosFuttatasKijelzo &k) const
{
    return futasban([&] { return foszam(f, kozos, nullptr, k); });
}

// The person comes from the row, and the row itself goes along, since its subject text and case
// type take part in the new case.
qint64 CsoportosFuttatasService::InsertFoszamFromImport(const CsoportosFuttatas &f, const CsoportosImportSor &sor,
                                                        CsoportosFuttatasKijelzo &k) const
{
    return futasban([&] { return foszam(f, sor.kozosID, &sor, k); });
}

// Builds the fields of a new document from the case's values, then the template's for this person,
// then those the run fixes. ujUgy says that the case was made for this very document, which spares
// reading it. Throws on failure, as foszam does.
qint64 CsoportosFuttatasService::alszam(const CsoportosFuttatas &f, qint64 kozos, qint64 foszamID, bool ujUgy,
                                        CsoportosFuttatasKijelzo &k) const
{
    const IktatasService &service = szolgaltatas();
    Tar &t = tar();
    if (!t.alszamKesz) {
        t.alszamSablon = IktSablonAtvetel::AlszamSablon(m_db, f.alszamSablon);
        t.elsoElintIdo = runScalar(m_db, QStringLiteral("SELECT MIN(ID) FROM IktElintezesiIdo"));
        t.alszamKesz = true;
    }
    // The case's values for a new document; a chosen case's are read once a run.
    Tar::Ugy ugy;
    // Three sources, in this order: a case already read in this run, the case just made, and the
    // case service.
    if (const auto it = t.ugyek.constFind(foszamID); it != t.ugyek.cend()) {
        ugy = *it;
    } else if (ujUgy && t.ujUgy.id == foszamID) {
        // A case this run has just made has no placement or disposal date yet: its document
        // takes the officer and location the run gave it, as the case service would.
        if (!t.irany)
            t.irany = runScalar(m_db, QStringLiteral("SELECT ID FROM IratIranya WHERE Megnevezes = ?"),
                                {QStringLiteral("Bejövő külső")});
        ugy.uj = {{QStringLiteral("IktFoszamID"), foszamID},
                  {QStringLiteral("IranyID"), *t.irany},
                  {QStringLiteral("IAGyujtoEloado"), t.ujUgy.eloado},
                  {QStringLiteral("Aktiv"), 1}};
        ugy.helye = t.ujUgy.helye;
    } else {
        // The costly way, taken once for each chosen case: 10 persons under 3 cases need 3 such
        // reads, not 30.
        ugy.uj = service.ujAlszam(foszamID, f.iktatasDatuma);
        ugy.helye = runScalar(m_db, QStringLiteral("SELECT IFUgyiratHelye FROM IktFoszam WHERE IktFoszamID = ?"),
                              {foszamID});
        // A new case gets a single document in a run, so keeping its values would bring nothing.
        if (!ujUgy)
            t.ugyek.insert(foszamID, ugy);
    }
    QVariantMap m = ugy.uj;
    // Removed before the template's values are laid over, so an officer that the template gives
    // still gets in.
    if (f.mod == 3)
        m.remove(QStringLiteral("IAGyujtoEloado")); // the collective's officer is not taken
    // Filled once per person and reused under each further case. The iterator is used further
    // down, so nothing else may be inserted into atvettek before its last use.
    auto atvett = t.atvettek.constFind(kozos);
    if (atvett == t.atvettek.cend()) {
        IktSablonAtvetel::AlszamHely hely;
        hely.UgyfelID = kozos > 0 ? kozos : 0;
        hely.JogiSzemelyID = kozos < 0 ? -kozos : 0;
        QVariantMap sablon = t.alszamSablon;
        // An empty template has to stay empty; adding the subject would make it look like one with
        // content.
        if (!sablon.isEmpty())
            sablon.insert(QStringLiteral("IATargy"), nevvel(sablon.value(QStringLiteral("IATargy")).toString(), kozos));
        atvett = t.atvettek.insert(kozos, IktSablonAtvetel::AlszamAtvetel(sablon, hely, m_db));
    }
    for (auto it = atvett->cbegin(); it != atvett->cend(); ++it)
        m.insert(it.key(), it.value());
    // Asks the template's value and not the merged one, so a handling time of the case's values
    // does not hold the fallback back.
    if (!pozitiv(atvett->value(QStringLiteral("IAElintIdo"))))
        m.insert(QStringLiteral("IAElintIdo"), t.elsoElintIdo);
    // The case's location replaces one from the template; where the case has none, the template's
    // stays.
    if (!ugy.helye.isNull())
        m.insert(QStringLiteral("IAGyujtoUgyiratHelye"), ugy.helye);
    if (f.mod == 3) {
        // In mode 3 the person goes into one of two columns and the other gets NULL: -12 gives
        // legal person 12, 7 gives client 7, and 0, the unknown person, gives client -1.
        const QVariant semmi(QMetaType::fromType<int>());
        m.insert(QStringLiteral("IAGyujtoJogiSzemelyID"), kozos < 0 ? QVariant(-kozos) : semmi);
        m.insert(QStringLiteral("IAGyujtoUgyfelID"), kozos > 0 ? QVariant(kozos) : kozos == 0 ? QVariant(-1) : semmi);
    }
    m.insert(QStringLiteral("kozosId"), kozos);
    // Both dates are the processing date of the run, whatever the template holds.
    m.insert(QStringLiteral("IABeerkezesideje"), f.iktatasDatuma);
    m.insert(QStringLiteral("IAUgyiratDatuma"), f.iktatasDatuma);
    if (f.elintezve) {
        m.insert(QStringLiteral("IktAlszamAllapotID"), AlszamAllapot::Elintezett);
        m.insert(QStringLiteral("IAElintezve"), f.elintezesDatuma);
    } else {
        m.insert(QStringLiteral("IktAlszamAllapotID"), AlszamAllapot::Iktatott);
    }
    // Taken from the merged fields, so the fallback set above counts too. The handling time is
    // enough as a key, because each deadline of the run starts from the same processing date.
    const QVariant elintIdo = m.value(QStringLiteral("IAElintIdo"));
    const qint64 idoKulcs = elintIdo.isNull() ? -1 : elintIdo.toLongLong();
    auto hatarido = t.hataridok.constFind(idoKulcs);
    if (hatarido == t.hataridok.cend())
        hatarido = t.hataridok.insert(idoKulcs, service.hatarido(elintIdo, f.iktatasDatuma));
    m.insert(QStringLiteral("ElintezesHatarido"), *hatarido);

    AlszamMentes am;
    am.foszamID = foszamID;
    am.mezok = m;
    const IktatasEredmeny e = service.mentAlszam(am);
    if (!e.ok)
        throw DatasetError(e.uzenet);
    k.sor(QStringLiteral("A %1 sorszámú alszám iktatásra került.").arg(e.szam));
    return e.id;
}

// The case existed before, so its values come from the store after the first document under it.
qint64 CsoportosFuttatasService::InsertAlszamFromSablon(const CsoportosFuttatas &f, qint64 kozos, qint64 foszamID,
                                                        CsoportosFuttatasKijelzo &k) const
{
    return futasban([&] { return alszam(f, kozos, foszamID, false, k); });
}

qint64 CsoportosFuttatasService::InsertAlszamFromImport(const CsoportosFuttatas &f, const CsoportosImportSor &sor,
                                                        qint64 foszamID, CsoportosFuttatasKijelzo &k) const
{
    return futasban([&] { return alszam(f, sor.kozosID, foszamID, false, k); });
}

// Relies on foszam having run in the same run. Called alone, the store knows of no new case, and
// the values are read through the case service.
qint64 CsoportosFuttatasService::InsertElsoAlszam(const CsoportosFuttatas &f, qint64 kozos, qint64 foszamID,
                                                  CsoportosFuttatasKijelzo &k) const
{
    return futasban([&] { return alszam(f, kozos, foszamID, true, k); });
}

// Makes a key from the work to be done and looks for an unfinished run with it. The lines start
// with mode, year, book and band, then come the rows or persons and, except in mode 1, the cases;
// persons 7 and -12 add "u:7" and "u:-12". Another order or another selection gives another key
// and so a new run. Templates and dates are not part of it, so changing those alone still
// continues the open run.
CsoportosFuttatasService::Nyilvantartas CsoportosFuttatasService::nyilvantartas(const CsoportosFuttatas &f) const
{
    // The list: what the run registers, in the order it does.
    QStringList lista{QStringLiteral("%1;%2;%3;%4").arg(f.mod).arg(f.ev).arg(f.iktatoKonyvID).arg(f.savID)};
    if (!f.importSorok.isEmpty()) {
        for (const CsoportosImportSor &sor : f.importSorok)
            lista << QStringLiteral("i:%1:%2:%3:%4")
                         .arg(sor.id)
                         .arg(sor.kozosID)
                         .arg(sor.ugytipusID.isNull() ? QString() : sor.ugytipusID.toString(), sor.adotargy);
    } else {
        for (const qint64 kozos : f.ugyfelek)
            lista << QStringLiteral("u:%1").arg(kozos);
    }
    if (f.mod != 1)
        for (const qint64 foszamID : f.foszamok)
            lista << QStringLiteral("f:%1").arg(foszamID);
    const QString kulcs = QString::fromLatin1(
        QCryptographicHash::hash(lista.join(QLatin1Char('\n')).toUtf8(), QCryptographicHash::Sha256).toHex());

    Nyilvantartas n;
    // Vege is NULL while a run is unfinished; if several are open for the same list, the latest is
    // taken.
    const QVariant nyitott = runScalar(
        m_db, QStringLiteral("SELECT MAX(ID) FROM IktCsoportosFutas WHERE Lista = ? AND Vege IS NULL"), {kulcs});
    if (!nyitott.isNull()) {
        n.id = nyitott.toLongLong();
        const QList<QVariantList> sorok = runRows(
            m_db, QStringLiteral("SELECT Forras, FoszamID FROM IktCsoportosFutasSor WHERE FutasID = ?"), {n.id});
        // These pairs are the items to pass over.
        for (const QVariantList &sor : sorok)
            n.kesz.insert({sor.at(0).toLongLong(), sor.at(1).toLongLong()});
        return n;
    }
    const Dialect &d = Dialect::of(m_db);
    // Vege is left out, so the run counts as open from before its first registration until befejez
    // closes it.
    n.id = runScalar(m_db,
                     d.insertReturning(QStringLiteral("IktCsoportosFutas"),
                                       {QStringLiteral("Lista"), QStringLiteral("FutasMod"), QStringLiteral("UserID"),
                                        QStringLiteral("Kezdete")},
                                       QStringLiteral("ID")),
                     {kulcs, f.mod, m_userID, d.dateTimeToSql(QDateTime::currentDateTime())})
               .toLongLong();
    return n;
}

// Looks at the state when the run was opened, not at what it has done since. Main-number runs ask
// with case 0.
bool CsoportosFuttatasService::kesz(const Nyilvantartas &n, qint64 forras, qint64 foszamID)
{
    return n.kesz.contains({forras, foszamID});
}

// Belongs inside the registration's transaction. Written after the commit, a break between the two
// would make the resumed run register the item a second time.
void CsoportosFuttatasService::rogzit(const Nyilvantartas &n, qint64 forras, qint64 foszamID) const
{
    runRows(m_db, QStringLiteral("INSERT INTO IktCsoportosFutasSor (FutasID, Forras, FoszamID) VALUES (?, ?, ?)"),
            {n.id, forras, foszamID});
}

// Says nothing when there is nothing to pass over, as in a new run.
void CsoportosFuttatasService::kihagyottak(int kihagyva, CsoportosFuttatasKijelzo &k) const
{
    if (kihagyva > 0)
        naplo(QStringLiteral("A megszakadt futás folytatása: %1 sor már iktatva volt, ezeket kihagyom.").arg(kihagyva),
              k);
}

// Leaves the run open if anything failed. Of 10 items with 2 failures, the next run with the same
// list passes over 8 and tries the 2 again. The number reported is what this run registered,
// without the items passed over.
void CsoportosFuttatasService::befejez(const Nyilvantartas &n, const Eredmeny &e, const QString &mit,
                                       CsoportosFuttatasKijelzo &k) const
{
    if (e.sikertelen == 0)
        runRows(m_db, QStringLiteral("UPDATE IktCsoportosFutas SET Vege = ? WHERE ID = ?"),
                {Dialect::of(m_db).dateTimeToSql(QDateTime::currentDateTime()), n.id});
    naplo(QStringLiteral("A  %1 db %2 került kötegelten iktatva.").arg(e.iktatva).arg(mit), k);
    if (e.sikertelen > 0)
        k.sor(QStringLiteral("Sikertelen: %1 db.").arg(e.sikertelen));
}

// Marks the import row as registered and stores the case's number there, cut to 20 characters. The
// full number is returned for the DBF file. Called inside the registration's transaction, so a
// rollback takes the mark back.
QString CsoportosFuttatasService::importSorba(const CsoportosImportSor &sor, qint64 foszamID) const
{
    const QString szam = runScalar(m_db, QStringLiteral("SELECT iktatoFoszam_osszerak(?)"), {foszamID}).toString();
    runRows(m_db,
            QStringLiteral("UPDATE %1 SET Ugyiratsz = ?, Iktatva = '*' WHERE ID = ?").arg(CsoportosImportService::tabla()),
            {szam.left(20), sor.id});
    return szam;
}

// Called after the commit, because a file cannot be rolled back with the database. A failed write
// is just shown: the case stays registered and is not counted as failed.
void CsoportosFuttatasService::visszair(const CsoportosFuttatas &f, const CsoportosImportSor &sor, const QString &szam,
                                        CsoportosFuttatasKijelzo &k) const
{
    if (f.dbf
        && !f.dbf->writeFields(sor.id, {{QStringLiteral("UGYIRATSZ"), szam}, {QStringLiteral("IKTATVA"), QStringLiteral("*")}}))
        k.sor(QStringLiteral("Hiba: %1: %2").arg(nev(sor.kozosID), f.dbf->errorString()));
}

// Makes one case for each import row or, if there are none, for each person of the list; with
// import rows the persons are ignored.
CsoportosFuttatasService::Eredmeny CsoportosFuttatasService::CreateGroupMainNumbers(const CsoportosFuttatas &f,
                                                                                   CsoportosFuttatasKijelzo &k) const
{
    Eredmeny e;
    const Futas futas(*m_tar, k);
    const int r = int(f.importSorok.size());
    // Persons no longer in the address view are passed over; the others' names are kept.
    QList<std::pair<qint64, QString>> ugyfelek;
    if (r == 0)
        for (const qint64 kozos : f.ugyfelek) {
            // The unknown person gets no case from the list.
            if (kozos == 0)
                continue;
            if (const std::optional<QString> nev = neve(kozos))
                ugyfelek.append({kozos, *nev});
        }
    const int c = int(ugyfelek.size());
    // Leaves before the run's record is opened, so an empty selection writes nothing.
    if (c == 0 && r == 0) {
        k.sor(QStringLiteral("Nem kell egy Főszámot se iktatni !"));
        return e;
    }
    const Nyilvantartas n = nyilvantartas(f);
    if (r > 0) {
        naplo(QStringLiteral("Összesen %1 főszám kerül rögzítésre.").arg(r), k);
        kihagyottak(int(std::count_if(f.importSorok.cbegin(), f.importSorok.cend(),
                                         [&](const CsoportosImportSor &sor) { return kesz(n, sor.id, 0); })),
                    k);
        int lepes = 0;
        for (const CsoportosImportSor &sor : f.importSorok) {
            // Declared outside the work because visszair needs it after the commit; if the work is
            // run again, the new number replaces the old.
            QString szam;
            if (kesz(n, sor.id, 0)) {
                ++e.kihagyva;
            } else if (egy([&] { return nev(sor.kozosID); }, QString(),
                           [&](CsoportosFuttatasKijelzo &p) {
                               szam = importSorba(sor, InsertFoszamFromImport(f, sor, p));
                               rogzit(n, sor.id, 0);
                           },
                           k, e)) {
                ++e.iktatva;
                visszair(f, sor, szam, k);
            }
            // Moves on for rows done, passed over and failed alike, so the display reaches r at
            // the end.
            k.futas(++lepes, r);
        }
    } else {
        naplo(QStringLiteral("Összesen %1 főszám kerül rögzítésre.").arg(c), k);
        kihagyottak(int(std::count_if(ugyfelek.cbegin(), ugyfelek.cend(),
                                         [&](const auto &ugyfel) { return kesz(n, ugyfel.first, 0); })),
                    k);
        int lepes = 0;
        for (const auto &[kozos, neve] : std::as_const(ugyfelek)) {
            if (kesz(n, kozos, 0)) {
                ++e.kihagyva;
                k.futas(++lepes, c);
                continue;
            }
            const QString bejelentes = kozos < 0
                ? QStringLiteral("A  %1 nevű jogiszemélynek főszámot rögzítek.").arg(neve)
                : QStringLiteral("A  %1 nevű ügyfélnek főszámot rögzítek.").arg(neve);
            if (egy([&] { return neve; }, bejelentes,
                    [&](CsoportosFuttatasKijelzo &p) {
                        const qint64 id = InsertFoszamFromSablon(f, kozos, p);
                        // The case and its first document share one transaction, so if the
                        // document fails the case is not kept either.
                        if (f.elsoAlszam)
                            InsertElsoAlszam(f, kozos, id, p);
                        rogzit(n, kozos, 0);
                    },
                    k, e))
                ++e.iktatva;
            k.futas(++lepes, c);
        }
    }
    befejez(n, e, QStringLiteral("főszám"), k);
    return e;
}

// Registers a document for each pair of source and chosen case: 4 persons and 3 cases make 12.
// Unlike with main numbers, a person of 0 is not passed over and gets a document as the unknown
// client.
CsoportosFuttatasService::Eredmeny CsoportosFuttatasService::CreateGroupSubNumbers(const CsoportosFuttatas &f,
                                                                                  CsoportosFuttatasKijelzo &k) const
{
    Eredmeny e;
    const Futas futas(*m_tar, k);
    const int r = int(f.importSorok.size());
    const int c = int(f.ugyfelek.size());
    const int m = int(f.foszamok.size());
    if (c == 0 && r == 0) {
        k.sor(QStringLiteral("Nem kell egy alszámot se iktatni !"));
        return e;
    }
    const Nyilvantartas n = nyilvantartas(f);
    // Counted ahead of the work, so that the line about a resumed run appears before its first
    // registration.
    int kihagyando = 0;
    for (const qint64 foszamID : f.foszamok) {
        if (r > 0) {
            for (const CsoportosImportSor &sor : f.importSorok)
                kihagyando += kesz(n, sor.id, foszamID) ? 1 : 0;
        } else {
            for (const qint64 kozos : f.ugyfelek)
                kihagyando += kesz(n, kozos, foszamID) ? 1 : 0;
        }
    }
    if (r > 0) {
        naplo(QStringLiteral("Összesen %1 alszám rögzítésre.").arg(r * m), k);
        kihagyottak(kihagyando, k);
        int ugyek = 0;
        k.foszam(0, m);
        // Import rows are worked through case by case, so the step display starts again from 0
        // under each case and k.foszam counts the finished cases.
        for (const qint64 foszamID : f.foszamok) {
            int lepes = 0;
            k.futas(0, r);
            for (const CsoportosImportSor &sor : f.importSorok) {
                if (kesz(n, sor.id, foszamID))
                    ++e.kihagyva;
                else if (egy([&] { return nev(sor.kozosID); }, QString(),
                             [&](CsoportosFuttatasKijelzo &p) {
                                 InsertAlszamFromImport(f, sor, foszamID, p);
                                 rogzit(n, sor.id, foszamID);
                             },
                             k, e))
                    ++e.iktatva;
                k.futas(++lepes, r);
            }
            k.foszam(++ugyek, m);
        }
    } else {
        naplo(QStringLiteral("Összesen %1 alszám rögzítésre.").arg(c * m), k);
        kihagyottak(kihagyando, k);
        // Here the persons are the outer loop and the steps run through the whole work: with 3
        // persons and 2 cases they go to 6, while the case display goes from 0 to 2 three times.
        int lepes = 0;
        for (const qint64 kozos : f.ugyfelek) {
            // Read once before the person's documents. This also puts the name into the store,
            // where nevvel finds it for the subject.
            const QString neve = nev(kozos);
            const QString bejelentes = kozos < 0
                ? QStringLiteral("A  %1 nevű jogiszemélynek alszámot rögzítek.").arg(neve)
                : QStringLiteral("A  %1 nevű ügyfélnek alszámot rögzítek .").arg(neve);
            int ugyek = 0;
            k.foszam(0, m);
            for (const qint64 foszamID : f.foszamok) {
                if (kesz(n, kozos, foszamID))
                    ++e.kihagyva;
                else if (egy([&] { return neve; }, bejelentes,
                             [&](CsoportosFuttatasKijelzo &p) {
                                 // The progress note that follows has to use the same person and
                                 // case as the test above, or a resumed run would not recognise
                                 // the pair.
                                 InsertAlszamFromSablon(f, kozos, foszamID, p);
                                 rogzit(n, kozos, foszamID);
                             },
                             k, e))
                    ++e.iktatva;
                k.futas(++lepes, c * m);
                k.foszam(++ugyek, m);
            }
        }
    }
    befejez(n, e, QStringLiteral("alszám"), k);
    return e;
}
