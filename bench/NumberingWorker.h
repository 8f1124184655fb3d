#pragma once
// The processes of the numbering runs: this program started again with "--numbering-worker"
// (NumberingBench.cpp), "--iktszamozas-worker" (IktSzamozasBench.cpp), "--posta-worker"
// (PostaSzamozasBench.cpp) or "--szla-worker" (SzlaFinishBench.cpp).

bool isNumberingWorker(int argc, char **argv);
int numberingWorker(char **argv);
bool isIktSzamozasWorker(int argc, char **argv);
int iktSzamozasWorker(char **argv);
bool isPostaWorker(int argc, char **argv);
int postaWorker(char **argv);
bool isSzlaWorker(int argc, char **argv);
int szlaWorker(char **argv);
// The payout run benchmark's workstations (PugyRunBench.cpp), "--pugyrun-worker".
bool isPugyRunWorker(int argc, char **argv);
int pugyRunWorker(char **argv);
