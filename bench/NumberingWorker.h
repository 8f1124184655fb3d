#pragma once
// The processes of the numbering run (NumberingBench.cpp): this program started again with
// "--numbering-worker".

bool isNumberingWorker(int argc, char **argv);
int numberingWorker(char **argv);
