#pragma once
// A picture of a tiled map drawn from its readable source (".tmap.xml") and
// the pictures in text it names, with no GL: what a map window shows. A map
// picture source (".mapsrc") says what to draw:
//
//   content ../..                   the folder the names below are under, from the source's folder
//   map map/ztown.tmap.xml          the map drawn
//   area 0 -64 1536 640             the world units drawn: left bottom right top
//   units 4                         world units a pixel
//   mark 3 ui/game/shop.texsrc 0 8  over every body of surface 3 its picture, one pixel a pixel,
//                                   its bottom middle at the body's top middle plus (x, y) world units
//
// The map's layers are drawn in their index order, a layer's nodes in name
// order as the engine draws them; a layer that follows the camera (a parallax
// ratio other than 0 0) is stretched over the whole area. Drawn are sprites of
// ".tex" pictures (made from "<name>.texsrc" under the content folder), sprite
// sheets' cells, colour quads, and the sprites of the game objects placed
// (".obj", from "<name>.obj.xml"); a node whose "InitVisible" is false is not.
// Then the marks, over everything.
#include <string>

#include "TexSource.h"

namespace TexMake {

// The picture of the map picture source; false with the source's name, the
// line where there is one, and the reason in error.
bool DrawMapPicture(const std::string& sourcePath, Picture& picture, std::string& error);

} // namespace TexMake
