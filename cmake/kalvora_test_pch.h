// Precompiled header of the test executables: the shared one plus the test frameworks.
// Qt Test stays out: Qt defines QT_TESTCASE_BUILDDIR and _SOURCEDIR per test folder.
#pragma once
#include "kalvora_pch.h"
#ifdef __cplusplus
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#endif
