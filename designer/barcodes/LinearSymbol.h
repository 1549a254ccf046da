#pragma once
#include <QList>
#include <QString>

// A one-dimensional symbol laid out in modules, quiet zones included, before it gets a size on a
// device. Positions count modules from the left edge of the left quiet zone.
struct LinearSymbol {
    struct Bar {
        int left = 0;
        int width = 0;
        bool guard = false;  // guard bars of EAN and UPC reach down between the digits
    };
    // Human-readable text, centred between left and right under the bars.
    struct Caption {
        QString text;
        int left = 0;
        int right = 0;
    };

    QList<Bar> bars;
    QList<Caption> captions;
    int width = 0;
};
