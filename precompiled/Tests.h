// Precompiled for the test programs: the widgets set, GoogleTest and QtTest.
#pragma once

#include "precompiled/Widgets.h"

#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
