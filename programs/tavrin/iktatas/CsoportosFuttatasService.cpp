/*
 * Registers main numbers or sub-numbers in bulk, one for each chosen person or import row. The two
 * CreateGroup methods loop over the input and hand each registration to egy, which runs it in a
 * transaction of its own, so one failure is counted and the run goes on. Inside, the Insert
 * methods merge settings, template and person into one field map and save it through
 * IktatasService. Their messages wait in a Puffer until the transaction has succeeded. A person
 * travels as one signed number, kozos: positive for a client, negative for a legal person, 0 for
 * neither.
 */
#include "programs/tavrin/iktatas/CsoportosFuttatasService.h"

#include "common/base/ProgramIdentity.h"
#include "platform/data/Dataset.h"
#include "platform/data/Dialect.h"
#include "platform/data/SqlRows.h"
#include "platform/data/SqlRun.h"
#include "platform/files/DbfTable.h"
#include "programs/tavrin/base/IktFunc.h"
#include "programs/tavrin/iktatas/CsoportosImportService.h"
#include "programs/tavrin/iktatas/IktSablonAtvetel.h"
#include "programs/tavrin/iktatas/IktatasService.h"
#include "programs/tavrin/irattar/MakroKiertekelo.h"

namespace csoportos_futtatas {

// Null, 0 and negative values all count as "not given" here, because a valid reference in these
// fields is at least 1.
bool pozitiv(const QVariant &v)
{
    return !v.isNull() && v.toLongLong() > 0;
}

// The lines of one registration, shown once it is committed.
struct Sorok {
    QStringList sorok;
};

} // namespace csoportos_futtatas

using namespace csoportos_futtatas;

CsoportosFuttatasService::CsoportosFuttatasService(const QSqlDatabase &db, int userID, QString ablak)
    : m_db(db)
    , m_userID(userID)
    , m_ablak(std::move(ablak))
{
}

// Reads the ticked rows of the import table. The ID in the ordering settles equal sorszam values,
// so the registrations follow a fixed order. A Null KozosID becomes 0, which foszam treats as an
// unknown client.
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

// Shows the line and logs it. The batch methods call this outside egy, so an entry announcing a
// registration remains even when that registration fails. The inner SELECT yields Null for a user
// number that has no row in AdmUser.
void CsoportosFuttatasService::naplo(const QString &szoveg, CsoportosFuttatasKijelzo &k) const
{
    k.sor(szoveg);
    runRows(m_db,
            QStringLiteral("INSERT INTO AdmLog (UserID, EventTypeID, EventStr, ModulID) "
                           "VALUES ((SELECT UserID FROM AdmUser WHERE UserID = ?), ?, ?, ?)"),
            {m_userID, NaploTipus, szoveg, programIdentity().ProgramType});
}

// The sign picks the table: -42 reads JogiSzemely 42, and 42 reads SzeUgyfel 42. When no row
// matches, the name is empty.
QString CsoportosFuttatasService::nev(qint64 kozos) const
{
    // The address view's name, read from its own table (the view is not searched by key).
    if (kozos < 0)
        return runScalar(m_db, QStringLiteral("SELECT Nev FROM JogiSzemely WHERE JogiSzemelyID = ?"), {-kozos})
            .toString();
    return runScalar(m_db, QStringLiteral("SELECT UgyfelNev FROM SzeUgyfel WHERE UgyfelID = ?"), {kozos}).toString();
}

// Runs munka as one transaction and tells whether it succeeded. The lambda hands back the same
// default result whenever munka returns, so munka can report a failure only by throwing. The error
// line goes straight to k rather than to the buffer, because the caller empties the buffer after a
// failure.
bool CsoportosFuttatasService::egy(const QString &szemely, const std::function<void()> &munka,
                                   CsoportosFuttatasKijelzo &k, Eredmeny &e) const
{
    const IktatasEredmeny r = iktatasTranzakcio(m_db, [&]() -> IktatasEredmeny {
        munka();
        return {};
    });
    if (r.ok)
        return true;
    ++e.sikertelen;
    k.sor(QStringLiteral("Hiba: %1: %2").arg(szemely, r.uzenet));
    return false;
}

