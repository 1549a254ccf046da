#include "platform/FontSubstitutes.h"

#include <fontconfig/fontconfig.h>
#include <memory>

namespace plat {

namespace {

struct PatternDeleter {
    void operator()(FcPattern *pattern) const { FcPatternDestroy(pattern); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

QString familyOf(const FcValue &value) {
    return value.type == FcTypeString ? QString::fromUtf8(reinterpret_cast<const char *>(value.u.s)) : QString();
}

// Whether fontconfig answers the name with one of the families its configuration binds to it
// strongly: the metric twins it accepts for the name, not the weakly bound look-alikes and generic
// families it falls back to.
bool drawnByMetricTwin(const QString &name) {
    Pattern pattern(FcPatternCreate());
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8 *>(name.toUtf8().constData()));
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    QStringList twins;
    FcValue value;
    FcValueBinding binding;
    for (int i = 0; FcPatternGetWithBinding(pattern.get(), FC_FAMILY, i, &value, &binding) == FcResultMatch; ++i)
        if (binding != FcValueBindingWeak && familyOf(value) != name)
            twins << familyOf(value);
    FcResult result;
    const Pattern match(FcFontMatch(nullptr, pattern.get(), &result));
    return match && FcPatternGet(match.get(), FC_FAMILY, 0, &value) == FcResultMatch && twins.contains(familyOf(value));
}

}  // namespace

QStringList metricSubstitutedFamilies(const QStringList &names) {
    QStringList substituted;
    for (const QString &name : names)
        if (drawnByMetricTwin(name))
            substituted << name;
    return substituted;
}

}  // namespace plat
