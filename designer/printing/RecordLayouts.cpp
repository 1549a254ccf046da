/*
 * Keeps one lazily read list of record layouts for the whole process: RecordLayouts reads
 * Layout.ini on first use, LoadRecordLayouts replaces the list, and FindRecordLayout scans it in
 * order.
 */
#include "designer/printing/RecordLayouts.h"

#include "platform/Folders.h"
#include "platform/IniFile.h"

#include <optional>

namespace {

std::optional<RecordLayoutList> &registry() {
    static std::optional<RecordLayoutList> layouts;
    return layouts;
}

}  // namespace

RecordLayoutList ReadRecordLayouts(const plat::IniFile &ini) {
    RecordLayoutList layouts;
    for (const QString &section : ini.sections()) {
        std::shared_ptr<const TLayoutObj> layout = TLayoutObj::FromSection(ini, section);
        // The search keeps the first position of a FileCode, so a later section replaces the
        // layout without moving it in the list.
        auto same = std::find_if(layouts.begin(), layouts.end(),
                                 [&](const auto &l) { return l->FileCode == layout->FileCode; });
        if (same != layouts.end())
            *same = std::move(layout);
        else
            layouts.push_back(std::move(layout));
    }
    return layouts;
}

void LoadRecordLayouts() {
    registry() = ReadRecordLayouts(plat::IniFile(plat::programFile(QStringLiteral("Layout.ini"))));
}

const RecordLayoutList &RecordLayouts() {
    // The empty optional marks "not read yet"; an empty list once read stays as it is.
    if (!registry()) LoadRecordLayouts();
    return *registry();
}

std::shared_ptr<const TLayoutObj> FindRecordLayout(int shape) {
    for (const auto &layout : RecordLayouts())
        if (layout->ListsShape(shape)) return layout;
    return nullptr;
}
