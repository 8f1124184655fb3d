#pragma once
// The processes of the numbering runs: this program started again with "--numbering-worker"
// (NumberingBench.cpp) or "--iktszamozas-worker" (IktSzamozasBench.cpp).

bool isNumberingWorker(int argc, char **argv);
int numberingWorker(char **argv);
bool isIktSzamozasWorker(int argc, char **argv);
int iktSzamozasWorker(char **argv);
