#pragma once
// The content dump's picture: one window or one level map drawn by the
// engine, headless, into a PNG file, as the game would show it after a
// second of its animations.
//
//   a window            by its key "<scene>~<window>", or by its file (".wnd"):
//                       laid out as the project's layout for the screen of the
//                       game (1024 x 768) chooses, drawn alone over its scene's
//                       colour, as its file has it (without the game's delegate)
//   a level map         a file whose loader makes a tiled map (".tmap"): the
//                       whole map, its camera zoomed out to hold every entity
//                       of the layers fixed in the world (no parallax),
//                       in the scene whose level it is (else the first), with
//                       no window over it
//
// The engine starts as the program starts it (the bundle's archives, a
// headless view, the main render system bound to the director) and is shut
// down afterwards, file system included: a program's last act.
#include <string>

namespace ContentDump {

// The project file is the named one, or else the one ".proj" file at the top
// of the bundle. Writes one line to out ("picture <file> <width> <height>"),
// or the reason it could not to out, and answers false then.
bool RenderPicture(const std::string& bundleFolder, const std::string& subject, const std::string& projectFile,
                   const std::string& pictureFile, std::string& out);

} // namespace ContentDump
