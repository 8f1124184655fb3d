#pragma once
// TFRMPalyazatAdatok "Pályázat adatai": the editor of one housing grant application, opened only
// by TFrmPalyazatok, whose lists and call settings it uses. It shows the applicant's household
// (the couple, children and others), computes the per-head income ("Számolás") and checks the
// call's conditions before saving (unless "Ellenőrzések kikapcsolása" is ticked); a rejecting
// check turns the judgement to 'N'. The application, its remaining-work text, wealth rows and
// loans are saved in one transaction.

#include "common/ui/lists/BaseDataRow.h"
#include "welfare/model/tenders/PalyazatService.h"
#include "platform/ui/DesignerForm.h"
#include "ui_PalyazatAdatok.h"

struct TypedRecord;
class TFrmPalyazatok;

class TFRMPalyazatAdatok : public TFrmBaseDataRow, public DesignerForm<Ui::TFRMPalyazatAdatok> {
    Q_OBJECT
public:
    // Raises std::runtime_error when Owner is not the applications list.
    TFRMPalyazatAdatok(QObject *Owner, int UserID, const QVariant &ID, int Method);

    // "Háztartás adatai", "Számolás", the "..." of the applicant and of the dwelling's settlement
    // and street.
    void HaztartasExecute();
    void SzamolasExecute();
    void UgyfelExecute();
    void LakTelepulesExecute();
    void LakUtcaExecute();
    // Moving to a page: its first field takes the focus; the financial-sources and declaration
    // pages load their frames on their first visit, and every visit of the declaration page
    // passes the spouses' names to the wealth frame.
    void PageChange(int index);
    // The household data of the applicant into the lists.
    void HaztartasBetolt();
    // Decision date and rejection reason by the judgement; building and purchase fields.
    void ElbiralasMegjelenit();
    // The computed limit from the percentage box (unchanged while it is no whole number).
    void HatarSzamol();

    TFrmPalyazatok *Lista = nullptr;
    std::optional<Currency> SzamoltHatar;
    int FerjID = 0, FelesegID = 0;
    PalyazatService::Haztartas HaztartasAdat;
    // The stored wealth rows and loans, written back as they are while their page was not opened.
    QList<PalyazatService::VagyonSor> VagyonSorok;
    QList<PalyazatService::KolcsonSor> KolcsonSorok;
    bool JovNyilBetoltve = false, KolcsonokBetoltve = false;

    QTabWidget *PageControlPalyazat = nullptr;

protected:
    void FormCreate(QObject *Sender) override;
    void FormDestroy(QObject *Sender) override;
    void aMentExecute() override;

private:
    int palyazatUgyfel() const;
    int palyazatID() const;
    QString ferjNev() const;
    QString felesegNev() const;
    void frameBetolt(QWidget *page);
};
