// Precompiled header of the test executables: the shared one plus the test frameworks.
// Qt Test stays out: its headers read QT_TESTCASE_SOURCEDIR, which differs per test folder.
#pragma once
#include "kalvora_pch.h"
#ifdef __cplusplus
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#endif