// Builds a main number's fields in layers, where a later insert replaces an earlier one: location
// from the settings, archive item of the book, template, case type of the import row, then unit,
// person and state. Moving a block changes which source wins. sor is null when the person was
// chosen directly and not imported.
qint64 CsoportosFuttatasService::foszam(const CsoportosFuttatas &f, qint64 kozos, const CsoportosImportSor *sor,
                                        CsoportosFuttatasKijelzo &k) const
{
    const IktatasService service(m_db, m_ablak, m_userID);
    const QVariantMap sablon = IktSablonAtvetel::FoszamSablon(m_db, f.foszamSablon);
    QVariantMap m;
    // The location of the settings, which a template's own overrides.
    if (f.ugyiratHelye > 0
        && runScalar(m_db, QStringLiteral("SELECT COUNT(*) FROM IktUgyiratHelye WHERE ID = ?"), {f.ugyiratHelye})
                .toInt()
            != 0)
        m.insert(QStringLiteral("IFUgyiratHelye"), f.ugyiratHelye);
    const QList<QVariantList> konyv = runRows(
        m_db, QStringLiteral("SELECT SzervID, IFIrattariJel FROM IktIktatoKonyv WHERE IktatoKonyvID = ?"),
        {f.iktatoKonyvID});
    // Only a default: a positive archive item in the template replaces it in the loop below. With
    // 12 in the book and 0 in the template, 12 stays.
    if (!konyv.isEmpty() && pozitiv(konyv.first().at(1)))
        m.insert(QStringLiteral("IFIrattariJel"), konyv.first().at(1));
    const QVariantMap atvett = IktSablonAtvetel::FoszamAtvetel(sablon);
    for (auto it = atvett.cbegin(); it != atvett.cend(); ++it)
        // A template without a case type or archive item leaves them empty (0 names no row).
        if ((it.key() != QLatin1String("IFIrattariJel") && it.key() != QLatin1String("IFUgyTipus"))
            || pozitiv(it.value()))
            m.insert(it.key(), it.value());
    const QVariant agazat = runScalar(
        m_db, QStringLiteral("SELECT IFAgazatID FROM IktSablonFoszam WHERE IktSablonFoszamID = ?"), {f.foszamSablon});
    // Read from the template's own row and put in after the loop, so a positive value here wins
    // over one that came with atvett.
    if (pozitiv(agazat))
        m.insert(QStringLiteral("IFAgazatID"), agazat);
    // The macros take the client and the legal person as two separate numbers, of which at least
    // one is 0: kozos -42 passes 0 and 42, and kozos 42 passes 42 and 0.
    m.insert(QStringLiteral("IFTargy"),
             FillSubjectMacros(sablon.value(QStringLiteral("IFTargy")).toString(), sor ? sor->adotargy : QString(),
                               kozos > 0 ? kozos : 0, kozos < 0 ? -kozos : 0, m_db));
    // The case type of the import row beats the template's. Null converts to 0 and so leaves the
    // template's in place.
    if (sor && sor->ugytipusID.toLongLong() >= 1)
        m.insert(QStringLiteral("IFUgyTipus"), sor->ugytipusID);
    // The unit of the settings page, else the book's; a template's own does not survive.
    if (f.szervEgysegID > 0)
        m.insert(QStringLiteral("IFSzervEgysegID"), f.szervEgysegID);
    else if (!konyv.isEmpty())
        m.insert(QStringLiteral("IFSzervEgysegID"), konyv.first().at(0));
    else
        m.remove(QStringLiteral("IFSzervEgysegID"));
    m.insert(QStringLiteral("kozosID"), kozos);
    m.insert(QStringLiteral("IktAllapotID"), FoszamAllapot::Iktatott);

    FoszamMentes fm;
    fm.ev = f.ev;
    fm.savID = f.savID; // the chosen band, however many are listed
    fm.mezok = m;
    // Reached with import rows that have no person; CreateGroupMainNumbers drops 0 from the
    // directly chosen persons.
    fm.ismeretlenUgyfel = kozos == 0;
    const IktatasEredmeny e = service.mentFoszam(fm);
    // The refusal must become an exception: egy sees no return value of munka, so a plain return
    // would count as a success.
    if (!e.ok)
        throw DatasetError(e.uzenet);
    k.sor(QStringLiteral("A %1 sorszámú főszám iktatásra került.").arg(e.szam));
    return e.id;
}

// Without an import row the subject macros get an empty Adotargy and the case type stays the
// template's.
qint64 CsoportosFuttatasService::InsertFoszamFromSablon(const CsoportosFuttatas &f, qint64 kozos,
                                                        CsoportosFuttatasKijelzo &k) const
{
    return foszam(f, kozos, nullptr, k);
}

