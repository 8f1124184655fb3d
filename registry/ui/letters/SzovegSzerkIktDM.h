#pragma once
// TdmSzovegSzerkIkt: the merge variables of the registry's templates written for a template
// kind while the progress window "Adatok előkészítése" shows (SzovegSzerkIktService.h). A
// statement that fails goes to a temporary error file; the run goes on.

#include "registry/model/letters/SzovegSzerkIktService.h"

#include <QString>
#include <QStringList>

class QObject;

// Kind with its selector and key (the record's id, the closed year). True when the run
// completed. Kind 1 adds to the variable file as its caller left it.
bool WriteWPFileIktDM(QObject *pOwner, int nUser, int nTipus, const QString &szValaszto, const QString &szKulcs);
// Kind 15: the officer's work log of the listings, for the officer (0: none) and the
// listing's condition over IktFoszamView and IktAlszamView.
bool WriteWPFileIktDMMunkanaplo(QObject *pOwner, int nUser, int eloadoID, const SzovegSzerkIkt::Feltetel &feltetel);
// Kind 23: the extract of an arrival book over the arrival list's condition (aliases P, CT,
// Dol).
bool WriteWPFileIktDMErkezteto(QObject *pOwner, int nUser, qint64 erkeztetokonyvID,
                               const SzovegSzerkIkt::Feltetel &feltetel);

// The service provider's lines of the installation (SzolgaltatoNevek order), as the merge
// variables and the printed data sheets show them.
QStringList SzolgaltatoAdatok();

// Registers the writer where the registry's windows look it up (the lending and registration
// windows) and the whole printing of the disposal and archive-transfer windows (the writer and
// the lists of the cases due in a year); off takes them back.
void RegisterSzovegSzerkIkt(bool on = true);
