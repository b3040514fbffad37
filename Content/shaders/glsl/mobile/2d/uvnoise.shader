<?xml version="1.0" encoding="utf-8"?>
<!-- The 2D quad wobbled: a scrolling noise texture shifts the texture coordinates. u_Param: noise scroll speed (x, y), shift strength (z, w). -->
<effect>
  <technique name="generic">
    <vertex>
      <source><![CDATA[
attribute vec4 a_position;
attribute vec2 a_texcoord0;
attribute vec4 a_color0;
attribute vec4 a_color1;
uniform mat4 u_worldViewProjTM;
varying vec2 v_uv;
varying vec4 v_color;
void main()
{
    // w of the position carries the lightness, added to the colour.
    v_uv = a_texcoord0;
    vec4 colour = a_color0 * a_color1;
    v_color = vec4(colour.rgb + a_position.w * colour.a, colour.a);
    // The view-projection times the world matrix, multiplied once a draw by the engine.
    gl_Position = u_worldViewProjTM * vec4(a_position.xyz, 1.0);
}
]]></source>
      <variables><u_worldViewProjTM/></variables>
    </vertex>
    <pixel>
      <source><![CDATA[
uniform sampler2D u_diffuseMap;
uniform sampler2D u_noiseMap;
uniform float u_Time;
uniform vec4 u_Param;
varying vec2 v_uv;
varying vec4 v_color;
void main()
{
    vec2 noise = texture2D(u_noiseMap, v_uv + u_Param.xy * u_Time).rg - 0.5;
    gl_FragColor = texture2D(u_diffuseMap, v_uv + noise * u_Param.zw) * v_color;
}
]]></source>
      <variables><u_diffuseMap IsSampler="1"/><u_noiseMap IsSampler="1"/><u_Time/><u_Param/></variables>
    </pixel>
  </technique>
</effect>
