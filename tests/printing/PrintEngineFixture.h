/*
 * Fakes that surround a TPrintEngine in tests. EngineEvents logs each host event,
 * RecordsConnection serves in-memory records as the data connection, and RecordingProgress counts
 * progress-window calls and can ask to cancel. PrintEngineTest's SetUp sets 4 px per mm, installs
 * a scripted UI and a default label printer, and gives the document's layout an A4 sheet of 100 x
 * 50 mm labels. It then routes the document's data requests to the resolver and hands the events,
 * resolver and progress to the engine. bindRecords later attaches the same RecordsConnection to
 * both the resolver and the engine.
 */
#pragma once
// A document, its layout, a host and a printer for print runs in tests.
#include "designer/automation/IDataConnection.h"
#include "designer/automation/IEventsConnection.h"
#include "designer/automation/IRecordCounts.h"
#include "designer/model/TDragObj.h"
#include "designer/model/TObjKind.h"
#include "designer/model/TScreenMetrics.h"
#include "designer/model/TObjectManager.h"
#include "designer/printing/TFieldResolver.h"
#include "designer/printing/TLayoutManager.h"
#include "designer/printing/TPrintCounters.h"
#include "designer/printing/TPrintEngine.h"
#include "designer/printing/TPrintProgress.h"
#include "platform/ScriptedUserInteraction.h"
#include "platform/com/ComObject.h"
#include "platform/com/ComPtr.h"
#include "tests/printing/PrinterTestPrinters.h"

#include <QMap>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>

// The host's event sink, keeping every call with its arguments, in order.
class EngineEvents : public plat::ComObject<IEventsConnection> {
public:
    // The arguments of one PrintingItem call, with BSTRs turned into QString.
    struct Item {
        QString document;
        int item, page, total;
        QString destiny;
    };
    QStringList calls;
    QList<Item> items;
    // Called after the item is stored, so a test can act mid-run.
    std::function<void(const Item &)> onItem;

    // Events the tests do not check are taken and dropped. The Before... hooks answer 0.
    void CaptionChanged(plat::BSTR) override {}
    int32_t BeforeSaveFile(plat::BSTR *) override { return 0; }
    int32_t BeforeOpenFile(plat::BSTR *) override { return 0; }
    int32_t BeforeNewFile(plat::BSTR *) override { return 0; }
    void Closed() override {}
    void PrintingItem(plat::BSTR document, int32_t item, int32_t page, int32_t total, plat::BSTR destiny) override {
        calls << QStringLiteral("PrintingItem");
        items.append({plat::fromBstr(document), item, page, total, plat::fromBstr(destiny)});
        if (onItem) onItem(items.last());
    }
    void BeforePrint() override { calls << QStringLiteral("BeforePrint"); }
    // The success flag goes into the text, so whole call sequences compare as string lists.
    void AfterPrint(plat::VARIANT_BOOL s) override {
        calls << (s ? QStringLiteral("AfterPrint true") : QStringLiteral("AfterPrint false"));
    }
    plat::HRESULT AfterExport(plat::VARIANT_BOOL, int32_t, plat::BSTR) override { return plat::S_OK; }

    // The calls with runs of PrintingItem folded into "PrintingItem xN".
    QStringList folded() const {
        QStringList out;
        int run = 0;
        // Appends a pending run and resets it. It runs before each other call and once at the end,
        // so BeforePrint, PrintingItem, PrintingItem, AfterPrint true becomes BeforePrint,
        // PrintingItem x2, AfterPrint true.
        auto flush = [&] {
            if (run) out << QStringLiteral("PrintingItem x%1").arg(run);
            run = 0;
        };
        for (const QString &c : calls) {
            if (c == QStringLiteral("PrintingItem")) {
                ++run;
                continue;
            }
            flush();
            out << c;
        }
        flush();
        return out;
    }
};

// A data source of records held in memory; "COPIAS" answers the copies of a record.
class RecordsConnection : public plat::ComObject<IDataConnection, IRecordCounts> {
public:
    // One map of field to text per record. A missing "COPIAS" counts as "1".
    QList<QMap<QString, QString>> records;
    // The record daFetch and daCount read. records.value() gives an empty map when it is out of
    // range, so its fields read empty.
    int current = 0;
    QStringList moves;  // "first", "next" (true or false)
    std::function<void(DataActions)> onAction;  // may throw, as a failing host does
    bool seekable = false;  // answers daPrevious and daLast too
    bool counted = false;   // tells every record's copies at once

    // Answers 0 unless counted. Otherwise it gives one count per record in order, and text that is
    // not a number becomes 0 through toInt.
    int32_t RecordCopies(plat::BSTR, std::vector<int> &copies) override {
        if (!counted) return 0;
        copies.clear();
        for (const auto &record : records) copies.push_back(record.value(QStringLiteral("COPIAS"), QStringLiteral("1")).toInt());
        return 1;
    }
    // Moves only when counted and the index is within range, logging "to N".
    int32_t MoveToRecord(plat::BSTR, int32_t record) override {
        if (!counted || record < 0 || record >= records.size()) return 0;
        moves << QStringLiteral("to %1").arg(record);
        current = record;
        return 1;
    }

