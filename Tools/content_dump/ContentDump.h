#pragma once
// The content dump: loads one content file through the engine's file handlers
// and prints the objects it makes, or the records and binds it stores.
//
// Object tree, depth-first, two spaces a level:
//   <class name> "<object name>"
//     <Key> = <value>          one line per property, in descriptor order; animations add
//                              Length (seconds) and sprite animations Anchors (x y per frame,
//                              comma-separated); notifies add Time
//     <component>              the components, in the same form
//     <child>                  then the children, in the same form
// A 2D skeleton adds its bones (depth-first), animations with their notifies
// and tags; a 2D particle system its quota, mode and emission settings. A 3D
// particle file prints its wrapper, a `named "<name>" <class>` line per part
// the wrapper starts and stops, then the wrapped node tree. A 3D level prints
// its scene, then the nodes under the scene's root node.
// Values: integers in decimal, other numbers as %g, vectors, quaternions (w x y z), colours (r g b a),
// rectangles, sizes and points space-separated, bools true/false, strings quoted.
//
// Records (--records):
//   record <id> "<class name>"
//     <name> = <value>         the stored values in stored order
//   bind <object id> <parent id> child|component|<kind>
// Formats without object records print what their loader keeps (materials,
// models, sprites: base image and anchor, animations with interval, length
// and frames, notifies; 2D skeletons and particle systems).
#include <string>
#include <vector>

namespace CU {
class Component;
class IObjectLoader;
class IValue;
} // namespace CU

namespace ContentDump {

std::string FormatValue(const CU::IValue& value);
// Appends the object and everything below it.
void PrintObjectTree(const CU::Component& object, std::string& out, unsigned depth = 0);
void PrintRecords(const CU::IObjectLoader& loader, std::string& out);

// Mounts the folder as the bundle, registers the engine classes and file
// handlers (once a process).
void SetUp(const std::string& bundleFolder);
// The dump of one file; false (with a message in out) when the file gives no
// loader or no object.
bool DumpFile(const std::string& fileName, bool bRecords, std::string& out);
// A project file ("proj") as the engine reads it, with a main view the layout
// choice may resize:
//   project "<file>" <result>     0, 31 (missing) or 6 (not a project); the rest only for 0
//   layout "<element>"            the layout whose window files the scenes take
//   device <code>                 the device type afterwards (the chosen layout's)
//   view <width> <height>         what the layout choice asked of the main view (0 0: none)
//   viewport <width> <height>     the render context's design size afterwards
//   scene "<name>"                in name order, each with
//     color <r> <g> <b> <a>
//     level "<path>"
//     window "<name>" "<file>"    in name order
//   fonts "<name>" ...            the custom fonts it registered, in name order
// False (the lines in out) when the file did not parse.
bool IsProjectFile(const std::string& fileName);
bool DumpProject(const std::string& fileName, std::string& out);
// The engine's class table, one "<index> <registered name>" line per entry.
void PrintClassTable(std::string& out);

// The program: content_dump [--bundle <folder>] [--records] <file>,
// content_dump [--bundle <folder>] --png <picture> [--project <file>] <window
// or map> (ContentPicture.h), or content_dump --classes. The objects are built
// with the engine's services up (DumpEngine.h). 0 when printed or drawn, 1 for
// a usage error, 2 when the file gave nothing.
int Run(const std::vector<std::string>& arguments, std::string& out, std::string& error);

} // namespace ContentDump
