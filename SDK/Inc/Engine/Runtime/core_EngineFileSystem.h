#pragma once
// The one way engine code reaches the file system: the root's, handed to it at
// start-up. Null until then (no root, or a root not started): callers treat it
// as "no such file".

namespace Vfs {
class FileSystem;
}

namespace Core {

Vfs::FileSystem* GetFileSystem();

} // namespace Core