    int32_t DataFetch(plat::BSTR, plat::BSTR field, DataActions action, plat::BSTR *value) override {
        // The hook runs before any move is logged, so a throwing hook leaves moves unchanged for
        // that call.
        if (onAction) onAction(action);
        switch (action) {
        case daFirst:
            // "first" is logged even when there are no records.
            moves << QStringLiteral("first");
            if (records.isEmpty()) return 0;
            current = 0;
            return 1;
        case daNext:
            moves << QStringLiteral("next");
            // At the last record "next" is logged, but current stays and 0 is returned.
            if (current + 1 >= records.size()) return 0;
            ++current;
            return 1;
        case daPrevious:
            // daPrevious and daLast are not logged and fail unless seekable.
            if (!seekable || current == 0) return 0;
            --current;
            return 1;
        case daLast:
            if (!seekable || records.isEmpty()) return 0;
            current = int(records.size()) - 1;
            return 1;
        case daCount:
            *value = plat::toBstr(records.value(current).value(QStringLiteral("COPIAS"), QStringLiteral("1")));
            return 1;
        case daFetch:
            *value = plat::toBstr(records.value(current).value(plat::fromBstr(field)));
            return 1;
        default:
            return 0;
        }
    }
    int32_t GetDataSource(int32_t, plat::BSTR *, plat::BSTR *) override { return 0; }
    int32_t GetDataField(plat::BSTR, int32_t, plat::BSTR *, plat::BSTR *) override { return 0; }
    int32_t Manage(plat::BSTR) override { return 0; }
};

// The progress window's part in a run: it can ask to cancel after a given item.
class RecordingProgress : public TPrintProgress {
public:
    // -1 never matches, since shownItems counts from 1.
    int cancelAfterItem = -1;  // ShowItem count after which Cancelar is clicked
    // With 3, the first two CancelRequested calls read false and every later one true. queries
    // counts only while cancel is false and cancelFromQuery is positive.
    int cancelFromQuery = -1;  // or the look at the flag from which it reads set
    mutable int queries = 0;
    int shownItems = 0;
    int shows = 0;
    int closes = 0;
    bool cancel = false;

    void Show() override { ++shows; }
    void SetStatus(const QString &) override {}
    void ShowItem(const QString &, int, int, int) override {
        if (++shownItems == cancelAfterItem) cancel = true;
    }
    bool CancelRequested() const override {
        return cancel || (cancelFromQuery > 0 && ++queries >= cancelFromQuery);
    }
    // Clearing the flag does not undo cancelFromQuery once its count is reached.
    void SetCancelRequested(bool value) override { cancel = value; }
    void Close() override { ++closes; }
};

class PrintEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        veltora::TScreenMetrics::SetPixelsPerMm(4.0, 4.0);
        // The raw pointer is kept before ownership moves into plat::setUi. TearDown removes the UI
        // again.
        auto ui = std::make_unique<plat::ScriptedUserInteraction>();
        user = ui.get();
        plat::setUi(std::move(ui));
        printers.addLabelPrinter();
        printers.backend->setDefaultPrinter(QStringLiteral("Etiquetadora"));
        // A4 sheet, 2 columns x 5 rows of 100 x 50 mm labels, 5 mm left and 10 mm top margins.
        layout.PageWidth = 210;
        layout.PageHeight = 297;
        layout.MarginLeft = 5;
        layout.MarginTop = 10;
        layout.LabelWidth = 100;
        layout.LabelHeight = 50;
        layout.Columns = 2;
        // The action arrives as uint8_t and is cast back to DataActions for the resolver.
        document.OnData = [this](veltora::TObjectManager &, const QString &source, const QString &field,
                                 uint8_t action, QString &value, bool &found) {
            resolver.ResolveField(source, field, DataActions(action), value, found);
        };
        engine.SetEvents(events.get());
        engine.SetResolver(&resolver);
        engine.SetProgress(&progress);
        engine.SetApplicationTitle(QStringLiteral("Tessaly"));
        engine.SetDocumentFileName(QStringLiteral("/docs/etiquetas.etq"));
    }
    void TearDown() override { plat::setUi(nullptr); }

    // A text box showing the given text (placeholders merge in merge mode), placed in 1/100 mm.
    veltora::TDragObj *addText(const QString &text, const QRect &mm = QRect(500, 500, 8000, 2000)) {
        // The 40 x 10 rectangle is replaced at once by the millimetre bounds. The default 500,
        // 500, 8000, 2000 is a 80 x 20 mm box 5 mm from the top-left.
        veltora::TDragObj *object = document.CreateObject(veltora::okTextBox, QRect(0, 0, 40, 10), text, false);
        object->SetMmBounds(mm.x(), mm.y(), mm.width(), mm.height());
        object->SetMmBaseSize(mm.width(), mm.height());
        return object;
    }
    // The resolver and the engine share one connection, so record moves and field fetches act on
    // the same current index.
    void bindRecords(QList<QMap<QString, QString>> records) {
        data->records = std::move(records);
        document.SetDataSource(QStringLiteral("Pessoas"), 0);
        resolver.SetDataConnection(data.get());
        engine.SetDataConnection(data.get());
    }

    void expectEndsBeforePrinting(const QString &message, const QStringList &expectedEvents);

    PrinterTestPrinters printers;
    plat::ScriptedUserInteraction *user = nullptr;
    veltora::TObjectManager document;
    // document is declared above this reference, so Layout() runs on a constructed object.
    // Swapping the two declarations would break that.
    TLayoutManager &layout = document.Layout();
    TFieldResolver resolver;
    RecordingProgress progress;
    plat::ComPtr<EngineEvents> events = plat::ComPtr<EngineEvents>::adopt(new EngineEvents);
    plat::ComPtr<RecordsConnection> data = plat::ComPtr<RecordsConnection>::adopt(new RecordsConnection);
    // Declared last, the engine is built after and destroyed before the document, progress, events
    // and data it is handed.
    TPrintEngine engine{document};
};
