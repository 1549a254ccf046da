/*
 * Carries a print run's output to one of two targets: the platform printer, as one job, or a
 * series of monochrome BMP fax pages in a private temporary folder. The caller draws on Canvas(),
 * calls NewPrintPage between sheets, and ends with FinishPrint, which sends AfterPrint(true) only
 * when everything was written, or AbortPrint, which discards the job or deletes the pages and
 * sends AfterPrint(false). During printer runs, the Copies methods can have the printer repeat one
 * drawn sheet instead of drawing the same record's labels again.
 */
#include "designer/printing/TPrintOutput.h"

#include "designer/automation/IEventsConnection.h"
#include "designer/model/DebuggerOutput.h"
#include "platform/Error.h"
#include "platform/printer/Printer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cstdlib>
#include <sys/stat.h>

TPrintOutput::TPrintOutput() = default;

TPrintOutput::~TPrintOutput() = default;

// ---- printer jobs ----

void TPrintOutput::StartPrintJob() {
    // Any job still open is closed first, so only one job is ever in progress.
    plat::Printer &printer = plat::printer();
    if (printer.printing()) EndPrintJob();
    printer.beginDoc();
    FJobHasContent = false;
}

void TPrintOutput::EndPrintJob() {
    plat::Printer &printer = plat::printer();
    if (!printer.printing()) return;
    // A job that received no drawing is discarded: no blank sheet leaves the printer.
    if (FJobHasContent)
        printer.endDoc();
    else
        printer.abort();
}

void TPrintOutput::SetPrinterCopies(int N) {
    qCDebug(lcDebuggerOutput, "SetPrinterCopies %d", N);
    // The copy count can only change between jobs.
    EndPrintJob();
    plat::printer().setCopies(N);
    StartPrintJob();
}

// ---- printer-copies optimisation ----

bool TPrintOutput::OptimizationActive() const {
    // Printer copies only pay off for a data-bound document on a real printer with a known number
    // of labels a sheet.
    return FOptimizeCopies && FTarget == Target::Printer && FHasDataSource && PageCount > 0;
}

void TPrintOutput::CopiesStart() {
    if (!OptimizationActive() || FItemsPrinted != 0) return;
    // Integer division counts the whole sheets the record's remaining copies fill. For example, 25
    // copies left with 10 labels a sheet gives 2, so the printer prints the sheet twice; a single
    // sheet needs no multiplying.
    const int q = (FRecordCopies - FRecordCopiesDone) / PageCount;
    if (q >= 2) {
        FCopiesActive = true;
        SetPrinterCopies(q);
    }
}

void TPrintOutput::CopiesPageEnd() {
    if (!FCopiesActive || PageCount <= 0 || FPageItems != PageCount - 1) return;
    // This runs at the sheet's last position, with C still holding the copies that remain before
    // it.
    const int C = FRecordCopies - FRecordCopiesDone;
    // With one label a sheet the next record's count is set by the re-arm instead.
    if (PageCount > 1 || FRecordCopies == 1) SetPrinterCopies(1);
    FCopiesActive = false;
    // The labels covered by whole repeated sheets count as done. For example, with 25 left and 10
    // a sheet, (24 / 10) * 10 = 20 are added.
    FRecordCopiesDone += ((C - 1) / PageCount) * PageCount;
}

void TPrintOutput::CopiesRearm() {
    // The sheet is full, so the next one can again be multiplied; here one whole sheet of copies
    // is enough to re-arm.
    if (!OptimizationActive() || FPageItems != PageCount) return;
    const int q = (FRecordCopies - FRecordCopiesDone) / PageCount;
    if (q >= 1) {
        FCopiesActive = true;
        SetPrinterCopies(q);
    }
}

// ---- fax pages ----

QString TPrintOutput::FaxFolder() {
    // The folder is made once per process with a unique name, then reused by every fax run.
    static const QString folder = [] {
        QByteArray pattern = QFile::encodeName(QDir::tempPath() + QStringLiteral("/veltora-fax-XXXXXX"));
        // mkdtemp makes the folder readable by its owner only.
        const char *made = ::mkdtemp(pattern.data());
        if (!made) throw plat::Error(QStringLiteral("Erro criando pasta temporária para fax"));
        return QFile::decodeName(made);
    }();
    // Someone may have cleaned the temporary folder since: make it again, private as before.
    if (!QFileInfo::exists(folder) && ::mkdir(QFile::encodeName(folder).constData(), 0700) != 0)
        throw plat::Error(QStringLiteral("Erro criando pasta temporária para fax"));
    return folder;
}

