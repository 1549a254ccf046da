#pragma once
#include "designer/automation/IDataConnection.h"
#include "designer/model/TObjectManager.h"
#include "designer/printing/TFieldResolver.h"
#include "designer/printing/TPrintCounters.h"
#include "designer/printing/TPrintEngine.h"
#include "platform/ScriptedUserInteraction.h"
#include "platform/com/ComPtr.h"
#include "tools/batch/TerminalProgress.h"

#include <QString>
#include <QStringList>
#include <memory>

class QCommandLineParser;

// A document loaded once, bound to its data (a named record file, a CSV file, or the data source
// the document names), with the counters, the field resolution and a print engine, as the
// designer window holds them. Messages the run shows are kept, not asked.
class BatchSession {
public:
    // Declares the data options ("--data", "--csv") the session reads.
    static void DefineDataOptions(QCommandLineParser &parser);
    // Throws plat::Error with the system's message when the document or the data cannot be read,
    // batch::UsageError when both data options are given.
    BatchSession(const QString &fileName, const QCommandLineParser &parser);
    ~BatchSession();

    veltora::TObjectManager &Document() { return FDocument; }
    TPrintEngine &Engine() { return *FEngine; }
    // What the run showed the user, in order.
    QStringList Messages() const { return FUser->messages(); }

private:
    veltora::TObjectManager FDocument;
    std::unique_ptr<TPrintCounters> FCounters;
    TFieldResolver FResolver;
    plat::ComPtr<IDataConnection> FData;
    TerminalProgress FProgress;
    plat::ScriptedUserInteraction *FUser = nullptr;
    std::unique_ptr<TPrintEngine> FEngine;
};
