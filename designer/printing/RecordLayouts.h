#pragma once
#include "designer/printing/TLayoutObj.h"

#include <memory>
#include <vector>

namespace plat {
class IniFile;
}

// The process-wide registry of record layouts, read from "Layout.ini" in the program folder.
// Managers hold shared references, so reloading never pulls a layout from under one.
using RecordLayoutList = std::vector<std::shared_ptr<const TLayoutObj>>;

// The registry, read on first use.
const RecordLayoutList &RecordLayouts();
// Reads "Layout.ini" of the program folder again (a missing file gives no layouts).
void LoadRecordLayouts();
// Every section in file order; a later section with the same "FileCode" text replaces the
// earlier layout in its place.
RecordLayoutList ReadRecordLayouts(const plat::IniFile &ini);
// The first registered layout whose "FileCode" lists the shape; null when none does.
std::shared_ptr<const TLayoutObj> FindRecordLayout(int shape);