QString TPrintOutput::NewFaxFileName() {
    // Names are unique within the folder, and the files are kept after this object goes away
    // because they belong to the run.
    QTemporaryFile file(FaxFolder() + QStringLiteral("/fxXXXXXX.tmp"));
    file.setAutoRemove(false);
    // Creating the file, empty, reserves the name.
    if (!file.open()) throw plat::Error(QStringLiteral("Erro criando arquivo temporário para fax"));
    return file.fileName();
}

void TPrintOutput::BeginFaxPainter() {
    // The page starts white, so undrawn areas stay white after the threshold conversion.
    FFaxBitmap.fill(Qt::white);
    FFaxPainter = std::make_unique<QPainter>(&FFaxBitmap);
}

void TPrintOutput::BeginFax(QSize size) {
    FTarget = Target::Fax;
    FFaxBitmap = QImage(size, QImage::Format_RGB32);
    BeginFaxPainter();
    FileName = NewFaxFileName();
}

void TPrintOutput::SaveFaxPage() {
    // The painter must be ended before the bitmap is read for conversion.
    if (FFaxPainter) FFaxPainter->end();
    // The conversion turns each pixel black or white by threshold, with no dithering pattern.
    const QImage mono = FFaxBitmap.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither | Qt::MonoOnly);
    if (FileName.isEmpty() || !mono.save(FileName, "BMP"))
        throw plat::Error(QStringLiteral("Erro gravando a página %1").arg(FileName));
    if (!FPageList) FPageList.emplace();
    FPageList->append(FileName);
}

// ---- pages and the end of a run ----

QPainter &TPrintOutput::Canvas() {
    if (FTarget == Target::Fax) {
        // This error is thrown outside BeginFax…FinishPrint, when no fax page is open.
        if (!FFaxPainter) throw plat::Error(QStringLiteral("Nenhuma página de fax em andamento"));
        return *FFaxPainter;
    }
    return plat::printer().canvas();
}

QSize TPrintOutput::PageSizePixels() {
    if (FTarget == Target::Fax) return FFaxBitmap.size();
    plat::Printer &printer = plat::printer();
    return {printer.pageWidth(), printer.pageHeight()};
}

void TPrintOutput::NewPrintPage() {
    if (FTarget == Target::Printer) {
        plat::printer().newPage();
    } else {
        SaveFaxPage();
        BeginFaxPainter();
        // Each page gets its own file name, reserved before it is drawn.
        FileName = NewFaxFileName();
    }
    ++PageIndex;
}

void TPrintOutput::SendAfterPrint(bool succeed) {
    Started = false;
    if (FEvents) FEvents->AfterPrint(plat::toVariantBool(succeed));
}

void TPrintOutput::FinishPrint() {
    try {
        if (FTarget == Target::Printer) {
            EndPrintJob();
        } else {
            SaveFaxPage();
            FFaxPainter.reset();
            FileName.clear();
            FFaxFiles.clear();
            // SaveFaxPage just above has created the list, so it is present here.
            for (const QString &name : *FPageList) FFaxFiles += name + QStringLiteral("\r\n");
            FPageList.reset();
        }
    } catch (...) {
        // The job or the last page was not written: the run failed, whatever it drew before.
        try {
            // Cleanup errors are swallowed so that the original error is the one rethrown.
            AbortPrint();
        } catch (...) {
        }
        throw;
    }
    SendAfterPrint(true);
}

void TPrintOutput::AbortPrint() {
    try {
        if (FTarget == Target::Printer) {
            plat::Printer &printer = plat::printer();
            if (printer.printing()) printer.abort();
        } else {
            FFaxPainter.reset();
            if (FPageList)
                for (const QString &name : *FPageList) QFile::remove(name);
            FPageList.reset();
            // The name reserved for the page being drawn is an empty file: no leftovers.
            if (!FileName.isEmpty()) QFile::remove(FileName);
            FileName.clear();
        }
    } catch (...) {
        // Listeners hear of the failure even when the cleanup itself throws.
        SendAfterPrint(false);
        throw;
    }
    SendAfterPrint(false);
}

// The list is handed over only once; a second call answers empty.
QString TPrintOutput::TakeFaxFiles() { return std::exchange(FFaxFiles, QString()); }
