#pragma once
// The post's preprinted forms filled in for one addressee a page: the registered-mail slip
// (Tfeladov) and the return receipt (TQrTertiVev). A4 portrait, 10 mm margins; every label is
// placed by its left and top edge in millimetres from the paper's corner. The text prints in
// Liberation Sans (the installation's face with Arial's metrics, named here so that the forms do
// not depend on what else the machine has) at a 13-pixel height, the crosses at 16 pixels bold.
//
// The caller creates a report for a run, sets the addressee before each page and prints it;
// the sender and the crosses are fixed for the run.

#include "platform/report/BandReport.h"
#include "registry/model/post/IntezmenyPostaiAdatokService.h"
#include "registry/model/post/PostaiNyomtatvany.h"

class TPostaiNyomtatvany : public BandReport {
    Q_OBJECT
public:
    explicit TPostaiNyomtatvany(QObject *parent);

    virtual PostaiNyomtatvany::Fajta fajta() const = 0;
    // The addressee of the next page; also the print job's title.
    virtual void setCimzett(const PostaiNyomtatvany::Cimzett &c) = 0;

    // The faces of the forms.
    static QFont szovegFont(bool felkover = false);
    static QFont jeloloFont();
    // The printed width of a text in the font, in millimetres.
    static double szelessegMm(const QFont &betu, const QString &text);

    ReportBand *qrbLap = nullptr; // the whole page

protected:
    // A label at left/top millimetres of the paper; a zero width grows with the text (one line),
    // a zero height is one line high.
    ReportLabel &cimke(const char *name, double balMm, double fentMm, double szelesMm, double magasMm,
                       const QFont &betu);
};

class Tfeladov : public TPostaiNyomtatvany {
    Q_OBJECT
public:
    Tfeladov(QObject *parent, const IntezmenyPostaiAdatok::Felado &felado, bool ajanlott, bool tertiveveny);

    PostaiNyomtatvany::Fajta fajta() const override { return PostaiNyomtatvany::Fajta::Ajanloszelveny; }
    void setCimzett(const PostaiNyomtatvany::Cimzett &c) override;

    ReportLabel *qrlFeladoNev = nullptr;
    ReportLabel *qrlFeladoCim1 = nullptr;
    ReportLabel *qrlFeladoCim2 = nullptr;
    ReportLabel *qrlAjanlott = nullptr;
    ReportLabel *qrlMasodikJel = nullptr;
    ReportLabel *qrlTertiveveny = nullptr;
    ReportLabel *qrlHarmadikJel = nullptr;
    ReportLabel *qrlCimzettNev = nullptr;
    ReportLabel *qrlCimzettTelepules = nullptr;
    ReportLabel *qrlCimzettUtca = nullptr;
    ReportLabel *qrlOsszeg = nullptr;
    ReportLabel *qrsUres = nullptr; // the blank area under the amount box
};

class TQrTertiVev : public TPostaiNyomtatvany {
    Q_OBJECT
public:
    TQrTertiVev(QObject *parent, const IntezmenyPostaiAdatok::Felado &felado);

    PostaiNyomtatvany::Fajta fajta() const override { return PostaiNyomtatvany::Fajta::Tertiveveny; }
    // The name goes into the measuring label first; by its width it starts on the first or the
    // second line of the name field.
    void setCimzett(const PostaiNyomtatvany::Cimzett &c) override;

    ReportLabel *qrlCimzettNev = nullptr;
    ReportLabel *qrlCimzettTelepules = nullptr;
    ReportLabel *qrlCimzettUtca = nullptr;
    ReportLabel *qrlFeladoNev = nullptr;
    ReportLabel *qrlFeladoCim1 = nullptr;
    ReportLabel *qrlFeladoCim2 = nullptr;
    ReportLabel *qrlMeres = nullptr; // not printed
};
