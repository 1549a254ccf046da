/*
 * Reads and writes the grid and snapping options in the "Grid" section of the settings file. Read
 * fills a TGridSettings key by key, falling back to defaults for anything missing, and Write
 * stores all four keys in one writeStrings call.
 */
#include "designer/model/TGridSettings.h"

#include "platform/Folders.h"
#include "platform/IniFile.h"

namespace veltora {

namespace {

// Renaming any of these keys would make Read return defaults for settings saved earlier.
const QString Section = QStringLiteral("Grid");
const QString SpacingKey = QStringLiteral("Espacamento");
const QString ShowKey = QStringLiteral("MostrarGrade");
const QString SnapKey = QStringLiteral("AjustarGrade");
const QString GuidesKey = QStringLiteral("GuiasInteligentes");

plat::IniFile settings() { return plat::IniFile(plat::settingsFile(QStringLiteral("zozedure.ini"))); }

}  // namespace

TGridSettings TGridSettings::Read() {
    const plat::IniFile file = settings();
    TGridSettings s;
    const int spacing = file.readInteger(Section, SpacingKey, DefaultSpacing);
    // A stored 5 is below MinSpacing (10), so Spacing becomes 500.
    s.Spacing = ValidSpacing(spacing) ? spacing : DefaultSpacing;
    s.ShowGrid = file.readBool(Section, ShowKey, false);
    s.SnapToGrid = file.readBool(Section, SnapKey, false);
    s.SmartGuides = file.readBool(Section, GuidesKey, false);
    return s;
}

void TGridSettings::Write() const {
    // writeStrings takes text only, so each flag is written as "1" or "0".
    const auto flag = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
    settings().writeStrings(Section, {{SpacingKey, QString::number(Spacing)},
                                      {ShowKey, flag(ShowGrid)},
                                      {SnapKey, flag(SnapToGrid)},
                                      {GuidesKey, flag(SmartGuides)}});
}

}  // namespace veltora
