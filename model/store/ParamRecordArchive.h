#pragma once
#include "CArchive.h"
#include "ParamRecord.h"

// Parameter records as raw 16-byte little-endian blocks in an archive: the form of the
// document file, the templates, the block clipboard and the undo streams.
void WriteParamRecords(CArchive& ar, const ParamRecord* records, int count);
void ReadParamRecords(CArchive& ar, ParamRecord* records, int count);

inline void WriteParamRecord(CArchive& ar, const ParamRecord& record)
{
    WriteParamRecords(ar, &record, 1);
}

inline ParamRecord ReadParamRecord(CArchive& ar)
{
    ParamRecord record;
    ReadParamRecords(ar, &record, 1);
    return record;
}