qint64 CsoportosFuttatasService::InsertFoszamFromImport(const CsoportosFuttatas &f, const CsoportosImportSor &sor,
                                                        CsoportosFuttatasKijelzo &k) const
{
    return foszam(f, sor.kozosID, &sor, k);
}

// Builds a sub-number on an existing main number: the defaults of ujAlszam first, the template's
// values over them, then the fields this run settles itself. It reads the main number's row, so
// that row must be saved already, if only earlier in the same transaction.
qint64 CsoportosFuttatasService::InsertAlszamFromSablon(const CsoportosFuttatas &f, qint64 kozos, qint64 foszamID,
                                                        CsoportosFuttatasKijelzo &k) const
{
    const IktatasService service(m_db, m_ablak, m_userID);
    QVariantMap m = service.ujAlszam(foszamID, f.iktatasDatuma);
    // Removed before the template is merged, so an officer carried by the template would still get
    // in.
    if (f.mod == 3)
        m.remove(QStringLiteral("IAGyujtoEloado")); // the collective's officer is not taken
    IktSablonAtvetel::AlszamHely hely;
    hely.UgyfelID = kozos > 0 ? kozos : 0;
    hely.JogiSzemelyID = kozos < 0 ? -kozos : 0;
    const QVariantMap atvett
        = IktSablonAtvetel::AlszamAtvetel(IktSablonAtvetel::AlszamSablon(m_db, f.alszamSablon), hely, m_db);
    for (auto it = atvett.cbegin(); it != atvett.cend(); ++it)
        m.insert(it.key(), it.value());
    // The test looks at the template's value, not at m: without a positive one there, the lowest
    // ID of IktElintezesiIdo replaces whatever ujAlszam supplied.
    if (!pozitiv(atvett.value(QStringLiteral("IAElintIdo"))))
        m.insert(QStringLiteral("IAElintIdo"), runScalar(m_db, QStringLiteral("SELECT MIN(ID) FROM IktElintezesiIdo")));
    const QVariant helye
        = runScalar(m_db, QStringLiteral("SELECT IFUgyiratHelye FROM IktFoszam WHERE IktFoszamID = ?"), {foszamID});
    // A main number without a location leaves the field as the layers above set it.
    if (!helye.isNull())
        m.insert(QStringLiteral("IAGyujtoUgyiratHelye"), helye);
    if (f.mod == 3) {
        // A typed Null is stored on purpose, so that a value from the defaults or the template is
        // overwritten. Person 15 gives client 15 and a Null legal person, -42 gives legal person
        // 42 and a Null client, and 0 gives client -1 and a Null legal person.
        const QVariant semmi(QMetaType::fromType<int>());
        m.insert(QStringLiteral("IAGyujtoJogiSzemelyID"), kozos < 0 ? QVariant(-kozos) : semmi);
        m.insert(QStringLiteral("IAGyujtoUgyfelID"), kozos > 0 ? QVariant(kozos) : kozos == 0 ? QVariant(-1) : semmi);
    }
    m.insert(QStringLiteral("kozosId"), kozos);
    m.insert(QStringLiteral("IABeerkezesideje"), f.iktatasDatuma);
    m.insert(QStringLiteral("IAUgyiratDatuma"), f.iktatasDatuma);
    // The closing date is set here only together with the closed state.
    if (f.elintezve) {
        m.insert(QStringLiteral("IktAlszamAllapotID"), AlszamAllapot::Elintezett);
        m.insert(QStringLiteral("IAElintezve"), f.elintezesDatuma);
    } else {
        m.insert(QStringLiteral("IktAlszamAllapotID"), AlszamAllapot::Iktatott);
    }
    // Must follow the merging above, because the deadline is worked out from the final IAElintIdo,
    // counted from the registration date.
    m.insert(QStringLiteral("ElintezesHatarido"),
             service.hatarido(m.value(QStringLiteral("IAElintIdo")), f.iktatasDatuma));

    AlszamMentes am;
    am.foszamID = foszamID;
    am.mezok = m;
    const IktatasEredmeny e = service.mentAlszam(am);
    if (!e.ok)
        throw DatasetError(e.uzenet);
    k.sor(QStringLiteral("A %1 sorszámú alszám iktatásra került.").arg(e.szam));
    return e.id;
}

