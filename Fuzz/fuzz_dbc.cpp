// "DBCF" tables: parse arbitrary bytes, then read every cell of the first rows
// the way callers do (numbers, strings by index, rows by key).
#include "FuzzSupport.h"
#include "Tier0/Utils/util_DBCFile.h"
#include "Tier0/Utils/util_DataBlob.h"
#include "Tier0/Utils/util_Debug.h"
#include "Tier0/Utils/util_MemFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::InstallAssertHandler();
    Utils::DataBlob* blob = Utils::DataBlob::Create(data, unsigned(size), true);
    Utils::MemFileReader* reader = Utils::MemFileReader::Create(blob);
    Utils::DBCFile* table = Utils::DBCFile::create("fuzz.dbc");
    if (table->parse(reader)) {
        u32 rows = 0;
        for (Utils::DBCFile::Record record = table->begin(); record != table->end() && rows < 64; ++record, ++rows) {
            for (u32 field = 0; field < table->getFieldCount() && field < 64; ++field) {
                const u32 cell = record.getUInt32(field);
                record.getInt32(field);
                record.getFloat(field);
                if (cell < table->getStringSize())
                    record.getString(field);
            }
        }
        if (table->getFieldCount() > 0) {
            try {
                table->getRecordByKey(size > 0 ? i32(data[0]) : 0, 0);
            } catch (const Utils::DBCFile::NotFound&) {
            }
        }
        table->findField("en");
    }
    Utils::DBCFile::release(table);
    reader->Release();
    blob->Release();
    return 0;
}
