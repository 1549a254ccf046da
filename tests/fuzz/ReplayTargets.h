#pragma once
// The fuzz targets the replay program holds, each under its own name (fuzz_csv, ...).
#include <cstddef>
#include <cstdint>
#include <vector>

struct ReplayTarget {
    const char *name;
    int (*input)(const uint8_t *data, size_t size);
};

const std::vector<ReplayTarget> &replayTargets();
