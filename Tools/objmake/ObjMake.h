#pragma once
// objmake: compiles readable XML sources into the engine's binary content
// files. The root element names the kind.
//
// A window (<Window>) is object records, their typed values and the binds
// between them, into a window file ("FUIF", version 0x20001: "CONT" records by
// id with their class names, then "BIND"):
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
#include <string>
#include <vector>

namespace ObjMake {

// The file's bytes from the XML text; false with the reason in error.
bool Compile(const std::string& xml, const std::string& sourceName, std::vector<unsigned char>& out,
             std::string& error);

} // namespace ObjMake
