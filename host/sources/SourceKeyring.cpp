#include "host/sources/SourceKeyring.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <memory>
#include <qt6keychain/keychain.h>

namespace {

const QString kService = QStringLiteral("Tessaly fontes de dados");
constexpr int kWaitMs = 5000;

// Runs a job to its end, or gives up after a while (a keyring that never answers is no keyring);
// a job given up on deletes itself whenever it ends. Answers the finished job, or null.
template <class JobType>
std::unique_ptr<JobType> run(std::unique_ptr<JobType> job) {
    if (!QCoreApplication::instance()) return nullptr;
    job->setAutoDelete(false);
    job->setInsecureFallback(false);
    QEventLoop loop;
    bool finished = false;
    QObject::connect(job.get(), &QKeychain::Job::finished, &loop, [&] {
        finished = true;
        loop.quit();
    });
    QTimer::singleShot(kWaitMs, &loop, &QEventLoop::quit);
    job->start();
    if (!finished) loop.exec();
    if (!finished) {
        QObject::disconnect(job.get(), nullptr, &loop, nullptr);
        job.release()->setAutoDelete(true);
        return nullptr;
    }
    if (job->error() != QKeychain::NoError) return nullptr;
    return job;
}

}  // namespace

std::optional<QString> SourceKeyring::read(const QString &sourceName) {
    auto job = std::make_unique<QKeychain::ReadPasswordJob>(kService);
    job->setKey(sourceName.toLower());
    job = run(std::move(job));
    if (!job) return std::nullopt;
    return job->textData();
}

bool SourceKeyring::write(const QString &sourceName, const QString &password) {
    auto job = std::make_unique<QKeychain::WritePasswordJob>(kService);
    job->setKey(sourceName.toLower());
    job->setTextData(password);
    return run(std::move(job)) != nullptr;
}

void SourceKeyring::remove(const QString &sourceName) {
    auto job = std::make_unique<QKeychain::DeletePasswordJob>(kService);
    job->setKey(sourceName.toLower());
    run(std::move(job));
}
