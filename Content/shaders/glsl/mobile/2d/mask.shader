<?xml version="1.0" encoding="utf-8"?>
<!-- The 2D quad cut by a mask: the mask's alpha scales the result. -->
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
uniform sampler2D u_maskMap;
varying vec2 v_uv;
varying vec4 v_color;
void main()
{
    float mask = texture2D(u_maskMap, v_uv).a;
    gl_FragColor = texture2D(u_diffuseMap, v_uv) * v_color * mask;
}
]]></source>
      <variables><u_diffuseMap IsSampler="1"/><u_maskMap IsSampler="1"/></variables>
    </pixel>
  </technique>
</effect>
