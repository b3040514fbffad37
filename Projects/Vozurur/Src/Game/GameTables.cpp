#include "GameTables.h"

#include "Engine/Runtime/core_EngineFileSystem.h"
#include "Tier0/Utils/util_DBCFile.h"
#include "Tier0/Utils/util_Debug.h"

namespace Vozurur {

Utils::DBCFile* LoadGameTable(const char* fileName)
{
    Utils::DBCFile* table = Utils::DBCFile::create(Utils::String(fileName));
    Vfs::FileSystem* const fileSystem = Core::GetFileSystem();
    if (!fileSystem || !table->load(fileSystem)) {
        Utils::DBCFile::release(table);
        return nullptr;
    }
    return table;
}

bool TableHasColumns(const Utils::DBCFile& table, u32 nColumns)
{
    if (table.getFieldCount() >= nColumns)
        return true;
    Utils::LogError("AMode: [%s] has %u columns, %u are needed; the table is not used.",
                    table.getFileName().c_str(), table.getFieldCount(), nColumns);
    return false;
}

} // namespace Vozurur
