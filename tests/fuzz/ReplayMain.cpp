// Runs a fuzz target without libFuzzer: fuzz_replay NAME [CORPUS] runs the target NAME on every
// seed file of the folder CORPUS, then on a fixed, repeatable stream of mutations of them (bit
// flips, truncations, splices, random lengths). A crash or sanitizer report fails the test.
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <vector>

#include "tests/fuzz/ReplayTargets.h"

namespace {
using Bytes = std::vector<uint8_t>;

Bytes mutate(const Bytes &seed, std::mt19937 &rng) {
    Bytes b = seed;
    switch (rng() % 5) {
    case 0:
        if (!b.empty()) b[rng() % b.size()] ^= uint8_t(1u << (rng() % 8));
        break;
    case 1:
        if (!b.empty()) b.resize(rng() % b.size());
        break;
    case 2:
        for (int i = 0; i < 8 && !b.empty(); ++i) b[rng() % b.size()] = uint8_t(rng());
        break;
    case 3: {  // large or negative-looking 16/32-bit values where lengths may live
        if (b.size() >= 4) {
            size_t at = rng() % (b.size() - 3);
            const uint32_t values[] = {0xFFFFFFFFu, 0x7FFFFFFFu, 0x80000000u, 0xFFFFu, 0x8000u, 0};
            uint32_t v = values[rng() % 6];
            for (int i = 0; i < 4; ++i) b[at + i] = uint8_t(v >> (8 * i));
        }
        break;
    }
    default:
        b.resize(rng() % 64);
        for (auto &c : b) c = uint8_t(rng());
    }
    return b;
}
}  // namespace

int main(int argc, char **argv) {
    QGuiApplication app(argc, argv);
    const ReplayTarget *target = nullptr;
    for (const ReplayTarget &t : replayTargets())
        if (argc > 1 && std::strcmp(t.name, argv[1]) == 0) target = &t;
    if (!target) {
        std::fprintf(stderr, "usage: %s TARGET [CORPUS]; targets:", argv[0]);
        for (const ReplayTarget &t : replayTargets()) std::fprintf(stderr, " %s", t.name);
        std::fprintf(stderr, "\n");
        return 2;
    }
    std::vector<Bytes> seeds{Bytes{}};
    if (argc > 2) {
        const QDir dir(QString::fromLocal8Bit(argv[2]));
        for (const QString &name : dir.entryList(QDir::Files, QDir::Name)) {
            QFile f(dir.filePath(name));
            if (!f.open(QIODevice::ReadOnly)) continue;
            const QByteArray data = f.readAll();
            seeds.emplace_back(data.begin(), data.end());
        }
    }
    for (const Bytes &s : seeds) target->input(s.data(), s.size());
    std::mt19937 rng(20261213);
    const int rounds = 3000;
    for (int i = 0; i < rounds; ++i) {
        const Bytes b = mutate(seeds[rng() % seeds.size()], rng);
        target->input(b.data(), b.size());
    }
    std::printf("%s: %zu seeds, %d mutations: no crash\n", target->name, seeds.size(), rounds);
    return 0;
}
