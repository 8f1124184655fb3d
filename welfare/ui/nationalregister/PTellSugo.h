#pragma once
// The national-register interface's two help entries of the welfare and child-protection main
// windows.

// "PTell interfész dokumentáció": "Dokumentumok/PtellInterface.doc" of the program folder through
// the desktop; a missing file or a desktop without a program for it gets a warning.
void ShowPTellDokumentacio();
// "PTell Interfész verzió": "A Ptell interfész verziószáma: " and the version the interface
// service keeps in its control row ("1.0" without one).
void ShowPTellVerzio();
