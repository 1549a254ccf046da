// Names of families that fontconfig draws with an installed family of the same metrics.
#include "platform/FontSubstitutes.h"

#include <gtest/gtest.h>

namespace {

TEST(FontSubstitutes, OnlyNamesDrawnByAnInstalledMetricTwin) {
    // The office families have their twins in the Liberation fonts; an installed family, an
    // unknown one and a family fontconfig only falls back for are left out.
    const QStringList names = {QStringLiteral("Arial"), QStringLiteral("Liberation Sans"),
                               QStringLiteral("Times New Roman"), QStringLiteral("Fonte Que Não Existe"),
                               QStringLiteral("Courier New"), QString()};
    EXPECT_EQ(plat::metricSubstitutedFamilies(names),
              (QStringList{QStringLiteral("Arial"), QStringLiteral("Times New Roman"), QStringLiteral("Courier New")}));
}

}  // namespace
