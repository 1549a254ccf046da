#pragma once
#include <QString>

// One installed printer and port.
class TDeviceInfo {
public:
    QString ServerName;  // "Máquina local" for a printer of this machine
    QString PrinterName;
    QString ShareName;
    QString PortName;
    QString DriverName;
    QString Comment;
    QString Location;
    int Attributes = 0;
    int Status = 0;
    QString DisplayName;  // the name in the printer list
};
