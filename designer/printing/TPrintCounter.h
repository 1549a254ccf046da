#pragma once
#include <QString>

// One print counter of "counters.ini". Its current value lives in the file; the fields here
// hold what one print run needs between takes.
class TPrintCounter {
public:
    QString Name;
    int Repetitions = 1;  // takes that share one value
    int Uses = 0;         // takes since the value last advanced
    bool Taken = false;   // the value was already taken for the current item
    QString Mask;
    int Value = 0;        // the value taken for the current item
    int ShownTakes = 0;   // takes up to the furthest value shown ahead of a run (FormattedAfter)
};
