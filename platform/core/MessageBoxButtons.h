#pragma once
// Button sets beyond those of MessageBox.h: 3 Yes + No + Cancel (Yes when no handler is
// installed; Cancel on Escape).

constexpr int MB_YESNOCANCEL = 3;
