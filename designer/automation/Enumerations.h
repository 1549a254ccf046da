#pragma once
#include <cstdint>

// The enumerations of the type library (32-bit values on the wire).

enum Layouts : int32_t { laPages = 0, laItems = 1, laBoth = 2 };

enum DataActions : int32_t {
    daFetch = 0,
    daFirst = 1,
    daNext = 2,
    daPrevious = 3,
    daLast = 4,
    daFetchImage = 5,
    daCount = 6,
};

// Declared for hosts; no operation takes it.
enum DataTypes : int32_t { dtString = 0, dtNumeric = 1, dtFloat = 2, dtMoney = 3, dtDateTime = 4 };

enum ExportFormats : int32_t { efWmf = 0, efBmp = 1 };