// Only the row's KozosID is used; unlike with main numbers, its Adotargy and case type play no
// part here.
qint64 CsoportosFuttatasService::InsertAlszamFromImport(const CsoportosFuttatas &f, const CsoportosImportSor &sor,
                                                        qint64 foszamID, CsoportosFuttatasKijelzo &k) const
{
    return InsertAlszamFromSablon(f, sor.kozosID, foszamID, k);
}

// Called in the same transaction as the main number it belongs to, whose new ID it receives.
qint64 CsoportosFuttatasService::InsertElsoAlszam(const CsoportosFuttatas &f, qint64 kozos, qint64 foszamID,
                                                  CsoportosFuttatasKijelzo &k) const
{
    return InsertAlszamFromSablon(f, kozos, foszamID, k);
}

void CsoportosFuttatasService::visszair(const CsoportosFuttatas &f, const CsoportosImportSor &sor, qint64 foszamID,
                                        CsoportosFuttatasKijelzo &k) const
{
    const QString szam
        = runScalar(m_db, QStringLiteral("SELECT iktatoFoszam_osszerak(?)"), {foszamID}).toString();
    runRows(m_db,
            QStringLiteral("UPDATE %1 SET Ugyiratsz = ?, Iktatva = '*' WHERE ID = ?").arg(CsoportosImportService::tabla()),
            {szam.left(20), sor.id});
    if (f.dbf
        && !f.dbf->writeFields(sor.id, {{QStringLiteral("UGYIRATSZ"), szam}, {QStringLiteral("IKTATVA"), QStringLiteral("*")}}))
        k.sor(QStringLiteral("Hiba: %1: %2").arg(nev(sor.kozosID), f.dbf->errorString()));
}

namespace csoportos_futtatas {

// Buffers the lines of one registration; they reach the page after its commit.
class Puffer : public CsoportosFuttatasKijelzo {
public:
    void sor(const QString &szoveg) override { sorok << szoveg; }
    void kiir(CsoportosFuttatasKijelzo &k)
    {
        for (const QString &s : std::as_const(sorok))
            k.sor(s);
        // Emptied after showing, so the buffer can serve the next registration without repeating
        // lines.
        sorok.clear();
    }
    QStringList sorok;
};

} // namespace csoportos_futtatas

// Registers one main number per import row or, when there are no import rows, per chosen person.
// Import rows take precedence: if both lists are filled, the persons are ignored. Progress
// advances after failures too, so it reaches its end in either case.
CsoportosFuttatasService::Eredmeny CsoportosFuttatasService::CreateGroupMainNumbers(const CsoportosFuttatas &f,
                                                                                   CsoportosFuttatasKijelzo &k) const
{
    Eredmeny e;
    k.torol();
    k.futas(0, 0);
    k.sor(QStringLiteral("Adatok előkészítése..."));
    const int r = int(f.importSorok.size());
    // Persons no longer in the address view are passed over.
    QList<qint64> ugyfelek;
    // The sign picks the table to check: -42 is looked up as JogiSzemely 42. The totals and the
    // progress range below count only the persons kept here.
    for (const qint64 kozos : f.ugyfelek)
        if (kozos != 0
            && runScalar(m_db,
                         kozos < 0 ? QStringLiteral("SELECT COUNT(*) FROM JogiSzemely WHERE JogiSzemelyID = ?")
                                   : QStringLiteral("SELECT COUNT(*) FROM SzeUgyfel WHERE UgyfelID = ?"),
                         {kozos < 0 ? -kozos : kozos})
                    .toInt()
                > 0)
            ugyfelek << kozos;
    const int c = int(ugyfelek.size());
    if (c == 0 && r == 0) {
        k.sor(QStringLiteral("Nem kell egy Főszámot se iktatni !"));
        return e;
    }
    Puffer p;
    if (r > 0) {
        naplo(QStringLiteral("Összesen %1 főszám kerül rögzítésre.").arg(r), k);
        int lepes = 0;
        for (const CsoportosImportSor &sor : f.importSorok) {
            qint64 id = 0;
            // id is filled inside the transaction and used after it, so the number written back to
            // the import row belongs to a registration that went through.
            if (egy(nev(sor.kozosID), [&] { id = InsertFoszamFromImport(f, sor, p); }, k, e)) {
                ++e.iktatva;
                p.kiir(k);
                visszair(f, sor, id, k);
            }
            // After a failure this discards the lines of the undone registration, which would
            // otherwise appear with the next successful one.
            p.sorok.clear();
            k.futas(++lepes, r);
        }
    } else {
        naplo(QStringLiteral("Összesen %1 főszám kerül rögzítésre.").arg(c), k);
        int lepes = 0;
        for (const qint64 kozos : std::as_const(ugyfelek)) {
            const QString neve = nev(kozos);
            naplo(kozos < 0 ? QStringLiteral("A  %1 nevű jogiszemélynek főszámot rögzítek.").arg(neve)
                            : QStringLiteral("A  %1 nevű ügyfélnek főszámot rögzítek.").arg(neve),
                  k);
            if (egy(neve,
                    [&] {
                        // The main number and its first sub-number share one transaction: if the
                        // sub-number fails, the main number goes too, and the person counts once
                        // as failed.
                        const qint64 id = InsertFoszamFromSablon(f, kozos, p);
                        if (f.elsoAlszam)
                            InsertElsoAlszam(f, kozos, id, p);
                    },
                    k, e)) {
                ++e.iktatva;
                p.kiir(k);
            }
            p.sorok.clear();
            k.futas(++lepes, c);
        }
    }
    naplo(QStringLiteral("A  %1 db főszám került kötegelten iktatva.").arg(e.iktatva), k);
    if (e.sikertelen > 0)
        k.sor(QStringLiteral("Sikertelen: %1 db.").arg(e.sikertelen));
    return e;
}

