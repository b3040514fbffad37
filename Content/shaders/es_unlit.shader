<?xml version="1.0" encoding="utf-8"?>
<!-- A texture times a colour, no lighting. -->
<effect>
  <technique name="lighting">
    <vertex>
      <source><![CDATA[
attribute vec3 a_position;
attribute vec2 a_texcoord0;
uniform mat4 u_viewProj;
uniform mat4 u_world;
uniform mat4 u_uvTM;
varying vec2 v_uv;
void main()
{
#ifdef DEFINE_TEXTURE_MODIFIER
    v_uv = (u_uvTM * vec4(a_texcoord0, 0.0, 1.0)).xy;
#else
    v_uv = a_texcoord0;
#endif
    gl_Position = u_viewProj * (u_world * vec4(a_position, 1.0));
}
]]></source>
      <variables><u_viewProj/><u_world/><u_uvTM/></variables>
    </vertex>
    <pixel>
      <source><![CDATA[
uniform sampler2D u_diffuseMap;
uniform vec4 u_diffuseColor;
varying vec2 v_uv;
void main()
{
    vec4 colour = texture2D(u_diffuseMap, v_uv) * u_diffuseColor;
#ifdef DEFINE_ALPHA_TEST
    if (colour.a < 0.5)
        discard;
#endif
    gl_FragColor = colour;
}
]]></source>
      <variables><u_diffuseMap IsSampler="1"/><u_diffuseColor/></variables>
    </pixel>
  </technique>
</effect>
