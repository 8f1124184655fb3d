#pragma once
// The process of one Ctrl+End run: this program started again with "--grid-end-worker"
// (GridEndBench.cpp).

bool isGridEndWorker(int argc, char **argv);
int gridEndWorker(char **argv);
