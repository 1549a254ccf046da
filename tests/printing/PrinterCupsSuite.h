#pragma once
#include "tests/printing/PrinterCupsServer.h"

#include <gtest/gtest.h>

// A test suite whose tests share one private CUPS server, started once for the suite; each test
// is skipped when the server cannot run on this machine. Base is the fixture it extends.
template <typename Base = ::testing::Test>
class PrinterCupsSuiteOf : public Base {
protected:
    static void SetUpTestSuite() {
        s_server = new PrinterCupsServer;
        s_server->start();
    }
    static void TearDownTestSuite() {
        delete s_server;
        s_server = nullptr;
    }
    void SetUp() override {
        if (!s_server->skipReason().isEmpty())
            GTEST_SKIP() << "private CUPS server unavailable: " << s_server->skipReason().toStdString();
        Base::SetUp();
    }

    static inline PrinterCupsServer *s_server = nullptr;
};

using PrinterCupsSuite = PrinterCupsSuiteOf<>;
