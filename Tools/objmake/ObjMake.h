#pragma once
// objmake: compiles readable XML sources into the engine's binary content
// files. The root element names the kind.
//
// Windows (<Window>), game objects (<Object>) and tiled maps (<TiledMap>) are
// object records, their typed values and the binds between them, into a file
// of the object-file chunk scheme, version 0x20001: "CONT" records by id with
// their class names, then "BIND" (window "FUIF", object "GOBF", map "TILF"):
//
//   <Window>
//     <Record id="0" class="Core.FuiWindow">
//       <String name="Name">MainWindow</String>
//       <DimInt name="WinSize">1024 768</DimInt>
//     </Record>
//     <Record id="1" class="Core.FuiWindowLayer"> ... </Record>
//     <Bind object="1" parent="0" kind="child"/>   kind: child, component or a number
//   </Window>
//
// A record may name its parent itself: <Record id="2" class="Core.Node"
// parent="0" bind="child"> is the record followed by <Bind object="2"
// parent="0" kind="child"/> (bind defaults to child). Binds are stored, and
// applied by the engine, in document order.
//
// A tiled map also carries extra data for a record ("EXTA", after "BIND"), in
// exactly one block:
//
//   <Extra object="4"><Points>0 0 0  320 0 0</Points></Extra>  an edge or polygon
//       collider's points: a count, then x y z floats per point
//   <Extra object="5"><Cells>0 0 1 0  1 0 1 0</Cells></Extra>  a sprite sheet's
//       cells: a count, then x y column row (signed) per cell
//   <Extra object="6"><Words>1 2 3 4</Words></Extra>            u32 words as they stand
//
// A game object may carry its information record ("INFO", after "BIND"), once:
//
//   <Info kind="0" words="0 96"/>   the kind and the two words readers interpret
//                                   (a list cell template's second word is its height)
//
// Value elements are named by their type: String, Bool (true/false/1/0),
// Float, Double, U8, I8, U16, I16, U32, I32, U64, I64 (decimal or 0x hex),
// and the records, their fields space-separated in stored order: Vector2,
// Vector3, Vector4, Quaternion (w x y z), Colour (r g b a), Matrix3, Matrix4,
// URectInt, URectFloat (left top right bottom), RectInt, RectFloat (x y width
// height), DimInt, DimFloat, PointInt, PointFloat.
//
// A material (<Material>) is one material file ("MATF", version 0x300004):
//
//   <Material effect="unlit" flags="0" blend="opaque" twoSided="false" repeat="false">
//     <Colour name="u_diffuseColor">1 0 1 1</Colour>
//     <Texture name="u_diffuseMap">core/white.tex</Texture>
//     <Panner>0.5 0</Panner>
//   </Material>
//
// effect is the shader library's effect name and the only required attribute;
// flags its effect flag word (decimal or 0x hex, default 0); blend one of
// opaque, alphatest, alpha, add, modulate (default opaque); twoSided and
// repeat (the textures repeat) true or false (default false). Parameters are
// Float (one number), Vector4 and Colour (four), Texture (a file name), each
// with the effect's uniform name; the animations of the texture transform are
// Panner (speed u, speed v) and Rotator (centre u, centre v, speed).
//
// A sprite (<Sprite>) is one chunked sprite file ("SPRT", version 0x10000003:
// "BASE", "ANMS", then "NOT2" when there are notifies):
//
//   <Sprite image="role/warrior/hero_stay.tex" anchor="0.5 0">
//     <Animation name="walk" interval="0.1">
//       <Frame image="role/warrior/hero_walk1.tex"/>
//       <Frame image="role/warrior/hero_walk2.tex" anchor="0.5 0.1"/>
//     </Animation>
//     <Notify kind="sound" animation="walk" time="0.1" sound="sound/step.ogg" volume="1" pitch="1"/>
//     <Notify kind="code" animation="walk" time="0.2"/>
//   </Sprite>
//
// image (a texture file or atlas image) is required, anchor (fractions of the
// image, default 0.5 0.5) is every frame's unless the frame gives its own;
// interval is the seconds a frame stays (above 0); an animation needs a name
// and a frame; a notify names an animation given before it, its time in
// seconds, and for sound its file (volume and pitch default to 1).
#include <string>
#include <vector>

namespace ObjMake {

// The file's bytes from the XML text; false with the reason in error.
bool Compile(const std::string& xml, const std::string& sourceName, std::vector<unsigned char>& out,
             std::string& error);

} // namespace ObjMake
