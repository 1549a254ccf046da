#pragma once
#include <QStringList>

namespace plat {

// Of the given family names, those that are not installed but that fontconfig draws with an
// installed family made to the same metrics (a family its configuration binds to the name
// strongly, as "Liberation Sans" to "Arial"), in the order given. A document naming one of them
// keeps its lines where they were.
QStringList metricSubstitutedFamilies(const QStringList &names);

}  // namespace plat
