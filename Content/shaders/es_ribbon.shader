<?xml version="1.0" encoding="utf-8"?>
<!-- Ribbons and surface chains: a texture times the vertex colour. -->
<effect>
  <technique name="lighting">
    <vertex>
      <source><![CDATA[
attribute vec3 a_position;
attribute vec2 a_texcoord0;
attribute vec4 a_color0;
uniform mat4 u_viewProj;
uniform mat4 u_world;
varying vec2 v_uv;
varying vec4 v_colour;
void main()
{
    v_uv = a_texcoord0;
    v_colour = a_color0;
    gl_Position = u_viewProj * (u_world * vec4(a_position, 1.0));
}
]]></source>
      <variables><u_viewProj/><u_world/></variables>
    </vertex>
    <pixel>
      <source><![CDATA[
uniform sampler2D u_diffuseMap;
varying vec2 v_uv;
varying vec4 v_colour;
void main()
{
    gl_FragColor = texture2D(u_diffuseMap, v_uv) * v_colour;
}
]]></source>
      <variables><u_diffuseMap IsSampler="1"/></variables>
    </pixel>
  </technique>
</effect>
