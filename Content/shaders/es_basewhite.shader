<?xml version="1.0" encoding="utf-8"?>
<!-- Billboards: a texture times the vertex colour. The vertex carries
     (u, v, phase) in its normal slot; the alpha-test variant drops pixels
     whose alpha is below u_alphamaskValue. -->
<effect>
  <technique name="lighting">
    <vertex>
      <source><![CDATA[
attribute vec3 a_position;
attribute vec3 a_normal;
attribute vec4 a_color0;
uniform mat4 u_viewProj;
uniform mat4 u_world;
varying vec2 v_uv;
varying vec4 v_colour;
void main()
{
    v_uv = a_normal.xy;
    v_colour = a_color0;
    gl_Position = u_viewProj * (u_world * vec4(a_position, 1.0));
}
]]></source>
      <variables><u_viewProj/><u_world/></variables>
    </vertex>
    <pixel>
      <source><![CDATA[
uniform sampler2D u_diffuseMap;
#ifdef DEFINE_ALPHA_TEST
uniform float u_alphamaskValue;
#endif
varying vec2 v_uv;
varying vec4 v_colour;
void main()
{
    vec4 colour = texture2D(u_diffuseMap, v_uv) * v_colour;
#ifdef DEFINE_ALPHA_TEST
    if (colour.a < u_alphamaskValue)
        discard;
#endif
    gl_FragColor = colour;
}
]]></source>
      <variables><u_diffuseMap IsSampler="1"/><u_alphamaskValue/></variables>
    </pixel>
  </technique>
</effect>