// Registers a sub-number for every pairing of a main number with an import row or, without import
// rows, with a chosen person. Each pairing is its own transaction, so one person may succeed under
// one main number and fail under another.
CsoportosFuttatasService::Eredmeny CsoportosFuttatasService::CreateGroupSubNumbers(const CsoportosFuttatas &f,
                                                                                  CsoportosFuttatasKijelzo &k) const
{
    Eredmeny e;
    k.torol();
    k.futas(0, 0);
    k.sor(QStringLiteral("Adatok előkészítése..."));
    const int r = int(f.importSorok.size());
    // The persons are not filtered here, so a 0 goes on to InsertAlszamFromSablon, which has a
    // case for it.
    const int c = int(f.ugyfelek.size());
    const int m = int(f.foszamok.size());
    if (c == 0 && r == 0) {
        k.sor(QStringLiteral("Nem kell egy alszámot se iktatni !"));
        return e;
    }
    Puffer p;
    if (r > 0) {
        naplo(QStringLiteral("Összesen %1 alszám rögzítésre.").arg(r * m), k);
        int ugyek = 0;
        k.foszam(0, m);
        // Main numbers form the outer loop here, and the row progress starts again for each. With
        // 3 main numbers and 4 rows it runs from 0 to 4 three times, while the main number
        // progress goes once from 0 to 3.
        for (const qint64 foszamID : f.foszamok) {
            int lepes = 0;
            k.futas(0, r);
            for (const CsoportosImportSor &sor : f.importSorok) {
                if (egy(nev(sor.kozosID), [&] { InsertAlszamFromImport(f, sor, foszamID, p); }, k, e)) {
                    ++e.iktatva;
                    p.kiir(k);
                }
                p.sorok.clear();
                k.futas(++lepes, r);
            }
            k.foszam(++ugyek, m);
        }
    } else {
        naplo(QStringLiteral("Összesen %1 alszám rögzítésre.").arg(c * m), k);
        int lepes = 0;
        // Here persons form the outer loop. With 4 persons and 3 main numbers the overall progress
        // runs once up to 12, and the main number progress restarts for each person.
        for (const qint64 kozos : f.ugyfelek) {
            const QString neve = nev(kozos);
            int ugyek = 0;
            k.foszam(0, m);
            for (const qint64 foszamID : f.foszamok) {
                naplo(kozos < 0 ? QStringLiteral("A  %1 nevű jogiszemélynek alszámot rögzítek.").arg(neve)
                                : QStringLiteral("A  %1 nevű ügyfélnek alszámot rögzítek .").arg(neve),
                      k);
                if (egy(neve, [&] { InsertAlszamFromSablon(f, kozos, foszamID, p); }, k, e)) {
                    ++e.iktatva;
                    p.kiir(k);
                }
                p.sorok.clear();
                k.futas(++lepes, c * m);
                k.foszam(++ugyek, m);
            }
        }
    }
    naplo(QStringLiteral("A  %1 db alszám került kötegelten iktatva.").arg(e.iktatva), k);
    if (e.sikertelen > 0)
        k.sor(QStringLiteral("Sikertelen: %1 db.").arg(e.sikertelen));
    return e;
}
