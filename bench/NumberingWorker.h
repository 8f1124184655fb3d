#pragma once
// The processes of the numbering runs: this program started again with "--numbering-worker"
// (NumberingBench.cpp), "--iktszamozas-worker" (IktSzamozasBench.cpp) or "--posta-worker"
// (PostaSzamozasBench.cpp).

bool isNumberingWorker(int argc, char **argv);
int numberingWorker(char **argv);
bool isIktSzamozasWorker(int argc, char **argv);
int iktSzamozasWorker(char **argv);
bool isPostaWorker(int argc, char **argv);
int postaWorker(char **argv);
