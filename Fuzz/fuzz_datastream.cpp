// Typed reads over arbitrary bytes: the first byte of each step picks the read.
#include "FuzzSupport.h"
#include <cstring>

#include "Tier0/Utils/util_Debug.h"
#include "Tier0/Utils/util_MemFile.h"
#include "Tier0/FileSystem/vfs_DataStream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::InstallAssertHandler();
    Vfs::DataStream* stream = FuzzSupport::MakeStream("fuzz", data, size);
    if (!stream)
        return 0;
    for (int step = 0; step < 64 && !stream->HasOverrun(); ++step) {
        switch (stream->ReadUChar() % 12) {
        case 0: stream->ReadBool(); break;
        case 1: stream->ReadShort(); break;
        case 2: stream->ReadUShort(); break;
        case 3: stream->ReadInt(); break;
        case 4: stream->ReadUInt64(); break;
        case 5: stream->ReadFloat(); break;
        case 6: stream->ReadDouble(); break;
        case 7: stream->ReadString(); break;
        case 8: stream->Seek(stream->ReadUChar(), stream->ReadUChar() % 4); break;
        case 9: { Utils::DataBlob* b = stream->GetDataBlob(stream->ReadUChar(), stream->ReadUChar(), true); if (b) b->Release(); break; }
        case 10: { u8 buffer[16]; stream->Read(buffer, sizeof(buffer)); break; }
        default: stream->ReadInt64(); break;
        }
    }
    delete stream;

    Utils::DataBlob* blob = Utils::DataBlob::Create(data, unsigned(size), true);
    Utils::MemFileReader* reader = Utils::MemFileReader::Create(blob);
    while (!reader->HasOverrun() && reader->GetRemaining() > 0)
        reader->ReadString();
    reader->Release();
    blob->Release();
    return 0;
}
