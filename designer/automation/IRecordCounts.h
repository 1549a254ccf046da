#pragma once
#include "platform/com/Bstr.h"
#include "platform/com/IUnknown.h"

#include <vector>

// What a data connection may answer besides IDataConnection: the copies of every record of a
// source at once, and a move straight to a record, so a print or a preview plans its run and
// reaches a page without moving through the records.
class IRecordCounts : public plat::IUnknown {
public:
    static constexpr plat::IID IID_ = plat::guid("{5B0E7C31-2F4A-4C8E-9D61-3A7F0B2C9E15}");

    // The copies of each record from the first to the last, as daCount answers them on each;
    // 0 (Copies left empty) when the connection cannot tell for that source.
    virtual int32_t RecordCopies(plat::BSTR DataSource, std::vector<int> &Copies) = 0;
    // Puts the source on a record, counted from 0 at its first, as daFirst and that many daNext
    // would; 0 when the connection cannot for that source or the record is not there.
    virtual int32_t MoveToRecord(plat::BSTR DataSource, int32_t Record) = 0;

protected:
    ~IRecordCounts() = default;
};
