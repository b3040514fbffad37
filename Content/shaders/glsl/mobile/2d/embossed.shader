<?xml version="1.0" encoding="utf-8"?>
<!-- The 2D quad embossed: the texture against itself shifted by a texel or so. -->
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

varying vec2 v_uv;
varying vec4 v_color;
void main()
{
    vec4 centre = texture2D(u_diffuseMap, v_uv);
    vec4 shifted = texture2D(u_diffuseMap, v_uv + vec2(0.004, 0.004));
    float relief = dot(centre.rgb - shifted.rgb, vec3(0.333)) + 0.5;
    gl_FragColor = vec4(vec3(relief) * centre.a, centre.a) * v_color;
}
]]></source>
      <variables><u_diffuseMap IsSampler="1"/></variables>
    </pixel>
  </technique>
</effect>
